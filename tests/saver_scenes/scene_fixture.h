#pragma once
// The real saver window offscreen over a copy of the placeholder media, sized as a screen of
// the test's choosing, its frames driven one timer message at a time with the clock stopped
// (so the scene's seed is fixed), and what it shows read back through the canvas's palette.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/crt/crt_time.h"
#include "saver/layer/saver_layer.h"
#include "saver/shell/saver_shell.h"
#include "saver/sound/saver_sound.h"
#include "saver/sprite/saver_sprite.h"
#include "saver/util/saver_state.h"
#include "saver/util/saver_util.h"
#include "tests/support/temp_install.h"
#include "win_qt.h"
#include "windows.h"

namespace scenetest {

namespace fs = std::filesystem;

inline const std::string& KeyPath() {
  static const std::string path = std::string("Software\\Kaldrune\\") + "Telvo's Vrel, Dun Vize Dureraz";
  return path;
}

// A canvas's pixels.
inline int Px(const SmkLayer* l, int x, int y) {
  const SmackBuf* b = l->buffer;
  const int row = b->Reversed ? b->Height - 1 - y : y;
  return static_cast<const std::uint8_t*>(b->Buffer)[static_cast<std::ptrdiff_t>(row) * b->Pitch + x];
}
inline std::vector<std::uint8_t> Pixels(const SmkLayer* l) {
  std::vector<std::uint8_t> out;
  if (!l->buffer) return out;
  for (int y = 0; y < l->height; ++y)
    for (int x = 0; x < l->width; ++x) out.push_back(static_cast<std::uint8_t>(Px(l, x, y)));
  return out;
}
inline QRgb Colour(const SmkLayer* l, int index) {
  const RGBQUAD& q = l->buffer->Palette[index];
  return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue) & 0xFFFFFF;
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nScene = 0;
    g_nFrameMs = 84;
    g_bSoundOff = 0;
    g_uSaverTimer = 0;
    g_bSceneStarted = 0;
    g_bPreview = 0;
    g_nFrame = 0;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* folder : {"Ball", "School"})
      fs::copy(fs::path(PLOV_MEDIA_DIR) / folder, install_.path(folder), fs::copy_options::recursive);
    SetText("DIR", install_.dir());
    SetText("Speed", "1000000");  // the timer never comes: the test sends each frame's tick
    crt::set_time(1234567890);
  }
  void TearDown() override {
    if (saver_ && IsWindow(saver_)) DestroyWindow(saver_);
    if (host_ && IsWindow(host_)) DestroyWindow(host_);
    SndShutdown();
    crt::set_time_from_system();
  }

  void SetText(const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, KeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // The full-screen saver window with the scene's letter, made the size of a w x h screen
  // before its first tick.
  void FullScreen(char letter, int w, int h) {
    SetText("Screen Saver", std::string(1, letter));
    saver_ = ScrnSaveCreateWindow(nullptr);
    ASSERT_NE(saver_, nullptr);
    SetWindowPos(saver_, nullptr, 0, 0, w, h, SWP_NOZORDER);
    WinProcessQtEvents();
    RECT rc;
    GetClientRect(saver_, &rc);
    ASSERT_EQ(rc.right, w);
    ASSERT_EQ(rc.bottom, h);
  }
  // The saver in a preview window of our own.
  void Preview(char letter, int w, int h) {
    SetText("Screen Saver", std::string(1, letter));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ScenePreviewHost";
    RegisterClassA(&wc);
    host_ = CreateWindowExA(0, "ScenePreviewHost", "Display", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
    saver_ = ScrnSaveCreateWindow(host_);
    ASSERT_NE(saver_, nullptr);
    WinProcessQtEvents();  // both shown
  }
  // One frame: the timer's tick as the window receives it.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) SendMessageA(saver_, WM_TIMER, 1, 0);
  }
  QImage Shot() { return WinGrabWindow(saver_); }

  TempInstall install_;
  HWND saver_ = nullptr;
  HWND host_ = nullptr;
};

}  // namespace scenetest

namespace scenetest {

// An 8-bit mono 22050 Hz wave of a square tone, ms long.
inline std::string ToneWav(int hz, int ms) {
  const int frames = 22050 * ms / 1000;
  std::string wav = "RIFF";
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&](unsigned v) {
    wav.push_back(static_cast<char>(v));
    wav.push_back(static_cast<char>(v >> 8));
  };
  put32(static_cast<std::uint32_t>(36 + frames));
  wav += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(22050);
  put32(22050);
  put16(1);
  put16(8);
  wav += "data";
  put32(static_cast<std::uint32_t>(frames));
  for (int i = 0; i < frames; ++i) wav.push_back(static_cast<char>((i / (22050 / (2 * hz))) % 2 ? 48 : 208));
  return wav;
}

// For each 40 ms of a recording (8-bit mono 22050 Hz), whether it holds the tone.
inline std::vector<bool> ToneSteps(const std::string& heard, int hz) {
  std::vector<bool> steps;
  const size_t step = 22050 / 25;
  for (size_t at = 0; at + step <= heard.size(); at += step) {
    int crossings = 0, loud = 0;
    for (size_t i = at + 1; i < at + step; ++i) {
      const int s = static_cast<unsigned char>(heard[i]);
      loud += std::abs(s - 128) > 30;
      crossings += (static_cast<unsigned char>(heard[i - 1]) >= 128) != (s >= 128);
    }
    steps.push_back(loud > static_cast<int>(step) / 2 && std::abs(crossings / 2.0 * 25 - hz) < hz / 8.0);
  }
  return steps;
}

}  // namespace scenetest
