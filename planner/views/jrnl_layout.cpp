// The journal page's layout: the binder, the sheet and the day's controls placed in pixels for
// the client area (at least 952 x 666) at every size change; their pictures; the toolbar.
#include <algorithm>
#include <string>

#include "planner/controls/ToolbarSetup.h"
#include "planner/pages/PageFrame.h"
#include "planner/views/VuskCntlJrnlView.h"

namespace {

// Both folders end with a backslash because SetPicture() joins folder and file name as they are.
const char kBkgdFolder[] = ".\\elements\\bmps\\BkgdPics\\";
const char kPageFolder[] = ".\\elements\\bmps\\Journal\\";

// The toolbar's buttons; gaps of 10 pixels after buttons 2 and 8.
const ToolbarButton kToolbar[10] = {
    {"Restore", "Open.bmp", "Openro.bmp", 0},
    {"Backup", "Save.bmp", "SAVERO.bmp", 52},
    {"Back", "bkwd2.bmp", "bkwd3.bmp", 114},
    {"Next", "fwrd2.bmp", "fwrd3.bmp", 166},
    {"Password", "password1.bmp", "password2.bmp", 218},
    {"Print", "PRINT3.bmp", "PRINT2.bmp", 270},
    {"Search", "SEARCH1.bmp", "SEARCH2.bmp", 322},
    {"Today's Fact", "DunFacts1.bmp", "DunFacts2.bmp", 374},
    {"Video Clip", "TV1.bmp", "TV2.bmp", 436},
    {"QOD Report", "History01.bmp", "History02.bmp", 488},
};

void SetPicture(CfpPoster& panel, const char* folder, const char* file) {
  std::string path = std::string(folder) + file;
  // The reference obtained here is given up once the panel has been handed the picture, so the
  // panel must hold its own by then. A null result is handed over as well; only the Release() is
  // skipped.
  LPDISPATCH picture = LoadPictureFromFile(path.c_str());
  panel.SetProp24(picture);
  if (picture) picture->Release();
}

}  // namespace

void VuskCntlJrnlView::SetupToolbar() {
  // As wide as the client area is now; later size changes leave the toolbar alone. While the
  // frame still holds this page's pane collapsed, the width is the one the page will fill.
  CRect rc;
  GetClientRect(&rc);
  int nWidth = rc.Width();
  // A collapsed pane has no width of its own, so the frame's page area supplies it; without a
  // frame the width stays as measured.
  if (nWidth <= 0 && m_pFrame) nWidth = m_pFrame->PageArea().cx;
  // The count has to match the length of kToolbar.
  SetupPictureToolbar(m_JrnlToolBar, nWidth, kToolbar, 10);
}

void VuskCntlJrnlView::LoadBinderPictures() {
  // One window stands for its whole group: when this panel exists, the other fifteen of the binder
  // are taken to exist too. The sheet's nine panels are tested in the same way through m_Pstr1238.
  if (m_Pstr1181.GetSafeHwnd()) {
    SetPicture(m_Pstr1181, kBkgdFolder, "top_left_corner.bmp");
    SetPicture(m_Pstr1183, kBkgdFolder, "ring_tile.bmp");
    SetPicture(m_Pstr1182, kBkgdFolder, "spine_tile.bmp");
    SetPicture(m_Pstr1193, kBkgdFolder, "ring_tile.bmp");
    SetPicture(m_Pstr1184, kBkgdFolder, "spine_tile.bmp");
    SetPicture(m_Pstr1194, kBkgdFolder, "ring_tile.bmp");
    SetPicture(m_Pstr1185, kBkgdFolder, "bottom_left_corner.bmp");
    SetPicture(m_Pstr1186, kBkgdFolder, "bottom edge_tile.bmp");
    SetPicture(m_Pstr1192, kBkgdFolder, "bottom rt corner.bmp");
    SetPicture(m_Pstr1188, kBkgdFolder, "right edge_tile.bmp");
    SetPicture(m_Pstr1196, kBkgdFolder, "tab_cutup_journal.bmp");
    SetPicture(m_Pstr1190, kBkgdFolder, "top_right_Corner.bmp");
    SetPicture(m_Pstr1187, kBkgdFolder, "top_edge_tile.bmp");
    SetPicture(m_Pstr1195, kBkgdFolder, "page_tile.bmp");
    SetPicture(m_Pstr1189, kBkgdFolder, "right edge_tile.bmp");
    SetPicture(m_Pstr1191, kBkgdFolder, "clasp_tile.bmp");
  }
  if (m_Pstr1238.GetSafeHwnd()) {
    SetPicture(m_Pstr1238, kPageFolder, "TopLeft.bmp");
    SetPicture(m_Pstr1239, kPageFolder, "SideLeft.bmp");
    SetPicture(m_Pstr1240, kPageFolder, "BottomLeft.bmp");
    SetPicture(m_Pstr1241, kPageFolder, "SideTop.bmp");
    SetPicture(m_Pstr1242, kPageFolder, "Center.bmp");
    SetPicture(m_Pstr1243, kPageFolder, "SideBottom.bmp");
    SetPicture(m_Pstr1244, kPageFolder, "TopRight.bmp");
    SetPicture(m_Pstr1245, kPageFolder, "SideRightbmp.bmp");
    SetPicture(m_Pstr1246, kPageFolder, "BottomRight.bmp");
  }
}

