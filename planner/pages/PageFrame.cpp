/*
 * Switches pages by giving one splitter pane the full size and the others zero, so pages are
 * resized rather than created or destroyed. ShowPage measures through PageArea before it changes
 * any pane. The menu setters all go through SetPageMenu, which loads a new menu on each call.
 */
#include "planner/pages/PageFrame.h"

#include <algorithm>

#include "planner/res/resource.h"

IMPLEMENT_DYNAMIC(CPageFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPageFrame, CFrameWnd)
END_MESSAGE_MAP()

CSize CPageFrame::PageArea() const {
  CRect rc;
  if (m_wndSplitCols.GetSafeHwnd()) m_wndSplitCols.GetClientRect(&rc);
  return CSize(rc.Width(), rc.Height());
}

CSize CPageFrame::ShowPage(PlovPage nPage, CSize sizeMin) {
  CSize area = PageArea();
  // An area of 800 x 500 with sizeMin 1000 x 400 gives 1000 x 500.
  int w = std::max((int)area.cx, (int)sizeMin.cx);
  int h = std::max((int)area.cy, (int)sizeMin.cy);
  if (nPage == PAGE_CALD) {
    m_wndSplitCols.SetColumnInfo(0, 0, 0);
    m_wndSplitCols.SetColumnInfo(2, 0, 0);
    m_wndSplitCols.SetColumnInfo(1, w, 0);
    m_wndSplitCols.RecalcLayout();
    return CSize(w, h);
  }
  m_wndSplitCols.SetColumnInfo(1, 0, 0);
  m_wndSplitCols.SetColumnInfo(2, 0, 0);
  m_wndSplitCols.SetColumnInfo(0, w, 0);
  // Works because PAGE_ADBK, PAGE_JRNL and PAGE_PLNR equal their row numbers 0 to 2: PAGE_JRNL
  // gives row 1 the height h.
  for (int row = 0; row < 3; ++row) m_wndSplitRows.SetRowInfo(row, row == nPage ? h : 0, 0);
  m_wndSplitRows.RecalcLayout();
  m_wndSplitCols.RecalcLayout();
  return CSize(w, h);
}

void CPageFrame::SetPageMenu(UINT nIDMenu) {
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDMenu));
  // A failed load keeps the current menu.
  if (!hMenu) return;
  HMENU hOld = ::GetMenu(m_hWnd);
  ::SetMenu(m_hWnd, hMenu);
  // the page menu that was shown goes; the template's menu stays the frame's own
  if (hOld && hOld != m_hMenuDefault) ::DestroyMenu(hOld);
}

void CPageFrame::SetUrlText(LPCTSTR) {}

void CPageFrame::SetJrnlMenu() { SetPageMenu(IDR_JRNL_MENU); }
void CPageFrame::SetAdBkMenu() { SetPageMenu(IDR_ADBK_MENU); }
void CPageFrame::SetPlnrMenu() { SetPageMenu(IDR_PLNR_MENU); }
void CPageFrame::SetCaldMenu() { SetPageMenu(IDR_CALD_MENU); }
