// One QApplication per test process: widgets, fonts and image grabs need it.
#include <QApplication>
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
#if defined(__SANITIZE_ADDRESS__)
  // The leak check runs while every library is still loaded: at exit, libraries with
  // thread-local data that Qt's plugins brought in may be gone, and the check would read
  // their freed blocks through the thread's table.
  __lsan_do_leak_check();
#endif
  return result;
}
