/*
 * Runs the calendar page: a month calendar with marks on the days that have plans, and below it a
 * list of the month's journal entries and plans. RefreshMonth rebuilds both from the document's
 * two recordsets whenever the month, the date or the data changes. A row keeps its record's
 * AutoIden and a hidden key that tells journal from planner, which is how a selected row leads
 * back to its record. To open a day, the target page's calendar is set first and the page is shown
 * afterwards. Pages are switched by hints sent to the document's views, and OnUpdate answers those
 * meant for this page.
 */
#include "planner/views/TCaldView.h"

#include "ocx_ids.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/sound/engine_sound.h"
#include "planner/controls/ToolbarSetup.h"
#include "planner/data/PlovDbas.h"
#include "planner/data/PlovDoc.h"
#include "planner/dialogs/MnthPicDilg.h"
#include "planner/dialogs/PassWordDilg.h"
#include "planner/dialogs/VidClipDilg.h"
#include "planner/dialogs/VrelFactDilg.h"
#include "planner/pages/PageFrame.h"
#include "planner/views/HelpTopics.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "planner/views/VuskCntlPlnrView.h"

IMPLEMENT_DYNCREATE(TCaldView, CFormView)

int TCaldView::s_nPlanDay = 1;
// TRUE while more tasks may follow on day s_nPlanDay, so that NextPlanOfMonth searches on from the
// last hit; FALSE makes it search that day from the start. Both values are static and so shared by
// all objects of the class.
BOOL TCaldView::s_bPlanFindNext = FALSE;

namespace {

// These paths are relative, so the pictures are found only while the working folder is the one
// that holds the elements folder.
const char kBkgdFolder[] = ".\\elements\\bmps\\BkgdPics\\";
const char kPageFolder[] = ".\\elements\\BMPs\\Calendar\\BackGrnd\\";
const char kCalendarFolder[] = ".\\Elements\\BMPs\\Calendar\\";

// The calendar controls of the journal and planner pages, whose dates this page sets before it
// switches to them.
const int kJrnlCalendarId = IDC_JRNL_CALENDAR;
const int kPlnrCalendarId = IDC_PLNR_CALD;

// Gaps of 10 pixels after button 2.
const ToolbarButton kToolbar[5] = {
    {"Restore", "Open.bmp", "Openro.bmp", 0},
    {"Backup", "Save.bmp", "SAVERO.bmp", 52},
    {"Edit", "EDIT5.bmp", "EDIT4.bmp", 114},
    {"Dun Fact", "DunFacts1.bmp", "DunFacts2.bmp", 166},
    {"Video Clip", "TV1.bmp", "TV2.bmp", 218},
};

const COLORREF kTodayColor = RGB(240, 240, 240);

// Folder and file are joined as they are, so the folder must end in a backslash. A picture that
// couldn't be loaded is passed on as null, and the reference obtained here is released once the
// panel has been given the picture.
void SetPicture(CfpPoster& panel, const char* folder, const char* file) {
  std::string path = std::string(folder) + file;
  LPDISPATCH picture = LoadPictureFromFile(path.c_str());
  panel.SetProp24(picture);
  if (picture) picture->Release();
}

// "05" for 5, "12" for 12: the date texts and filters write days and months so.
CString TwoDigits(int n) {
  CString s;
  if (n < 10)
    s.Format(_T("0%d"), n);
  else
    s.Format(_T("%d"), n);
  return s;
}

// The month list shows one line of text per row: a line break would break it (display only).
CString OneLine(CString str) {
  str.Remove('\n');
  str.Remove('\r');
  str.Replace('\t', ' ');
  return str;
}

// Finds a calendar on another page, or gives null if that page or its window doesn't exist. The
// class test guards the cast: GetDlgItem returns a plain temporary CWnd for a control that no
// CfpCalendar object is attached to yet.
CfpCalendar* CalendarOf(CView* pView, int nId) {
  if (!pView || !pView->GetSafeHwnd()) return nullptr;
  CWnd* pWnd = pView->GetDlgItem(nId);
  if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CfpCalendar))) return nullptr;
  return static_cast<CfpCalendar*>(pWnd);
}

}  // namespace

