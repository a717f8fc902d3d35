/*
 * Ties one fixed CLSID to an MFC window class, so that creating the window also creates the
 * ActiveX control inside it.
 */
#include "planner/controls/CfpBln.h"

IMPLEMENT_DYNCREATE(CfpBln, CWnd)

const CLSID& CfpBln::GetClsid() {
  static const CLSID clsid = {0x2EEB2313, 0x5B84, 0x11D1, {0x89, 0x18, 0x00, 0x20, 0xAF, 0x13, 0x1A, 0x57}};
  return clsid;
}

BOOL CfpBln::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                     CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}
