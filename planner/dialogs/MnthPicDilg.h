#pragma once
// The month's picture: a borderless popup of 654 x 586 pixels, centred, that the calendar page
// shows when its header button is clicked. The month's character line speaks as it shows; a
// click on the picture closes it (result -1).
#include <afxwin.h>

#include "planner/controls/CfpPoster.h"

class MnthPicDilg : public CDialog {
 public:
  explicit MnthPicDilg(CWnd* pParent = nullptr);

  // The month shown, 1 to 12; set before the dialog is shown.
  void SetMonth(int nMonth) { m_nMonth = nMonth; }

  CfpPoster m_Picture;
  int m_nMonth;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()
  afx_msg void OnPictureClick(short* pButton);
  DECLARE_EVENTSINK_MAP()
};
