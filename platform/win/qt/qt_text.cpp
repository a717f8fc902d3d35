// The system's text (UTF-8) in Qt's strings, and window captions.
#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "win_qt.h"
#include "win_text.h"

// Converts between the UTF-8 strings of the window calls and QString, and sets widget captions.
// WinSetWidgetTitle passes the title to Qt and, for an empty one, adds an event filter that blanks
// the X11 caption whenever the native window is shown or replaced.
QString WinQString(const char* text, int bytes) {
  if (!text) return QString();
  if (bytes < 0) bytes = int(std::strlen(text));
  return QString::fromUtf8(text, bytes);
}

QString WinQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string WinString(const QString& text) {
  QByteArray b = text.toUtf8();
  return std::string(b.constData(), size_t(b.size()));
}

namespace {

// Waits for the server's reply. The name is created if it does not exist yet; a failed request
// gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
  std::free(r);
  return a;
}

// Qt's X11 windows put the program's name in a caption left empty; the window's own empty
// caption goes back on once Qt has made (or renamed) the native window.
void ClearX11Caption(QWidget* widget) {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  // internalWinId only reports an existing native window, where winId would create one.
  if (!c || !widget->windowHandle() || !widget->internalWinId()) return;
  auto window = static_cast<xcb_window_t>(widget->internalWinId());
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"}) {
    xcb_atom_t a = Atom(c, name);
    if (a != XCB_ATOM_NONE) xcb_delete_property(c, window, a);
  }
  // A value of length 0 leaves WM_NAME present but empty.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  // Requests are buffered, so without this the old caption could stay visible.
  xcb_flush(c);
}

class EmptyCaption : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    // The title is tested at each event because the filter stays installed after a later title is
    // set.
    if ((e->type() == QEvent::Show || e->type() == QEvent::WinIdChange) && w->windowTitle().isEmpty())
      ClearX11Caption(w);
    return false;
  }
};

}  // namespace

void WinSetWidgetTitle(QWidget* widget, const std::string& text) {
  if (!widget) return;
  widget->setWindowTitle(WinQString(text));
  if (!text.empty()) return;
  // The property keeps repeated empty titles from adding more filters. The filter is the widget's
  // child and goes with it.
  if (!widget->property("_win_empty_caption").toBool()) {
    widget->setProperty("_win_empty_caption", true);
    widget->installEventFilter(new EmptyCaption(widget));
  }
  // A visible widget has already had its Show event, so the caption is cleared at once.
  if (widget->isVisible()) ClearX11Caption(widget);
}
