/*
 * Lays out a binder-style page, fills its list from the document's contacts recordset and runs the
 * commands started from the menu, the toolbar and the list. Control flows in a loop: a command
 * takes the selected row, opens a dialog or changes the recordset, reloads the list, and usually
 * selects a row again. That selection raises the list's row event, which finds the record by its
 * ID, so list and recordset agree before the next command. Switching pages goes through document
 * hints, not direct calls. The initial update must attach the controls and set the document and
 * frame pointers before any of this works.
 */
#include "planner/views/VuskCntlAdBkView.h"

#include "ocx_ids.h"

#include <algorithm>
#include <string>

#include "planner/dialogs/AdrsEditDilg.h"
#include "planner/dialogs/AdrsSrchDilg.h"
#include "planner/dialogs/CnfmDilg.h"
#include "planner/dialogs/EmalDilg.h"
#include "planner/views/HelpTopics.h"
#include "planner/pages/PageFrame.h"
#include "planner/dialogs/MsgDilg.h"
#include "planner/dialogs/NotsDilg.h"
#include "planner/dialogs/PassWordDilg.h"
#include "planner/dialogs/SortDilg.h"
#include "planner/data/PlovDbas.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/text_match.h"
#include "planner/controls/ToolbarSetup.h"
#include "planner/dialogs/VidClipDilg.h"
#include "planner/dialogs/VrelFactDilg.h"
#include "planner/lines/char_lines.h"
#include "engine/sound/engine_sound.h"

// Lets MFC create the view from its runtime class, which is needed because the constructor is
// protected.
IMPLEMENT_DYNCREATE(VuskCntlAdBkView, CFormView)

namespace {

// Both folders are relative, so they resolve against the process's current directory. Pictures
// load only while that is the directory holding the elements folder.
const char kBkgdFolder[] = ".\\elements\\bmps\\BkgdPics\\";
const char kPageFolder[] = ".\\elements\\bmps\\AdBook\\";

// The toolbar's buttons; gaps of 10 pixels after buttons 2, 8 and 12.
const ToolbarButton kToolbar[14] = {
    {"Restore", "Open.bmp", "Openro.bmp", 0},
    {"Backup", "SAVE.bmp", "SAVERO.bmp", 52},
    {"Back", "bkwd2.bmp", "bkwd3.bmp", 114},
    {"Next", "fwrd2.bmp", "fwrd3.bmp", 166},
    {"Delete", "DELETE1.bmp", "DELETE2.bmp", 218},
    {"Edit", "EDIT5.bmp", "EDIT4.bmp", 270},
    {"New", "newpage3.bmp", "newpage4.bmp", 322},
    {"Password", "password1.bmp", "password2.bmp", 374},
    {"Print", "PRINT3.bmp", "PRINT2.bmp", 436},
    {"Search", "SEARCH1.bmp", "SEARCH2.bmp", 488},
    {"Email", "EmailMenu1.bmp", "EmailMenu2.bmp", 540},
    {"Notes", "NOTES1.bmp", "NOTES2.bmp", 592},
    {"Dun Fact", "DunFacts1.bmp", "DunFacts2.bmp", 654},
    {"Video Clip", "TV1.bmp", "TV2.bmp", 706},
};

// The reference returned by the loader belongs to this function and is released once the panel has
// been given the picture. A load that yields null still sets the panel, to no picture, and skips
// the release.
void SetPicture(CfpPoster& panel, const char* folder, const char* file) {
  std::string path = std::string(folder) + file;
  LPDISPATCH picture = LoadPictureFromFile(path.c_str());
  panel.SetProp24(picture);
  if (picture) picture->Release();
}

}  // namespace

