/*
 * Shows the tasks of the calendar's day in a day planner and writes changes back to the document's
 * tasks table when asked. A change of date loads the day and marks the month's days that have
 * tasks. While loading, each task's record receives the number of its planner item in TaskIden;
 * the day and that number together lead from an item back to its record, both for saving and for
 * the reminder editor. The searches share one recordset and move it, so the selected task is
 * looked up again before it is used.
 */
#include "planner/views/RmndListDilg.h"

#include <afxocx.h>

#include <cstdlib>

#include "planner/data/PlovDoc.h"
#include "planner/dialogs/RmndDilg.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlPlnrView.h"

namespace {

// A closed recordset counts as empty. IsOpen is asked first, so the position tests run on an open
// one.
bool Empty(PlnrRcrd_Set& rs) { return !rs.IsOpen() || (rs.IsBOF() && rs.IsEOF()); }

// "0%d" below 10, "%d" from 10 on.
CString TwoDigits(int n) {
  CString s;
  s.Format(n < 10 ? "0%d" : "%d", n);
  return s;
}

// The day mark as a picture object the calendar's cells can share; NULL when the bitmap is
// not among the resources.
LPDISPATCH DayMarkPicture() {
  HBITMAP bitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_RMND_DAYMARK));
  if (!bitmap) return nullptr;
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  desc.picType = PICTYPE_BITMAP;
  desc.bmp.hbitmap = bitmap;
  LPDISPATCH picture = nullptr;
  // TRUE hands the bitmap to the picture object, which deletes it when it is released. Only when
  // the call fails is the bitmap still ours to delete. The caller owns the returned reference and
  // has to release it.
  if (FAILED(OleCreatePictureIndirect(&desc, IID_IDispatch, TRUE, (LPVOID*)&picture))) {
    ::DeleteObject(bitmap);
    return nullptr;
  }
  return picture;
}

}  // namespace

BEGIN_MESSAGE_MAP(RmndListDilg, CDialog)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(RmndListDilg, CDialog)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_CALD, 1, OnCaldChange, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_CALD, 4, OnCaldChange, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_SAVE, -600, SaveAllItems, VTS_NONE)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_REVERT, -600, RevertDay, VTS_NONE)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 13, OnItemSelected, VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 14, OnItemChanged, VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 15, OnItemEdit, VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 16, OnItemChanged, VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 17, OnItemChanged, VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 18, OnItemChanged, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 19, OnItemChanged, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_PLNR, 20, OnItemChanged, VTS_PI2 VTS_PBSTR VTS_PI2)
  ON_EVENT(RmndListDilg, IDC_RMNDLIST_RMND, -600, OpenRmndDilg, VTS_NONE)
END_EVENTSINK_MAP()

RmndListDilg::RmndListDilg(CWnd* pParent) : CDialog(IDD, pParent), m_pDocu(nullptr), m_pPlnrView(nullptr) {}
RmndListDilg::~RmndListDilg() = default;

void RmndListDilg::RmndListDilgPassDocu(CPlovDoc* pDocu, VuskCntlPlnrView* pPlnrView) {
  m_pDocu = pDocu;
  m_pPlnrView = pPlnrView;
}

void RmndListDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RMNDLIST_PLNR, m_Plnr);
  DDX_Control(pDX, IDC_RMNDLIST_CALD, m_Cald);
  DDX_Control(pDX, IDC_RMNDLIST_SAVE, m_Save);
  DDX_Control(pDX, IDC_RMNDLIST_REVERT, m_Revert);
  DDX_Control(pDX, IDC_RMNDLIST_RMND, m_Rmnd);
}

BOOL RmndListDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  EnableSavePair(FALSE);
  m_Rmnd.EnableWindow(FALSE);
  OnCaldChange();  // the calendar's day, as it opens
  return TRUE;
}

// Save and Revert are switched together: on after a change to an item, off once the planner and
// the table agree again.
void RmndListDilg::EnableSavePair(BOOL bEnable) {
  if (m_Save.GetSafeHwnd()) m_Save.EnableWindow(bEnable);
  if (m_Revert.GetSafeHwnd()) m_Revert.EnableWindow(bEnable);
}

