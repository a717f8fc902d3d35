// The planner page's day planner and the [Tasks] table: the shown day's tasks as the planner's
// items, and every change the user makes to an item written into its task. An item is tied to
// its task by the day (StartDate) and the item id the planner gave it when the day was loaded
// (TaskIden); every load rewrites those ids.
#include <cstdlib>
#include <string_view>

#include "engine/sound/engine_sound.h"
#include "planner/controls/ToolbarSetup.h"
#include "planner/data/PlovDoc.h"
#include "planner/dialogs/CnfmDilg.h"
#include "planner/dialogs/MsgDilg.h"
#include "planner/dialogs/SetRmndDilg.h"
#include "planner/lines/char_lines.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "win_text.h"

namespace {

const char kReminderPicture[] = ".\\elements\\bmps\\planner\\remind1.bmp";
const char kDeleteQuestion[] = "You really wanna delete this plan?";
const int kTextLimit = 250;  // characters of a task's text

// The characters of a text (UTF-8), not its bytes.
long Chars(LPCTSTR psz) { return psz ? long(wintext::CharCount(std::string_view(psz))) : 0; }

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

int VuskCntlPlnrView::FindTask(short nItem) {
  CString strFilter;
  strFilter.Format(_T("StartDate=%s AND TaskIden=%d"), (LPCTSTR)m_PlnrCald.GetProp24(), (int)nItem);
  return m_pDocu->m_PlnrRcrdSet.FindFirst(strFilter) ? 1 : 0;
}

void VuskCntlPlnrView::SaveItemFromPlnr(short nItem) {
  SelectPlnrItem(nItem);
  if (!m_PlnrDayPlnr.GetSafeHwnd()) return;
  CString strStart = m_PlnrDayPlnr.GetProp120();
  CString strEnd = m_PlnrDayPlnr.GetProp121();
  SaveTaskFromPlnr(nItem, strStart, strEnd);
}

void VuskCntlPlnrView::SaveTaskFromPlnr(short nItem, LPCTSTR lpszStart, LPCTSTR lpszEnd) {
  if (!m_PlnrCald.GetSafeHwnd() || nItem == 0) return;
  SelectPlnrItem(nItem);
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!rs.CanUpdate()) return;
  CString strStart = TimeDigitsFromText(lpszStart);
  CString strEnd = TimeDigitsFromText(lpszEnd);
  if (strEnd == _T("0000")) strEnd = _T("235930");  // an end at midnight stays on its day
  long lDay = std::atol(m_PlnrCald.GetProp24());
  CString strText = m_PlnrDayPlnr.GetProp109();
  if (FindTask(nItem))
    rs.Edit();
  else
    rs.AddNew();
  CString strValue;
  strValue.Format(_T("%d"), (int)nItem);
  rs.SetFieldValue(_T("TaskIden"), strValue);
  rs.SetFieldValue(_T("StartTime"), strStart);
  rs.SetFieldValue(_T("EndTime"), strEnd);
  if (strText.IsEmpty())
    rs.SetFieldValueNull(_T("TaskName"));
  else
    rs.SetFieldValue(_T("TaskName"), strText);
  strValue.Format(_T("%d"), (int)lDay);
  rs.SetFieldValue(_T("StartDate"), strValue);
  rs.Update();
}

void VuskCntlPlnrView::DeleteTask(short nItem) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!FindTask(nItem)) return;
  rs.Delete();
  if (!(rs.IsBOF() && rs.IsEOF())) rs.MoveFirst();
}

void VuskCntlPlnrView::DeletePlan() {
  short nItem = m_PlnrDayPlnr.GetProp112();
  if (nItem == 0) {
    MessageBox(_T("Please select a task to delete"), _T("Try again"), MB_OK);
    return;
  }
  CnfmDilg dlg;
  dlg.SetText(kDeleteQuestion);
  if (dlg.DoModal() != 1) return;
  DeleteTask(nItem);
  m_PlnrDayPlnr.SetProp113(nItem);
  m_PlnrDayPlnr.SetProp53(nullptr);
  m_PlnrDayPlnr.Method157(nItem);
  PlayCharSound(".\\audio", 597, 1);
  FillTaskList();
}

void VuskCntlPlnrView::OnSetReminder() {
  short nItem = m_PlnrDayPlnr.GetProp112();
  if (nItem == 0) {
    MessageBox(_T("Please select a task to edit"), _T("Try again"), MB_OK);
    return;
  }
  if (!FindTask(nItem)) return;
  SetRmndDilg dlg;
  dlg.SetRmndDilgPassDocu(this, m_pDocu, nItem);
  PlayCharLine(".\\audio", 18, 0, 0);
  g_bPlnrModal = 1;
  dlg.DoModal();
  // the reload puts the reminder's picture on the item, or takes it off
  SaveItemFromPlnr(nItem);
  LoadDayIntoPlnr();
  g_bPlnrModal = 0;
}

