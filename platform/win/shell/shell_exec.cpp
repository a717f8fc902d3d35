// ShellExecute: documents and URLs to the desktop's handler, our own programs directly.
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/win/file/file_internal.h"
#include "win_file.h"
#include "win_settings.h"

namespace {

HINSTANCE Result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// "mailto:x", "http://x": a scheme of two or more letters, so "C:\x" stays a path.
bool IsUrl(const std::string& s) {
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The platform's command-line words: white space separates, double quotes group,
// a backslash before a quote makes it literal.
std::vector<std::string> SplitParameters(const char* params) {
  std::vector<std::string> words;
  if (!params) return words;
  std::string cur;
  bool inWord = false, quoted = false;
  for (const char* p = params; *p; ++p) {
    char c = *p;
    if (c == '\\' && p[1] == '"') {
      cur += '"';
      ++p;
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(cur);
      cur.clear();
      inWord = false;
    } else {
      cur += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(cur);
  return words;
}

bool IsExecutable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Starts argv detached (its own session, not our child once running) in folder;
// returns 0 when it started, else the errno of the failed start.
int Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipeFd[2];
  if (pipe2(pipeFd, O_CLOEXEC) != 0) return errno;
  pid_t first = fork();
  if (first < 0) {
    int e = errno;
    close(pipeFd[0]);
    close(pipeFd[1]);
    return e;
  }
  if (first == 0) {
    close(pipeFd[0]);
    setsid();
    pid_t second = fork();
    if (second != 0) _exit(second < 0 ? 1 : 0);
    signal(SIGPIPE, SIG_DFL);
    int err = 0;
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
      err = errno;
    } else {
      execvp(args[0], args.data());
      err = errno;
    }
    ssize_t ignored = write(pipeFd[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  close(pipeFd[1]);
  int status = 0;
  while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do n = read(pipeFd[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  close(pipeFd[0]);
  if (n == static_cast<ssize_t>(sizeof err)) return err ? err : ENOEXEC;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return EAGAIN;
  return 0;
}

INT_PTR FromErrno(int err) {
  switch (err) {
    case 0: return 42;
    case ENOENT: return SE_ERR_FNF;
    case ENOTDIR: return SE_ERR_PNF;
    case EACCES:
    case EPERM: return SE_ERR_ACCESSDENIED;
    case ENOMEM: return SE_ERR_OOM;
    default: return SE_ERR_NOASSOC;
  }
}

std::string WorkingFolder() {
  char cwd[4096];
  return getcwd(cwd, sizeof cwd) ? cwd : ".";
}

// Our program for "name.exe" (only our programs' names), as an absolute path, or "".
// It is looked for where the path points (in the folder given, if any, and in the
// working folder), then beside the running program.
std::string OurProgram(const std::string& target, const std::string& folder) {
  size_t slash = target.find_last_of("\\/");
  std::string leaf = target.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string base = leaf.substr(0, leaf.size() - 4);
  if (strcasecmp(base.c_str(), "Plov") != 0 && strcasecmp(base.c_str(), "TelvoSS") != 0) return "";
  std::string stripped = target.substr(0, target.size() - 4);
  bool relative = stripped[0] != '/' && stripped[0] != '\\' && !(stripped.size() >= 2 && stripped[1] == ':');
  std::vector<std::string> candidates;
  if (relative && !folder.empty()) candidates.push_back(winfile::ResolveBelow(folder, stripped, false));
  std::string here = WinMapPath(stripped.c_str());
  if (!here.empty()) candidates.push_back(here[0] == '/' ? here : winfile::ResolveBelow(WorkingFolder(), here, false));
  candidates.push_back(winfile::ResolveBelow(WinInstallDir(), base, false));
  for (const std::string& c : candidates)
    if (IsExecutable(c)) return c;
  return "";
}

}  // namespace

HINSTANCE WINAPI ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
  if (!file || !*file) return Result(SE_ERR_FNF);
  if (verb && *verb && strcasecmp(verb, "open") != 0) return Result(SE_ERR_NOASSOC);
  std::string target(file);
  std::string folder;
  if (directory && *directory) {
    folder = WinMapPath(directory);
    struct stat st;
    if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Result(SE_ERR_PNF);
  }
  const std::string opener = WinSetting("opener");
  if (IsUrl(target)) return Result(FromErrno(Spawn({opener, target}, folder)));

  size_t slash = target.find_last_of("\\/");
  std::string leaf = target.substr(slash == std::string::npos ? 0 : slash + 1);
  if (leaf.size() > 4 && strcasecmp(leaf.c_str() + leaf.size() - 4, ".exe") == 0) {
    std::string program = OurProgram(target, folder);
    if (program.empty()) return Result(SE_ERR_FNF);
    std::vector<std::string> argv = {program};
    for (std::string& w : SplitParameters(parameters)) argv.push_back(w);
    return Result(FromErrno(Spawn(argv, folder)));
  }
  // A relative document is taken in the folder given, else in the working folder.
  bool relative = target[0] != '/' && target[0] != '\\' && !(target.size() >= 2 && target[1] == ':');
  std::string mapped = relative && !folder.empty() ? winfile::ResolveBelow(folder, target, false)
                                                   : WinMapPath(target.c_str());
  if (mapped.empty()) return Result(SE_ERR_PNF);
  struct stat st;
  if (stat(mapped.c_str(), &st) != 0) return Result(SE_ERR_FNF);
  if (mapped[0] != '/') mapped = winfile::ResolveBelow(WorkingFolder(), mapped, false);
  return Result(FromErrno(Spawn({opener, mapped}, folder)));
}