// Menu commands and toolbar buttons end in the same methods. Some IDs that reach EditContact, such
// as ID_TOOLS_CONTACT_EDITOR, have no update handler here to grey them, so the methods that need a
// selection test for it themselves.
BEGIN_MESSAGE_MAP(VuskCntlAdBkView, CFormView)
  ON_WM_SIZE()
  ON_COMMAND(ID_FILE_RESTORE, OnFileRestore)
  ON_COMMAND(ID_FILE_BACKUP, OnFileBackup)
  ON_COMMAND(ID_PRINT_ADBK, OnPrintAdBk)
  ON_COMMAND(ID_PRINT_CALD, OnPrintCald)
  ON_COMMAND(ID_PRINT_PLNR, OnPrintPlnr)
  ON_COMMAND(ID_LETTERHEAD_MIRT, OnLetterHeadMirt)
  ON_COMMAND(ID_LETTERHEAD_TELVO, OnLetterHeadTelvo)
  ON_COMMAND(ID_LETTERHEAD_QRB, OnLetterHeadQrb)
  ON_COMMAND(ID_LETTERHEAD_GRELK, OnLetterHeadGrelk)
  ON_COMMAND(ID_FILE_PASSWORD, OnPassWord)
  ON_COMMAND(ID_SOUND_ON, OnSoundOn)
  ON_UPDATE_COMMAND_UI(ID_SOUND_ON, OnUpdateSoundOn)
  ON_COMMAND(ID_HELP, OnHelpTopics)
  ON_COMMAND(ID_ADBK_ADD, NewContact)
  ON_COMMAND(ID_ADBK_NEW, NewContact)
  ON_COMMAND(ID_ADBK_EDIT, EditContact)
  ON_COMMAND(ID_ADBK_EDIT2, EditContact)
  ON_COMMAND(ID_TOOLS_CONTACT_EDITOR, EditContact)
  ON_COMMAND(ID_ADBK_EDIT_DBLCLK, EditContact)
  ON_UPDATE_COMMAND_UI(ID_ADBK_EDIT, OnUpdateWithSelection)
  ON_UPDATE_COMMAND_UI(ID_ADBK_EDIT2, OnUpdateWithSelection)
  ON_COMMAND(ID_ADBK_DELETE, DeleteContact)
  ON_COMMAND(ID_ADBK_DELETE2, DeleteContact)
  ON_UPDATE_COMMAND_UI(ID_ADBK_DELETE, OnUpdateWithSelection)
  ON_UPDATE_COMMAND_UI(ID_ADBK_DELETE2, OnUpdateWithSelection)
  ON_COMMAND(ID_ADBK_SORT, SortContacts)
  ON_COMMAND(ID_VIEW_SEARCH, SearchContacts)
  ON_COMMAND(ID_ADBK_GO_CALD, OnGoCald)
  ON_COMMAND(ID_ADBK_GO_PLNR, OnGoPlnr)
  ON_COMMAND(ID_ADBK_GO_JRNL, OnGoJrnl)
  ON_COMMAND(ID_ADBK_GO_FIRST, OnGoFirstView)
  ON_UPDATE_COMMAND_UI(ID_ADBK_GO_FIRST, OnUpdateGoFirstView)
  ON_COMMAND(ID_ADBK_NOTES, EditNotes)
  ON_UPDATE_COMMAND_UI(ID_ADBK_NOTES, OnUpdateWithSelection)
  ON_COMMAND(ID_ADBK_EMAIL, EditEmail)
  ON_UPDATE_COMMAND_UI(ID_ADBK_EMAIL, OnUpdateWithSelection)
  ON_COMMAND(ID_ADBK_PREV, PrevContact)
  ON_COMMAND(ID_ADBK_NEXT, NextContact)
  ON_UPDATE_COMMAND_UI(ID_ADBK_SELECTED, OnUpdateWithSelection)
  ON_COMMAND(ID_ADBK_PRINT_MSG, OnPrintMessage)
  ON_COMMAND(ID_ADBK_PREVIEW_MSG, OnPreviewMessage)
  ON_COMMAND(ID_ADBK_SETUP_MSG, OnSetupMessage)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(VuskCntlAdBkView, CFormView)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TOOLBAR, DISPID_CLICK, OnToolbarClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TAB_CALD, DISPID_CLICK, OnTabCaldClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TAB_PLNR, DISPID_CLICK, OnTabPlnrClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TAB_JRNL, DISPID_CLICK, OnTabJrnlClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TAB_FIRST, DISPID_CLICK, OnTabFirstClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TAB_ADBK, DISPID_CLICK, OnTabAdBkClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_TAB_NOWHERE, DISPID_CLICK, OnTabNowhereClick, VTS_NONE)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_LIST, ocx_list::EV_SELECTED, OnListRowChange, VTS_PI4)
  ON_EVENT(VuskCntlAdBkView, IDC_ADBK_LIST, DISPID_DBLCLICK, OnListDblClick, VTS_NONE)
END_EVENTSINK_MAP()

VuskCntlAdBkView::VuskCntlAdBkView()
    : CFormView(VuskCntlAdBkView::IDD), m_pDocu(nullptr), m_pFrame(nullptr), m_nMinHeight(666), m_nMinWidth(952) {}

VuskCntlAdBkView::~VuskCntlAdBkView() {}

