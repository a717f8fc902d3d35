/*
 * Shows a text and reports which button was chosen, painting its background with a brush that
 * lives from OnInitDialog to OnDestroy.
 */
#include "planner/dialogs/AskDilg.h"

#include "planner/dialogs/dilg_colors.h"
#include "engine/sound/engine_sound.h"
#include "planner/res/resource.h"
#include "planner/lines/char_lines.h"

AskDilg::AskDilg(CWnd* pParent) : CDialog(IDD_ASK_DILG, pParent) {}

BEGIN_MESSAGE_MAP(AskDilg, CDialog)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDNO, OnNo)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void AskDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MSG_TEXT, m_MsgText);
}

BOOL AskDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Brush.CreateSolidBrush(kDilgBackColor);
  m_MsgText.SetWindowText(m_strText);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

HBRUSH AskDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // When DilgCtlColor gives no brush, the base class chooses one.
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_Brush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// CDialog itself handles IDOK and IDCANCEL but not IDNO, so this handler has to end the dialog.
void AskDilg::OnNo() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  EndDialog(IDNO);
}

void AskDilg::OnDestroy() {
  m_Brush.DeleteObject();
  CDialog::OnDestroy();
}
