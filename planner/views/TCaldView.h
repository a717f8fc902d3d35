#pragma once
// The calendar page: a form view on template 204. The frame makes two, in columns 1 and 2 of
// its outer splitter; both react to hints 0 and 1, so the one in column 2 (never given a
// width) ends every calendar switch as the active view.
//
// Its month-length and leap-year rules are class-level so that any code (printing, the
// journal's day steps, the reminder list) can use them without a view.
#include <afxext.h>

#include "planner/res/resource.h"

class CPageFrame;
class CPlovDoc;

class TCaldView : public CFormView {
 protected:
  TCaldView();
  DECLARE_DYNCREATE(TCaldView)

 public:
  enum { IDD = IDD_CALD_VIEW };

  CPlovDoc* m_pDocu;     // taken at the initial update; NULL during its first calendar switch
  CPageFrame* m_pFrame;  // looked up at the first calendar hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;

  // Days of month 1 to 12 in the year; any other month number gives 31.
  static int DaysInMonth(int nMonth, int nYear);
  // 1 for a leap year of the Gregorian calendar, else 0.
  static int IsLeapYear(int nYear);

  ~TCaldView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGoAdBk();
  afx_msg void OnGoPlnr();
  afx_msg void OnGoJrnl();
  afx_msg void OnGoFirstView();
  afx_msg void OnUpdateGoFirstView(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
