// platform.ini beside the program and the environment entries over it.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_install.h"
#include "win_file.h"
#include "win_settings.h"

// Checks how settings are looked up by running this same test program again as a helper inside a
// temporary installation. RunCopy copies the binary into inst/, builds an environment and starts
// SettingsHelper.Run there; the helper writes what it sees to the file named by PLOV_SETTINGS_OUT,
// and the parent compares that text. A separate process gives each case its own program folder and
// environment. The last two tests stay in this process and check what a TempInstall sets up and
// undoes.
extern char** environ;

namespace {

// The order here is the order of the lines from Dump, so the expected texts below start with
// registry and have drive_e before drive_d.
const char* const kKeys[] = {"registry", "drive_root", "drive_c",   "drive_e",    "drive_d",
                             "opener",   "site_host",  "stream_host", "home_page", "search_page"};

std::string Dump() {
  std::string out;
  for (const char* k : kKeys) out += std::string(k) + "=" + WinSetting(k) + "\n";
  return out;
}

// Run as a copy of this program placed in a folder with its own platform.ini.
TEST(SettingsHelper, Run) {
  const char* out = std::getenv("PLOV_SETTINGS_OUT");
  if (!out) GTEST_SKIP() << "only run as a helper process";
  std::string text = Dump();
  // A changed file is seen after a reload.
  std::ofstream(WinInstallDir() + "/platform.ini") << "drive_c=/elsewhere\n";
  // The temporary stream above closes at the end of its statement, so the new text is complete
  // before it is read again. The upper-case key in the next line also checks that keys are found
  // whatever their case.
  WinSettingsReload();
  text += "after reload: " + WinSetting("DRIVE_C") + "\n";
  std::ofstream(out) << text;
}

class Settings : public ::testing::Test {
 protected:
  // Runs a copy of this program from inst/ with the given environment (no PLOV_ entries
  // but those given); returns what its settings were.
  std::string RunCopy(const std::vector<std::string>& extraEnv) {
    char exe[4096];
    // readlink writes no terminating zero, so one byte is held back for the one set at exe[n].
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = 0;
    std::string copy = t.path("inst/test_copy");
    std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing);
    chmod(copy.c_str(), 0755);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      bool replaced = std::strncmp(*e, "PLOV_", 5) == 0 || std::strncmp(*e, "XDG_CONFIG_HOME=", 16) == 0;
      // The comparison takes in the '=': "HOME=/h" drops an inherited "HOME=..." by its first 5
      // characters but would leave "HOMEPATH=..." alone.
      for (const std::string& x : extraEnv)
        if (std::strncmp(*e, x.c_str(), x.find('=') + 1) == 0) replaced = true;
      if (!replaced) env.push_back(*e);
    }
    for (const std::string& e : extraEnv) env.push_back(e);
    env.push_back("PLOV_SETTINGS_OUT=" + t.path("out.txt"));
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so env must not grow or change from here until
    // the exec.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      execle(copy.c_str(), copy.c_str(), "--gtest_filter=SettingsHelper.Run", static_cast<char*>(nullptr),
             envp.data());
      // Reached only if the exec failed. _exit skips the exit handlers inherited from the parent,
      // and 127 makes the status check below fail.
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return t.read("out.txt");
  }
  TempInstall t;
};

TEST_F(Settings, IniBesideTheProgram) {
  // "./Root/../Root/" is taken from the program's folder and tidied to inst/Root, while drive_c,
  // set only in a comment line, keeps its default inst/C and does not follow drive_root. The
  // carriage return after /media/cdrom has to go as well.
  t.write("inst/platform.ini",
          "# installation settings\n"
          "[paths]\n"
          "  Registry = /var/lib/plov/registry.txt  \n"
          "drive_root=./Root/../Root/\n"
          "DRIVE_E = /media/cdrom\r\n"
          "; drive_c = ignored\n"
          "opener = my-open\n"
          "site_host = 127.0.0.1:8080\n"
          "stream_host = media.example\n"
          "home_page = http://start.example/\n"
          "no equals sign here\n");
  std::string inst = t.path("inst");
  EXPECT_EQ(RunCopy({"HOME=/home/someone"}),
            "registry=/var/lib/plov/registry.txt\n"
            "drive_root=" + inst + "/Root\n"
            "drive_c=" + inst + "/C\n"
            "drive_e=/media/cdrom\n"
            "drive_d=\n"
            "opener=my-open\n"
            "site_host=127.0.0.1:8080\n"  // names, not folders below the installation
            "stream_host=media.example\n"
            "home_page=http://start.example/\n"
            "search_page=about:blank\n"
            "after reload: /elsewhere\n");
}

