// Plov: the planner. The window system runs on Qt; the class library runs the application
// object, theApp.
#include <QApplication>

#include "planner/app/PlovApp.h"

// theApp lives in the planner's library and nothing calls it by name: this reference, which the
// optimiser may not drop, links it into the program.
CWinApp* volatile g_pTheApp = &theApp;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return AfxWinMain(argc, argv);
}
