// Input polling and flushing while a clip plays. The engine reads no device itself:
// window procedures report keys and mouse messages through g_nLastKey / g_nLastMouseMsg.
#include "engine/util/engine_util.h"
#include "win_user.h"

int PollInput() {
  g_nLastMouseMsg = 0;
  g_nLastClick = 0;
  g_nLastKey = 0;
  int key = 0;
  int mouse = 0;
  bool wentDown = false;
  while (PeekMessageA(&g_EngineMsg, g_hEngineWnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&g_EngineMsg);
    DispatchMessageA(&g_EngineMsg);
    if (g_nLastKey != 0) key = g_nLastKey;
    const int reported = g_nLastMouseMsg;
    if (reported == WM_LBUTTONDOWN) wentDown = true;
    else if (reported == WM_LBUTTONUP && wentDown) g_nLastClick = WM_LBUTTONUP;
    if (reported >= WM_LBUTTONDOWN && reported <= WM_MOUSELAST) mouse = reported;
  }
  g_nLastKey = key;
  if (wentDown) {
    g_nLastMouseMsg = WM_LBUTTONDOWN;
    return WM_LBUTTONDOWN;
  }
  if (mouse != 0) {
    g_nLastMouseMsg = mouse;
    return mouse;
  }
  return g_nLastMouseMsg;
}

void FlushInput() {
  while (PeekMessageA(&g_EngineMsg, g_hEngineWnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&g_EngineMsg, g_hEngineWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  g_nLastMouseMsg = 0;
  g_nLastKey = 0;
}