TEST_F(Settings, DefaultsWithoutIni) {
  t.mkdirs("inst");
  std::string inst = t.path("inst");
  EXPECT_EQ(RunCopy({"HOME=/home/someone", "XDG_CONFIG_HOME=/xdg"}),
            "registry=/xdg/Plov/registry.txt\n"
            "drive_root=" + inst + "\n"
            "drive_c=" + inst + "/C\n"
            "drive_e=" + inst + "/CD\n"
            "drive_d=\n"
            "opener=xdg-open\n"
            "site_host=site.invalid\n"
            "stream_host=stream.invalid\n"
            "home_page=about:blank\n"
            "search_page=about:blank\n"
            "after reload: /elsewhere\n");
  // The first helper left a platform.ini with drive_c in inst/, so only the registry line is
  // compared. Without XDG_CONFIG_HOME it falls back to .config under HOME.
  std::string out = RunCopy({"HOME=/home/someone"});
  EXPECT_EQ(out.substr(0, out.find('\n')), "registry=/home/someone/.config/Plov/registry.txt");
}

TEST_F(Settings, EnvironmentOverridesTheIni) {
  t.write("inst/platform.ini", "drive_c=/from/ini\ndrive_e=/from/ini/cd\n");
  std::string inst = t.path("inst");
  std::string out = RunCopy(
      {"PLOV_DRIVE_C=/from/env", "PLOV_DRIVE_D=/dvd", "PLOV_DRIVE_E=", "PLOV_SITE_HOST=localhost:9", "HOME=/h"});
  EXPECT_NE(out.find("site_host=localhost:9\n"), std::string::npos) << out;
  EXPECT_NE(out.find("drive_c=/from/env\n"), std::string::npos) << out;
  EXPECT_NE(out.find("drive_d=/dvd\n"), std::string::npos) << out;
  EXPECT_NE(out.find("drive_e=/from/ini/cd\n"), std::string::npos) << out;  // empty counts as unset
}

TEST_F(Settings, TheTestInstallationSetsItsOwn) {
  EXPECT_EQ(WinSetting("registry"), t.registryFile());
  EXPECT_EQ(WinSetting("drive_root"), t.dir());
  EXPECT_EQ(WinDriveFolder('c'), t.path("C"));
  EXPECT_EQ(WinDriveFolder('E'), t.path("CD"));
  EXPECT_EQ(WinDriveFolder('D'), "");
  EXPECT_EQ(WinDriveFolder('1'), "");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), t.dir());
}

TEST(SettingsInstall, TemporaryInstallationIsRemovedAndUndone) {
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  const char* oldReg = std::getenv("PLOV_REGISTRY");
  // A copy, because the pointer from getenv may not outlive a change to that entry.
  std::string keep = oldReg ? oldReg : "";
  std::string dir;
  {
    TempInstall t;
    dir = t.dir();
    t.write("Baks/ro/file", "x");
    chmod(t.path("Baks/ro/file").c_str(), 0444);
    // Removing a file needs write permission on its folder, so the clean-up has to cope with a
    // folder of mode 0555.
    chmod(t.path("Baks/ro").c_str(), 0555);
    EXPECT_EQ(WinMapPath("C:\\Windows\\fonts"), t.path("C/Windows/fonts"));
  }
  struct stat st;
  EXPECT_NE(stat(dir.c_str(), &st), 0);
  char after[4096];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
  const char* nowReg = std::getenv("PLOV_REGISTRY");
  EXPECT_EQ(nowReg ? nowReg : "", keep);
}

}  // namespace
