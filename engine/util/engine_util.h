#pragma once
// Small services of the multimedia engine: data-file lookup, command-line words, input
// polling while a clip plays, and font helpers for printing.
#include "win_types.h"

extern char g_szCdRoot[64];    // CD root put before a folder when a file is not found locally
extern char g_szDataPath[64];  // result of FindDataFile, overwritten by every call
extern HWND g_hEngineWnd;      // window whose input PollInput/FlushInput take; NULL: the thread's
extern MSG g_EngineMsg;        // the last message PollInput or FlushInput took
extern int g_nLastKey;         // key code a window procedure reported; 0 = none
extern int g_nLastMouseMsg;    // mouse (or close) message a window procedure reported; 0 = none
extern int g_nLastClick;       // WM_LBUTTONUP when the left button went down and up in one poll
extern HFONT g_hOldFont;       // font that SelectNewFont replaced
extern HFONT g_hNewFont;       // font that SelectNewFont created

// folder + "\" + file when it exists, else CD root + folder + "\" + file (untested) when a
// CD root is known, else NULL. A path that would not fit in 63 characters gives NULL.
char* FindDataFile(const char* folder, const char* file);

// Cuts text in place into at most max words separated by white space; returns the count.
int SplitArgs(char* text, char** words, int max);

// Dispatches every queued message; returns the mouse message seen (WM_LBUTTONDOWN first).
int PollInput();
// Drops queued keyboard and mouse messages without dispatching them.
void FlushInput();

int AddFontFile(const char* path);
int RemoveFontFile(const char* path);
void SelectNewFont(HDC dc, const char* face, int width, int height, int weight, int italic,
                   int underline);
void RestoreOldFont(HDC dc);
