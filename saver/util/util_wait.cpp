// Frame waits, a click-or-timeout wait and the stopwatch.
#include "saver/util/saver_util.h"
#include "smack.h"
#include "windows.h"

// Waits in 1 ms sleeps. WaitFrame counts from the end of the previous wait, so time spent drawing
// is part of the frame.
unsigned g_nLastWaitTick;
unsigned g_nStopwatchTick;

void WaitFrame(unsigned milliseconds) {
  SmackSoundCheck();
  while (GetTickCount() - g_nLastWaitTick < milliseconds) {
    SmackSoundCheck();
    Sleep(1);
  }
  g_nLastWaitTick = GetTickCount();
}

int WaitOrClick(HWND window, int check, unsigned milliseconds) {
  DWORD start = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps.
  while (GetTickCount() - start < milliseconds) {
    MSG msg;
    // The click stays in the queue.
    if (check && PeekMessageA(&msg, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) return 1;
    Sleep(1);
  }
  return 0;
}

void StartStopwatch() { g_nStopwatchTick = GetTickCount(); }