BEGIN_MESSAGE_MAP(TCaldView, CFormView)
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_COMMAND(ID_CALD_GO_ADBK, OnGoAdBk)
  ON_COMMAND(ID_CALD_GO_PLNR, OnGoPlnr)
  ON_COMMAND(ID_CALD_GO_JRNL, OnGoJrnl)
  ON_COMMAND(ID_CALD_GO_FIRST, OnGoFirstView)
  ON_UPDATE_COMMAND_UI(ID_CALD_GO_FIRST, OnUpdateGoFirstView)
  ON_COMMAND(ID_PRINT_ADBK, OnPrintAdBk)
  ON_COMMAND(ID_PRINT_CALD, OnFilePrint)
  ON_COMMAND(ID_PRINT_PLNR, OnPrintPlnr)
  ON_COMMAND(ID_LETTERHEAD_TELVO, PrintLetterHeadTelvo)
  ON_COMMAND(ID_LETTERHEAD_MIRT, PrintLetterHeadMirt)
  ON_COMMAND(ID_LETTERHEAD_QRB, PrintLetterHeadQRB)
  ON_COMMAND(ID_LETTERHEAD_GRELK, PrintLetterHeadGrelk)
  ON_COMMAND(ID_FILE_RESTORE, OnFileRestore)
  ON_COMMAND(ID_FILE_BACKUP, OnFileBackup)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_SAVEAS_DBAS, OnFileBackup)
  ON_COMMAND(ID_FILE_PASSWORD, OnPassWord)
  ON_COMMAND(ID_SOUND_ON, OnSoundOn)
  ON_UPDATE_COMMAND_UI(ID_SOUND_ON, OnUpdateSoundOn)
  ON_COMMAND(ID_HELP, OnHelpTopics)
  ON_COMMAND(ID_SAVER_SCHOOL, OnScreenSaverSchool)
  ON_COMMAND(ID_SAVER_PELLETRUN, OnScreenSaverNothing)
  ON_COMMAND(ID_SAVER_NONE, OnScreenSaverNothing)
  ON_COMMAND(ID_ICONS_TELVO, OnDeskIconsTelvo)
  ON_COMMAND(ID_ICONS_MIRT, OnDeskIconsMirt)
  ON_COMMAND(ID_ICONS_HALSK, OnDeskIconsHalsk)
  ON_COMMAND(ID_ICONS_PRIMP, OnDeskIconsPrimpcircle)
  ON_COMMAND(ID_ICONS_WINDOWS, OnDeskIconsWindows)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(TCaldView, CFormView)
  ON_EVENT(TCaldView, IDC_CALD_TOOLBAR, DISPID_CLICK, OnToolbarClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_CALENDAR, ocx_calendar::EV_CHOSEN, OnDateChosen, VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(TCaldView, IDC_CALD_CALENDAR, ocx_calendar::EV_DATE_SET, OnDateSet,
           VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(TCaldView, IDC_CALD_CALENDAR, ocx_calendar::EV_MONTH_CHANGED, OnMonthChanged,
           VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(TCaldView, IDC_CALD_HEADER, DISPID_CLICK, OnHeaderClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_LIST, DISPID_DBLCLICK, OnListDblClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_TAB_ADBK, DISPID_CLICK, OnTabAdBkClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_TAB_PLNR, DISPID_CLICK, OnTabPlnrClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_TAB_JRNL, DISPID_CLICK, OnTabJrnlClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_TAB_FIRST, DISPID_CLICK, OnTabFirstClick, VTS_NONE)
  ON_EVENT(TCaldView, IDC_CALD_TAB_NOWHERE, DISPID_CLICK, OnTabNowhereClick, VTS_NONE)
END_EVENTSINK_MAP()

TCaldView::TCaldView()
    : CFormView(TCaldView::IDD), m_pDocu(nullptr), m_pFrame(nullptr), m_nMinHeight(666), m_nMinWidth(952) {}

TCaldView::~TCaldView() {}

void TCaldView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CALD_CALENDAR, m_Calendar);
  DDX_Control(pDX, IDC_CALD_LIST, m_MonthList);
  DDX_Control(pDX, IDC_CALD_HEADER, m_HeaderBtn);
  DDX_Control(pDX, IDC_CALD_TOOLBAR, m_CaldToolBar);
  DDX_Control(pDX, IDC_CALD_TAB_ADBK, m_TabAdBk);
  DDX_Control(pDX, IDC_CALD_TAB_PLNR, m_TabPlnr);
  DDX_Control(pDX, IDC_CALD_TAB_JRNL, m_TabJrnl);
  DDX_Control(pDX, IDC_CALD_TAB_FIRST, m_TabFirst);
  DDX_Control(pDX, IDC_CALD_TAB_CALD, m_TabCald);
  DDX_Control(pDX, IDC_CALD_TAB_NOWHERE, m_TabNowhere);
  DDX_Control(pDX, IDC_CALD_TOP_LEFT_CORNER, m_Pstr1181);
  DDX_Control(pDX, IDC_CALD_SPINE1, m_Pstr1182);
  DDX_Control(pDX, IDC_CALD_RING1, m_Pstr1183);
  DDX_Control(pDX, IDC_CALD_SPINE2, m_Pstr1184);
  DDX_Control(pDX, IDC_CALD_BOTTOM_LEFT_CORNER, m_Pstr1185);
  DDX_Control(pDX, IDC_CALD_BOTTOM_EDGE, m_Pstr1186);
  DDX_Control(pDX, IDC_CALD_TOP_EDGE, m_Pstr1187);
  DDX_Control(pDX, IDC_CALD_RIGHT_EDGE, m_Pstr1188);
  DDX_Control(pDX, IDC_CALD_RIGHT_EDGE2, m_Pstr1189);
  DDX_Control(pDX, IDC_CALD_TOP_RIGHT_CORNER, m_Pstr1190);
  DDX_Control(pDX, IDC_CALD_RING3, m_Pstr1191);
  DDX_Control(pDX, IDC_CALD_BOTTOM_RIGHT_CORNER, m_Pstr1192);
  DDX_Control(pDX, IDC_CALD_RING2, m_Pstr1193);
  DDX_Control(pDX, IDC_CALD_PAGE_TILE, m_Pstr1195);
  DDX_Control(pDX, IDC_CALD_TAB_PICTURE, m_Pstr1201);
  DDX_Control(pDX, IDC_CALD_PAGE_TOP_LEFT, m_Pstr1194);
  DDX_Control(pDX, IDC_CALD_PAGE_LEFT, m_Pstr1196);
  DDX_Control(pDX, IDC_CALD_PAGE_BOTTOM_LEFT, m_Pstr1197);
  DDX_Control(pDX, IDC_CALD_PAGE_TOP, m_Pstr1198);
  DDX_Control(pDX, IDC_CALD_PAGE_MIDDLE, m_Pstr1199);
  DDX_Control(pDX, IDC_CALD_PAGE_BOTTOM, m_Pstr1200);
  DDX_Control(pDX, IDC_CALD_PAGE_TOP_RIGHT, m_Pstr1202);
  DDX_Control(pDX, IDC_CALD_PAGE_RIGHT, m_Pstr1203);
  DDX_Control(pDX, IDC_CALD_PAGE_BOTTOM_RIGHT, m_Pstr1204);
}

LRESULT TCaldView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CFormView::DefWindowProc(message, wParam, lParam);
}

