/*
 * Fills, styles and reads an embedded ActiveX list through dispatch calls. The control works with
 * a cursor: row and column are chosen by their own setters, and the cell and column calls then
 * carry no position, so their result depends on what was chosen last. Adding a row returns
 * nothing, and the new row's number is fetched by a separate getter. Code that shares one list
 * must therefore set the cursor again before relying on it.
 */
#include "planner/controls/CfpList.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(CfpList, CWnd)

const CLSID& CfpList::GetClsid() {
  static const CLSID clsid = {0x8DDE622A, 0x1BB0, 0x11D0, {0x81, 0xC3, 0x00, 0x80, 0xC7, 0xA2, 0xEF, 0x7D}};
  return clsid;
}

// Until this succeeds there is no control site, and the wrappers have nothing to talk to.
BOOL CfpList::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CfpList::SetProp4(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::FORE_COLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp11(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(ocx_list::BOLD, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp15(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_list::FONT_SIZE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Chooses the column for the calls that follow. Setting up two columns means choosing 0, setting
// its values, choosing 1 and setting its values; without the second choice both sets would land on
// one column.
void CfpList::SetProp29(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::CURRENT_COLUMN, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Rows are long while columns are short, so a row number must not be squeezed into a short: 40000
// would become -25536.
long CfpList::GetProp30() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::CURRENT_ROW, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

// Moves the row cursor, which is separate from the selection set by SetProp78. Code that walks the
// rows can save GetProp30 first and put it back afterwards.
void CfpList::SetProp30(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::CURRENT_ROW, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

CString CfpList::GetProp32() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::ROW_TEXT, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

void CfpList::SetProp33(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::COLUMN_COUNT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp34(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::SORT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp36() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::TOP_ROW, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

// Pairs with GetProp36, so a caller can save the scroll position, rebuild the list and restore it.
void CfpList::SetProp36(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::TOP_ROW, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp54(float propVal) {
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_list::ROW_POINTS, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp62(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::COLUMN_ALIGN, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp66(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_list::COLUMN_HEADER, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Takes neither row nor column, so both cursors must be in place before the call; otherwise the
// text comes from another cell.
CString CfpList::GetProp68() {
  CString result;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::CELL_TEXT, DISPATCH_PROPERTYGET, VT_BSTR, &result, parms);
  return result;
}

void CfpList::SetProp72(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::COLUMN_VALUE_72, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp74(float propVal) {
  // The width travels as a real number, so an integer literal is converted to float by this
  // signature before it reaches the ellipsis.
  static const BYTE parms[] = VTS_R4;
  InvokeHelper(ocx_list::COLUMN_WIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp75(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::SORT_ORDER, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Like the other column settings this carries no column number, so it follows a column choice.
void CfpList::SetProp76(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::SORT_KIND, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Asks the control each time, so a loop that adds or removes rows sees the count change while it
// runs.
long CfpList::GetProp77() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::ROW_COUNT, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

// A number alone doesn't tell a selected row from no selection at all; GetProp104 is the call to
// ask that first.
long CfpList::GetProp78() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::SELECTED_ROW, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp78(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::SELECTED_ROW, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

long CfpList::GetProp80() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::ROW_DATA, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

// Attaches one long to a row. A long is 32 bits on Windows, so an index or id fits, but a pointer
// in a 64-bit build would be cut off.
void CfpList::SetProp80(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::ROW_DATA, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Read this straight after Method301, before another row is added. In a sorted list the new row
// need not be at the end, so the row count minus one is no substitute.
long CfpList::GetProp91() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::LAST_ADDED, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

long CfpList::GetProp104() {
  long result = 0;
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::HAS_SELECTION, DISPATCH_PROPERTYGET, VT_I4, &result, parms);
  return result;
}

void CfpList::SetProp164(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(164, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Meant to bracket bulk changes; an exception between the two calls would leave the first setting
// in force, so the restoring call has to run on that path too.
void CfpList::SetProp165(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::REDRAW, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp197(long propVal) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(197, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp205(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::COLUMN_VALUE_205, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp206(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::COLUMN_VISIBLE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp208(short propVal) {
  static const BYTE parms[] = VTS_I2;
  InvokeHelper(ocx_list::ROW_SIZING, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// The BOOL is normalized on the way out, so 1 and 5 both arrive as VARIANT_TRUE.
void CfpList::SetProp230(BOOL propVal) {
  static const BYTE parms[] = VTS_BOOL;
  InvokeHelper(ocx_list::HEADERS, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

void CfpList::SetProp236(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_list::COLUMN_NAME, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// Takes a string where SetProp29 takes a number, so callers needn't depend on column positions.
void CfpList::SetProp240(LPCTSTR propVal) {
  static const BYTE parms[] = VTS_BSTR;
  InvokeHelper(ocx_list::COLUMN_BY_NAME, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, propVal);
}

// The variant is passed by address, as VTS_VARIANT requires, and is only read for the call. With
// VT_EMPTY as the result type no row number comes back.
void CfpList::Method301(LPCTSTR p1, const VARIANT& p2) {
  static const BYTE parms[] = VTS_BSTR VTS_VARIANT;
  InvokeHelper(ocx_list::ADD_ROW, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, p1, &p2);
}

// Removing rows while counting upwards can skip some if later rows move down; with rows 3 and 4 to
// remove, taking 4 first keeps 3 valid.
void CfpList::Method302(long p1) {
  static const BYTE parms[] = VTS_I4;
  InvokeHelper(ocx_list::REMOVE_ROW, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, p1);
}

void CfpList::Method303() {
  static const BYTE parms[] = VTS_NONE;
  InvokeHelper(ocx_list::CLEAR, DISPATCH_METHOD, VT_EMPTY, nullptr, parms);
}

void CfpList::Refresh() {
  static const BYTE parms[] = VTS_NONE;
  // Uses the standard refresh id and is dispatched to the control as a method, unlike
  // CWnd::Invalidate, which only marks the window for painting.
  InvokeHelper(DISPID_REFRESH, DISPATCH_METHOD, VT_EMPTY, nullptr, parms);
}
