#pragma once
// Small services of the saver's sprite engine: cursor switch, the 640 by 480 playfield on
// the engine window, window creation, direction keys, a one-line text entry, CD and file
// helpers, waits, the saver's log (one line per entry), error boxes, shapes and rectangles.
#include "win_types.h"

// Process-wide state of the module (g_hEngineWnd, g_nLastKey and g_szCdRoot are the engine's).
extern HDC g_hEngineDC;            // drawing DC of the engine window
extern int g_nPlayfieldX;          // playfield origin on g_hEngineDC
extern int g_nPlayfieldY;
extern int g_nScreenMaxX;          // screen width - 1
extern int g_nScreenMaxY;          // screen height - 1
extern int g_nKeypadKey;           // direction key last read by ReadArrowKeys, 0 = none
extern int g_nTextCaret;           // caret of the text entry
extern unsigned g_nLastWaitTick;   // tick count at the end of the last WaitFrame
extern unsigned g_nStopwatchTick;  // tick count kept by StartStopwatch
extern HINSTANCE g_hEngineInst;    // instance for CreateEngineWindow; a host that uses it sets it

// A window class, the window made from it and what it keeps of it.
struct EngineWindow {
  UINT style;
  WNDPROC wndProc;
  int clsExtra;
  int wndExtra;
  HINSTANCE instance;
  HICON icon;
  HCURSOR cursor;
  HBRUSH background;
  LPCSTR menuName;
  LPCSTR className;
  ATOM atom;
  HWND window;
  HMENU menu;
  HCURSOR windowCursor;
  HICON windowIcon;
  HDC dc;
};

// Start-up and window.
void EngineStartup();
void CenterPlayfield();
void ClearPlayfield();
int CreateEngineWindow(EngineWindow* record, WNDPROC proc, const char* className,
                       const char* title, int x, int y, int width, int height, int showCmd);
void ShowEngineWindow(HWND window, int command);
void EngineShutdown();
void ReleaseEngineDC();

// Cursor and keys.
void ShowMouseCursor(int show);
void GetPlayfieldCursor(POINT* out, int width);
int IsKeyDown(int virtualKey);
int ReadArrowKeys();
void SetKeypadAllowed(int vertical, int horizontal, int fallingDiagonal, int risingDiagonal);
void FilterKeypadKey();
// The permission byte of a numeric-pad direction key (97..105 but 101); 0 for other keys.
int KeypadAllowed(int key);

// Text.
void SetTextColors(HDC dc, COLORREF text, COLORREF background);
void DrawTextFmt(HDC dc, int x, int y, int width, int height, UINT flags, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 7, 8)))
#endif
    ;
void TextEntryStep(HDC dc, char* buffer, int size, int x, int y, int width, int height,
                   COLORREF text, COLORREF background);

// Files and data.
char* PathJoin(const char* folder, const char* file);
// Names (cut at their first ".") of the n newest files of folder\pattern, newest first,
// in n entries of entrySize bytes; the place after the last entry, or (char*)-1.
char* FindNewestFiles(char* out, const char* folder, const char* pattern, int n, int entrySize);
// 0 when folder\name+extension was deleted, -1 otherwise.
int DeleteDataFile(const char* folder, const char* name, const char* extension);
int FindCdDataFolder(int mode, const char* file, const char* message);
int* ShuffledOrder(int count, int* value);

// Waits.
void WaitFrame(unsigned milliseconds);
int WaitOrClick(HWND window, int check, unsigned milliseconds);
void StartStopwatch();

// Log and messages.
void LogMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
[[noreturn]] void FatalError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
int WarningBox(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Drawing and rectangles (inclusive rectangles where the size is asked for).
void FillRectColor(HDC dc, COLORREF colour, int left, int top, int right, int bottom);
void DrawLine(HDC dc, POINT from, POINT to, COLORREF colour);
void DrawCircle(HDC dc, POINT centre, int radius, COLORREF colour);
void RectSize(const RECT* rect, int* width, int* height);
BOOL RectIntersectOpt(RECT* out, const RECT* a, const RECT* b);
BOOL RectUnionOpt(RECT* out, const RECT* a, const RECT* b);
void RectNormalize(RECT* rect);
