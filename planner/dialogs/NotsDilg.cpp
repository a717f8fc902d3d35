/*
 * Copies the current contact's note into an edit and, on OK, writes it back to whichever record
 * the recordset then stands on, so that must not move while the dialog is open.
 */
#include "planner/dialogs/NotsDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/lines/char_lines.h"

NotsDilg::NotsDilg(CWnd* pParent) : CDialog(IDD_NOTS_DILG, pParent), m_pDocu(nullptr) {}

void NotsDilg::NotsDilgPassDocu(CPlovDoc* pDocu) { m_pDocu = pDocu; }

void NotsDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_NOTS_EDIT, m_NotsEdit);
  DDX_Control(pDX, IDC_NOTS_POSTER, m_Poster);
}

BOOL NotsDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pDocu) {
    MessageBox(_T("You must call NotsDilgPassDocu(CPlovDoc *Docu) \nbefore calling DoModal()"), _T("Error"), MB_OK);
    EndDialog(-1);
    return TRUE;
  }
  // Kept beside the edit's copy because OnOK needs the text as it was before the edit changed its
  // line breaks.
  m_strStored = m_pDocu->m_AdrsRcrdSet.m_Summary;
  m_NotsEdit.SetWindowText(m_strStored);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void NotsDilg::OnOK() {
  m_NotsEdit.GetWindowText(m_strNots);
  // The edit shows every line break as the platform's pair; a note the user did not touch is
  // written back exactly as it was read.
  if (!m_NotsEdit.GetModify()) m_strNots = m_strStored;
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  rs.Edit();
  // An emptied note is stored as null, not as an empty text.
  if (m_strNots.IsEmpty())
    rs.SetFieldValueNull(_T("[Summary]"));
  else
    rs.SetSummary(m_strNots);
  rs.Update();
  // Returns to the record just written, so the caller finds the recordset on the same contact.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  CDialog::OnOK();
}

void NotsDilg::OnCancel() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  CDialog::OnCancel();
}
