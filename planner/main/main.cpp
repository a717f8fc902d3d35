// Plov: the planner. The window system runs on Qt; the class library runs the application
// object, theApp.
#include <QApplication>

#include "PlovApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // theApp lives in the planner's library: naming it here links it into the program
  CWinApp* pApp = &theApp;
  (void)pApp;
  return AfxWinMain(argc, argv);
}