// Printing decides alone whether another page follows.
void TCaldView::OnPrepareDC(CDC*, CPrintInfo*) {}

// The page is made of controls.
void TCaldView::OnDraw(CDC*) {}

void TCaldView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();  // runs the first calendar switch, still without a document
  // Until this line m_pDocu is null, which is why the methods that read the tables test it. The
  // refresh at the end then fills the month with the document in place.
  m_pDocu = static_cast<CPlovDoc*>(GetDocument());
  if (m_pDocu) m_pDocu->m_pCaldView = this;
  SetupListColumns();
  SetupToolbar();
  LoadPictures();
  RefreshMonth();
}

void TCaldView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Hints reach every view of the document, so those meant for other pages are ignored. The page
// answers both its own hint and the first view's.
void TCaldView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint == DOCHINT_AFTER_RESTORE) {
    RefreshMonth();  // no mark or row of the data that was replaced stays
    return;
  }
  if (lHint != VIEWHINT_FIRSTVIEW && lHint != VIEWHINT_CALD) return;
  if (!m_pFrame) m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
  // Today is set first because RefreshMonth takes the month and year from the calendar.
  ShowToday();
  RefreshMonth();
  if (!m_pFrame) return;
  // ShowPage is given the page's smallest size, and the size it returns becomes the scroll range.
  CSize size = m_pFrame->ShowPage(PAGE_CALD, CSize(m_nMinWidth, m_nMinHeight));
  m_pFrame->SetActiveView(this, TRUE);
  SetScrollSizes(MM_LOENGLISH, size);
  m_pFrame->SetCaldMenu();
}

// Every show of the page stands the calendar on today, with today's cell coloured.
void TCaldView::ShowToday() {
  if (!m_Calendar.GetSafeHwnd()) return;
  COleDateTime today = COleDateTime::GetCurrentTime();
  CString strDate;
  // The calendar takes its date as eight digits: 5 March 2000 becomes "20000305".
  strDate.Format(_T("%d%s%s"), today.GetYear(), (LPCTSTR)TwoDigits(today.GetMonth()),
                 (LPCTSTR)TwoDigits(today.GetDay()));
  m_Calendar.SetProp24(strDate);
  m_Calendar.SetProp42(6);
  m_Calendar.SetProp43(short(today.GetDay()));
  m_Calendar.SetProp40(kTodayColor);
}

// ---------------------------------------------------------------------------------------------
// The month: its marks, its list and its picture

void TCaldView::RestartPlanWalk() {
  // A walk has to start here; otherwise it would go on from the day at which an unfinished walk
  // stopped.
  s_nPlanDay = 1;
  s_bPlanFindNext = FALSE;
}

// Callers test the result for zero or not zero only. When a task is found, the planner recordset
// is left standing on it.
int TCaldView::FindPlanOnDate(int nYear, int nMonth, int nDay) {
  if (!m_pDocu) return 0;
  CString strFilter;
  strFilter.Format(_T("StartDate = %d%s%s"), nYear, (LPCTSTR)TwoDigits(nMonth), (LPCTSTR)TwoDigits(nDay));
  return m_pDocu->m_PlnrRcrdSet.FindFirst(strFilter) ? 3 : 0;
}

// Steps to the month's next task in order of day: 0 means that the recordset stands on it, -1 that
// there are no more. With two tasks on the 5th, the first call finds one with a search from the
// start, the second finds the other with a search onward, and the third fails there and goes on to
// the 6th. The recordset must not be moved between calls, since the onward search starts from its
// position.
int TCaldView::NextPlanOfMonth() {
  if (!m_pDocu || !m_Calendar.GetSafeHwnd()) return -1;
  const int nYear = m_Calendar.GetProp30(), nMonth = m_Calendar.GetProp28();
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  for (;;) {
    CString strFilter;
    strFilter.Format(_T("StartDate = %d%s%s"), nYear, (LPCTSTR)TwoDigits(nMonth), (LPCTSTR)TwoDigits(s_nPlanDay));
    if (rs.Find(s_bPlanFindNext ? AFX_DAO_NEXT : AFX_DAO_FIRST, strFilter)) {
      s_bPlanFindNext = TRUE;
      return 0;
    }
    // The test follows a failed search, so the walk ends after day 32, which matches no date. The
    // restart leaves the shared values ready for the next walk.
    if (s_nPlanDay > 31) {
      RestartPlanWalk();
      return -1;
    }
    s_bPlanFindNext = FALSE;
    ++s_nPlanDay;
  }
}

