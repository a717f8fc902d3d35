/*
 * Creates the picture control from its class id and gives it a picture through one property put.
 */
#include "planner/controls/CfpPoster.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CfpPoster, CWnd)

const CLSID& CfpPoster::GetClsid() {
  static const CLSID clsid = {0x4DBFB8CA, 0x9EF9, 0x11D0, {0x8B, 0xC4, 0x00, 0xAA, 0x00, 0xB4, 0x2B, 0x7C}};
  return clsid;
}

BOOL CfpPoster::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CfpPoster::SetProp24(LPDISPATCH propVal) {
  // InvokeHelper reads its variable arguments by these type bytes, so the list has to match the
  // arguments passed after it.
  static const BYTE parms[] = VTS_DISPATCH;
  InvokeHelper(ocx_poster::PICTURE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}