void VuskCntlPlnrView::EnableItemCommands(CMenu* pPopup) {
  short nItem = m_PlnrDayPlnr.GetProp112();
  if (nItem != 0 && nItem != -1) return;
  pPopup->EnableMenuItem(ID_PLNR_DELETE_TASK, MF_BYCOMMAND | MF_GRAYED);
  pPopup->EnableMenuItem(ID_PLNR_ITEM_REMINDER, MF_BYCOMMAND | MF_GRAYED);
}

// The menu's commands on the selected item are there only with one.
void VuskCntlPlnrView::OnUpdateWithItem(CCmdUI* pCmdUI) {
  short nItem = m_PlnrDayPlnr.GetSafeHwnd() ? m_PlnrDayPlnr.GetProp112() : 0;
  pCmdUI->Enable(nItem != 0 && nItem != -1);
}

// ---------------------------------------------------------------------------------------------
// The day planner's events

// A right click selects the item under the mouse, as a left click there would.
void VuskCntlPlnrView::OnPlnrRightDown(short*) {
  m_PlnrDayPlnr.SetProp113(m_PlnrDayPlnr.GetProp112());
  m_PlnrDayPlnr.SetProp112(0);
  m_PlnrDayPlnr.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(m_nMouseX, m_nMouseY));
}

// The answer 0 lets the planner create an item where the user clicked.
void VuskCntlPlnrView::OnPlnrMenu(short* pAnswer) {
  CMenu menu;
  if (!menu.LoadMenu(IDR_PLNR_ITEM_POPUP)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  CRect rc;
  m_PlnrDayPlnr.GetWindowRect(&rc);
  *pAnswer = 1;
  EnableItemCommands(pPopup);
  UINT nChoice = (UINT)pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, rc.left + m_nMouseX,
                                              rc.top + m_nMouseY, this);
  switch (nChoice) {
    case ID_PLNR_NEW_TASK: *pAnswer = 0; break;
    case ID_PLNR_DELETE_TASK: DeletePlan(); break;
    case ID_PLNR_ITEM_REMINDER: OnSetReminder(); break;
    default: break;
  }
}

void VuskCntlPlnrView::OnPlnrSelection(short* pItem, short*) {
  short nItem = *pItem;
  if (nItem == 0) return;
  if (nItem == -1) {
    m_PlnrDayPlnr.SetProp32(1);
    m_PlnrDayPlnr.SetProp113(-1);
    m_PlnrDayPlnr.SetProp112(0);
    return;
  }
  if (!FindTask(nItem)) MessageBox(_T("Task not in DBas"), _T("Should be"), MB_OK);
}

// A new item is a new task from its first save.
void VuskCntlPlnrView::OnPlnrCreated(short* pItem, short*, short*) {
  if (*pItem == 0) return;
  SaveItemFromPlnr(*pItem);
  PlayCharSound(".\\audio", 599, 1);
}

// The Delete key: the planner removes the item unless the answer keeps it, and the task stays
// with the item.
void VuskCntlPlnrView::OnPlnrDeleteAsked(short* pItem, short* pCancel) {
  CnfmDilg dlg;
  dlg.SetText(kDeleteQuestion);
  if (dlg.DoModal() != 1) {
    *pCancel = 1;
    return;
  }
  DeleteTask(*pItem);
  PlayCharSound(".\\audio", 597, 1);
  FillTaskList();
}

// Typing ended: saved unless the user abandoned it.
void VuskCntlPlnrView::OnPlnrEditEnds(short* pItem, short* pAbandoned) {
  if (*pAbandoned == 1) return;
  SaveItemFromPlnr(*pItem);
  FillTaskList();
}

void VuskCntlPlnrView::OnPlnrMoved(short* pItem, short* pStart, short* pEnd, short*) {
  SelectPlnrItem(*pItem);
  CString strEnd = m_PlnrDayPlnr.Method153(*pEnd);
  CString strStart = m_PlnrDayPlnr.Method153(*pStart);
  SaveTaskFromPlnr(*pItem, strStart, strEnd);
  FillTaskList();
}

// The text as it would be after the typing or the paste (which replaces the selection) keeps to
// the limit; beyond it the planner is told to refuse the change.
void VuskCntlPlnrView::OnPlnrTextTyped(short* pItem, BSTR* pText, short* pRefuse) {
  m_PlnrDayPlnr.SetProp113(*pItem);
  CString strNow = m_PlnrDayPlnr.GetProp109();
  CString strReplaced = m_PlnrDayPlnr.GetProp110();
  long nChars = Chars(*pText) + Chars(strNow) - Chars(strReplaced);
  if (nChars <= kTextLimit) return;
  MsgDilg msg;
  msg.SetText(_T("Task descriptions are limited 250 characters"));
  msg.DoModal();
  *pRefuse = 1;
}

void VuskCntlPlnrView::OnPlnrMouseMove(short, short, long x, long y) {
  m_nMouseX = int(x);
  m_nMouseY = int(y);
}

void VuskCntlPlnrView::OnPlnrMouse(short, short, long, long) {}