// Rebuilds the list and the day marks for the month the calendar shows. The loop over the days
// adds the journal rows and sets the marks; the planner rows follow in a walk of their own, so
// they stand below the journal rows.
void TCaldView::RefreshMonth() {
  if (!m_Calendar.GetSafeHwnd()) return;
  const int nMonth = m_Calendar.GetProp28();
  const int nYear = m_Calendar.GetProp30();
  m_MonthList.Method303();
  const int nSelected = m_Calendar.GetProp29();
  const BOOL bValidDate = m_Calendar.Method1001(m_Calendar.GetProp24()) == 1;
  for (int d = 0; d <= 31; ++d) {
    // The selected day is addressed through value 8 of Prop42, other days through 6 and their
    // number in Prop43. With an invalid date there is no selected day to address, so each day goes
    // by its number.
    if (d == nSelected && bValidDate) {
      m_Calendar.SetProp42(8);
    } else {
      m_Calendar.SetProp42(6);
      m_Calendar.SetProp43(short(d));
    }
    m_Calendar.SetProp57(0);
    m_Calendar.SetProp93(TRUE);
    m_Calendar.SetProp59(1);
    AddJournalRowOfDay(d, nMonth, nYear);
    // The empty text matters as much as the mark: it wipes "Plans" from a cell that had it in the
    // month shown before.
    m_Calendar.SetProp83(FindPlanOnDate(nYear, nMonth, d) ? _T("\nPlans") : _T(""));
  }
  SetHeaderPicture(nMonth);
  AddPlanRows(nMonth, nYear);
}

// Adds a row and stores the record's AutoIden with it. The new row has to be made current first,
// because the number goes to the current row. AutoIden alone doesn't say which table it belongs
// to; the row's fourth column does.
void TCaldView::AddRow(const CString& strRow, long nItemData) {
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  m_MonthList.Method301(strRow, vIndex);
  m_MonthList.SetProp30(m_MonthList.GetProp91());
  m_MonthList.SetProp80(nItemData);
}

// Adds one row for the first entry found on the day, such as "3/05/2000", "Journal", the preview
// and "0". The "0" in the fourth column marks a journal row for OpenSelectedRow.
void TCaldView::AddJournalRowOfDay(int nDay, int nMonth, int nYear) {
  if (!m_pDocu) return;
  JrnlRcrd_Set& rs = m_pDocu->m_JrnlRcrdSet;
  CString strFilter;
  strFilter.Format(_T("DayIndex = %d AND MonthIndex = %d AND Year = %d"), nDay, nMonth, nYear);
  if (!rs.FindFirst(strFilter)) return;
  CString strRow;
  strRow.Format(_T("%d/%s/%d\tJournal\t%s\t0"), nMonth, (LPCTSTR)TwoDigits(nDay), nYear,
                (LPCTSTR)OneLine(rs.m_Entry_Preview));
  AddRow(strRow, rs.m_AutoIden);
}

// Adds a row for each task of the month. A StartDate of 20000305 gives the day "05", used in the
// date "3/05/2000" and again as the key in the fourth column. That key is never "0", because the
// walk starts at day 1, so it can't be taken for a journal row.
void TCaldView::AddPlanRows(int nMonth, int nYear) {
  if (!m_pDocu) return;
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (rs.IsBOF() && rs.IsEOF()) return;
  rs.MoveFirst();
  RestartPlanWalk();
  while (NextPlanOfMonth() == 0) {
    CString strStart;
    strStart.Format(_T("%d"), int(rs.m_StartDate));
    CString strDay = strStart.Right(2);
    CString strRow;
    strRow.Format(_T("%d/%s/%d\tPlanner\t%s\t%s"), nMonth, (LPCTSTR)strDay, nYear, (LPCTSTR)OneLine(rs.m_TaskName),
                  (LPCTSTR)strDay);
    AddRow(strRow, rs.m_AutoIden);
  }
}

void TCaldView::SetHeaderPicture(int nMonth) {
  if (!m_HeaderBtn.GetSafeHwnd()) return;
  CString strPath;
  // March gives "Head03.bmp". If the file can't be loaded, the button is given a null picture.
  strPath.Format(_T("%sHead%s.bmp"), kCalendarFolder, (LPCTSTR)TwoDigits(nMonth));
  LPDISPATCH picture = LoadPictureFromFile(strPath);
  m_HeaderBtn.SetPicture(picture);
  if (picture) picture->Release();
}

// ---------------------------------------------------------------------------------------------
// Going to a day

void TCaldView::SetCalendarDate(CfpCalendar& cald, int nYear, int nMonth, int nDay) {
  // The day goes in last, when the year and month it belongs to are already set.
  cald.SetProp30(short(nYear));
  cald.SetProp28(short(nMonth));
  cald.SetProp29(short(nDay));
}

