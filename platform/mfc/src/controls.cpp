// The standard control classes: thin wrappers of the controls' messages.
#include <afxwin.h>

#include "platform/mfc/src/afx_impl.h"

// Turns each call into the matching control message, sent at once to the window through AFX_SEND,
// which casts both arguments. The objects keep no copy of text, selection or items, so the window
// must exist before any call but Create, and the control's own error values, such as -1 from
// lists, come back unchanged. The CString overloads ask for the length first and then fill a
// buffer of that size.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

#define AFX_SEND(msg, w, l) ::SendMessageA(m_hWnd, (msg), (WPARAM)(w), (LPARAM)(l))

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
// Returns the icon that was shown before. As with the bitmap setters, the control does not take
// over the handle, so the caller must keep it alive while shown and delete it afterwards.
HICON CStatic::SetIcon(HICON hIcon) { return (HICON)AFX_SEND(STM_SETICON, hIcon, 0); }
HICON CStatic::GetIcon() const { return (HICON)AFX_SEND(STM_GETICON, 0, 0); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) { return (HBITMAP)AFX_SEND(STM_SETIMAGE, IMAGE_BITMAP, hBitmap); }
HBITMAP CStatic::GetBitmap() const { return (HBITMAP)AFX_SEND(STM_GETIMAGE, IMAGE_BITMAP, 0); }

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}
UINT CButton::GetState() const { return (UINT)AFX_SEND(BM_GETSTATE, 0, 0); }
void CButton::SetState(BOOL bHighlight) { AFX_SEND(BM_SETSTATE, bHighlight, 0); }
int CButton::GetCheck() const { return (int)AFX_SEND(BM_GETCHECK, 0, 0); }
void CButton::SetCheck(int nCheck) { AFX_SEND(BM_SETCHECK, nCheck, 0); }
// The button's kind is in the low byte of the window style: 0x50010003 gives 3, an automatic check
// box.
UINT CButton::GetButtonStyle() const { return (UINT)GetStyle() & 0xff; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { AFX_SEND(BM_SETSTYLE, nStyle, bRedraw); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) { return (HBITMAP)AFX_SEND(BM_SETIMAGE, IMAGE_BITMAP, hBitmap); }
HBITMAP CButton::GetBitmap() const { return (HBITMAP)AFX_SEND(BM_GETIMAGE, IMAGE_BITMAP, 0); }
HICON CButton::SetIcon(HICON hIcon) { return (HICON)AFX_SEND(BM_SETIMAGE, IMAGE_ICON, hIcon); }
HICON CButton::GetIcon() const { return (HICON)AFX_SEND(BM_GETIMAGE, IMAGE_ICON, 0); }

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CEdit::CanUndo() const { return (BOOL)AFX_SEND(EM_CANUNDO, 0, 0); }
BOOL CEdit::Undo() { return (BOOL)AFX_SEND(EM_UNDO, 0, 0); }
void CEdit::EmptyUndoBuffer() { AFX_SEND(EM_EMPTYUNDOBUFFER, 0, 0); }
int CEdit::GetLineCount() const { return (int)AFX_SEND(EM_GETLINECOUNT, 0, 0); }
BOOL CEdit::GetModify() const { return (BOOL)AFX_SEND(EM_GETMODIFY, 0, 0); }
void CEdit::SetModify(BOOL bModified) { AFX_SEND(EM_SETMODIFY, bModified, 0); }
void CEdit::GetRect(LPRECT lpRect) const { AFX_SEND(EM_GETRECT, 0, lpRect); }
// Packs start and end into 16 bits each, so it suits short texts only; the overload with two
// references gives full 32-bit positions.
DWORD CEdit::GetSel() const { return (DWORD)AFX_SEND(EM_GETSEL, 0, 0); }
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0, end = 0;
  AFX_SEND(EM_GETSEL, &start, &end);
  nStartChar = (int)start;
  nEndChar = (int)end;
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // Each half is sign-extended so that 0xFFFF becomes -1. The value 0xFFFF0000 thus gives start 0
  // and end -1, which selects all the text.
  AFX_SEND(EM_SETSEL, (int)(short)LOWORD(dwSelection), (int)(short)HIWORD(dwSelection));
  if (!bNoScroll) AFX_SEND(EM_SCROLLCARET, 0, 0);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  AFX_SEND(EM_SETSEL, nStartChar, nEndChar);
  // Setting a selection does not scroll by itself; this brings the caret into view unless the
  // caller declines.
  if (!bNoScroll) AFX_SEND(EM_SCROLLCARET, 0, 0);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) { AFX_SEND(EM_REPLACESEL, bCanUndo, lpszNewText); }
