/*
 * Asks for a yes or no to a text that must be set before DoModal, because OnInitDialog copies it
 * into the control once.
 */
#include "planner/dialogs/CnfmDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/res/resource.h"
#include "planner/lines/char_lines.h"

CnfmDilg::CnfmDilg(CWnd* pParent) : CDialog(IDD_CNFM_DILG, pParent) {}

void CnfmDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CNFM_TEXT, m_CnfmText);
}

BOOL CnfmDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_CnfmText.SetWindowText(m_strText);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void CnfmDilg::OnOK() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  EndDialog(1);
}

// "&Nah", Escape and the close box.
void CnfmDilg::OnCancel() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  // DoModal also returns -1 when the window cannot be created, so a caller that tests for 1 treats
  // that as a refusal.
  EndDialog(-1);
}
