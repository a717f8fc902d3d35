/*
 * Searches the task names as the user types and takes the planner page to the task that is
 * double-clicked. Each change of the text rebuilds the list by walking the document's own tasks
 * recordset, so the search shares its position with the rest of the planner. A row carries the
 * task's AutoIden, and the double click uses that number to find the record again.
 * PlnrSrchDilgPassDocu has to come first, because the handlers use the document without a check.
 */
#include "planner/views/PlnrSrchDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/text_match.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"
#include "planner/res/resource.h"
#include "planner/views/VuskCntlPlnrView.h"

BEGIN_MESSAGE_MAP(PlnrSrchDilg, CDialog)
  ON_EN_CHANGE(IDC_PLNRSRCH_TEXT, OnChangeSrchText)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(PlnrSrchDilg, CDialog)
  ON_EVENT(PlnrSrchDilg, IDC_PLNRSRCH_LIST, DISPID_DBLCLICK, OnDblClickList, VTS_NONE)
END_EVENTSINK_MAP()

PlnrSrchDilg::PlnrSrchDilg(CWnd* pParent)
    : CDialog(IDD_PLNRSRCH_DILG, pParent), m_pView(nullptr), m_pDocu(nullptr) {
  m_GrayBrush.CreateSolidBrush(kDilgBackColor);
  m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
}

void PlnrSrchDilg::PlnrSrchDilgPassDocu(VuskCntlPlnrView* pView, CPlovDoc* pDocu) {
  m_pView = pView;
  m_pDocu = pDocu;
}

void PlnrSrchDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PLNRSRCH_TEXT, m_SrchEdit);
  DDX_Control(pDX, IDC_PLNRSRCH_LIST, m_ResultList);
}

// The base call attaches the list through DoDataExchange, so it must come before the list is used.
// Prop29 picks the column that the next settings apply to: a list 400 wide gets columns of 120 and
// 280.
BOOL PlnrSrchDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  m_ResultList.GetClientRect(&rc);
  const double fWidth = rc.Width();
  m_ResultList.SetProp33(2);
  m_ResultList.SetProp230(TRUE);
  m_ResultList.SetProp72(1);
  m_ResultList.SetProp29(0);
  m_ResultList.SetProp74(float(0.3 * fWidth));
  m_ResultList.SetProp66(_T("Task Date"));
  m_ResultList.SetProp29(1);
  m_ResultList.SetProp74(float(0.7 * fWidth));
  m_ResultList.SetProp66(_T("Preview"));
  PlayCharSound(".\\audio", 591, 1);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;  // the focus goes to OK
}

// Cuts the day's digits by position: 20000305 gives "03", "05" and "2000", so the row begins
// "03/05/2000". The number must have eight digits for the cuts to fall right.
CString PlnrSrchDilg::FormatRow(long lStartDate, const CString& strUpperName) {
  CString strDay;
  strDay.Format(_T("%d"), (int)lStartDate);
  CString strRow;
  strRow.Format(_T("%s/%s/%s \t %s"), (LPCTSTR)strDay.Mid(4, 2), (LPCTSTR)strDay.Mid(6, 2),
                (LPCTSTR)strDay.Left(4), (LPCTSTR)ListCellText(strUpperName));
  return strRow;
}

// Every change reads the whole table again; nothing is kept between keystrokes.
void PlnrSrchDilg::OnChangeSrchText() {
  m_SrchEdit.GetWindowText(m_strSrch);
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  // A recordset at both ends holds no record, and MoveFirst would throw on it.
  if (rs.IsBOF() && rs.IsEOF()) return;
  // Moving before the empty-text test is what leaves the recordset on its first record when the
  // text is cleared.
  rs.MoveFirst();
  m_ResultList.Method303();
  if (m_strSrch.IsEmpty()) return;
  const TextFinder finder(m_strSrch, FALSE);
  while (!rs.IsEOF()) {
    AddIfMatch(finder);
    rs.MoveNext();
  }
}

// The name is matched as stored; the capitals are made for the row alone.
void PlnrSrchDilg::AddIfMatch(const TextFinder& finder) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  if (!finder.In(rs.m_TaskName)) return;
  CString strName = rs.m_TaskName;
  strName.MakeUpper();
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  m_ResultList.Method301(FormatRow(rs.m_StartDate, strName), vIndex);
  // Prop80 belongs to the current row, so the new row is made current before it gets its AutoIden.
  m_ResultList.SetProp30(m_ResultList.GetProp91());
  m_ResultList.SetProp80(rs.m_AutoIden);
}

// The planner page's calendar moves to the task's day, and its change loads that day.
void PlnrSrchDilg::OnDblClickList() {
  long nRow = m_ResultList.GetProp78();
  if (nRow == -1) return;
  m_ResultList.SetProp30(nRow);
  CString strFilter;
  strFilter.Format(_T("AutoIden = %d"), int(m_ResultList.GetProp80()));
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  // If the task can't be found, the dialog stays open and the calendar is left alone.
  if (!rs.FindFirst(strFilter)) return;
  CString strDay;
  strDay.Format(_T("%d"), (int)rs.m_StartDate);
  if (m_pView) m_pView->m_PlnrCald.SetProp24(strDay);
  EndDialog(IDOK);
}

// Windows paints with the returned brush after this handler ends, so the brushes are members and
// not locals.
HBRUSH PlnrSrchDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_EDIT) {
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    return (HBRUSH)m_WhiteBrush.GetSafeHandle();
  }
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_GrayBrush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void PlnrSrchDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  // The brushes are made in the constructor alone, so one dialog object serves one DoModal.
  m_GrayBrush.DeleteObject();
  m_WhiteBrush.DeleteObject();
  CDialog::OnDestroy();
}
