/*
 * Declares a window class whose typed accessors stand in for the properties and methods of an
 * embedded control. The class adds no fields of its own, so settings and items live in the control
 * and go away with it.
 */
#pragma once
// The day planner with timed items, also a styled text banner.
// Its control class is {5DABD745-8E38-11D0-A724-0000C0FE948C}; each accessor is one dispatch call.
#include <afxocx.h>

class CDPlanIt : public CWnd {
  DECLARE_DYNCREATE(CDPlanIt)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetProp7(LPCTSTR propVal);
  void SetProp32(long propVal);
  void SetProp42(long propVal);
  void SetProp43(long propVal);
  void SetProp53(LPDISPATCH propVal);
  void SetProp54(long propVal);
  void SetProp93(long propVal);
  CString GetProp109();
  CString GetProp110();
  long GetProp111();
  void SetProp111(long propVal);
  // The short matches the VT_I2 that the getter asks for; the result is written through an untyped
  // pointer, so both must change together.
  short GetProp112();
  void SetProp112(short propVal);
  void SetProp113(short propVal);
  CString GetProp120();
  CString GetProp121();
  void SetProp128(short propVal);
  void SetProp171(float propVal);
  void SetProp174(BOOL propVal);
  CString Method153(short p1);
  short Method155(long p1, LPCTSTR p2, LPCTSTR p3, LPCTSTR p4);
  short Method157(short p1);
  short Method159(short p1, LPCTSTR p2, short p3, short p4, short p5, short p6);
};
