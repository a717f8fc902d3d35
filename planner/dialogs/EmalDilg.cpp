/*
 * Edits one contact's addresses as rows of a list and writes them back to two columns of the
 * contacts record. OnInitDialog notes the contact's ID, and FillEmailList splits the stored text
 * into rows. m_Addresses holds the same addresses in row order, so a row number indexes both and
 * the two must change together. Add and Delete touch only the rows and the hidden default field,
 * while Make Default and OK write to the record. Each save edits the recordset's current record,
 * then finds the contact again by ID.
 */
#include "planner/dialogs/EmalDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/text_match.h"
#include "planner/dialogs/MsgDilg.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"

namespace {

// Holds no "@", so pressing "Add" on the untouched prompt is refused by IsValidAddress.
const char kPrompt[] = "Enter New Address Here";
constexpr int kMaxAddresses = 5;

// "%" ends an address in the stored list, and control characters have no place in one.
bool IsStorable(const CString& str) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(str.GetString());
  for (int i = 0; i < str.GetLength(); ++i) {
    unsigned char c = p[i];
    if (c == '%' || c < 0x20 || c == 0x7F) return false;
    // In UTF-8 these controls take two bytes: C2 85 is refused, while C2 A0 passes because A0 lies
    // above 9F.
    if (c == 0xC2 && i + 1 < str.GetLength() && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F) return false;  // U+0080..U+009F
  }
  return true;
}

// The list takes a row position as a VARIANT holding a short: AppendRow passes -1 for the end,
// FillEmailList 0 for the top.
VARIANT ShortIndex(short n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = n;
  return v;
}

}  // namespace

EmalDilg::EmalDilg(CWnd* pParent)
    : CDialog(IDD_EMAL_DILG, pParent), m_pDocu(nullptr), m_pBrush(new CBrush(kDilgBackColor)), m_nContactId(0) {}

EmalDilg::~EmalDilg() { delete m_pBrush; }

BEGIN_MESSAGE_MAP(EmalDilg, CDialog)
  ON_BN_CLICKED(IDC_EMAL_ADD, AddAddress)
  ON_BN_CLICKED(IDC_EMAL_MAKE_DEFAULT, MakeDefault)
  ON_BN_CLICKED(IDC_EMAL_DELETE, DeleteAddress)
  ON_BN_CLICKED(IDC_EMAL_SEND, SendEmail)
  ON_BN_CLICKED(IDC_EMAL_OK, OnOkBtn)
  ON_BN_CLICKED(IDC_EMAL_CANCEL, OnCancelBtn)
  ON_EN_CHANGE(IDC_EMAL_NEW, OnChangeNewAddress)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void EmalDilg::EmalDilgPassDocu(CPlovDoc* pDocu) { m_pDocu = pDocu; }

void EmalDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EMAL_ADD, m_AddBtn);
  DDX_Control(pDX, IDC_EMAL_MAKE_DEFAULT, m_MakeDefaultBtn);
  DDX_Control(pDX, IDC_EMAL_SEND, m_SendBtn);
  DDX_Control(pDX, IDC_EMAL_DELETE, m_DeleteBtn);
  DDX_Control(pDX, IDC_EMAL_CANCEL, m_CancelBtn);
  DDX_Control(pDX, IDC_EMAL_OK, m_OkBtn);
  DDX_Control(pDX, IDC_EMAL_DEFAULT, m_DefaultHolder);
  DDX_Control(pDX, IDC_EMAL_NEW, m_NewAddress);
  DDX_Control(pDX, IDC_EMAL_LIST, m_AddressList);
}

