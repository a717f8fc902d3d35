// The journal text file: blocks appended at the end, read back by position and size.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "planner/data/JrnlFile.h"

namespace {

// Each test gets its own folder, removed with its contents afterwards. The journal is not created
// here, so a first append to path has to cope with a missing file.
struct JournalFile : ::testing::Test {
  std::string dir, path;
  void SetUp() override {
    std::string base = std::filesystem::temp_directory_path().string() + "/plov_jrn_XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    dir = base;
    path = dir + "/Telvo.jrn";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The '#' filling makes bytes that were not read visible in a comparison, and the extra one
  // keeps the buffer non-empty for size 0. The text is returned even on failure, so rc has to be
  // checked.
  std::string read(LONGLONG at, size_t size, int* rc) {
    std::vector<char> buf(size + 1, '#');
    *rc = ReadJrnlBlock(path.c_str(), buf.data(), size, at);
    return std::string(buf.data(), size);
  }
};

// The closing zero is part of the block, so a text of n characters takes n + 1 bytes.
std::string block(const char* text) { return std::string(text, std::strlen(text) + 1); }

}  // namespace

TEST_F(JournalFile, AppendsBlocksAndReadsEachBack) {
  const char* texts[] = {"Dear diary,\r\nsunny today.", "", "Second save of the same day."};
  std::vector<JrnlBlock> blocks;
  LONGLONG expect = 0;
  for (const char* t : texts) {
    std::string b = block(t);
    JrnlBlock jb{-1, (LONG)b.size()};
    ASSERT_EQ(AppendJrnlBlock(path.c_str(), b.data(), b.size(), &jb.Posi), 0);
    EXPECT_EQ(jb.Posi, expect);  // the first block of a new file starts at 0
    // The sizes are 26, 1 and 29 bytes, so the blocks start at 0, 26 and 27 and the file ends at
    // 56.
    expect += (LONGLONG)b.size();
    blocks.push_back(jb);
  }
  EXPECT_EQ(blocks[1].Size, 1);  // an empty entry is one zero byte
  EXPECT_EQ((LONGLONG)std::filesystem::file_size(path), expect);
  for (size_t i = 0; i < blocks.size(); ++i) {
    int rc = -1;
    std::string got = read(blocks[i].Posi, (size_t)blocks[i].Size, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(got, block(texts[i])) << i;
  }
}

TEST_F(JournalFile, ReportsMissingFilesAndShortReads) {
  char buf[16];
  // 1 stands for a file that cannot be opened, 2 for one that opens but cannot deliver the whole
  // block.
  EXPECT_EQ(ReadJrnlBlock(path.c_str(), buf, 4, 0), 1);
  LONGLONG at = 77;
  EXPECT_EQ(AppendJrnlBlock((dir + "/no/such/folder/x.jrn").c_str(), "a", 2, &at), 1);
  EXPECT_EQ(at, 77);  // not stored when the file cannot be opened
  ASSERT_EQ(AppendJrnlBlock(path.c_str(), "abc", 4, &at), 0);
  EXPECT_EQ(ReadJrnlBlock(path.c_str(), buf, 5, 0), 2);
  EXPECT_EQ(ReadJrnlBlock(path.c_str(), buf, 1, 4), 2);
  EXPECT_EQ(ReadJrnlBlock(path.c_str(), buf, 1, -1), 2);
  EXPECT_EQ(ReadJrnlBlock(path.c_str(), buf, 4, 0), 0);
  EXPECT_STREQ(buf, "abc");
}

TEST_F(JournalFile, BlocksPastTwoGigabytesKeepTheirWholePosition) {
  // A sparse file just above 2 GiB: no disk space is used for the hole.
  const LONGLONG big = (1LL << 31) + 4096;
  {
    std::ofstream f(path, std::ios::binary);
    f << "start";
  }
  // Here truncate lengthens the file, to 2147487744 bytes. Kept in 32 signed bits, that position
  // would turn into -2147479552.
  ASSERT_EQ(::truncate(path.c_str(), (off_t)big), 0);
  std::string b = block("an entry written late in a long life");
  LONGLONG at = 0;
  ASSERT_EQ(AppendJrnlBlock(path.c_str(), b.data(), b.size(), &at), 0);
  EXPECT_EQ(at, big);
  EXPECT_GT(at, (LONGLONG)INT32_MAX);
  int rc = -1;
  EXPECT_EQ(read(at, b.size(), &rc), b);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(read(0, 5, &rc), "start");
}

TEST_F(JournalFile, SystemPathsAreMappedLikeEveryOtherFile) {
  // The system names the file with backslashes relative to the working folder.
  std::filesystem::create_directories(dir + "/Baks");
  std::string old = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  LONGLONG at = -1;
  int rc = AppendJrnlBlock(".\\Baks\\Telvo.jrn", "hi", 3, &at);
  // The working folder belongs to the whole process, so it is put back before any check and before
  // TearDown removes dir.
  std::filesystem::current_path(old);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(at, 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/Baks/Telvo.jrn"));
}

TEST_F(JournalFile, ANewFileIsTheOwnersAloneWhateverTheUmask) {
  // With no umask bits set, a looser creation mode would show in the file. The old mask returns
  // before an assertion can leave the test.
  mode_t old = umask(0);
  LONGLONG at = -1;
  EXPECT_EQ(AppendJrnlBlock(path.c_str(), "x", 2, &at), 0);
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(at, 0);
}
