// Start-up, the playfield and the engine's own window.
#include <ctime>

#include "platform/crt/crt_rand.h"
#include "engine/util/engine_util.h"
#include "saver/util/saver_util.h"
#include "windows.h"
#include "platform/crt/crt_time.h"

// Measures the screen, places the playfield and makes and closes the engine's window.
// EngineStartup has to run before CenterPlayfield, which works from the screen limits it stores,
// and g_hEngineDC must be set before the playfield is cleared. CreateEngineWindow returns its
// handles in the record and does not set g_hEngineDC or g_hEngineWnd.
HDC g_hEngineDC;
int g_nPlayfieldX;
int g_nPlayfieldY;
int g_nScreenMaxX;
int g_nScreenMaxY;
HINSTANCE g_hEngineInst;

void EngineStartup() {
  // LogMessage only appends, so the log of the last run is removed here.
  DeleteFileA("message.txt");
  crt::srand(static_cast<unsigned>(crt::time()));
  g_nScreenMaxX = GetSystemMetrics(SM_CXSCREEN) - 1;
  g_nScreenMaxY = GetSystemMetrics(SM_CYSCREEN) - 1;
}

void CenterPlayfield() {
  // On a screen 1024 wide, (1023 - 639) / 2 gives 192, which leaves 192 columns on either side.
  g_nPlayfieldX = (g_nScreenMaxX - 639) / 2;
  g_nPlayfieldY = (g_nScreenMaxY - 479) / 2;
  ClearPlayfield();
}

// BLACKNESS uses no source, so the source DC may be null.
void ClearPlayfield() { BitBlt(g_hEngineDC, g_nPlayfieldX, g_nPlayfieldY, 640, 480, nullptr, 0, 0, BLACKNESS); }

int CreateEngineWindow(EngineWindow* record, WNDPROC proc, const char* className,
                       const char* title, int x, int y, int width, int height, int showCmd) {
  WNDCLASSA wc = {};
  // CS_OWNDC gives the window a DC of its own, so the modes set on it below stay in force.
  wc.style = CS_BYTEALIGNWINDOW | CS_OWNDC | CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = g_hEngineInst;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 0));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = className;
  record->style = wc.style;
  record->wndProc = wc.lpfnWndProc;
  record->clsExtra = wc.cbClsExtra;
  record->wndExtra = wc.cbWndExtra;
  record->instance = wc.hInstance;
  record->icon = wc.hIcon;
  record->cursor = wc.hCursor;
  record->background = wc.hbrBackground;
  record->menuName = wc.lpszMenuName;
  record->className = wc.lpszClassName;
  record->atom = RegisterClassA(&wc);
  if (!record->atom) return 0;
  record->window = CreateWindowExA(0, className, title, WS_POPUP | WS_VISIBLE, x, y, width, height,
                                   nullptr, nullptr, g_hEngineInst, nullptr);
  if (!record->window) return 0;
  record->menu = nullptr;
  record->windowCursor = wc.hCursor;
  record->windowIcon = nullptr;
  record->dc = GetDC(record->window);
  ShowWindow(record->window, showCmd);
  SetStretchBltMode(record->dc, COLORONCOLOR);
  SetMapMode(record->dc, MM_TEXT);
  return 1;
}

void ShowEngineWindow(HWND window, int command) {
  if (!IsWindow(window)) return;
  bool visible = IsWindowVisible(window);
  // Acts only on a change of state; a window that is already visible is not shown again.
  if (command == SW_SHOW && !visible) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
  } else if (command == SW_HIDE && visible) {
    ShowWindow(window, SW_HIDE);
  }
}

void EngineShutdown() {
  ClearPlayfield();
  DestroyWindow(g_hEngineWnd);
  MSG msg;
  // Ends when GetMessageA returns 0 for a quit message or -1 for an error, so the window procedure
  // has to post the quit when the window is destroyed.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void ReleaseEngineDC() { DeleteDC(g_hEngineDC); }
