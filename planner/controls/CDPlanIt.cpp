/*
 * Hosts an ActiveX control in an MFC window and turns typed C++ calls into late-bound dispatch
 * calls on it. Create has to succeed first, because InvokeHelper reaches the control through the
 * site that CreateControl sets up. Each call pairs a table of parameter types with its arguments,
 * and the two must agree in order and type, since the compiler can't check values passed through
 * an ellipsis. Nothing is cached here: a getter asks the control again each time, and a failed
 * dispatch call surfaces as an MFC exception.
 */
#include "planner/controls/CDPlanIt.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CDPlanIt, CWnd)

const CLSID& CDPlanIt::GetClsid() {
  // The last eight values are single bytes in written order, so A724-0000C0FE948C becomes A7, 24,
  // 00, 00, C0, FE, 94, 8C.
  static const CLSID clsid = {0x5DABD745, 0x8E38, 0x11D0, {0xA7, 0x24, 0x00, 0x00, 0xC0, 0xFE, 0x94, 0x8C}};
  return clsid;
}

BOOL CDPlanIt::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext*) {
  // The class name and create context are dropped because CreateControl finds the control by its
  // CLSID. FALSE comes back if the control can't be created, for instance when it isn't
  // registered.
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CDPlanIt::SetProp7(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_planner::DATE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp32(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(32, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp42(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_planner::BACK_COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp43(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_planner::ACCENT_COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp53(LPDISPATCH propVal) {
  static const BYTE parms[] = VTS_DISPATCH;
  InvokeHelper(ocx_planner::ITEM_PICTURE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp54(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_planner::ITEM_PICTURE_PLACE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp93(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(93, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// No item index is passed, so which item's text comes back depends on state held inside the
// control.
CString CDPlanIt::GetProp109() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_planner::ITEM_TEXT, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

CString CDPlanIt::GetProp110() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_planner::ITEM_SELECTED_TEXT, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

long CDPlanIt::GetProp111() {
  // Zero is what callers get if InvokeHelper returns without storing a result, as it does when no
  // control is attached.
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_planner::SLOT_MODE, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CDPlanIt::SetProp111(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_planner::SLOT_MODE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

short CDPlanIt::GetProp112() {
  short result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_planner::SELECTED_ITEM, DISPATCH_PROPERTYGET, VT_I2, &result, parms);
  return result;
}

void CDPlanIt::SetProp112(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_planner::SELECTED_ITEM, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp113(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_planner::CURRENT_ITEM, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

CString CDPlanIt::GetProp120() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_planner::ITEM_START, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

CString CDPlanIt::GetProp121() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_planner::ITEM_END, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

void CDPlanIt::SetProp128(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(128, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp171(float propVal) {
  // The ellipsis widens the float to double; VTS_R4 tells MFC to read a double and narrow it back.
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_planner::FONT_SIZE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CDPlanIt::SetProp174(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(174, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

CString CDPlanIt::Method153(short p1) {
  CString result;
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_planner::SLOT_TIME, DISPATCH_METHOD, VT_BSTR, &result, parms, p1);
  return result;
}

short CDPlanIt::Method155(long p1, LPCTSTR p2, LPCTSTR p3, LPCTSTR p4) {
  short result = 0;
  // Adjacent literals join into one table with one byte per argument: a long, then three strings.
  static const BYTE parms[] = VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR;
  InvokeHelper(ocx_planner::ADD_ITEM, DISPATCH_METHOD, VT_I2, &result, parms, p1, p2, p3, p4);
  return result;
}

short CDPlanIt::Method157(short p1) {
  short result = 0;
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_planner::REMOVE_ITEM, DISPATCH_METHOD, VT_I2, &result, parms, p1);
  return result;
}

short CDPlanIt::Method159(short p1, LPCTSTR p2, short p3, short p4, short p5, short p6) {
  short result = 0;
  // Six entries for six arguments, with the string second. Reordering the arguments without this
  // table would still compile but make MFC misread them.
  static const BYTE parms[] = VTS_I2 VTS_BSTR VTS_I2 VTS_I2 VTS_I2 VTS_I2;
  InvokeHelper(ocx_planner::FIND_ITEM, DISPATCH_METHOD, VT_I2, &result, parms, p1, p2, p3, p4, p5, p6);
  return result;
}
