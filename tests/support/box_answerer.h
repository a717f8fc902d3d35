/*
 * A 15 ms timer scans the top-level widgets from whichever Qt event loop runs, even a modal box's
 * own, so a blocked test continues.
 */
#pragma once
// Answers every message box that shows (OK), keeping its caption and text, in order.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace plovtest {

struct Box {
  std::string caption;
  std::string text;
};

class BoxAnswerer {
 public:
  BoxAnswerer() {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && !box->property("answered").toBool()) {
          // The mark keeps a later tick from recording a still visible box twice.
          box->setProperty("answered", true);
          boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
          box->accept();
        }
      }
    });
    timer_.start();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Box& b : boxes) out.push_back(b.text);
    return out;
  }
  std::vector<Box> boxes;

 private:
  // Declared after boxes, so it is destroyed first and its callback cannot outlive them.
  QTimer timer_;
};

}  // namespace plovtest
