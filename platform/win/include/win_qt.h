#pragma once
// The bridge between our windows and Qt, for the platform's own libraries (controls, class
// library, video, printing) and for tests. Program code never includes this.
//
// Windows and widgets. Every HWND is shown by one QWidget: our own plain widget, or one made
// by the factory of its window class (RegisterClassWidgetA). A factory builds a native Qt
// widget (QPushButton, QLineEdit, ...) for a standard control; the control's window procedure
// does the control's messages and hands the rest to DefWindowProcA.
//
// Input. An application-wide event filter takes every Qt input event (keys, mouse, wheel) aimed
// at a widget that shows an HWND, or at any widget inside it, swallows it and posts the WM_*
// message to our queue, for the window with the focus or under the mouse (the capture window
// while there is one). The original Qt event is kept beside the queued message. When that
// message is dispatched and reaches DefWindowProcA of a window made by a factory, the Qt event
// is replayed to the widget it was meant for, bypassing the filter; so a native control reacts
// exactly when its window procedure lets the message through, and PeekMessage can take input
// away before any control sees it. A key press is replayed without its text when WM_KEYDOWN
// arrives and its text is replayed when the WM_CHAR that TranslateMessage made from it
// arrives, so filtering WM_CHAR in a subclassed edit works as on the platform.
//
// A widget with the property "_win_nonclient" set (a menu bar in a window's non-client band)
// keeps its own input, as does any Qt window that shows no HWND (popups, message boxes).
//
// A factory widget's own Qt signals (clicked, textChanged, ...) are where a control sends its
// WM_COMMAND notifications to its parent.
//
// Drawing. Each plain window has a surface (a QImage of its client area): WM_PAINT (BeginPaint)
// and GetDC draw into it, and the widget shows it. A Qt paint event of the widget first sends
// WM_ERASEBKGND/WM_PAINT when part of the window is invalid.
#include <QString>

#include <string>

#include <functional>

#include "win_user.h"
#include "win_gdi.h"

class QWidget;
class QPainter;
class QImage;
class QFont;
class QColor;
class QCursor;
class QPrinter;

// The system's 8-bit text is UTF-8 (win_text.h); these carry it to Qt's strings and back.
// Bytes that are no UTF-8 show as the replacement character.
QString WinQString(const char* text, int bytes = -1);
QString WinQString(const std::string& text);
std::string WinString(const QString& text);
// A top-level widget's caption; an empty text shows an empty caption (not the program's name).
void WinSetWidgetTitle(QWidget* widget, const std::string& text);

// The widget showing a window, NULL for none.
QWidget* WinWidget(HWND hwnd);
// The window shown by a widget or, failing that, by its nearest ancestor; NULL for none.
HWND WinFromWidget(const QWidget* widget);

// A window class whose windows are shown by the factory's widget. The factory gets the new
// window (already valid: its procedure, styles and text are set), the parent widget to build
// under (NULL for a top-level window) and the creation record. It returns the widget, which
// the window then owns (it is deleted with the window); NULL makes CreateWindowEx fail.
// Messages run as for any class: WM_NCCREATE and WM_CREATE go to the class procedure after the
// widget exists.
typedef QWidget* (*WinWidgetFactory)(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs);
ATOM RegisterClassWidgetA(const WNDCLASSEXA* wc, WinWidgetFactory factory);

// Replays the Qt input event behind a dispatched input message to the window's widget.
// DefWindowProcA calls it for every input message of a factory-made window; a control's
// procedure may call it itself to pass input on early. Returns TRUE when an event was replayed.
// Only the message currently being dispatched carries an event; anything else returns FALSE.
BOOL WinReplayInput(HWND hwnd, const MSG* msg);

// Runs Qt's pending events once without blocking (timers and input become queued messages).
void WinProcessQtEvents();

// A DC drawing on a painter that the caller owns and keeps active (printing to PDF or paper).
// The DC's device units are the painter's device pixels; GetDeviceCaps reports that device's
// size and resolution.
HDC WinCreateDCForPainter(QPainter* painter);
void WinDeleteDC(HDC hdc);

// A printer DC over a Qt printer (paper, or a PDF file when the printer's output file is set),
// which the DC takes over and deletes with itself. Its device units are the printer's pixels at
// the printer's resolution, (0, 0) the top-left of the printable area; GetDeviceCaps reports
// the printable size (HORZRES, VERTRES), the paper and the resolution. The document and its
// pages: StartDoc, StartPage, EndPage, EndDoc and AbortDoc (win_gdi.h). Deleting the DC in
// the middle of a job drops the job. NULL for no printer.
HDC WinCreatePrinterDC(QPrinter* printer);
// Why the last job call on a printer DC failed, for the user ("" when none did).
std::string WinPrinterFailure(HDC hdc);
// The file a printer DC writes, "" for paper.
std::string WinPrinterOutputFile(HDC hdc);

// The painter a DC draws with for the duration of one drawing call, for code that draws Qt
// content on a DC (pictures, controls). The callback gets a painter set up in device units,
// clipped as the DC is; returns FALSE when the DC has nothing to draw on.
typedef void (*WinPaintCallback)(QPainter* painter, void* context);
BOOL WinPaintOnDC(HDC hdc, WinPaintCallback callback, void* context);

// What a window shows (its widget grabbed, surface and child windows included).
QImage WinGrabWindow(HWND hwnd);

// A BMP file read by Qt's own reader, without loading every image plugin there is to ask them.
QImage WinReadBmp(const void* data, size_t size);

// GDI objects to Qt and back.
QFont WinQFont(HFONT font);             // the font as Qt draws it at the screen's resolution
QColor WinBrushColor(HBRUSH brush);     // a brush's colour (invalid for a hollow brush)
QColor WinColor(COLORREF color);
COLORREF WinColorRef(const QColor& color);
QImage WinBitmapImage(HBITMAP bitmap);  // a copy of the bitmap's pixels
// The same, made when the function is first called: a picture read from a file is decoded
// then, also after the bitmap was deleted. Empty for anything that is not a bitmap.
std::function<QImage()> WinBitmapImageLater(HBITMAP bitmap);
HBITMAP WinCreateBitmapFromImage(const QImage& image);
QImage WinIconImage(HICON icon);
HICON WinCreateIconFromImage(const QImage& image);
QCursor WinQCursor(HCURSOR cursor);

// Resources: LoadImageA, LoadBitmapA, LoadIconA and LoadCursorA without LR_LOADFROMFILE ask this
// loader (installed by the resource library) for a named or numbered resource of the module.
typedef HANDLE (*WinResourceImageLoader)(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy,
                                         UINT flags);
void WinSetResourceImageLoader(WinResourceImageLoader loader);
