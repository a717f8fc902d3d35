// Layers and the clip player on real windows, offscreen: what the window shows frame by frame,
// clipping to the 640 x 480 playfield, and the ways a clip ends.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/clip/engine_clip.h"
#include "engine/util/engine_util.h"
#include "mss.h"
#include "tools/smkwrite/smkwrite.h"
#include "tests/support/temp_install.h"
#include "win_qt.h"
#include "win_user.h"

namespace {

// What the test window's procedure does and saw.
struct Probe {
  bool storeEscape = false;     // a key handler that reports the key code to the engine
  bool storeClose = false;      // a close handler that reports WM_CLOSE to the engine
  bool storeRightButton = false;
  int timerTicks = 0;
  std::vector<QRgb> seen;       // colour at (27, 27) at each timer tick while the clip plays
} g_probe;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER: {
      ++g_probe.timerTicks;
      QImage shot = WinGrabWindow(hwnd);
      if (!shot.isNull()) g_probe.seen.push_back(shot.pixel(27, 27) & 0xFFFFFF);
      return 0;
    }
    case WM_KEYDOWN:
      if (g_probe.storeEscape) g_nLastKey = static_cast<int>(wParam);
      return 0;
    case WM_RBUTTONDOWN:
      if (g_probe.storeRightButton) g_nLastMouseMsg = WM_RBUTTONDOWN;
      return 0;
    case WM_CLOSE:
      if (g_probe.storeClose) g_nLastMouseMsg = WM_CLOSE;
      return 0;  // the window stays; the test closes it
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// 6-bit palette: 1 red, 2 blue, 3 white, 4 green, 5 yellow, 6 cyan (palette A); palette B
// makes 1 green.
std::array<std::uint8_t, 768> PaletteA() {
  std::array<std::uint8_t, 768> p{};
  auto set = [&p](int i, int r, int g, int b) {
    p[i * 3] = static_cast<std::uint8_t>(r);
    p[i * 3 + 1] = static_cast<std::uint8_t>(g);
    p[i * 3 + 2] = static_cast<std::uint8_t>(b);
  };
  set(1, 63, 0, 0);
  set(2, 0, 0, 63);
  set(3, 63, 63, 63);
  set(4, 0, 63, 0);
  set(5, 63, 63, 0);
  set(6, 0, 63, 63);
  set(7, 21, 42, 10);  // components whose expansion is not a multiple of 4
  return p;
}

QRgb Expanded(const std::array<std::uint8_t, 768>& p6, int i) {
  return qRgb(smkwrite::Expand6(p6[i * 3]), smkwrite::Expand6(p6[i * 3 + 1]), smkwrite::Expand6(p6[i * 3 + 2])) &
         0xFFFFFF;
}

smkwrite::Frame Solid(int w, int h, int index) {
  smkwrite::Frame f;
  f.pixels.assign(static_cast<std::size_t>(w) * h, static_cast<std::uint8_t>(index));
  return f;
}

class ClipPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    g_probe = Probe{};
    g_nLastKey = 0;
    g_nLastMouseMsg = 0;
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = ProbeProc;
      wc.lpszClassName = "ClipProbe";
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
      ASSERT_NE(RegisterClassA(&wc), 0);
      registered = true;
    }
    hwnd_ = CreateWindowExA(0, "ClipProbe", "clip", WS_POPUP | WS_VISIBLE, 0, 0, 700, 560, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    WinProcessQtEvents();
    SetFocus(hwnd_);
    dc_ = GetDC(hwnd_);
  }
  void TearDown() override {
    if (dc_) ReleaseDC(hwnd_, dc_);
    if (hwnd_) DestroyWindow(hwnd_);
    WinProcessQtEvents();
  }

  std::string Write(const smkwrite::Clip& clip, const std::string& name) {
    std::string path = inst_.path(name);
    std::string err;
    EXPECT_TRUE(smkwrite::WriteFile(clip, path, &err)) << err;
    return path;
  }
  QRgb At(int x, int y) { return WinGrabWindow(hwnd_).pixel(x, y) & 0xFFFFFF; }
  // Runs f on Qt's event loop after ms milliseconds, while the player polls.
  void Later(int ms, std::function<void()> f) { QTimer::singleShot(ms, std::move(f)); }
  void PostKey(int key) {
    QCoreApplication::postEvent(WinWidget(hwnd_), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  }

  TempInstall inst_;
  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
};

