#include "planner/controls/CfpList.h"

IMPLEMENT_DYNCREATE(CfpList, CWnd)

const CLSID& CfpList::GetClsid() {
  static const CLSID clsid = {0x8DDE622A, 0x1BB0, 0x11D0, {0x81, 0xC3, 0x00, 0x80, 0xC7, 0xA2, 0xEF, 0x7D}};
  return clsid;
}

BOOL CfpList::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CfpList::SetProp4(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(4, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp11(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(11, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp15(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(15, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp29(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(29, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp30() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(30, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp30(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(30, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

CString CfpList::GetProp32() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(32, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

void CfpList::SetProp33(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(33, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp34(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(34, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp36() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(36, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp36(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(36, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp54(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(54, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp62(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(62, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp66(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(66, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

CString CfpList::GetProp68() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(68, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

void CfpList::SetProp72(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(72, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp74(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(74, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp75(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(75, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp76(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(76, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp77() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(77, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

long CfpList::GetProp78() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(78, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp78(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(78, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp80() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(80, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp80(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(80, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp91() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(91, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

long CfpList::GetProp104() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(104, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp164(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(164, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp165(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(165, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp197(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(197, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp205(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(205, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp206(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(206, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp208(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(208, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp230(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(230, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp236(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(236, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp240(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(240, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::Method301(LPCTSTR p1, const VARIANT& p2) {
  static const BYTE parms[] = VTS_BSTR VTS_VARIANT;
  InvokeHelper(301, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, p1, &p2);
}

void CfpList::Method302(long p1) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(302, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, p1);
}

void CfpList::Method303() {
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(303, DISPATCH_METHOD, VT_EMPTY, nullptr, parms);
}

void CfpList::Refresh() {
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(-550, DISPATCH_METHOD, VT_EMPTY, nullptr, parms);
}
