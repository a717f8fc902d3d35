// Dialog data exchange: members to controls and back, with the library's validation messages.
#include <afxwin.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/mfc/src/afx_impl.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(nullptr), m_bEditLastControl(FALSE) {}

// Remembers the control so that Fail and DDV_MaxChars can act on it later. The edit flag is
// cleared here, so PrepareEditCtrl has to set it after this call.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!h) AfxThrowNotSupportedException();  // no such control in the template
  m_hWndLastControl = h;
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}

// Does not return: the thrown CUserException unwinds DoDataExchange and ends in UpdateData. Focus
// moves only on a save, and the text is selected only if PrepareEditCtrl was used.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

// Returns TRUE only if DoDataExchange runs to its end. On a failed save, members exchanged before
// the failing field already hold their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  AfxThreadState& st = AfxThread();
  HWND oldLockout = st.hLockoutNotifyWindow;
  st.hLockoutNotifyWindow = m_hWnd;  // setting a control's text must not run our handlers
  BOOL ok = FALSE;
  try {
    DoDataExchange(&dx);
    ok = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the user was told already
  } catch (CException* e) {
    // CUserException is caught ahead of its base class, so only errors the user has not yet seen
    // are reported here.
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
  }
  st.hLockoutNotifyWindow = oldLockout;
  return ok;
}

namespace {
// The copied text can be shorter than the length asked for; ReleaseBuffer then cuts the string at
// its terminator.
CString WindowText(HWND h) {
  CString s;
  int n = ::GetWindowTextLengthA(h);
  ::GetWindowTextA(h, s.GetBuffer(n + 1), n + 1);
  s.ReleaseBuffer();
  return s;
}

// Sets the text only when it differs: no flicker and no change notification for nothing.
void SetTextIfChanged(HWND h, LPCTSTR text) {
  if (WindowText(h) != text) ::SetWindowTextA(h, text);
}

// The box closes before Fail sets the focus, so the focus ends on the bad field. Callers rely on
// this not returning: they store the value right after the check.
[[noreturn]] void FailWith(CDataExchange* pDX, LPCTSTR text) {
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Accepts one decimal number with blanks or tabs around it: " 42 " gives 42, while "", "12a" and
// "1 2" are refused. out is written only on success.
bool ParseLong(const CString& text, long long& out) {
  const char* s = text;
  while (*s == ' ' || *s == '\t') ++s;
  if (!*s) return false;
  char* end = nullptr;
  // strtoll reports overflow through errno but never clears it; a stale ERANGE would reject a good
  // number.
  errno = 0;
  long long v = std::strtoll(s, &end, 10);
  if (end == s || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  out = v;
  return true;
}

bool ParseDouble(const CString& text, double& out) {
  const char* s = text;
  while (*s == ' ' || *s == '\t') ++s;
  if (!*s) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s, &end);
  if (end == s || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  out = v;
  return true;
}

// lo and hi are checked before the cast; for int and UINT they are the type's own limits, so "-1"
// for a UINT is refused rather than wrapped. fmt must match T, since value goes through a variable
// argument list.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, const char* fmt) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseLong(WindowText(h), v) || v < lo || v > hi)
      FailWith(pDX, lo >= 0 ? "Please enter a positive integer." : "Please enter an integer.");
    value = (T)v;
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, value);
    SetTextIfChanged(h, buf);
  }
}

// digits counts significant digits, not decimals: a float of 0.1 with 6 digits appears as "0.1",
// where 9 would give "0.100000001".
template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!ParseDouble(WindowText(h), v)) FailWith(pDX, "Please enter a number.");
    value = (T)v;
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, (double)value);
    SetTextIfChanged(h, buf);
  }
}
}  // namespace

