/*
 * Shows one text, which must be set before DoModal because OnInitDialog copies it into the control
 * a single time.
 */
#include "planner/dialogs/MsgDilg.h"

#include "planner/dialogs/dilg_colors.h"
#include "engine/sound/engine_sound.h"
#include "planner/res/resource.h"
#include "planner/lines/char_lines.h"

MsgDilg::MsgDilg(CWnd* pParent) : CDialog(IDD_MSG_DILG, pParent) {}

BEGIN_MESSAGE_MAP(MsgDilg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void MsgDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MSG_TEXT, m_MsgText);
}

BOOL MsgDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Brush.CreateSolidBrush(kDilgBackColor);
  m_MsgText.SetWindowText(m_strText);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

HBRUSH MsgDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The brush is made in OnInitDialog; where DilgCtlColor returns none, the base class decides.
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_Brush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void MsgDilg::OnDestroy() {
  // Played here and not in a button handler, so that each way of closing passes through it.
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  m_Brush.DeleteObject();
  CDialog::OnDestroy();
}
