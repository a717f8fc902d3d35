// The date-time picker ("SysDateTimePick32") over QDateTimeEdit: a date (short, long) or a time,
// with up-down arrows or a drop-down calendar; the user's changes reach the parent as
// DTN_DATETIMECHANGE in WM_NOTIFY.
#include <QDateTimeEdit>

#include "platform/win/ctl/ctl_common.h"
#include "platform/crt/crt_time.h"

namespace winctl {
namespace {

class DateTime : public Control {
 public:
  using Control::Control;
  QDateTimeEdit* edit = nullptr;
  // Above zero while a message sets the value; Changed then sends nothing.
  int programmatic = 0;
};

Registry<DateTime>& Pickers() {
  static Registry<DateTime> r;
  return r;
}

void ToSystemTime(const QDateTime& dt, SYSTEMTIME* st) {
  QDate d = dt.date();
  QTime t = dt.time();
  st->wYear = WORD(d.year());
  st->wMonth = WORD(d.month());
  // Qt numbers Monday 1 to Sunday 7, so the remainder moves only Sunday: 7 % 7 = 0, while 1 % 7 =
  // 1.
  st->wDayOfWeek = WORD(d.dayOfWeek() % 7);  // Sunday is 0
  st->wDay = WORD(d.day());
  st->wHour = WORD(t.hour());
  st->wMinute = WORD(t.minute());
  st->wSecond = WORD(t.second());
  st->wMilliseconds = WORD(t.msec());
}

bool FromSystemTime(const SYSTEMTIME* st, QDateTime* out) {
  QDate d(st->wYear, st->wMonth, st->wDay);
  QTime t(st->wHour, st->wMinute, st->wSecond, st->wMilliseconds);
  // Qt rejects impossible values such as 31 February, or month 0 of a zeroed struct; *out then
  // stays untouched. wDayOfWeek is not consulted.
  if (!d.isValid() || !t.isValid()) return false;
  *out = QDateTime(d, t);
  return true;
}

QString FormatOf(DWORD style) {
  // The styles share bits, so whole values are compared and the order matters.
  // DTS_SHORTDATECENTURYFORMAT (0x0C) contains DTS_LONGDATEFORMAT (0x04) and would show the long
  // date if that were tested first. DTS_TIMEFORMAT (0x09) contains DTS_UPDOWN (0x01), so a plain &
  // test would take a short date with arrows for a time.
  if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) return QStringLiteral("M/d/yyyy");
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return QStringLiteral("h:mm:ss AP");
  if (style & DTS_LONGDATEFORMAT) return QStringLiteral("dddd, MMMM dd, yyyy");
  return QStringLiteral("M/d/yyyy");
}

void Changed(DateTime* p) {
  if (p->programmatic || p->creating) return;
  HWND parent = GetParent(p->hwnd());
  if (!parent) return;
  NMDATETIMECHANGE nm{};
  nm.nmhdr.hwndFrom = p->hwnd();
  nm.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(p->hwnd()));
  nm.nmhdr.code = DTN_DATETIMECHANGE;
  nm.dwFlags = GDT_VALID;
  ToSystemTime(p->edit->dateTime(), &nm.st);
  // nm can live on the stack because SendMessageA returns only after the parent has handled it.
  SendMessageA(parent, WM_NOTIFY, WPARAM(nm.nmhdr.idFrom), LPARAM(&nm));
}

QWidget* MakeDateTime(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  DateTime* p = Pickers().add(hwnd);
  DWORD style = DWORD(cs->style);
  auto* e = new QDateTimeEdit(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(crt::time())), parent);
  e->setDisplayFormat(FormatOf(style));
  bool time = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
  // Without the calendar popup Qt shows the up-down arrows, which is what a time or DTS_UPDOWN
  // asks for.
  e->setCalendarPopup(!time && !(style & DTS_UPDOWN));
  p->edit = e;
  p->setWidget(e);
  // The state is the connection's context object, so the lambda, which holds p, cannot run once
  // the registry has deleted it.
  QObject::connect(e, &QDateTimeEdit::dateTimeChanged, p, [p](const QDateTime&) { Changed(p); });
  return e;
}

LRESULT CALLBACK DateTimeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  DateTime* p = Pickers().get(hwnd);
  if (!p || !p->edit) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT r = 0;
  if (HandleFont(p, msg, wp, &r)) return r;
  switch (msg) {
    case WM_CREATE:
      p->creating = false;
      break;
    case DTM_GETSYSTEMTIME:
      if (!lp) return GDT_ERROR;
      ToSystemTime(p->edit->dateTime(), reinterpret_cast<SYSTEMTIME*>(lp));
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      if (wp != GDT_VALID || !lp) return FALSE;  // no "none" state without DTS_SHOWNONE
      QDateTime dt;
      if (!FromSystemTime(reinterpret_cast<const SYSTEMTIME*>(lp), &dt)) return FALSE;
      // setDateTime emits dateTimeChanged before it returns; the raised counter keeps Changed from
      // reporting the program's own change to the parent.
      ++p->programmatic;
      p->edit->setDateTime(dt);
      --p->programmatic;
      return TRUE;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCDESTROY: {
      // The default handling runs first and its result is kept, since remove deletes p.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      Pickers().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterDateTime() { RegisterControlClass(DATETIMEPICK_CLASSA, DateTimeProc, MakeDateTime, IDC_ARROW); }

}  // namespace winctl