bool AllZero(const SmkLayer& layer) {
  static const SmkLayer zero{};
  return std::memcmp(&layer, &zero, sizeof layer) == 0;
}

TEST_F(ClipPlayer, EachFrameShowsItsColoursAndThePaletteChange) {
  // Frame 1 index 1 in palette A (red); frame 2 brings palette B (index 1 green); frame 3
  // index 2 (blue in B).
  auto a = PaletteA();
  auto b = a;
  b[3] = 0;
  b[4] = 63;
  b[5] = 0;
  smkwrite::Clip clip;
  clip.width = 64;
  clip.height = 48;
  clip.frameRate = 150;
  clip.frames = {Solid(64, 48, 1), Solid(64, 48, 1), Solid(64, 48, 2)};
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = a;
  clip.frames[1].hasPalette = true;
  clip.frames[1].palette6 = b;
  std::string path = Write(clip, "three.smk");

  SetTimer(hwnd_, 1, 15, nullptr);
  EXPECT_EQ(SmkPlay(path.c_str(), 27, 27, hwnd_, dc_), 0);
  KillTimer(hwnd_, 1);
  // While frame n + 1 is waited for, the window shows frame n; the last stays after the end.
  std::vector<QRgb> shown;
  for (QRgb c : g_probe.seen)
    if (shown.empty() || shown.back() != c) shown.push_back(c);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], Expanded(a, 1));
  EXPECT_EQ(shown[1], Expanded(b, 1));
  EXPECT_EQ(At(27, 27), Expanded(b, 2));
  EXPECT_EQ(At(27 + 63, 27 + 47), Expanded(b, 2));  // the clip's last pixel
  EXPECT_NE(At(27 + 64, 27), Expanded(b, 2));       // and nothing beside it
  EXPECT_NE(At(26, 27), Expanded(b, 2));
  EXPECT_TRUE(AllZero(g_SmkPlayer));
}

TEST_F(ClipPlayer, FullSizeClipLosesWhatFallsOutsideThePlayfield) {
  // 640 x 480 at (27, 27): columns 613.. and rows 453.. fall beyond 639 / 479.
  auto pal = PaletteA();
  smkwrite::Frame f;
  f.pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) f.pixels[y * 640 + x] = x >= 613 ? 5 : y >= 453 ? 6 : 4;
  f.hasPalette = true;
  f.palette6 = pal;
  smkwrite::Clip clip;
  clip.width = 640;
  clip.height = 480;
  clip.frameRate = 20;
  clip.frames = {f, f};
  std::string path = Write(clip, "full.smk");
  EXPECT_EQ(SmkPlay(path.c_str(), 27, 27, hwnd_, dc_), 0);
  const QRgb green = Expanded(pal, 4), yellow = Expanded(pal, 5), cyan = Expanded(pal, 6);
  EXPECT_EQ(At(27, 27), green);
  EXPECT_EQ(At(639, 300), green);
  EXPECT_EQ(At(300, 479), green);
  EXPECT_NE(At(640, 300), green);
  EXPECT_NE(At(300, 480), green);
  const QImage shot = WinGrabWindow(hwnd_);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
      ASSERT_NE(c, yellow) << x << "," << y;
      ASSERT_NE(c, cyan) << x << "," << y;
    }
}

TEST_F(ClipPlayer, ZoomedClipFillsThePlayfield) {
  auto pal = PaletteA();
  smkwrite::Clip clip;
  clip.width = 320;
  clip.height = 240;
  clip.frameRate = 20;
  clip.frames = {Solid(320, 240, 7)};
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = pal;
  std::string path = Write(clip, "zoom.smk");
  EXPECT_EQ(SmkPlay(path.c_str(), -1, 100, hwnd_, dc_), 0);
  EXPECT_EQ(At(0, 0), Expanded(pal, 7));
  EXPECT_EQ(At(639, 479), Expanded(pal, 7));
  EXPECT_NE(At(641, 479), Expanded(pal, 7));
}

