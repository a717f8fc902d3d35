#pragma once
// The decorative imprint.
// Its control class is {990AFBE0-7E6C-101C-A7FD-4A79242FD97B}; each accessor is one dispatch call.
#include <afxocx.h>

class CImprint : public CWnd {
  DECLARE_DYNCREATE(CImprint)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetProp10(long propVal);
};
