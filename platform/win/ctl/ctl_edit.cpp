// The "Edit" class: single-line (QLineEdit) and multi-line (QPlainTextEdit) edit controls.
// Typed characters are inserted here rather than by Qt so that the text limit, ES_NUMBER, the
// case styles and the no-scrolling limits hold as on the platform. A multi-line edit's text uses
// "\r\n" line breaks and character positions count them as two, as the platform's do.
// Positions and the text limit count characters (code points), never halves of one.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <QStyle>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/ctl/ctl_common.h"
#include "win_text.h"

namespace winctl {
namespace {

const int kDefaultLimit = 30000;

class Edit : public Control {
 public:
  using Control::Control;
  QLineEdit* line = nullptr;
  QPlainTextEdit* multi = nullptr;
  bool modified = false;
  // Counted as WinCount counts, a multi-line break being two. Only UserInsert enforces it;
  // WM_SETTEXT and EM_REPLACESEL may go beyond it.
  int limit = kDefaultLimit;
  int passwordChar = 0;
  // A counter rather than a flag, so nested changes stay muted until the outermost one ends.
  // UserChanged does nothing while it is above zero.
  int programmatic = 0;  // changes made by messages, not by the user
  wintext::CharGatherer typed;  // WM_CHAR bytes of a character still coming
};

Registry<Edit>& Edits() {
  static Registry<Edit> r;
  return r;
}

UINT EditColorMessage(HWND hwnd) {
  DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
  // Read-only and disabled edits ask as statics do, as on the platform.
  return (style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
}

// ---- text in the platform's form -----------------------------------------------------------
QString QtText(const Edit* e) { return e->line ? e->line->text() : e->multi->toPlainText(); }

// Gives the text as UTF-8 with each "\n" of a multi-line edit widened to "\r\n", so "a\nb" comes
// out as 4 bytes. Working byte by byte is sound because a UTF-8 sequence for another character
// never contains the byte of "\n".
std::string WinText(const Edit* e) {
  std::string t = FromQ(QtText(e));
  if (!e->multi) return t;
  std::string out;
  out.reserve(t.size() + 16);
  for (char c : t) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

QString FromWinText(const char* s, bool multi) {
  QString q = ToQ(s);
  if (!multi) return q;
  // Pairs are folded before lone "\r"; the other way round, "a\r\nb" would turn into two line
  // breaks.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

// Bytes of the text, for the callers' buffers.
int WinLength(const Edit* e) { return int(WinText(e).size()); }

// Characters outside: code points, a multi-line edit's line break as two.
int CharStep(const Edit* e, const QString& t, int i) {
  // The second half of a surrogate pair counts nothing, its first half having counted 1, so the
  // pair makes one character.
  if (t[i].isLowSurrogate() && i > 0 && t[i - 1].isHighSurrogate()) return 0;
  return (e->multi && t[i] == QLatin1Char('\n')) ? 2 : 1;
}

// Length of t in outside characters: in a multi-line edit "a\nb" is 1 + 2 + 1 = 4, though Qt holds
// 3 units.
int WinCount(const Edit* e, const QString& t) {
  int n = 0;
  for (int i = 0; i < t.size(); ++i) n += CharStep(e, t, i);
  return n;
}

// Turns a Qt position (UTF-16 units) into an outside one by counting the text before it. FromWin
// goes the other way; positions must pass through one of the two whenever they cross the message
// interface.
int ToWin(const Edit* e, int qpos) { return WinCount(e, QtText(e).left(qpos)); }

// Walks the text until the next character would pass wpos. For a multi-line "a\nb", 1 gives Qt
// position 1 and 3 gives 2, while 2, the middle of the break, falls back to 1. Negative positions
// and those past the text give its end.
int FromWin(const Edit* e, int wpos) {
  QString t = QtText(e);
  if (wpos < 0) return int(t.size());
  int w = 0;
  for (int i = 0; i < t.size(); ++i) {
    int step = CharStep(e, t, i);
    // A zero step is the low half of a pair; skipping the test there keeps the result from landing
    // inside a character.
    if (step && w + step > wpos) return i;
    w += step;
  }
  return int(t.size());
}

void Selection(const Edit* e, int* start, int* end) {
  if (e->line) {
    if (e->line->hasSelectedText()) {
      *start = e->line->selectionStart();
      *end = *start + int(e->line->selectedText().size());
    } else {
      *start = *end = e->line->cursorPosition();
    }
  } else {
    // With nothing selected both ends equal the caret position, which matches what the single-line
    // branch returns.
    QTextCursor c = e->multi->textCursor();
    *start = c.selectionStart();
    *end = c.selectionEnd();
  }
}

void SetSelection(Edit* e, int start, int end) {
  if (e->line) {
    e->line->setSelection(start, end - start);
    if (start == end) e->line->setCursorPosition(start);
  } else {
    QTextCursor c = e->multi->textCursor();
    // The first call sets the anchor and the second moves only the caret, so a start greater than
    // end selects backwards with the caret at the front.
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    e->multi->setTextCursor(c);
  }
}

// Visual lines of a multi-line edit: start and length in Qt positions.
struct LineSpan {
  int start;
  int length;
};

// Lists the lines as they are shown: a QTextBlock is one paragraph, and its layout splits it
// further where it wraps. The result depends on the current width and font, so it is rebuilt for
// each query and must not be kept across changes.
std::vector<LineSpan> Lines(const Edit* e) {
  std::vector<LineSpan> lines;
  if (!e->multi) {
    lines.push_back({0, int(e->line->text().size())});
    return lines;
  }
  for (QTextBlock b = e->multi->document()->begin(); b.isValid(); b = b.next()) {
    QTextLayout* layout = b.layout();
    int count = layout ? layout->lineCount() : 0;
    // A block with no layout lines yet still counts as one line, so line numbers stay continuous.
    if (count == 0) {
      lines.push_back({b.position(), b.length() - 1});
      continue;
    }
    for (int i = 0; i < count; ++i) {
      QTextLine l = layout->lineAt(i);
      int len = l.textLength();
      // A block's length includes its separator, hence the -1. The last line takes what remains:
      // an unwrapped "hello" at position 6 has block length 6 and gives start 6, length 6 - 1 - 0
      // = 5.
      if (i == count - 1) len = b.length() - 1 - l.textStart();
      lines.push_back({b.position() + l.textStart(), len});
    }
  }
  if (lines.empty()) lines.push_back({0, 0});
  return lines;
}

int LineOf(const Edit* e, int qpos) {
  std::vector<LineSpan> lines = Lines(e);
  for (size_t i = lines.size(); i-- > 0;)
    if (qpos >= lines[i].start) return int(i);
  return 0;
}

// ---- changes -------------------------------------------------------------------------------
void NotifyChange(Edit* e) {
  if (e->creating) return;
  // Both are sent synchronously and in this order; the parent may read or change the text before
  // the call returns.
  Notify(e->hwnd(), EN_UPDATE);
  Notify(e->hwnd(), EN_CHANGE);
}

// Would the text, with the selection replaced by s, still fit where the edit may not scroll?
bool FitsWithoutScrolling(Edit* e, const QString& s) {
  DWORD style = e->style();
  int start, end;
  Selection(e, &start, &end);
  if (e->line) {
    if (style & ES_AUTOHSCROLL) return true;
    QString t = e->line->text();
    // The insertion is tried on a copy of the text, so a refusal leaves the control as it was.
    t.replace(start, end - start, s);
    QFontMetrics fm(e->line->font());
    // The line edit's frame and its fixed two-pixel text margins on each side.
    int frame = e->line->hasFrame() ? e->line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    // A 100-pixel contents rect with a 2-pixel frame leaves 100 - 4 - 4 = 92 pixels for text.
    int room = e->line->contentsRect().width() - 2 * frame - 4;
    return fm.horizontalAdvance(t) <= room;
  }
  if (style & ES_AUTOVSCROLL) return true;
  // The trial edit runs on a clone, which keeps the shown document, its undo history and its
  // signals out of it.
  std::unique_ptr<QTextDocument> doc(e->multi->document()->clone());
  doc->setDefaultFont(e->multi->font());
  QTextCursor c(doc.get());
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  c.insertText(s);
  int width = e->multi->viewport()->width();
  // Without a width yet there is nothing to wrap against, so the text is let through.
  if (width <= 0) return true;
  doc->setTextWidth(width);
  return doc->size().height() <= e->multi->viewport()->height();
}

// The user's insertion of s at the selection, within the limits.
void UserInsert(Edit* e, QString s) {
  if (e->style() & ES_READONLY) return;
  int start, end;
  Selection(e, &start, &end);
  // What stays once the selection is replaced. With limit 10, 8 characters and 3 of them selected,
  // 5 stay and 5 more fit.
  int winAfter = WinCount(e, QtText(e)) - (ToWin(e, end) - ToWin(e, start));
  int room = e->limit - winAfter;
  int winNew = WinCount(e, s);
  if (winNew > room) {
    // Keep the characters that fit (a line break is two), tell the parent the limit was hit.
    QString fit;
    int used = 0;
    for (int i = 0; i < s.size(); ++i) {
      int step = CharStep(e, s, i);
      // The low half of a pair has step 0 and follows its high half, so a character is never cut
      // in two. If the program has set text beyond the limit, room is negative and the loop stops
      // at once with nothing to insert.
      if (step && used + step > room) break;
      fit += s[i];
      used += step;
    }
    Notify(e->hwnd(), EN_MAXTEXT);
    if (fit.isEmpty()) return;
    s = fit;
  }
  // Unlike the limit, this test does not shorten the text: an insertion that would need scrolling
  // is refused whole.
  if (!FitsWithoutScrolling(e, s)) {
    Notify(e->hwnd(), EN_MAXTEXT);
    return;
  }
  // Inserting replaces the selection. The widget's textChanged signal then reaches UserChanged,
  // which marks the text modified and notifies the parent, so nothing more is sent here.
  if (e->line)
    e->line->insert(s);
  else
    e->multi->insertPlainText(s);
}

// A typed character, which may come as several WM_CHAR bytes.
void UserChar(Edit* e, unsigned char byte) {
  // Empty while more bytes of the character are due. The byte is gathered before the style checks,
  // so a refused character is still consumed whole.
  std::string ch = e->typed.add(byte);
  if (ch.empty()) return;
  DWORD style = e->style();
  if (style & ES_READONLY) return;
  QString c = ToQ(ch);
  // The size test also turns away a character that takes a surrogate pair.
  if ((style & ES_NUMBER) && !(c.size() == 1 && c.at(0).isDigit())) {
    MessageBeep(0);
    return;
  }
  if (style & ES_UPPERCASE) c = c.toUpper();
  if (style & ES_LOWERCASE) c = c.toLower();
  UserInsert(e, c);
}

void UserPaste(Edit* e) {
  QString t = QApplication::clipboard()->text();
  if (e->line) {
    // A single-line edit takes the first line only: "ab\r\ncd" is cut to "ab\r", and the next step
    // drops the "\r".
    int nl = int(t.indexOf(QLatin1Char('\n')));
    if (nl >= 0) t.truncate(nl);
    t.remove(QLatin1Char('\r'));
  } else {
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  }
  // One non-digit refuses the whole paste instead of being filtered out.
  if ((e->style() & ES_NUMBER)) {
    for (QChar c : t)
      if (!c.isDigit()) {
        MessageBeep(0);
        return;
      }
  }
  if (!t.isEmpty()) UserInsert(e, t);
}

void ProgrammaticSet(Edit* e, const QString& text) {
  // setText and setPlainText emit textChanged before returning. The raised counter keeps
  // UserChanged quiet, so the caller decides on the modified flag and the notification.
  ++e->programmatic;
  if (e->line) {
    e->line->setText(text);
  } else {
    e->multi->setPlainText(text);
  }
  --e->programmatic;
}

// Inserts without the checks of UserInsert: the limit, ES_READONLY and the no-scrolling rule bind
// the user, not the program.
void ReplaceSelection(Edit* e, const QString& s) {
  ++e->programmatic;
  if (e->line)
    e->line->insert(s);
  else
    e->multi->insertPlainText(s);
  --e->programmatic;
}

// Both widgets' textChanged signals end here, so typing, paste, cut and undo need no notification
// code of their own.
void UserChanged(Edit* e) {
  if (e->programmatic || e->creating) return;
  e->modified = true;
  NotifyChange(e);
}

QWidget* MakeEdit(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  Edit* e = Edits().add(hwnd);
  DWORD style = DWORD(cs->style);
  DWORD ex = cs->dwExStyle;
  bool border = (style & WS_BORDER) || (ex & WS_EX_CLIENTEDGE);
  Qt::Alignment align = (style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  QWidget* w;
  if (style & ES_MULTILINE) {
    auto* t = new QPlainTextEdit(parent);
    t->setFrameStyle(border ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    // ES_AUTOHSCROLL means long lines run on sideways, so wrapping is used only without it.
    t->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    t->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setReadOnly(style & ES_READONLY);
    t->setTabChangesFocus(true);
    t->setContextMenuPolicy(Qt::NoContextMenu);
    t->document()->setDefaultTextOption(QTextOption(align));
    // The first text goes in before textChanged is connected and so does not mark the edit as
    // modified.
    t->setPlainText(FromWinText(cs->lpszName, true));
    QObject::connect(t, &QPlainTextEdit::textChanged, e, [e] { UserChanged(e); });
    e->multi = t;
    w = t;
  } else {
    auto* l = new QLineEdit(parent);
    l->setFrame(border);
    l->setAlignment(align | Qt::AlignVCenter);
    // Qt's own default maximum would cut long texts set by the program; it is raised out of the
    // way because UserInsert applies the real limit.
    l->setMaxLength(INT_MAX / 2);
    l->setReadOnly(style & ES_READONLY);
    l->setContextMenuPolicy(Qt::NoContextMenu);
    if (style & ES_PASSWORD) {
      l->setEchoMode(QLineEdit::Password);
      e->passwordChar = '*';
    }
    l->setText(ToQ(cs->lpszName));
    QObject::connect(l, &QLineEdit::textChanged, e, [e] { UserChanged(e); });
    e->line = l;
    w = l;
  }
  e->setWidget(w);
  FollowCtlColor(w, hwnd, EditColorMessage, kBaseRoles | kWindowRoles, false);
  return w;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Edit* e = Edits().get(hwnd);
  // Messages that arrive before MakeEdit has stored the state, or after it is removed, get default
  // handling.
  if (!e || !e->widget()) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT r = 0;
  if (HandleFont(e, msg, wp, &r)) return r;
  switch (msg) {
    case WM_CREATE:
      e->creating = false;
      break;
    case WM_SETTEXT: {
      DefWindowProcA(hwnd, msg, wp, lp);
      ProgrammaticSet(e, FromWinText(reinterpret_cast<LPCSTR>(lp), e->multi != nullptr));
      // Cleared before the notification, so a parent that asks EM_GETMODIFY from its EN_CHANGE
      // handler sees an unmodified edit.
      e->modified = false;
      NotifyChange(e);  // also for text set by the program, as the platform does
      return TRUE;
    }
    case WM_GETTEXT:
      return CopyOut(WinText(e), reinterpret_cast<LPSTR>(lp), wp);
    case WM_GETTEXTLENGTH:
      return WinLength(e);
    case WM_CHAR:
      // Bytes are passed on one at a time, since a UTF-8 character spans several messages. A
      // control character drops whatever was half gathered, so stale bytes cannot join the next
      // character.
      if (wp >= 0x20 && wp <= 0xFF) {
        UserChar(e, static_cast<unsigned char>(wp));
        return 0;
      }
      e->typed.reset();
      return 0;  // control characters did their work at WM_KEYDOWN
    case WM_KEYDOWN: {
      bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
      // Caught before the default handling so that a keyboard paste obeys the same limits as
      // WM_PASTE.
      if ((ctrl && wp == 'V') || (shift && wp == VK_INSERT)) {
        UserPaste(e);
        return 0;
      }
      if (wp == VK_RETURN) {
        // The break is a single "\n" in Qt's text but uses up two characters of the limit.
        if (e->multi) UserInsert(e, QStringLiteral("\n"));
        return 0;
      }
      break;
    }
    case WM_PASTE:
      UserPaste(e);
      return 0;
    case WM_CUT:
      if (e->line) e->line->cut(); else e->multi->cut();
      return 0;
    case WM_COPY:
      if (e->line) e->line->copy(); else e->multi->copy();
      return 0;
    case WM_CLEAR:
      if (e->line) e->line->del(); else e->multi->textCursor().removeSelectedText();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (e->line) e->line->undo(); else e->multi->undo();
      return TRUE;
    case EM_CANUNDO:
      return e->line ? e->line->isUndoAvailable() : e->multi->document()->isUndoAvailable();
    case EM_GETSEL: {
      int s, en;
      Selection(e, &s, &en);
      DWORD ws = DWORD(ToWin(e, s)), we = DWORD(ToWin(e, en));
      if (wp) *reinterpret_cast<DWORD*>(wp) = ws;
      if (lp) *reinterpret_cast<DWORD*>(lp) = we;
      // The result packs start low and end high: 2 and 5 give 0x00050002. If either is above
      // 0xFFFF it cannot be packed and -1 is returned, while the pointers still receive full
      // values.
      return (ws > 0xFFFF || we > 0xFFFF) ? -1 : LRESULT(MAKELONG(ws, we));
    }
    case EM_SETSEL: {
      int s = int(wp), en = int(lp);
      if (s == -1) {  // no selection, the caret stays
        int cs, ce;
        Selection(e, &cs, &ce);
        SetSelection(e, ce, ce);
        return 0;
      }
      // A negative end means the end of the text, so 0 and -1 select everything.
      int qs = FromWin(e, s), qe = FromWin(e, en < 0 ? INT_MAX : en);
      SetSelection(e, qs, qe);
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(e, FromWinText(reinterpret_cast<LPCSTR>(lp), e->multi != nullptr));
      NotifyChange(e);
      return 0;
    case EM_GETMODIFY:
      return e->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      e->modified = wp != 0;
      return 0;
    case EM_LIMITTEXT:
      // Zero lifts the limit to the largest value used here; bigger requests are capped to fit an
      // int.
      e->limit = wp ? int(std::min<WPARAM>(wp, INT_MAX / 2)) : INT_MAX / 2;
      return 0;
    case EM_GETLIMITTEXT:
      return e->limit;
    case EM_SETREADONLY: {
      DWORD style = e->style();
      // The style bit and the Qt widget must change together: UserInsert and EditColorMessage read
      // the style, while Qt's own editing obeys setReadOnly. The update afterwards makes the
      // colour filter ask the parent again.
      SetWindowLongA(hwnd, GWL_STYLE, LONG(wp ? (style | ES_READONLY) : (style & ~DWORD(ES_READONLY))));
      if (e->line) e->line->setReadOnly(wp != 0); else e->multi->setReadOnly(wp != 0);
      e->widget()->update();
      return TRUE;
    }
    case EM_SETPASSWORDCHAR:
      if (e->line) {
        e->passwordChar = int(wp & 0xFF);
        // Zero shows the text again; any other value turns on Qt's Password echo, whose mask is
        // not taken from this value.
        e->line->setEchoMode(e->passwordChar ? QLineEdit::Password : QLineEdit::Normal);
        DWORD style = e->style();
        SetWindowLongA(hwnd, GWL_STYLE, LONG(e->passwordChar ? (style | ES_PASSWORD) : (style & ~DWORD(ES_PASSWORD))));
      }
      return 0;
    case EM_GETPASSWORDCHAR:
      return e->passwordChar;
    case EM_GETLINECOUNT:
      return LRESULT(Lines(e).size());
    case EM_LINEINDEX: {
      std::vector<LineSpan> lines = Lines(e);
      int l = int(wp);
      // -1 asks for the line holding the end of the selection, or the caret if nothing is
      // selected.
      if (l == -1) {
        int s, en;
        Selection(e, &s, &en);
        l = LineOf(e, en);
      }
      if (l < 0 || size_t(l) >= lines.size()) return -1;
      return ToWin(e, lines[size_t(l)].start);
    }
    case EM_LINEFROMCHAR: {
      int pos = int(wp);
      if (pos == -1) {
        int s, en;
        Selection(e, &s, &en);
        return LineOf(e, s);
      }
      return LineOf(e, FromWin(e, pos));
    }
    case EM_LINELENGTH: {
      std::vector<LineSpan> lines = Lines(e);
      // The parameter is a character position, not a line number; the answer is the length of the
      // line around it, without its break.
      int pos = int(wp);
      if (pos == -1) {
        int s, en;
        Selection(e, &s, &en);
        pos = ToWin(e, s);
      }
      int l = LineOf(e, FromWin(e, pos));
      return WinCount(e, QtText(e).mid(lines[size_t(l)].start, lines[size_t(l)].length));
    }
    case EM_GETLINE: {
      std::vector<LineSpan> lines = Lines(e);
      if (!lp || wp >= lines.size()) return 0;
      // The caller puts the buffer size in its first WORD, so it must be read before the copy
      // overwrites it.
      WORD max = *reinterpret_cast<WORD*>(lp);
      std::string text = FromQ(QtText(e).mid(lines[wp].start, lines[wp].length));
      size_t n = wintext::FitBytes(text, max);
      std::memcpy(reinterpret_cast<char*>(lp), text.data(), n);  // no terminator, as on the platform
      return LRESULT(n);
    }
    case EM_GETFIRSTVISIBLELINE:
      // The vertical bar of a QPlainTextEdit moves in lines, not pixels, so its value serves as a
      // line number.
      if (e->multi) return e->multi->verticalScrollBar()->value();
      return 0;
    case EM_SCROLLCARET:
      if (e->multi) e->multi->ensureCursorVisible();
      return TRUE;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      const MSG* m = reinterpret_cast<const MSG*>(lp);
      // Enter is claimed only in a multi-line edit with ES_WANTRETURN; otherwise the dialog keeps
      // it for its default button. lp is null when the query is not about a particular key.
      if (e->multi && (e->style() & ES_WANTRETURN) && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      Notify(hwnd, EN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      Notify(hwnd, EN_KILLFOCUS);
      break;
    case WM_NCDESTROY: {
      // Default handling comes first, since remove deletes the state that e points to.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      Edits().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterEdit() { RegisterControlClass(WC_EDITA, EditProc, MakeEdit, IDC_IBEAM); }

}  // namespace winctl
