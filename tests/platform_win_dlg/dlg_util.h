#pragma once
// A dialog procedure that records what dialogs of the tests are told, and a pump that runs
// modeless dialogs' keys through IsDialogMessage as a program's loop does.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <utility>
#include <vector>

#include "tests/platform_win_dlg/fixture/ids.h"
#include "tests/support/qt_fixture.h"
#include "win_ctl.h"

namespace dlgtest {

inline HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(1); }

struct Command {
  int id;
  int code;
  HWND from;
};
struct Scroll {
  UINT msg;
  int code;
  int pos;
};

// What the dialogs of one test heard. kPass from the hook lets RecordingProc answer.
const INT_PTR kPass = -12345;
struct DlgLog {
  std::vector<Command> commands;
  std::vector<UINT> notifies;
  std::vector<SYSTEMTIME> times;
  std::vector<Scroll> scrolls;
  std::vector<UINT> messages;
  std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> hook;
  bool endOnButtons = true;

  int Count(int id, int code) const {
    int n = 0;
    for (const Command& c : commands)
      if (c.id == id && c.code == code) ++n;
    return n;
  }
  bool Heard(UINT msg) const {
    for (UINT m : messages)
      if (m == msg) return true;
    return false;
  }
};

inline DlgLog& Log() {
  static DlgLog log;
  return log;
}

inline INT_PTR CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  DlgLog& log = Log();
  log.messages.push_back(m);
  if (log.hook) {
    INT_PTR r = log.hook(h, m, w, l);
    if (r != kPass) return r;
  }
  switch (m) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      log.commands.push_back({LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l)});
      if (log.endOnButtons && HIWORD(w) == BN_CLICKED && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL))
        EndDialog(h, LOWORD(w));
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(l);
      log.notifies.push_back(n->code);
      if (n->code == DTN_DATETIMECHANGE) log.times.push_back(reinterpret_cast<const NMDATETIMECHANGE*>(l)->st);
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      log.scrolls.push_back({m, LOWORD(w), SHORT(HIWORD(w))});
      return TRUE;
    default:
      return FALSE;
  }
}

// Runs queued messages through the dialog's keyboard handling, and Qt, for about ms.
inline void PumpDialog(HWND dialog, int ms = 50) {
  QElapsedTimer t;
  t.start();
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageA(dialog, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
  } while (t.elapsed() < ms);
}

// Where a control sits in its dialog's client area.
inline RECT ClientRectOf(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(dialog, &a);
  ScreenToClient(dialog, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

inline POINT Center(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class DlgFixture : public qtest_support::QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    Log() = DlgLog();
  }
  void TearDown() override {
    Log() = DlgLog();
    QtFixture::TearDown();
  }
};

}  // namespace dlgtest
