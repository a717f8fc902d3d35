/*
 * Drives an embedded ActiveX calendar through dispatch calls and reads its date back. The date can
 * be handled whole, as text, or in separate month, day and year parts. Styling a single day is
 * stateful: the cell setters carry no day number, so the day is chosen first and the values
 * follow. Two further calls hand a date string to the control and return its short answer, so
 * parsing is left to the control.
 */
#include "planner/controls/CfpCalendar.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CfpCalendar, CWnd)

const CLSID& CfpCalendar::GetClsid() {
  static const CLSID clsid = {0x4DBFB8C0, 0x9EF9, 0x11D0, {0x8B, 0xC4, 0x00, 0xAA, 0x00, 0xB4, 0x2B, 0x7C}};
  return clsid;
}

BOOL CfpCalendar::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext*) {
  // CreateControl needs OLE control containment switched on beforehand with
  // AfxEnableControlContainer, normally at application startup.
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

CString CfpCalendar::GetProp24() {
  // MFC copies the returned BSTR into this CString and frees the BSTR, so the caller has nothing
  // to release.
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_calendar::DATE_TEXT, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

// Replaces the date in one call, with no half-changed state between parts. How the text is read,
// including the order of day and month, is up to the control.
void CfpCalendar::SetProp24(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_calendar::DATE_TEXT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

short CfpCalendar::GetProp28() {
  short result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_calendar::MONTH, DISPATCH_PROPERTYGET, VT_I2, &result, parms);
  return result;
}

// Month, day and year go in as three calls, so the control sees mixed dates in between. Moving
// from 31 January to 15 February month first passes through 31 February; setting the day first
// goes through 15 January instead.
void CfpCalendar::SetProp28(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_calendar::MONTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

short CfpCalendar::GetProp29() {
  short result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_calendar::DAY, DISPATCH_PROPERTYGET, VT_I2, &result, parms);
  return result;
}

void CfpCalendar::SetProp29(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_calendar::DAY, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

short CfpCalendar::GetProp30() {
  short result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_calendar::YEAR, DISPATCH_PROPERTYGET, VT_I2, &result, parms);
  return result;
}

// A short holds years up to 32767, and the value is passed as given, with no adding of a century
// to two-digit years here.
void CfpCalendar::SetProp30(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_calendar::YEAR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp40(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_calendar::CELL_COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp42(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_calendar::CELL_MODE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Picks the day that the cell calls work on, so it belongs before them; changing the order would
// style whichever day was chosen earlier.
void CfpCalendar::SetProp43(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_calendar::CELL_DAY, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp56(LPDISPATCH propVal) {
  // The pointer is lent for the call only. The caller releases its own reference, and a control
  // that keeps the picture takes one for itself.
  static const BYTE parms[] = VTS_DISPATCH;
  InvokeHelper(ocx_calendar::CELL_PICTURE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp57(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_calendar::CELL_VALUE_57, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp59(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_calendar::CELL_VALUE_59, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp83(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_calendar::CELL_TEXT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpCalendar::SetProp93(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(ocx_calendar::CELL_SHOW_TEXT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// A property read with an argument: the index travels like a method parameter while the flag stays
// a property get. No range check is made here, so a bad index goes straight to the control.
CString CfpCalendar::GetProp52(short nIndex) {
  CString result;
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_calendar::DAY_NAME, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms, nIndex);
  return result;
}

CString CfpCalendar::GetProp53(short nIndex) {
  CString result;
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_calendar::MONTH_NAME, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms, nIndex);
  return result;
}

// The answer stays a short and isn't turned into a BOOL. A control that reports VARIANT_TRUE
// yields -1, which is nonzero but not equal to TRUE, so compare with zero.
short CfpCalendar::Method1001(LPCTSTR p1) {
  short result = 0;
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_calendar::IS_DATE, DISPATCH_METHOD, VT_I2, &result, parms, p1);
  return result;
}

short CfpCalendar::Method1005(LPCTSTR p1) {
  short result = 0;
  static const BYTE parms[] = VTS_BSTR;
  // The result type and the variable must agree: VT_I2 makes MFC write two bytes through the
  // pointer, after converting whatever type the control returned.
  InvokeHelper(ocx_calendar::WEEKDAY, DISPATCH_METHOD, VT_I2, &result, parms, p1);
  return result;
}
