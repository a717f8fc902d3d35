// The screen-saver framework: command line, saver windows, closing on input.
#include "scrnsave.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "win_qt.h"
#include "win_res.h"

// Runs a screen saver from its command line: full screen, as a preview, or as its settings dialog.
// ScrnSaveMain joins the arguments into one line, and ScrnSaveRun parses it, creates the window
// and pumps messages until that window is destroyed. A preview is either a child of one of our own
// windows or sits inside another program's X11 window, which an event filter then follows.
// fChildPreview is set before the window is created and keeps DefScreenSaverProc from closing on
// input; hMainWindow tells it whose destruction ends the loop.
BOOL fChildPreview;
HINSTANCE hMainInstance;
HWND hMainWindow;

namespace {

const char kClassName[] = "WindowsScreenSaverClass";

// Where the cursor was when the full-screen saver started (or, failing that, where the mouse
// was first seen); moving more than the slack away from it closes the saver.
bool s_haveMouse;
// In client coordinates, and meaningful only while s_haveMouse is true.
POINT s_firstMouse;

INT_PTR CALLBACK ConfigureThunk(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ScreenSaverConfigureDialog(dialog, msg, wParam, lParam);
}

bool RegisterSaverClass() {
  WNDCLASSA wc = {};
  // A class that is already registered counts as success, since registering the same name again
  // would fail.
  if (GetClassInfoA(hMainInstance, kClassName, &wc)) return true;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = ScreenSaverProc;
  wc.hInstance = hMainInstance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  return RegisterClassA(&wc) != 0;
}

const char* SkipBlanks(const char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// ":" and blanks, then a decimal number.
bool ReadWindowId(const char* p, unsigned long long* id) {
  while (*p == ':' || std::isspace(static_cast<unsigned char>(*p))) ++p;
  // strtoull would also accept a sign, so a digit is required first: ":1234" gives 1234, while
  // "-5" and an empty rest give false.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  char* end = nullptr;
  *id = std::strtoull(p, &end, 10);
  return end != p;
}

// One of our own windows, or NULL.
HWND OwnWindow(unsigned long long id) {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(id));
  return id != 0 && IsWindow(hwnd) ? hwnd : nullptr;
}

// The preview inside a window of another program (an X11 window id): mapped inside it at its
// size, following its size, and ended when it goes. Qt knows nothing of the host's changes, so
// the host's structure events are asked for on Qt's own connection and watched here.
class HostWatch : public QAbstractNativeEventFilter {
 public:
  HostWatch(xcb_window_t host, HWND preview) : host_(host), preview_(preview) {}

  // Returning true keeps the event from Qt; everything that does not concern the host passes
  // through.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    switch (ev->response_type & 0x7f) {
      case XCB_CONFIGURE_NOTIFY: {
        auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
        if (c->window == host_ && !gone_ && IsWindow(preview_))
          SetWindowPos(preview_, nullptr, 0, 0, c->width, c->height, SWP_NOZORDER | SWP_NOACTIVATE);
        return c->window == host_;
      }
      case XCB_DESTROY_NOTIFY: {
        auto* d = reinterpret_cast<xcb_destroy_notify_event_t*>(ev);
        if (d->window != host_) return false;
        HostGone();
        return true;
      }
      case XCB_UNMAP_NOTIFY:
      case XCB_MAP_NOTIFY:
      case XCB_REPARENT_NOTIFY:
      case XCB_GRAVITY_NOTIFY:
      case XCB_CIRCULATE_NOTIFY:
        // These five events have the same layout up to the window field, so one cast reads them
        // all.
        return reinterpret_cast<xcb_map_notify_event_t*>(ev)->window == host_;
      // Type 0 is an X error, not an event. Only bad-window errors that arrive after the host has
      // gone are swallowed.
      case 0:
        // Our window went with the host; what Qt still does to it fails harmlessly.
        return gone_ && reinterpret_cast<xcb_generic_error_t*>(ev)->error_code == XCB_WINDOW;
      default:
        return false;
    }
  }

  void HostGone() {
    if (gone_) return;
    gone_ = true;
    // Posted, not sent, so the window is destroyed later from the message loop and not in the
    // middle of this filter.
    if (IsWindow(preview_)) PostMessageA(preview_, WM_CLOSE, 0, 0);
  }

 private:
  xcb_window_t host_;
  HWND preview_;
  bool gone_ = false;
};

