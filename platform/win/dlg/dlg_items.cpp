// Helpers that reach a dialog's controls by id.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/win/dlg/dlg_internal.h"

// Reads and writes a dialog's controls through their ids: the control is looked up with GetDlgItem
// and then reached by text calls or messages. An id without a control gives FALSE or 0, except in
// CheckRadioButton, which skips it and still returns TRUE. Numbers travel as window text, so
// GetDlgItemInt has to parse what SetDlgItemInt or the user put there.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SetWindowTextA(h, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buf, int max) {
  HWND h = GetDlgItem(dialog, id);
  if (!h) {
    if (buf && max > 0) buf[0] = '\0';
    return 0;
  }
  return UINT(GetWindowTextA(h, buf, max));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char buf[16];
  if (isSigned)
    std::snprintf(buf, sizeof buf, "%d", int(value));
  else
    std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(dialog, id, buf);
}

// Blanks around the number are allowed, anything else (or an overflow) fails.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // It turns TRUE just before a successful return, so it alone tells a real 0 from a failure.
  if (translated) *translated = FALSE;
  HWND h = GetDlgItem(dialog, id);
  if (!h) return 0;
  int len = GetWindowTextLengthA(h);
  // The extra byte takes the terminator that GetWindowTextA writes, and the resize below drops it
  // again.
  std::string text(size_t(len) + 1, '\0');
  GetWindowTextA(h, &text[0], len + 1);
  text.resize(size_t(len));
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  size_t digits = i;
  unsigned long long v = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    v = v * 10 + unsigned(text[i] - '0');
    // Tested after each digit, so v fits 32 bits before the next step and the 64-bit product
    // cannot overflow. The text "4294967296" fails here.
    if (v > 0xFFFFFFFFull) return 0;
    ++i;
  }
  if (i == digits) return 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return 0;
  if (isSigned) {
    // The negative side reaches one further: "-2147483648" passes and returns 0x80000000, while
    // "2147483648" is refused.
    if ((!negative && v > unsigned(INT_MAX)) || (negative && v > 2147483648ull)) return 0;
    if (translated) *translated = TRUE;
    return negative ? UINT(-(long long)v) : UINT(v);
  }
  if (translated) *translated = TRUE;
  return UINT(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND h = GetDlgItem(dialog, id);
  if (!h) return FALSE;
  SendMessageA(h, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND h = GetDlgItem(dialog, id);
  return h ? UINT(SendMessageA(h, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  // A check id outside first to last clears the whole range.
  for (int id = first; id <= last; ++id)
    if (HWND h = GetDlgItem(dialog, id)) SendMessageA(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SendMessageA(h, msg, wParam, lParam) : 0;
}
