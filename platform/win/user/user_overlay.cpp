// A window that does not clip its children (no WS_CLIPCHILDREN) draws over them through a DC
// taken with GetDC outside painting, as on the platform: a clip played into a dialog covers the
// picture control beneath it. Each child widget paints itself above its parent's surface, so
// what such a DC puts where a child lies is kept in a see-through layer stacked above the
// children, until that part of the window or of the child is invalidated (the child repaints
// there, as it would on the platform).
#include <QPainter>
#include <QPaintEvent>

#include "platform/win/user/user_internal.h"

namespace winuser {

namespace {

const char kOverlayName[] = "_win_overlay";

class OverlayWidget : public QWidget {
 public:
  explicit OverlayWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kOverlayName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  QImage image;  // the parent's client area; transparent where nothing was drawn over a child

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (image.isNull()) return;
    QPainter p(this);
    p.setClipRegion(e->region());
    p.drawImage(0, 0, image);
  }
};

OverlayWidget* OverlayOf(const Window* w) {
  if (!w || !w->widget) return nullptr;
  return w->widget->findChild<OverlayWidget*>(QLatin1String(kOverlayName), Qt::FindDirectChildrenOnly);
}

// Where the visible children lie, in the window's client coordinates.
QRegion ChildArea(const Window* w) {
  QRegion area;
  for (HWND c : w->children) {
    const Window* cw = Find(c);
    if (cw && (cw->style & WS_VISIBLE)) area += ToQRect(cw->rect);
  }
  return area;
}

void Clear(OverlayWidget* o, const QRegion& region) {
  if (!o || o->image.isNull() || region.isEmpty()) return;
  QPainter p(&o->image);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  for (const QRect& r : region) p.fillRect(r, Qt::transparent);
  p.end();
  o->update(region);
}

}  // namespace

void DrawnOverChildren(Window* w, const QRect& drawn) {
  if (!w || !w->widget || w->factoryWidget || (w->style & WS_CLIPCHILDREN) || w->surface.isNull()) return;
  QRegion over = ChildArea(w).intersected(drawn).intersected(w->surface.rect());
  OverlayWidget* o = OverlayOf(w);
  if (over.isEmpty()) {
    // Drawn beside the children only; what it covers of an earlier drawing is gone there too.
    Clear(o, QRegion(drawn));
    return;
  }
  if (!o) o = new OverlayWidget(w->widget);
  QRect geometry(ClientOffsetInWidget(w), w->surface.size());
  if (o->image.size() != w->surface.size()) {
    o->image = QImage(w->surface.size(), QImage::Format_ARGB32_Premultiplied);
    o->image.fill(Qt::transparent);
  }
  if (o->geometry() != geometry) o->setGeometry(geometry);
  // Beside the children the window's own surface shows the drawing already.
  Clear(o, QRegion(drawn) - over);
  QPainter p(&o->image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.setClipRegion(over);
  p.drawImage(0, 0, w->surface);
  p.end();
  o->raise();
  o->show();
  o->update(over);
}

void OverlayInvalidated(Window* w, const QRegion& region) {
  if (!w || region.isEmpty()) return;
  Clear(OverlayOf(w), region);
  if (!(w->style & WS_CHILD) || !w->parent) return;
  Window* p = Find(w->parent);
  OverlayWidget* o = OverlayOf(p);
  if (!o) return;
  RECT in = Insets(w);
  Clear(o, region.translated(w->rect.left + in.left, w->rect.top + in.top));
}

}  // namespace winuser
