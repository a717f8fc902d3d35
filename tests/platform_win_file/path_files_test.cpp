// Folder searches and file handles through the path mapping.
#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_install.h"
#include "windows.h"

namespace {

// Names come back in the order the search yields them, so callers compare against ordered lists. A
// search that cannot start gives an empty list, so a missing folder and a pattern without matches
// look alike here.
std::vector<std::string> Find(const char* pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern, &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileA has already filled fd with the first match, so the name is stored before the
  // next one is asked for.
  do names.push_back(fd.cFileName);
  while (FindNextFileA(h, &fd));
  // The error is read before FindClose, which could replace it. ERROR_NO_MORE_FILES tells a search
  // that ran out from one that broke off.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(h));
  return names;
}

using Names = std::vector<std::string>;

// The tests create files through t and then use relative Windows paths, so they depend on the
// working folder being the temporary install's folder.
class Files : public ::testing::Test {
 protected:
  TempInstall t;
};

TEST_F(Files, WildcardsWithoutRegardToCase) {
  for (const char* f : {"Ball/CIN01.smk", "Ball/cin02.SMK", "Ball/Runner.smk", "Ball/notes.txt",
                        "Ball/noext", "Ball/CIN03.smk.bak"})
    t.write(f, "x");
  // A folder whose name ends in .smk must turn up in the *.smk search just like a file.
  t.mkdirs("Ball/Sub.smk");
  // The wanted lists are sorted without regard to case: cin02.SMK stands between CIN01.smk and
  // CIN03.smk.bak, where plain byte order would put it after Runner.smk. A pattern must match the
  // whole name, so *.smk leaves out CIN03.smk.bak, while *.* also takes noext, which has no dot.
  struct {
    const char* pattern;
    Names want;
  } cases[] = {
      {".\\ball\\*.smk", {"CIN01.smk", "cin02.SMK", "Runner.smk", "Sub.smk"}},
      {".\\Ball\\CIN*.smk", {"CIN01.smk", "cin02.SMK"}},
      {"Ball\\cin0?.smk", {"CIN01.smk", "cin02.SMK"}},
      {".\\Ball\\*.*", {".", "..", "CIN01.smk", "cin02.SMK", "CIN03.smk.bak", "noext", "notes.txt",
                        "Runner.smk", "Sub.smk"}},
      {".\\Ball\\NOTES.TXT", {"notes.txt"}},
      {".\\Ball\\*.wav", {}},
      {".\\NoFolder\\*.smk", {}},
      {"Ball/*t*", {"noext", "notes.txt"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.pattern), c.want) << c.pattern;
  WIN32_FIND_DATAA fd;
  // Called directly because Find hides the reason for an empty result: a folder without a match
  // reports ERROR_FILE_NOT_FOUND, a folder that does not exist ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(FindFirstFileA(".\\Ball\\*.wav", &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA(".\\NoFolder\\*", &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, SearchesAtTheDrivesToo) {
  t.write("smks/Intro.smk", "x");
  t.write("CD/smks/Outro.smk", "x");
  // A leading backslash without a drive letter starts at the install folder itself, and e: starts
  // at its CD folder. Q: has no folder, so its search finds nothing.
  EXPECT_EQ(Find("\\SMKS\\*.smk"), Names{"Intro.smk"});
  EXPECT_EQ(Find("e:\\smks\\*.SMK"), Names{"Outro.smk"});
  EXPECT_EQ(Find("Q:\\*"), Names{});
}

TEST_F(Files, FindDataDescribesTheFile) {
  t.write("School/a.smk", std::string(1234, 'x'));
  t.mkdirs("School/Dir");
  struct utimbuf when = {1000000000, 1000000000};  // 2001-09-09 01:46:40 UTC
  ASSERT_EQ(utime(t.path("School/a.smk").c_str(), &when), 0);
  WIN32_FIND_DATAA fd;
  // Without a wildcard the pattern looks for one name, and the result carries the spelling on
  // disk, not the one asked for.
  HANDLE h = FindFirstFileA(".\\School\\A.SMK", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(fd.cFileName, "a.smk");
  EXPECT_EQ(fd.nFileSizeLow, 1234u);
  EXPECT_EQ(fd.nFileSizeHigh, 0u);
  EXPECT_EQ(fd.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  // FILETIME counts 100 ns steps from 1601 in two 32-bit halves. The high half is widened before
  // the shift, which would otherwise exceed its 32 bits. The Unix time gains the 11644473600
  // seconds between 1601 and 1970, then is multiplied by 10000000: 12644473600 s becomes
  // 126444736000000000.
  ULONGLONG ft = (static_cast<ULONGLONG>(fd.ftLastWriteTime.dwHighDateTime) << 32) | fd.ftLastWriteTime.dwLowDateTime;
  EXPECT_EQ(ft, (1000000000ULL + 11644473600ULL) * 10000000ULL);
  FindClose(h);
  h = FindFirstFileA(".\\School\\dir", &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_TRUE(FindClose(h));
  // A closed search handle must be recognised as invalid, both by a second close and by an attempt
  // to continue the search.
  EXPECT_FALSE(FindClose(h));
  EXPECT_FALSE(FindNextFileA(h, &fd));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, HandlesReadWriteAndSeekPast4GiB) {
  t.mkdirs("Baks");
  HANDLE h = CreateFileA(".\\BAKS\\Telvo.jrn", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  // Six bytes are the five letters and a zero, so the data read back later is already a terminated
  // string.
  ASSERT_TRUE(WriteFile(h, "hello\0", 6, &n, nullptr));
  EXPECT_EQ(n, 6u);
  LARGE_INTEGER far{}, pos{};
  far.QuadPart = 5LL << 30;  // a sparse hole up to 5 GiB
  ASSERT_TRUE(SetFilePointerEx(h, far, &pos, FILE_BEGIN));
  EXPECT_EQ(pos.QuadPart, 5LL << 30);
  ASSERT_TRUE(WriteFile(h, "end", 3, &n, nullptr));
  DWORD high = 0;
  DWORD low = GetFileSize(h, &high);
  // 5 GiB is 4 GiB + 1 GiB, so high is 1 and low is 1073741824 + 3. The size ends after "end",
  // which shows that the write took place at the far position.
  EXPECT_EQ((static_cast<ULONGLONG>(high) << 32) | low, (5ULL << 30) + 3);
  // The high half goes in through hi and the new position's high half comes back in it, while the
  // low half is the return value.
  LONG hi = 1;  // 4 GiB + 1 GiB
  EXPECT_EQ(SetFilePointer(h, 1 << 30, &hi, FILE_BEGIN), static_cast<DWORD>(1 << 30));
  EXPECT_EQ(hi, 1);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
  char buf[8] = {};
  ASSERT_TRUE(ReadFile(h, buf, 6, &n, nullptr));
  EXPECT_EQ(n, 6u);
  EXPECT_STREQ(buf, "hello");
  // With a null high half the distance is a signed 32-bit number, so -1 is a position before the
  // start and not a large offset.
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // SetEndOfFile cuts at the current position, so the seek to 6 must come first. The hole and
  // "end" are dropped.
  ASSERT_TRUE(SetFilePointer(h, 6, nullptr, FILE_BEGIN) == 6u && SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 6u);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
}

TEST_F(Files, Dispositions) {
  // Access defaults to writing and the other arguments stay fixed, so the cases below differ
  // mainly in their disposition.
  auto open = [](const char* path, DWORD disposition, DWORD access = GENERIC_WRITE) {
    return CreateFileA(path, access, 0, nullptr, disposition, 0, nullptr);
  };
  EXPECT_EQ(open("f.txt", OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE h = open("F.txt", CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The failed open above left ERROR_FILE_NOT_FOUND, so this shows that creating a new file resets
  // the error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  DWORD n;
  WriteFile(h, "abc", 3, &n, nullptr);
  CloseHandle(h);
  EXPECT_EQ(open("f.TXT", CREATE_NEW), INVALID_HANDLE_VALUE);  // the same file, whatever the case
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  h = open("f.txt", OPEN_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // OPEN_ALWAYS succeeds and still sets an error code to say that the file was there. The size of
  // 3 shows that its contents were kept.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(GetFileSize(h, nullptr), 3u);
  CloseHandle(h);
  h = open("f.txt", TRUNCATE_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(h, nullptr), 0u);
  CloseHandle(h);
  EXPECT_EQ(open("nodir\\f.txt", CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open("Q:\\f.txt", CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  t.mkdirs("D");
  EXPECT_EQ(open("d", OPEN_EXISTING, GENERIC_READ), INVALID_HANDLE_VALUE);
  // An existing folder cannot be opened as a file, and the answer is denied access, not a missing
  // file.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The file keeps the spelling F.txt from its creation; opening it under other cases must not add
  // a second file.
  EXPECT_FALSE(t.exists("f.TXT"));
}

TEST_F(Files, SixtyFourBitStreamPositions) {
  FILE* f = win_fopen(".\\big.bin", "wb");
  ASSERT_NE(f, nullptr);
  // 3 GiB is 3221225472, above the signed 32-bit limit of 2147483647, so a position cut to 32 bits
  // would fail here or land elsewhere.
  ASSERT_EQ(_fseeki64(f, 3LL << 30, SEEK_SET), 0);
  std::fputc('z', f);
  EXPECT_EQ(_ftelli64(f), (3LL << 30) + 1);
  std::fclose(f);
  f = win_fopen("BIG.BIN", "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(_fseeki64(f, 3LL << 30, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(f), 'z');
  std::fclose(f);
}

TEST_F(Files, WindowsFoldersLieOnDriveC) {
  char win[MAX_PATH], sys[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryA(win, sizeof win), 0u);
  ASSERT_GT(GetSystemDirectoryA(sys, sizeof sys), 0u);
  EXPECT_EQ(WinMapPath((std::string(win) + "\\fonts").c_str()), t.path("C/Windows/fonts"));
  char tiny[4];
  // C:\Windows has 10 characters, and the terminating zero makes 11.
  EXPECT_EQ(GetWindowsDirectoryA(tiny, sizeof tiny), 11u);  // size needed, nothing copied
  EXPECT_EQ(tiny[0], 0);
  // SetErrorMode returns the previous mode: 0 while none has been set in this process, then the
  // value given by this call.
  EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), 0u);
  EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), static_cast<UINT>(SEM_NOOPENFILEERRORBOX));
}

}  // namespace

// ---------------------------------------------------------------- personal data files

namespace {

// Gives the permission bits with set-id and sticky bits. A failed stat gives mode_t(-1), which no
// masked mode can equal.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// The umask belongs to the whole process, so the destructor puts the old one back even when an
// ASSERT leaves the test early.
class Umask {
 public:
  explicit Umask(mode_t m) : old_(umask(m)) {}
  ~Umask() { umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

TEST_F(Files, DataFilesAndFoldersAreTheOwnersAloneWhateverTheUmask) {
  // The last mask takes away even the owner's write bit: a file created with 0600 would end up as
  // 0400, and a folder with 0700 as 0500. The exact modes expected below therefore cannot come
  // from the creation mode alone.
  for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077), mode_t(0277)}) {
    SCOPED_TRACE(mask);
    Umask u(mask);
    // A new data folder, and an existing one left open to everyone.
    ASSERT_TRUE(MakeDataFolder(".\\Baks"));
    EXPECT_EQ(ModeOf(t.path("Baks")), 0700u);
    chmod(t.path("Baks").c_str(), 0755);
    // An existing folder, found under another case, counts as success and has its mode tightened
    // from 0755 to 0700.
    ASSERT_TRUE(MakeDataFolder(".\\baks"));
    EXPECT_EQ(ModeOf(t.path("Baks")), 0700u);
    // A file created for appending, and one opened for writing that was open to everyone.
    FILE* f = OpenDataFile(".\\Baks\\Telvo.jrn", "ab");
    ASSERT_NE(f, nullptr);
    ASSERT_GE(fputs("block", f), 0);
    fclose(f);
    EXPECT_EQ(ModeOf(t.path("Baks/Telvo.jrn")), 0600u);
    chmod(t.path("Baks/Telvo.jrn").c_str(), 0644);
    f = OpenDataFile(".\\Baks\\Telvo.jrn", "r");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(ModeOf(t.path("Baks/Telvo.jrn")), 0644u) << "only read: left as it is";
    f = OpenDataFile(".\\Baks\\Telvo.jrn", "a");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(ModeOf(t.path("Baks/Telvo.jrn")), 0600u);
    // A copy of a file open to everyone, new and over an older copy.
    t.write("Baks/Telvo.Tlx", "database");
    // Sets the source's mode outright, whatever the mask left of it, so that a copy inheriting it
    // would show as 0666.
    chmod(t.path("Baks/Telvo.Tlx").c_str(), 0666);
    ASSERT_TRUE(MakeDataFolder(".\\Dbas"));
    ASSERT_TRUE(CopyDataFile(".\\Baks\\Telvo.Tlx", ".\\Dbas\\Mine.Tlx", FALSE));
    EXPECT_EQ(ModeOf(t.path("Dbas/Mine.Tlx")), 0600u);
    chmod(t.path("Dbas/Mine.Tlx").c_str(), 0644);
    t.write("Baks/Telvo.Tlx", "database, later");
    ASSERT_TRUE(CopyDataFile(".\\Baks\\Telvo.Tlx", ".\\Dbas\\Mine.Tlx", FALSE));
    EXPECT_EQ(ModeOf(t.path("Dbas/Mine.Tlx")), 0600u);
    EXPECT_EQ(t.read("Dbas/Mine.Tlx"), "database, later");
    EXPECT_EQ(ModeOf(t.path("Baks/Telvo.Tlx")), 0666u) << "the source is not touched";
    // CopyFile's answers otherwise.
    EXPECT_FALSE(CopyDataFile(".\\Baks\\Telvo.Tlx", ".\\Dbas\\Mine.Tlx", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(CopyDataFile(".\\Baks\\Gone.Tlx", ".\\Dbas\\Gone.Tlx", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CopyDataFile(".\\Baks\\Telvo.Tlx", ".\\Nowhere\\x.Tlx", FALSE));
    // A plain file already has this name, so no folder can be made there.
    EXPECT_FALSE(MakeDataFolder(".\\Baks\\Telvo.Tlx"));
    // No temporary copy is left behind.
    EXPECT_EQ(Find(".\\Dbas\\*"), (Names{".", "..", "Mine.Tlx"}));
    // Both folders go, so that the next mask again starts with creating them.
    std::filesystem::remove_all(t.path("Baks"));
    std::filesystem::remove_all(t.path("Dbas"));
  }
}