// Attaches the members to the template's windows, all in one pass. Until it has run, GetSafeHwnd()
// returns null for each of them, which is what the guards in the layout and setup methods test.
void VuskCntlAdBkView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ADBK_TOOLBAR, m_AdBkToolBar);
  DDX_Control(pDX, IDC_ADBK_LIST, m_AdBkList);
  DDX_Control(pDX, IDC_ADBK_TAB_ADBK, m_TabAdBk);
  DDX_Control(pDX, IDC_ADBK_TAB_PLNR, m_TabPlnr);
  DDX_Control(pDX, IDC_ADBK_TAB_JRNL, m_TabJrnl);
  DDX_Control(pDX, IDC_ADBK_TAB_FIRST, m_TabFirst);
  DDX_Control(pDX, IDC_ADBK_TAB_CALD, m_TabCald);
  DDX_Control(pDX, IDC_ADBK_TAB_NOWHERE, m_TabNowhere);
  DDX_Control(pDX, IDC_ADBK_TOP_LEFT_CORNER, m_Pstr1183);
  DDX_Control(pDX, IDC_ADBK_SPINE1, m_Pstr1184);
  DDX_Control(pDX, IDC_ADBK_RING1, m_Pstr1185);
  DDX_Control(pDX, IDC_ADBK_SPINE2, m_Pstr1186);
  DDX_Control(pDX, IDC_ADBK_BOTTOM_LEFT_CORNER, m_Pstr1187);
  DDX_Control(pDX, IDC_ADBK_BOTTOM_EDGE, m_Pstr1188);
  DDX_Control(pDX, IDC_ADBK_TOP_EDGE, m_Pstr1189);
  DDX_Control(pDX, IDC_ADBK_RIGHT_EDGE, m_Pstr1190);
  DDX_Control(pDX, IDC_ADBK_RIGHT_EDGE2, m_Pstr1191);
  DDX_Control(pDX, IDC_ADBK_TOP_RIGHT_CORNER, m_Pstr1192);
  DDX_Control(pDX, IDC_ADBK_CLASP, m_Pstr1193);
  DDX_Control(pDX, IDC_ADBK_BOTTOM_RIGHT_CORNER, m_Pstr1194);
  DDX_Control(pDX, IDC_ADBK_RING2, m_Pstr1195);
  DDX_Control(pDX, IDC_ADBK_RING3, m_Pstr1196);
  DDX_Control(pDX, IDC_ADBK_TAB_PICTURE, m_Pstr1198);
  DDX_Control(pDX, IDC_ADBK_PAGE_TILE, m_Pstr1200);
  DDX_Control(pDX, IDC_ADBK_PAGE_TOP_LEFT, m_Pstr1199);
  DDX_Control(pDX, IDC_ADBK_PAGE_LEFT1, m_Pstr1201);
  DDX_Control(pDX, IDC_ADBK_PAGE_HOLE, m_Pstr1205);
  DDX_Control(pDX, IDC_ADBK_PAGE_LEFT2, m_Pstr1208);
  DDX_Control(pDX, IDC_ADBK_PAGE_BOTTOM_LEFT, m_Pstr1209);
  DDX_Control(pDX, IDC_ADBK_PAGE_BOTTOM, m_Pstr1210);
  DDX_Control(pDX, IDC_ADBK_PAGE_BOTTOM_RIGHT, m_Pstr1211);
  DDX_Control(pDX, IDC_ADBK_PAGE_RIGHT, m_Pstr1212);
  DDX_Control(pDX, IDC_ADBK_PAGE_TOP_RIGHT, m_Pstr1213);
  DDX_Control(pDX, IDC_ADBK_PAGE_TOP, m_Pstr1216);
  DDX_Control(pDX, IDC_ADBK_PAGE, m_Pstr1218);
}

// Printing decides alone whether another page follows.
void VuskCntlAdBkView::OnPrepareDC(CDC*, CPrintInfo*) {}

void VuskCntlAdBkView::OnInitialUpdate() {
  // Has to come first: the base class runs DoDataExchange from here, and the setup calls below
  // need attached controls.
  CFormView::OnInitialUpdate();  // its hint 0 is not this page's: the list stays empty
  m_pDocu = static_cast<CPlovDoc*>(GetDocument());
  if (m_pDocu) m_pDocu->m_pAdBkView = this;
  // GetParentFrame climbs past the splitter to the frame window. The cast is unchecked, so this
  // view may only live inside a CPageFrame. SetupToolbar reads the pointer, hence its place before
  // that call.
  m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
  LoadPictures();
  SetupListColumns();
  SetupToolbar();
  m_Pstr1200.SetFocus();
}

