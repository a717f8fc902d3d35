// The installation's media as the programs meet them: installed with `cmake --install` into a
// test's own folder, every file name the programs use is looked up through the path mapping
// (and the engine's data-file lookup) and opened with the layer the program uses for it:
// pictures with the image loader at the size their layout gives, sounds in the sound engine,
// clips and sprites in the video layer with the frames their users play.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/clip/engine_clip.h"
#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"
#include "mss.h"
#include "smack.h"
#include "tests/support/temp_install.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

// The pages' layouts at their smallest client area.
constexpr int W = 952;
// Stretched pictures take their sizes from W and H, so changing either one changes the expected
// size of every tile computed from it.
constexpr int H = 666;

// Reads the file as raw bytes. A file that cannot be opened gives an empty string and no error, so
// a caller that compares contents has to rule out empty text first.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Formats one number into a name. The buffer holds 63 characters and a longer result would be cut
// silently; the longest here, a month picture's path, has 36.
std::string Fmt(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// Installs the media component into a fresh installation folder (which TempInstall makes the
// current folder, with its own registry file and drive letters).
class InstalledMedia : public ::testing::Test {
 protected:
  // The folder has to exist before Install, which takes its prefix from dir(). The CD root is
  // emptied so that lookups start with local files only.
  void SetUp() override {
    install_ = std::make_unique<TempInstall>();
    Install();
    g_szCdRoot[0] = 0;
  }
  void TearDown() override {
    g_szCdRoot[0] = 0;
    install_.reset();
  }
  // Also called by tests that install a second time over the same folder. A failed ASSERT returns
  // from this helper only: gtest skips the test body when that happens within SetUp, but a test
  // calling it directly goes on.
  void Install() {
    // The paths are quoted for the shell because they may contain blanks. Output goes to a log in
    // the installation folder, which the failure message prints.
    const std::string cmd = std::string("\"") + PLOV_CMAKE + "\" --install \"" + PLOV_BINARY_DIR +
                            "\" --component media --prefix \"" + dir() + "\" > \"" + dir() + "/install.log\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir() + "/install.log");
  }
  const std::string& dir() const { return install_->dir(); }
  std::unique_ptr<TempInstall> install_;
};

// ---------------------------------------------------------------- pictures

struct Picture {
  std::string path;  // as the program names it
  int width, height;
};

// Pairs each picture's path with the size its layout needs. Corners have fixed sizes, and the
// parts between them are computed from W and H, so the list follows the layout formulas rather
// than the files.
std::vector<Picture> PlannerPictures() {
  std::vector<Picture> v;
  const std::string bk = ".\\elements\\bmps\\BkgdPics\\";
  // Binder chrome. Heights that grow with the window are those of the smallest layout; a
  // picture that several places stretch is as tall as the tallest of them.
  v.push_back({bk + "top_left_corner.bmp", 135, 72});
  v.push_back({bk + "ring_tile.bmp", 135, 51});
  // 666 / 2 - 145 = 188.
  v.push_back({bk + "spine_tile.bmp", 135, H / 2 - 145});
  v.push_back({bk + "bottom_left_corner.bmp", 135, 70});
  v.push_back({bk + "bottom edge_tile.bmp", W - 311, 70});
  v.push_back({bk + "bottom rt corner.bmp", 177, 70});
  v.push_back({bk + "right edge_tile.bmp", 177, 64});  // no height at the smallest layout
  v.push_back({bk + "top_right_Corner.bmp", 176, 98});
  // The top row fills the client width: 135 + 641 + 176 = 952.
  v.push_back({bk + "top_edge_tile.bmp", W - 311, 72});
  // 641 x 524. With the 72 above and the 70 below, the height adds up to 666.
  v.push_back({bk + "page_tile.bmp", W - 311, H - 142});
  v.push_back({bk + "clasp_tile.bmp", 135, 51});  // always collapsed
  for (const char* t : {"tab_cutup_addressbook.bmp", "tab_cutup_journal.bmp", "tab_cutup_planner.bmp",
                        "tab_cutup_calendar.bmp"})
    v.push_back({bk + t, 176, 498});
  // Address-book page.
  const std::string ab = ".\\elements\\bmps\\AdBook\\";
  v.push_back({ab + "TopLeft.bmp", 50, 59});
  // Integer division drops the half: (666 - 291) / 2 = 187, plus 25 gives 212.
  v.push_back({ab + "LeftSide.bmp", 50, (H - 291) / 2 + 25});
  v.push_back({ab + "Hole9.bmp", 50, 38});
  v.push_back({ab + "BottomLeft.bmp", 50, 52});
  v.push_back({ab + "BottomSide.bmp", W - 450, 42});
  v.push_back({ab + "BottomRight.bmp", 88, 85});
  // 336 high; with the two corners of 85 the right side is 506.
  v.push_back({ab + "RightSide.bmp", 88, H - 330});
  v.push_back({ab + "TopRight.bmp", 88, 85});
  v.push_back({ab + "TopSide.bmp", W - 450, 21});
  v.push_back({ab + "Page.bmp", W - 450, H - 225});
  // Journal page.
  const std::string jr = ".\\elements\\bmps\\Journal\\";
  // 541, so that 50 + 541 + 50 = 641, the width of the binder's page tile.
  const int X = W - 411;
  v.push_back({jr + "TopLeft.bmp", 50, 45});
  v.push_back({jr + "SideLeft.bmp", 50, H - 282});
  v.push_back({jr + "BottomLeft.bmp", 50, 45});
  v.push_back({jr + "SideTop.bmp", X, 45});
  v.push_back({jr + "Center.bmp", X, H - 282});
  v.push_back({jr + "SideBottom.bmp", X, 45});
  v.push_back({jr + "TopRight.bmp", 50, 45});
  // Odd spellings such as this one are the names being looked up. Straightening one here alone
  // would make the lookup fail.
  v.push_back({jr + "SideRightbmp.bmp", 50, H - 282});
  v.push_back({jr + "BottomRight.bmp", 50, 45});
  // Planner page.
  const std::string pl = ".\\Elements\\BMPs\\Planner\\PlannerBkgd\\";
  // 551 and 364. Across, 45 + 551 + 45 again gives the page tile's 641; down, 52 + 364 + 52 = 468.
  const int P = W - 401, Q = H - 302;
  v.push_back({pl + "TopLeft.bmp", 45, 52});
  v.push_back({pl + "SideLeft.bmp", 45, Q});
  v.push_back({pl + "BottomLeft.bmp", 45, 52});
  v.push_back({pl + "SideTop.bmp", P, 52});
  v.push_back({pl + "Middle.bmp", P, Q});
  v.push_back({pl + "SideBottom.bmp", P, 52});
  v.push_back({pl + "TopRight.bmp", 45, 52});
  v.push_back({pl + "SideRight.bmp", 45, Q});
  v.push_back({pl + "BottomRight.bmp", 45, 52});
  v.push_back({".\\elements\\bmps\\planner\\remind1.bmp", 16, 16});
  // Calendar page, month headers (the 120 x 120 header button) and month pictures (the
  // 654 x 586 popup).
  const std::string cb = ".\\elements\\BMPs\\Calendar\\BackGrnd\\";
  // 387 and 475. Across, 83 + 475 + 83 = 641; down, 28 + 387 + 53 = 468, the same height as the
  // planner page.
  const int A = H - 279, B = W - 477;
  v.push_back({cb + "TopLeft.bmp", 83, 28});
  v.push_back({cb + "LeftSide.bmp", 83, A});
  v.push_back({cb + "BottomLeft.bmp", 83, 53});
  v.push_back({cb + "TopSide.bmp", B, 28});
  v.push_back({cb + "Middle.bmp", B, A});
  v.push_back({cb + "BttomSide.bmp", B, 53});
  v.push_back({cb + "TopRight.bmp", 83, 28});
  v.push_back({cb + "RightSide.bmp", 83, A});
  v.push_back({cb + "BottomRght.bmp", 83, 53});
  // The month is padded to two digits, so the names run from Head01.bmp to Head12.bmp, and
  // likewise for Month.
  for (int m = 1; m <= 12; ++m) {
    v.push_back({Fmt(".\\Elements\\BMPs\\Calendar\\Head%02d.bmp", m), 120, 120});
    v.push_back({Fmt(".\\Elements\\BMPs\\Calendar\\Month%02d.bmp", m), 654, 586});
  }
  // Toolbar pictures and their mouse-over twins, square, so that they fit a 52 x 54
  // segment above its caption; both spellings the views use.
  const std::string tb = ".\\Elements\\BMPs\\TBARBMPS\\";
  for (const char* f : {"Open.bmp", "Openro.bmp", "SAVE.bmp", "Save.bmp", "SAVERO.bmp", "bkwd2.bmp", "bkwd3.bmp",
                        "fwrd2.bmp", "fwrd3.bmp", "DELETE1.bmp", "DELETE2.bmp", "EDIT5.bmp", "EDIT4.bmp",
                        "newpage3.bmp", "newpage4.bmp", "password1.bmp", "password2.bmp", "PRINT3.bmp", "PRINT2.bmp",
                        "SEARCH1.bmp", "SEARCH2.bmp", "EmailMenu1.bmp", "EmailMenu2.bmp", "NOTES1.bmp", "NOTES2.bmp",
                        "DunFacts1.bmp", "DunFacts2.bmp", "TV1.bmp", "TV2.bmp", "History01.bmp", "History02.bmp"})
    v.push_back({tb + f, 32, 32});
  // The profile wizard's pages: 261 x 113 dialog units.
  v.push_back({".\\elements\\bmps\\AdBook\\PersInfo\\Profile_Start.bmp", 392, 184});
  v.push_back({".\\elements\\bmps\\AdBook\\PersInfo\\Profile_Finish.bmp", 392, 184});
  return v;
}

// Printed headings and letterheads: the printing decides their size on the page.
const char* const kPrintPictures[] = {
    ".\\Elements\\BMPs\\Print\\PrintAddressbook.bmp", ".\\Elements\\BMPs\\Print\\PrintPlanner.bmp",
    ".\\Elements\\BMPs\\Print\\Telvo.bmp",            ".\\Elements\\BMPs\\Print\\Mirt.bmp",
    ".\\Elements\\BMPs\\Print\\QRB.bmp",              ".\\Elements\\BMPs\\Print\\Grelk.bmp",
};

// Stays at ok = false and 0 x 0 when the file does not load or its handle does not describe a
// bitmap.
struct Loaded {
  bool ok = false;
  int width = 0, height = 0;
};

Loaded LoadBitmapFile(const std::string& path) {
  Loaded l;
  // A wanted size of 0 x 0 without LR_DEFAULTSIZE keeps the file's own size, which is what the
  // tests measure.
  HANDLE h = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (!h) return l;
  BITMAP bm{};
  if (GetObjectA(h, sizeof bm, &bm) == sizeof bm) {
    l.ok = true;
    l.width = bm.bmWidth;
    l.height = bm.bmHeight;
  }
  // Freed on this path whether or not the size could be read, so long picture lists do not pile up
  // handles.
  DeleteObject(h);
  return l;
}

// Drawn art, not a flat box: several colours and some that are not grey.
void ExpectDrawn(const std::string& file, const std::string& name) {
  QImage img(QString::fromStdString(file));
  // ASSERT leaves this helper only; the calling test goes on with its next picture.
  ASSERT_FALSE(img.isNull()) << name;
  std::set<QRgb> colours;
  bool coloured = false;
  for (int y = 0; y < img.height(); y += 1)
    for (int x = 0; x < img.width(); x += 1) {
      const QRgb c = img.pixel(x, y);
      colours.insert(c);
      // Neighbouring channels more than 16 apart count as colour: (100, 110, 120) still passes for
      // grey, (100, 120, 120) does not.
      if (std::abs(qRed(c) - qGreen(c)) > 16 || std::abs(qGreen(c) - qBlue(c)) > 16) coloured = true;
    }
  EXPECT_GE(colours.size(), 6u) << name;
  EXPECT_TRUE(coloured) << name;
}

// ---------------------------------------------------------------- rows of the starter data

struct Rows {
  // Numbers as the rows hold them; PlannerVoices adds 200 to get the voice line.
  std::vector<int> factSounds;
  std::vector<std::pair<int, int>> questions;  // id, voice (Handle)
};

// Takes the sound and question numbers from the starter SQL text itself, so the tests follow the
// data when rows are added. A row that does not fit its pattern is skipped without notice, which
// is why the sound test counts the fact rows separately.
Rows StarterRows() {
  Rows r;
  const std::string sql = ReadAll(PLOV_STARTER_SQL);
  // The text part accepts doubled quotes, so 'It''s so' is read as one value and does not end at
  // the inner quote. Of the three numbers behind it, the third is the sound.
  std::regex fact(R"(INSERT INTO \[VrelFacts\] VALUES \('(?:[^']|'')*', *(\d+), *(\d+), *(\d+)\);)");
  for (std::sregex_iterator it(sql.begin(), sql.end(), fact), end; it != end; ++it)
    r.factSounds.push_back(std::stoi((*it)[3]));
  // Group 1 is the id in front of the text and group 4 the last number behind it, the voice.
  std::regex ques(R"(INSERT INTO \[Personal Profile Questions\] VALUES \((\d+), *'(?:[^']|'')*', *(\d+), *(\d+), *(\d+)\);)");
  for (std::sregex_iterator it(sql.begin(), sql.end(), ques), end; it != end; ++it)
    r.questions.push_back({std::stoi((*it)[1]), std::stoi((*it)[4])});
  return r;
}

// ---------------------------------------------------------------- sounds

// Every voice line the planner plays: the character-line categories, the sort criteria and
// the lines played by number, then the facts' lines and the profile questions' lines.
std::set<int> PlannerVoices(const Rows& rows) {
  // A set, because facts and questions may name a line that is already listed; each file is then
  // loaded once, and the check for equal sounds does not meet the same file twice.
  std::set<int> v;
  for (int n = 100; n <= 120; ++n) v.insert(n);  // categories 1, 3 and 17, 7
  for (int n : {121, 123, 124, 174, 175, 176, 178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189, 190, 191, 192})
    v.insert(n);
  // The numbers have gaps, for example no 590, so they are listed one by one instead of as a
  // range.
  for (int n : {566, 567, 568, 569, 570, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581, 582, 583, 584, 585,
                586, 587, 588, 589, 591, 592, 593, 594, 595, 596, 597, 598, 599, 600})
    v.insert(n);
  for (int s : rows.factSounds) v.insert(s + 200);
  for (const auto& q : rows.questions) v.insert(q.second);
  return v;
}

// ok turns true only when a data chunk was found, so the other fields mean nothing before it is
// checked.
struct WavInfo {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::string data;
};

// Walks the chunks of a RIFF file and keeps the format fields and the sample bytes. Chunks with
// other ids are stepped over, so extra ones between format and data do no harm.
WavInfo ReadWav(const std::string& path) {
  WavInfo w;
  const std::string f = ReadAll(path);
  // 44 bytes is the size of a plain WAV header. compare returns nonzero for a difference, so
  // either wrong tag ends the reading here.
  if (f.size() < 44 || f.compare(0, 4, "RIFF") || f.compare(8, 4, "WAVE")) return w;
  // The first chunk follows the 12 bytes of "RIFF", the file size and "WAVE".
  size_t at = 12;
  // Values are little-endian. The cast to unsigned char keeps bytes of 128 and above from turning
  // negative and spoiling the upper bits.
  auto u16 = [&](size_t i) { return static_cast<unsigned char>(f[i]) | static_cast<unsigned char>(f[i + 1]) << 8; };
  auto u32 = [&](size_t i) { return static_cast<unsigned>(u16(i)) | static_cast<unsigned>(u16(i + 2)) << 16; };
  while (at + 8 <= f.size()) {
    const std::string id = f.substr(at, 4);
    const unsigned size = u32(at + 4);
    if (id == "fmt ") {
      w.format = u16(at + 8);
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (id == "data") {
      // substr stops at the end of the file, so a size that is too large gives the bytes that are
      // there.
      w.data = f.substr(at + 8, size);
      w.ok = true;
    }
    // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return w;
}

// ---------------------------------------------------------------- clips and sprites

struct Sprite {
  const char* folder;
  const char* file;
  int frames;      // the highest frame its animations use
  bool exact;      // one frame per look, chosen by number
  bool tile;       // drawn opaque: no transparent pixel
};

// An exact entry must hold precisely its number of frames, as TreeMed.Smk its 4; for the others
// the number is a minimum, so Pravo.Smk may hold more than 9.
const Sprite kSprites[] = {
    {"Ball", "TreeBig.Smk", 1, true, false},   {"Ball", "TreeMed.Smk", 4, true, false},
    {"Ball", "TreeSmal.Smk", 4, true, false},  {"Ball", "Rocks.Smk", 3, true, false},
    {"Ball", "Bush.Smk", 1, true, false},      {"Ball", "Splats.Smk", 3, true, false},
    {"Ball", "Pravo.Smk", 9, false, false},    {"Ball", "Lorva.Smk", 9, false, false},
    {"Ball", "Telvo.smk", 9, false, false},    {"Ball", "Gelbrin.smk", 9, false, false},
    {"Ball", "Mirt.smk", 9, false, false},     {"Ball", "Sky.smk", 1, false, true},
    {"Ball", "Dirt.smk", 1, false, true},      {"Ball", "TreeLine.smk", 1, false, false},
    {"Ball", "PrevWind.smk", 1, false, true},  {"School", "Yellowca.Smk", 17, false, false},
    {"School", "Van.Smk", 17, false, false},   {"School", "BlueCar.Smk", 17, false, false},
    {"School", "Telvo.Smk", 13, false, false}, {"School", "Flag.Smk", 8, false, false},
    {"School", "Clouds.Smk", 4, true, false},  {"School", "School.smk", 1, false, false},
    {"School", "Sky.smk", 1, false, true},     {"School", "TreeLine.smk", 1, false, false},
    {"School", "Road.smk", 1, false, true},    {"School", "RoadLine.smk", 1, false, true},
    {"School", "brick.smk", 1, false, true},   {"School", "Grass.smk", 1, false, true},
    {"School", "PrevWind.smk", 1, false, true},
};

// All frames of a file decoded as the saver decodes them, into a buffer of its size.
struct Frames {
  // count stays 0 when the file cannot be opened. pixels[0] is frame 1, because the file's frames
  // are counted from 1.
  int count = 0, width = 0, height = 0;
  std::string palette;
  std::vector<std::vector<unsigned char>> pixels;
};

// Decodes each frame into one shared buffer and stores a copy of it, so that frames can be
// compared with each other afterwards.
Frames DecodeAll(const char* path) {
  Frames f;
  Smack* s = SmackOpen(path, SMACKTRACKS, 512);
  if (!s) return f;
  f.count = s->Frames;
  f.width = s->Width;
  f.height = s->Height;
  // 256 colours of 3 bytes each. The copy is needed because the palette belongs to the open file,
  // which is closed below.
  f.palette.assign(reinterpret_cast<const char*>(s->Palette), 768);
  std::vector<unsigned char> buf(static_cast<size_t>(s->Width) * s->Height);
  // Set once, before the first frame: each SmackDoFrame writes into buf, which must keep its size
  // and place until the loop ends.
  SmackToBuffer(s, 0, 0, s->Width, s->Height, buf.data(), 0);
  for (int i = 1; i <= s->Frames; ++i) {
    SmackGoto(s, i);
    SmackDoFrame(s);
    // Stores a copy, since the next frame is decoded into the same buffer.
    f.pixels.push_back(buf);
  }
  SmackClose(s);
  return f;
}

// The audio rate of track 1 from a Smacker header (0: no track).
unsigned TrackRate(const std::string& path) {
  const std::string f = ReadAll(path);
  // The fixed part of a Smacker header is 104 bytes long; a shorter or unreadable file counts as
  // having no track.
  if (f.size() < 104) return 0;
  // Little-endian as well. The top byte is made unsigned before the shift by 24, which could
  // overflow a signed int.
  auto u32 = [&](size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(f[i])) | static_cast<unsigned char>(f[i + 1]) << 8 |
           static_cast<unsigned char>(f[i + 2]) << 16 | static_cast<unsigned>(static_cast<unsigned char>(f[i + 3])) << 24;
  };
  // The rate words of the audio tracks begin at offset 72, and the first one is read.
  const unsigned rate = u32(72);
  // Bit 30 says that the track exists and the low 24 bits are its rate: 0x40005622 gives 0x5622 =
  // 22050.
  return (rate & 0x40000000u) ? (rate & 0xFFFFFFu) : 0;
}

}  // namespace

// ---------------------------------------------------------------- the installation folder

TEST_F(InstalledMedia, LaysOutTheFoldersAndLeavesTheClipsOnTheCd) {
  for (const char* d : {"Elements", "Audio", "Ball", "School", "CD/smks"}) EXPECT_TRUE(fs::is_directory(dir() + "/" + d)) << d;
  // The planner finds clips at the drive root first; they are only on the CD.
  EXPECT_FALSE(fs::exists(dir() + "/smks"));
  // The mapping gives a path even though nothing exists there, so the next check has to ask the
  // file system.
  EXPECT_EQ(WinMapPath("\\smks\\CIN0000.smk"), dir() + "/smks/CIN0000.smk");
  EXPECT_FALSE(fs::exists(WinMapPath("\\smks\\CIN0000.smk")));
  // The resource script's pictures stay in the build tree.
  EXPECT_FALSE(fs::exists(dir() + "/res"));
  // One spelling on disk for folders the programs spell in two cases.
  for (auto it = fs::recursive_directory_iterator(dir()); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_directory()) continue;
    // A new map for each folder: the same name may occur in different folders, but not twice in
    // one.
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::directory_iterator(it->path())) {
      std::string name = e.path().filename().string(), lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // emplace refuses a second name with the same lower-case form. Two such names, say Ball and
      // ball, would leave a lookup without regard to case with two answers.
      EXPECT_TRUE(seen.emplace(lower, name).second) << it->path() << ": " << name << " and " << seen[lower];
    }
  }
}

