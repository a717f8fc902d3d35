/*
 * Wraps an embedded ActiveX control as an MFC window with one write-only color property; Create
 * must succeed before SetProp10 can reach the control, and the color can't be read back through
 * this class.
 */
#include "planner/controls/CImprint.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CImprint, CWnd)

const CLSID& CImprint::GetClsid() {
  static const CLSID clsid = {0x990AFBE0, 0x7E6C, 0x101C, {0xA7, 0xFD, 0x4A, 0x79, 0x24, 0x2F, 0xD9, 0x7B}};
  return clsid;
}

BOOL CImprint::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CImprint::SetProp10(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_imprint::COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}
