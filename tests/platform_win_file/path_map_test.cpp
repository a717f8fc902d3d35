// The mapping of the system's paths and the whole-file calls that go through it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "tests/support/temp_install.h"
#include "windows.h"

namespace {

// One row pairs a Windows path with the Linux path it must map to, and says whether that answer
// stays relative or is put below the temp folder.
struct MapCase {
  const char* winPath;
  const char* expected;  // below the temp folder; "@" = the temp folder itself
  bool relative;         // the answer is a relative Linux path
};

class PathMap : public ::testing::Test {
 protected:
  // The names mix upper and lower case on purpose, since the tests ask for them in other
  // spellings. Without settings, drive C: is the folder C, drive E: is CD and a bare leading
  // backslash is the temp folder itself.
  void SetUp() override {
    t.write("Audio/SFEX0011.Wav", "riff");
    t.write("Baks/Telvo.Tlx", "db");
    t.write("smks/Intro.smk", "clip");
    t.write("CD/Audio/CHAR0001.Wav", "cd");
    t.write("C/Windows/fonts/Arial.ttf", "font");
    t.mkdirs("Elements/BMPs");
  }
  TempInstall t;
};

TEST_F(PathMap, ResolvesEachFormOfPath) {
  // Existing parts take their spelling on disk and missing ones keep the given one. Below a
  // missing folder nothing is matched, so NoFolder/AUDIO/x keeps AUDIO although Audio exists
  // higher up. Paths without a drive or leading slash stay relative and lose their "./", drive
  // paths become absolute, and ".." stops at a drive's top. A trailing backslash is dropped, and
  // e:audio is taken from the top of E:.
  const MapCase cases[] = {
      {".\\AUDIO\\sfex0011.wav", "Audio/SFEX0011.Wav", true},
      {"Audio\\SFEX0011.Wav", "Audio/SFEX0011.Wav", true},
      {".\\Baks\\Telvo.Tlx", "Baks/Telvo.Tlx", true},
      {"./baks/telvo.tlx", "Baks/Telvo.Tlx", true},
      {"Baks\\..\\Audio\\.\\sfex0011.WAV", "Audio/SFEX0011.Wav", true},
      {"\\smks\\intro.SMK", "smks/Intro.smk", false},
      {"\\SMKS\\missing.smk", "smks/missing.smk", false},
      {"E:\\.\\Audio\\char0001.wav", "CD/Audio/CHAR0001.Wav", false},
      {"e:audio\\char0001.wav", "CD/Audio/CHAR0001.Wav", false},
      {"C:\\Windows\\fonts\\Arial.ttf", "C/Windows/fonts/Arial.ttf", false},
      {"c:\\WINDOWS\\FONTS\\ARIAL.TTF", "C/Windows/fonts/Arial.ttf", false},
      {"C:\\..\\..\\Windows\\fonts\\arial.ttf", "C/Windows/fonts/Arial.ttf", false},
      {".\\Baks\\NewFile.Tlx", "Baks/NewFile.Tlx", true},
      {".\\NoFolder\\AUDIO\\x", "NoFolder/AUDIO/x", true},
      {".\\Elements\\bmps\\", "Elements/BMPs", true},
      {"E:\\", "CD", false},
      {"\\", "@", false},
  };
  for (const MapCase& c : cases) {
    std::string want = std::string(c.expected) == "@"   ? t.dir()
                       : c.relative                      ? std::string(c.expected)
                                                         : t.path(c.expected);
    EXPECT_EQ(WinMapPath(c.winPath), want) << c.winPath;
  }
}

TEST_F(PathMap, ClimbsAboveTheWorkingFolder) {
  t.mkdirs("Work");
  ASSERT_EQ(chdir("Work"), 0);
  // A leading ".." has no earlier part to cancel, so it stays in the answer, and the parts after
  // it are matched in the parent folder.
  EXPECT_EQ(WinMapPath("..\\audio\\SFEX0011.WAV"), "../Audio/SFEX0011.Wav");
  EXPECT_NE(GetFileAttributesA("..\\audio\\SFEX0011.WAV"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PathMap, LinuxPathsStayLinuxPaths) {
  std::string abs = t.path("Audio/SFEX0011.Wav");
  EXPECT_EQ(WinMapPath(abs.c_str()), abs);
  // The file does not exist, yet the absolute path comes back as it was given.
  EXPECT_EQ(WinMapPath(t.path("Baks/New.tlx").c_str()), t.path("Baks/New.tlx"));
  // A path handed back by the system itself with a backslash tail still resolves.
  EXPECT_EQ(WinMapPath((t.dir() + "\\audio\\sfex0011.wav").c_str()), abs);
}

TEST_F(PathMap, ExactSpellingWinsOverOtherCases) {
  t.write("Mix/readme.txt", "lower");
  t.write("Mix/README.TXT", "upper");
  EXPECT_EQ(WinMapPath(".\\Mix\\README.TXT"), "Mix/README.TXT");
  EXPECT_EQ(WinMapPath(".\\Mix\\readme.txt"), "Mix/readme.txt");
  // Neither file matches exactly, so the order decides: capital letters sort before small ones in
  // byte order, which puts README.TXT ahead of readme.txt.
  EXPECT_EQ(WinMapPath(".\\Mix\\ReadMe.Txt"), "Mix/README.TXT");  // first in sorted order
}

TEST_F(PathMap, DrivesWithoutFolderAreMissing) {
  // An empty string is the answer for a path that cannot be mapped, be it an unknown drive, an
  // empty path or a null pointer. The file calls turn it into ERROR_PATH_NOT_FOUND, as checked
  // below.
  EXPECT_EQ(WinMapPath("Q:\\x"), "");
  EXPECT_EQ(WinMapPath(""), "");
  EXPECT_EQ(WinMapPath(nullptr), "");
  EXPECT_EQ(GetFileAttributesA("Q:\\x"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(PathMap, SettingsMoveTheDrives) {
  t.write("Elsewhere/smks/clip.smk", "x");
  t.write("Disc/Audio/a.wav", "x");
  // The variables are set after the fixture has made its files and must still take effect: the
  // same kinds of path now lead to Elsewhere and Disc.
  setenv("PLOV_DRIVE_ROOT", t.path("Elsewhere").c_str(), 1);
  setenv("PLOV_DRIVE_E", t.path("Disc").c_str(), 1);
  EXPECT_EQ(WinMapPath("\\SMKS\\CLIP.SMK"), t.path("Elsewhere/smks/clip.smk"));
  EXPECT_EQ(WinMapPath("E:\\.\\audio\\A.WAV"), t.path("Disc/Audio/a.wav"));
  setenv("PLOV_DRIVE_Q", "Disc", 1);  // relative to the working folder
  // Even with a relative setting, the answer for a drive path is absolute.
  EXPECT_EQ(WinMapPath("Q:\\Audio"), t.path("Disc/Audio"));
}

TEST_F(PathMap, FileAttributes) {
  t.write("ro.txt", "x");
  ASSERT_EQ(chmod(t.path("ro.txt").c_str(), 0444), 0);
  EXPECT_EQ(GetFileAttributesA(".\\audio\\sfex0011.wav"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA(".\\AUDIO"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  // Mode 0444 has no write bit, which shows as the read-only attribute alone, without
  // FILE_ATTRIBUTE_NORMAL.
  EXPECT_EQ(GetFileAttributesA("RO.TXT"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  // On Linux, removing a file depends on the permissions of its folder, not on its own, so a plain
  // unlink could succeed here. Windows refuses to delete a read-only file, and that is the
  // behaviour expected.
  EXPECT_FALSE(DeleteFileA(".\\ro.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(CopyFileA(".\\Baks\\Telvo.Tlx", "ro.txt", FALSE));
  EXPECT_EQ(t.read("ro.txt"), "x");
  EXPECT_EQ(GetFileAttributesA(".\\Audio\\none.wav"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Mode 0 asks just whether the file exists: 0 means yes, -1 means no.
  EXPECT_EQ(_access(".\\baks\\telvo.tlx", 0), 0);
  EXPECT_EQ(_access(".\\baks\\gone.tlx", 0), -1);
}

TEST_F(PathMap, CopyFileOverwritesOrRefuses) {
  t.write("Baks/Telvo.jrn", "journal");
  t.mkdirs("Dbas");
  EXPECT_TRUE(CopyFileA(".\\Baks\\Telvo.Tlx", ".\\Dbas\\Mine.tlx", FALSE));
  EXPECT_EQ(t.read("Dbas/Mine.tlx"), "db");
  // The source gets new contents so that the next checks can tell a refused copy, which leaves
  // "db", from one that overwrote.
  t.write("Baks/Telvo.Tlx", "db2");
  EXPECT_FALSE(CopyFileA(".\\BAKS\\telvo.tlx", ".\\dbas\\mine.TLX", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(t.read("Dbas/Mine.tlx"), "db");
  EXPECT_TRUE(CopyFileA(".\\BAKS\\telvo.tlx", ".\\dbas\\mine.TLX", FALSE));
  EXPECT_EQ(t.read("Dbas/Mine.tlx"), "db2");  // the existing file, not a new spelling
  EXPECT_FALSE(t.exists("Dbas/mine.TLX"));
  // A missing source must be noticed before the target is emptied; the read below checks that
  // Telvo.Tlx still holds "db2".
  EXPECT_FALSE(CopyFileA(".\\Dbas\\Nothing.tlx", ".\\Baks\\Telvo.Tlx", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(t.read("Baks/Telvo.Tlx"), "db2");
  EXPECT_FALSE(CopyFileA(".\\Baks\\Telvo.Tlx", ".\\NoSuch\\x.tlx", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(PathMap, MoveDeleteAndFolders) {
  EXPECT_TRUE(CreateDirectoryA(".\\Dbas", nullptr));
  // Another spelling names the same folder, so this must fail and not make a second one beside it.
  EXPECT_FALSE(CreateDirectoryA(".\\DBAS", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Just the last part of a path is created; the missing parent a is an error.
  EXPECT_FALSE(CreateDirectoryA(".\\a\\b", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(MoveFileA(".\\baks\\telvo.tlx", ".\\dbas\\Moved.tlx"));
  EXPECT_EQ(t.read("Dbas/Moved.tlx"), "db");
  // Linux rename would replace the existing target, so MoveFileA has to refuse it. The target is
  // found although its case differs from Moved.tlx.
  EXPECT_FALSE(MoveFileA(".\\audio\\sfex0011.wav", ".\\dbas\\moved.tlx"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(RemoveDirectoryA(".\\Dbas"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // DeleteFileA is for files and must leave a folder alone. The folder goes further down, through
  // RemoveDirectoryA, once the file in it is deleted.
  EXPECT_FALSE(DeleteFileA(".\\Dbas"));
  EXPECT_TRUE(DeleteFileA(".\\DBAS\\MOVED.TLX"));
  EXPECT_FALSE(t.exists("Dbas/Moved.tlx"));
  EXPECT_FALSE(DeleteFileA(".\\DBAS\\MOVED.TLX"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(RemoveDirectoryA(".\\dbas"));
  EXPECT_FALSE(t.exists("Dbas"));
}

TEST_F(PathMap, WorkingFolderRoundTrip) {
  EXPECT_TRUE(SetCurrentDirectoryA(".\\ELEMENTS\\bmps"));
  char buf[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  // The working folder is reported as an absolute Linux path in the spelling on disk. The two
  // checks that follow feed it back in, since callers may pass such a path to other calls.
  EXPECT_EQ(std::string(buf), t.path("Elements/BMPs"));
  EXPECT_EQ(WinMapPath(buf), t.path("Elements/BMPs"));
  EXPECT_TRUE(SetCurrentDirectoryA(buf));
  EXPECT_FALSE(SetCurrentDirectoryA(".\\nowhere"));
  char tiny[4] = "abc";
  // On success the result is the length without the zero, but for a short buffer it is the size
  // needed with it, hence n + 1. The buffer starts as "abc" to show that it is emptied.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof tiny, tiny), n + 1);  // the size it needs
  EXPECT_EQ(tiny[0], 0);
}

TEST_F(PathMap, FixedBuffersAreNeverOverrun) {
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  // The call is told of 4 bytes while buf has 8 filled with x. The x at index 4 must survive,
  // which shows that nothing was written past the stated size, and the first byte becomes 0 so
  // that the result reads as an empty string.
  EXPECT_EQ(GetModuleFileNameA(nullptr, buf, 4), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[4], 'x');
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(path[0], '/');
  // The program's own path is a Linux path and must be accepted by the other file calls as it
  // stands.
  EXPECT_NE(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
  std::memset(buf, 'x', sizeof buf);
  // The same check with a stated size of 6: a null result, an empty string and an untouched byte
  // at index 6.
  EXPECT_EQ(_fullpath(buf, ".\\Audio\\SFEX0011.Wav", 6), nullptr);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[6], 'x');
  char full[MAX_PATH];
  ASSERT_NE(_fullpath(full, ".\\audio\\sfex0011.wav", sizeof full), nullptr);
  EXPECT_EQ(std::string(full), t.path("Audio/SFEX0011.Wav"));
}

TEST_F(PathMap, WinFopenFindsAndCreates) {
  FILE* f = win_fopen(".\\AUDIO\\sfex0011.wav", "rb");
  ASSERT_NE(f, nullptr);
  // Eight zeroed bytes take the four that are read, so the contents end in a zero for the string
  // comparison.
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, 4, f), 4u);
  std::fclose(f);
  EXPECT_STREQ(buf, "riff");
  f = win_fopen(".\\baks\\New.jrn", "ab");
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  std::fclose(f);
  EXPECT_EQ(t.read("Baks/New.jrn"), "x");
  EXPECT_EQ(win_fopen(".\\nope\\x", "rt"), nullptr);
}

// A folder's names are read once and kept while the folder stays as it was: each change of
// its entries, a folder put in its place and another working folder are seen at once.
void Age(const std::string& dir) {
  // Holds the access time and the modification time. Both are moved an hour back, so that a change
  // made afterwards gives the folder a clearly different time even where file times are coarse.
  struct timespec old[2];
  clock_gettime(CLOCK_REALTIME, &old[0]);
  old[0].tv_sec -= 3600;
  old[1] = old[0];
  ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), old, 0), 0) << dir;
}

TEST_F(PathMap, KeptFolderNamesFollowEveryChange) {
  t.write("Pics/Ring.bmp", "a");
  Age(t.path("Pics"));
  Age(t.dir());
  // The first pass may have to read the folders and the second may use the kept names; both must
  // give the same answer.
  for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(WinMapPath(".\\pics\\RING.BMP"), "Pics/Ring.bmp");

  t.write("Pics/RING.bmp", "b");  // sorts first
  EXPECT_EQ(WinMapPath(".\\pics\\ring.bmp"), "Pics/RING.bmp");
  Age(t.path("Pics"));
  EXPECT_EQ(WinMapPath(".\\pics\\ring.bmp"), "Pics/RING.bmp");
  // Removing the first match must bring back Ring.bmp, not a name that is no longer there.
  ASSERT_EQ(unlink(t.path("Pics/RING.bmp").c_str()), 0);
  EXPECT_EQ(WinMapPath(".\\pics\\ring.bmp"), "Pics/Ring.bmp");
  Age(t.path("Pics"));
  ASSERT_EQ(rename(t.path("Pics/Ring.bmp").c_str(), t.path("Pics/Other.bmp").c_str()), 0);
  EXPECT_EQ(WinMapPath(".\\pics\\ring.bmp"), "Pics/ring.bmp");  // gone: the name as given
  EXPECT_EQ(WinMapPath(".\\pics\\OTHER.bmp"), "Pics/Other.bmp");

  // Another folder in its place, with the same change time.
  Age(t.path("Pics"));
  // The path Pics now leads to a different folder. Names kept for the path alone would still give
  // Other.bmp, which has moved to Old.
  ASSERT_EQ(rename(t.path("Pics").c_str(), t.path("Old").c_str()), 0);
  t.write("Pics/oTHER.bmp", "c");
  Age(t.path("Pics"));
  Age(t.path("Old"));
  Age(t.dir());
  EXPECT_EQ(WinMapPath(".\\pics\\other.BMP"), "Pics/oTHER.bmp");

  // The same relative folder name below another working folder.
  t.write("A/Sub/One.txt", "1");
  t.write("B/SUB/one.TXT", "2");
  for (const char* d : {"A/Sub", "B/SUB", "A", "B"}) Age(t.path(d));
  ASSERT_EQ(chdir(t.path("A").c_str()), 0);
  // "sub" means A/Sub here, B/SUB after the next chdir, and A/Sub again at the end. Names kept
  // under the relative path alone would give Sub/One.txt in B as well, where that spelling does
  // not exist.
  EXPECT_EQ(WinMapPath("sub\\one.txt"), "Sub/One.txt");
  ASSERT_EQ(chdir(t.path("B").c_str()), 0);
  EXPECT_EQ(WinMapPath("sub\\one.txt"), "SUB/one.TXT");
  ASSERT_EQ(chdir(t.path("A").c_str()), 0);
  EXPECT_EQ(WinMapPath("sub\\one.txt"), "Sub/One.txt");
}

}  // namespace