void VuskCntlJrnlView::OnSize(UINT nType, int cx, int cy) {
  CRect rc;
  GetClientRect(&rc);
  // Measured from the client area and raised to the minimum, not taken from cx and cy. With a
  // minimum of 952, a client area 800 wide is laid out as 952, and the scroll sizes below let the
  // user reach the rest.
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  // A size change can arrive before the controls are created, so each layout step tests for its
  // windows itself.
  LayoutTabs(w, h);
  LayoutBinder(w, h);
  LayoutPage(w, h);
  LayoutDay(w, h);
  // The editor has the keyboard while the page shows; a collapsed page takes it from no one.
  if (m_TabAdBk.GetSafeHwnd() && m_JrnlEdit.GetSafeHwnd() && rc.Width() > 0 && rc.Height() > 0)
    m_JrnlEdit.SetFocus();
  // MoveWindow() has placed the controls as if nothing were scrolled, so the scroll positions go
  // back to 0 to agree with that.
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
  CFormView::OnSize(nType, cx, cy);
}

void VuskCntlJrnlView::LayoutTabs(int w, int) {
  if (!m_TabCald.GetSafeHwnd() || !m_TabPlnr.GetSafeHwnd() || !m_TabAdBk.GetSafeHwnd() ||
      !m_TabJrnl.GetSafeHwnd() || !m_TabFirst.GetSafeHwnd() || !m_TabNowhere.GetSafeHwnd())
    return;
  // The visible tabs form a column over the picture of m_Pstr1196, which starts at w - 176: 156 +
  // 93 = 249 is the second one's top, and the third starts at 338.
  m_TabCald.MoveWindow(w - 141, 156, 22, 93, TRUE);
  m_TabPlnr.MoveWindow(w - 141, 249, 22, 88, TRUE);
  m_TabAdBk.MoveWindow(w - 141, 338, 22, 89, TRUE);
  // This tab and the next two are given no area, which keeps them out of sight without destroying
  // them.
  m_TabJrnl.MoveWindow(0, 0, 0, 0, TRUE);
  m_TabFirst.MoveWindow(0, 0, 0, 0, TRUE);
  m_TabNowhere.MoveWindow(0, 0, 0, 0, TRUE);
}

void VuskCntlJrnlView::LayoutBinder(int w, int h) {
  if (!m_Pstr1181.GetSafeHwnd()) return;
  m_Pstr1181.MoveWindow(0, 56, 135, 72, FALSE);
  m_Pstr1183.MoveWindow(0, 128, 135, 51, TRUE);
  // The left column has to close without gaps. At h = 666 the spine runs from 179 for 129 pixels
  // to the middle ring at 308, the lower spine from 359 for 186 to the lower ring at 545, and the
  // corner from 596 to 666.
  m_Pstr1182.MoveWindow(0, 179, 135, h / 2 - 204, FALSE);
  m_Pstr1193.MoveWindow(0, h / 2 - 25, 135, 51, FALSE);
  // Down to the lower ring also when the height is odd, which h / 2 - 147 misses by a pixel.
  m_Pstr1184.MoveWindow(0, h / 2 + 26, 135, h - h / 2 - 147, FALSE);
  m_Pstr1194.MoveWindow(0, h - 121, 135, 51, FALSE);
  m_Pstr1185.MoveWindow(0, h - 70, 135, 70, TRUE);
  // Ends at 135 + w - 311 = w - 176, one pixel inside the corner panel that begins at w - 177.
  m_Pstr1186.MoveWindow(135, h - 70, w - 311, 70, FALSE);
  m_Pstr1192.MoveWindow(w - 177, h - 70, 177, 70, FALSE);
  // Fills the right side from the foot of the tab picture (154 + 498 = 652) to the bottom corner
  // at h - 70. Below a height of 722 nothing is left to fill, and the difference would be
  // negative: -56 at 666.
  m_Pstr1188.MoveWindow(w - 177, 652, 177, std::max(h - 722, 0), FALSE);
  m_Pstr1196.MoveWindow(w - 176, 154, 176, 498, FALSE);
  m_Pstr1190.MoveWindow(w - 176, 56, 176, 98, FALSE);
  m_Pstr1187.MoveWindow(135, 56, w - 311, 72, FALSE);
  // Reaches down to h - 14, which is 56 pixels into the bottom row.
  m_Pstr1195.MoveWindow(135, 128, w - 311, h - 142, FALSE);
  m_Pstr1189.MoveWindow(0, 0, 0, 0, FALSE);
  m_Pstr1191.MoveWindow(0, 0, 0, 0, FALSE);
}

