#pragma once
// The balloon control (not used by any template).
// Its control class is {2EEB2313-5B84-11D1-8918-0020AF131A57}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpBln : public CWnd {
  DECLARE_DYNCREATE(CfpBln)
 public:
  static const CLSID& GetClsid();
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
};
