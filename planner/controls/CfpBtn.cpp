/*
 * Wraps an embedded ActiveX button so that C++ code can style it through dispatch calls. Create
 * sets up the control, and the setters then push one value each, with a dispatch id, a call kind
 * and a type table that must match the argument. Ids come from three places: the standard DISPID
 * names, the ocx_button constants and plain numbers. Nearly all traffic is one way; GetProp112 is
 * the one call that reads a value back.
 */
#include "planner/controls/CfpBtn.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CfpBtn, CWnd)

const CLSID& CfpBtn::GetClsid() {
  static const CLSID clsid = {0x3DFEC5B1, 0x029C, 0x11D1, {0x8D, 0x8E, 0x00, 0x00, 0xC0, 0x04, 0x95, 0x8C}};
  return clsid;
}

// The first parameter stays unnamed because an ActiveX control is found by CLSID, not by window
// class name. The signature still has to match CWnd::Create for the override to take effect.
BOOL CfpBtn::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                     CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CfpBtn::SetAutoSize(long propVal) {
  static const BYTE parms[] = VTS_I4;
  // Negative ids such as this one are standard across ActiveX controls, while positive ids belong
  // to the particular control and mean nothing to another.
  InvokeHelper(DISPID_AUTOSIZE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetBackColor(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(DISPID_BACKCOLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetForeColor(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(DISPID_FORECOLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetText(LPCTSTR propVal) {
  // MFC builds a temporary BSTR from the string for the call and frees it afterwards, so the
  // caller keeps ownership of its buffer.
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(DISPID_TEXT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetBorderWidth(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(DISPID_BORDERWIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetEnabled(BOOL propVal) {
  // VTS_BOOL turns any nonzero BOOL into VARIANT_TRUE: passing 1 sends -1, and passing 0 sends 0.
  // Using VTS_I4 here would send the 1 unchanged.
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(-514, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetPicture(LPDISPATCH propVal) {
  static const BYTE parms[] = VTS_DISPATCH;
  // A plain put hands the object over as a value to assign. InvokeHelper adds no reference to the
  // pointer, so the caller still owns, and must release, its own.
  InvokeHelper(DISPID_PICTURE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetRefPicture(LPDISPATCH propVal) {
  static const BYTE parms[] = VTS_DISPATCH;
  // Same id as SetPicture but a put by reference, which asks the control to hold this very object.
  // Automation treats the two kinds as separate entry points, and a control may implement only one
  // of them.
  InvokeHelper(DISPID_PICTURE, DISPATCH_PROPERTYPUTREF, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp34(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(34, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp36(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(36, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp37(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(37, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp41(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(41, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp42(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(42, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp43(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_button::PRESSED_COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp44(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_button::FRAME_COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// This and the next three setters send a rectangle as left, top, width and height in separate
// calls, so the last two are sizes, not right and bottom edges. A box from 10 to 50 across goes in
// as left 10 and width 40.
void CfpBtn::SetProp51(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_button::FACE_LEFT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp52(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_button::FACE_TOP, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp53(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_button::FACE_WIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp54(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_button::FACE_HEIGHT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp57(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(57, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp59(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(59, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp65(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(65, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// None of the face setters takes a face number, so a caller with several faces selects one here
// before setting its values.
void CfpBtn::SetProp67(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_button::CURRENT_FACE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp72(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(72, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp81(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(81, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp86(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(86, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp91(LPDISPATCH propVal) {
  // VTS_DISPATCH passes a bare interface pointer, so the argument must really be an IDispatch;
  // another interface pointer needs QueryInterface first, not a cast.
  static const BYTE parms[] = VTS_DISPATCH;
  InvokeHelper(ocx_button::HOVER_PICTURE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp92(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(92, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp103(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(103, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp111(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(111, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// There is no matching setter: the value comes from the control, and each call fetches it afresh.
short CfpBtn::GetProp112() {
  short result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_button::CLICKED_SEGMENT, DISPATCH_PROPERTYGET, VT_I2, &result, parms);
  return result;
}

void CfpBtn::SetProp115(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(115, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpBtn::SetProp117(float propVal) {
  // Sent as a 4-byte real, so fractional sizes such as 8.25 survive; an integer table entry would
  // misread the argument.
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_button::FONT_SIZE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}
