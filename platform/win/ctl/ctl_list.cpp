// The "ListBox" and "ComboBox" classes over QListWidget and QComboBox. Selections changed by
// messages send no notification; the user's choices send LBN_/CBN_ ones, as on the platform.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

#include "platform/win/ctl/ctl_common.h"

namespace winctl {
namespace {

// Where a sorted list puts a new text: after the items that compare lower or equal.
template <class CountFn, class TextFn>
int SortedPosition(const QString& text, CountFn count, TextFn itemText) {
  int n = count();
  // Assumes the items are already in order. The strict comparison puts an equal text after its
  // twins: adding "B" to "a", "b", "c" stops at "c" and gives 2.
  for (int i = 0; i < n; ++i)
    if (CompareNoCase(itemText(i), text) > 0) return i;
  return n;
}

// The platform's search: from the item after `start` (-1: from the first), once around.
template <class CountFn, class TextFn>
int Search(int start, const QString& text, bool exact, CountFn count, TextFn itemText) {
  int n = count();
  if (n == 0) return -1;
  // With 3 items and start 1 the order is 2, 0, 1, so the start item is tried last. Starting from
  // the last item makes first equal to n, which the remainder below wraps to 0.
  int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    QString t = itemText(i);
    // Both forms ignore case; the inexact one needs only the beginning of the item to match.
    bool hit = exact ? CompareNoCase(t, text) == 0 : t.startsWith(text, Qt::CaseInsensitive);
    if (hit) return i;
  }
  return -1;
}

// ---- list box ------------------------------------------------------------------------------
class ListBox : public Control {
 public:
  using Control::Control;
  QListWidget* list = nullptr;
  // Above zero while a message changes the list; the currentRowChanged handler then sends no
  // LBN_SELCHANGE.
  int programmatic = 0;
};

Registry<ListBox>& ListBoxes() {
  static Registry<ListBox> r;
  return r;
}

UINT ListColorMessage(HWND) { return WM_CTLCOLORLISTBOX; }

int ListCurSel(const ListBox* l) {
  QListWidgetItem* it = l->list->currentItem();
  // Qt keeps the current item apart from the selection, so an item can be current without being
  // selected; that counts as no selection here.
  return it && it->isSelected() ? l->list->row(it) : -1;
}

void ListSetCurSel(ListBox* l, int i) {
  ++l->programmatic;
  if (i < 0) {
    // Both are needed: the highlight and the current row are separate in Qt, and a row left
    // current would be where the arrow keys start from.
    l->list->clearSelection();
    l->list->setCurrentRow(-1);
  } else {
    l->list->setCurrentRow(i);
    l->list->scrollToItem(l->list->item(i));
  }
  --l->programmatic;
}

QWidget* MakeListBox(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  ListBox* l = ListBoxes().add(hwnd);
  DWORD style = DWORD(cs->style);
  auto* w = new QListWidget(parent);
  w->setSelectionMode((style & LBS_NOSEL) ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
  w->setFrameStyle((style & WS_BORDER) || (cs->dwExStyle & WS_EX_CLIENTEDGE) ? (QFrame::StyledPanel | QFrame::Sunken)
                                                                           : QFrame::NoFrame);
  w->setVerticalScrollBarPolicy(!(style & WS_VSCROLL)          ? Qt::ScrollBarAlwaysOff
                                : (style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAsNeeded);
  w->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Lets Qt measure one item and use its size for the rest, which keeps long lists quick.
  w->setUniformItemSizes(true);
  l->list = w;
  l->setWidget(w);
  // Mouse and keyboard choices both change the current row, so one handler covers them. The style
  // is read at each change, so setting LBS_NOTIFY later takes effect. l is the connection's
  // context, which ends it when the state is deleted.
  QObject::connect(w, &QListWidget::currentRowChanged, l, [l](int) {
    if (!l->programmatic && !l->creating && (l->style() & LBS_NOTIFY)) Notify(l->hwnd(), LBN_SELCHANGE);
  });
  QObject::connect(w, &QListWidget::itemDoubleClicked, l, [l](QListWidgetItem*) {
    if (!l->creating && (l->style() & LBS_NOTIFY)) Notify(l->hwnd(), LBN_DBLCLK);
  });
  FollowCtlColor(w, hwnd, ListColorMessage, kBaseRoles, false);
  return w;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ListBox* l = ListBoxes().get(hwnd);
  if (!l || !l->list) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT r = 0;
  if (HandleFont(l, msg, wp, &r)) return r;
  QListWidget* w = l->list;
  int count = w->count();
  auto text = [w](int i) { return w->item(i)->text(); };
  auto countFn = [w] { return w->count(); };
  // Taken as an index for the messages that pass one, so -1 survives the cast and means "none",
  // "all" or "at the end" depending on the message. count is the number before the message acts;
  // code that needs the number afterwards asks the widget again.
  int i = int(wp);
  bool valid = i >= 0 && i < count;
  switch (msg) {
    case WM_CREATE:
      l->creating = false;
      break;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      QString t = ToQ(reinterpret_cast<LPCSTR>(lp));
      int at;
      // Only LB_ADDSTRING heeds LBS_SORT; LB_INSERTSTRING puts the text where it is told. There -1
      // appends, and an index equal to count is accepted as well, being the place after the last
      // item.
      if (msg == LB_ADDSTRING)
        at = (l->style() & LBS_SORT) ? SortedPosition(t, countFn, text) : count;
      else if (i == -1)
        at = count;
      else if (i < 0 || i > count)
        return LB_ERR;
      else
        at = i;
      // Inserting can shift the current row, which Qt signals; the counter keeps that from looking
      // like the user's choice.
      ++l->programmatic;
      w->insertItem(at, t);
      --l->programmatic;
      return at;
    }
    case LB_DELETESTRING: {
      if (!valid) return LB_ERR;
      // Must be asked before the item goes. Qt makes a neighbour current when the current item is
      // removed, while here deleting the selected item has to leave no selection.
      bool wasSelected = ListCurSel(l) == i;
      ++l->programmatic;
      // takeItem hands the item over to the caller, so it has to be deleted here.
      delete w->takeItem(i);
      --l->programmatic;
      if (wasSelected) ListSetCurSel(l, -1);
      return w->count();
    }
    case LB_RESETCONTENT:
      ++l->programmatic;
      w->clear();
      --l->programmatic;
      return 0;
    case LB_GETCOUNT:
      return count;
    case LB_GETCURSEL:
      return ListCurSel(l);
    case LB_SETCURSEL:
      if (i == -1) {
        ListSetCurSel(l, -1);
        // LB_ERR is the regular answer to -1, even though the selection was cleared.
        return LB_ERR;
      }
      if (!valid) return LB_ERR;
      ListSetCurSel(l, i);
      return i;
    case LB_GETSEL:
      return valid ? (w->item(i)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_GETTEXT: {
      if (!valid || !lp) return LB_ERR;
      std::string t = FromQ(text(i));
      // The message carries no buffer size, so the whole text and its terminator are written; the
      // caller must have made room for LB_GETTEXTLEN + 1 bytes.
      return CopyOut(t, reinterpret_cast<LPSTR>(lp), t.size() + 1);
    }
    case LB_GETTEXTLEN:
      return valid ? LRESULT(FromQ(text(i)).size()) : LB_ERR;
    case LB_SETITEMDATA:
      if (i == -1) {
        // -1 gives every item the same value.
        for (int k = 0; k < count; ++k) w->item(k)->setData(Qt::UserRole, qlonglong(lp));
        return 0;
      }
      if (!valid) return LB_ERR;
      w->item(i)->setData(Qt::UserRole, qlonglong(lp));
      return 0;
    case LB_GETITEMDATA:
      // An item whose data was never set gives 0.
      return valid ? LRESULT(w->item(i)->data(Qt::UserRole).toLongLong()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      // Here wParam is the item to search after, not an item to act on, so it is passed on without
      // the valid check. LB_SELECTSTRING matches by beginning, like LB_FINDSTRING.
      int found = Search(i, ToQ(reinterpret_cast<LPCSTR>(lp)), msg == LB_FINDSTRINGEXACT, countFn, text);
      if (found < 0) return LB_ERR;
      if (msg == LB_SELECTSTRING) ListSetCurSel(l, found);
      return found;
    }
    case LB_GETTOPINDEX: {
      // Finds the item under a point just inside the top left corner; an empty list has none there
      // and reports 0.
      QModelIndex top = w->indexAt(QPoint(1, 1));
      return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
      if (!valid) return LB_ERR;
      w->scrollToItem(w->item(i), QAbstractItemView::PositionAtTop);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      if (l->style() & LBS_NOTIFY) Notify(hwnd, LBN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      if (l->style() & LBS_NOTIFY) Notify(hwnd, LBN_KILLFOCUS);
      break;
    case WM_NCDESTROY: {
      // The result is saved because remove deletes l, which must not be touched afterwards.
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      ListBoxes().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---- combo box -----------------------------------------------------------------------------
class Combo;
// A QComboBox that tells the parent when its list opens and closes. Qt calls showPopup and
// hidePopup for the user's actions and CB_SHOWDROPDOWN calls them directly, so both routes send
// the same notifications.
class ComboWidget : public QComboBox {
 public:
  ComboWidget(Combo* owner, QWidget* parent) : QComboBox(parent), owner_(owner) {}
  void showPopup() override;
  void hidePopup() override;
  // Whether the list is shown; it also pairs the notifications, so repeated calls to show or hide
  // send one each.
  bool dropped = false;

 private:
  QPointer<Combo> owner_;  // the state goes away at WM_NCDESTROY, before the widget
};

class Combo : public Control {
 public:
  using Control::Control;
  ComboWidget* box = nullptr;
  int programmatic = 0;
  // Kept because FitComboHeight shrinks the window to its field, after which this height can no
  // longer be read from it.
  int droppedHeight = 0;  // the template's height: the control with its list shown
};

Registry<Combo>& Combos() {
  static Registry<Combo> r;
  return r;
}

void ComboWidget::showPopup() {
  // Sent before the list opens, so a parent that fills the list on CBN_DROPDOWN has its items in
  // place when it appears.
  if (!dropped && owner_ && !owner_->programmatic) Notify(owner_->hwnd(), CBN_DROPDOWN);
  dropped = true;
  QComboBox::showPopup();
}

void ComboWidget::hidePopup() {
  QComboBox::hidePopup();
  // Qt may call hidePopup with no list open; the flag keeps that from sending a stray CBN_CLOSEUP.
  if (dropped && owner_ && !owner_->programmatic) Notify(owner_->hwnd(), CBN_CLOSEUP);
  dropped = false;
}

UINT ComboColorMessage(HWND) { return WM_CTLCOLOREDIT; }

// CBS_DROPDOWNLIST (3) is made of the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the whole
// value is compared: a style of 2 gives 2 & 3 = 2 and is editable.
bool Editable(DWORD style) { return (style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST; }

void ComboSetCurSel(Combo* c, int i) {
  ++c->programmatic;
  c->box->setCurrentIndex(i);
  // With no item selected an editable field must not go on showing the old item's text.
  if (i < 0 && c->box->isEditable()) c->box->setEditText(QString());
  --c->programmatic;
}

// Qt selects the first item of an empty list by itself; the platform does not.
void ComboInsert(Combo* c, int at, const QString& t) {
  // The state before the insertion is noted so that it can be put back: if Qt selects the new
  // item, the selection is undone, and the text typed into an editable field, which that replaces,
  // is restored.
  bool none = c->box->currentIndex() < 0;
  QString edit = c->box->isEditable() ? c->box->currentText() : QString();
  ++c->programmatic;
  c->box->insertItem(at, t);
  if (none && c->box->currentIndex() >= 0) {
    c->box->setCurrentIndex(-1);
    if (c->box->isEditable()) c->box->setEditText(edit);
  }
  --c->programmatic;
}

// The closed control is as tall as its field; the list drops below it.
void FitComboHeight(Combo* c) {
  if (!c->box) return;
  int h = c->box->sizeHint().height();
  RECT rc;
  GetWindowRect(c->hwnd(), &rc);
  int width = rc.right - rc.left;
  // The window is resized only when the height really differs; the width stays as it is.
  if (rc.bottom - rc.top != h)
    SetWindowPos(c->hwnd(), nullptr, 0, 0, width, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  int item = std::max(1, c->box->fontMetrics().height() + 2);
  // Turns the template's height into a number of rows. With 200 in all, a field of 24 and a font
  // height of 16, a row is 18 and (200 - 24) / 18 gives 9. A template no taller than the field
  // would give zero or less, so at least one row is kept.
  c->box->setMaxVisibleItems(std::max(1, (c->droppedHeight - h) / item));
}

QWidget* MakeComboBox(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  Combo* c = Combos().add(hwnd);
  DWORD style = DWORD(cs->style);
  auto* w = new ComboWidget(c, parent);
  w->setEditable(Editable(style));
  // Otherwise Qt would add the typed text to the list when Enter is pressed.
  w->setInsertPolicy(QComboBox::NoInsert);
  w->setDuplicatesEnabled(true);
  // A drop-down list that cannot be edited has no line edit, hence the null checks here and below.
  if (w->lineEdit()) w->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
  c->box = w;
  c->droppedHeight = cs->cy;
  c->setWidget(w);
  QObject::connect(w, QOverload<int>::of(&QComboBox::currentIndexChanged), c, [c](int) {
    if (!c->programmatic && !c->creating) Notify(c->hwnd(), CBN_SELCHANGE);
  });
  // textEdited is emitted for the user's typing but not for setEditText, so text set by messages
  // or by picking an item sends no edit notifications.
  if (w->lineEdit())
    QObject::connect(w->lineEdit(), &QLineEdit::textEdited, c, [c](const QString&) {
      if (c->programmatic || c->creating) return;
      Notify(c->hwnd(), CBN_EDITUPDATE);
      Notify(c->hwnd(), CBN_EDITCHANGE);
    });
  FollowCtlColor(w, hwnd, ComboColorMessage, kBaseRoles | kWindowRoles | kButtonText, false);
  return w;
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Combo* c = Combos().get(hwnd);
  if (!c || !c->box) return DefWindowProcA(hwnd, msg, wp, lp);
  ComboWidget* w = c->box;
  // Handled ahead of the rest because a new font changes the field's height and the number of rows
  // that fit, so the window has to be fitted again.
  if (msg == WM_SETFONT) {
    LRESULT r = 0;
    HandleFont(c, msg, wp, &r);
    FitComboHeight(c);
    return r;
  }
  LRESULT r = 0;
  if (HandleFont(c, msg, wp, &r)) return r;
  int count = w->count();
  auto text = [w](int i) { return w->itemText(i); };
  auto countFn = [w] { return w->count(); };
  int i = int(wp);
  bool valid = i >= 0 && i < count;
  switch (msg) {
    case WM_CREATE:
      c->creating = false;
      // The first fit, made once the window exists; until then it has the template's full height.
      FitComboHeight(c);
      break;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      QString t = ToQ(reinterpret_cast<LPCSTR>(lp));
      int at;
      // Same placing rules as in the list box: only CB_ADDSTRING sorts, and -1 or count appends.
      if (msg == CB_ADDSTRING)
        at = (c->style() & CBS_SORT) ? SortedPosition(t, countFn, text) : count;
      else if (i == -1)
        at = count;
      else if (i < 0 || i > count)
        return CB_ERR;
      else
        at = i;
      ComboInsert(c, at, t);
      return at;
    }
    case CB_DELETESTRING: {
      if (!valid) return CB_ERR;
      // Asked before the removal, because Qt moves the selection to a neighbour when the current
      // item goes.
      bool wasSelected = w->currentIndex() == i;
      ++c->programmatic;
      w->removeItem(i);
      --c->programmatic;
      if (wasSelected) ComboSetCurSel(c, -1);
      return w->count();
    }
    case CB_RESETCONTENT:
      ++c->programmatic;
      w->clear();
      // Emptying the list is not relied on to empty the field, so the text is cleared as well,
      // under the same raised counter.
      if (w->isEditable()) w->setEditText(QString());
      --c->programmatic;
      return CB_OKAY;
    case CB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
      return w->currentIndex();
    case CB_SETCURSEL:
      if (i == -1) {
        ComboSetCurSel(c, -1);
        // As with the list box, clearing the selection answers CB_ERR although it worked.
        return CB_ERR;
      }
      if (!valid) return CB_ERR;
      ComboSetCurSel(c, i);
      return i;
    case CB_GETLBTEXT: {
      if (!valid || !lp) return CB_ERR;
      std::string t = FromQ(text(i));
      // Again no buffer size is passed; the caller has to provide CB_GETLBTEXTLEN + 1 bytes.
      return CopyOut(t, reinterpret_cast<LPSTR>(lp), t.size() + 1);
    }
    case CB_GETLBTEXTLEN:
      return valid ? LRESULT(FromQ(text(i)).size()) : CB_ERR;
    case CB_SETITEMDATA:
      if (!valid) return CB_ERR;
      w->setItemData(i, qlonglong(lp));
      return CB_OKAY;
    case CB_GETITEMDATA:
      return valid ? LRESULT(w->itemData(i).toLongLong()) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      int found = Search(i, ToQ(reinterpret_cast<LPCSTR>(lp)), msg == CB_FINDSTRINGEXACT, countFn, text);
      if (found < 0) return CB_ERR;
      if (msg == CB_SELECTSTRING) ComboSetCurSel(c, found);
      return found;
    }
    case CB_SHOWDROPDOWN:
      if (wp) w->showPopup(); else w->hidePopup();
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return w->dropped ? TRUE : FALSE;
    case CB_LIMITTEXT:
      // Zero means no practical limit. Without an edit field there is nothing to limit, and the
      // message still succeeds.
      if (w->lineEdit()) w->lineEdit()->setMaxLength(wp ? int(std::min<WPARAM>(wp, 0x7FFFFFF)) : 0x7FFFFFF);
      return TRUE;
    case WM_SETTEXT: {
      DefWindowProcA(hwnd, msg, wp, lp);
      QString t = ToQ(reinterpret_cast<LPCSTR>(lp));
      if (w->isEditable()) {
        ++c->programmatic;
        w->setEditText(t);
        --c->programmatic;
        return TRUE;
      }
      // Without an edit field the text can only name an item, compared whole and without regard to
      // case. If none matches, the selection stays as it was.
      int found = Search(-1, t, true, countFn, text);
      if (found < 0) return CB_ERR;
      ComboSetCurSel(c, found);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      // An editable box reports what is in its field, which need not be an item; the other kind
      // reports the selected item, or an empty text if there is none.
      QString shown = w->isEditable() ? w->currentText() : w->currentIndex() >= 0 ? text(w->currentIndex()) : QString();
      std::string t = FromQ(shown);
      // The length is in UTF-8 bytes, the unit CopyOut cuts by, so a buffer of this length plus 1
      // holds the whole text.
      return msg == WM_GETTEXT ? CopyOut(t, reinterpret_cast<LPSTR>(lp), wp) : LRESULT(t.size());
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS;
      if (w->dropped) code |= DLGC_WANTMESSAGE;  // Enter and Escape close the list first
      return code;
    }
    case WM_SETFOCUS:
      Notify(hwnd, CBN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      Notify(hwnd, CBN_KILLFOCUS);
      break;
    case WM_NCDESTROY: {
      LRESULT res = DefWindowProcA(hwnd, msg, wp, lp);
      // Deletes the Combo, which ends its signal connections and clears the widget's owner_, so a
      // later hidePopup sends nothing.
      Combos().remove(hwnd);
      return res;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

void RegisterListBox() { RegisterControlClass(WC_LISTBOXA, ListBoxProc, MakeListBox, IDC_ARROW); }
void RegisterComboBox() { RegisterControlClass(WC_COMBOBOXA, ComboBoxProc, MakeComboBox, IDC_ARROW); }

}  // namespace winctl
