// ShellExecute: what reaches the desktop's handler and our own programs.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/temp_install.h"
#include "windows.h"

namespace {

// A stand-in program: writes its folder and its arguments, one a line, to out.
void WriteRecorder(const TempInstall& t, const std::string& relative, const std::string& out) {
  // The script writes under a .tmp name and then renames it, so WaitFor, which polls for the final
  // name, does not read half a record. "$@" with printf '%s\n' puts down each argument as it came.
  t.write(relative,
          "#!/bin/sh\n"
          "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + out + ".tmp'\n"
          "mv '" + out + ".tmp' '" + out + "'\n");
  ASSERT_EQ(chmod(t.path(relative).c_str(), 0755), 0);
}

// The recorder's output, waiting for the detached process to write it.
std::string WaitFor(const TempInstall& t, const std::string& relative) {
  // Up to 1000 waits of 10 ms, so at least 10 seconds pass before it gives up.
  for (int i = 0; i < 1000 && !t.exists(relative); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string s = t.read(relative);
  // Removed so that the next wait in the same test cannot take this record for a new one.
  unlink(t.path(relative).c_str());
  return s;
}

INT_PTR Shell(const char* verb, const char* file, const char* params = nullptr, const char* dir = nullptr) {
  // ShellExecute reports success as a value above 32 and failure as a code of 32 or less, so the
  // handle is compared as a number.
  return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file, params, dir, SW_SHOWNORMAL));
}

class Shell_ : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteRecorder(t, "bin/opener", t.path("opened.txt"));
    setenv("PLOV_OPENER", t.path("bin/opener").c_str(), 1);
  }
  void TearDown() override { unsetenv("PLOV_OPENER"); }
  TempInstall t;
};

TEST_F(Shell_, DocumentsGoToTheOpenerAsOneArgument) {
  t.write("TelvoHelp.chm", "help");
  // The name is found case aside, and the opener is given the spelling on disk.
  EXPECT_GT(Shell(nullptr, "telvohelp.CHM"), 32);
  EXPECT_EQ(WaitFor(t, "opened.txt"), t.dir() + "\n" + t.path("TelvoHelp.chm") + "\n");
  EXPECT_GT(Shell("open", ".\\TelvoHelp.chm"), 32);
  EXPECT_EQ(WaitFor(t, "opened.txt"), t.dir() + "\n" + t.path("TelvoHelp.chm") + "\n");
  EXPECT_EQ(Shell(nullptr, "Missing.chm"), SE_ERR_FNF);
  EXPECT_EQ(Shell(nullptr, ".\\NoDir\\x.chm"), SE_ERR_FNF);
  EXPECT_EQ(Shell("print", "TelvoHelp.chm"), SE_ERR_NOASSOC);
  EXPECT_EQ(Shell(nullptr, nullptr), SE_ERR_FNF);
}

TEST_F(Shell_, MailAddressesReachTheOpenerUntouched) {
  // A shell given this text would split it at the spaces and run both touch commands. One
  // unchanged line in the record, and no new files, show that it was passed as a single argument.
  const char* url = "mailto:buddy@example.com;touch pwned $(touch pwned2) \"x\"";
  EXPECT_GT(Shell("open", url), 32);
  EXPECT_EQ(WaitFor(t, "opened.txt"), t.dir() + "\n" + url + "\n");
  EXPECT_FALSE(t.exists("pwned"));
  EXPECT_FALSE(t.exists("pwned2"));
}

TEST_F(Shell_, OurProgramsStartWithTheirArguments) {
  WriteRecorder(t, "TelvoSS", t.path("saver.txt"));
  EXPECT_GT(Shell(nullptr, "TelvoSS.exe"), 32);
  EXPECT_EQ(WaitFor(t, "saver.txt"), t.dir() + "\n");
  t.mkdirs("Baks");
  EXPECT_GT(Shell("open", "telvoss.EXE", "/s  \"two words\" /cd=E:\\", ".\\baks"), 32);
  // Two spaces part arguments just as one does, the quotes hold "two words" together and are
  // dropped, and the final backslash stays. The folder .\baks is found as Baks.
  EXPECT_EQ(WaitFor(t, "saver.txt"), t.path("Baks") + "\n/s\ntwo words\n/cd=E:\\\n");
  EXPECT_EQ(Shell(nullptr, "Plov.exe"), SE_ERR_FNF);   // not installed here
  EXPECT_EQ(Shell(nullptr, "Other.exe"), SE_ERR_FNF);  // not one of ours
  // Even with a program of that name in place the answer stays SE_ERR_FNF, so a file being there
  // is not enough to start it.
  WriteRecorder(t, "Other", t.path("other.txt"));
  EXPECT_EQ(Shell(nullptr, "Other.exe"), SE_ERR_FNF);
  EXPECT_EQ(Shell(nullptr, "TelvoSS.exe", nullptr, ".\\nowhere"), SE_ERR_PNF);
}

TEST(ShellInstall, TheTestInstallationRecordsWhatIsOpened) {
  // Without the Shell_ fixture its recorder is not set as the opener; what was opened is read from
  // the installation's own record.
  TempInstall t;
  t.write("TelvoHelp.chm", "help");
  EXPECT_GT(Shell(nullptr, "TelvoHelp.chm"), 32);
  EXPECT_EQ(t.opened(), t.path("TelvoHelp.chm") + "\n");
}

TEST_F(Shell_, MissingOpenerIsNoAssociation) {
  t.write("a.chm", "x");
  setenv("PLOV_OPENER", "plov-no-such-opener", 1);
  EXPECT_LE(Shell(nullptr, "a.chm"), 32);
}

}  // namespace
