/*
 * Searches the journal's previews afresh at each change of the text or of the case box. DoSrch
 * empties the list and walks the recordset from first to last, and AddIfMatch adds a row for each
 * hit along with the record's AutoIden. A double click reads that number back, finds the record
 * and hands its date to the calendar on the journal page. The search and the double click move the
 * document's own recordset, and neither puts it back where it stood.
 */
#include "planner/dialogs/JrnlSrchDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/controls/CfpCalendar.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/text_match.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// The preview as a row shows it: whole up to 40 characters (not bytes), else its first 40 and
// " ...".
CString ShortPreview(const CString& strPreview) {
  // The byte length is a quick first test, as 40 bytes or fewer cannot hold more than 40
  // characters. Fifty plain letters are cut at i = 40 and get the dots; thirty two-byte characters
  // make 60 bytes, but the loop reaches the end after 30 characters and the text stays whole.
  CString strShort = strPreview;
  if (strShort.GetLength() > 40) {
    // UTF-8: count characters by their lead bytes so none is cut
    int chars = 0, i = 0;
    const int n = strShort.GetLength();
    // Each round steps over one lead byte and then its continuation bytes, those of the form
    // 10xxxxxx.
    while (i < n && chars < 40) {
      ++i;
      while (i < n && (static_cast<unsigned char>(strShort[i]) & 0xC0) == 0x80) ++i;
      ++chars;
    }
    if (i < n) strShort.Format("%s ...", (LPCTSTR)strPreview.Left(i));
  }
  return strShort;
}

}  // namespace

BEGIN_MESSAGE_MAP(JrnlSrchDilg, CDialog)
  ON_EN_CHANGE(IDC_JSRCH_TEXT, DoSrch)
  ON_BN_CLICKED(IDC_JSRCH_CASE, OnCaseSensitive)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(JrnlSrchDilg, CDialog)
  ON_EVENT(JrnlSrchDilg, IDC_JSRCH_LIST, DISPID_DBLCLICK, OnDblClickList, VTS_NONE)
END_EVENTSINK_MAP()

JrnlSrchDilg::JrnlSrchDilg(CWnd* pParent)
    : CDialog(IDD, pParent), m_pView(nullptr), m_pDoc(nullptr), m_bCase(0), m_GrayBrush(kDilgBackColor),
      m_WhiteBrush(kWhite) {}

void JrnlSrchDilg::JrnlSrchDilgPassDocu(CView* pView, CPlovDoc* pDoc) {
  m_pView = pView;
  m_pDoc = pDoc;
}

void JrnlSrchDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_JSRCH_CASE, m_CaseSensitive);
  DDX_Control(pDX, IDC_JSRCH_TEXT, m_SrchEdit);
  DDX_Control(pDX, IDC_JSRCH_LIST, m_ResultList);
}

BOOL JrnlSrchDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_ResultList.SetProp33(2);
  m_ResultList.SetProp230(TRUE);
  m_ResultList.SetProp72(1);
  // The date column takes 30 percent of the list's width and the preview 70: 120 and 280 of 400
  // pixels.
  CRect rc;
  m_ResultList.GetClientRect(&rc);
  m_ResultList.SetProp29(0);
  m_ResultList.SetProp74(float(rc.Width() * 0.3));
  m_ResultList.SetProp66("Entry Date");
  m_ResultList.SetProp29(1);
  m_ResultList.SetProp74(float(rc.Width() * 0.7));
  m_ResultList.SetProp66("Preview");
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void JrnlSrchDilg::DoSrch() {
  m_SrchEdit.GetWindowText(m_strSrch);
  m_ResultList.Method303();
  // Stops after the list is emptied, so without a document no old rows remain.
  if (!m_pDoc) return;
  JrnlRcrd_Set& rs = m_pDoc->m_JrnlRcrdSet;
  // An empty journal has no first record to move to: the list stays empty.
  if (m_strSrch.IsEmpty() || (rs.IsBOF() && rs.IsEOF())) return;
  // Built once and used for the whole walk, as text and case rule do not change during it.
  TextFinder finder(m_strSrch, m_bCase != 0);
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    AddIfMatch(finder);
    rs.MoveNext();
  }
}

void JrnlSrchDilg::AddIfMatch(const TextFinder& finder) {
  JrnlRcrd_Set& rs = m_pDoc->m_JrnlRcrdSet;
  if (!finder.In(rs.m_Entry_Preview)) return;
  // Without "Case sensitive" the rows show the previews in capitals; the record keeps its own.
  CString strPreview = rs.m_Entry_Preview;
  if (!m_bCase) strPreview.MakeUpper();
  // A month outside 1 to 12 leaves the name blank instead of reading past kMonths. Month 3, day 5
  // of 2001 gives "March 5, 2001", then a tab that parts the two columns, then the preview.
  int nMonth = int(rs.m_MonthIndex);
  CString strRow;
  strRow.Format("%s %d, %d \t %s", nMonth >= 1 && nMonth <= 12 ? kMonths[nMonth - 1] : "", int(rs.m_DayIndex),
                int(rs.m_Year), (LPCTSTR)ListCellText(ShortPreview(strPreview)));
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  m_ResultList.Method301(strRow, vIndex);
  m_ResultList.SetProp30(m_ResultList.GetProp91());
  // The row carries the record's key, so OnDblClickList does not depend on row order or on the
  // text shown.
  m_ResultList.SetProp80(rs.m_AutoIden);
}

void JrnlSrchDilg::OnCaseSensitive() {
  // Set before DoSrch, which passes it to the finder and through AddIfMatch decides on capitals.
  m_bCase = m_CaseSensitive.GetCheck() ? 1 : 0;
  DoSrch();
  m_SrchEdit.SetFocus();
}

void JrnlSrchDilg::OnDblClickList() {
  const long nSel = m_ResultList.GetProp78();
  if (nSel >= 0 && m_pDoc) {
    m_ResultList.SetProp30(nSel);
    CString strFilter;
    strFilter.Format("AutoIden = %d", int(m_ResultList.GetProp80()));
    JrnlRcrd_Set& rs = m_pDoc->m_JrnlRcrdSet;
    CWnd* pCald = m_pView ? m_pView->GetDlgItem(IDC_JRNL_CALENDAR) : nullptr;
    // The calendar is moved only if the entry is still found and the control really is a
    // CfpCalendar, which the cast below relies on.
    if (rs.FindFirst(strFilter) && pCald && pCald->IsKindOf(RUNTIME_CLASS(CfpCalendar))) {
      // The whole date at once: a day beyond the shown month's length would otherwise be cut.
      CString strDate;
      // Year, month and day padded with zeros: March 5, 2001 becomes "20010305".
      strDate.Format("%04d%02d%02d", int(rs.m_Year), int(rs.m_MonthIndex), int(rs.m_DayIndex));
      static_cast<CfpCalendar*>(pCald)->SetProp24(strDate);
    }
  }
  // Reached in every case, so the box closes even when no row was chosen.
  EndDialog(-1);
}

HBRUSH JrnlSrchDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The edit is kept white with black text; other controls get the grey brush or the base class's
  // choice.
  if (nCtlColor == CTLCOLOR_EDIT) {
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(kWhite);
    return (HBRUSH)m_WhiteBrush.GetSafeHandle();
  }
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_GrayBrush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void JrnlSrchDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  m_GrayBrush.DeleteObject();
  m_WhiteBrush.DeleteObject();
  CDialog::OnDestroy();
}
