/*
 * Fills a dialog from the current contact, tidies the phone numbers as the focus leaves them, and
 * writes the fields back on OK. The document's contacts recordset is shared with the rest of the
 * program, so OnInitDialog and OnOK both rely on it standing on the same record while the dialog
 * is open. Index -1 skips the filling and makes OnOK add a record instead. Texts pass directly
 * between the controls and the recordset, not through DoDataExchange.
 */
#include "planner/dialogs/AdrsEditDilg.h"

#include "planner/data/PlovDoc.h"
#include "engine/sound/engine_sound.h"
#include "planner/lines/char_lines.h"

namespace {

constexpr COLORREF kGrayBlue = RGB(144, 152, 160);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

AdrsEditDilg::AdrsEditDilg(CWnd* pParent)
    : CDialog(IDD_ADRS_EDIT_DILG, pParent), m_nIndex(0), m_pView(nullptr), m_pDocu(nullptr) {
  // The brushes are made only here and deleted in OnDestroy, so a dialog object that has been
  // closed has none left for a second DoModal.
  m_GrayBrush.CreateSolidBrush(kGrayBlue);
  m_WhiteBrush.CreateSolidBrush(kWhite);
}

BEGIN_MESSAGE_MAP(AdrsEditDilg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_EN_KILLFOCUS(IDC_ADRS_HOME, OnKillFocusHomePhone)
  ON_EN_KILLFOCUS(IDC_ADRS_WORK, OnKillFocusWorkPhone)
  ON_EN_KILLFOCUS(IDC_ADRS_PHONE3, OnKillFocusPhone3)
  ON_EN_KILLFOCUS(IDC_ADRS_PHONE4, OnKillFocusPhone4)
END_MESSAGE_MAP()

void AdrsEditDilg::AdrsEditDilgPassDocu(VuskCntlAdBkView* pView, CPlovDoc* pDocu, int nIndex) {
  m_pView = pView;
  m_pDocu = pDocu;
  m_nIndex = nIndex;
}

void AdrsEditDilg::SetDocuIndex(CPlovDoc* pDocu, int nIndex) {
  m_pDocu = pDocu;
  m_nIndex = nIndex;
}

void AdrsEditDilg::DoDataExchange(CDataExchange* pDX) {
  // Only attaches the members to their controls; CDialog::OnInitDialog triggers it.
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ADRS_FIRST, m_FirstName);
  DDX_Control(pDX, IDC_ADRS_LAST, m_LastName);
  DDX_Control(pDX, IDC_ADRS_MIDDLE, m_MiddleName);
  DDX_Control(pDX, IDC_ADRS_POSITION, m_Position);
  DDX_Control(pDX, IDC_ADRS_ORGANIZATION, m_Organization);
  DDX_Control(pDX, IDC_ADRS_STREET1, m_Street1);
  DDX_Control(pDX, IDC_ADRS_STREET2, m_Street2);
  DDX_Control(pDX, IDC_ADRS_CITY, m_City);
  DDX_Control(pDX, IDC_ADRS_STATE, m_State);
  DDX_Control(pDX, IDC_ADRS_ZIP, m_ZipCode);
  DDX_Control(pDX, IDC_ADRS_NOTES, m_Notes);
  DDX_Control(pDX, IDC_ADRS_HOME, m_HomePhone);
  DDX_Control(pDX, IDC_ADRS_WORK, m_WorkPhone);
  DDX_Control(pDX, IDC_ADRS_PHONE3, m_Phone3);
  DDX_Control(pDX, IDC_ADRS_PHONE4, m_Phone4);
  DDX_Control(pDX, IDC_ADRS_EMAIL, m_EMail);
}

BOOL AdrsEditDilg::OnInitDialog() {
  // Must come first: until it has run, the edit members have no window and the texts below could
  // not be set.
  CDialog::OnInitDialog();

  // Only the comparison with -1 counts. The index is not used to look up a record; the fields come
  // from wherever the recordset stands.
  if (m_nIndex != -1) {
    AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
    m_FirstName.SetWindowText(rs.m_First_Name);
    m_MiddleName.SetWindowText(rs.m_Middle_Name);
    m_LastName.SetWindowText(rs.m_Last_Name);
    m_Position.SetWindowText(rs.m_Position);
    m_Organization.SetWindowText(rs.m_Organization);
    m_Street1.SetWindowText(rs.m_Street_Address);
    m_Street2.SetWindowText(rs.m_Apartment_Number);
    m_City.SetWindowText(rs.m_City_Name);
    m_State.SetWindowText(rs.m_State_Name);
    m_ZipCode.SetWindowText(rs.m_Zip_Code);
    m_Notes.SetWindowText(rs.m_Summary);
    m_HomePhone.SetWindowText(rs.m_Phone);
    m_EMail.SetWindowText(rs.m_Default_EMail);
    // The third and fourth phone fields hold the Beeper and Cellular columns. OnOK must keep the
    // same pairing, or saving would swap the numbers.
    m_Phone4.SetWindowText(rs.m_Cellular);
    m_Phone3.SetWindowText(rs.m_Beeper);
    m_WorkPhone.SetWindowText(rs.m_Work);
  }

  // A limit on an edit control restrains typing only, so a longer text already stored is shown
  // whole.
  m_FirstName.LimitText(49);
  m_LastName.LimitText(49);
  m_MiddleName.LimitText(49);
  m_Position.LimitText(49);
  m_Organization.LimitText(49);
  m_Street1.LimitText(49);
  m_Street2.LimitText(49);
  m_City.LimitText(49);
  m_State.LimitText(2);
  m_ZipCode.LimitText(49);
  m_Notes.LimitText(250);
  m_HomePhone.LimitText(49);
  m_WorkPhone.LimitText(49);
  m_Phone3.LimitText(49);
  m_Phone4.LimitText(49);
  m_EMail.LimitText(49);

  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

CString AdrsEditDilg::FormatPhone(const CString& strPhone) {
  // A number already tidied comes back unchanged: "(212) 555-0100" starts with a separator, so the
  // measured part is empty, and "555-0100" measures 3. Both end in the last branch, and leaving a
  // field repeatedly does not format it again.
  int nSep = strPhone.FindOneOf(_T("()-_"));
  CString strMeasured = nSep < 0 ? strPhone : strPhone.Left(nSep);
  int nLen = strMeasured.GetLength();
  CString strOut;
  if (nLen == 7) {
    strOut.Format(_T("%s-%s"), strMeasured.Left(3), strMeasured.Right(4));
  } else if (nLen == 10) {
    // "2125550100" is cut into "212", "555" and "0100" and becomes "(212) 555-0100".
    strOut.Format(_T("(%s) %s-%s"), strMeasured.Left(3), strMeasured.Mid(3, 3), strMeasured.Mid(6, 4));
  } else if (nLen > 10) {
    // Right takes what follows the tenth character: "212555010042" has 12, so the last 2 are set
    // behind a blank, as in "(212) 555-0100 42".
    strOut.Format(_T("(%s) %s-%s %s"), strMeasured.Left(3), strMeasured.Mid(3, 3), strMeasured.Mid(6, 4),
                  strMeasured.Right(nLen - 10));
  } else {
    // Below 7, or 8 and 9, which fit no form: keep what the user typed rather than lose it.
    strOut = strPhone;
  }
  return strOut;
}

void AdrsEditDilg::TidyPhone(CEdit& edit) {
  CString strPhone;
  edit.GetWindowText(strPhone);
  if (strPhone.IsEmpty()) return;
  CString strTidy = FormatPhone(strPhone);
  // The control is written only when the text differs, which spares needless change notices and
  // keeps the caret where it was.
  if (strTidy != strPhone) edit.SetWindowText(strTidy);
}

void AdrsEditDilg::OnKillFocusHomePhone() { TidyPhone(m_HomePhone); }

void AdrsEditDilg::OnKillFocusWorkPhone() { TidyPhone(m_WorkPhone); }

void AdrsEditDilg::OnKillFocusPhone3() { TidyPhone(m_Phone3); }

void AdrsEditDilg::OnKillFocusPhone4() { TidyPhone(m_Phone4); }

void AdrsEditDilg::OnOK() {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  // When the recordset cannot be updated, the dialog stays open with the typed texts, since the
  // base OnOK is not called.
  if (!rs.CanUpdate()) return;

  CString strFirst, strMiddle, strLast, strPosition, strOrganization, strStreet1, strStreet2, strCity, strState,
      strZip, strNotes, strHome, strPhone3, strPhone4, strWork, strEMail;
  m_FirstName.GetWindowText(strFirst);
  m_MiddleName.GetWindowText(strMiddle);
  m_LastName.GetWindowText(strLast);
  m_Position.GetWindowText(strPosition);
  m_Organization.GetWindowText(strOrganization);
  m_Street1.GetWindowText(strStreet1);
  m_Street2.GetWindowText(strStreet2);
  m_City.GetWindowText(strCity);
  m_State.GetWindowText(strState);
  m_ZipCode.GetWindowText(strZip);
  m_Notes.GetWindowText(strNotes);
  m_HomePhone.GetWindowText(strHome);
  m_Phone3.GetWindowText(strPhone3);
  m_Phone4.GetWindowText(strPhone4);
  m_WorkPhone.GetWindowText(strWork);
  m_EMail.GetWindowText(strEMail);

  const CString* all[] = {&strFirst, &strMiddle, &strLast, &strPosition, &strOrganization, &strStreet1,
                          &strStreet2, &strCity, &strState, &strZip, &strNotes, &strHome,
                          &strPhone3, &strPhone4, &strWork, &strEMail};
  // With all sixteen fields empty the dialog closes without writing: no blank contact is added,
  // and an existing one keeps its stored values. A single blank in a field already counts as
  // content.
  bool bAllEmpty = true;
  for (const CString* s : all) bAllEmpty = bAllEmpty && s->IsEmpty();
  if (bAllEmpty) {
    CDialog::OnOK();
    return;
  }

  // DAO accepts field changes only between AddNew or Edit and Update, so the choice has to be made
  // before the first column is set.
  if (m_nIndex == -1)
    rs.AddNew();
  else
    rs.Edit();

  // Empty fields are stored as null, never as empty texts.
  struct Column {
    const CString& text;
    void (AdrsRcrd_Set::*set)(CString);
    LPCTSTR name;
  };
  // Each row ties a text to its setter and its column name; the name serves when the text is
  // empty, the setter otherwise, so both must mean the same column. A new field needs a row here
  // and an entry in the list tested for emptiness above.
  const Column columns[] = {
      {strFirst, &AdrsRcrd_Set::SetFirstName, _T("[First Name]")},
      {strMiddle, &AdrsRcrd_Set::SetMiddleName, _T("[Middle Name]")},
      {strLast, &AdrsRcrd_Set::SetLastName, _T("[Last Name]")},
      {strPosition, &AdrsRcrd_Set::SetPosition, _T("[Position]")},
      {strOrganization, &AdrsRcrd_Set::SetOrganization, _T("[Organization]")},
      {strStreet1, &AdrsRcrd_Set::SetStreetAddress, _T("[Street Address]")},
      {strStreet2, &AdrsRcrd_Set::SetApartmentNumber, _T("[Apartment Number]")},
      {strCity, &AdrsRcrd_Set::SetCityName, _T("[City Name]")},
      {strState, &AdrsRcrd_Set::SetStateName, _T("[State Name]")},
      {strZip, &AdrsRcrd_Set::SetZipCode, _T("[Zip Code]")},
      {strNotes, &AdrsRcrd_Set::SetSummary, _T("[Summary]")},
      {strHome, &AdrsRcrd_Set::SetPhone, _T("[Phone]")},
      {strPhone3, &AdrsRcrd_Set::SetBeeper, _T("[Beeper]")},
      {strPhone4, &AdrsRcrd_Set::SetCellular, _T("[Cellular]")},
      {strWork, &AdrsRcrd_Set::SetWork, _T("[Work]")},
      {strEMail, &AdrsRcrd_Set::SetDefaultEMail, _T("[Default EMail]")},
  };
  for (const Column& c : columns) {
    if (c.text.IsEmpty())
      rs.SetFieldValueNull(c.name);
    else
      (rs.*c.set)(c.text);
  }

  // The commas belong to the composed address only, never to the apartment or the city.
  CString strStreet2Part = strStreet2;
  // Apartment "4" and city "Troy" enter the address as "4," and "Troy,". An empty part gets no
  // comma, though the blanks around it in the format remain.
  if (!strStreet2Part.IsEmpty()) strStreet2Part += _T(",");
  CString strCityPart = strCity;
  if (!strCityPart.IsEmpty()) strCityPart += _T(",");
  CString strAddress;
  strAddress.Format(_T("%s   %s  %s  %s  %s"), strStreet1, strStreet2Part, strCityPart, strState, strZip);
  rs.SetAddress(strAddress);

  rs.Update();
  // After adding a record, DAO returns to the one that was current before. The bookmark moves the
  // recordset to the record just saved, so the caller finds it there.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  CDialog::OnOK();
}

// The text background has to match the returned brush, or the letters would stand on patches of
// another colour. The brushes remain owned by the dialog; the system only borrows the handles.
HBRUSH AdrsEditDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  switch (nCtlColor) {
    case CTLCOLOR_EDIT:
      pDC->SetTextColor(kBlack);
      pDC->SetBkColor(kWhite);
      return (HBRUSH)m_WhiteBrush.GetSafeHandle();
    case CTLCOLOR_DLG:
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
      pDC->SetTextColor(kBlack);
      pDC->SetBkColor(kGrayBlue);
      return (HBRUSH)m_GrayBrush.GetSafeHandle();
    default:
      return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  }
}

void AdrsEditDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  m_GrayBrush.DeleteObject();
  m_WhiteBrush.DeleteObject();
  CDialog::OnDestroy();
}
