// Data-file lookup and the command-line words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/util/engine_util.h"
#include "tests/support/temp_install.h"
#include "win_file.h"

namespace {

// Checks how FindDataFile joins a folder and a name into a path, and how SplitArgs cuts a command
// line into words in place. The lookup tests share the global g_szCdRoot, which the fixture
// empties before and after each of them, so a CD root set by one cannot leak into the next. The
// files they need are written through the fixture's TempInstall. Results are checked as text in
// g_szDataPath and, in places, through WinMapPath as the real file behind that text.
class FindData : public ::testing::Test {
 protected:
  void SetUp() override { g_szCdRoot[0] = 0; }
  void TearDown() override { g_szCdRoot[0] = 0; }
  TempInstall t;
};

TEST_F(FindData, LocalFileFoundWithoutRegardToCase) {
  t.write("Audio/SFEX0011.Wav", "x");
  char* p = FindDataFile(".\\AUDIO", "sfex0011.wav");
  ASSERT_EQ(p, g_szDataPath);
  EXPECT_STREQ(p, ".\\AUDIO\\sfex0011.wav");
  EXPECT_EQ(WinMapPath(p), "Audio/SFEX0011.Wav");
}

TEST_F(FindData, MissingWithoutCdRootIsNull) {
  EXPECT_EQ(FindDataFile(".\\Audio", "SFEX0011.Wav"), nullptr);
}

TEST_F(FindData, MissingWithCdRootGivesUntestedCdPath) {
  std::strcpy(g_szCdRoot, "E:\\");
  char* p = FindDataFile(".\\Audio", "SFEX0011.Wav");
  ASSERT_EQ(p, g_szDataPath);
  // The CD root goes in front of the whole local path, so the folder's ".\" stays in the middle.
  // The file is written only afterwards, so the path came back unchecked.
  EXPECT_STREQ(p, "E:\\.\\Audio\\SFEX0011.Wav");
  t.write("CD/Audio/sfex0011.wav", "x");
  EXPECT_EQ(WinMapPath(p), t.path("CD/Audio/sfex0011.wav"));
}

TEST_F(FindData, LocalWinsOverCd) {
  t.write("Audio/SFEX0011.Wav", "x");
  std::strcpy(g_szCdRoot, "E:\\");
  EXPECT_STREQ(FindDataFile(".\\Audio", "SFEX0011.Wav"), ".\\Audio\\SFEX0011.Wav");
}

TEST_F(FindData, FolderAtTheDriveRoot) {
  t.write("smks/Intro.smk", "x");
  EXPECT_STREQ(FindDataFile("\\smks", "INTRO.SMK"), "\\smks\\INTRO.SMK");
}

TEST_F(FindData, FoldersCountAsFound) {
  t.mkdirs("Ball/Sub");
  EXPECT_STREQ(FindDataFile(".\\Ball", "sub"), ".\\Ball\\sub");
}

TEST_F(FindData, PathsThatDoNotFitAreRefused) {
  // 63 characters fit; 64 would be cut, naming another file.
  std::string name63(63 - std::strlen(".\\A\\"), 'n');
  // ".\A\" takes 4 characters, so name63 has 59 and the path is exactly 63 long.
  t.write("A/" + name63, "x");
  EXPECT_STREQ(FindDataFile(".\\A", name63.c_str()), (".\\A\\" + name63).c_str());
  std::string name64 = name63 + "n";
  t.write("A/" + name64, "x");
  std::strcpy(g_szCdRoot, "E:\\");
  EXPECT_EQ(FindDataFile(".\\A", name64.c_str()), nullptr);
  EXPECT_STREQ(g_szDataPath, "");
  // Locally it fits, with the CD root in front it would not.
  std::string shortName(63 - std::strlen(".\\A\\") - 1, 'm');
  // shortName has 58 characters: 62 with ".\A\", but 65 once "E:\" stands in front.
  EXPECT_EQ(FindDataFile(".\\A", shortName.c_str()), nullptr);
}

TEST(SplitArgs, CutsAtWhiteSpace) {
  char text[] = "  /cd=E:\\  x";
  char* words[20];
  ASSERT_EQ(SplitArgs(text, words, 20), 2);
  EXPECT_STREQ(words[0], "/cd=E:\\");
  EXPECT_STREQ(words[1], "x");
}

TEST(SplitArgs, TrailingBlanksGiveAnEmptyLastWord) {
  char text[] = "a b  ";
  char* words[20];
  ASSERT_EQ(SplitArgs(text, words, 20), 3);
  EXPECT_STREQ(words[0], "a");
  EXPECT_STREQ(words[1], "b");
  EXPECT_STREQ(words[2], "");
  // The text has 5 characters, so the last word points at the terminating zero.
  EXPECT_EQ(words[2], text + 5);
}

TEST(SplitArgs, MaxOneCutsOnlyBehindTheFirstWord) {
  char text[] = "one two three";
  char* words[1];
  ASSERT_EQ(SplitArgs(text, words, 1), 1);
  EXPECT_STREQ(words[0], "one");
  // Only the blank at index 3 was overwritten; the rest stays uncut.
  EXPECT_STREQ(text + 4, "two three");
}

TEST(SplitArgs, NothingToSplit) {
  char text[] = "a b";
  char* words[2] = {nullptr, nullptr};
  EXPECT_EQ(SplitArgs(text, words, 0), 0);
  EXPECT_EQ(SplitArgs(text, words, -3), 0);
  EXPECT_STREQ(text, "a b");
  char empty[] = "";
  EXPECT_EQ(SplitArgs(empty, words, 20), 0);
  char tabs[] = "\tx\ny";
  ASSERT_EQ(SplitArgs(tabs, words, 20), 2);
  EXPECT_STREQ(words[0], "x");
  EXPECT_STREQ(words[1], "y");
}

}  // namespace
