#pragma once
// Shared pieces of the standard controls: per-window state, notifications to the parent, the
// WM_CTLCOLOR* colours applied to the Qt widget, text conversion and class registration.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "win_ctl.h"
#include "win_qt.h"

namespace winctl {

// The text of our windows is UTF-8, as the window layer keeps it.
inline QString ToQ(const char* s) { return WinQString(s ? s : ""); }
inline QString ToQ(const std::string& s) { return WinQString(s); }
inline std::string FromQ(const QString& s) { return WinString(s); }
// Copies text into buf the way WM_GETTEXT does: cut to max-1 bytes between characters,
// terminated; returns the count.
LRESULT CopyOut(const std::string& text, LPSTR buf, WPARAM max);
// "&&" stays "&", a lone "&" (an access key mark) is dropped.
QString WithoutPrefix(const QString& text);

// Per-window state of a control; a QObject so signal connections end with it.
class Control : public QObject {
 public:
  explicit Control(HWND hwnd) : hwnd_(hwnd) {}
  HWND hwnd() const { return hwnd_; }
  DWORD style() const { return DWORD(GetWindowLongA(hwnd_, GWL_STYLE)); }
  int id() const { return GetDlgCtrlID(hwnd_); }
  QWidget* widget() const { return widget_; }
  void setWidget(QWidget* w) { widget_ = w; }
  HFONT font = nullptr;
  bool creating = true;  // no notifications for what WM_CREATE sets up

 private:
  HWND hwnd_;
  QPointer<QWidget> widget_;
};

// A registry of control states by window, one per class module.
template <class T>
class Registry {
 public:
  T* get(HWND h) {
    auto it = map_.find(h);
    return it == map_.end() ? nullptr : it->second.get();
  }
  T* add(HWND h) {
    auto s = std::make_unique<T>(h);
    T* p = s.get();
    map_[h] = std::move(s);
    return p;
  }
  void remove(HWND h) { map_.erase(h); }

 private:
  std::map<HWND, std::unique_ptr<T>> map_;
};

// WM_COMMAND (id, code) with the control's handle, sent to the parent.
void Notify(HWND hwnd, int code);

// The colours a control paints with: what the parent answers to `ctlColorMsg`, or the system's.
struct Colors {
  QColor back;  // invalid: the parent shows through (a hollow brush)
  QColor text;
};
Colors AskColors(HWND hwnd, UINT ctlColorMsg, int defaultBack, int defaultText);

// Before every paint of the widget: asks the parent for colours and puts them into the palette
// roles given (and, with fillBack, fills the widget's background with the brush).
enum ColorRoles { kWindowRoles = 1, kBaseRoles = 2, kButtonText = 4 };
void FollowCtlColor(QWidget* widget, HWND hwnd, UINT (*message)(HWND), int roles, bool fillBack);

// WM_SETFONT / WM_GETFONT for a control.
bool HandleFont(Control* c, UINT msg, WPARAM wp, LRESULT* result);

// Registers one standard control class shown by a factory-made widget.
void RegisterControlClass(const char* name, WNDPROC proc, WinWidgetFactory factory, LPCSTR cursor);

// Class registration of every standard control.
void RegisterButton();
void RegisterStatic();
void RegisterEdit();
void RegisterListBox();
void RegisterComboBox();
void RegisterTrackbar();
void RegisterDateTime();
void RegisterAll();

// A template's SS_ICON / SS_BITMAP static shows (and owns) the numbered module resource.
void StaticShowResource(HWND hwnd, HINSTANCE inst, int ordinal);

// Sorted insertion as the platform's list controls compare (case-insensitive).
int CompareNoCase(const QString& a, const QString& b);

}  // namespace winctl
