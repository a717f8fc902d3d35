// The preview embedded in an X11 window of another program, as a desktop's settings panel
// shows it: this test program makes the host window on an X server of its own and runs itself
// again, under Qt's X11 platform, as the saver "/p <host>".
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scrnsave.h"
#include "tests/support/x_server.h"

// Plays two roles with one executable. The parent owns a plain host window through a raw xcb
// connection and judges the saver only from outside, by the host's child windows, its pixels and
// the exit status. The child is the same binary with PLOV_SAVER_CHILD set, which turns its single
// selected test into a run of the saver. The host has to exist before the saver starts, because
// its id travels in the command line as a decimal number.
extern char** environ;

namespace {

// The saver side: run by the child process only.
TEST(SaverInX11, Child) {
  // The variable is both the switch and the payload: its value is the command line handed to the
  // saver, and without it an ordinary run skips this test.
  const char* line = std::getenv("PLOV_SAVER_CHILD");
  if (!line) GTEST_SKIP() << "the other process of the X11 preview tests";
  EXPECT_EQ(ScrnSaveRun(line), 0);
}

// Position is relative to the host, and viewable means that the window and all its ancestors are
// mapped.
struct Child {
  xcb_window_t id;
  int x, y, width, height;
  bool viewable;
};

// A host window and looks at what is inside it, over a connection of the test's own.
class X11Host {
 public:
  // xcb_connect returns an error connection rather than null when it fails, so ok() has to ask for
  // the error state, and even a failed connection is disconnected.
  explicit X11Host(const std::string& display) { c_ = xcb_connect(display.c_str(), nullptr); }
  ~X11Host() {
    if (c_) xcb_disconnect(c_);
  }
  bool ok() const { return c_ && !xcb_connection_has_error(c_); }

  void Create(int width, int height) {
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    win_ = xcb_generate_id(c_);
    uint32_t values[] = {s->white_pixel};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, win_, s->root, 20, 20, uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(c_, win_);
    Sync();
  }
  xcb_window_t window() const { return win_; }
  void Resize(int width, int height) {
    uint32_t v[] = {uint32_t(width), uint32_t(height)};
    xcb_configure_window(c_, win_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, v);
    Sync();
  }
  void Destroy() {
    xcb_destroy_window(c_, win_);
    Sync();
  }
  std::vector<Child> Children() {
    std::vector<Child> out;
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c_, xcb_query_tree(c_, win_), nullptr);
    if (!t) return out;
    xcb_window_t* ids = xcb_query_tree_children(t);
    for (int i = 0; i < xcb_query_tree_children_length(t); ++i) {
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, ids[i]), nullptr);
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, ids[i]), nullptr);
      // A child can vanish between the tree query and these two requests; its replies are then
      // null and it is left out.
      if (g && a)
        out.push_back({ids[i], g->x, g->y, g->width, g->height, a->map_state == XCB_MAP_STATE_VIEWABLE});
      std::free(g);
      std::free(a);
    }
    std::free(t);
    return out;
  }
  // The pixel of the host (24-bit TrueColor) at a point, as 0xRRGGBB.
  uint32_t Pixel(int x, int y) {
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, win_, int16_t(x), int16_t(y), 1, 1, ~0u), nullptr);
    // If the server refuses the request, this value stays and is masked to 0xFFFFFF, so a failed
    // read looks white and cannot pass for the saver's black.
    uint32_t p = 0xFFFFFFFF;
    if (r && xcb_get_image_data_length(r) >= 4) std::memcpy(&p, xcb_get_image_data(r), 4);
    std::free(r);
    return p & 0xFFFFFF;
  }

 private:
  // Requests are buffered, and the reply comes only after the server has handled all earlier ones.
  // The focus itself is not used. Without this round trip another process could be given the id of
  // a window not yet created, or find one not yet destroyed.
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
  xcb_connection_t* c_ = nullptr;
  xcb_window_t win_ = 0;
};

// The test program again, as the saver of a command line, on the test's display.
class SaverProcess {
 public:
  SaverProcess(const std::string& display, const std::string& line) {
    std::vector<std::string> env;
    // Inherited values are dropped, not just followed by new ones, since a lookup normally finds
    // the first of two equal names.
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
      env.push_back(v);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("PLOV_SAVER_CHILD=" + line);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so they are taken only after its last
    // push_back, which could have moved them.
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=SaverInX11.Child";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    // On failure the call returns an error number and leaves the pid unspecified, hence the reset
    // that started() relies on.
    if (posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
  }
  ~SaverProcess() {
    // A process already reaped by WaitExit must not be signalled, as its pid may belong to another
    // by now.
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  // Whether it ended within the time, and with what exit status.
  bool WaitExit(int ms, int* status) {
    // Polls at 0, 20, 40 ms and so on up to ms. A saver killed by a signal gives -1, and on a
    // timeout status is left as it was.
    for (int waited = 0; waited <= ms; waited += 20) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_) {
        exited_ = true;
        *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

bool Eventually(const std::function<bool()>& done, int ms = 20000) {
  for (int waited = 0; waited <= ms; waited += 25) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // One more look after the last sleep, so a condition met during it still counts.
  return done();
}

class PreviewInX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("PLOV_SAVER_CHILD")) GTEST_SKIP();
    display_ = xtest_support::TestDisplay();
    if (display_.empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    host_ = std::make_unique<X11Host>(display_);
    ASSERT_TRUE(host_->ok());
  }
  std::string display_;
  std::unique_ptr<X11Host> host_;
};

TEST_F(PreviewInX11, ShowsInItsHostAtItsSizeFollowsItAndEndsWithIt) {
  host_->Create(200, 150);
  SaverProcess saver(display_, "/p " + std::to_string(host_->window()));
  ASSERT_TRUE(saver.started());
  auto shown = [&](int w, int h) {
    for (const Child& c : host_->Children())
      if (c.viewable && c.x == 0 && c.y == 0 && c.width == w && c.height == h) return true;
    return false;
  };
  ASSERT_TRUE(Eventually([&] { return shown(200, 150); })) << "the preview is not mapped in its host at 200 x 150";
  // What it paints shows in the host: the saver's black over the host's white.
  EXPECT_TRUE(Eventually([&] { return host_->Pixel(100, 75) == 0 && host_->Pixel(199, 149) == 0; }));
  host_->Resize(320, 240);
  EXPECT_TRUE(Eventually([&] { return shown(320, 240); })) << "the preview does not follow its host";
  // The point lies outside the old 200 x 150 area, so black here needs painting at the new size.
  EXPECT_TRUE(Eventually([&] { return host_->Pixel(310, 230) == 0; }));
  host_->Destroy();
  int status = -1;
  EXPECT_TRUE(saver.WaitExit(20000, &status)) << "the saver goes on after its host is gone";
  EXPECT_EQ(status, 0);
}

TEST_F(PreviewInX11, AnIdThatNamesNoWindowEndsTheSaverAtOnce) {
  host_->Create(50, 50);
  xcb_window_t gone = host_->window();
  host_->Destroy();
  // Three kinds of bad id: a window just destroyed, the largest 32-bit number, and one that does
  // not fit in 32 bits.
  for (const std::string& line : {"/p " + std::to_string(gone), std::string("/p 4294967295"), std::string("/p 99999999999")}) {
    SaverProcess saver(display_, line);
    ASSERT_TRUE(saver.started());
    int status = -1;
    EXPECT_TRUE(saver.WaitExit(20000, &status)) << line;
    EXPECT_EQ(status, 0) << line;
  }
}

}  // namespace
