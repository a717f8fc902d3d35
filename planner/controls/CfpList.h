/*
 * Wraps an OLE list control in an MFC window class, so that other code reaches the control's
 * properties and methods through typed calls. The class declares no data members, so what a setter
 * stores lives in the control and a getter asks the control for it. Create has to succeed first,
 * because a dispatch call needs a live control behind the window.
 */
#pragma once
// The multi-column list with sortable columns.
// Its control class is {8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D}; each accessor is one dispatch call.
#include <afxocx.h>

class CfpList : public CWnd {
  DECLARE_DYNCREATE(CfpList)
 public:
  static const CLSID& GetClsid();
  // Overrides the virtual CWnd::Create, so an object made through DYNCREATE can be created through
  // a plain CWnd pointer.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  void SetProp4(long propVal);
  void SetProp11(BOOL propVal);
  void SetProp15(float propVal);
  void SetProp29(short propVal);
  long GetProp30();
  void SetProp30(long propVal);
  // Properties 32, 68, 77, 91 and 104 have a getter but no setter here.
  CString GetProp32();
  void SetProp33(short propVal);
  void SetProp34(long propVal);
  long GetProp36();
  void SetProp36(long propVal);
  void SetProp54(float propVal);
  void SetProp62(short propVal);
  void SetProp66(LPCTSTR propVal);
  CString GetProp68();
  void SetProp72(long propVal);
  void SetProp74(float propVal);
  void SetProp75(long propVal);
  void SetProp76(short propVal);
  long GetProp77();
  long GetProp78();
  void SetProp78(long propVal);
  long GetProp80();
  void SetProp80(long propVal);
  long GetProp91();
  long GetProp104();
  void SetProp164(long propVal);
  void SetProp165(long propVal);
  void SetProp197(long propVal);
  void SetProp205(short propVal);
  void SetProp206(short propVal);
  void SetProp208(short propVal);
  void SetProp230(BOOL propVal);
  void SetProp236(LPCTSTR propVal);
  void SetProp240(LPCTSTR propVal);
  void Method301(LPCTSTR p1, const VARIANT& p2);
  void Method302(long p1);
  void Method303();
  void Refresh();
};
