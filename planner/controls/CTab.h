#pragma once
// The tab control (not used by any template).
// Its control class is {48932A4F-981F-101B-A7FB-4A79242FD97B}; each accessor is one dispatch call.
#include <afxocx.h>

class CTab : public CWnd {
  DECLARE_DYNCREATE(CTab)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
};
