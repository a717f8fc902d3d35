/*
 * Keeps at most one splash window, tracked by a static pointer that the destructor clears.
 * EnableSplashScreen must come before ShowSplashScreen, since the flag starts off. A key, a mouse
 * press or the timer ends in HideSplashScreen, and destroying the window deletes the object.
 */
#include "planner/app/SplashWnd.h"

#include "planner/res/resource.h"

BOOL SplashWnd::c_bShowSplashWnd = FALSE;
SplashWnd* SplashWnd::c_pSplashWnd = nullptr;

BEGIN_MESSAGE_MAP(SplashWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

SplashWnd::SplashWnd() {}

SplashWnd::~SplashWnd() { c_pSplashWnd = nullptr; }

void SplashWnd::EnableSplashScreen(BOOL bEnable) { c_bShowSplashWnd = bEnable; }

void SplashWnd::ShowSplashScreen(CWnd* pParentWnd) {
  if (!c_bShowSplashWnd || c_pSplashWnd) return;
  c_pSplashWnd = new SplashWnd;
  // A window that fails deletes its object (which clears the pointer) before Create returns.
  if (!c_pSplashWnd->Create(pParentWnd)) delete c_pSplashWnd;
  else c_pSplashWnd->UpdateWindow();
}

BOOL SplashWnd::PreTranslateAppMessage(MSG* pMsg) {
  if (!c_pSplashWnd) return FALSE;
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      c_pSplashWnd->HideSplashScreen();
      // TRUE marks the message as handled, so it is not dispatched to the window it was meant for.
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL SplashWnd::Create(CWnd* pParentWnd) {
  // Loaded first because the bitmap's size sets the window's. On failure no window exists, so
  // PostNcDestroy never runs and the caller must delete the object.
  if (!m_bitmap.LoadBitmap(IDB_SPLASH)) return FALSE;
  BITMAP bm;
  m_bitmap.GetBitmap(&bm);
  return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), nullptr, WS_POPUP | WS_VISIBLE, 0, 0,
                  bm.bmWidth, bm.bmHeight, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void SplashWnd::HideSplashScreen() {
  DestroyWindow();  // the object goes with its window
  // The object is already deleted here, so nothing below may touch a member.
  CWnd* pMain = AfxGetMainWnd();
  if (pMain && pMain->GetSafeHwnd()) pMain->UpdateWindow();
}

void SplashWnd::PostNcDestroy() { delete this; }

int SplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CenterWindow();
  SetTimer(1, 7500, nullptr);
  return 0;
}

void SplashWnd::OnPaint() {
  CPaintDC dc(this);
  CDC dcImage;
  if (!dcImage.CreateCompatibleDC(&dc)) return;
  BITMAP bm;
  m_bitmap.GetBitmap(&bm);
  CBitmap* pOldBitmap = dcImage.SelectObject(&m_bitmap);
  dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
  // Deselects m_bitmap before dcImage is destroyed, leaving it free for the next paint.
  dcImage.SelectObject(pOldBitmap);
}

void SplashWnd::OnTimer(UINT) { HideSplashScreen(); }
