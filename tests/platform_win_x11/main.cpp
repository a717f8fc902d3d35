// This program's Qt runs on an X server of its own (Xvfb), not offscreen; without one every
// test skips.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/x_server.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  ::testing::InitGoogleTest(&argc, argv);
  const std::string display = listing ? std::string() : xtest_support::TestDisplay();
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