// The caller must have put the buffer's size into its first word before this call. The control
// adds no null character to the copied text.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const { return (int)AFX_SEND(EM_GETLINE, nIndex, lpszBuffer); }
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  // the platform's convention: the buffer's first word holds its size
  if (nMaxLength < (int)sizeof(WORD)) return 0;
  *reinterpret_cast<WORD*>(lpszBuffer) = (WORD)nMaxLength;
  return (int)AFX_SEND(EM_GETLINE, nIndex, lpszBuffer);
}
// Gives the position of a line's first character; -1 means the line with the caret.
int CEdit::LineIndex(int nLine) const { return (int)AFX_SEND(EM_LINEINDEX, nLine, 0); }
int CEdit::LineLength(int nLine) const { return (int)AFX_SEND(EM_LINELENGTH, nLine, 0); }
int CEdit::LineFromChar(int nIndex) const { return (int)AFX_SEND(EM_LINEFROMCHAR, nIndex, 0); }
// Limits what the user can type or paste; text already there or set by the program is not cut.
void CEdit::LimitText(int nChars) { AFX_SEND(EM_LIMITTEXT, nChars, 0); }
UINT CEdit::GetLimitText() const { return (UINT)AFX_SEND(EM_GETLIMITTEXT, 0, 0); }
// Going through BYTE keeps a character above 127 positive: 0xB7 stays 0xB7 instead of being
// sign-extended. 0 shows the text openly.
void CEdit::SetPasswordChar(TCHAR ch) { AFX_SEND(EM_SETPASSWORDCHAR, (BYTE)ch, 0); }
TCHAR CEdit::GetPasswordChar() const { return (TCHAR)AFX_SEND(EM_GETPASSWORDCHAR, 0, 0); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return (BOOL)AFX_SEND(EM_SETREADONLY, bReadOnly, 0); }
void CEdit::Clear() { AFX_SEND(WM_CLEAR, 0, 0); }
void CEdit::Copy() { AFX_SEND(WM_COPY, 0, 0); }
void CEdit::Cut() { AFX_SEND(WM_CUT, 0, 0); }
void CEdit::Paste() { AFX_SEND(WM_PASTE, 0, 0); }

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const { return (int)AFX_SEND(LB_GETCOUNT, 0, 0); }
int CListBox::GetCurSel() const { return (int)AFX_SEND(LB_GETCURSEL, 0, 0); }
// An index of -1 clears the selection; the control then returns -1 although nothing failed.
int CListBox::SetCurSel(int nSelect) { return (int)AFX_SEND(LB_SETCURSEL, nSelect, 0); }
int CListBox::GetSel(int nIndex) const { return (int)AFX_SEND(LB_GETSEL, nIndex, 0); }
// This message takes its arguments the other way round, the state first and the index second. An
// index of -1 applies to all items of a multiple-selection list.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return (int)AFX_SEND(LB_SETSEL, bSelect, nIndex); }
// Counts by asking for each item, which also works for a single-selection list, where the
// control's own count message fails. If GetCount returns -1 the loop does not run and the result
// is 0.
int CListBox::GetSelCount() const {
  int n = 0, count = GetCount();
  for (int i = 0; i < count; ++i)
    if (GetSel(i) > 0) ++n;
  return n;
}
int CListBox::GetTopIndex() const { return (int)AFX_SEND(LB_GETTOPINDEX, 0, 0); }
int CListBox::SetTopIndex(int nIndex) { return (int)AFX_SEND(LB_SETTOPINDEX, nIndex, 0); }
// An error gives -1 cast to DWORD_PTR, which cannot be told apart from an item whose stored value
// is -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return (DWORD_PTR)AFX_SEND(LB_GETITEMDATA, nIndex, 0); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)AFX_SEND(LB_SETITEMDATA, nIndex, dwItemData); }
// The buffer must hold GetTextLen(nIndex) + 1 characters; the control is not told its size.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const { return (int)AFX_SEND(LB_GETTEXT, nIndex, lpszBuffer); }
void CListBox::GetText(int nIndex, CString& rString) const {
  int n = GetTextLen(nIndex);
  // A bad index gives a negative length; the string is emptied so that no old text is taken for
  // the item's.
  if (n < 0) {
    rString.Empty();
    return;
  }
  // One more than the length, for the null character from which ReleaseBuffer then finds the end.
  GetText(nIndex, rString.GetBuffer(n + 1));
  rString.ReleaseBuffer();
}
int CListBox::GetTextLen(int nIndex) const { return (int)AFX_SEND(LB_GETTEXTLEN, nIndex, 0); }
// Returns the index the item got, which in a sorted list need not be the last, so use it for
// SetItemData.
int CListBox::AddString(LPCTSTR lpszItem) { return (int)AFX_SEND(LB_ADDSTRING, 0, lpszItem); }
int CListBox::DeleteString(UINT nIndex) { return (int)AFX_SEND(LB_DELETESTRING, nIndex, 0); }
// Puts the item exactly at nIndex, even in a sorted list; -1 appends it.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) { return (int)AFX_SEND(LB_INSERTSTRING, nIndex, lpszItem); }
void CListBox::ResetContent() { AFX_SEND(LB_RESETCONTENT, 0, 0); }
// Matches the beginning of an item without regard to case. The search starts after nStartAfter and
// wraps round, so -1 searches from the top; FindStringExact needs the whole text to match.
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const { return (int)AFX_SEND(LB_FINDSTRING, nStartAfter, lpszItem); }
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return (int)AFX_SEND(LB_FINDSTRINGEXACT, nIndexStart, lpszFind);
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) { return (int)AFX_SEND(LB_SELECTSTRING, nStartAfter, lpszItem); }

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const { return (int)AFX_SEND(CB_GETCOUNT, 0, 0); }
int CComboBox::GetCurSel() const { return (int)AFX_SEND(CB_GETCURSEL, 0, 0); }
int CComboBox::SetCurSel(int nSelect) { return (int)AFX_SEND(CB_SETCURSEL, nSelect, 0); }
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return (DWORD_PTR)AFX_SEND(CB_GETITEMDATA, nIndex, 0); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)AFX_SEND(CB_SETITEMDATA, nIndex, dwItemData); }
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const { return (int)AFX_SEND(CB_GETLBTEXT, nIndex, lpszText); }
// Works as CListBox::GetText does: empty on a bad index, else a buffer of length + 1.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  int n = GetLBTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  GetLBText(nIndex, rString.GetBuffer(n + 1));
  rString.ReleaseBuffer();
}
int CComboBox::GetLBTextLen(int nIndex) const { return (int)AFX_SEND(CB_GETLBTEXTLEN, nIndex, 0); }
BOOL CComboBox::LimitText(int nMaxChars) { return (BOOL)AFX_SEND(CB_LIMITTEXT, nMaxChars, 0); }
DWORD CComboBox::GetEditSel() const { return (DWORD)AFX_SEND(CB_GETEDITSEL, 0, 0); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  // Both positions share one argument, 16 bits each: 0 and -1 become 0xFFFF0000, which selects all
  // the text in the edit part.
  return (BOOL)AFX_SEND(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar));
}
void CComboBox::ShowDropDown(BOOL bShowIt) { AFX_SEND(CB_SHOWDROPDOWN, bShowIt, 0); }
BOOL CComboBox::GetDroppedState() const { return (BOOL)AFX_SEND(CB_GETDROPPEDSTATE, 0, 0); }
int CComboBox::AddString(LPCTSTR lpszString) { return (int)AFX_SEND(CB_ADDSTRING, 0, lpszString); }
int CComboBox::DeleteString(UINT nIndex) { return (int)AFX_SEND(CB_DELETESTRING, nIndex, 0); }
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) { return (int)AFX_SEND(CB_INSERTSTRING, nIndex, lpszString); }
void CComboBox::ResetContent() { AFX_SEND(CB_RESETCONTENT, 0, 0); }
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return (int)AFX_SEND(CB_FINDSTRING, nStartAfter, lpszString);
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return (int)AFX_SEND(CB_FINDSTRINGEXACT, nIndexStart, lpszFind);
}
// Finds an item by its beginning, selects it and shows it in the edit part; if none matches, the
// result is -1 and the selection stays.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return (int)AFX_SEND(CB_SELECTSTRING, nStartAfter, lpszString);
}

// Makes a scroll bar that is a window of its own, unlike the bars that a window gets through its
// style.
BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ScrollBar", nullptr, dwStyle, rect, pParentWnd, nID);
}
