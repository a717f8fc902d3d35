#pragma once
// The "Video Clip" box: a television set that plays one short clip, picked at random from the
// CD's "\smks" folder, and closes itself when the clip ends or is stopped (result -1). With no
// clip to be found it says so and stays open, showing its empty screen, until the user closes
// it (result 2).
#include <afxwin.h>

// 1 from the moment a clip starts; back to 0 when a clip is stopped before its end. It stays 1
// after a clip that played to its end.
extern int g_bClipPlaying;

class VidClipDilg : public CDialog {
 public:
  explicit VidClipDilg(CWnd* pParent = nullptr);

  CWnd m_Poster;  // the picture panel: the set around the screen

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void PlayClip();
};