// Each panel gets its own load, even where the bitmap is shared, as with the three rings and the
// two spine pieces. Panels 1191 and 1193 get pictures too, although LayoutBinder gives them no
// area.
void VuskCntlAdBkView::LoadPictures() {
  if (!m_Pstr1183.GetSafeHwnd()) return;
  SetPicture(m_Pstr1191, kBkgdFolder, "right edge_tile.bmp");
  SetPicture(m_Pstr1193, kBkgdFolder, "clasp_tile.bmp");
  SetPicture(m_Pstr1183, kBkgdFolder, "top_left_corner.bmp");
  SetPicture(m_Pstr1185, kBkgdFolder, "ring_tile.bmp");
  SetPicture(m_Pstr1184, kBkgdFolder, "spine_tile.bmp");
  SetPicture(m_Pstr1195, kBkgdFolder, "ring_tile.bmp");
  SetPicture(m_Pstr1186, kBkgdFolder, "spine_tile.bmp");
  SetPicture(m_Pstr1196, kBkgdFolder, "ring_tile.bmp");
  SetPicture(m_Pstr1187, kBkgdFolder, "bottom_left_corner.bmp");
  SetPicture(m_Pstr1188, kBkgdFolder, "bottom edge_tile.bmp");
  SetPicture(m_Pstr1194, kBkgdFolder, "bottom rt corner.bmp");
  SetPicture(m_Pstr1190, kBkgdFolder, "right edge_tile.bmp");
  SetPicture(m_Pstr1198, kBkgdFolder, "tab_cutup_addressbook.bmp");
  SetPicture(m_Pstr1192, kBkgdFolder, "top_right_Corner.bmp");
  SetPicture(m_Pstr1189, kBkgdFolder, "top_edge_tile.bmp");
  SetPicture(m_Pstr1200, kBkgdFolder, "page_tile.bmp");
  SetPicture(m_Pstr1199, kPageFolder, "TopLeft.bmp");
  SetPicture(m_Pstr1201, kPageFolder, "LeftSide.bmp");
  SetPicture(m_Pstr1205, kPageFolder, "Hole9.bmp");
  SetPicture(m_Pstr1208, kPageFolder, "LeftSide.bmp");
  SetPicture(m_Pstr1209, kPageFolder, "BottomLeft.bmp");
  SetPicture(m_Pstr1210, kPageFolder, "BottomSide.bmp");
  SetPicture(m_Pstr1211, kPageFolder, "BottomRight.bmp");
  SetPicture(m_Pstr1212, kPageFolder, "RightSide.bmp");
  SetPicture(m_Pstr1213, kPageFolder, "TopRight.bmp");
  SetPicture(m_Pstr1216, kPageFolder, "TopSide.bmp");
  SetPicture(m_Pstr1218, kPageFolder, "Page.bmp");
}

// SetProp29 picks a column by index and SetProp236 then names it. LayoutPage later addresses the
// columns by these names, so its own kNames table must hold the same four strings in the same
// order.
void VuskCntlAdBkView::SetupListColumns() {
  if (!m_AdBkList.GetSafeHwnd()) return;
  static const char* const kNames[4] = {"NAME", "ADRS", "PHON", "EMAL"};
  m_AdBkList.Method303();
  m_AdBkList.SetProp33(4);
  m_AdBkList.SetProp230(TRUE);
  for (short c = 0; c < 4; ++c) {
    m_AdBkList.SetProp29(c);
    m_AdBkList.SetProp236(kNames[c]);
  }
}

void VuskCntlAdBkView::SetupToolbar() {
  // As wide as the client area is now; later size changes leave the toolbar alone. While the
  // frame still holds this page's pane collapsed, the width is the one the page will fill.
  CRect rc;
  GetClientRect(&rc);
  int nWidth = rc.Width();
  if (nWidth <= 0 && m_pFrame) nWidth = m_pFrame->PageArea().cx;
  // The count must equal the length of kToolbar, and the order of that table fixes the button
  // numbers OnToolbarClick switches on.
  SetupPictureToolbar(m_AdBkToolBar, nWidth, kToolbar, 14);
}

void VuskCntlAdBkView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Two hints matter here. After a restore the list is refilled without bringing the page forward;
// the page's own hint shows the pane and switches the menu first. Both end by selecting row 0,
// because a reload leaves the recordset past its last record and the row event puts it back on a
// contact.
void VuskCntlAdBkView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint == DOCHINT_AFTER_RESTORE) {
    ReloadContactList(NAME);
    SelectRow(0);
    return;
  }
  // Hint 0, sent by the base class during the initial update, stops here. The null test also
  // protects ShowAdBkPane and SetAdBkMenu, which use the frame unchecked.
  if (lHint != VIEWHINT_ADBK || !m_pFrame) return;
  ShowAdBkPane();
  m_pFrame->SetAdBkMenu();
  ReloadContactList(NAME);
  SelectRow(0);
}