// Binds on the first exchange in either direction; later calls return at once because rControl
// already has its window.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();  // already bound to another object
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = WindowText(h);
  else SetTextIfChanged(h, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, "%d"); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, "%u"); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, "%ld"); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) {
  ExchangeInteger(pDX, nIDC, value, 0, LLONG_MAX, "%lu");
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseLong(WindowText(h), v) || v < SHRT_MIN || v > SHRT_MAX) FailWith(pDX, "Please enter an integer.");
    value = (short)v;
  } else {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", (int)value);
    SetTextIfChanged(h, buf);
  }
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseLong(WindowText(h), v) || v < 0 || v > 255) FailWith(pDX, "Please enter an integer between 0 and 255.");
    value = (BYTE)v;
  } else {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%u", (unsigned)value);
    SetTextIfChanged(h, buf);
  }
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG); }

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = (int)::SendMessageA(h, BM_GETCHECK, 0, 0);
  else ::SendMessageA(h, BM_SETCHECK, (WPARAM)value, 0);
}

// nIDC must name the first button of the group. value is the zero-based place among the radio
// buttons, so the second of three is 1; it is -1 after a save with none checked, and loading -1
// clears them all.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // the group: this button and its siblings up to the next WS_GROUP
  for (HWND b = h; b; b = ::GetWindow(b, GW_HWNDNEXT)) {
    // The first button usually carries WS_GROUP itself, so only a later one ends the group.
    if (b != h && (::GetWindowLongA(b, GWL_STYLE) & WS_GROUP)) break;
    // Other controls inside the group are skipped without using up an index.
    if (!(::SendMessageA(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

// No selection saves as an empty string. Loading a text that no item begins with leaves the
// selection as it was.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int sel = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
    value.Empty();
    if (sel != LB_ERR) {
      int n = (int)::SendMessageA(h, LB_GETTEXTLEN, sel, 0);
      ::SendMessageA(h, LB_GETTEXT, sel, (LPARAM)value.GetBuffer(n + 1));
      value.ReleaseBuffer();
    }
  } else {
    ::SendMessageA(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
  }
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
  else ::SendMessageA(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  // The low two style bits hold the combo box kind. A drop list has no edit field, so its text is
  // read from the selected item.
  bool dropList = (::GetWindowLongA(h, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
  if (pDX->m_bSaveAndValidate) {
    if (!dropList) {
      value = WindowText(h);
    } else {
      int sel = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
      value.Empty();
      if (sel != CB_ERR) {
        int n = (int)::SendMessageA(h, CB_GETLBTEXTLEN, sel, 0);
        ::SendMessageA(h, CB_GETLBTEXT, sel, (LPARAM)value.GetBuffer(n + 1));
        value.ReleaseBuffer();
      }
    }
  } else {
    if (::SendMessageA(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR && !dropList)
      SetTextIfChanged(h, value);
  }
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
  else ::SendMessageA(h, CB_SETCURSEL, (WPARAM)index, 0);
}

// Call this straight after the exchange of the same field, since it works on the control prepared
// last. A save checks the length; a load sets the control's typing limit.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars) {
      char text[96];
      std::snprintf(text, sizeof text, "Enter no more than %d characters.", nChars);
      FailWith(pDX, text);
    }
  } else if (pDX->m_hWndLastControl) {
    // while loading, the control itself is limited
    char cls[32] = "";
    ::GetClassNameA(pDX->m_hWndLastControl, cls, sizeof cls);
    // The class is tested before the edit flag because DDX_Text sets that flag for a combo box
    // too, and a combo box takes CB_LIMITTEXT.
    if (CString(cls).CompareNoCase(WC_COMBOBOX) == 0)
      ::SendMessageA(pDX->m_hWndLastControl, CB_LIMITTEXT, (WPARAM)nChars, 0);
    else if (pDX->m_bEditLastControl)
      ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
  }
}

namespace {
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* fmt) {
  // Both limits are allowed: 1 and 9 pass for 1 to 9, 10 does not. Loading is never checked, so an
  // out-of-range member is still shown.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  char text[128];
  std::snprintf(text, sizeof text, fmt, minVal, maxVal);
  FailWith(pDX, text);
}
}  // namespace

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %d and %d.");
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %u and %u.");
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %ld and %ld.");
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "Please enter a number between %g and %g.");
}
