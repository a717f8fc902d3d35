#pragma once
// The placeholder media of the installation folder: every picture, icon, sound, clip and
// sprite file that the programs read, drawn and synthesised here, the same bytes on every run.
//
// Layout below the output folder (as installed):
//   Elements/BMPs/...      the planner's pictures        Elements/Themes/...  desktop icons
//   Audio/                 effects and voice lines      Ball/, School/       the saver's scenes
//   CD/smks/               the video clips (drive E:, the CD)
//   res/planner/           pictures for the planner's resource script (not installed)
#include <QImage>

#include <string>
#include <vector>

#include "tools/mkmedia/src/media_io.h"

namespace smkwrite {
struct Clip;
}

namespace mkmedia {

// Rows of the starter database that name media: the facts' sounds and the profile questions.
struct StarterRows {
  std::vector<int> factSounds;  // VrelSond of each fact
  struct Question {
    int id = 0;
    std::string text;
    int type = 0;
    int handle = 0;  // the voice line that speaks it
  };
  std::vector<Question> questions;
};

// Reads the INSERT statements of the starter database's SQL script.
bool ReadStarterRows(const std::string& sqlPath, StarterRows* rows, std::string* error);

// Writes files below the output folder, making folders on the way; the first failure is kept.
class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}
  // Reduced to its own 256 colours; `rle` as WriteBmp8.
  void bmp(const std::string& rel, const QImage& art, bool rle = false);
  void bmp8(const std::string& rel, const Indexed& picture, bool rle = false);
  void ico(const std::string& rel, const std::vector<QImage>& images);
  void wav(const std::string& rel, const std::vector<float>& samples);
  void smk(const std::string& rel, const smkwrite::Clip& clip);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<std::string>& files() const { return files_; }

 private:
  std::string prepare(const std::string& rel);
  void fail(const std::string& what);
  std::string root_;
  std::string error_;
  std::vector<std::string> files_;
};

void MakeBinderPictures(Output& out);
void MakePlannerPictures(Output& out, const StarterRows& rows);
void MakeTemplatePictures(Output& out);
void MakeReminderPictures(Output& out);
void MakeThemeIcons(Output& out);
void MakeSounds(Output& out, const StarterRows& rows);
void MakeSaverMedia(Output& out);
void MakeClips(Output& out);

// Everything; false with a reason when a file could not be made.
bool GenerateAll(const std::string& outDir, const std::string& sqlPath, std::string* error,
                 std::vector<std::string>* files = nullptr);

constexpr int kSoundRate = 22050;

}  // namespace mkmedia
