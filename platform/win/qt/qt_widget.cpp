// The plain window widget.
#include "platform/win/qt/qt_widget.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

#include "platform/win/user/user_internal.h"

namespace winuser {

namespace {
// Ties Qt widgets to window handles and paints a window through its widget. The handle travels as
// a dynamic property on the widget, and a lookup believes it only when Find returns a window whose
// own widget pointer leads back. Painting makes the same check.
const char* const kHandleProperty = "_win_hwnd";
}

void TagWidget(QWidget* widget, HWND hwnd) {
  widget->setProperty(kHandleProperty, QVariant::fromValue<qulonglong>(qulonglong(ULONG_PTR(hwnd))));
}

void UntagWidget(QWidget* widget) { widget->setProperty(kHandleProperty, QVariant()); }

// Looks at this widget only, not its parents; a tag that outlived its window gives null.
HWND FromWidgetExact(const QWidget* widget) {
  if (!widget) return nullptr;
  QVariant v = widget->property(kHandleProperty);
  if (!v.isValid()) return nullptr;
  HWND h = HWND(ULONG_PTR(v.toULongLong()));
  Window* w = Find(h);
  return (w && w->widget == widget) ? h : nullptr;
}

void RaiseWidget(QWidget* widget) {
  if (!widget) return;
  // The headless platforms cannot stack windows and say so on every try.
  QString p = QGuiApplication::platformName();
  if (p == QLatin1String("offscreen") || p == QLatin1String("minimal")) return;
  widget->raise();
}

PlainWidget::PlainWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), hwnd_(hwnd) {
  // With these two attributes Qt erases nothing before a paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void PlainWidget::paintEvent(QPaintEvent* event) {
  Window* w = Find(hwnd_);
  if (!w || w->widget != this) return;
  // A count, not a flag, so a nested paint leaves the outer one marked.
  ++g_qtEventDepth;
  PaintWidget(w, this, event->region());
  --g_qtEventDepth;
}

}  // namespace winuser
