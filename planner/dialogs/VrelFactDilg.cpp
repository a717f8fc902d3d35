/*
 * Looks up the fact stored for a given day and month while the dialog initialises, and shows it or
 * a stock sentence. The lookup also leaves behind the number of the fact's comment, which the
 * Quick Thought button later plays. Day, month and document must be set before the dialog runs,
 * since the search happens only once, at its opening.
 */
#include "planner/dialogs/VrelFactDilg.h"

#include "planner/data/PlovDoc.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"
#include "engine/sound/engine_sound.h"
#include "planner/res/resource.h"

namespace {
const COLORREF kTan = RGB(204, 167, 141);
const char kNoFact[] = "Nothin really happened today, ever!";
}  // namespace

BEGIN_MESSAGE_MAP(VrelFactDilg, CDialog)
  ON_BN_CLICKED(IDC_FACT_QUICK_THOUGHT, OnQuickThought)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

VrelFactDilg::VrelFactDilg(CWnd* pParent)
    : CDialog(IDD_VRELFACT_DILG, pParent),
      m_pDoc(nullptr),
      m_nDay(0),
      m_nMonth(0),
      m_TanBrush(kTan),
      m_DilgBrush(kDilgBackColor),
      m_nSond(-1) {}

void VrelFactDilg::VrelFactDilgPassDocu(int nDay, int nMonth, CPlovDoc* pDoc) {
  m_nDay = nDay;
  m_nMonth = nMonth;
  m_pDoc = pDoc;
}

void VrelFactDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FACT_QUICK_THOUGHT, m_QuickThought);
  DDX_Control(pDX, IDC_FACT_TEXT, m_FactText);
  DDX_Control(pDX, IDC_FACT_POSTER, m_Poster);
}

BOOL VrelFactDilg::OnInitDialog() {
  // The base call attaches the control members through DoDataExchange; ShowFact writes to them and
  // so has to come after it.
  CDialog::OnInitDialog();
  PlayCharSound(".\\audio", 593, 1);
  ShowFact();
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void VrelFactDilg::ShowFact() {
  m_nSond = -1;
  // Without a document there are no facts to search.
  if (m_pDoc) {
    VrelFactsRcrd_Set& rs = m_pDoc->m_VrelFactsRcrdSet;
    CString strFilter;
    strFilter.Format(_T("VrelMonth = %d AND VrelDay = %d"), m_nMonth, m_nDay);
    // The search moves the document's own recordset, so a found fact stays its current record. For
    // 4 July the filter reads "VrelMonth = 7 AND VrelDay = 4".
    if (rs.IsOpen() && rs.FindFirst(strFilter)) {
      m_FactText.SetWindowText(rs.m_VrelFact);
      m_nSond = rs.m_VrelSond;
      return;
    }
  }
  m_FactText.SetWindowText(_T(kNoFact));
  m_QuickThought.EnableWindow(FALSE);
}

void VrelFactDilg::OnQuickThought() {
  // A found fact may itself carry a negative number; the button then stays enabled but plays
  // nothing.
  if (m_nSond < 0) return;
  // Stored numbers start 200 below the voice numbers: 5 plays voice 205.
  PlayCharSound(".\\audio", int(m_nSond) + 200, 1);
}

// Escape and the close box leave without a sound.
void VrelFactDilg::OnOK() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  CDialog::OnOK();
}

HBRUSH VrelFactDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  switch (nCtlColor) {
    case CTLCOLOR_BTN:
    case CTLCOLOR_DLG:
      pDC->SetBkColor(kDilgBackColor);
      return (HBRUSH)m_DilgBrush.GetSafeHandle();
    case CTLCOLOR_STATIC:
      pDC->SetTextColor(RGB(0, 0, 0));
      // Text background and returned brush must be the same tan, or the letters would stand in
      // boxes of another colour.
      pDC->SetBkColor(kTan);
      return (HBRUSH)m_TanBrush.GetSafeHandle();
    default:
      return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  }
}

void VrelFactDilg::OnDestroy() {
  m_TanBrush.DeleteObject();
  m_DilgBrush.DeleteObject();
  CDialog::OnDestroy();
}
