// Plov: the planner. The window system runs on Qt; the class library runs the application
// object, theApp.
#include <QApplication>

#include "planner/app/PlovApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (AfxGetApp() != &theApp) return -1;  // the class library runs this program's application object
  return AfxWinMain(argc, argv);
}