TEST_F(ClipPlayer, OnlyOneVisibleColumnIsNeitherWaitedForNorShown) {
  auto pal = PaletteA();
  smkwrite::Clip clip;
  clip.width = 16;
  clip.height = 16;
  clip.frameRate = 200;
  clip.frames = {Solid(16, 16, 3), Solid(16, 16, 3), Solid(16, 16, 3)};
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = pal;
  std::string path = Write(clip, "edge.smk");
  SetTimer(hwnd_, 1, 5, nullptr);
  EXPECT_EQ(SmkPlay(path.c_str(), 639, 27, hwnd_, dc_), 0);
  KillTimer(hwnd_, 1);
  EXPECT_EQ(g_probe.timerTicks, 0);  // no poll ran: nothing was waited for
  EXPECT_NE(At(639, 30), Expanded(pal, 3));
}

TEST_F(ClipPlayer, WaysAClipEnds) {
  // 40 frames at 100 ms: long enough for the input to arrive while the clip plays.
  smkwrite::Clip clip;
  clip.width = clip.height = 32;
  clip.frameRate = 100;
  for (int i = 0; i < 40; ++i) clip.frames.push_back(Solid(32, 32, 1 + i % 3));
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = PaletteA();
  const std::string path = Write(clip, "long.smk");
  struct {
    const char* name;
    void (*arm)(Probe&);
    std::function<void()> input;
    int result;
  } cases[] = {
      {"Escape reported by a key handler", [](Probe& p) { p.storeEscape = true; },
       [this] { PostKey(Qt::Key_Escape); }, 1},
      {"Space reported by a key handler", [](Probe& p) { p.storeEscape = true; },
       [this] { PostKey(Qt::Key_Space); }, 1},
      {"a right button reported", [](Probe& p) { p.storeRightButton = true; },
       [this] {
         QWidget* w = WinWidget(hwnd_);
         QPointF at(40, 40);
         QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, w->mapToGlobal(at),
                                                        Qt::RightButton, Qt::RightButton, Qt::NoModifier));
       },
       1},
      {"the window closing", [](Probe& p) { p.storeClose = true; }, [this] { WinWidget(hwnd_)->close(); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_probe = Probe{};
    c.arm(g_probe);
    Later(250, c.input);
    EXPECT_EQ(SmkPlay(path.c_str(), 27, 27, hwnd_, dc_), c.result);
    EXPECT_TRUE(AllZero(g_SmkPlayer));
    WinWidget(hwnd_)->show();
  }
}

TEST_F(ClipPlayer, EscapeWithoutAHandlerThatReportsItDoesNotStop) {
  smkwrite::Clip clip;
  clip.width = clip.height = 16;
  clip.frameRate = 60;
  for (int i = 0; i < 8; ++i) clip.frames.push_back(Solid(16, 16, 1));
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = PaletteA();
  std::string path = Write(clip, "noescape.smk");
  Later(100, [this] { PostKey(Qt::Key_Escape); });
  EXPECT_EQ(SmkPlay(path.c_str(), 27, 27, hwnd_, dc_), 0);
}

TEST_F(ClipPlayer, MissingFileReturnsAtOnce) {
  SetTimer(hwnd_, 1, 1, nullptr);
  EXPECT_EQ(SmkPlay(inst_.path("missing.smk").c_str(), 27, 27, hwnd_, dc_), 0);
  EXPECT_EQ(SmkPlay("\\smks\\CIN0099.smk", 27, 27, hwnd_, dc_), 0);
  KillTimer(hwnd_, 1);
  EXPECT_EQ(g_probe.timerTicks, 0);
  EXPECT_TRUE(AllZero(g_SmkPlayer));
}