// Opens the page that has something on the chosen day. Plans come before the journal: a day with
// both opens the planner, and a day with neither leaves this page in place.
void TCaldView::OnDateChosen(short* pMonth, short* pDay, short* pYear) {
  if (!m_pDocu) return;
  const int nMonth = *pMonth, nDay = *pDay, nYear = *pYear;
  if (FindPlanOnDate(nYear, nMonth, nDay)) {
    if (CfpCalendar* cald = CalendarOf(m_pDocu->m_pPlnrView, kPlnrCalendarId))
      SetCalendarDate(*cald, nYear, nMonth, nDay);
    // The planner's calendar was set before this hint, so the page comes up with the chosen day
    // already in place.
    m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr);
    return;
  }
  CString strFilter;
  strFilter.Format(_T("DayIndex = %d AND MonthIndex = %d AND Year = %d"), nDay, nMonth, nYear);
  if (!m_pDocu->m_JrnlRcrdSet.FindFirst(strFilter)) return;
  if (CfpCalendar* cald = CalendarOf(m_pDocu->m_pJrnlView, kJrnlCalendarId))
    SetCalendarDate(*cald, nYear, nMonth, nDay);
  // the journal's own hint would move it back to today
  if (m_pDocu->m_pJrnlView) m_pDocu->m_pJrnlView->ShowJrnlPane();
  if (m_pFrame) m_pFrame->SetJrnlMenu();
}

// Refreshes the month and selects the first planner row of the day just set.
void TCaldView::OnDateSet(short*, short*, short*, short*, short* pDay, short*, short*) {
  const int nDay = *pDay;  // read before the refresh: the event's values are the control's
  RefreshMonth();
  if (!m_MonthList.GetSafeHwnd()) return;
  const long nRows = m_MonthList.GetProp77();
  for (long i = 0; i < nRows; ++i) {
    m_MonthList.SetProp78(i);
    m_MonthList.SetProp30(i);  // the cell read is the current row's
    m_MonthList.SetProp29(3);
    // For the 5th, the key "05" reads as 5 and matches. A journal row's "0" doesn't, so a day that
    // has only a journal entry ends with no row selected.
    if (std::atoi(m_MonthList.GetProp68()) == nDay) return;
  }
  m_MonthList.SetProp78(-1);
}

void TCaldView::OnMonthChanged(short*, short*, short*, short*, short*, short*, short*) { RefreshMonth(); }

void TCaldView::OnListDblClick() { OpenSelectedRow(); }

// Opens the selected row's day on its own page, for both a double click and the toolbar's Edit
// button. If the record can't be found, the page still opens, with its calendar left where it was.
void TCaldView::OpenSelectedRow() {
  const long nRow = m_MonthList.GetProp78();
  if (nRow == -1) {
    MessageBox(_T("Why don't you try selecting something first!"), _T(""), MB_OK);
    return;
  }
  if (!m_pDocu) return;
  m_MonthList.SetProp30(nRow);
  const long nIden = m_MonthList.GetProp80();
  m_MonthList.SetProp29(3);
  CString strKey = m_MonthList.GetProp68();
  CString strFilter;
  strFilter.Format(_T("AutoIden = %d"), int(nIden));
  // The key decides which table AutoIden is looked up in, as the two tables may use the same
  // numbers. "0" is the journal, and a day such as "05" is the planner.
  if (strKey == _T("0")) {
    JrnlRcrd_Set& rs = m_pDocu->m_JrnlRcrdSet;
    if (rs.FindFirst(strFilter)) {
      if (CfpCalendar* cald = CalendarOf(m_pDocu->m_pJrnlView, kJrnlCalendarId))
        SetCalendarDate(*cald, rs.m_Year, rs.m_MonthIndex, rs.m_DayIndex);
    }
    if (m_pDocu->m_pJrnlView) m_pDocu->m_pJrnlView->ShowJrnlPane();
    if (m_pFrame) m_pFrame->SetJrnlMenu();
    PlayCharSound(".\\audio", 592, 1);
    return;
  }
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (rs.FindFirst(strFilter)) {
    if (CfpCalendar* cald = CalendarOf(m_pDocu->m_pPlnrView, kPlnrCalendarId)) {
      CString strDate;
      strDate.Format(_T("%d"), int(rs.m_StartDate));
      cald->SetProp24(strDate);
    }
  }
  m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr);
}

void TCaldView::OnHeaderClick() {
  MnthPicDilg dlg(nullptr);
  dlg.SetMonth(m_Calendar.GetProp28());
  dlg.DoModal();
}

// ---------------------------------------------------------------------------------------------
// Set-up and layout

void TCaldView::SetupListColumns() {
  if (!m_MonthList.GetSafeHwnd()) return;
  // The fourth header is blank because that column holds the row's key, which LayoutPage hides
  // with a width of 0.
  static const char* const kHeaders[4] = {"Date", "Type", "What", ""};
  m_MonthList.SetProp33(4);
  m_MonthList.SetProp230(TRUE);
  for (short c = 0; c < 4; ++c) {
    m_MonthList.SetProp29(c);
    m_MonthList.SetProp66(kHeaders[c]);
  }
}

void TCaldView::SetupToolbar() {
  // As wide as the client area is now (not raised to the minimum).
  CRect rc;
  GetClientRect(&rc);
  int nWidth = rc.Width();
  // The client area may still have no width at this point; the frame's page area is used instead
  // when the frame is known.
  if (nWidth <= 0 && m_pFrame) nWidth = m_pFrame->PageArea().cx;
  SetupPictureToolbar(m_CaldToolBar, nWidth, kToolbar, 5);
}

