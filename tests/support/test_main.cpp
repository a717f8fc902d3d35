// One QApplication per test process: widgets, fonts and image grabs need it.
#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  int result = RUN_ALL_TESTS();
  // Qt draws and converts large pictures on its pool's threads; they end here, so that no thread
  // is winding down while the leak check looks at the threads.
  QThreadPool::globalInstance()->waitForDone();
#if defined(__SANITIZE_ADDRESS__)
  // The check runs while every library is still loaded, before the program winds down.
  __lsan_do_leak_check();
#endif
  return result;
}
