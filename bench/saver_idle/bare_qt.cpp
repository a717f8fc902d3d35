// A black full-screen window and nothing else: what Qt alone costs to show one, the reference
// for the saver's memory.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  QPalette p = w.palette();
  p.setColor(QPalette::Window, Qt::black);
  w.setPalette(p);
  w.setAutoFillBackground(true);
  w.showFullScreen();
  return app.exec();
}