BOOL EmalDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pDocu) {
    MessageBox(_T("You must call EmalDilgPassDocu(CPlovDoc *Docu) \nbefore calling DoModal()"), _T("Error"), MB_OK);
    // The rest of the set-up reads the record through m_pDocu, so it has to be left here.
    EndDialog(-1);
    return TRUE;
  }
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  // Kept because the recordset can move; FindContact uses it to come back to this contact.
  m_nContactId = rs.m_ID;
  m_DefaultHolder.SetWindowText(rs.m_Default_EMail);
  m_AddBtn.EnableWindow(FALSE);
  FillEmailList();
  m_NewAddress.SetWindowText(kPrompt);  // a change like any other: "Add" is enabled again
  m_NewAddress.LimitText(49);
  GotoDlgCtrl(&m_NewAddress);
  m_NewAddress.SetSel(0, -1);
  CString strTitle;
  strTitle.Format(_T("%s %s"), rs.m_First_Name, rs.m_Last_Name);
  SetWindowText(strTitle);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return FALSE;  // the focus is in the edit
}

BOOL EmalDilg::IsValidAddress(const CString& strAddress) {
  return strAddress.Find('@') >= 0 && strAddress.Find('.') >= 0;
}

CString EmalDilg::MailtoUrl(const CString& strAddress) {
  static const char kHex[] = "0123456789ABCDEF";
  CString strUrl = _T("mailto:");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(strAddress.GetString());
  for (int i = 0; i < strAddress.GetLength(); ++i) {
    unsigned char c = p[i];
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~' || c == '@';
    if (keep) {
      strUrl += char(c);
    } else {
      strUrl += '%';
      strUrl += kHex[c >> 4];
      strUrl += kHex[c & 15];
    }
  }
  return strUrl;
}

void EmalDilg::AppendRow(const CString& strAddress) {
  m_AddressList.Method301(ListCellText(strAddress), ShortIndex(-1));
  m_Addresses.push_back(strAddress);
}

void EmalDilg::FillEmailList() {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  m_AddressList.Method303();
  m_Addresses.clear();
  const CString strAll = rs.m_EMail;
  const CString strDefault = rs.m_Default_EMail;
  // Each piece up to a "%" is one address; what follows the last "%" is not.
  int nStart = 0;
  for (int nEnd; (nEnd = strAll.Find('%', nStart)) >= 0; nStart = nEnd + 1) {
    CString strPiece = strAll.Mid(nStart, nEnd - nStart);
    // The default gets its own row below; without this skip it would be listed twice.
    if (TextEqualNoCase(strPiece, strDefault)) continue;
    AppendRow(strPiece);
  }
  if (!strDefault.IsEmpty()) {
    m_AddressList.Method301(ListCellText(strDefault), ShortIndex(0));
    // Mirrors the insertion at row 0, which moves the other addresses down by one in both places.
    m_Addresses.insert(m_Addresses.begin(), strDefault);
    m_AddressList.SetProp30(0);
    m_AddressList.SetProp197(12);
    m_AddressList.SetProp4(RGB(0, 0, 255));
    m_AddressList.SetProp11(TRUE);
  }
}

void EmalDilg::AddAddress() {
  // Five rows are the limit, so the sixth address is turned away before its text is even read.
  if (m_AddressList.GetProp77() >= kMaxAddresses) {
    MsgDilg msg;
    msg.SetText(_T("You can have 5 email adresses for each person."));
    msg.DoModal();
    return;
  }
  CString strAddress;
  m_NewAddress.GetWindowText(strAddress);
  // IsStorable matters for the saved form: an address with a "%" inside would come back as two.
  if (IsValidAddress(strAddress) && IsStorable(strAddress)) {
    AppendRow(strAddress);
    m_NewAddress.SetWindowText(kPrompt);
    // Must follow the reset of the prompt, whose change notification enables the button again.
    m_AddBtn.EnableWindow(FALSE);
  } else {
    MessageBox(_T("Error - Invalid Address"), _T("Warning"), MB_OK);
  }
}

