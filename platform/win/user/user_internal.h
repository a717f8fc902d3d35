#pragma once
// Shared pieces of the window layer: window objects, classes, the thread's queue.
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "win_qt.h"

class QEvent;

namespace winuser {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE inst = nullptr;
  HICON icon = nullptr;
  HICON iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  LPCSTR menuId = nullptr;  // numbered menu, or menuName.c_str()
  WinWidgetFactory factory = nullptr;
  std::vector<char> extra;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows
  HWND owner = nullptr;   // top-level windows
  UINT_PTR id = 0;
  HINSTANCE inst = nullptr;
  HMENU menu = nullptr;  // top-level windows' menu handle, kept for the class library
  std::string text;
  LONG_PTR userData = 0;
  std::vector<char> extra;
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect{0, 0, 0, 0};       // parent's client coordinates (children) or screen (top-level)
  RECT normalRect{0, 0, 0, 0};
  bool maximized = false;
  bool minimized = false;
  QPointer<QWidget> widget;
  bool factoryWidget = false;
  QImage surface;     // client-area pixels of a plain window
  // Where the surface's pixels are not what the window shows, to be painted again (WM_PAINT)
  // before they are shown or read. Windows drawn on with a DC outside painting keep their
  // surface whole (keepSurface) and have nothing stale.
  QRegion stale;
  bool keepSurface = false;
  // Other windows own no pixels between paints. While one paints (paintScopes), its surface is
  // borrowed: a view of Qt's backing store inside a Qt paint event (storeView), written only
  // within what Qt asked for (limit), or else a scratch buffer shared by the windows painting
  // at the same depth (scratchSlot). Both are given back when the paint ends.
  int paintScopes = 0;
  int beginPaintScopes = 0;  // those of them BeginPaint opened, for EndPaint to close
  int scratchSlot = -1;
  bool storeView = false;
  bool limited = false;
  QRegion limit;
  QRegion owed;  // asked for by Qt while the window painted, to be shown after
  // Of the stale part, what BeginPaint is to fill with the background before anything is drawn
  // or read there; a drawing that covers a part of it opaquely leaves that part to itself.
  QRegion pendingFill;
  QRegion invalid;    // client coordinates
  bool erase = false;
  bool internalPaint = false;
  int paintDepth = 0;
  bool destroying = false;
  bool ncCreated = false;
  HDC ownDC = nullptr;
  HICON iconBig = nullptr;
  HICON iconSmall = nullptr;
  bool redrawOff = false;

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();  // gives back a borrowed scratch buffer
};

// ---- windows (user_window.cpp)
Window* Find(HWND h);  // NULL for anything that is not a live window
std::vector<HWND>& TopLevels();  // z-order, topmost first
RECT Insets(const Window* w);    // non-client border widths
bool HasQtFrame(const Window* w);  // top-level decorated by Qt's window system
QPoint ClientOffsetInWidget(const Window* w);  // client origin in the widget's coordinates
SIZE ClientSize(const Window* w);
POINT ClientOriginScreen(const Window* w);
bool IsVisibleDeep(const Window* w);
bool IsEnabledDeep(const Window* w);
HWND TopLevelOf(HWND h);
bool IsDescendant(HWND ancestor, HWND h);  // h == ancestor counts
void SyncFromWidget(Window* w);  // Qt moved or resized a top-level widget
void NoteFrame(const Window* w);  // a framed top-level shows: what the window manager put round it
void NotifyWidgetGone(QWidget* widget);
HWND FromWidgetExact(const QWidget* widget);
void ReapWidgets();  // deletes widgets of destroyed windows once no Qt event is running
extern int g_qtEventDepth;

// ---- the pointer (user_cursor.cpp)
// Where the pointer was last seen, by an input event or GetCursorPos: what messages carry, as on
// the platform, without asking the window system for each one.
void NoteCursor(POINT screen);
POINT SeenCursor();

// ---- painting (user_paint.cpp)
// The surface at the client's size: borrowed while the window paints, its own otherwise.
void EnsureSurface(Window* w);
void PaintWidget(Window* w, QWidget* widget, const QRegion& region);  // a Qt paint event
void InvalidateClient(Window* w, const QRegion& region, bool erase);
bool SendPaint(Window* w);  // WM_PAINT when invalid; true when one was sent
HWND FindInvalidWindow(HWND filter, bool childrenToo);
void SurfaceResized(Window* w);
// The surface's stale part painted now (before it is drawn on or read outside painting).
void MakeSurfaceCurrent(Window* w);
// A DC taken with GetDC is about to draw: the window keeps its surface whole from now on.
void DrawingOutsidePainting(Window* w);
// A DC is about to draw on the window's surface, covering `covered` opaquely (device coordinates).
void BeforeDrawing(Window* w, const QRegion& covered);
void DropWindowDCs(HWND h);
// A window DC drew outside painting (user_overlay.cpp): what fell on children stays above them.
void DrawnOverChildren(Window* w, const QRect& drawn);
void OverlayInvalidated(Window* w, const QRegion& region);

// ---- the queue (user_queue.cpp)
struct SavedInput;  // Qt events behind one queued input message
void FreeSaved(SavedInput* saved);
struct SavedDeleter {
  void operator()(SavedInput* s) const { FreeSaved(s); }
};
using SavedPtr = std::unique_ptr<SavedInput, SavedDeleter>;
void PostInput(HWND h, UINT msg, WPARAM wp, LPARAM lp, SavedPtr saved,
               POINT screenPt);
void AttachInputEvent(HWND h, UINT downMsg, QEvent* event);  // a double click's Qt event
bool LastInputIs(HWND h, UINT msg);
void RemoveMessagesOf(HWND h);
void RemoveTimersOf(HWND h);
LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp);
void WakeQueue();
void RunQtOnce(bool wait);
LRESULT DispatchCurrent(const MSG* msg);
SavedInput* CurrentSaved(HWND h, UINT msg);  // the dispatched message's Qt events
extern int g_replayDepth;

// ---- input (qt_input.cpp)
void InstallInputFilter();
bool ReplayingInput();
void KeyStateOnRetrieve(const MSG& m);
SavedPtr MakeSaved(QWidget* target, const QEvent* event);
void AppendSaved(SavedInput* saved, const QEvent* event);
bool ReplaySaved(SavedInput* saved, UINT msg);
std::string SavedText(const SavedInput* saved);
SavedPtr SavedCharEvent(const SavedInput* from, const std::string& ch);
int VkFromLetter(char c);
void ApplyCursor(HWND h);
void FocusChanged(HWND oldFocus, HWND newFocus);
void SetFocusSilently(HWND h);  // focus bookkeeping without Qt calls
HWND FocusWindow();
void ForgetWindow(HWND h);      // focus, capture, active
void SetActiveInternal(HWND h, bool fromQt);

// ---- helpers
void RaiseWidget(QWidget* widget);  // where the platform can stack windows
inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT ToRECT(const QRect& q) {
  return RECT{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
}
DWORD Now();  // GetTickCount
std::string Lower(const std::string& s);

}  // namespace winuser
