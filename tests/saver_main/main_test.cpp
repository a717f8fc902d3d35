// The TelvoSS program as Windows and the planner start it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/temp_install.h"
#include "windows.h"

namespace {

// Starts the built executable as a child process with different command lines and checks how it
// ends: within the time limit with exit code 0, or still running until the test kills it. The
// fixture runs it in a temporary installation folder, with an environment that selects Qt's
// offscreen platform and SDL's dummy audio driver, so neither a display nor a sound device is
// needed. Settings are written to the registry before the start, and the running program is
// observed through its log file.
const char kKey[] = "Software\\Kaldrune\\Telvo's Vrel, Dun Vize Dureraz";

class ProgramTest : public ::testing::Test {
 protected:
  void SetText(const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of REG_SZ data includes the terminating zero, so "20" is written as 3 bytes.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }

  // Starts the program in the test's installation; the environment carries its settings.
  void Start(QProcess& p, const QStringList& args) {
    // setProcessEnvironment replaces the whole environment, so the two settings are added to a
    // copy of the current one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(install_.dir()));
    p.start(TELVOSS_EXE, args);
    ASSERT_TRUE(p.waitForStarted(5000));
  }

  TempInstall install_;
};

TEST_F(ProgramTest, PasswordChangeEndsAtOnce) {
  QProcess p;
  Start(p, {"/a", "1234"});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
}

TEST_F(ProgramTest, PreviewOfAWindowThatIsNotThereEndsAtOnce) {
  QProcess p;
  Start(p, {"/p", "4242"});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 0);
}

TEST_F(ProgramTest, FullScreenRunsInTheInstallationFolderWithSound) {
  install_.mkdirs("inst");
  SetText("DIR", install_.path("inst"));
  SetText("Speed", "20");
  QProcess p;
  Start(p, {"/s"});
  bool logged = false;
  // Polls up to 200 times every 25 ms, about 5 seconds in all, and stops as soon as the log line
  // appears.
  for (int i = 0; i < 200 && !logged; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    logged = install_.read("inst/message.txt").find("SOUND CHECK     :: Initialized") != std::string::npos;
  }
  EXPECT_TRUE(logged);
  EXPECT_EQ(p.state(), QProcess::Running);  // runs until input or its end
  p.kill();
  p.waitForFinished(5000);
}

TEST_F(ProgramTest, SettingsDialogWithoutArgumentsWaitsForTheUser) {
  QProcess p;
  Start(p, {});
  EXPECT_FALSE(p.waitForFinished(700));  // the modal dialog is up
  p.kill();
  p.waitForFinished(5000);
}

}  // namespace