std::unique_ptr<HostWatch> s_hostWatch;

HWND CreateEmbeddedPreview(unsigned long long id) {
  // X11 window ids have 32 bits. A larger number would be cut by the cast below and could name a
  // different window, so it is refused.
  if (id == 0 || id > 0xFFFFFFFFull || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return nullptr;
  xcb_connection_t* c = x11->connection();
  auto host = static_cast<xcb_window_t>(id);
  // Asked for first, so that no change between the look at its size and the watch is missed.
  uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // The checked request waits for the server's answer, so a bad id shows up here. Event masks are
  // kept per client, so the host's own selection is untouched.
  xcb_generic_error_t* err = xcb_request_check(c, xcb_change_window_attributes_checked(c, host, XCB_CW_EVENT_MASK, &mask));
  if (err) {  // no such window
    std::free(err);
    return nullptr;
  }
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, host), nullptr);
  if (!g) return nullptr;
  int width = g->width, height = g->height;
  std::free(g);
  QWindow* hostWindow = QWindow::fromWinId(static_cast<WId>(id));
  if (!hostWindow || !RegisterSaverClass()) return nullptr;
  // Set before creation because the window procedure already receives messages while the window is
  // being created; undone if creation fails.
  fChildPreview = TRUE;
  HWND hwnd = CreateWindowExA(0, kClassName, "Preview", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                              hMainInstance, nullptr);
  if (!hwnd) {
    fChildPreview = FALSE;
    delete hostWindow;
    return nullptr;
  }
  QWidget* widget = WinWidget(hwnd);
  // Asking for winId() makes the native window exist; before that windowHandle() can be null. The
  // host has no HWND, so the popup is moved into it through Qt.
  widget->winId();
  widget->windowHandle()->setParent(hostWindow);
  widget->windowHandle()->setPosition(0, 0);
  s_hostWatch = std::make_unique<HostWatch>(host, hwnd);
  QCoreApplication::instance()->installNativeEventFilter(s_hostWatch.get());
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  hMainWindow = hwnd;
  return hwnd;
}

void EndEmbeddedPreview() {
  // Nothing to do when the preview was a child of our own window. Otherwise the filter is taken
  // out before the object behind it is destroyed.
  if (!s_hostWatch) return;
  QCoreApplication::instance()->removeNativeEventFilter(s_hostWatch.get());
  s_hostWatch.reset();
}

int RunConfig(HWND parent) {
  if (!RegisterDialogClasses(hMainInstance)) return 0;
  DialogBoxParamA(hMainInstance, MAKEINTRESOURCEA(DLG_SCRNSAVECONFIGURE), parent, ConfigureThunk, 0);
  return 0;
}

}  // namespace

// Only the first letter after the first '/' or '-' counts, in either case: "/p 1234" is a preview
// in window 1234, "/c:77" is the dialog with window 77, and an empty line is the dialog with no
// window. The number must follow the letter directly, so "/preview 5" has no window.
ScrnSaveArgs ScrnSaveParseArgs(const char* commandLine) {
  ScrnSaveArgs args = {SCRNSAVE_CONFIG, 0, false};
  const char* p = commandLine ? commandLine : "";
  while (*p && *p != '/' && *p != '-') ++p;
  if (!*p) return args;
  ++p;
  switch (std::tolower(static_cast<unsigned char>(*p))) {
    case 's': args.mode = SCRNSAVE_FULLSCREEN; break;
    case 'p':
    case 'l': args.mode = SCRNSAVE_PREVIEW; break;
    case 'a': args.mode = SCRNSAVE_PASSWORD; break;
    default: args.mode = SCRNSAVE_CONFIG; break;
  }
  // When the line ends right after the switch character, p + 1 would lie past the terminator.
  if (*p) args.hasWindow = ReadWindowId(SkipBlanks(p + 1), &args.window);
  if (!args.hasWindow) args.window = 0;
  return args;
}