void TCaldView::LoadPictures() {
  // DoDataExchange attaches the page's panels together, so one window handle answers for them all.
  if (!m_Pstr1181.GetSafeHwnd()) return;
  SetPicture(m_Pstr1189, kBkgdFolder, "right edge_tile.bmp");
  SetPicture(m_Pstr1181, kBkgdFolder, "top_left_corner.bmp");
  SetPicture(m_Pstr1183, kBkgdFolder, "ring_tile.bmp");
  SetPicture(m_Pstr1182, kBkgdFolder, "spine_tile.bmp");
  SetPicture(m_Pstr1193, kBkgdFolder, "ring_tile.bmp");
  SetPicture(m_Pstr1184, kBkgdFolder, "spine_tile.bmp");
  SetPicture(m_Pstr1191, kBkgdFolder, "ring_tile.bmp");
  SetPicture(m_Pstr1185, kBkgdFolder, "bottom_left_corner.bmp");
  SetPicture(m_Pstr1186, kBkgdFolder, "bottom edge_tile.bmp");
  SetPicture(m_Pstr1192, kBkgdFolder, "bottom rt corner.bmp");
  SetPicture(m_Pstr1188, kBkgdFolder, "right edge_tile.bmp");
  SetPicture(m_Pstr1201, kBkgdFolder, "tab_cutup_calendar.bmp");
  SetPicture(m_Pstr1190, kBkgdFolder, "top_right_Corner.bmp");
  SetPicture(m_Pstr1187, kBkgdFolder, "top_edge_tile.bmp");
  SetPicture(m_Pstr1195, kBkgdFolder, "page_tile.bmp");
  SetPicture(m_Pstr1194, kPageFolder, "TopLeft.bmp");
  SetPicture(m_Pstr1196, kPageFolder, "LeftSide.bmp");
  SetPicture(m_Pstr1197, kPageFolder, "BottomLeft.bmp");
  SetPicture(m_Pstr1198, kPageFolder, "TopSide.bmp");
  SetPicture(m_Pstr1199, kPageFolder, "Middle.bmp");
  SetPicture(m_Pstr1200, kPageFolder, "BttomSide.bmp");
  SetPicture(m_Pstr1202, kPageFolder, "TopRight.bmp");
  SetPicture(m_Pstr1203, kPageFolder, "RightSide.bmp");
  SetPicture(m_Pstr1204, kPageFolder, "BottomRght.bmp");
}

// Lays the page out for the client area, but never for less than the minimum size. A client area
// of 800 by 700 is laid out as 952 by 700, and the scroll range covers the rest. The message can
// arrive before the controls are attached, so the layout methods test for their windows first.
void TCaldView::OnSize(UINT nType, int cx, int cy) {
  CRect rc;
  GetClientRect(&rc);
  const int w = std::max((int)rc.Width(), m_nMinWidth);
  const int h = std::max((int)rc.Height(), m_nMinHeight);
  LayoutBinder(w, h);
  LayoutPage(w, h);
  LayoutTabs(w, h);
  // Only a page that is shown takes the keyboard: a pane shrunk to nothing while another page
  // shows leaves that page's focus alone.
  if (m_Pstr1195.GetSafeHwnd() && cx > 0 && cy > 0) m_Pstr1195.SetFocus();
  // The controls were placed from the page's top left corner, so both scroll bars go back to 0 to
  // agree with them.
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
  CFormView::OnSize(nType, cx, cy);
  if (!m_pFrame) m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
}

// Places the binder around the page: a left column 135 wide, a right column 176 wide and the page
// between them with the remaining w - 311. At the minimum width of 952 the page is 641 wide and
// the right column starts at 776.
void TCaldView::LayoutBinder(int w, int h) {
  if (!m_Pstr1189.GetSafeHwnd()) return;
  m_Pstr1189.MoveWindow(0, 0, 0, 0, FALSE);
  m_Pstr1181.MoveWindow(0, 56, 135, 72, FALSE);
  m_Pstr1183.MoveWindow(0, 128, 135, 51, TRUE);
  m_Pstr1182.MoveWindow(0, 179, 135, h / 2 - 148, FALSE);
  m_Pstr1193.MoveWindow(0, h / 2 - 25, 135, 51, FALSE);
  m_Pstr1184.MoveWindow(0, h / 2 + 26, 135, h / 2 - 148, FALSE);
  m_Pstr1191.MoveWindow(0, h - 121, 135, 51, FALSE);
  m_Pstr1185.MoveWindow(0, h - 70, 135, 70, TRUE);
  m_Pstr1186.MoveWindow(135, h - 70, w - 311, 70, FALSE);
  m_Pstr1192.MoveWindow(w - 177, h - 70, 177, 70, FALSE);
  // Fills the right side between the tab picture, which ends at 652, and the bottom corner at h -
  // 70. At the minimum height of 666 that would be -56, so the height is held at 0.
  m_Pstr1188.MoveWindow(w - 177, 652, 177, std::max(h - 722, 0), FALSE);
  m_Pstr1201.MoveWindow(w - 176, 154, 176, 498, FALSE);
  m_Pstr1190.MoveWindow(w - 176, 56, 176, 98, FALSE);
  m_Pstr1187.MoveWindow(135, 56, w - 311, 72, FALSE);
  m_Pstr1195.MoveWindow(135, 128, w - 311, h - 142, FALSE);
}

