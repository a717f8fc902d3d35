/*
 * Starts one Xvfb on first use, learns its display number through a pipe and keeps it until the
 * process exits. StartServer reads up to the line break, hands the pid to g_server and registers
 * StopServer with atexit; a failed start returns an empty string. TestDisplay keeps the first
 * result, so a failure is not tried again.
 */
#include "tests/support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace xtest_support {

namespace {

pid_t g_server = -1;

void StopServer() {
  if (g_server <= 0) return;
  kill(g_server, SIGTERM);
  int status = 0;
  // Allows about two seconds for a normal end: 100 tries of 20 ms.
  for (int i = 0; i < 100 && waitpid(g_server, &status, WNOHANG) == 0; ++i) usleep(20000);
  // Zero means still running; once the loop has reaped the server, waitpid gives -1 and the kill
  // is skipped.
  if (waitpid(g_server, &status, WNOHANG) == 0) {
    kill(g_server, SIGKILL);
    waitpid(g_server, &status, 0);
  }
  g_server = -1;
}

std::string StartServer() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Xvfb writes the display it took into the pipe, then a line break.
  std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                        "-noreset", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int target : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDWR, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  // With our copy of the write end closed, a server that dies ends the pipe and read returns 0
  // instead of waiting.
  close(fds[1]);
  std::string number;
  for (int waited = 0; waited < 10000;) {
    pollfd p{fds[0], POLLIN, 0};
    int r = poll(&p, 1, 100);
    if (r < 0) break;
    if (r == 0) {
      waited += 100;
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {  // it gave up
        pid = -1;
        break;
      }
      continue;
    }
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    return "";
  }
  g_server = pid;
  std::atexit(StopServer);
  return ":" + number;
}

}  // namespace

const std::string& TestDisplay() {
  static const std::string display = StartServer();
  return display;
}

}  // namespace xtest_support
