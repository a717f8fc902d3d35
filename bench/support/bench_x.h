#pragma once
// What the benchmarks that start programs share: spawning a program with some environment
// variables set (in place of the inherited ones of those names), stopping it, its CPU time and
// resident memory from /proc, and an X server of their own (Xvfb on a display it picks itself,
// openbox on it when installed).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace benchx {

// The process's environment with `set` ("NAME=value") in place of what it had of those names.
inline std::vector<std::string> Environment(const std::vector<std::string>& set) {
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const std::string& s : set)
      if (v.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0) replaced = true;
    if (!replaced) all.push_back(v);
  }
  all.insert(all.end(), set.begin(), set.end());
  return all;
}

// Started with stdin and stderr on /dev/null, stdout on outFd (or /dev/null); 0 when it could not.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd = -1) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> all = Environment(env);
  std::vector<char*> envp;
  for (const std::string& e : all) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// SIGTERM, then SIGKILL when it has not gone after two seconds.
inline void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// CPU time of all threads of a process so far, in nanoseconds; -1 when it is gone.
inline double TaskCpuNs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(tasks.c_str());
  if (!d) return -1;
  double sum = 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
    double ns = 0;
    if (in >> ns) sum += ns;
  }
  closedir(d);
  return sum;
}

// Resident memory in kilobytes; -1 when it is gone.
inline double RssKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
  return -1;
}

// Xvfb at a size, on a display it picks itself, and openbox on it when asked for, installed and
// PLOV_BENCH_NO_WM is not set.
class XServer {
 public:
  ~XServer() { StopAll(); }

  bool Start(bool windowManager = true, const char* screen = "1920x1080x24") {
    int fds[2];
    if (pipe(fds) != 0) return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset"},
                  {});
    close(fds[1]);
    std::string number;
    for (int waited = 0; xvfb_ && waited < 10000;) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) {
        waited += 100;
        continue;
      }
      char ch;
      if (read(fds[0], &ch, 1) != 1 || ch == '\n') break;
      number += ch;
    }
    close(fds[0]);
    if (number.empty()) {
      Stop(xvfb_);
      xvfb_ = 0;
      return false;
    }
    display_ = ":" + number;
    if (windowManager && !std::getenv("PLOV_BENCH_NO_WM") && access("/usr/bin/openbox", X_OK) == 0) {
      wm_ = Spawn({"/usr/bin/openbox", "--sm-disable"}, {"DISPLAY=" + display_});
      if (!WaitForWindowManager()) std::fprintf(stderr, "openbox did not come up; measuring without it\n");
    }
    return true;
  }

  void StopAll() {
    Stop(wm_);
    Stop(xvfb_);
    wm_ = xvfb_ = 0;
  }

  const std::string& display() const { return display_; }
  pid_t pid() const { return xvfb_; }

 private:
  // A window manager is up once it names its check window on the root.
  bool WaitForWindowManager() {
    xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
    bool up = false;
    if (c && !xcb_connection_has_error(c)) {
      const char name[] = "_NET_SUPPORTING_WM_CHECK";
      xcb_intern_atom_reply_t* atom =
          xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
      xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      for (int i = 0; atom && i < 100 && !up; ++i) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        up = p && xcb_get_property_value_length(p) > 0;
        std::free(p);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      std::free(atom);
    }
    if (c) xcb_disconnect(c);
    return up;
  }

  std::string display_;
  pid_t xvfb_ = 0, wm_ = 0;
};

}  // namespace benchx
