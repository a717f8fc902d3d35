/*
 * Starts the running test binary again with a gtest filter and an environment that selects Qt's
 * xcb platform, then polls until the child ends or time runs out. The marker variable put in that
 * environment is what InXChild looks for, which keeps parent and child apart. The remaining
 * helpers talk over Qt's own connection and fall back to 0, false or no action when there is none.
 */
#include "tests/support/x_child.h"

#include <QGuiApplication>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace xtest_support {

namespace {
const char kChildVar[] = "PLOV_X_CHILD";
}  // namespace

bool InXChild() { return std::getenv(kChildVar) != nullptr; }

int RunInXChild(const std::string& display, const std::string& filter, int ms) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back(std::string(kChildVar) + "=1");
  std::vector<char*> envp;
  // Pointers are taken only once env is complete, because growing it could move the strings.
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe", only = "--gtest_filter=" + filter;
  char* argv[] = {exe.data(), only.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  for (int waited = 0; waited <= ms; waited += 20) {
    int st = 0;
    // A child ended by a signal has no exit status and counts as -1.
    if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

unsigned RequestMark() {
  xcb_connection_t* c = QtConnection();
  return c ? xcb_no_operation(c).sequence : 0;
}

bool Viewable(unsigned long window) {
  xcb_connection_t* c = QtConnection();
  if (!c) return false;
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return viewable;
}

void MovePointer(int dx, int dy) {
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  // With no destination window the offsets are relative to the pointer's present position.
  xcb_warp_pointer(c, XCB_NONE, XCB_NONE, 0, 0, 0, 0, int16_t(dx), int16_t(dy));
  xcb_flush(c);
}

}  // namespace xtest_support
