/*
 * Searches the contacts while the user types and opens a found one in the contact editor. Each
 * change of the search text or the case box leads to DoSrch, which walks the document's shared
 * recordset and lets AddIfMatch add a row for a matching contact. The row carries the contact's
 * ID, by which OnDblClickList finds the record again. AdrsSrchDilgPassDocu must have supplied the
 * view and the document before any of this runs.
 */
#include "planner/dialogs/AdrsSrchDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/text_match.h"
#include "planner/dialogs/AdrsEditDilg.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The searched columns in the order they are tested; Work, BF Status and the numbers are not.
CString AdrsRcrd_Set::*const kSrchFields[AdrsSrchDilg::SRCH_FIELDS] = {
    &AdrsRcrd_Set::m_First_Name,     &AdrsRcrd_Set::m_Last_Name,        &AdrsRcrd_Set::m_Address,
    &AdrsRcrd_Set::m_Default_EMail,  &AdrsRcrd_Set::m_Phone,            &AdrsRcrd_Set::m_EMail,
    &AdrsRcrd_Set::m_Summary,        &AdrsRcrd_Set::m_Street_Address,   &AdrsRcrd_Set::m_State_Name,
    &AdrsRcrd_Set::m_City_Name,      &AdrsRcrd_Set::m_Zip_Code,         &AdrsRcrd_Set::m_Apartment_Number,
    &AdrsRcrd_Set::m_Position,       &AdrsRcrd_Set::m_Organization,     &AdrsRcrd_Set::m_Middle_Name,
    &AdrsRcrd_Set::m_Beeper,         &AdrsRcrd_Set::m_Cellular,
};

}  // namespace

AdrsSrchDilg::AdrsSrchDilg(CWnd* pParent)
    : CDialog(IDD_ADRS_SRCH_DILG, pParent),
      m_pSrchField(nullptr),
      m_nCase(0),
      m_GrayBrush(kDilgBackColor),
      m_WhiteBrush(kWhite),
      m_pView(nullptr),
      m_pDocu(nullptr) {}

BEGIN_MESSAGE_MAP(AdrsSrchDilg, CDialog)
  ON_EN_CHANGE(IDC_ADRS_SRCH_EDIT, DoSrch)
  ON_BN_CLICKED(IDC_ADRS_SRCH_CASE, OnCaseSensitive)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(AdrsSrchDilg, CDialog)
  ON_EVENT(AdrsSrchDilg, IDC_ADRS_SRCH_LIST, DISPID_DBLCLICK, OnDblClickList, VTS_NONE)
END_EVENTSINK_MAP()

void AdrsSrchDilg::AdrsSrchDilgPassDocu(ContactListPage* pView, CPlovDoc* pDocu) {
  m_pView = pView;
  m_pDocu = pDocu;
}

void AdrsSrchDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ADRS_SRCH_CASE, m_CaseSensitive);
  DDX_Control(pDX, IDC_ADRS_SRCH_EDIT, m_SrchEdit);
  DDX_Control(pDX, IDC_ADRS_SRCH_LIST, m_ResultList);
  DDX_Text(pDX, IDC_ADRS_SRCH_EDIT, m_strSrch);
}

BOOL AdrsSrchDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_SrchEdit.SetFocus();
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return FALSE;  // the focus is in the edit
}

// Every change reads the whole table again; nothing is kept between keystrokes.
void AdrsSrchDilg::DoSrch() {
  UpdateData(TRUE);
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  // Both ends at once mean an empty table, on which MoveFirst would raise an exception.
  if (rs.IsBOF() && rs.IsEOF()) return;
  rs.MoveFirst();
  m_ResultList.Method303();
  if (m_strSrch.IsEmpty()) return;
  // Built once per search, so the search text is folded once and not again for each contact and
  // column.
  const TextFinder finder(m_strSrch, m_nCase != 0);
  // The walk ends behind the last record. Afterwards the shared recordset has no current contact,
  // and whoever needs one must position it anew.
  while (!rs.IsEOF()) {
    AddIfMatch(finder);
    rs.MoveNext();
  }
}

// Points at a member of the recordset itself, not at a copy, so the text seen through it is that
// of the current record. n must lie between 0 and SRCH_FIELDS - 1.
void AdrsSrchDilg::SetSrchField(int n) { m_pSrchField = &(m_pDocu->m_AdrsRcrdSet.*kSrchFields[n]); }

void AdrsSrchDilg::AddIfMatch(const TextFinder& finder) {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  const CString strFirst = rs.m_First_Name;
  const CString strLast = rs.m_Last_Name;
  for (int n = 0; n < SRCH_FIELDS; ++n) {
    SetSrchField(n);
    if (!finder.In(*m_pSrchField)) continue;
    // The list has one column: a tab or line break in a name would cut the row.
    CString strRow;
    strRow.Format(_T("%s %s"), ListCellText(strFirst), ListCellText(strLast));
    VARIANT vIndex;
    VariantInit(&vIndex);
    vIndex.vt = VT_I2;
    vIndex.iVal = -1;
    m_ResultList.Method301(strRow, vIndex);
    // Prop30 is set before Prop80 here just as in OnDblClickList, which sets it to its row and
    // then reads the ID back from Prop80.
    m_ResultList.SetProp30(m_ResultList.GetProp91());
    m_ResultList.SetProp80(rs.m_ID);
    // Stops at the first matching column, so a contact whose name and notes both match still gets
    // one row.
    return;
  }
}

void AdrsSrchDilg::OnCaseSensitive() {
  m_nCase = m_CaseSensitive.GetCheck();
  // The search runs again at once, so the rows shown agree with the new setting.
  DoSrch();
  m_SrchEdit.SetFocus();
}

// The search list is not refreshed: its row keeps the text it was found with.
void AdrsSrchDilg::OnDblClickList() {
  AdrsEditDilg dlg;
  long nRow = m_ResultList.GetProp78();
  if (nRow == -1) return;
  m_ResultList.SetProp30(nRow);
  CString strFilter;
  strFilter.Format(_T("ID = %d"), int(m_ResultList.GetProp80()));
  // Places the recordset on the contact, as the editor requires. If the ID is no longer found,
  // nothing opens.
  if (!m_pDocu->m_AdrsRcrdSet.FindFirst(strFilter)) return;
  // Any index other than -1 makes the editor work on the current record; 0 is no row number here.
  dlg.SetDocuIndex(m_pDocu, 0);
  dlg.DoModal();
  // Runs however the editor was closed, since the result of DoModal is not looked at.
  m_pView->ReloadContactList(0);
}

HBRUSH AdrsSrchDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Edits are handled first to get white; the rest goes to DilgCtlColor, and to the base class
  // when that returns no brush.
  if (nCtlColor == CTLCOLOR_EDIT) {
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(kWhite);
    return (HBRUSH)m_WhiteBrush.GetSafeHandle();
  }
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_GrayBrush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void AdrsSrchDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  m_GrayBrush.DeleteObject();
  m_WhiteBrush.DeleteObject();
  CDialog::OnDestroy();
}
