#pragma once
// The combo box.
// Its control class is {8DDE622F-1BB0-11D0-81C3-0080C7A2EF7D}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpCombo : public CWnd {
  DECLARE_DYNCREATE(CfpCombo)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetProp11(BOOL propVal);
  void SetProp15(float propVal);
  long GetProp78();
  void SetProp78(long propVal);
  void SetProp175(long propVal);
  void SetProp182(long propVal);
  void Method301(LPCTSTR p1, const VARIANT& p2);
};
