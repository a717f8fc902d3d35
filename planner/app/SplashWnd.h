#pragma once
// The splash window: bitmap 299 over the frame until its timer runs out or the user presses a
// key or a mouse button anywhere in the program (that press is taken).
#include <afxwin.h>

class SplashWnd : public CWnd {
 public:
  SplashWnd();
  ~SplashWnd() override;

  static void EnableSplashScreen(BOOL bEnable = TRUE);
  static void ShowSplashScreen(CWnd* pParentWnd = nullptr);
  static BOOL PreTranslateAppMessage(MSG* pMsg);

  BOOL Create(CWnd* pParentWnd = nullptr);
  void HideSplashScreen();

  CBitmap m_bitmap;
  static BOOL c_bShowSplashWnd;
  static SplashWnd* c_pSplashWnd;

 protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT nIDEvent);
  DECLARE_MESSAGE_MAP()
};
