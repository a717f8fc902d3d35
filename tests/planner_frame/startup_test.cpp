// The planner's whole start-up, run for real: the gate first, then the document and the frame
// with the splash over it, the greeting, the maximized frame on the calendar; and the end.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include "planner/app/SplashWnd.h"
#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"
#include "tests/planner_frame/frame_fixture.h"
#include "win_qt.h"

using namespace frame_test;
using namespace qtest_support;

namespace {

// Counts top-level widgets shown and notes what the program had done when the frame was first
// shown maximized.
class ShowWatcher : public QObject {
 public:
  ShowWatcher() { qApp->installEventFilter(this); }
  ~ShowWatcher() override { qApp->removeEventFilter(this); }
  int topLevelShows = 0;
  bool sawMaximized = false;
  int greetingsAtMaximize = -1;
  bool splashAtMaximize = false;
  std::vector<std::string> menuAtFirstShow;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow()) return false;
    if (e->type() == QEvent::Show) {
      HWND h = WinFromWidget(w);
      // the gate itself does not count
      if (h && h != ::FindWindowA(WC_DIALOG, "Telvo's Vrel, Dun Vize Dureraz")) ++topLevelShows;
      if (h && Frame() && h == Frame()->m_hWnd && menuAtFirstShow.empty())
        menuAtFirstShow = BarTexts(::GetMenu(h));
    }
    if (e->type() == QEvent::WindowStateChange && (w->windowState() & Qt::WindowMaximized) && !sawMaximized) {
      HWND h = WinFromWidget(w);
      if (h && Frame() && h == Frame()->m_hWnd) {
        sawMaximized = true;
        greetingsAtMaximize = GreetingSlotsLoaded();
        splashAtMaximize = SplashWnd::c_pSplashWnd != nullptr;
      }
    }
    return false;
  }
};

// Counts the key messages a window receives, then lets its own procedure have them.
struct KeySpy {
  static KeySpy*& Current() {
    static KeySpy* p = nullptr;
    return p;
  }
  HWND hwnd = nullptr;
  WNDPROC old = nullptr;
  int downs = 0, ups = 0;
  void Attach(HWND h) {
    hwnd = h;
    Current() = this;
    old = (WNDPROC)::SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)&Proc);
  }
  void Detach() {
    if (hwnd && ::IsWindow(hwnd)) ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)old);
    Current() = nullptr;
  }
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    KeySpy* s = Current();
    if (m == WM_KEYDOWN) ++s->downs;
    if (m == WM_KEYUP) ++s->ups;
    return ::CallWindowProcA(s->old, h, m, w, l);
  }
};

}  // namespace

TEST_F(PlannerTest, CancellingTheGateEndsTheProgramWithNoWindowAndTheSoundShutDown) {
  ShowWatcher shows;
  Gate().answer = IDCANCEL;
  Script script;
  script.Run({"/CD=E:\\"});
  EXPECT_EQ(Gate().calls, 1);
  EXPECT_TRUE(Gate().soundUp);  // started before the gate
  EXPECT_FALSE(Gate().anyWindow);
  EXPECT_EQ(shows.topLevelShows, 0);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(SplashWnd::c_pSplashWnd, nullptr);
  EXPECT_EQ(pSS, nullptr);  // shut down at exit all the same
  EXPECT_STREQ(g_szCdRoot, "E:\\");
  EXPECT_FALSE(script.finished());  // the message loop never ran
}

TEST_F(PlannerTest, StartUpRunsInOrderAndEndsWithTheSoundShutDown) {
  ShowWatcher shows;
  Script script;
  CMainFrame* frame = nullptr;
  script.Then([&] {
    frame = Frame();
    EXPECT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsZoomed());
    // the greeting played once, before the frame was shown maximized over the screen
    EXPECT_EQ(GreetingSlotsLoaded(), 1);
    EXPECT_TRUE(shows.sawMaximized);
    EXPECT_EQ(shows.greetingsAtMaximize, 1);
    EXPECT_TRUE(shows.splashAtMaximize);
    // the first page is the calendar; the template's menu was replaced before it could be seen
    EXPECT_EQ(frame->GetActiveView(), CaldView(2));
    EXPECT_EQ(shows.menuAtFirstShow, (std::vector<std::string>{"&File", "&Go", "&Rorido Zeviz", "&Help"}));
    EXPECT_EQ(g_uUpdateReminderMsg, ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE"));
    EXPECT_STREQ(theApp.m_pszRegistryKey, "Kaldrune Inc");
    return true;
  });
  script.Run();
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(Gate().calls, 1);
  EXPECT_FALSE(Gate().anyWindow);  // nothing was made before the gate let start-up pass
  EXPECT_STREQ(g_szCdRoot, "E:\\");
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);  // E&xit took the frame
  EXPECT_EQ(pSS, nullptr);
}

