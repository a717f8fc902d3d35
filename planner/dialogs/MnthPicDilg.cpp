/*
 * Fills a popup with the picture of the month given to SetMonth, plays that month's line when the
 * window is shown, and closes on a mouse event from the picture control.
 */
#include "planner/dialogs/MnthPicDilg.h"

#include "ocx_ids.h"

#include "engine/sound/engine_sound.h"
#include "planner/controls/ToolbarSetup.h"
#include "planner/lines/char_lines.h"
#include "planner/res/resource.h"

BEGIN_MESSAGE_MAP(MnthPicDilg, CDialog)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(MnthPicDilg, CDialog)
  ON_EVENT(MnthPicDilg, IDC_MNTH_PICTURE, ocx_poster::EV_MOUSE, OnPictureClick, VTS_PI2)
END_EVENTSINK_MAP()

MnthPicDilg::MnthPicDilg(CWnd* pParent) : CDialog(IDD_MNTH_PIC_DILG, pParent), m_nMonth(0) {}

void MnthPicDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MNTH_PICTURE, m_Picture);
}

BOOL MnthPicDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without the control's window there is nothing to size or fill.
  if (!m_Picture.GetSafeHwnd()) return TRUE;
  MoveWindow(0, 0, 654, 586, TRUE);
  CenterWindow();
  CString strPath;
  // The number is padded to two digits: month 3 loads Month03.bmp.
  strPath.Format(_T(".\\Elements\\BMPs\\Calendar\\Month%02d.bmp"), m_nMonth);
  LPDISPATCH picture = LoadPictureFromFile(strPath);
  m_Picture.SetProp24(picture);
  // Gives up the reference this method holds, once the control has been handed the picture.
  if (picture) picture->Release();
  CRect rc;
  GetClientRect(&rc);
  m_Picture.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

// The month's line greets the picture; hiding it as it closes says nothing again.
void MnthPicDilg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (bShow && m_nMonth >= 1 && m_nMonth <= 12) PlayCharLine(".\\audio", 9, m_nMonth - 1, 0);
}

void MnthPicDilg::OnPictureClick(short*) {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  EndDialog(-1);
}
