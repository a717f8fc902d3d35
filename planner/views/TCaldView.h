#pragma once
// The calendar page: a form view on template 204 with the month calendar (days with plans
// marked), the month list of journal entries and plans, the month's header picture, a toolbar
// and side tabs. Choosing a day or a row goes to the planner or the journal on that date. The
// frame makes two of these, in columns 1 and 2 of its outer splitter; both react to hints 0 and
// 1, so the one in column 2 (never given a width) ends every calendar switch as the active view.
//
// Its month-length and leap-year rules are class-level so that any code (printing, the
// journal's day steps, the reminder list) can use them without a view.
#include <afxext.h>

#include "planner/controls/CfpBtn.h"
#include "planner/controls/CfpCalendar.h"
#include "planner/controls/CfpList.h"
#include "planner/controls/CfpPoster.h"
#include "planner/res/resource.h"

// The calendar's print job: the letterhead asked for (0 the calendar, else TCaldView::LH_*), the
// month's plans and those printed so far, the print position on the page.
extern int g_nLetterHead;
extern int g_nPlansInMonth;
extern int g_nPrintedPlans;
extern int g_nPrintY;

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

  CfpCalendar m_Calendar;
  CfpList m_MonthList;
  CfpBtn m_HeaderBtn;
  CfpBtn m_CaldToolBar;
  CfpBtn m_TabAdBk, m_TabPlnr, m_TabJrnl, m_TabFirst, m_TabCald, m_TabNowhere;
  // binder chrome
  CfpPoster m_Pstr1181, m_Pstr1182, m_Pstr1183, m_Pstr1184, m_Pstr1185, m_Pstr1186, m_Pstr1187, m_Pstr1188,
      m_Pstr1189, m_Pstr1190, m_Pstr1191, m_Pstr1192, m_Pstr1193, m_Pstr1195, m_Pstr1201;
  // the calendar's page frame
  CfpPoster m_Pstr1194, m_Pstr1196, m_Pstr1197, m_Pstr1198, m_Pstr1199, m_Pstr1200, m_Pstr1202, m_Pstr1203,
      m_Pstr1204;

  // Days of month 1 to 12 in the year; any other month number gives 31.
  static int DaysInMonth(int nMonth, int nYear);
  // 1 for a leap year of the Gregorian calendar, else 0.
  static int IsLeapYear(int nYear);

  // 3 when the tasks recordset has a task starting on the date (the recordset then stands on
  // it), else 0; 0 too while the view has no document.
  int FindPlanOnDate(int nYear, int nMonth, int nDay);
  // One step of the walk over the shown month's tasks, day by day: 0 with the tasks recordset
  // on the next task, -1 when the month is done (the walk then starts over).
  int NextPlanOfMonth();
  // Starts the walk again at the first day of the month.
  static void RestartPlanWalk();
  // The marks, the month list and the header picture of the calendar's month, from the data.
  void RefreshMonth();

  // Printing (TCaldView_print.cpp): the print command prints the calendar, or the letterhead
  // a letterhead member asks for.
  enum { LH_TELVO = 11, LH_MIRT = 12, LH_QRB = 13, LH_GRELK = 14 };
  void PrintLetterHeadTelvo();
  void PrintLetterHeadMirt();
  void PrintLetterHeadQRB();
  void PrintLetterHeadGrelk();

  ~TCaldView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  void PrintLetterHead(int nMode);
  int CountPlansInMonth(int nYear, int nMonth);
  int NextPlanToPrint();
  void PrintMonthPage(CDC* pDC, const CRect& rect);
  void PrintTableHeader(CDC* pDC, const CRect& rect);
  void PrintPlanRow(CDC* pDC, const CRect& rect);
  int RowHeight(CDC* pDC);
  BOOL m_bPrintPlace = FALSE;  // the job's place in the plan walk: the task it printed last
  COleVariant m_varPrintPlace;
  afx_msg void OnPrintAdBk();
  afx_msg void OnPrintPlnr();

  void SetupToolbar();
  void SetupListColumns();
  void LoadPictures();
  void ShowToday();
  void AddJournalRowOfDay(int nDay, int nMonth, int nYear);
  void AddPlanRows(int nMonth, int nYear);
  void AddRow(const CString& strRow, long nItemData);
  void SetHeaderPicture(int nMonth);
  void OpenSelectedRow();
  void SetCalendarDate(CfpCalendar& cald, int nYear, int nMonth, int nDay);
  void LayoutBinder(int w, int h);
  void LayoutPage(int w, int h);
  void LayoutTabs(int w, int h);

  // The plan walk: the day it looks at next and whether the next find goes on from the task
  // found last; shared by the month list and the printed month.
  static int s_nPlanDay;
  static BOOL s_bPlanFindNext;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnGoAdBk();
  afx_msg void OnGoPlnr();
  afx_msg void OnGoJrnl();
  afx_msg void OnGoFirstView();
  afx_msg void OnUpdateGoFirstView(CCmdUI* pCmdUI);
  afx_msg void OnFileRestore();
  afx_msg void OnFileOpen();
  afx_msg void OnFileBackup();
  afx_msg void OnPassWord();
  afx_msg void OnSoundOn();
  afx_msg void OnUpdateSoundOn(CCmdUI* pCmdUI);
  afx_msg void OnHelpTopics();
  afx_msg void OnScreenSaverSchool();
  afx_msg void OnScreenSaverNothing();
  afx_msg void OnDeskIconsTelvo();
  afx_msg void OnDeskIconsMirt();
  afx_msg void OnDeskIconsHalsk();
  afx_msg void OnDeskIconsPrimpcircle();
  afx_msg void OnDeskIconsWindows();
  DECLARE_MESSAGE_MAP()

  afx_msg void OnToolbarClick();
  afx_msg void OnDateChosen(short* pMonth, short* pDay, short* pYear);
  afx_msg void OnDateSet(short* pOldMonth, short* pOldDay, short* pOldYear, short* pMonth, short* pDay, short* pYear,
                         short* pByUser);
  afx_msg void OnMonthChanged(short* pOldMonth, short* pOldDay, short* pOldYear, short* pMonth, short* pDay,
                              short* pYear, short* pByUser);
  afx_msg void OnHeaderClick();
  afx_msg void OnListDblClick();
  afx_msg void OnTabAdBkClick();
  afx_msg void OnTabPlnrClick();
  afx_msg void OnTabJrnlClick();
  afx_msg void OnTabFirstClick();
  afx_msg void OnTabNowhereClick();
  DECLARE_EVENTSINK_MAP()
};
