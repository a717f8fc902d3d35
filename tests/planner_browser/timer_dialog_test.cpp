// The timer dialog: it ends with -1 on the fifth tick of a timer on its window, or at the first
// left click, whichever comes first; a second dialog counts its own ticks.
#include <QTimer>

#include <functional>

#include "planner/dialogs/TimrDilg.h"
#include "tests/support/planner_fixture.h"

using namespace plovtest;

namespace {

class TimerDialog : public PlannerTest {
 protected:
  // Shows the dialog; act runs once it is up. A dialog still open after five seconds fails.
  int Run(TimrDilg& dlg, std::function<void(HWND)> act) {
    bool acted = false;
    int waited = 0;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
      HWND h = dlg.GetSafeHwnd();
      if (!h || !::IsWindowVisible(h)) return;
      if (!acted) {
        acted = true;
        act(h);
      } else if ((waited += 20) > 5000) {
        ADD_FAILURE() << "the timer dialog is still open";
        ::EndDialog(h, 9999);
      }
    });
    t.start();
    return dlg.DoModal();
  }
};

}  // namespace

TEST_F(TimerDialog, EndsOnItsFifthTickAndSoDoesASecondOne) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    TimrDilg dlg;
    EXPECT_EQ(Run(dlg, [](HWND h) { ::SetTimer(h, 1, 15, nullptr); }), -1);
    EXPECT_EQ(dlg.m_nTicks, 5);
  }
}

TEST_F(TimerDialog, TicksOfAnotherTimerCountToo) {
  TimrDilg dlg;
  EXPECT_EQ(Run(dlg,
                [](HWND h) {
                  ::SetTimer(h, 7, 10, nullptr);
                  ::SetTimer(h, 8, 10, nullptr);
                }),
            -1);
  EXPECT_EQ(dlg.m_nTicks, 5);
}

TEST_F(TimerDialog, EndsAtTheFirstLeftClick) {
  TimrDilg dlg;
  EXPECT_EQ(Run(dlg,
                [](HWND h) {
                  ::SetTimer(h, 1, 1000, nullptr);  // far from its fifth tick
                  MouseClick(h, POINT{10, 10});
                }),
            -1);
  EXPECT_LT(dlg.m_nTicks, 5);
  // a right click does nothing; then the ticks end it
  TimrDilg again;
  EXPECT_EQ(Run(again,
                [](HWND h) {
                  MouseClick(h, POINT{10, 10}, Qt::RightButton);
                  ::SetTimer(h, 1, 15, nullptr);
                }),
            -1);
  EXPECT_EQ(again.m_nTicks, 5);
}
