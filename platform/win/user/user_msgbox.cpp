// MessageBoxA: a Qt message box run modally by our own message loop, so the thread's timers
// and windows keep going while it is up.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <vector>

#include "platform/win/user/user_internal.h"

namespace {

// Shows a Qt message box and translates between the platform's button numbers and Qt's standard
// buttons. ChoicesFor gives the buttons in platform order, and that order also decides the default
// button and the fallback result. MessageBoxA disables the owner's top-level window, pumps the
// thread's messages until the box finishes, then maps the clicked button back to its id. The owner
// is enabled again only if it was enabled before.
struct Choice {
  QMessageBox::StandardButton button;
  int id;
};

std::vector<Choice> ChoicesFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

// Types with no icon bits, or with unlisted ones, show no icon.
QMessageBox::Icon IconFor(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!qApp) return 0;
  winuser::InstallInputFilter();
  HWND top = owner ? winuser::TopLevelOf(owner) : nullptr;
  QWidget* parent = top ? WinWidget(top) : nullptr;
  std::vector<Choice> choices = ChoicesFor(type);
  QMessageBox::StandardButtons buttons;
  for (const Choice& c : choices) buttons |= c.button;

  // The box may be deleted along with its parent while messages are dispatched. The QPointer then
  // turns null, which ends the loop below and skips the cleanup.
  QPointer<QMessageBox> box = new QMessageBox(IconFor(type), QString(), WinQString(text ? text : ""), buttons, parent);
  // No caption at all is "Error"; an empty one stays empty.
  WinSetWidgetTitle(box, caption ? caption : "Error");
  box->setWindowModality(Qt::ApplicationModal);
  // The default button is stored as an index in bits 8 and up: MB_DEFBUTTON2 is 0x100 and gives 1,
  // the second choice. An index past the last button is ignored.
  size_t def = (type & MB_DEFMASK) >> 8;
  if (def < choices.size()) box->setDefaultButton(choices[def].button);
  int cancelId = 0;
  for (const Choice& c : choices)
    if (c.id == IDCANCEL) cancelId = IDCANCEL;
  // A lone OK button also answers Escape. Yes/No and Abort/Retry/Ignore leave cancelId at 0 and
  // get no escape button from here.
  if (choices.size() == 1) cancelId = IDOK;
  if (cancelId) {
    for (const Choice& c : choices)
      if (c.id == cancelId) box->setEscapeButton(c.button);
  }

  bool ownerWasEnabled = top && IsWindowEnabled(top);
  if (ownerWasEnabled) EnableWindow(top, FALSE);

  bool done = false;
  QObject::connect(box, &QMessageBox::finished, [&done](int) {
    done = true;
    // Wakes our loop, which may be waiting for Qt.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
  });
  box->show();
  winuser::RaiseWidget(box);
  box->activateWindow();

  bool quit = false;
  WPARAM quitCode = 0;
  while (!done && box) {
    MSG m;
    BOOL r = GetMessageA(&m, nullptr, 0, 0);
    if (r == 0) {
      // GetMessageA has taken WM_QUIT off the queue, so its exit code is kept and posted again at
      // the end for the caller's own loop.
      quit = true;
      quitCode = m.wParam;
      break;
    }
    if (r == -1) break;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }

  // Used when no button was clicked: the cancel id if there is one, else the last choice, such as
  // IDNO for Yes/No.
  int result = cancelId ? cancelId : (choices.empty() ? IDOK : choices.back().id);
  if (box) {
    QAbstractButton* clicked = box->clickedButton();
    if (clicked) {
      QMessageBox::StandardButton sb = box->standardButton(clicked);
      for (const Choice& c : choices)
        if (c.button == sb) result = c.id;
    }
    box->hide();
    box->deleteLater();
  }
  // The owner may have been destroyed while the loop ran, so its handle is checked before it is
  // enabled and activated.
  if (ownerWasEnabled && IsWindow(top)) {
    EnableWindow(top, TRUE);
    SetActiveWindow(top);
  }
  if (quit) PostQuitMessage(int(quitCode));
  return result;
}
