#pragma once
// The planner page: a form view on template 232 in row 2 of the frame's inner splitter, shown
// by view hint 4. Its calendar holds the shown day: the day planner shows that day's tasks,
// the banners its date, and the calendar marks the days that have tasks. Beside them the task
// list shows every task with the time left until it starts, refreshed every 10 seconds.
//
// The document's tasks recordset is one cursor shared by the day planner, the task list, the
// page's dialogs and printing; each moves it. While one of the page's modal dialogs is up
// (g_bPlnrModal), the list's refresh leaves it alone.
#include <afxext.h>

#include "planner/controls/CDPlanIt.h"
#include "planner/controls/CfpBtn.h"
#include "planner/controls/CfpCalendar.h"
#include "planner/controls/CfpList.h"
#include "planner/controls/CfpPoster.h"
#include "planner/res/resource.h"

class CPageFrame;
class CPlovDoc;

// 1 while a modal dialog opened by the planner page's commands is up.
extern int g_bPlnrModal;
// The planner's print position on the page (VuskCntlPlnrView_print.cpp).
extern int g_nPlnrPrintY;

class VuskCntlPlnrView : public CFormView {
 protected:
  VuskCntlPlnrView();
  DECLARE_DYNCREATE(VuskCntlPlnrView)

 public:
  enum { IDD = IDD_PLNR_VIEW };
  // The task list's refresh
  enum { REFRESH_TIMER = 61460, REFRESH_MS = 10000 };

  CPlovDoc* m_pDocu;     // taken at the initial update
  CPageFrame* m_pFrame;  // likewise; until then the view ignores every hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;
  int m_nMouseX;         // the last mouse position the day planner reported
  int m_nMouseY;

  CDPlanIt m_PlnrDayPlnr;     // 1013
  CfpCalendar m_PlnrCald;     // 1273
  CDPlanIt m_WeekdayBanner;   // 1251
  CDPlanIt m_DateBanner;      // 1250
  CfpList m_TaskList;         // 1000
  CfpBtn m_PlnrToolBar;       // 1272
  CfpBtn m_TabAdBk;           // 1148
  CfpBtn m_TabPlnr;           // 1149, collapsed
  CfpBtn m_TabJrnl;           // 1150
  CfpBtn m_TabFirst;          // 1151, collapsed
  CfpBtn m_TabCald;           // 1152
  CfpBtn m_TabNowhere;        // 1155, collapsed
  // The binder chrome
  CfpPoster m_Pstr1181, m_Pstr1182, m_Pstr1183, m_Pstr1184, m_Pstr1185, m_Pstr1186, m_Pstr1187, m_Pstr1188,
      m_Pstr1189, m_Pstr1190, m_Pstr1191, m_Pstr1192, m_Pstr1193, m_Pstr1194, m_Pstr1195, m_Pstr1196;
  // The legal pad
  CfpPoster m_Pstr1197, m_Pstr1198, m_Pstr1199, m_Pstr1200, m_Pstr1201, m_Pstr1202, m_Pstr1203, m_Pstr1204,
      m_Pstr1205;

  // Makes the planner the visible pane, with its scroll sizes.
  void ShowPlnrPane();
  // The four digits HHMM of a time text of the day planner ("yyyymmdd HHMMSS"): its
  // characters 10 to 13.
  static CString TimeDigitsFromText(LPCTSTR lpszText);

  // The calendar: its days with tasks marked, the banners, today.
  void MarkDaysWithPlans();
  // 1 when a task starts on that day; the recordset then stands on the first one.
  int HasPlanOnDay(int nYear, int nMonth, int nDay);
  void UpdateDateBanners();
  void SetCalendarToday();

  // The task list.
  void SetupTaskList();
  void FillTaskList();
  void SelectDayRow();
  // The colour of the current row's name for the task's state.
  void SetRowColour(int nState);
  CString DueDateText(long lStartDate);
  // These read the task on which the tasks recordset stands, at the clock's moment now.
  CString TimeLeftText(int nState, const COleDateTime& now);
  CString TimeRemainingText(const COleDateTime& now);
  int TaskTimeState(const COleDateTime& now);

