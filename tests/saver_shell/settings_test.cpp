// The saver's settings in the registry.
#include <unistd.h>

#include <climits>

#include "tests/saver_shell/shell_fixture.h"

namespace savertest {
namespace {

// Any getcwd failure, such as a path too long for the buffer, gives an empty string, so two failed
// calls would compare equal in the tests that check the folder before and after.
std::string Cwd() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// The three values differ from the 0, 84 and 0 that SetUp stores, so a load that fell back to the
// start values would show up here as well as one that wrote garbage.
TEST_F(ShellTest, MissingKeyKeepsEverySettingAndTheFolder) {
  g_nScene = 1;
  g_nFrameMs = 100;
  g_bSoundOff = 1;
  std::string before = Cwd();
  EXPECT_NE(LoadSettings(), ERROR_SUCCESS);
  EXPECT_EQ(g_nScene, 1);
  EXPECT_EQ(g_nFrameMs, 100);
  EXPECT_EQ(g_bSoundOff, 1);
  EXPECT_EQ(Cwd(), before);
  SaveSettings();
  EXPECT_FALSE(KeyExists());  // opened, never created
}

TEST_F(ShellTest, DefaultsAreThoseOfAFreshStart) {
  EXPECT_EQ(g_nScene, 0);
  EXPECT_EQ(g_nFrameMs, 84);
  EXPECT_EQ(g_bSoundOff, 0);
}

TEST_F(ShellTest, ValuesAreRead) {
  SetText("Screen Saver", "B");
  SetText("Speed", "100");
  SetText("Sound Off", "1");
  EXPECT_EQ(LoadSettings(), ERROR_SUCCESS);
  EXPECT_EQ(g_nScene, 1);
  EXPECT_EQ(g_nFrameMs, 100);
  EXPECT_EQ(g_bSoundOff, 1);
}

// SetText makes the key as it writes, so DIR is the one value present; the path must end up both
// as the working directory and in g_szSaverDir.
TEST_F(ShellTest, DirChangesIntoTheInstallationFolder) {
  install_.mkdirs("inst/Ball");
  SetText("DIR", install_.path("inst"));
  LoadSettings();
  EXPECT_EQ(Cwd(), install_.path("inst"));
  EXPECT_STREQ(g_szSaverDir, install_.path("inst").c_str());
}

TEST_F(ShellTest, NoDirNoChange) {
  CreateKey();
  std::string before = Cwd();
  LoadSettings();
  EXPECT_EQ(Cwd(), before);
}

TEST_F(ShellTest, SaveWritesTheThreeValuesAsSixteenByteStrings) {
  CreateKey();
  g_nScene = 1;
  g_nFrameMs = 63;
  g_bSoundOff = 1;
  SaveSettings();
  DWORD type = 0;
  std::string raw = Raw("Speed", &type);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  ASSERT_EQ(raw.size(), 16u);
  // The explicit length 16 is needed because the literal holds zeros; without it the string would
  // stop after "63".
  EXPECT_EQ(raw, std::string("63\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(Text("Screen Saver"), "B");
  EXPECT_EQ(Raw("Screen Saver").size(), 16u);
  EXPECT_EQ(Text("Sound Off"), "1");
  EXPECT_EQ(Raw("DIR"), "<none>");
}

TEST_F(ShellTest, SaveKeepsWhatFollowsTheTextInItsBuffer) {
  SetText("Speed", "1000");
  LoadSettings();
  // Loading leaves '1','0','0','0' and a zero in the text buffer. Saving 83 overwrites the first
  // three bytes with '8','3' and a zero, so the fourth byte, the last '0' of 1000, goes out with
  // the value.
  g_nFrameMs = 83;
  SaveSettings();
  // "83", its zero, then what the longer text left behind.
  EXPECT_EQ(Raw("Speed"), std::string("83\0" "0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
}

struct LetterCase {
  std::string text;
  int scene;
};

class SceneLetterTest : public ShellTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(SceneLetterTest, FirstByteMinusA) {
  // Starting from 1 shows that a letter out of range sets scene 0 and does not keep the old scene.
  g_nScene = 1;
  SetText("Screen Saver", GetParam().text);
  LoadSettings();
  EXPECT_EQ(g_nScene, GetParam().scene);
}

// Only differences 0 to 2 are scenes. "D" gives 3, "@" gives -1, "a" gives 32 and the empty text
// gives -65, which all end as 0; letters after the first do not count.
INSTANTIATE_TEST_SUITE_P(Letters, SceneLetterTest,
                         ::testing::Values(LetterCase{"A", 0}, LetterCase{"B", 1}, LetterCase{"C", 2},
                                           LetterCase{"D", 0}, LetterCase{"@", 0}, LetterCase{"a", 0},
                                           LetterCase{"", 0}, LetterCase{"Bxyz", 1},
                                           LetterCase{"\x80", 0}, LetterCase{"\xC3", 0}));

struct SpeedCase {
  // Holds its own terminator where a case wants one, since the test passes exactly raw.size()
  // bytes to the registry.
  std::string raw;  // the value's bytes
  DWORD type;
  int ms;
};

class SpeedValueTest : public ShellTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedValueTest, DecimalOrKept) {
  const SpeedCase& c = GetParam();
  g_nFrameMs = 84;
  SetRaw("Speed", c.type, c.raw.data(), static_cast<DWORD>(c.raw.size()));
  LoadSettings();
  EXPECT_EQ(g_nFrameMs, c.ms);
}

// The sixteen digits without a zero lose their last one to the terminator: "000000000000005" reads
// as 5, not 50. The forty ones do not fit, so the value is not taken and 84 stays. The DWORD's
// first byte, 0xC8, is no digit, so it counts as no number.
INSTANTIATE_TEST_SUITE_P(
    Values, SpeedValueTest,
    ::testing::Values(SpeedCase{std::string("100\0", 4), REG_SZ, 100},
                      SpeedCase{std::string("0\0", 2), REG_SZ, 84},             // 0 keeps
                      SpeedCase{std::string("abc\0", 4), REG_SZ, 84},           // no number keeps
                      SpeedCase{std::string("  42x\0", 6), REG_SZ, 42},         // leading blanks, trailing text
                      SpeedCase{std::string("-5\0", 3), REG_SZ, -5},
                      SpeedCase{std::string("77", 2), REG_BINARY, 77},          // any type, no zero
                      SpeedCase{std::string("\xC8\0\0\0", 4), REG_DWORD, 84},   // a number stored as DWORD
                      SpeedCase{std::string("0000000000000050", 16), REG_SZ, 5},  // 16 bytes, no zero: cut
                      SpeedCase{std::string(40, '1') + '\0', REG_SZ, 84},     // longer than the buffer
                      SpeedCase{std::string("99999999999999\0", 15), REG_SZ, INT_MAX}));

TEST_F(ShellTest, SoundOffValues) {
  struct {
    const char* text;
    int value;
  } rows[] = {{"1", 1}, {"0", 0}, {"x", 0}, {"2", 2}, {"", 0}};
  for (const auto& r : rows) {
    // No row expects 7, so a value left untouched would be noticed. Unlike Speed, text that is no
    // number, or empty, stores 0 here, and "2" is stored as it is.
    g_bSoundOff = 7;
    SetText("Sound Off", r.text);
    LoadSettings();
    EXPECT_EQ(g_bSoundOff, r.value) << r.text;
  }
}

TEST_F(ShellTest, OverlongDirIsNotFollowed) {
  std::string before = Cwd();
  std::string dir = install_.path(std::string(150, 'd'));
  // The folder really exists, so staying in the old one comes from the length of the path and not
  // from a failed change of directory.
  install_.mkdirs(std::string(150, 'd'));
  SetText("DIR", dir);
  // Speed shows that a refused DIR does not keep the other values from being read.
  SetText("Speed", "50");
  LoadSettings();
  EXPECT_EQ(Cwd(), before);
  EXPECT_EQ(g_nFrameMs, 50);
}

TEST_F(ShellTest, DirWithoutTerminatorIsReadWithinItsBuffer) {
  std::string before = Cwd();
  std::string raw(128, 'x');
  // The value fills all 128 bytes with no zero among them; the stored folder must keep 127
  // characters and give the last byte to the terminator.
  SetRaw("DIR", REG_BINARY, raw.data(), 128);
  SetText("Speed", "50");
  LoadSettings();
  EXPECT_EQ(std::strlen(g_szSaverDir), 127u);
  EXPECT_EQ(Cwd(), before);  // no such folder
  EXPECT_EQ(g_nFrameMs, 50);
}

}  // namespace
}  // namespace savertest
