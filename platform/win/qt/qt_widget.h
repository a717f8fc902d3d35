#pragma once
// The widget that shows a plain window: it paints the window's surface and non-client border.
#include <QWidget>

#include "win_types.h"

namespace winuser {

class PlainWidget : public QWidget {
 public:
  PlainWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
  HWND hwnd() const { return hwnd_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND hwnd_;
};

// Widget of any window is tagged with its handle so the input filter finds it quickly.
void TagWidget(QWidget* widget, HWND hwnd);
void UntagWidget(QWidget* widget);

}  // namespace winuser
