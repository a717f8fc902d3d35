// The window layer's hot paths: messages through the thread's queue, and full-screen 8-bit
// frames blitted through their palette onto a window.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "windows.h"

namespace {

// Times posted messages and 8-bit blits on popup windows that share one class, with CountProc as
// its procedure. Each benchmark makes its window with BenchWindow, calls Drain so that messages
// left from creation stay out of the timing, runs its loop and destroys the window. The blit
// benchmarks take their picture and palette from FillFrame. main creates the QApplication before
// any of them run.
LRESULT CALLBACK CountProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  static long count = 0;
  if (m == WM_USER) return ++count;
  return DefWindowProcA(h, m, w, l);
}

HWND BenchWindow(int w, int h) {
  // The class is registered on the first call only, since registering the same name again would
  // fail.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountProc;
    wc.lpszClassName = "BenchWnd";
    RegisterClassA(&wc);
    registered = true;
  }
  // WS_POPUP without a border or caption leaves the client area the full w x h, so a blit of that
  // size covers it exactly.
  return CreateWindowExA(0, "BenchWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
}

// Dispatches what is queued for the thread's windows and returns when nothing is left, because
// PeekMessageA does not wait.
void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// One message at a time: post, take, dispatch.
void BM_PostPeekDispatch(benchmark::State& state) {
  HWND h = BenchWindow(64, 64);
  // A leftover message would otherwise be taken in place of the one just posted.
  Drain();
  MSG m;
  for (auto _ : state) {
    PostMessageA(h, WM_USER, 1, 2);
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    benchmark::DoNotOptimize(DispatchMessageA(&m));
  }
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(h);
}
BENCHMARK(BM_PostPeekDispatch);

// A burst of posted messages drained by a GetMessage loop.
void BM_PostBurstGetMessage(benchmark::State& state) {
  HWND h = BenchWindow(64, 64);
  Drain();
  const int n = int(state.range(0));
  MSG m;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) PostMessageA(h, WM_USER, WPARAM(i), 0);
    // Takes as many messages as were posted; one more GetMessageA on an empty queue would block.
    for (int i = 0; i < n; ++i) {
      GetMessageA(&m, nullptr, 0, 0);
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // Items are messages, so a pass with n = 1000 counts as 1000.
  state.SetItemsProcessed(state.iterations() * n);
  DestroyWindow(h);
}
BENCHMARK(BM_PostBurstGetMessage)->Arg(1000);

// BITMAPINFO declares room for one colour only. This layout puts a full 256-entry table straight
// after the header, which lets its address be cast to BITMAPINFO*.
struct Frame8 {
  BITMAPINFOHEADER h;
  RGBQUAD colors[256];
};

void FillFrame(std::vector<BYTE>* bits, Frame8* info, int w, int h) {
  *info = Frame8{};
  info->h.biSize = sizeof(BITMAPINFOHEADER);
  info->h.biWidth = w;
  // A negative height means the first row in memory is the top one.
  info->h.biHeight = -h;
  info->h.biPlanes = 1;
  // With biClrUsed left at zero, 8 bits per pixel implies a table of 256 colours.
  info->h.biBitCount = 8;
  // Green wraps at 256: entry 100 has blue 100, green 300 - 256 = 44 and red 155.
  for (int i = 0; i < 256; ++i) info->colors[i] = RGBQUAD{BYTE(i), BYTE(i * 3), BYTE(255 - i), 0};
  // DIB rows are padded to four bytes. Rows of w bytes fit that without padding only when w is a
  // multiple of 4, as 1920 is.
  bits->resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < bits->size(); ++i) (*bits)[i] = BYTE((i * 7) ^ (i >> 9));
}

// The screen saver's frame: 1920x1080 palette indices onto a window DC.
void BM_StretchDIBits8_1080p(benchmark::State& state) {
  const int W = 1920, H = 1080;
  HWND h = BenchWindow(W, H);
  Drain();
  std::vector<BYTE> bits;
  Frame8 info;
  FillFrame(&bits, &info, W, H);
  HDC dc = GetDC(h);
  for (auto _ : state) {
    benchmark::DoNotOptimize(StretchDIBits(dc, 0, 0, W, H, 0, 0, W, H, bits.data(),
                                           reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY));
  }
  // One byte per pixel: 1920 x 1080 = 2,073,600 bytes a pass.
  state.SetBytesProcessed(state.iterations() * W * H);
  ReleaseDC(h, dc);
  DestroyWindow(h);
}
BENCHMARK(BM_StretchDIBits8_1080p)->Unit(benchmark::kMillisecond);

void BM_SetDIBitsToDevice8_1080p(benchmark::State& state) {
  const int W = 1920, H = 1080;
  HWND h = BenchWindow(W, H);
  Drain();
  std::vector<BYTE> bits;
  Frame8 info;
  FillFrame(&bits, &info, W, H);
  // The same bytes are now read last row first, so this path includes the vertical flip that the
  // top-down frame avoids.
  info.h.biHeight = H;  // bottom-up, as most DIBs
  HDC dc = GetDC(h);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SetDIBitsToDevice(dc, 0, 0, W, H, 0, 0, 0, H, bits.data(),
                                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
  }
  state.SetBytesProcessed(state.iterations() * W * H);
  ReleaseDC(h, dc);
  DestroyWindow(h);
}
BENCHMARK(BM_SetDIBitsToDevice8_1080p)->Unit(benchmark::kMillisecond);

// The frame blitted and then shown: the window's next paint included.
void BM_StretchDIBits8_1080pShown(benchmark::State& state) {
  const int W = 1920, H = 1080;
  HWND h = BenchWindow(W, H);
  Drain();
  std::vector<BYTE> bits;
  Frame8 info;
  FillFrame(&bits, &info, W, H);
  HDC dc = GetDC(h);
  for (auto _ : state) {
    StretchDIBits(dc, 0, 0, W, H, 0, 0, W, H, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
    // Inside the timed loop, unlike the call above, so dispatching the pending messages counts
    // towards the frame.
    Drain();
  }
  ReleaseDC(h, dc);
  DestroyWindow(h);
}
BENCHMARK(BM_StretchDIBits8_1080pShown)->Unit(benchmark::kMillisecond);

// An 8-bit DIB section blitted from a memory DC (the sprite layers' path).
void BM_BitBltDibSection8_1080p(benchmark::State& state) {
  const int W = 1920, H = 1080;
  HWND h = BenchWindow(W, H);
  Drain();
  std::vector<BYTE> bits;
  Frame8 info;
  FillFrame(&bits, &info, W, H);
  void* mem = nullptr;
  // The section allocates its own pixels and returns their address in mem; they belong to the
  // bitmap and go with DeleteObject.
  HBITMAP sect = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &mem, nullptr, 0);
  std::copy(bits.begin(), bits.end(), static_cast<BYTE*>(mem));
  HDC src = CreateCompatibleDC(nullptr);
  SelectObject(src, sect);
  HDC dc = GetDC(h);
  for (auto _ : state) benchmark::DoNotOptimize(BitBlt(dc, 0, 0, W, H, src, 0, 0, SRCCOPY));
  ReleaseDC(h, dc);
  // The DC goes first, because a bitmap should not be deleted while it is selected into one.
  DeleteDC(src);
  DeleteObject(sect);
  DestroyWindow(h);
}
BENCHMARK(BM_BitBltDibSection8_1080p)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when QApplication is constructed, so the default must be set
  // before that. A value already in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
