#pragma once
// The picture panel.
// Its control class is {4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpPoster : public CWnd {
  DECLARE_DYNCREATE(CfpPoster)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetProp24(LPDISPATCH propVal);
};
