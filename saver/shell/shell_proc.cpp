// The saver window: settings and timer on creation, the scene on every tick, clean-up on
// destruction.
#include "saver/shell/saver_shell.h"
#include "saver/sound/saver_sound.h"
#include "saver/util/saver_state.h"
#include "saver/util/saver_util.h"
#include "engine/util/engine_util.h"
#include "windows.h"

UINT_PTR g_uSaverTimer;
int g_bSceneStarted;
int g_nSndInitFlags;

namespace {

void StartScene(HWND hwnd) {
  g_hEngineWnd = hwnd;
  g_hEngineDC = GetDC(hwnd);
  RECT rc = {0, 0, 0, 0};
  GetClientRect(hwnd, &rc);
  if (fChildPreview) {
    g_nWindowW = rc.right - rc.left;
    g_nWindowH = rc.bottom - rc.top;
    g_nCanvasW = GetSystemMetrics(SM_CXSCREEN);
    g_nCanvasH = GetSystemMetrics(SM_CYSCREEN);
    g_bSceneStarted = 1;
    g_bPreview = 1;
    SceneInit();
  } else {
    g_nCanvasW = rc.right - rc.left;
    g_nCanvasH = rc.bottom - rc.top;
    ShowMouseCursor(0);
    SndInit(22050, 8, 0, 13, 200, 2.5f, g_nSndInitFlags);
    SceneInit();
    g_bSceneStarted = 1;
  }
}

}  // namespace

LRESULT WINAPI ScreenSaverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      LoadSettings();
      g_uSaverTimer = SetTimer(hwnd, 1, static_cast<UINT>(g_nFrameMs), nullptr);
      break;
    case WM_TIMER:
      if (!g_bSceneStarted) StartScene(hwnd);
      SceneFrame();
      // A still scene's next frames would change nothing: without the timer an idle saver
      // costs no wake-ups, and input still reaches it as events.
      if (g_uSaverTimer && SceneStill()) {
        KillTimer(hwnd, g_uSaverTimer);
        g_uSaverTimer = 0;
      }
      break;
    case WM_SIZE:
      // A preview follows its host window's size.
      if (fChildPreview && g_bPreview) {
        g_nWindowW = LOWORD(lParam);
        g_nWindowH = HIWORD(lParam);
      }
      break;
    case WM_DESTROY:
      if (g_uSaverTimer) KillTimer(hwnd, g_uSaverTimer);
      SceneFree();
      SndShutdown();
      ShowMouseCursor(1);
      break;
    default:
      break;
  }
  return DefScreenSaverProc(hwnd, msg, wParam, lParam);
}
