/*
 * Declares a typed wrapper for an embedded calendar. Date parts can be both read and written, but
 * the cell values can only be written.
 */
#pragma once
// The month calendar with per-day styling.
// Its control class is {4DBFB8C0-9EF9-11D0-8BC4-00AA00B42B7C}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpCalendar : public CWnd {
  DECLARE_DYNCREATE(CfpCalendar)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  CString GetProp24();
  void SetProp24(LPCTSTR propVal);
  short GetProp28();
  void SetProp28(short propVal);
  short GetProp29();
  void SetProp29(short propVal);
  short GetProp30();
  void SetProp30(short propVal);
  void SetProp40(long propVal);
  void SetProp42(long propVal);
  // Call this before the per-cell setters, which act on the day chosen here.
  void SetProp43(short propVal);
  void SetProp56(LPDISPATCH propVal);
  void SetProp57(long propVal);
  void SetProp59(long propVal);
  void SetProp83(LPCTSTR propVal);
  void SetProp93(BOOL propVal);
  // The index is handed on unchecked, and an error from the control comes out as an exception, not
  // as an empty string.
  CString GetProp52(short nIndex);
  CString GetProp53(short nIndex);
  short Method1001(LPCTSTR p1);
  short Method1005(LPCTSTR p1);
};
