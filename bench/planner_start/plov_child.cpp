// The planner as the start-up benchmark starts it: the program's own start (the same libraries
// as Plov) with a driver that answers the password gate with Enter (the password is
// remembered) and takes the splash away with a key. It writes "mapped" when the gate is first
// exposed and "painted" once the first page has been painted with the splash gone, then idles
// on that page until it is killed.
#include <afxext.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "platform/mss/mss_preload.h"
#include "win_start.h"
#include "planner/app/SplashWnd.h"
#include "win_qt.h"

namespace {

const char kGateTitle[] = "Telvo's Vrel, Dun Vize Dureraz";

void Say(const char* line, size_t n) {
  if (write(1, line, n) < 0) _exit(2);
}

CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd); }

class StartDriver : public QObject {
 public:
  StartDriver() {
    qApp->installEventFilter(this);
    tick_.setInterval(1);
    QObject::connect(&tick_, &QTimer::timeout, [this] { Step(); });
    tick_.start();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!mapped_ && e->type() == QEvent::Expose) {
      HWND gate = ::FindWindowA(WC_DIALOG, kGateTitle);
      QWidget* w = gate ? WinWidget(gate) : nullptr;
      if (w && w->window()->windowHandle() == o) {
        mapped_ = true;
        Say("mapped\n", 7);
      }
    }
    if (e->type() == QEvent::Paint && !painted_ && Frame()) {
      CWnd* page = Frame()->m_wndSplitCols.m_hWnd ? Frame()->m_wndSplitCols.GetPane(0, 1) : nullptr;
      auto* w = qobject_cast<QWidget*>(o);
      if (page && w && WinFromWidget(w) == page->m_hWnd && Frame()->IsWindowVisible()) painted_ = true;
    }
    return false;
  }

 private:
  void Step() {
    if (!gateAnswered_) {
      if (!mapped_) return;  // a user answers a gate they see
      HWND gate = ::FindWindowA(WC_DIALOG, kGateTitle);
      if (gate && ::IsWindowVisible(gate)) {
        HWND focus = ::GetFocus();
        HWND to = focus ? focus : gate;
        ::PostMessageA(to, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageA(to, WM_KEYUP, VK_RETURN, 0xC0000001);
        gateAnswered_ = true;
      }
      return;
    }
    if (!keySent_) {
      if (SplashWnd::c_pSplashWnd && Frame() && Frame()->IsWindowVisible()) {
        HWND focus = ::GetFocus();
        ::PostMessageA(focus ? focus : Frame()->m_hWnd, WM_KEYDOWN, VK_SPACE, 1);
        keySent_ = true;
      }
      return;
    }
    if (SplashWnd::c_pSplashWnd || !painted_) return;
    tick_.stop();
    Say("painted\n", 8);
  }

  QTimer tick_;
  bool mapped_ = false, gateAnswered_ = false, keySent_ = false, painted_ = false;
};

}  // namespace

CWinApp* volatile g_pTheApp = &theApp;

int main(int argc, char** argv) {
  MssLoadSoon();  // the sound libraries and the fonts load beside Qt's start
  WinLoadFontsSoon();
  QApplication app(argc, argv);
  StartDriver driver;
  return AfxWinMain(argc, argv);
}
