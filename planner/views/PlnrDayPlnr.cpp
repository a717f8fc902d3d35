// The planner page's day planner and the [Tasks] table: the shown day's tasks as the planner's
// items. An item is tied to its task by the day (StartDate) and the item id the planner gave it
// when the day was loaded (TaskIden); every load rewrites those ids.
#include "planner/controls/ToolbarSetup.h"
#include "planner/data/PlovDoc.h"
#include "planner/views/VuskCntlPlnrView.h"

namespace {

const char kReminderPicture[] = ".\\elements\\bmps\\planner\\remind1.bmp";

}  // namespace

void VuskCntlPlnrView::LoadDayIntoPlnr() {
  if (!m_PlnrCald.GetSafeHwnd()) return;
  // Whatever the planner showed belongs to the day before: it goes even when the table is empty,
  // so that no item of another day is left to be saved under this one.
  ClearPlnr();
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (rs.IsBOF() && rs.IsEOF()) {
    FillTaskList();
    return;
  }
  rs.MoveFirst();
  CString strFilter;
  strFilter.Format(_T("StartDate = %s"), (LPCTSTR)m_PlnrCald.GetProp24());
  for (BOOL bFound = rs.Find(AFX_DAO_FIRST, strFilter); bFound; bFound = rs.Find(AFX_DAO_NEXT, strFilter))
    AddTaskToPlnr();
  FillTaskList();
}

void VuskCntlPlnrView::ClearPlnr() {
  if (!m_PlnrDayPlnr.GetSafeHwnd()) return;
  for (short nItem = FindAnyPlnrItem(); nItem != 0; nItem = FindAnyPlnrItem())
    if (!m_PlnrDayPlnr.Method157(nItem)) break;  // an item that will not go would come back forever
}

short VuskCntlPlnrView::FindAnyPlnrItem() {
  short nItem = m_PlnrDayPlnr.Method159(-1, _T("000000"), 0, 0, 0, 0);
  if (nItem == 0) nItem = m_PlnrDayPlnr.Method159(-1, _T("000000"), 3, 0, 0, 0);
  return nItem;
}

void VuskCntlPlnrView::AddTaskToPlnr() {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  short nItem = m_PlnrDayPlnr.Method155(0, rs.m_StartTime, rs.m_EndTime, rs.m_TaskName);
  if (rs.m_TaskIden != nItem) {  // a day shown again mostly gets its ids again: nothing to write
    CString strItem;
    strItem.Format(_T("%d"), (int)nItem);
    rs.Edit();
    rs.SetFieldValue(_T("TaskIden"), strItem);
    rs.Update();
  }
  SetItemReminderPicture(nItem, rs.m_Reminder != 0);
}

void VuskCntlPlnrView::SetItemReminderPicture(short nItem, BOOL bReminder) {
  m_PlnrDayPlnr.SetProp32(1);
  m_PlnrDayPlnr.SetProp113(nItem);
  if (bReminder) {
    LPDISPATCH picture = LoadPictureFromFile(kReminderPicture);
    m_PlnrDayPlnr.SetProp53(picture);
    m_PlnrDayPlnr.SetProp54(4);
    if (picture) picture->Release();
  } else {
    m_PlnrDayPlnr.SetProp53(nullptr);
  }
}

void VuskCntlPlnrView::SelectPlnrItem(short nItem) {
  if (!m_PlnrDayPlnr.GetSafeHwnd()) return;
  m_PlnrDayPlnr.SetProp32(1);
  m_PlnrDayPlnr.SetProp113(nItem);
}
