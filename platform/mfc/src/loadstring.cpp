#include "afx_impl.h"

// String resources arrive with the resource library; until then no string is found.
BOOL CString::LoadString(UINT nID) {
  Empty();
  return FALSE;
}