  // The day planner.
  void LoadDayIntoPlnr();
  void ClearPlnr();
  short FindAnyPlnrItem();
  void AddTaskToPlnr();
  void SetItemReminderPicture(short nItem, BOOL bReminder);
  // Makes the item the control's current item.
  void SelectPlnrItem(short nItem);
  // 1 with the recordset on the shown day's task of that item, else 0.
  int FindTask(short nItem);
  // Writes the item's times, text and day into its task, which its first save adds.
  void SaveItemFromPlnr(short nItem);
  void SaveTaskFromPlnr(short nItem, LPCTSTR lpszStart, LPCTSTR lpszEnd);
  void DeleteTask(short nItem);
  // The commands on the selected item: each asks for one first.
  void DeletePlan();
  void OnSetReminder();
  // Greys the pop-up's commands on an item while none is selected.
  void EnableItemCommands(CMenu* pPopup);

  // Printing (VuskCntlPlnrView_print.cpp): the to-do list for the menus of every page; an
  // empty tasks table says so instead.
  void PrintPlnr();

  ~VuskCntlPlnrView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void PrintPageHeader(CDC* pDC, int* pY, CRect* pRect);
  void PrintPlanRow(CDC* pDC, int* pY, CRect* pRect);
  // 1 with the tasks recordset on the next task from the shown day on, -1 when there is none.
  int NextPlanToPrint();
  int m_nPrintRowHeight = 0;  // of one printed row, measured when a job begins
  afx_msg void OnPrintAdBk();
  afx_msg void OnPrintCald();
  afx_msg void OnLetterHeadMirt();
  afx_msg void OnLetterHeadTelvo();
  afx_msg void OnLetterHeadQrb();
  afx_msg void OnLetterHeadGrelk();

  void LayoutControls();
  void SetupToolbar();
  // Greys the toolbar buttons whose commands nothing handles yet.
  void EnableToolbarCommands();
  void LoadBinderPictures();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT nIDEvent);
  afx_msg void OnFileRestore();
  afx_msg void OnFileBackup();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnPassword();
  afx_msg void OnSearch();
  afx_msg void OnUpdateWithItem(CCmdUI* pCmdUI);
  afx_msg void ShowDayFact();
  afx_msg void OnVideoClip();
  afx_msg void OnSoundOn();
  afx_msg void OnUpdateSoundOn(CCmdUI* pCmdUI);
  afx_msg void OnHelpTopics();
  afx_msg void OnGoCald();
  afx_msg void OnGoAdBk();
  afx_msg void OnGoJrnl();
  DECLARE_MESSAGE_MAP()

  afx_msg void OnToolbarClick();
  afx_msg void OnTabCaldClick();
  afx_msg void OnTabAdBkClick();
  afx_msg void OnTabJrnlClick();
  afx_msg void OnTabFirstClick();
  afx_msg void OnTabPlnrClick();
  afx_msg void OnTabNowhereClick();
  afx_msg void OnCaldDateChange(short* pOldMonth, short* pOldDay, short* pOldYear, short* pNewMonth, short* pNewDay,
                                short* pNewYear, short* pByUser);
  afx_msg void OnTaskListDblClick();
  afx_msg void OnTaskListRowChange(long* pRow);
  afx_msg void OnPlnrRightDown(short* pSlot);
  afx_msg void OnPlnrMenu(short* pAnswer);
  afx_msg void OnPlnrSelection(short* pItem, short* pUnused);
  afx_msg void OnPlnrCreated(short* pItem, short* pStart, short* pEnd);
  afx_msg void OnPlnrDeleteAsked(short* pItem, short* pCancel);
  afx_msg void OnPlnrEditEnds(short* pItem, short* pAbandoned);
  afx_msg void OnPlnrMoved(short* pItem, short* pStart, short* pEnd, short* pUnused);
  afx_msg void OnPlnrTextTyped(short* pItem, BSTR* pText, short* pRefuse);
  afx_msg void OnPlnrMouseMove(short nButton, short nShift, long x, long y);
  afx_msg void OnPlnrMouse(short nButton, short nShift, long x, long y);
  DECLARE_EVENTSINK_MAP()

 private:
  CString m_strMonthNames[12];  // of the due dates, from the string table when first needed
};
