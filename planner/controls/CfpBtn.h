/*
 * Declares the C++ face of an embedded button control, made almost wholly of setters. Code that
 * needs a value it has set earlier must remember it, since the class keeps no copy and offers no
 * getter for it.
 */
#pragma once
// The picture button, and toolbar of picture-button segments.
// Its control class is {3DFEC5B1-029C-11D1-8D8E-0000C004958C}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpBtn : public CWnd {
  DECLARE_DYNCREATE(CfpBtn)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetAutoSize(long propVal);
  void SetBackColor(long propVal);
  void SetForeColor(long propVal);
  void SetText(LPCTSTR propVal);
  void SetBorderWidth(short propVal);
  void SetEnabled(BOOL propVal);
  void SetPicture(LPDISPATCH propVal);
  // Differs from SetPicture only in the dispatch flag, put by reference instead of put by value.
  void SetRefPicture(LPDISPATCH propVal);
  void SetProp34(long propVal);
  void SetProp36(float propVal);
  void SetProp37(float propVal);
  void SetProp41(BOOL propVal);
  void SetProp42(short propVal);
  void SetProp43(long propVal);
  void SetProp44(long propVal);
  void SetProp51(float propVal);
  void SetProp52(float propVal);
  void SetProp53(float propVal);
  void SetProp54(float propVal);
  void SetProp57(long propVal);
  void SetProp59(long propVal);
  void SetProp65(long propVal);
  // Comes before the calls that style one face, because those carry no face number.
  void SetProp67(short propVal);
  void SetProp72(long propVal);
  void SetProp81(long propVal);
  void SetProp86(long propVal);
  void SetProp91(LPDISPATCH propVal);
  void SetProp92(long propVal);
  void SetProp103(long propVal);
  void SetProp111(BOOL propVal);
  // Returns zero when no control is attached, so zero alone doesn't prove that the control
  // answered.
  short GetProp112();
  void SetProp115(BOOL propVal);
  void SetProp117(float propVal);
};