TEST_F(ClipPlayer, LayersOpenClipsAndStills) {
  smkwrite::Clip clip;
  clip.width = 24;
  clip.height = 20;
  for (int i = 0; i < 3; ++i) clip.frames.push_back(Solid(24, 20, 10 + i));
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = PaletteA();
  std::string path = Write(clip, "layer.smk");

  SmkLayer layer{};
  // A frame above the count fails and leaves the record all zero.
  std::memset(&layer, 0x5A, sizeof layer);
  EXPECT_EQ(SmkLayerOpen(hwnd_, &layer, path.c_str(), 5, 0), 0);
  EXPECT_TRUE(AllZero(layer));
  EXPECT_EQ(SmkLayerOpen(hwnd_, &layer, inst_.path("none.smk").c_str(), 0, 0), 0);
  EXPECT_TRUE(AllZero(layer));

  // Frame 0: the clip stays open for playing.
  ASSERT_EQ(SmkLayerOpen(hwnd_, &layer, path.c_str(), 0, 1), 1);
  EXPECT_NE(layer.clip, nullptr);
  ASSERT_NE(layer.buffer, nullptr);
  EXPECT_EQ(layer.width, 24);
  EXPECT_EQ(layer.height, 20);
  EXPECT_EQ(layer.pixels, 480);
  EXPECT_EQ(layer.dc, layer.buffer->DC);
  EXPECT_EQ(layer.buffer->BlitType, 5);
  EXPECT_EQ(layer.buffer->ZoomWidth, 0);
  // The first frame's palette is already the buffer's.
  EXPECT_EQ(layer.buffer->Palette[1].rgbRed, 255);
  SmkLayerClose(&layer);
  EXPECT_TRUE(AllZero(layer));
  SmkLayerClose(&layer);  // closing a closed record is harmless
  EXPECT_TRUE(AllZero(layer));

  // Frame n: a still of frame n, the clip closed.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(SmkLayerOpen(hwnd_, &layer, path.c_str(), n, 0), 1);
    EXPECT_EQ(layer.clip, nullptr);
    ASSERT_NE(layer.buffer, nullptr);
    const auto* px = static_cast<const std::uint8_t*>(layer.buffer->Buffer);
    EXPECT_EQ(px[0], 9 + n);
    EXPECT_EQ(px[19 * layer.buffer->Pitch + 23], 9 + n);
    SmkLayerClose(&layer);
  }

  // Mode -1: zoomed to 640 x 480 when blitted.
  ASSERT_EQ(SmkLayerOpen(hwnd_, &layer, path.c_str(), 0, -1), 1);
  EXPECT_EQ(layer.buffer->BlitType, 0);
  EXPECT_EQ(layer.buffer->ZoomWidth, 640);
  EXPECT_EQ(layer.buffer->ZoomHeight, 480);
  SmkLayerSetPalette(&layer);
  SmkLayerClose(&layer);
  SmkLayerSetPalette(&layer);  // nothing to realise on a closed layer
}

TEST_F(ClipPlayer, ClipSoundIsHeardWhileItPlays) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  const std::string heard = inst_.path("heard.raw");
  setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  AIL_startup();
  PCMWAVEFORMAT fmt{};
  fmt.wf.wFormatTag = WAVE_FORMAT_PCM;
  fmt.wf.nChannels = 1;
  fmt.wf.nSamplesPerSec = 22050;
  fmt.wf.nAvgBytesPerSec = 22050;
  fmt.wf.nBlockAlign = 1;
  fmt.wBitsPerSample = 8;
  HDIGDRIVER driver = nullptr;
  ASSERT_EQ(AIL_waveOutOpen(&driver, nullptr, WAVE_MAPPER, &fmt.wf), 0) << AIL_last_error();
  SmackSoundUseMSS(driver);

  // 12 frames of 50 ms, each with 50 ms of a 441 Hz square wave, then 6 silent frames so that
  // the sound has played out before the clip ends.
  smkwrite::Clip clip;
  clip.width = clip.height = 16;
  clip.frameRate = 50;
  clip.audioRate = 22050;
  long n = 0;
  for (int i = 0; i < 18; ++i) {
    smkwrite::Frame f = Solid(16, 16, 1);
    for (int s = 0; s < 1102; ++s, ++n) f.audio.push_back(static_cast<std::uint8_t>(i >= 12 ? 128 : (n * 882 / 22050) % 2 ? 68 : 188));
    clip.frames.push_back(std::move(f));
  }
  clip.frames[0].hasPalette = true;
  clip.frames[0].palette6 = PaletteA();
  std::string path = Write(clip, "sound.smk");
  EXPECT_EQ(SmkPlay(path.c_str(), 27, 27, hwnd_, dc_), 0);
  SmackSoundUseMSS(nullptr);
  AIL_shutdown();

  std::ifstream in(heard, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long loud = 0;
  for (char c : b)
    if (std::abs(static_cast<int>(static_cast<unsigned char>(c)) - 128) > 40) ++loud;
  EXPECT_GT(loud, 12 * 1102 * 8 / 10);
}

}  // namespace