// The data component: the starter database and the folders for data and backups.
TEST_F(InstalledMedia, TheDataIsTheOwnersAloneAfterAnInstallUnderTheUsualUmask) {
  // The umask is set in the command's own shell and does not touch the test process. With 022, new
  // files would normally be readable by everyone, so owner-only rights must come from the
  // installation itself.
  auto install = [&] {
    const std::string cmd = std::string("umask 022 && \"") + PLOV_CMAKE + "\" --install \"" + PLOV_BINARY_DIR +
                            "\" --component data --prefix \"" + dir() + "\" > \"" + dir() + "/install.log\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir() + "/install.log");
  };
  auto mode = [&](const std::string& relative) {
    // The results are compared for equality, so a single extra bit for the group or others fails
    // the test.
    return fs::status(dir() + "/" + relative).permissions() & fs::perms::mask;
  };
  // 0700 for folders and 0600 for files.
  const fs::perms folder = fs::perms::owner_all, file = fs::perms::owner_read | fs::perms::owner_write;
  install();
  EXPECT_EQ(mode("Baks"), folder);
  EXPECT_EQ(mode("Dbas"), folder);
  EXPECT_EQ(mode("Baks/Telvo.Tlx"), file);
  // The first 15 characters of an SQLite file's signature, which show that a real database was
  // installed.
  EXPECT_EQ(ReadAll(dir() + "/Baks/Telvo.Tlx").substr(0, 15), "SQLite format 3");
  // Data an older installation left open to everyone is closed, and kept.
  const fs::perms open = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  // Recognisable text in place of the database: if the second installation copied the starter file
  // over it, the content check at the end would fail.
  install_->write("Baks/Telvo.Tlx", "the user's own data");
  install_->write("Baks/Telvo.jrn", "journal");
  install_->write("Baks/Telvo.Tlx-journal", "rollback");
  install_->write("Dbas/Saved.Tlx", "a backup");
  install_->write("Dbas/Saved.jrn", "its journal");
  for (const char* f : {"Baks/Telvo.Tlx", "Baks/Telvo.jrn", "Baks/Telvo.Tlx-journal", "Dbas/Saved.Tlx", "Dbas/Saved.jrn"})
    fs::permissions(dir() + "/" + f, open);
  // The folders are opened too, each in a different way, so the second run has to set their rights
  // and not merely create them.
  fs::permissions(dir() + "/Baks", fs::perms(0755));
  fs::permissions(dir() + "/Dbas", fs::perms(0777));
  install();
  EXPECT_EQ(mode("Baks"), folder);
  EXPECT_EQ(mode("Dbas"), folder);
  for (const char* f : {"Baks/Telvo.Tlx", "Baks/Telvo.jrn", "Baks/Telvo.Tlx-journal", "Dbas/Saved.Tlx", "Dbas/Saved.jrn"})
    EXPECT_EQ(mode(f), file) << f;
  // Closing the rights must leave the contents alone.
  EXPECT_EQ(install_->read("Baks/Telvo.Tlx"), "the user's own data");
  EXPECT_EQ(install_->read("Dbas/Saved.Tlx"), "a backup");
}

