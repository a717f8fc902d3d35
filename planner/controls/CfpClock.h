#pragma once
// The clock control (not used by any template).
// Its control class is {4DBFB8C5-9EF9-11D0-8BC4-00AA00B42B7C}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpClock : public CWnd {
  DECLARE_DYNCREATE(CfpClock)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
};
