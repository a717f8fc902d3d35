// Plov: the planner. The window system runs on Qt; the class library runs the application
// object, theApp.
#include <QApplication>

#include "planner/app/PlovApp.h"
#include "platform/mss/mss_preload.h"
#include "win_start.h"

int main(int argc, char** argv) {
  MssLoadSoon();  // the sound libraries and the fonts load beside Qt's start
  WinLoadFontsSoon();
  QApplication app(argc, argv);
  if (AfxGetApp() != &theApp) return -1;  // the class library runs this program's application object
  return AfxWinMain(argc, argv);
}