TEST_F(InstalledMedia, WritesTheSaversFolderAndKeepsItsSettings) {
  const char key[] = "Software\\Kaldrune\\Telvo's Vrel, Dun Vize Dureraz";
  HKEY k = nullptr;
  // Finding the key at all shows that the installation in SetUp created it; RegOpenKeyExA does not
  // create keys.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &k), ERROR_SUCCESS);
  char value[512] = {};
  DWORD size = sizeof value, type = 0;
  ASSERT_EQ(RegQueryValueExA(k, "DIR", nullptr, &type, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::string(value), dir());
  EXPECT_EQ(size, dir().size() + 1);  // with its terminating zero
  // The saver changes into it and finds its media there.
  ASSERT_TRUE(SetCurrentDirectoryA(value));
  // A relative lookup that works only because the current directory was just set from the registry
  // value.
  EXPECT_NE(FindDataFile("School", "School.smk"), nullptr);
  // Installing again rewrites DIR and leaves the saver's own settings alone.
  const char speed[] = "50";
  ASSERT_EQ(RegSetValueExA(k, "Speed", 0, REG_SZ, reinterpret_cast<const BYTE*>(speed), sizeof speed), ERROR_SUCCESS);
  // DIR is spoiled on purpose, two bytes with the zero, so that finding the folder again proves
  // the rewrite.
  ASSERT_EQ(RegSetValueExA(k, "DIR", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
  // The installation runs as another process, so the key is closed before it and opened anew to
  // read what it wrote.
  RegCloseKey(k);
  Install();
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &k), ERROR_SUCCESS);
  // size is both input and output: each query replaces the buffer's size with the value's length,
  // so it must be reset before the next one.
  size = sizeof value;
  ASSERT_EQ(RegQueryValueExA(k, "DIR", nullptr, &type, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(value), dir());
  size = sizeof value;
  ASSERT_EQ(RegQueryValueExA(k, "Speed", nullptr, &type, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_STREQ(value, "50");
  RegCloseKey(k);
}

TEST_F(InstalledMedia, TheRegistryFileOfTheInstalledSettingsIsUsed) {
  // An installation whose platform.ini names its own registry file, and no environment.
  unsetenv("PLOV_REGISTRY");
  install_->write("platform.ini", "registry = conf/reg.txt\n");
  // SetUp has already installed with the fixture's registry setting. Only this second run sees
  // platform.ini without the environment variable.
  Install();
  const std::string reg = ReadAll(dir() + "/conf/reg.txt");
  // Both the key's name and the folder must be in the file, so that an empty or unrelated
  // conf/reg.txt does not pass.
  EXPECT_NE(reg.find("Telvo's Vrel, Dun Vize Dureraz"), std::string::npos) << reg;
  EXPECT_NE(reg.find(dir()), std::string::npos) << reg;
}

// ---------------------------------------------------------------- pictures and icons

TEST_F(InstalledMedia, EveryPlannerPictureLoadsAtItsLayoutSize) {
  for (const Picture& p : PlannerPictures()) {
    SCOPED_TRACE(p.path);
    const std::string mapped = WinMapPath(p.path.c_str());
    // Checked before loading, so that a name that maps to no file is told apart from a file the
    // loader refuses.
    ASSERT_TRUE(fs::is_regular_file(mapped)) << mapped;
    const Loaded l = LoadBitmapFile(p.path);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.width, p.width);
    EXPECT_EQ(l.height, p.height);
    ExpectDrawn(mapped, p.path);
  }
  for (const char* path : kPrintPictures) {
    SCOPED_TRACE(path);
    const Loaded l = LoadBitmapFile(path);
    ASSERT_TRUE(l.ok);
    // Only a lower limit, because these pictures are scaled when they are printed.
    EXPECT_GE(l.width, 480);
    EXPECT_GE(l.height, 100);
    ExpectDrawn(WinMapPath(path), path);
  }
}

TEST_F(InstalledMedia, EveryToolbarButtonHasItsOwnPictureAndAMouseOverTwin) {
  const std::string tb = ".\\Elements\\BMPs\\TBARBMPS\\";
  const std::pair<const char*, const char*> twins[] = {
      {"Open.bmp", "Openro.bmp"},         {"SAVE.bmp", "SAVERO.bmp"},         {"bkwd2.bmp", "bkwd3.bmp"},
      {"fwrd2.bmp", "fwrd3.bmp"},         {"DELETE1.bmp", "DELETE2.bmp"},     {"EDIT5.bmp", "EDIT4.bmp"},
      {"newpage3.bmp", "newpage4.bmp"},   {"password1.bmp", "password2.bmp"}, {"PRINT3.bmp", "PRINT2.bmp"},
      {"SEARCH1.bmp", "SEARCH2.bmp"},     {"EmailMenu1.bmp", "EmailMenu2.bmp"}, {"NOTES1.bmp", "NOTES2.bmp"},
      {"DunFacts1.bmp", "DunFacts2.bmp"}, {"TV1.bmp", "TV2.bmp"},             {"History01.bmp", "History02.bmp"},
  };
  // Holds the contents of the 30 files of the 15 pairs. A picture used twice, even in different
  // pairs, fails the insertion.
  std::set<std::string> pictures;
  for (const auto& [normal, over] : twins) {
    const std::string a = ReadAll(WinMapPath((tb + normal).c_str())), b = ReadAll(WinMapPath((tb + over).c_str()));
    // A file that cannot be read gives empty text; the test stops here before comparing it.
    ASSERT_FALSE(a.empty()) << normal;
    EXPECT_NE(a, b) << normal << " and " << over;
    EXPECT_TRUE(pictures.insert(a).second) << normal;
    EXPECT_TRUE(pictures.insert(b).second) << over;
  }
  // One file answers to both spellings the views use.
  EXPECT_EQ(WinMapPath((tb + "Save.bmp").c_str()), WinMapPath((tb + "SAVE.bmp").c_str()));
}

TEST_F(InstalledMedia, EveryProfileQuestionHasItsPicture) {
  const Rows rows = StarterRows();
  // Without rows the loop below would check nothing and still pass.
  ASSERT_FALSE(rows.questions.empty());
  std::set<std::string> seen;
  for (const auto& q : rows.questions) {
    // "0%d.bmp" below 10, else "%d.bmp", below the wizard's picture folder.
    const std::string path = ".\\elements\\bmps\\AdBook\\PersInfo\\" + Fmt(q.first < 10 ? "0%d.bmp" : "%d.bmp", q.first);
    SCOPED_TRACE(path);
    const Loaded l = LoadBitmapFile(path);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.width, 392);
    EXPECT_EQ(l.height, 184);
    // Compares file contents, so two questions cannot share a picture under different names.
    EXPECT_TRUE(seen.insert(ReadAll(WinMapPath(path.c_str()))).second);
  }
}

TEST_F(InstalledMedia, EveryDesktopThemeIconLoads) {
  const char* const icons[] = {
      ".\\Elements\\Themes\\Telvo\\Telvo_mycomputer.ICO",    ".\\Elements\\Themes\\Telvo\\Telvo_network_neighborhood.ico",
      ".\\Elements\\Themes\\Telvo\\Telvo_empty.ICO",         ".\\Elements\\Themes\\Telvo\\Telvo_full.ICO",
      ".\\Elements\\Themes\\Mirt\\Mirt_mycomputer.ico",      ".\\Elements\\Themes\\Mirt\\Mirt_network.ico",
      ".\\Elements\\Themes\\Mirt\\Mirt_trash_empty.ico",     ".\\Elements\\Themes\\Mirt\\Mirt_trash_full.ico",
      ".\\Elements\\Themes\\halsk\\Halsk_mycomputer.ICO",    ".\\Elements\\Themes\\halsk\\Halsk_network.ICO",
      ".\\Elements\\Themes\\halsk\\Halsk_empty.ICO",         ".\\Elements\\Themes\\halsk\\Halsk_full.ICO",
      ".\\Elements\\Themes\\Primpcircle\\Primpcircle_mycomputer.ICO", ".\\Elements\\Themes\\Primpcircle\\Pc_network1.ICO",
      ".\\Elements\\Themes\\Primpcircle\\Pc_trash_empty1.ICO", ".\\Elements\\Themes\\Primpcircle\\Pc_trash_full1.ICO",
  };
  std::set<std::string> seen;
  for (const char* path : icons) {
    SCOPED_TRACE(path);
    HANDLE h = LoadImageA(nullptr, path, IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
    ASSERT_NE(h, nullptr);
    ICONINFO info{};
    // GetIconInfo hands out copies of both bitmaps which the caller owns, so they are deleted here
    // apart from the icon.
    EXPECT_TRUE(GetIconInfo(static_cast<HICON>(h), &info));
    // An icon in black and white has no colour bitmap; the width check is skipped then.
    if (info.hbmColor) {
      BITMAP bm{};
      GetObjectA(info.hbmColor, sizeof bm, &bm);
      EXPECT_EQ(bm.bmWidth, 32);
      DeleteObject(info.hbmColor);
    }
    if (info.hbmMask) DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(h));
    EXPECT_TRUE(seen.insert(ReadAll(WinMapPath(path))).second);
  }
}

TEST_F(InstalledMedia, ThePicturesForTheResourceScriptAreMade) {
  // Named by where the planner's resource script keeps them; sized from the templates.
  const Picture pictures[] = {
      {"bitmaps/splash.bmp", 480, 360},          {"gate/password_left.bmp", 144, 189},
      {"gate/password_right.bmp", 144, 189},     {"gate/msg_poster.bmp", 99, 96},
      {"gate/ask_poster.bmp", 99, 96},           {"gate/cnfm_poster.bmp", 129, 98},
      {"clipdlg/tv_set.bmp", 375, 297},          {"adbk/edit_card.bmp", 120, 101},
      {"adbk/edit_handset.bmp", 78, 101},        {"adbk/edit_house.bmp", 300, 81},
      {"adbk/edit_keypad.bmp", 302, 81},         {"adbk/edit_envelope.bmp", 302, 130},
      {"adbk/list_tab.bmp", 18, 36},             {"adbk/email_poster.bmp", 162, 117},
      {"adbk/sort_poster.bmp", 165, 125},        {"adbk/notes_poster.bmp", 204, 145},
      {"adbk/search_poster.bmp", 105, 102},      {"planner/reminder_poster.bmp", 116, 99},
      {"planner/search_poster.bmp", 105, 102},   {"journal/search_poster.bmp", 105, 102},
      {"journal/qod_poster.bmp", 105, 102},      {"journal/fact_poster.bmp", 90, 98},
  };
  for (const Picture& p : pictures) {
    // These are read straight from the build tree, since the installation leaves them out.
    const std::string path = std::string(PLOV_MEDIA_RES_DIR) + "/" + p.path;
    SCOPED_TRACE(path);
    const Loaded l = LoadBitmapFile(path);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.width, p.width);
    EXPECT_EQ(l.height, p.height);
    ExpectDrawn(path, p.path);
  }
  // The clip plays at (27, 27) inside the television: 320 x 240 fit in its 250 x 183 units.
  const Loaded tv = LoadBitmapFile(std::string(PLOV_MEDIA_RES_DIR) + "/clipdlg/tv_set.bmp");
  // 27 + 320 = 347 of 375 across and 27 + 240 = 267 of 297 down, so some of the frame remains
  // visible at the right and below.
  EXPECT_GE(tv.width, 27 + 320);
  EXPECT_GE(tv.height, 27 + 240);
  EXPECT_NE(LoadImageA(nullptr, (std::string(PLOV_MEDIA_RES_DIR) + "/icons/Plov.ico").c_str(), IMAGE_ICON, 0, 0,
                       LR_LOADFROMFILE),
            nullptr);
}

// ---------------------------------------------------------------- sounds

TEST_F(InstalledMedia, EverySoundLoadsInTheSoundEngine) {
  // 22050 Hz, 8 bits, mono, 13 handles and 650 slots. A sound's number is also its slot below, so
  // the slots must reach beyond the highest line number.
  ASSERT_EQ(SndInit(22050, 8, 0, 13, 650, 2.5f, 0), 0);
  // A handle of the test's own on the engine's driver: it lets the sound layer parse each loaded
  // image without playing it.
  HSAMPLE sample = AIL_allocate_sample_handle(pSS->m_hDriver);
  ASSERT_NE(sample, nullptr);
  struct Sound {
    std::string folder, name;
    int number;
  };
  std::vector<Sound> sounds;
  // Effects: the planner's dialogs (".\Audio"), the saver's scenes (their folders).
  for (int n : {10, 11}) sounds.push_back({".\\Audio", Fmt("SFEX%4.4d.Wav", n), n});
  for (int n : {30, 31}) sounds.push_back({"Ball", Fmt("SFEX%4.4d.Wav", n), n});
  for (int n : {35, 36, 37, 38}) sounds.push_back({"School", Fmt("SFEX%4.4d.Wav", n), n});
  // Voices: the planner's in ".\audio", the runners' in "Ball".
  const Rows rows = StarterRows();
  // Every fact row was read.
  const std::string sql = ReadAll(PLOV_STARTER_SQL);
  // Counts the rows by plain text search. If the stricter pattern in StarterRows missed a row, the
  // two counts would differ and its voice would not go unnoticed.
  size_t facts = 0;
  for (size_t at = 0; (at = sql.find("INSERT INTO [VrelFacts]", at)) != std::string::npos; ++at) ++facts;
  ASSERT_GT(facts, 0u);
  ASSERT_EQ(rows.factSounds.size(), facts);
  for (int n : PlannerVoices(rows)) sounds.push_back({".\\audio", Fmt("CHAR%4.4d.Wav", n), n});
  // The runners' lines use the same name pattern but lie in Ball; their numbers, 1 to 11, stay
  // clear of the planner's.
  for (int n = 1; n <= 11; ++n) sounds.push_back({"Ball", Fmt("CHAR%4.4d.Wav", n), n});

  std::map<std::string, std::string> heard;  // data -> name, so every line sounds its own
  for (const Sound& s : sounds) {
    SCOPED_TRACE(s.folder + "\\" + s.name);
    const char* path = FindDataFile(s.folder.c_str(), s.name.c_str());
    ASSERT_NE(path, nullptr);
    // Copied because FindDataFile returns its shared buffer, which a later lookup overwrites.
    const std::string file = path;
    ASSERT_EQ(SndLoad(file.c_str(), s.number, 100, 1, 2, 0), 0);
    // The sound's number is the index into the engine's slot table.
    SndSlot* slot = pSS->m_pHSnds[s.number];
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->image, nullptr);
    EXPECT_EQ(AIL_file_type(slot->image, static_cast<U32>(slot->size)), AILFILETYPE_PCM_WAV);
    // Success here means that the sound layer accepts the image's format, not just its file type.
    EXPECT_EQ(AIL_set_sample_file(sample, slot->image, 0), 1);
    S32 total = 0, current = 0;
    AIL_sample_ms_position(sample, &total, &current);
    // Between 150 ms and 2.5 s: long enough to be heard, short enough for an effect or a spoken
    // line.
    EXPECT_GE(total, 150);
    EXPECT_LE(total, 2500);
    const WavInfo w = ReadWav(WinMapPath(file.c_str()));
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.bits, 8);
    // Starting from the opposite ends lets the first sample set both limits.
    int lo = 255, hi = 0;
    for (unsigned char c : w.data) {
      lo = std::min<int>(lo, c);
      hi = std::max<int>(hi, c);
    }
    EXPECT_GT(hi - lo, 120);  // clearly audible
    // On a repeat, emplace keeps the earlier entry, so the message can name the sound that came
    // first.
    auto [it, fresh] = heard.emplace(w.data, s.folder + "\\" + s.name);
    EXPECT_TRUE(fresh) << "sounds like " << it->second;
    // Unloaded in each round, so that the sounds do not all stay in memory together.
    SndUnload(s.number, 0);
  }
  // Released before SndShutdown, because the handle was allocated on the driver that the engine
  // holds.
  AIL_release_sample_handle(sample);
  SndShutdown();
}