void VuskCntlJrnlView::LayoutPage(int w, int h) {
  if (!m_Pstr1238.GetSafeHwnd()) return;
  // The sheet is a grid of three by three with fixed corners of 50 x 45. The stretching middle is
  // what remains of w after the binder's left 135, two corners of 50 and the right 176, together
  // 411; at 952 x 666 it is 541 wide and 384 high.
  const int x = w - 411;
  m_Pstr1238.MoveWindow(135, 122, 50, 45, TRUE);
  m_Pstr1239.MoveWindow(135, 167, 50, h - 282, TRUE);
  m_Pstr1240.MoveWindow(135, h - 115, 50, 45, TRUE);
  m_Pstr1241.MoveWindow(185, 122, x, 45, TRUE);
  m_Pstr1242.MoveWindow(185, 167, x, h - 282, TRUE);
  m_Pstr1243.MoveWindow(185, h - 115, x, 45, TRUE);
  m_Pstr1244.MoveWindow(x + 185, 122, 50, 45, TRUE);
  m_Pstr1245.MoveWindow(x + 185, 167, 50, h - 282, TRUE);
  m_Pstr1246.MoveWindow(x + 185, h - 115, 50, 45, TRUE);
}

void VuskCntlJrnlView::LayoutDay(int w, int h) {
  // Has to be the same width as in LayoutPage(), since the day's controls lie on that sheet.
  const int x = w - 411;
  if (m_BannerDay.GetSafeHwnd() && m_BannerDate.GetSafeHwnd()) {
    // The banners end at x - 15, which leaves 40 pixels to the calendar at x + 25.
    m_BannerDay.MoveWindow(185, 125, x - 200, 50, TRUE);
    m_BannerDate.MoveWindow(185, 182, x - 200, 30, TRUE);
  }
  UpdateDateBanners();
  // Starts 8 pixels below the calendar's foot (160 + 180 = 340) and ends at h - 104; at the least
  // height of 666 it is 214 high.
  if (m_JrnlEdit.GetSafeHwnd()) m_JrnlEdit.MoveWindow(190, 348, x + 25, h - 452, TRUE);
  if (m_JrnlCald.GetSafeHwnd()) m_JrnlCald.MoveWindow(x + 25, 160, 185, 180, TRUE);
  if (m_Pstr1247.GetSafeHwnd()) m_Pstr1247.MoveWindow(0, 0, 0, 0, TRUE);
  // Forms the ground for the question's controls: the check box and the answer field placed below
  // lie within its area.
  if (m_Imprint.GetSafeHwnd()) m_Imprint.MoveWindow(190, 242, x - 180, 100, TRUE);
  if (m_QuesCombo.GetSafeHwnd()) {
    m_QuesCombo.MoveWindow(195, 269, x - 200, 100, TRUE);
    m_QuesCombo.SetProp175(x * 14);
    m_QuesCombo.SetProp182(0);
    m_QuesCombo.SetProp15(10.0f);
    m_QuesCombo.SetProp11(FALSE);
  }
  if (m_MakeDefault.GetSafeHwnd()) {
    m_MakeDefault.MoveWindow(x - 115, 249, 120, 16, TRUE);
    m_MakeDefault.SetWindowText(_T("Make default"));
  }
  if (m_AnswerEdit.GetSafeHwnd()) {
    m_AnswerEdit.MoveWindow(195, 304, x - 200, 28, TRUE);
    // Limits typing only; a longer answer put in by SetWindowText() is not shortened.
    m_AnswerEdit.LimitText(ANSWER_LIMIT);
  }
  if (m_Imprint.GetSafeHwnd()) m_Imprint.SetProp10(RGB(236, 232, 253));
}
