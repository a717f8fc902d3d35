#include "planner/dialogs/CnfmDilg.h"

#include "engine/sound/engine_sound.h"
#include "planner/res/resource.h"

CnfmDilg::CnfmDilg(CWnd* pParent) : CDialog(IDD_CNFM_DILG, pParent) {}

void CnfmDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CNFM_TEXT, m_CnfmText);
}

BOOL CnfmDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_CnfmText.SetWindowText(m_strText);
  PlaySfx(".\\Audio", 11);
  return TRUE;
}

void CnfmDilg::OnOK() {
  PlaySfx(".\\Audio", 10);
  EndDialog(1);
}

// "&Nah", Escape and the close box.
void CnfmDilg::OnCancel() {
  PlaySfx(".\\Audio", 10);
  EndDialog(-1);
}