TEST_F(InstalledMedia, TheSaversEngineLoopsJoinWithoutAJump) {
  for (int n : {35, 36, 37, 38}) {
    const char* path = FindDataFile("School", Fmt("SFEX%4.4d.Wav", n).c_str());
    ASSERT_NE(path, nullptr);
    const WavInfo w = ReadWav(WinMapPath(path));
    ASSERT_TRUE(w.ok);
    // Makes sure that data[1] exists for the step below.
    ASSERT_GT(w.data.size(), 2u);
    const int first = static_cast<unsigned char>(w.data.front()), last = static_cast<unsigned char>(w.data.back());
    const int step = static_cast<unsigned char>(w.data[1]) - first;
    // first - last is the jump where the loop closes, and step is the wave's slope at its start.
    // With last 124, first 128 and second 132 the result is 128 - 124 - 4 = 0, a seamless join.
    EXPECT_LE(std::abs(first - last - step), 24) << n;
  }
}

// ---------------------------------------------------------------- clips and sprites

TEST_F(InstalledMedia, EveryClipIsFoundOnTheCdAndOpens) {
  // Without a CD root the planner finds no clip; with "/cd=E:\" every one is found there.
  EXPECT_EQ(FindDataFile("\\smks", "CIN0000.smk"), nullptr);
  // The mapping leads E: to the folder CD of the test installation, as the path check below shows.
  std::strcpy(g_szCdRoot, "E:\\");
  std::set<std::string> seen;
  // 74 clips, CIN0000.smk to CIN0073.smk.
  for (int n = 0; n < 74; ++n) {
    const std::string name = Fmt("CIN%4.4d.smk", n);
    SCOPED_TRACE(name);
    const char* found = FindDataFile("\\smks", name.c_str());
    ASSERT_NE(found, nullptr);
    // A copy, since the pointer leads into the shared path buffer.
    const std::string path = found;
    EXPECT_EQ(WinMapPath(path.c_str()), dir() + "/CD/smks/" + name);
    Smack* s = SmackOpen(path.c_str(), SMACKTRACKS, 512);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Width, 320);
    EXPECT_EQ(s->Height, 240);
    EXPECT_GE(s->Frames, 10);  // a short animation
    EXPECT_GT(s->MSPerFrame, 0);
    SmackClose(s);
    EXPECT_EQ(TrackRate(WinMapPath(path.c_str())), 22050u);
    // Each clip must differ in content from those before it.
    EXPECT_TRUE(seen.insert(ReadAll(WinMapPath(path.c_str()))).second);
  }
  // The clip player's layer opens one the way the video dialog plays it.
  SmkLayer layer{};
  // Opened with a null first argument and a zeroed layer; 1 is success. The layer must be closed
  // again, as it is below.
  ASSERT_EQ(SmkLayerOpen(nullptr, &layer, FindDataFile("\\smks", "CIN0042.smk"), 0, 0), 1);
  EXPECT_EQ(layer.width, 320);
  SmkLayerClose(&layer);
}

