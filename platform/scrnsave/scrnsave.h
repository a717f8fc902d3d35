#pragma once
// The screen-saver framework: it owns the program's entry, reads the command line and makes
// the saver's windows; the program supplies the three functions below and its resources
// (the settings dialog DLG_SCRNSAVECONFIGURE and the description string IDS_DESCRIPTION).
//
// Command line (the first "/" or "-" option; letters in any case):
//   (none)           the settings dialog, without a parent
//   /c  or  /c:<id>  the settings dialog; its parent is window <id>, else the foreground window
//   /s               the full-screen saver window
//   /p <id>, /l <id> the saver window as a child of the preview window <id>; fChildPreview set
//   /a <id>          changing the saver password: this system keeps no saver password, so
//                    nothing happens
// <id> is a decimal number (":" or blanks before it). It names one of this program's own
// windows when it is one (an HWND value, as tests pass it); otherwise, on an X11 desktop, it
// is an X11 window id and the preview is embedded into that window. An id that is neither
// runs nothing. Whoever owns the preview window ends the program when it is done with it.
#include "windows.h"

#define DLG_SCRNSAVECONFIGURE 2003
#define IDS_DESCRIPTION 1

// Supplied by the program, under their plain names: a program that keeps them in a static
// library names them to the linker (-u), as the framework's own code is what calls them.
extern "C" {
LRESULT WINAPI ScreenSaverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI RegisterDialogClasses(HINSTANCE instance);
}

// Supplied by the framework.
extern BOOL fChildPreview;       // TRUE while the saver runs in a preview window
extern HINSTANCE hMainInstance;  // the program's instance
extern HWND hMainWindow;         // the saver window, NULL when none

// The saver window's default procedure: in full screen a key, a mouse button or a mouse move
// of more than a few pixels closes it (never in a preview); destroying it ends the message loop.
LRESULT WINAPI DefScreenSaverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Pixels the mouse may move before a full-screen saver closes.
#define SCRNSAVE_MOUSE_SLACK 3

// What the command line asks for.
enum ScrnSaveMode { SCRNSAVE_CONFIG, SCRNSAVE_FULLSCREEN, SCRNSAVE_PREVIEW, SCRNSAVE_PASSWORD };
struct ScrnSaveArgs {
  ScrnSaveMode mode;
  unsigned long long window;  // the <id>, 0 when none was given
  bool hasWindow;
};
ScrnSaveArgs ScrnSaveParseArgs(const char* commandLine);

// The whole run for a command line (the words after the program name joined by blanks),
// inside an application that already exists. Returns the program's exit code.
int ScrnSaveRun(const char* commandLine);
// The saver window, full screen (parent NULL) or as a child of a preview window; NULL when
// it cannot be made. Sets fChildPreview and hMainWindow.
HWND ScrnSaveCreateWindow(HWND previewParent);
// Dispatches messages until the saver window is gone; returns the quit code.
int ScrnSaveMessageLoop();

// The program's entry: makes the application and runs the command line.
int ScrnSaveMain(int argc, char** argv);