// Fits a frame of nine pictures into the page area, with a and b as the height and width of the
// middle one. The fixed borders use up the rest: 83 + b + 83 is w - 311, and 128 + 28 + a + 53 is
// h - 70, where the bottom edge begins. At 952 by 666, a is 387 and b is 475.
void TCaldView::LayoutPage(int w, int h) {
  if (!m_Pstr1194.GetSafeHwnd()) return;
  const int a = h - 279, b = w - 477;
  m_Pstr1194.MoveWindow(135, 128, 83, 28, FALSE);
  m_Pstr1196.MoveWindow(135, 156, 83, a, FALSE);
  m_Pstr1197.MoveWindow(135, a + 156, 83, 53, FALSE);
  m_Pstr1198.MoveWindow(218, 128, b, 28, FALSE);
  m_Pstr1199.MoveWindow(218, 156, b, a, FALSE);
  m_Pstr1200.MoveWindow(218, a + 156, b, 53, FALSE);
  m_Pstr1202.MoveWindow(b + 218, 128, 83, 28, FALSE);
  m_Pstr1203.MoveWindow(b + 218, 156, 83, a, FALSE);
  m_Pstr1204.MoveWindow(b + 218, a + 156, 83, 53, TRUE);
  // The calendar ends at a + 58, ten pixels above the list. The list and the picture button beside
  // it together take up the calendar's width, b + 120.
  m_Calendar.MoveWindow(155, 148, b + 120, a - 90, TRUE);
  m_MonthList.MoveWindow(155, a + 68, b, 135, TRUE);
  m_HeaderBtn.MoveWindow(b + 155, a + 68, 120, 120, TRUE);
  if (!m_MonthList.GetSafeHwnd()) return;
  m_MonthList.SetProp72(1);
  // With b at 475 the columns are 91, 95, 285 and 0 wide. The last one stays hidden but is still
  // read as the row's key.
  const float widths[4] = {0.2f * b - 4, 0.2f * b, 0.6f * b, 0.0f};
  for (short c = 0; c < 4; ++c) {
    m_MonthList.SetProp29(c);
    m_MonthList.SetProp74(widths[c]);
  }
}

// Two of the tabs are shrunk to nothing, so the page shows four. These keep to fixed heights from
// the top, over the tab picture, and move sideways with the right edge: at a width of 952 they
// stand at 811.
void TCaldView::LayoutTabs(int w, int) {
  if (!m_TabAdBk.GetSafeHwnd() || !m_TabFirst.GetSafeHwnd() || !m_TabNowhere.GetSafeHwnd()) return;
  m_TabFirst.MoveWindow(0, 0, 0, 0, TRUE);
  m_TabNowhere.MoveWindow(0, 0, 0, 0, TRUE);
  m_TabCald.MoveWindow(w - 141, 156, 22, 93, TRUE);
  m_TabPlnr.MoveWindow(w - 141, 249, 22, 88, TRUE);
  m_TabAdBk.MoveWindow(w - 141, 338, 22, 89, TRUE);
  m_TabJrnl.MoveWindow(w - 141, 428, 22, 89, TRUE);
}

// A key that reaches the page itself shows the cursor once more.
void TCaldView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  ::ShowCursor(TRUE);
  CFormView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------------------------------------
// The toolbar, the tabs and the commands

void TCaldView::OnToolbarClick() {
  // The cases count the buttons of kToolbar from 1, so a change of order there needs the same
  // change here.
  switch (m_CaldToolBar.GetProp112()) {
    case 1:
      OnFileRestore();
      break;
    case 2:
      OnFileBackup();
      break;
    case 3:
      OpenSelectedRow();
      break;
    case 4: {
      VrelFactDilg dlg;
      dlg.VrelFactDilgPassDocu(m_Calendar.GetProp29(), m_Calendar.GetProp28(), m_pDocu);
      dlg.DoModal();
      break;
    }
    case 5: {
      VidClipDilg dlg;
      dlg.DoModal();
      break;
    }
    default:
      break;
  }
}

// The tabs and the menu commands below switch pages the same way: the hint goes to all views, and
// the view it is meant for acts on it. They use the document without a check, so they need
// OnInitialUpdate to have run.
void TCaldView::OnTabAdBkClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void TCaldView::OnTabPlnrClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void TCaldView::OnTabJrnlClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void TCaldView::OnTabFirstClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
void TCaldView::OnTabNowhereClick() { MessageBox(_T("Nowhere to go yet"), _T("Unimplemented"), MB_OK); }

void TCaldView::OnGoAdBk() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void TCaldView::OnGoPlnr() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void TCaldView::OnGoJrnl() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void TCaldView::OnGoFirstView() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
void TCaldView::OnUpdateGoFirstView(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void TCaldView::OnFileRestore() {
  // Only the pictures are loaded again here; the marks and rows are renewed when OnUpdate receives
  // the restore hint.
  if (m_pDocu && m_pDocu->RestoreDBas()) LoadPictures();
}

// File Open of the start-up menu: the restore alone.
void TCaldView::OnFileOpen() {
  if (m_pDocu) m_pDocu->RestoreDBas();
}

void TCaldView::OnFileBackup() {
  // The window title takes the database name only after a backup that succeeded.
  if (m_pDocu && m_pDocu->BackupDBas() && m_pFrame) m_pFrame->SetWindowText(DbasFnam);
}

void TCaldView::OnPassWord() {
  // Verify the current password first; only then set a new one.
  PassWordDilg dlg;
  dlg.SetMode(0);
  // 1 is IDOK, so leaving the first dialog any other way ends the command with the password
  // unchanged.
  if (dlg.DoModal() == 1) {
    dlg.SetMode(2);
    dlg.DoModal();
  }
}

// Switches between 0 and 1, which holds only while no other value is stored in the variable. The
// menu's check mark takes the same value.
void TCaldView::OnSoundOn() { g_bSoundOn = 1 - g_bSoundOn; }
void TCaldView::OnUpdateSoundOn(CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bSoundOn); }
void TCaldView::OnHelpTopics() { OpenHelpTopics(); }