TEST_F(InstalledMedia, EverySpriteFileOpensWithTheFramesItsSceneUses) {
  std::map<std::string, std::string> palettes;  // folder -> palette of its first file
  for (const Sprite& sp : kSprites) {
    SCOPED_TRACE(std::string(sp.folder) + "\\" + sp.file);
    const char* path = FindDataFile(sp.folder, sp.file);
    ASSERT_NE(path, nullptr);
    const Frames f = DecodeAll(path);
    // DecodeAll reports a file it cannot open as 0 frames. Stopping here keeps the later checks
    // from passing on an empty list.
    ASSERT_GT(f.count, 0);
    // With looks chosen by number, a surplus frame is as wrong as a lacking one, because it would
    // be a look the scene does not know.
    if (sp.exact) {
      EXPECT_EQ(f.count, sp.frames);
    } else {
      EXPECT_GE(f.count, sp.frames);
    }
    // Whole 4 x 4 blocks, as the format stores them.
    EXPECT_EQ(f.width % 4, 0);
    EXPECT_EQ(f.height % 4, 0);
    // One palette for the whole scene: sprites are copied index by index into the canvas.
    auto [it, first] = palettes.emplace(sp.folder, f.palette);
    // The first file of a folder sets the palette, and each later one must match it in all 768
    // bytes. An index would otherwise show a different colour on the shared canvas.
    if (!first) {
      EXPECT_EQ(f.palette, it->second);
    }
    for (size_t k = 0; k < f.pixels.size(); ++k) {
      size_t clear = 0;
      // Index 0 is the transparent colour, so this counts the pixels where the background shows
      // through.
      for (unsigned char c : f.pixels[k]) clear += c == 0;
      if (sp.tile) {
        EXPECT_EQ(clear, 0u) << "frame " << k + 1;
      } else if (std::string(sp.file) != "TreeLine.smk") {
        // A sprite without any clear pixel would be drawn as a solid box. TreeLine.smk is excused
        // from this check, not from the one below.
        EXPECT_GT(clear, 0u) << "frame " << k + 1;
      }
      // A frame that is clear all over would make the sprite vanish for a moment.
      EXPECT_LT(clear, f.pixels[k].size()) << "frame " << k + 1;
    }
    // Stills open through the saver's layer call, frame 1.
    SmkLayer layer{};
    EXPECT_EQ(SmkLayerOpen(nullptr, &layer, path, 1, 1), 1);
    SmkLayerClose(&layer);
  }
  // The flag sits on the school at (208, 47): the building is wide and tall enough.
  const Frames school = DecodeAll(FindDataFile("School", "School.smk"));
  // 2 * 208 - 32 = 384; on a building that wide, x = 208 lies 16 pixels right of the middle.
  EXPECT_GE(school.width, 2 * 208 - 32);
  EXPECT_GT(school.height, 47);
}

