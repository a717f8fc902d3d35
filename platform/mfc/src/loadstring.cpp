/*
 * Loads a string resource: given size 0, LoadStringA hands back a pointer and a length, which are
 * copied.
 */
#include "platform/mfc/src/afx_impl.h"

BOOL CString::LoadString(UINT nID) {
  LPSTR text = nullptr;
  int n = ::LoadStringA(AfxGetResourceHandle(), nID, reinterpret_cast<LPSTR>(&text), 0);
  if (n <= 0 || !text) {
    Empty();
    return FALSE;
  }
  *this = CString(text, n);
  return TRUE;
}