// The screen saver started without arguments shows its settings, where its scene is chosen.
void TCaldView::OnScreenSaverSchool() { ::ShellExecuteA(nullptr, nullptr, "TelvoSS.exe", nullptr, nullptr, SW_SHOWNORMAL); }

// "Pelletrun" and "None" start nothing.
void TCaldView::OnScreenSaverNothing() {}

// ---------------------------------------------------------------------------------------------
// Desktop icons

namespace {

// "<absolute path>,0": the first icon of a theme's file, the path made absolute against the
// working folder whatever its length.
CString IconLocation(const char* folder, const char* file) {
  // The first call asks for the space needed, which includes the closing zero; the second returns
  // the length without it. For a path of 40 characters these are 41 and 40, and the resize cuts
  // off the zero. If either call fails the text is empty, and the relative path is used instead.
  std::string relative = std::string(folder) + file;
  DWORD n = ::GetFullPathNameA(relative.c_str(), 0, nullptr, nullptr);
  std::string full(n ? n : 1, '\0');
  if (n) n = ::GetFullPathNameA(relative.c_str(), DWORD(full.size()), full.data(), nullptr);
  full.resize(n);
  if (full.empty()) full = relative;
  CString loc;
  loc.Format(_T("%s,0"), full.c_str());
  return loc;
}

// The file names of one desktop theme. IconLocation joins folder and name directly, so the folder
// has to end in a backslash.
struct IconTheme {
  const char* folder;
  const char* myComputer;
  const char* network;
  const char* binEmpty;
  const char* binFull;
};

const IconTheme kTelvo = {".\\Elements\\Themes\\Telvo\\", "Telvo_mycomputer.ICO", "Telvo_network_neighborhood.ico",
                          "Telvo_empty.ICO", "Telvo_full.ICO"};
const IconTheme kMirt = {".\\Elements\\Themes\\Mirt\\", "Mirt_mycomputer.ico", "Mirt_network.ico",
                         "Mirt_trash_empty.ico", "Mirt_trash_full.ico"};
const IconTheme kHalsk = {".\\Elements\\Themes\\halsk\\", "Halsk_mycomputer.ICO", "Halsk_network.ICO",
                          "Halsk_empty.ICO", "Halsk_full.ICO"};
const IconTheme kPrimpcircle = {".\\Elements\\Themes\\Primpcircle\\", "Primpcircle_mycomputer.ICO", "Pc_network1.ICO",
                                "Pc_trash_empty1.ICO", "Pc_trash_full1.ICO"};

// Hands a theme's icons to the document. The empty bin's icon goes in twice, as the bin's general
// icon and as the one for its empty state, with the full bin's between them.
void ApplyTheme(CPlovDoc* pDoc, const IconTheme& t) {
  if (!pDoc) return;
  CString empty = IconLocation(t.folder, t.binEmpty);
  pDoc->SetDesktopIcons(IconLocation(t.folder, t.myComputer), IconLocation(t.folder, t.network), empty,
                        IconLocation(t.folder, t.binFull), empty);
}

// A folder of the system asked for with the size it needs.
std::string SystemFolder(UINT(WINAPI* get)(LPSTR, UINT)) {
  // Asked with no buffer, the system function returns the size including the closing zero; the
  // second call returns the length without it. "C:\Windows" gives 11 and then 10. A failure gives
  // an empty text.
  UINT n = get(nullptr, 0);
  std::string s(n ? n : 1, '\0');
  if (n) n = get(s.data(), UINT(s.size()));
  s.resize(n);
  return s;
}

}  // namespace

void TCaldView::OnDeskIconsTelvo() { ApplyTheme(m_pDocu, kTelvo); }
void TCaldView::OnDeskIconsMirt() { ApplyTheme(m_pDocu, kMirt); }
void TCaldView::OnDeskIconsHalsk() { ApplyTheme(m_pDocu, kHalsk); }
void TCaldView::OnDeskIconsPrimpcircle() { ApplyTheme(m_pDocu, kPrimpcircle); }

// Sets the icons from the system's own files, each written as a path, a comma and the icon's
// number in that file. As with the themes, the general and the empty bin share an icon, here
// number 31, and the full bin has its own, 32.
void TCaldView::OnDeskIconsWindows() {
  if (!m_pDocu) return;
  const std::string windows = SystemFolder(::GetWindowsDirectoryA);
  const std::string system = SystemFolder(::GetSystemDirectoryA);
  CString myComputer, network, bin, binFull, binEmpty;
  myComputer.Format(_T("%s\\explorer.exe,0"), windows.c_str());
  network.Format(_T("%s\\shell32.dll,17"), system.c_str());
  bin.Format(_T("%s\\shell32.dll,31"), system.c_str());
  binFull.Format(_T("%s\\shell32.dll,32"), system.c_str());
  binEmpty.Format(_T("%s\\shell32.dll,31"), system.c_str());
  m_pDocu->SetDesktopIcons(myComputer, network, bin, binFull, binEmpty);
}