// The day planner's items one after another: the first with -1, 0 after the last.
short RmndListDilg::FirstItem(short nAfter) { return m_Plnr.Method159(nAfter, "000000", 3, 0, 0, 0); }

// Marking comes after loading and searches day by day, so the recordset doesn't stand on the
// selected item's task afterwards.
void RmndListDilg::OnCaldChange() {
  if (!m_Plnr.GetSafeHwnd() || !m_Cald.GetSafeHwnd()) return;
  LoadDay();
  MarkMonthDays();
}

// Empties the planner, then adds an item for each task of the day. The emptying loop asks for the
// first item again each time, because the item just removed can't serve as a starting point, and
// it stops if a removal fails so that it can't run forever.
void RmndListDilg::LoadDay() {
  if (!m_Plnr.GetSafeHwnd() || !m_Cald.GetSafeHwnd()) return;
  const CString date = m_Cald.GetProp24();
  m_Plnr.SetProp32(7);
  m_Plnr.SetProp43(RGB(17, 17, 255));
  m_Plnr.SetProp42(RGB(255, 255, 255));
  m_Plnr.SetProp7(date);
  // Every load starts from an empty planner, so no other day's items stay to be saved here.
  for (short id = FirstItem(-1); id != 0; id = FirstItem(-1))
    if (!m_Plnr.Method157(id)) break;
  // The button waits for OnItemSelected to find a record behind the selected item.
  m_Rmnd.EnableWindow(FALSE);
  if (m_pDocu && !Empty(m_pDocu->m_PlnrRcrdSet)) {
    PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
    rs.MoveFirst();
    CString filter;
    filter.Format("StartDate = %s", (LPCTSTR)date);
    for (BOOL found = rs.FindFirst(filter); found; found = rs.FindNext(filter)) {
      short id = m_Plnr.Method155(0, rs.m_StartTime, rs.m_EndTime, rs.m_TaskName);
      CString iden;
      iden.Format("%d", id);
      // The item's number is new with each load, so it is written to the record at once. Without
      // it FindSelectedTask and SaveItem would not find the task, and a save would add a second
      // record.
      rs.Edit();
      rs.SetFieldValue("TaskIden", iden);
      rs.Update();
    }
  }
  // The planner now shows what the table holds, so there is nothing to save or revert.
  EnableSavePair(FALSE);
  m_Plnr.SetProp113(FirstItem(-1));
  m_Plnr.SetProp128(2);
}

// Looks for one task on each day of the month shown; 5 June 2000 is searched as "StartDate =
// 20000605". Days without a task get a null picture, which removes a mark left from another month.
void RmndListDilg::MarkMonthDays() {
  if (!m_Cald.GetSafeHwnd()) return;
  const int month = m_Cald.GetProp28();
  const int year = m_Cald.GetProp30();
  m_Cald.SetProp42(6);
  LPDISPATCH mark = DayMarkPicture();
  const bool tasks = m_pDocu && !Empty(m_pDocu->m_PlnrRcrdSet);
  for (int day = 1; day <= TCaldView::DaysInMonth(month, year); ++day) {
    m_Cald.SetProp43((short)day);
    CString filter;
    filter.Format("StartDate = %d%s%s", year, (LPCTSTR)TwoDigits(month), (LPCTSTR)TwoDigits(day));
    if (tasks && m_pDocu->m_PlnrRcrdSet.FindFirst(filter))
      m_Cald.SetProp56(mark);
    else
      m_Cald.SetProp56(nullptr);
  }
  // The cells were given one shared picture; this drops the reference taken when it was made.
  if (mark) mark->Release();
}

void RmndListDilg::OnItemChanged() { EnableSavePair(TRUE); }

void RmndListDilg::OnItemEdit(short*, short*) {}

// Unsaved edits live in the planner control alone, so reading the day again discards them.
void RmndListDilg::RevertDay() {
  LoadDay();
  EnableSavePair(FALSE);
}

