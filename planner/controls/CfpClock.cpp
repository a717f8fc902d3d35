/*
 * Binds an MFC window class to one ActiveX control by CLSID and offers creation only, with no
 * calls to read or change it.
 */
#include "planner/controls/CfpClock.h"

IMPLEMENT_DYNCREATE(CfpClock, CWnd)

const CLSID& CfpClock::GetClsid() {
  static const CLSID clsid = {0x4DBFB8C5, 0x9EF9, 0x11D0, {0x8B, 0xC4, 0x00, 0xAA, 0x00, 0xB4, 0x2B, 0x7C}};
  return clsid;
}

BOOL CfpClock::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}
