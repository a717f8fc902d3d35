// The anchor of the start-up benchmark: a bare Qt program with one 952 x 666 window, linking Qt
// alone. It writes "mapped" when its window is first exposed and "painted" after its first
// paint, then idles until it is killed, as the planner's child does.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

void Say(const char* line, size_t n) {
  if (write(1, line, n) < 0) _exit(2);
}

class Watch : public QObject {
 public:
  explicit Watch(QWidget* w) : w_(w) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!mapped_ && e->type() == QEvent::Expose && w_->windowHandle() == o) {
      mapped_ = true;
      Say("mapped\n", 7);
    } else if (!painted_ && e->type() == QEvent::Paint && o == w_) {
      painted_ = true;
      QTimer::singleShot(0, [] { Say("painted\n", 8); });
    }
    return false;
  }

 private:
  QWidget* w_;
  bool mapped_ = false, painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.resize(952, 666);
  Watch watch(&w);
  w.show();
  return app.exec();
}
