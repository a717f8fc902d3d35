/*
 * Shared plumbing for the standard controls: bounded text copies, WM_COMMAND notices to the
 * parent, parent-chosen colours, fonts and class registration. Colours are pulled, not pushed:
 * FollowCtlColor installs a filter that, at each paint event, asks the parent through AskColors
 * and writes the answer into the widget's palette before Qt paints. HandleFont keeps the font
 * handle in the control's state and applies it to the widget. RegisterAll does its work once per
 * process and must have run before a window of these classes is created; both InitCommonControls
 * entry points lead to it.
 */
#include "platform/win/ctl/ctl_common.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPalette>

#include <cstring>

#include "win_text.h"

namespace winctl {

LRESULT CopyOut(const std::string& text, LPSTR buf, WPARAM max) {
  if (!buf || max == 0) return 0;
  // One byte is kept back for the terminator: with max 4, "abcdef" gives "abc" and a return of 3.
  size_t n = wintext::FitBytes(text, size_t(max) - 1);
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return LRESULT(n);
}

QString WithoutPrefix(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      // Skips the second "&" of a pair, so "a&&b&c" becomes "a&bc"; a "&" at the very end has no
      // partner and is dropped.
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

void Notify(HWND hwnd, int code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), LPARAM(hwnd));
}

Colors AskColors(HWND hwnd, UINT msg, int defaultBack, int defaultText) {
  Colors c;
  c.back = WinColor(GetSysColor(defaultBack));
  c.text = WinColor(GetSysColor(defaultText));
  HWND parent = GetParent(hwnd);
  if (!parent) return c;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return c;
  // The scratch DC starts with the default colours, so a parent that returns a brush but sets no
  // text colour still yields a sensible one from GetTextColor.
  SetTextColor(dc, GetSysColor(defaultText));
  SetBkColor(dc, GetSysColor(defaultBack));
  HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, msg, WPARAM(dc), LPARAM(hwnd)));
  if (brush) {
    c.back = WinBrushColor(brush);  // invalid for a hollow brush
    c.text = WinColor(GetTextColor(dc));
  }
  DeleteDC(dc);
  return c;
}

namespace {

class ColorFilter : public QObject {
 public:
  ColorFilter(QWidget* widget, HWND hwnd, UINT (*message)(HWND), int roles, bool fill)
      : QObject(widget), widget_(widget), hwnd_(hwnd), message_(message), roles_(roles), fill_(fill) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    // Returning false lets the paint go on; the filter only prepares the palette for it.
    if (e->type() != QEvent::Paint || !widget_ || !IsWindow(hwnd_)) return false;
    UINT msg = message_(hwnd_);
    bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    Colors c = AskColors(hwnd_, msg, window ? COLOR_WINDOW : COLOR_3DFACE,
                         window || msg == WM_CTLCOLORSTATIC ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
    Apply(c);
    // The filter also sits on the viewport and the children, so the fill is done just for the
    // widget's own paint event.
    if (fill_ && o == widget_ && c.back.isValid()) {
      QPainter p(widget_);
      p.fillRect(widget_->rect(), c.back);
    }
    return false;
  }

 private:
  void Apply(const Colors& c) {
    QPalette pal = widget_->palette();
    QPalette before = pal;
    // Only the Active and Inactive groups are set, so disabled text keeps the palette's own
    // disabled colour.
    auto setText = [&](QPalette::ColorRole role) {
      pal.setColor(QPalette::Active, role, c.text);
      pal.setColor(QPalette::Inactive, role, c.text);
    };
    if (roles_ & kWindowRoles) {
      if (c.back.isValid()) pal.setColor(QPalette::Window, c.back);
      setText(QPalette::WindowText);
    }
    if (roles_ & kBaseRoles) {
      if (c.back.isValid()) pal.setColor(QPalette::Base, c.back);
      setText(QPalette::Text);
    }
    if (roles_ & kButtonText) setText(QPalette::ButtonText);
    // This runs inside a paint event, and setPalette schedules a repaint; setting an unchanged
    // palette each time could keep the widget repainting.
    if (pal != before) widget_->setPalette(pal);
  }

  QPointer<QWidget> widget_;
  HWND hwnd_;
  UINT (*message_)(HWND);
  int roles_;
  bool fill_;
};

}  // namespace

void FollowCtlColor(QWidget* widget, HWND hwnd, UINT (*message)(HWND), int roles, bool fillBack) {
  // The widget is the filter's parent and deletes it.
  auto* f = new ColorFilter(widget, hwnd, message, roles, fillBack);
  widget->installEventFilter(f);
  // A scroll area draws its content in the viewport, which gets paint events of its own.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(f);
  for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->installEventFilter(f);
}

bool HandleFont(Control* c, UINT msg, WPARAM wp, LRESULT* result) {
  if (msg == WM_SETFONT) {
    c->font = reinterpret_cast<HFONT>(wp);
    // A null font is stored, but the widget keeps the font it had.
    if (c->widget() && c->font) c->widget()->setFont(WinQFont(c->font));
    *result = 0;
    return true;
  }
  if (msg == WM_GETFONT) {
    *result = LRESULT(c->font);
    return true;
  }
  return false;
}

void RegisterControlClass(const char* name, WNDPROC proc, WinWidgetFactory factory, LPCSTR cursor) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(nullptr, cursor ? cursor : IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassWidgetA(&wc, factory);
}

int CompareNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterButton();
  RegisterStatic();
  RegisterEdit();
  RegisterListBox();
  RegisterComboBox();
  RegisterTrackbar();
  RegisterDateTime();
}

}  // namespace winctl

void InitCommonControls() { winctl::RegisterAll(); }

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
  if (!icc) return FALSE;
  winctl::RegisterAll();
  return TRUE;
}
