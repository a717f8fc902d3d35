// The month's picture from the calendar's header button.
#include "tests/planner_cald/cald_fixture.h"

#include <QImage>

#include "planner/dialogs/MnthPicDilg.h"

using namespace caldtest;

namespace {

// Runs the month picture dialog modally while a single-shot timer acts inside DoModal's loop: it
// notes what has played, grabs the window and clicks the picture. The results go into locals of
// the test and are checked once the dialog has returned.
class MonthPicture : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    // Has to come before a dialog that hosts OLE controls is created.
    AfxEnableControlContainer();
    for (int n : {101, 104, 115}) Sound("Audio/CHAR%4.4d.Wav", n);
  }
};

TEST_F(MonthPicture, MarchShowsItsPictureSpeaksOnceAndAClickCloses) {
  // Gives the installation the real pictures under the relative folder the dialog reads from.
  std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
  bool voiceOnShow = false, openEffect = false, spokeAgain = true, closeEffect = false;
  QImage shown;
  RECT rc{};
  MnthPicDilg dlg;
  dlg.SetMonth(3);
  QTimer::singleShot(200, [&] {
    HWND h = dlg.m_hWnd;
    voiceOnShow = Played(104);
    openEffect = Played(11);
    ::GetWindowRect(h, &rc);
    shown = Grab(h);
    // Dropped before the click, so that Played after DoModal tells of the closing alone.
    Forget(104);
    Forget(10);
    MouseClick(dlg.m_Picture.m_hWnd, POINT{100, 100});
  });
  EXPECT_EQ(dlg.DoModal(), -1);
  spokeAgain = Played(104);
  closeEffect = Played(10);
  EXPECT_TRUE(voiceOnShow);
  EXPECT_TRUE(openEffect);
  EXPECT_FALSE(spokeAgain) << "the line plays as the picture shows, not as it closes";
  EXPECT_TRUE(closeEffect);
  EXPECT_EQ(rc.right - rc.left, 654);
  EXPECT_EQ(rc.bottom - rc.top, 586);
  // The March picture fills the popup.
  QImage want(QString::fromStdString(std::string(PLOV_MEDIA_DIR) + "/Elements/BMPs/Calendar/Month03.bmp"));
  ASSERT_FALSE(want.isNull());
  ASSERT_FALSE(shown.isNull());
  QImage scaled = want.convertToFormat(QImage::Format_RGB32).scaled(shown.size());
  QImage got = shown.convertToFormat(QImage::Format_RGB32);
  int same = 0, all = 0;
  // Samples a grid with a step of 7 pixels; red and green may each be off by up to 39, which
  // leaves room for differences in scaling.
  for (int y = 5; y < got.height(); y += 7)
    for (int x = 5; x < got.width(); x += 7, ++all)
      if (std::abs(qRed(got.pixel(x, y)) - qRed(scaled.pixel(x, y))) < 40 &&
          std::abs(qGreen(got.pixel(x, y)) - qGreen(scaled.pixel(x, y))) < 40)
        ++same;
  // In integers: of 1000 samples more than 800 must match.
  EXPECT_GT(same, all * 8 / 10);
}

TEST_F(MonthPicture, AnUnreadablePictureStillOpensSpeaksAndCloses) {
  // The file exists but cannot be decoded, so the failure is in reading the picture and not in
  // finding it.
  install().write("Elements/BMPs/Calendar/Month12.bmp", "not a picture");
  bool spoke = false;
  MnthPicDilg dlg;
  dlg.SetMonth(12);
  QTimer::singleShot(200, [&] {
    spoke = Played(115);
    MouseClick(dlg.m_Picture.m_hWnd, POINT{50, 50});
  });
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(spoke);
  EXPECT_TRUE(Played(10));
}

}  // namespace
