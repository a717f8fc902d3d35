// The planner page's task list: every task of the table with its due date and the time left
// until it starts, its name coloured by whether it lies ahead, runs or is over; sorted by day
// and start time, rebuilt after every change and by the page's 10-second timer.
#include "planner/data/PlovDoc.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "planner/views/plnr_dates.h"

namespace {

const char* const kColumns[4] = {"TASK", "DATE", "TIME_LEFT", "SORT"};

// A list cell shows one line: a tab or a line break in a task's text would split or break the
// row, so they show as blanks.
CString CellText(CString str) {
  str.Replace('\t', ' ');
  str.Replace('\r', ' ');
  str.Replace('\n', ' ');
  return str;
}

}  // namespace

void VuskCntlPlnrView::SetupTaskList() {
  if (!m_TaskList.GetSafeHwnd()) return;
  CRect rc;
  m_TaskList.GetClientRect(&rc);
  const float fWidth = float(rc.Width());
  m_TaskList.Method303();
  m_TaskList.SetProp197(12);
  m_TaskList.SetProp33(4);
  m_TaskList.SetProp208(3);
  for (short c = 0; c < 4; ++c) {
    m_TaskList.SetProp29(c);
    m_TaskList.SetProp236(kColumns[c]);
    m_TaskList.SetProp230(c == 0);
  }
  const short kKinds[4] = {0, 1, 2, 0};
  for (int c = 0; c < 4; ++c) {
    m_TaskList.SetProp240(kColumns[c]);
    m_TaskList.SetProp205(kKinds[c]);
  }
  m_TaskList.SetProp240("TASK");
  m_TaskList.SetProp206(1);
  m_TaskList.SetProp15(10.0f);
  m_TaskList.SetProp11(TRUE);
  m_TaskList.SetProp74(fWidth);
  m_TaskList.SetProp240("DATE");
  m_TaskList.SetProp206(1);
  m_TaskList.SetProp15(8.0f);
  m_TaskList.SetProp74(fWidth);
  m_TaskList.SetProp240("TIME_LEFT");
  m_TaskList.SetProp74(fWidth);
  m_TaskList.SetProp15(8.0f);
  m_TaskList.SetProp206(1);
  m_TaskList.SetProp240("SORT");
  m_TaskList.SetProp74(0.0f);
  m_TaskList.SetProp74(0.0f);
  m_TaskList.SetProp15(0.0f);
  m_TaskList.SetProp206(0);
}

void VuskCntlPlnrView::FillTaskList() {
  if (!m_TaskList.GetSafeHwnd()) return;
  m_TaskList.Method303();
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (rs.IsBOF() && rs.IsEOF()) return;
  // The rows come in the recordset's order, unsorted; SelectDayRow has the list sort them once.
  m_TaskList.SetProp34(0);
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  const COleDateTime now = COleDateTime::GetCurrentTime();
  CString strDay, strRow;
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    const int nState = TaskTimeState(now);
    strDay.Format(_T("%d"), (int)rs.m_StartDate);
    // "%s\tDue:%s\t%s\t%s": the name, the due date, the time left and the sort key (the day's
    // digits, then the start's)
    strRow = CellText(rs.m_TaskName);
    strRow += _T("\tDue:");
    strRow += DueDateText(rs.m_StartDate);
    strRow += _T('\t');
    strRow += TimeLeftText(nState, now);
    strRow += _T('\t');
    strRow += strDay;
    strRow += CellText(rs.m_StartTime);
    m_TaskList.Method301(strRow, vIndex);
    m_TaskList.SetProp30(m_TaskList.GetProp91());
    SetRowColour(nState);
    m_TaskList.SetProp80(rs.m_AutoIden);
    rs.MoveNext();
  }
  SelectDayRow();
}