HWND ScrnSaveCreateWindow(HWND previewParent) {
  if (!RegisterSaverClass()) return nullptr;
  s_haveMouse = false;
  HWND hwnd;
  if (previewParent) {
    fChildPreview = TRUE;
    RECT rc = {0, 0, 0, 0};
    GetClientRect(previewParent, &rc);
    hwnd = CreateWindowExA(0, kClassName, "Preview", WS_CHILD | WS_VISIBLE, 0, 0, rc.right - rc.left,
                           rc.bottom - rc.top, previewParent, nullptr, hMainInstance, nullptr);
  } else {
    fChildPreview = FALSE;
    char title[64] = "Screen Saver";
    LoadStringA(hMainInstance, IDS_DESCRIPTION, title, sizeof title);
    hwnd = CreateWindowExA(WS_EX_TOPMOST, kClassName, title, WS_POPUP | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                           nullptr, hMainInstance, nullptr);
    if (hwnd) {
      SetFocus(hwnd);
      // Movement counts from where the cursor was when the saver started.
      POINT pt;
      // Converted to client coordinates because WM_MOUSEMOVE reports those. If this fails, the
      // first mouse move sets the start instead.
      if (GetCursorPos(&pt) && ScreenToClient(hwnd, &pt)) {
        s_haveMouse = true;
        s_firstMouse = pt;
      }
    }
  }
  if (!hwnd) fChildPreview = FALSE;
  hMainWindow = hwnd;
  return hwnd;
}

int ScrnSaveMessageLoop() {
  MSG msg = {};
  // Stops on 0 (WM_QUIT) and on -1 (an error); only a quit carries an exit code.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

int ScrnSaveRun(const char* commandLine) {
  ScrnSaveArgs args = ScrnSaveParseArgs(commandLine);
  const char* p = SkipBlanks(commandLine ? commandLine : "");
  switch (args.mode) {
    case SCRNSAVE_CONFIG: {
      HWND parent = nullptr;
      // An empty command line gives the dialog no parent, "/c" takes the foreground window, and
      // "/c:77" takes window 77 if it is ours, else none.
      if (*p) parent = args.hasWindow ? OwnWindow(args.window) : GetForegroundWindow();
      return RunConfig(parent);
    }
    case SCRNSAVE_FULLSCREEN:
      if (!ScrnSaveCreateWindow(nullptr)) return 1;
      return ScrnSaveMessageLoop();
    case SCRNSAVE_PREVIEW: {
      if (!args.hasWindow) return 0;
      HWND parent = OwnWindow(args.window);
      // An id that is not one of our windows is tried as an X11 window of another program.
      HWND hwnd = parent ? ScrnSaveCreateWindow(parent) : CreateEmbeddedPreview(args.window);
      if (!hwnd) return 0;
      int code = ScrnSaveMessageLoop();
      // Runs after the loop, while the application object that holds the filter still exists.
      EndEmbeddedPreview();
      return code;
    }
    case SCRNSAVE_PASSWORD:
      return 0;
  }
  return 0;
}

LRESULT WINAPI DefScreenSaverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!fChildPreview) {
    switch (msg) {
      case WM_MOUSEMOVE: {
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (!s_haveMouse) {
          s_haveMouse = true;
          s_firstMouse = pt;
        } else if (std::abs(pt.x - s_firstMouse.x) > SCRNSAVE_MOUSE_SLACK ||
                   std::abs(pt.y - s_firstMouse.y) > SCRNSAVE_MOUSE_SLACK) {
          PostMessageA(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
      default:
        break;
    }
  }
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // Other windows sharing this procedure can go without ending the loop. A saver procedure
      // that handles WM_DESTROY itself must still pass it on here, or post the quit on its own.
      if (hwnd == hMainWindow) {
        hMainWindow = nullptr;
        PostQuitMessage(0);
      }
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

int ScrnSaveMain(int argc, char** argv) {
  // Comes first because the windows need it, and because it removes the options Qt knows from argc
  // and argv before they are joined.
  QApplication app(argc, argv);
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return ScrnSaveRun(line.c_str());
}