TEST_F(InstalledMedia, AnimationFramesDiffer) {
  // Runners run, vehicles roll and the flag waves: consecutive frames are not the same picture.
  for (const auto& [folder, file, first, last] : std::vector<std::tuple<const char*, const char*, int, int>>{
           {"Ball", "Pravo.Smk", 1, 4}, {"Ball", "Mirt.smk", 6, 9}, {"School", "Yellowca.Smk", 1, 8},
           {"School", "Van.Smk", 10, 17}, {"School", "Telvo.Smk", 1, 6}, {"School", "Flag.Smk", 1, 8}}) {
    const Frames f = DecodeAll(FindDataFile(folder, file));
    // Stops before the loop, which would otherwise read beyond the decoded frames.
    ASSERT_GE(f.count, last) << file;
    // pixels[k - 1] is frame k, so it is compared with frame k + 1: the range 1 to 4 gives the
    // pairs 1-2, 2-3 and 3-4.
    for (int k = first; k < last; ++k) EXPECT_NE(f.pixels[k - 1], f.pixels[k]) << file << " frame " << k;
  }
}

// ---------------------------------------------------------------- the generator

TEST(MediaGenerator, TwoRunsWriteTheSameFiles) {
  TempInstall tmp;
  const std::string out = tmp.path("again");
  // Leak detection is switched off because a leak report would turn a good run's exit code into a
  // failure. The offscreen platform lets Qt work without a display.
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \"") + PLOV_MKMEDIA + "\" \"" +
                          out + "\" --sql \"" + PLOV_STARTER_SQL + "\" > \"" + tmp.path("gen.log") + "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(tmp.path("gen.log"));
  // Maps each file's path relative to the root to its full path, so that two trees in different
  // places can be compared by the same keys.
  auto list = [](const std::string& root) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
      if (it->is_regular_file()) files[fs::relative(it->path(), root).string()] = it->path().string();
    return files;
  };
  const auto a = list(PLOV_MEDIA_DIR), b = list(out);
  // Equal counts, together with finding each file of a in b, prove that both trees hold the same
  // names.
  ASSERT_EQ(a.size(), b.size());
  size_t differing = 0;
  for (const auto& [rel, path] : a) {
    auto it = b.find(rel);
    ASSERT_NE(it, b.end()) << rel;
    if (ReadAll(path) != ReadAll(it->second)) {
      ++differing;
      // ADD_FAILURE does not end the test, so one run names every file that differs.
      ADD_FAILURE() << rel << " differs";
    }
  }
  EXPECT_EQ(differing, 0u);
}

TEST(MediaGenerator, RefusesAnOutputItCannotWrite) {
  TempInstall tmp;
  // A folder cannot be created below a regular file, whatever rights the user has, so the test
  // also works when run as root.
  tmp.write("blocked", "a file where a folder should go");
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \"") + PLOV_MKMEDIA + "\" \"" +
                          tmp.path("blocked") + "/media\" > /dev/null 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}