// Removes the row only; the record keeps the address until OnOkBtn or MakeDefault saves the rows.
void EmalDilg::DeleteAddress() {
  long nRow = m_AddressList.GetProp78();
  if (nRow == -1 || nRow >= long(m_Addresses.size())) {
    MessageBox(_T("Please select an address to delete"), _T("Warning"), MB_OK);
    return;
  }
  m_AddressList.SetProp30(nRow);
  // Emptying the hidden field makes the next SaveDefault store a null, since an empty text is no
  // valid address.
  if (TextEqualNoCase(m_Addresses[size_t(nRow)], m_pDocu->m_AdrsRcrdSet.m_Default_EMail))
    m_DefaultHolder.SetWindowText(_T(""));
  m_AddressList.Method302(nRow);
  m_Addresses.erase(m_Addresses.begin() + nRow);
}

// Saves at once, together with additions and deletions still pending, so Cancel does not take them
// back.
void EmalDilg::MakeDefault() {
  long nRow = m_AddressList.GetProp78();
  if (m_AddressList.GetProp104() == 0 || nRow < 0 || nRow >= long(m_Addresses.size())) {
    MessageBox(_T("Please select an address"), _T("Try again"), MB_OK);
    return;
  }
  m_AddressList.SetProp30(nRow);
  m_DefaultHolder.SetWindowText(m_Addresses[size_t(nRow)]);
  SaveDefault();
  // Has to come before FillEmailList, which reads the record and not the rows.
  SaveAddresses();
  FillEmailList();
}

// The saved default, not the one the dialog holds.
void EmalDilg::SendEmail() {
  CString strDefault = m_pDocu->m_AdrsRcrdSet.m_Default_EMail;
  if (strDefault.IsEmpty()) {
    MessageBox(_T("Please select a default email address for this person and try again"), _T("Warning"), MB_OK);
    return;
  }
  ShellExecute(m_hWnd, _T("open"), MailtoUrl(strDefault), nullptr, nullptr, SW_SHOW);
}

void EmalDilg::OnOkBtn() {
  // If the contact can no longer be found nothing is written, as the savers would otherwise edit
  // whichever record is current.
  if (FindContact()) {
    SaveDefault();
    SaveAddresses();
  }
  EndDialog(-1);
}

void EmalDilg::OnCancelBtn() { EndDialog(-1); }

void EmalDilg::OnChangeNewAddress() { m_AddBtn.EnableWindow(TRUE); }

CString EmalDilg::DefaultHolderText() {
  CString str;
  m_DefaultHolder.GetWindowText(str);
  return str;
}

BOOL EmalDilg::FindContact() {
  CString strFilter;
  strFilter.Format(_T("ID = %d"), int(m_nContactId));
  return m_pDocu->m_AdrsRcrdSet.FindFirst(strFilter);
}

// Stores the hidden field's address, or a null when the field is empty or fails IsValidAddress.
void EmalDilg::SaveDefault() {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  CString strDefault = DefaultHolderText();
  rs.Edit();
  if (IsValidAddress(strDefault))
    rs.SetDefaultEMail(strDefault);
  else
    rs.SetFieldValueNull(_T("[Default EMail]"));
  rs.Update();
  FindContact();
}

void EmalDilg::SaveAddresses() {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  CString strAll;
  // The "%" follows the last address too, because FillEmailList ignores text without one behind
  // it.
  for (const CString& strAddress : m_Addresses) strAll += strAddress + _T("%");
  rs.Edit();
  if (strAll.IsEmpty())
    rs.SetFieldValueNull(_T("[EMail]"));
  else
    rs.SetFieldValue(_T("[EMail]"), (LPCTSTR)strAll);
  rs.Update();
  FindContact();
}

HBRUSH EmalDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // OnDestroy leaves the pointer null, and colour requests after that go to the base class.
  if (m_pBrush)
    if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, *m_pBrush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void EmalDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  CDialog::OnDestroy();
  delete m_pBrush;
  // Keeps the destructor from deleting the brush a second time; the destructor still frees it for
  // a dialog that was never shown.
  m_pBrush = nullptr;
}
