/*
 * Lets an ActiveX control be created as an MFC window from a fixed CLSID, with no property or
 * method wrappers beyond that.
 */
#include "planner/controls/CTab.h"

IMPLEMENT_DYNCREATE(CTab, CWnd)

const CLSID& CTab::GetClsid() {
  static const CLSID clsid = {0x48932A4F, 0x981F, 0x101B, {0xA7, 0xFB, 0x4A, 0x79, 0x24, 0x2F, 0xD9, 0x7B}};
  return clsid;
}

BOOL CTab::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                   CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}