TEST_F(PlannerTest, TheSplashShowsOverTheFrameAndTheKeyThatHidesItGoesNowhere) {
  Script script;
  KeySpy spy;
  script
      .Then([&] {
        SplashWnd* splash = SplashWnd::c_pSplashWnd;
        EXPECT_NE(splash, nullptr);
        if (!splash) return true;
        EXPECT_TRUE(splash->IsWindowVisible());
        EXPECT_EQ(::GetWindow(splash->m_hWnd, GW_OWNER), Frame()->m_hWnd);  // kept above the frame
        HWND focus = ::GetFocus();
        EXPECT_NE(focus, nullptr);
        spy.Attach(focus ? focus : Frame()->m_hWnd);
        KeyPress(spy.hwnd, Qt::Key_A, "a");
        return true;
      })
      .Then([&] { return SplashWnd::c_pSplashWnd == nullptr; })
      .Then([&] {
        KeyRelease(spy.hwnd, Qt::Key_A, "a");
        return true;
      })
      .Then([&] { return spy.ups > 0; })
      .Then([&] {
        EXPECT_EQ(spy.downs, 0);  // taken by the splash
        EXPECT_EQ(spy.ups, 1);    // its release was not
        KeyClick(spy.hwnd, Qt::Key_B, "b");
        return true;
      })
      .Then([&] { return spy.downs > 0; })
      .Then([&] {
        spy.Detach();
        return true;
      });
  script.Run();
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(spy.downs, 1);
}

TEST_F(PlannerTest, AMouseButtonAlsoTakesTheSplashAway) {
  Script script;
  script
      .Then([&] {
        SplashWnd* splash = SplashWnd::c_pSplashWnd;
        EXPECT_NE(splash, nullptr);
        if (splash) MousePress(splash->m_hWnd, POINT{10, 10});
        return true;
      })
      .Then([&] { return SplashWnd::c_pSplashWnd == nullptr; })
      .Then([&] {
        MouseRelease(Frame()->m_hWnd, POINT{10, 10});
        return true;
      });
  script.Run();
  EXPECT_TRUE(script.finished());
}

TEST_F(PlannerTest, WithoutInputTheSplashGoesSevenAndAHalfSecondsLater) {
  Script script;
  QElapsedTimer sinceLoop;
  qint64 goneAfterLoop = -1, goneAfterGate = -1;
  script
      .Then([&] {
        sinceLoop.start();
        EXPECT_NE(SplashWnd::c_pSplashWnd, nullptr);
        return true;
      })
      .Then([&] {
        if (SplashWnd::c_pSplashWnd) return false;
        goneAfterLoop = sinceLoop.elapsed();
        goneAfterGate = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              Gate().at)
                            .count();
        return true;
      });
  script.Run({}, 20000);
  ASSERT_TRUE(script.finished());
  // its timer starts when the frame is made, after the gate, and fires only in the loop
  EXPECT_GE(goneAfterGate, 7500);
  EXPECT_GE(goneAfterLoop, 0);
  EXPECT_LE(goneAfterLoop, 7500 + 2500);
}

TEST_F(PlannerTest, WithATableMissingTheDocumentIsNotMadeAndStartUpEndsAfterTellingWhy) {
  OnDatabase("DROP TABLE [Tasks]");
  std::vector<std::string> boxes;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible()) {
        boxes.push_back(box->text().toStdString());
        box->reject();
      }
    }
  });
  answer.start();
  Script script;
  script.Run();
  EXPECT_FALSE(script.finished());
  EXPECT_EQ(Gate().calls, 1);
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_NE(boxes.front().find("Tasks"), std::string::npos) << boxes.front();  // what the engine said
  EXPECT_EQ(boxes.back(), "Failed to create empty document.");
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(SplashWnd::c_pSplashWnd, nullptr);
  EXPECT_EQ(pSS, nullptr);
}
