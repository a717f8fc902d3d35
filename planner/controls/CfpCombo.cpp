/*
 * Wraps an embedded ActiveX combo box in an MFC window. Create attaches the control; after that,
 * one method passes in a string with a variant, and the selection can be read and set as a long.
 * The other calls are write-only settings, and no list content is mirrored on the C++ side.
 */
#include "planner/controls/CfpCombo.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CfpCombo, CWnd)

const CLSID& CfpCombo::GetClsid() {
  static const CLSID clsid = {0x8DDE622F, 0x1BB0, 0x11D0, {0x81, 0xC3, 0x00, 0x80, 0xC7, 0xA2, 0xEF, 0x7D}};
  return clsid;
}

BOOL CfpCombo::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CfpCombo::SetProp11(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(ocx_combo::BOLD, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCombo::SetProp15(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_combo::FONT_SIZE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpCombo::GetProp78() {
  // Starts at zero so that a call made with no control attached still returns a defined value.
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_combo::SELECTED, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpCombo::SetProp78(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_combo::SELECTED, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCombo::SetProp175(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_combo::LIST_WIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCombo::SetProp182(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(182, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCombo::Method301(LPCTSTR p1, const VARIANT& p2) {
  static const BYTE parms[] = VTS_BSTR VTS_VARIANT;
  // VTS_VARIANT expects the address of a VARIANT, hence &p2; passing the structure itself would
  // make MFC read its bytes as a pointer. To leave out an optional argument, Automation callers
  // pass a VT_ERROR variant holding DISP_E_PARAMNOTFOUND.
  InvokeHelper(301, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, p1, &p2);
}