// An item number of 0 or -1 means that no item is selected. On success the recordset is left on
// the task, and callers rely on that position.
BOOL RmndListDilg::FindSelectedTask() {
  short id = m_Plnr.GetProp112();
  if (id == 0 || id == -1 || !m_pDocu || Empty(m_pDocu->m_PlnrRcrdSet)) return FALSE;
  CString filter;
  filter.Format("StartDate = %s AND TaskIden = %d", (LPCTSTR)m_Cald.GetProp24(), (int)id);
  return m_pDocu->m_PlnrRcrdSet.FindFirst(filter);
}

// An item added in the planner has no record until it is saved, so Reminder stays disabled for it
// until then.
void RmndListDilg::OnItemSelected() { m_Rmnd.EnableWindow(FindSelectedTask()); }

void RmndListDilg::SaveAllItems() {
  for (short id = FirstItem(-1); id != 0; id = FirstItem(id)) SaveItem(id);
  EnableSavePair(FALSE);
  // The saves moved the recordset: it goes back to the selected item's task, which the
  // editor works on.
  if (m_Plnr.GetProp112() != 0) m_Rmnd.EnableWindow(FindSelectedTask());
}

// Updates the record with this day and item number, or adds one when there is none. The item is
// selected first, because the times and the text are read from the planner's selected item.
void RmndListDilg::SaveItem(short nItem) {
  if (!m_pDocu) return;
  m_Plnr.SetProp32(1);
  m_Plnr.SetProp113(nItem);
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!rs.CanUpdate()) return;
  CString start = VuskCntlPlnrView::TimeDigitsFromText(m_Plnr.GetProp120());
  CString end = VuskCntlPlnrView::TimeDigitsFromText(m_Plnr.GetProp121());
  if (end == "0000") end = "235930";  // an end at midnight, as the planner page stores it
  const CString date = m_Cald.GetProp24();
  const CString text = m_Plnr.GetProp109();

  CString filter;
  filter.Format("StartDate=%s AND TaskIden=%d", (LPCTSTR)date, (int)nItem);
  CString value;
  if (!Empty(rs) && rs.FindFirst(filter)) {
    // The reminder fields are written back with their own values, so saving an item leaves its
    // reminder as it was.
    rs.Edit();
    value.Format("%d", (int)rs.m_Reminder);
    rs.SetFieldValue("Reminder", value);
    value.Format("%d", (int)rs.m_RmndDate);
    rs.SetFieldValue("RmndDate", value);
    rs.SetFieldValue("ReminderTime", rs.m_ReminderTime);
    rs.SetFieldValue("ReminderText", rs.m_ReminderText);
    rs.SetFieldValue("ReminderSound", rs.m_ReminderSound);
  } else {
    // A new task starts with its reminder off, dated on the task's own day.
    rs.AddNew();
    rs.SetFieldValue("Reminder", "0");
    rs.SetFieldValue("RmndDate", date);
    rs.SetFieldValue("ReminderTime", "000000");
    rs.SetFieldValue("ReminderText", "None");
    rs.SetFieldValue("ReminderSound", "None");
  }
  // From here on both branches write the same fields, and Update stores the edited or the added
  // record.
  value.Format("%d", (int)nItem);
  rs.SetFieldValue("TaskIden", value);
  rs.SetFieldValue("StartTime", start);
  rs.SetFieldValue("EndTime", end);
  rs.SetFieldValue("TaskName", text);
  value.Format("%d", std::atoi(date));
  rs.SetFieldValue("StartDate", value);
  rs.Update();
}

void RmndListDilg::OpenRmndDilg() {
  // The editor works on the task the recordset stands on: the selected item's.
  if (!FindSelectedTask()) {
    // The record is gone or nothing is selected, so the button is disabled and no editor opens.
    m_Rmnd.EnableWindow(FALSE);
    return;
  }
  RmndDilg* pDlg = new RmndDilg(this);
  pDlg->RmndDilgPassDocu(m_pDocu);
  pDlg->DoModal();
  delete pDlg;
}