void VuskCntlPlnrView::SelectDayRow() {
  m_TaskList.SetProp29(3);
  m_TaskList.SetProp76(3);
  m_TaskList.SetProp75(1);
  m_TaskList.SetProp34(1);
  if (!m_PlnrCald.GetSafeHwnd()) return;
  CString strFilter;
  strFilter.Format(_T("StartDate=%s"), (LPCTSTR)m_PlnrCald.GetProp24());
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!rs.FindFirst(strFilter)) return;
  const long lTask = rs.m_AutoIden;
  const long nRows = m_TaskList.GetProp77();
  for (long nRow = 0; nRow < nRows; ++nRow) {
    m_TaskList.SetProp30(nRow);
    if (m_TaskList.GetProp80() == lTask) {
      m_TaskList.SetProp36(nRow);
      break;
    }
  }
}

void VuskCntlPlnrView::SetRowColour(int nState) {
  m_TaskList.SetProp29(0);
  m_TaskList.SetProp4(nState == 1 ? RGB(0, 0, 0) : nState == -1 ? RGB(210, 0, 0) : RGB(0, 210, 0));
}

// "March 05, 2000"; empty for a StartDate of fewer than eight digits.
CString VuskCntlPlnrView::DueDateText(long lStartDate) {
  CString strDay;
  strDay.Format(_T("%d"), (int)lStartDate);
  if (strDay.GetLength() < 8) return CString();
  int nMonth = PlnrNumber(strDay.Mid(4, 2));
  CString s;
  if (nMonth >= 1 && nMonth <= 12) {
    CString& strMonth = m_strMonthNames[nMonth - 1];
    if (strMonth.IsEmpty()) strMonth.LoadString(IDS_PLNR_MONTH1 + nMonth - 1);
    s = strMonth;
  }
  s += _T(' ');
  s += strDay.Right(2);
  s += _T(", ");
  s += strDay.Left(4);
  return s;
}

int VuskCntlPlnrView::TaskTimeState(const COleDateTime& now) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  return PlnrTaskState(rs.m_StartDate, rs.m_StartTime, rs.m_EndTime, now);
}

CString VuskCntlPlnrView::TimeLeftText(int nState, const COleDateTime& now) {
  switch (nState) {
    case 1: return TimeRemainingText(now);
    case -1: return _T("Old news");
    default: return _T("Right about, Now!");
  }
}

CString VuskCntlPlnrView::TimeRemainingText(const COleDateTime& now) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  return PlnrTimeRemaining(PlnrTaskMoment(rs.m_StartDate, rs.m_StartTime), now);
}

// A double click on a task opens its day: the calendar's change event loads it.
void VuskCntlPlnrView::OnTaskListDblClick() {
  long nRow = m_TaskList.GetProp78();
  if (nRow == -1) return;
  m_TaskList.SetProp30(nRow);
  CString strFilter;
  strFilter.Format(_T("AutoIden = %d"), (int)m_TaskList.GetProp80());
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!rs.FindFirst(strFilter)) return;
  CString strDay;
  strDay.Format(_T("%d"), (int)rs.m_StartDate);
  m_PlnrCald.SetProp24(strDay);
  m_TaskList.SetProp78(nRow);
}

// The list's selection event: nothing follows the selection here.
void VuskCntlPlnrView::OnTaskListRowChange(long*) {}

void VuskCntlPlnrView::OnTimer(UINT nIDEvent) {
  // A restore closes the tasks recordset for a moment; the refresh waits for it.
  if (nIDEvent == REFRESH_TIMER && !g_bPlnrModal && m_pDocu && m_pDocu->m_PlnrRcrdSet.IsOpen() &&
      m_TaskList.GetSafeHwnd()) {
    long nTop = m_TaskList.GetProp36();
    long nSel = m_TaskList.GetProp78();
    FillTaskList();
    m_TaskList.SetProp36(nTop);
    if (nSel != -1) m_TaskList.SetProp78(nSel);
  }
  CFormView::OnTimer(nIDEvent);
}
