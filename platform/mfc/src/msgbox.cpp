#include "afx_impl.h"

// Until the window system provides message boxes the library answers as if OK was pressed.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) __attribute__((weak));

HWND AfxMessageBoxOwner() { return nullptr; }
LPCTSTR AfxMessageBoxCaption() {
  return AfxState().lpszCurrentAppName ? AfxState().lpszCurrentAppName : "";
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  if (!&MessageBoxA) return IDOK;
  return MessageBoxA(AfxMessageBoxOwner(), lpszText, AfxMessageBoxCaption(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}
