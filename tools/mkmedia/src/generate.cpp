/*
 * Reads the starter database script and runs the media makers in a fixed order, passing them one
 * shared Output. The makers return nothing: a failed write is remembered inside Output, and
 * GenerateAll looks at it before each part and once more at the end. The script is read before
 * anything is drawn, so an unreadable one stops the run with no file written. Each write first
 * goes through prepare, which makes the folder and records the name.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/mkmedia/src/media.h"
#include "tools/mkmedia/src/media_art.h"
#include "tools/smkwrite/smkwrite.h"

namespace mkmedia {

namespace fs = std::filesystem;

// The name is listed before the write, so files() also holds a file whose write then failed. If
// the folder cannot be made the path is still returned, and the folder's message is the one kept.
std::string Output::prepare(const std::string& rel) {
  const fs::path path = fs::path(root_) / rel;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) fail("cannot make the folder of " + rel + ": " + ec.message());
  files_.push_back(rel);
  return path.string();
}

void Output::fail(const std::string& what) {
  if (error_.empty()) error_ = what;
}

void Output::bmp(const std::string& rel, const QImage& art, bool rle) { bmp8(rel, Reduce(art), rle); }

void Output::bmp8(const std::string& rel, const Indexed& picture, bool rle) {
  if (!WriteBmp8(picture, prepare(rel), rle)) fail("cannot write " + rel);
}

void Output::ico(const std::string& rel, const std::vector<QImage>& images) {
  if (!WriteIco(images, prepare(rel))) fail("cannot write " + rel);
}

void Output::wav(const std::string& rel, const std::vector<float>& samples) {
  if (!WriteWav8(samples, kSoundRate, prepare(rel))) fail("cannot write " + rel);
}

void Output::smk(const std::string& rel, const smkwrite::Clip& clip) {
  std::string why;
  if (!smkwrite::WriteFile(clip, prepare(rel), &why)) fail("cannot write " + rel + ": " + why);
}

namespace {

// One value of a VALUES list: a quoted text ('' is a quote) or a bare word such as a number.
bool NextValue(const std::string& s, size_t& i, std::string* value, bool* quoted) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  if (i >= s.size()) return false;
  value->clear();
  *quoted = false;
  if (s[i] == '\'') {
    *quoted = true;
    ++i;
    while (i < s.size()) {
      // Two quotes in a row stand for one and the text goes on; a single one ends it. 'it''s'
      // gives it's, and a comma or bracket inside the quotes is plain text.
      if (s[i] == '\'') {
        if (i + 1 < s.size() && s[i + 1] == '\'') {
          value->push_back('\'');
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      value->push_back(s[i++]);
    }
  } else {
    while (i < s.size() && s[i] != ',' && s[i] != ')') value->push_back(s[i++]);
    while (!value->empty() && std::isspace(static_cast<unsigned char>(value->back()))) value->pop_back();
  }
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return true;
}

// A word that is no number, such as NULL, or one too large for int gives 0 instead of an
// exception.
int Number(const std::string& v) {
  try {
    return std::stoi(v);
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool ReadStarterRows(const std::string& sqlPath, StarterRows* rows, std::string* error) {
  std::ifstream in(sqlPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + sqlPath;
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  const std::string insert = "INSERT INTO [";
  size_t at = 0;
  while ((at = text.find(insert, at)) != std::string::npos) {
    // Skip inserts inside comments.
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    // Only a line whose first two characters are -- counts as a comment.
    const bool commented = text.compare(lineStart, 2, "--") == 0;
    const size_t nameEnd = text.find(']', at + insert.size());
    if (nameEnd == std::string::npos) break;
    const std::string table = text.substr(at + insert.size(), nameEnd - at - insert.size());
    // The first bracket after the table's name is taken as the start of the values, so the
    // statements must not list their columns.
    size_t open = text.find('(', nameEnd);
    // Moving past the name before the continue keeps the loop from finding the same insert again.
    at = nameEnd;
    if (open == std::string::npos || commented) continue;
    std::vector<std::string> values;
    size_t i = open + 1;
    std::string v;
    bool quoted = false;
    while (NextValue(text, i, &v, &quoted)) {
      values.push_back(v);
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    // The search resumes behind the values that were read, so quoted text that looks like an
    // insert is not taken for one.
    at = i;
    // Columns are found by position, and a row with too few values is left out.
    if (table == "VrelFacts" && values.size() >= 4) {
      rows->factSounds.push_back(Number(values[3]));
    } else if (table == "Personal Profile Questions" && values.size() >= 5) {
      StarterRows::Question q;
      q.id = Number(values[0]);
      q.text = values[1];
      q.type = Number(values[2]);
      q.handle = Number(values[4]);
      rows->questions.push_back(q);
    }
  }
  return true;
}

bool GenerateAll(const std::string& outDir, const std::string& sqlPath, std::string* error,
                 std::vector<std::string>* files) {
  StarterRows rows;
  if (!ReadStarterRows(sqlPath, &rows, error)) return false;
  LoadFonts();
  Output out(outDir);
  // Lambdas without captures convert to plain function pointers, which gives the makers that need
  // no rows the same signature as the others.
  void (*const parts[])(Output&, const StarterRows&) = {
      [](Output& o, const StarterRows&) { MakeBinderPictures(o); },
      MakePlannerPictures,
      [](Output& o, const StarterRows&) { MakeTemplatePictures(o); },
      [](Output& o, const StarterRows&) { MakeReminderPictures(o); },
      [](Output& o, const StarterRows&) { MakeThemeIcons(o); },
      MakeSounds,
      [](Output& o, const StarterRows&) { MakeSaverMedia(o); },
      [](Output& o, const StarterRows&) { MakeClips(o); },
  };
  for (auto part : parts) {
    if (!out.ok()) break;
    part(out, rows);
  }
  // The list is handed over on failure too, so a caller can see how far the run came.
  if (files) *files = out.files();
  if (!out.ok()) {
    if (error) *error = out.error();
    return false;
  }
  return true;
}

}  // namespace mkmedia
