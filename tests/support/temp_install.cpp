/*
 * Builds a private folder for one test and points the process at it: the constructor makes the
 * folder, saves and replaces environment variables, puts in a recording opener script, reloads the
 * settings and changes into the folder. The destructor undoes this. Environment and working
 * directory belong to the whole process, so two objects alive at once have to nest. The file
 * helpers take paths relative to the folder and go through path().
 */
#include "tests/support/temp_install.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "win_settings.h"

namespace {

// Stands for a variable that is not set, because an empty string is a value a variable can really
// have.
const char kUnset[] = "\1";

void SetEnv(const std::string& name, const std::string& value) {
  if (value == kUnset) unsetenv(name.c_str());
  else setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace

TempInstall::TempInstall() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  std::string templ = base + "/plov-test-XXXXXX";
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed in " + base);
  // Resolves symbolic links, so the stored path matches what getcwd reports after the chdir below.
  dir_ = std::filesystem::canonical(templ).string();
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;

  std::vector<std::pair<std::string, std::string>> env = {
      {"PLOV_REGISTRY", dir_ + "/registry.txt"},
      {"PLOV_DRIVE_ROOT", dir_},
      {"PLOV_OPENER", dir_ + "/bin/opener"},
      {"PLOV_PRINT_FOLDER", dir_ + "/prints"},
  };
  for (char c = 'A'; c <= 'Z'; ++c) {
    std::string value = c == 'C' ? dir_ + "/C" : c == 'E' ? dir_ + "/CD" : kUnset;
    env.emplace_back(std::string("PLOV_DRIVE_") + c, value);
  }
  for (const auto& [name, value] : env) {
    const char* old = std::getenv(name.c_str());
    // Copied into a string before SetEnv runs, since changing the variable can invalidate the
    // pointer from getenv.
    savedEnv_.emplace_back(name, old ? old : kUnset);
    SetEnv(name, value);
  }
  write("bin/opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + dir_ + "/bin/opened.txt'\n");
  chmod(path("bin/opener").c_str(), 0755);
  mkdirs("C/Windows/fonts");
  mkdirs("CD");
  WinSettingsReload();
  if (chdir(dir_.c_str()) != 0) throw std::runtime_error("cannot enter " + dir_);
}

TempInstall::~TempInstall() {
  // Leaves the folder before it is deleted, or the process would stay in a directory that no
  // longer exists.
  if (!oldCwd_.empty()) (void)chdir(oldCwd_.c_str());
  for (const auto& [name, value] : savedEnv_) SetEnv(name, value);
  WinSettingsReload();
  std::error_code ec;
  // Tests may leave read-only files and folders behind; open them up before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The iterator enters a folder only when it is incremented, so rights added here come in time
    // for the walk to go inside.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(dir_, ec);
}

std::string TempInstall::path(const std::string& relative) const { return dir_ + "/" + relative; }

void TempInstall::mkdirs(const std::string& relative) const {
  std::filesystem::create_directories(path(relative));
}

void TempInstall::write(const std::string& relative, const std::string& content) const {
  std::filesystem::path p = path(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string TempInstall::read(const std::string& relative) const {
  std::ifstream in(path(relative), std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempInstall::opened(int timeoutMs) const {
  for (int waited = 0; waited < timeoutMs && !exists("bin/opened.txt"); waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let a running write finish
  return read("bin/opened.txt");
}

bool TempInstall::exists(const std::string& relative) const {
  struct stat st;
  // lstat looks at the link itself, so a dangling symbolic link counts as existing.
  return lstat(path(relative).c_str(), &st) == 0;
}