// Making this the active view matters as much as showing it, since MFC routes menu commands
// through the frame's active view and so to the message map above.
void VuskCntlAdBkView::ShowAdBkPane() {
  m_pFrame->ShowPage(PAGE_ADBK, CSize(m_nMinWidth, m_nMinHeight));
  m_pFrame->SetActiveView(this, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Layout

void VuskCntlAdBkView::OnSize(UINT nType, int cx, int cy) {
  // A size message can arrive while the window is being created, before the controls are attached.
  // The layout methods therefore each begin with a handle test.
  CFormView::OnSize(nType, cx, cy);
  CRect rc;
  GetClientRect(&rc);
  // The layout never shrinks below the minimum. A client area of 800 x 700 is laid out as 952 x
  // 700, while one of 1200 x 800 is used as it is.
  int w = std::max((int)rc.Width(), m_nMinWidth);
  int h = std::max((int)rc.Height(), m_nMinHeight);
  LayoutTabs(w, h);
  LayoutBinder(w, h);
  LayoutPage(w, h);
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(w, h));
}

// The visible tabs hang from the right edge, over the tab picture that LayoutBinder places at w -
// 176. With w = 952 they start at x = 811, and the picture covers 776 to 952. A tab sized 0 x 0
// stays attached but hidden. Testing a few handles is enough, as all are attached in the same
// pass.
void VuskCntlAdBkView::LayoutTabs(int w, int) {
  if (!m_TabAdBk.GetSafeHwnd() || !m_TabCald.GetSafeHwnd() || !m_TabJrnl.GetSafeHwnd() ||
      !m_TabNowhere.GetSafeHwnd())
    return;
  m_TabCald.MoveWindow(w - 141, 156, 22, 93, TRUE);
  m_TabAdBk.MoveWindow(0, 0, 0, 0, TRUE);
  m_TabFirst.MoveWindow(0, 0, 0, 0, TRUE);
  m_TabPlnr.MoveWindow(w - 141, 249, 22, 88, TRUE);
  m_TabJrnl.MoveWindow(w - 141, 428, 22, 89, TRUE);
  m_TabNowhere.MoveWindow(0, 0, 0, 0, TRUE);
}

// Panels are stacked so that each starts where its neighbour ends or slightly before. For h = 666
// the left column runs: corner 56 to 128, ring to 179, spine to 308, ring to 359, spine to 547,
// ring 545 to 596, corner to 666. The small overlap at 545 absorbs the rounding of h / 2, so odd
// heights open no gap. Change one number and its neighbours must follow.
void VuskCntlAdBkView::LayoutBinder(int w, int h) {
  if (!m_Pstr1191.GetSafeHwnd()) return;
  m_Pstr1191.MoveWindow(0, 0, 0, 0, FALSE);
  m_Pstr1193.MoveWindow(0, 0, 0, 0, FALSE);
  m_Pstr1183.MoveWindow(0, 56, 135, 72, FALSE);
  m_Pstr1185.MoveWindow(0, 128, 135, 51, TRUE);
  m_Pstr1184.MoveWindow(0, 179, 135, h / 2 - 204, FALSE);
  m_Pstr1195.MoveWindow(0, h / 2 - 25, 135, 51, FALSE);
  m_Pstr1186.MoveWindow(0, h / 2 + 26, 135, h / 2 - 145, FALSE);
  m_Pstr1196.MoveWindow(0, h - 121, 135, 51, FALSE);
  m_Pstr1187.MoveWindow(0, h - 70, 135, 70, TRUE);
  m_Pstr1188.MoveWindow(135, h - 70, w - 311, 70, FALSE);
  m_Pstr1194.MoveWindow(w - 177, h - 70, 177, 70, FALSE);
  // Fills the stretch between the tab picture, which ends at 154 + 498 = 652, and the bottom
  // corner at h - 70. At h = 800 that is 78 pixels; at the minimum of 666 the difference is -56,
  // so it is held at 0.
  m_Pstr1190.MoveWindow(w - 177, 652, 177, std::max(h - 722, 0), FALSE);
  m_Pstr1198.MoveWindow(w - 176, 154, 176, 498, FALSE);
  m_Pstr1192.MoveWindow(w - 176, 56, 176, 98, FALSE);
  m_Pstr1189.MoveWindow(135, 56, w - 311, 72, FALSE);
  // Reaches from y = 72 to h - 70, the line where the bottom edge begins, and so runs behind or
  // over the lower part of the top edge.
  m_Pstr1200.MoveWindow(135, 72, w - 311, h - 142, FALSE);
}

void VuskCntlAdBkView::LayoutPage(int w, int h) {
  if (!m_Pstr1210.GetSafeHwnd()) return;
  // Height of the upper left strip; the lower one adds 25. For h = 666 it is 187, so the lower
  // strip starts at 352, is 212 high and ends at 564, exactly where the bottom left corner starts
  // (h - 102). The integer divisions cancel out, so this holds for odd heights too.
  int side = (h - 291) / 2;
  m_Pstr1199.MoveWindow(135, 110, 50, 59, FALSE);
  m_Pstr1201.MoveWindow(135, 169, 50, side, FALSE);
  m_Pstr1205.MoveWindow(135, h / 2 - 19, 50, 38, FALSE);
  m_Pstr1208.MoveWindow(135, h / 2 + 19, 50, side + 25, FALSE);
  m_Pstr1209.MoveWindow(135, h - 102, 50, 52, FALSE);
  m_Pstr1210.MoveWindow(185, h - 92, w - 450, 42, FALSE);
  m_Pstr1211.MoveWindow(w - 265, h - 135, 88, 85, TRUE);
  m_Pstr1212.MoveWindow(w - 265, 195, 88, h - 330, TRUE);
  m_Pstr1213.MoveWindow(w - 265, 110, 88, 85, TRUE);
  m_Pstr1216.MoveWindow(185, 110, w - 450, 21, TRUE);
  m_Pstr1218.MoveWindow(185, 131, w - 450, h - 225, TRUE);
  m_AdBkList.MoveWindow(190, 131, w - 380, h - 190, TRUE);
  if (!m_AdBkList.GetSafeHwnd()) return;
  CRect rcList;
  m_AdBkList.GetClientRect(&rcList);
  // The division is done in integers before the conversion, so four columns never add up to more
  // than the client width: 570 gives 142 each, 568 in all.
  float fWidth = float(rcList.Width() / 4);
  static const char* const kNames[4] = {"NAME", "ADRS", "PHON", "EMAL"};
  static const char* const kHeaders[4] = {"Name", "Address", "Phone", "Email"};
  for (int c = 0; c < 4; ++c) {
    // Picks the column by the name given in SetupListColumns; the calls after it apply to that
    // column. This runs on every resize, so the column widths follow the list.
    m_AdBkList.SetProp240(kNames[c]);
    if (c >= PHON) m_AdBkList.SetProp62(2);
    m_AdBkList.SetProp66(kHeaders[c]);
    m_AdBkList.SetProp72(1);
    m_AdBkList.SetProp74(fWidth);
  }
}

// ---------------------------------------------------------------------------------------------
// The list and the recordset

void VuskCntlAdBkView::ReloadContactList(int nColumn) {
  m_AdBkList.SetProp165(2);
  if (m_AdBkList.GetSafeHwnd()) {
    m_AdBkList.SetProp29(short(nColumn));
    m_AdBkList.SetProp164(0);
    m_AdBkList.SetProp76(0);
    m_AdBkList.SetProp34(1);
    m_AdBkList.Refresh();
  }
  // The old rows go before the new ones are added, which also means row numbers must be saved by
  // the caller beforehand.
  m_AdBkList.Method303();
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  // Runs the query again so that changes made by a dialog or a restore show up. The recordset must
  // already be open.
  rs.Requery();
  // BOF and EOF are both true only for an empty recordset, on which MoveFirst would throw. The
  // list then simply stays empty.
  if (!(rs.IsBOF() && rs.IsEOF())) {
    rs.MoveFirst();
    // The loop ends at EOF with no current record. A caller must select a row before the
    // recordset's fields describe a contact again.
    while (!rs.IsEOF()) {
      AddContactRow();
      rs.MoveNext();
    }
  }
  m_AdBkList.SetProp165(1);
}

void VuskCntlAdBkView::AddContactRow() {
  AdrsRcrd_Set& rs = m_pDocu->m_AdrsRcrdSet;
  CString strName;
  // The comma is added only when there is a last name: "Vole" and "Ann" give "Vole, Ann", while a
  // missing last name gives plain "Ann".
  if (!rs.m_Last_Name.IsEmpty()) strName = ListCellText(rs.m_Last_Name) + _T(", ");
  CString strRow;
  // The tabs split the text into the four columns, so the order here must match NAME, ADRS, PHON,
  // EMAL.
  strRow.Format(_T("%s%s\t%s\t%s\t%s"), strName, ListCellText(rs.m_First_Name), ListCellText(rs.m_Address),
                ListCellText(rs.m_Phone), ListCellText(rs.m_Default_EMail));
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  m_AdBkList.Method301(strRow, vIndex);
  // The list sorts its rows, so the new one need not be the last. GetProp91 supplies its row, and
  // the record's ID is stored there for OnListRowChange to read back.
  m_AdBkList.SetProp30(m_AdBkList.GetProp91());
  m_AdBkList.SetProp80(rs.m_ID);
}

// The list reports -1 when no row is selected; rows count from 0.
BOOL VuskCntlAdBkView::HasSelection() { return m_AdBkList.GetProp78() != -1; }

long VuskCntlAdBkView::GetSelectedRow() { return m_AdBkList.GetProp78(); }

// The list answers with its row event, which moves the recordset to the contact.
void VuskCntlAdBkView::SelectRow(long nRow) { m_AdBkList.SetProp78(nRow); }

// Runs for the user's clicks and for SelectRow alike. The contact is looked up by the ID stored
// with the row, not by row number, because the list's sort order need not be the recordset's. A
// row holding ID 17 searches for "ID = 17".
void VuskCntlAdBkView::OnListRowChange(long* pRow) {
  m_AdBkList.SetProp30(*pRow);
  CString strFilter;
  strFilter.Format(_T("ID = %d"), int(m_AdBkList.GetProp80()));
  m_pDocu->m_AdrsRcrdSet.FindFirst(strFilter);
}

void VuskCntlAdBkView::OnListDblClick() {
  // Saved first, since the reload empties the list. The selection comes back by position, so after
  // a changed name the row may show a different contact.
  long nRow = GetSelectedRow();
  EditContact();
  ReloadContactList(NAME);
  SelectRow(nRow);
}

// ---------------------------------------------------------------------------------------------
// Contact commands

void VuskCntlAdBkView::NewContact() {
  AdrsEditDilg dlg;
  PlayCharLine(".\\audio", 17, 0, 0);
  // -1 asks the dialog for a new contact, where EditContact passes 0 to work on the existing one.
  dlg.AdrsEditDilgPassDocu(this, m_pDocu, -1);
  dlg.DoModal();
  ReloadContactList(NAME);
}

void VuskCntlAdBkView::EditContact() {
  // Without a selected row the recordset need not stand on any contact, so there would be nothing
  // definite to edit.
  if (!HasSelection()) {
    MsgDilg msg;
    msg.SetText(_T("Try selecting someone to edit first"));
    msg.DoModal();
    return;
  }
  AdrsEditDilg dlg;
  dlg.AdrsEditDilgPassDocu(this, m_pDocu, 0);
  dlg.DoModal();
  ReloadContactList(NAME);
}

void VuskCntlAdBkView::DeleteContact() {
  if (!HasSelection()) {
    MsgDilg msg;
    msg.SetText(_T("Try selecting someone to delete first"));
    msg.DoModal();
    return;
  }
  CnfmDilg cnfm;
  cnfm.SetText(_T("Should we really dump this loser?"));
  // DoModal returns 1 for IDOK; any other way of closing the dialog leaves the contact alone.
  if (cnfm.DoModal() != 1) return;
  PlayCharLine(".\\audio", 7, 0, 0);
  // Deletes whatever record is current. That is the highlighted contact only because
  // OnListRowChange moved the recordset there.
  m_pDocu->m_AdrsRcrdSet.Delete();
  m_AdBkList.Method302(m_AdBkList.GetProp30());
  // After Delete the recordset has no valid current record until it is moved. Selecting the first
  // row does that through the row event.
  SelectRow(0);
}

void VuskCntlAdBkView::EditNotes() {
  if (!HasSelection()) {
    MsgDilg msg;
    msg.SetText(_T("Try selecting someone to edit notes first"));
    msg.DoModal();
    return;
  }
  long nRow = GetSelectedRow();
  NotsDilg dlg;
  // Only the document is handed over, so the dialog relies on the recordset already standing on
  // the selected contact.
  dlg.NotsDilgPassDocu(m_pDocu);
  PlayCharLine(".\\audio", 5, 0, 0);
  dlg.DoModal();
  ReloadContactList(NAME);
  SelectRow(nRow);
}

void VuskCntlAdBkView::EditEmail() {
  if (!HasSelection()) {
    MsgDilg msg;
    msg.SetText(_T("Try selecting someone to edit email first"));
    msg.DoModal();
    return;
  }
  // Kept across the dialog because the reload below drops the selection, as in EditNotes.
  long nRow = GetSelectedRow();
  EmalDilg dlg;
  dlg.EmalDilgPassDocu(m_pDocu);
  PlayCharLine(".\\audio", 4, 0, 0);
  dlg.DoModal();
  ReloadContactList(NAME);
  SelectRow(nRow);
}

void VuskCntlAdBkView::SortContacts() {
  long nRow = GetSelectedRow();
  SortDilg dlg(this);
  dlg.SortDilgPassDocu(m_pDocu, this);
  PlayCharLine(".\\audio", 6, 0, 0);
  dlg.DoModal();  // it reloads the list itself
  // Restores the row number, not the contact: after sorting on another column, row 3 may hold
  // someone else. The row event moves the recordset to whoever is there now, so the two still
  // agree. With no earlier selection none is made.
  if (nRow != -1) SelectRow(nRow);
}

void VuskCntlAdBkView::SearchContacts() {
  long nRow = GetSelectedRow();
  AdrsSrchDilg dlg;
  PlayCharSound(".\\audio", 591, 1);
  dlg.AdrsSrchDilgPassDocu(this, m_pDocu);
  dlg.DoModal();
  // The search walked the recordset away from the highlighted contact; selecting the row again
  // brings it back, so that Edit, Notes, Email and Delete act on the contact the user sees.
  if (nRow != -1) SelectRow(nRow);
}

void VuskCntlAdBkView::ShowTodaysFact() {
  COleDateTime today = COleDateTime::GetCurrentTime();
  VrelFactDilg dlg;
  // The day goes before the month: 4 March is passed as 4, 3.
  dlg.VrelFactDilgPassDocu(today.GetDay(), today.GetMonth(), m_pDocu);
  dlg.DoModal();
}

void VuskCntlAdBkView::PrevContact() {
  if (!HasSelection()) return;
  long nRows = m_AdBkList.GetProp77();
  long nRow = GetSelectedRow();
  // Wraps round: with five rows, row 0 goes to row 4.
  SelectRow(nRow <= 0 ? nRows - 1 : nRow - 1);
}

void VuskCntlAdBkView::NextContact() {
  if (!HasSelection()) return;
  long nRows = m_AdBkList.GetProp77();
  long nRow = GetSelectedRow();
  // Wraps the other way: with five rows, row 4 goes to row 0. A single row stays on itself.
  SelectRow(nRow >= nRows - 1 ? 0 : nRow + 1);
}

// ---------------------------------------------------------------------------------------------
// The toolbar, the tabs and the other commands

void VuskCntlAdBkView::OnToolbarClick() {
  // The button number counts from 1 in the order of kToolbar, so "Notes", the twelfth entry,
  // arrives as 12. Inserting or moving a table entry means renumbering these cases.
  switch (m_AdBkToolBar.GetProp112()) {
    case 1: OnFileRestore(); break;
    case 2: OnFileBackup(); break;
    case 3: PrevContact(); break;
    case 4: NextContact(); break;
    case 5: DeleteContact(); break;
    case 6: EditContact(); break;
    case 7: NewContact(); break;
    case 8: OnPassWord(); break;
    case 9: OnPrintAdBk(); break;
    case 10: SearchContacts(); break;
    case 11: EditEmail(); break;
    case 12: EditNotes(); break;
    case 13: ShowTodaysFact(); break;
    // The braces give the dialog its own scope; without them the jump to default would cross its
    // initialisation and not compile.
    case 14: {
      VidClipDilg dlg;
      dlg.DoModal();
      break;
    }
    default: break;
  }
}

// A null sender sends the hint to every view of the document, this one included. OnUpdate here
// ignores the other pages' hints, and the target page is expected to bring itself forward.
void VuskCntlAdBkView::OnTabCaldClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlAdBkView::OnTabPlnrClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void VuskCntlAdBkView::OnTabJrnlClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void VuskCntlAdBkView::OnTabFirstClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
void VuskCntlAdBkView::OnTabAdBkClick() { MessageBox(_T("AdBkViewAdBkClik() "), _T("Message"), MB_OK); }
void VuskCntlAdBkView::OnTabNowhereClick() { MessageBox(_T("Nowhere to go yet"), _T("Rorido Zeviz"), MB_OK); }

// The restore reloads the list through the document's hint after it.
void VuskCntlAdBkView::OnFileRestore() { m_pDocu->RestoreDBas(); }

void VuskCntlAdBkView::OnFileBackup() {
  // The frame's title changes to the database file name only when the backup reports success.
  if (m_pDocu->BackupDBas()) m_pFrame->SetWindowText(DbasFnam);
}

void VuskCntlAdBkView::OnPassWord() {
  // Verify the current password first; only then set a new one.
  PassWordDilg dlg;
  dlg.SetMode(0);
  // 1 is IDOK, so cancelling the first step ends the command with the password unchanged. The same
  // dialog object serves both steps, its mode being switched in between.
  if (dlg.DoModal() == 1) {
    dlg.SetMode(2);
    dlg.DoModal();
  }
}

// Flips between 0 and 1 and works only while the flag holds one of these. OnUpdateSoundOn passes
// the same number to SetCheck, where 0 clears the mark and 1 sets it.
void VuskCntlAdBkView::OnSoundOn() { g_bSoundOn = 1 - g_bSoundOn; }

void VuskCntlAdBkView::OnUpdateSoundOn(CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bSoundOn); }

void VuskCntlAdBkView::OnHelpTopics() { OpenHelpTopics(); }

// Greys the menu items bound to it while no row is selected. The picture toolbar calls the methods
// directly and does not pass through here.
void VuskCntlAdBkView::OnUpdateWithSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection()); }

void VuskCntlAdBkView::OnPrintMessage() { MessageBox(_T("AdBook Print Command"), _T("Print"), MB_OK); }
void VuskCntlAdBkView::OnPreviewMessage() { MessageBox(_T("AdBook Print Preview Command"), _T("Print"), MB_OK); }
void VuskCntlAdBkView::OnSetupMessage() { MessageBox(_T("AdBook Print Setup Command"), _T("Print"), MB_OK); }

// The menu's counterparts to the side tabs; they send the same hints, so a change to one set
// belongs in the other.
void VuskCntlAdBkView::OnGoCald() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlAdBkView::OnGoPlnr() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void VuskCntlAdBkView::OnGoJrnl() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void VuskCntlAdBkView::OnGoFirstView() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
// Keeps the menu item disabled whatever the selection. The matching tab is also collapsed in
// LayoutTabs.
void VuskCntlAdBkView::OnUpdateGoFirstView(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
