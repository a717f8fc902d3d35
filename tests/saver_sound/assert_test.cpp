// A handle outside the slots ends the program with the assertion box.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "tests/saver_sound/sound_fixture.h"

// Leaks of the desktop's libraries that live for the whole process; a death test's child
// ends through exit() with them still held.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libfreetype\nleak:libQt6\nleak:libdbus\nleak:libglib\nleak:libSDL2\n"
         "leak:libasound\nleak:libpulse\nleak:libgobject\n";
}

namespace savertest {
namespace {

// Tells what the box that comes up says (line ends as "|") and closes it, so the program
// can go on to its end.
void DismissBoxes() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    std::fprintf(stderr, "box [%s]", w->windowTitle().toUtf8().constData());
    for (QLabel* label : w->findChildren<QLabel*>())
      std::fprintf(stderr, " <%s>", label->text().replace('\n', '|').toUtf8().constData());
    std::fprintf(stderr, "\n");
    w->close();
  });
  timer->start(20);
}

using SoundDeathTest = SoundTest;

TEST_F(SoundDeathTest, HandleOutsideTheSlotsEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(Start(), 0);
  EXPECT_EXIT(
      {
        DismissBoxes();
        SndIsPlaying(200);
      },
      ::testing::ExitedWithCode(255),
      "box \\[Error\\].*<Expression: \\| 'BETWEEN\\(0,hSnd,pSS->m_nMaxSnds-1\\)' \\| caused an assertion in "
      "\\| File [^ ]*sound_engine.cpp at line [0-9]+>");
  EXPECT_EXIT(
      {
        DismissBoxes();
        SndIsPlaying(-1);
      },
      ::testing::ExitedWithCode(255), "");
  EXPECT_EQ(SndIsPlaying(199), 0);
}

}  // namespace
}  // namespace savertest
