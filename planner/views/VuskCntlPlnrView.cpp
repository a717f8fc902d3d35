// The planner page itself: its controls and their layout, pictures, toolbar, side tabs, menus
// and commands, the calendar with its marks and the date banners, and the page switch. The task
// list and the day planner's tasks are in files of their own.
#include "planner/views/VuskCntlPlnrView.h"

#include <algorithm>
#include <string>

#include "engine/sound/engine_sound.h"
#include "planner/controls/ToolbarSetup.h"
#include "planner/data/PlovDbas.h"
#include "planner/data/PlovDoc.h"
#include "planner/dialogs/PassWordDilg.h"
#include "planner/dialogs/VidClipDilg.h"
#include "planner/dialogs/VrelFactDilg.h"
#include "planner/pages/PageFrame.h"
#include "planner/views/HelpTopics.h"
#include "planner/views/PlnrSrchDilg.h"
#include "planner/views/plnr_dates.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(VuskCntlPlnrView, CFormView)

int g_bPlnrModal = 0;

namespace {

// Both folders end in a backslash because SetPosterPicture simply joins folder and file name. They
// are relative, so the pictures are found only while the current directory is the program's own.
const char kBkgdFolder[] = ".\\elements\\bmps\\BkgdPics\\";
const char kPadFolder[] = ".\\Elements\\BMPs\\Planner\\PlannerBkgd\\";

// The toolbar's buttons; gaps of 10 pixels after buttons 2 and 8.
const ToolbarButton kToolbar[9] = {
    {"Restore", "Open.bmp", "Openro.bmp", 0},
    {"Backup", "SAVE.bmp", "SAVERO.bmp", 52},
    {"Delete", "DELETE1.bmp", "DELETE2.bmp", 114},
    {"Edit", "EDIT5.bmp", "EDIT4.bmp", 166},
    {"Password", "password1.bmp", "password2.bmp", 218},
    {"Print", "PRINT3.bmp", "PRINT2.bmp", 270},
    {"Search", "SEARCH1.bmp", "SEARCH2.bmp", 322},
    {"Dun Fact", "DunFacts1.bmp", "DunFacts2.bmp", 374},
    {"Video Clip", "TV1.bmp", "TV2.bmp", 436},
};

// The command each button gives, as the menu's items of the same action do.
const UINT kToolbarCommands[9] = {
    ID_FILE_RESTORE, ID_FILE_BACKUP, ID_PLNR_DELETE, ID_PLNR_SET_REMINDER, ID_FILE_PASSWORD,
    ID_FILE_PRINT,   ID_PLNR_SEARCH, ID_PLNR_DAY_FACT, ID_PLNR_VIDEO_CLIP,
};

// Indexed by month minus 1, so January is entry 0. The names stay English whatever the system's
// language.
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Loads a picture and hands it to a poster. The reference that came with the load is released
// afterwards, since by COM's rules the control holds one of its own; without the release every
// picture would leak. The test covers a file that gave no picture.
void SetPosterPicture(CfpPoster& panel, const char* folder, const char* file) {
  std::string path = std::string(folder) + file;
  LPDISPATCH picture = LoadPictureFromFile(path.c_str());
  panel.SetProp24(picture);
  if (picture) picture->Release();
}

}  // namespace

// EnableToolbarCommands looks its commands up through this map, so taking out an entry also greys
// the toolbar button that gives the command. The three reminder ids share one handler and one
// update handler, so those menu items behave alike.
BEGIN_MESSAGE_MAP(VuskCntlPlnrView, CFormView)
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_FILE_RESTORE, OnFileRestore)
  ON_COMMAND(ID_FILE_BACKUP, OnFileBackup)
  ON_COMMAND(ID_FILE_PASSWORD, OnPassword)
  ON_COMMAND(ID_PLNR_SET_REMINDER, OnSetReminder)
  ON_COMMAND(ID_PLNR_SET_A_REMINDER, OnSetReminder)
  ON_COMMAND(ID_PLNR_EDIT_REMINDER, OnSetReminder)
  ON_COMMAND(ID_PLNR_DELETE, DeletePlan)
  ON_UPDATE_COMMAND_UI(ID_PLNR_SET_REMINDER, OnUpdateWithItem)
  ON_UPDATE_COMMAND_UI(ID_PLNR_SET_A_REMINDER, OnUpdateWithItem)
  ON_UPDATE_COMMAND_UI(ID_PLNR_EDIT_REMINDER, OnUpdateWithItem)
  ON_UPDATE_COMMAND_UI(ID_PLNR_DELETE, OnUpdateWithItem)
  ON_COMMAND(ID_PLNR_SEARCH, OnSearch)
  ON_COMMAND(ID_PLNR_DAY_FACT, ShowDayFact)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_PRINT_PLNR, PrintPlnr)
  ON_COMMAND(ID_PRINT_ADBK, OnPrintAdBk)
  ON_COMMAND(ID_PRINT_CALD, OnPrintCald)
  ON_COMMAND(ID_LETTERHEAD_MIRT, OnLetterHeadMirt)
  ON_COMMAND(ID_LETTERHEAD_TELVO, OnLetterHeadTelvo)
  ON_COMMAND(ID_LETTERHEAD_QRB, OnLetterHeadQrb)
  ON_COMMAND(ID_LETTERHEAD_GRELK, OnLetterHeadGrelk)
  ON_COMMAND(ID_PLNR_VIDEO_CLIP, OnVideoClip)
  ON_COMMAND(ID_SOUND_ON, OnSoundOn)
  ON_UPDATE_COMMAND_UI(ID_SOUND_ON, OnUpdateSoundOn)
  ON_COMMAND(ID_HELP, OnHelpTopics)
  ON_COMMAND(ID_PLNR_GO_CALD, OnGoCald)
  ON_COMMAND(ID_PLNR_GO_ADBK, OnGoAdBk)
  ON_COMMAND(ID_PLNR_GO_JRNL, OnGoJrnl)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(VuskCntlPlnrView, CFormView)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TAB_CALD, DISPID_CLICK, OnTabCaldClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TAB_ADBK, DISPID_CLICK, OnTabAdBkClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TAB_JRNL, DISPID_CLICK, OnTabJrnlClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TAB_FIRST, DISPID_CLICK, OnTabFirstClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TAB_PLNR, DISPID_CLICK, OnTabPlnrClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TAB_NOWHERE, DISPID_CLICK, OnTabNowhereClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_CALD, 1, OnCaldDateChange, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_CALD, 4, OnCaldDateChange, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TOOLBAR, DISPID_CLICK, OnToolbarClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TASKLIST, DISPID_DBLCLICK, OnTaskListDblClick, VTS_NONE)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_TASKLIST, 4, OnTaskListRowChange, VTS_PI4)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_RIGHT_DOWN, OnPlnrRightDown, VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_CREATE_ASKED, OnPlnrMenu, VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_SELECTION, OnPlnrSelection, VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_CREATED, OnPlnrCreated, VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_DELETE_ASKED, OnPlnrDeleteAsked, VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_EDIT_ENDS, OnPlnrEditEnds, VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_MOVED, OnPlnrMoved, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_RESIZED, OnPlnrMoved, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, ocx_planner::EV_TEXT_TYPED, OnPlnrTextTyped, VTS_PI2 VTS_PBSTR VTS_PI2)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, DISPID_MOUSEMOVE, OnPlnrMouseMove, VTS_I2 VTS_I2 VTS_XPOS_PIXELS VTS_YPOS_PIXELS)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, DISPID_MOUSEDOWN, OnPlnrMouse, VTS_I2 VTS_I2 VTS_XPOS_PIXELS VTS_YPOS_PIXELS)
  ON_EVENT(VuskCntlPlnrView, IDC_PLNR_DAYPLNR, DISPID_MOUSEUP, OnPlnrMouse, VTS_I2 VTS_I2 VTS_XPOS_PIXELS VTS_YPOS_PIXELS)
END_EVENTSINK_MAP()

VuskCntlPlnrView::VuskCntlPlnrView()
    : CFormView(VuskCntlPlnrView::IDD),
      m_pDocu(nullptr),
      m_pFrame(nullptr),
      m_nMinHeight(666),
      m_nMinWidth(952),
      m_nMouseX(0),
      m_nMouseY(0) {}

VuskCntlPlnrView::~VuskCntlPlnrView() {}

// Attaches all controls in one pass during the base class's OnInitialUpdate. WM_SIZE can arrive
// earlier, so the layout tests handles first; since all are attached together, one poster's handle
// can speak for its whole group.
void VuskCntlPlnrView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PLNR_DAYPLNR, m_PlnrDayPlnr);
  DDX_Control(pDX, IDC_PLNR_CALD, m_PlnrCald);
  DDX_Control(pDX, IDC_PLNR_WEEKDAY, m_WeekdayBanner);
  DDX_Control(pDX, IDC_PLNR_DATE, m_DateBanner);
  DDX_Control(pDX, IDC_PLNR_TASKLIST, m_TaskList);
  DDX_Control(pDX, IDC_PLNR_TOOLBAR, m_PlnrToolBar);
  DDX_Control(pDX, IDC_PLNR_TAB_ADBK, m_TabAdBk);
  DDX_Control(pDX, IDC_PLNR_TAB_PLNR, m_TabPlnr);
  DDX_Control(pDX, IDC_PLNR_TAB_JRNL, m_TabJrnl);
  DDX_Control(pDX, IDC_PLNR_TAB_FIRST, m_TabFirst);
  DDX_Control(pDX, IDC_PLNR_TAB_CALD, m_TabCald);
  DDX_Control(pDX, IDC_PLNR_TAB_NOWHERE, m_TabNowhere);
  // The posters' names carry only a number; the ids here tell which piece of the binder or the pad
  // each one draws.
  DDX_Control(pDX, IDC_PLNR_TOP_LEFT_CORNER, m_Pstr1181);
  DDX_Control(pDX, IDC_PLNR_SPINE1, m_Pstr1182);
  DDX_Control(pDX, IDC_PLNR_RING2, m_Pstr1183);
  DDX_Control(pDX, IDC_PLNR_SPINE2, m_Pstr1184);
  DDX_Control(pDX, IDC_PLNR_BOTTOM_LEFT_CORNER, m_Pstr1185);
  DDX_Control(pDX, IDC_PLNR_BOTTOM_EDGE, m_Pstr1186);
  DDX_Control(pDX, IDC_PLNR_TOP_EDGE, m_Pstr1187);
  DDX_Control(pDX, IDC_PLNR_RIGHT_EDGE, m_Pstr1188);
  DDX_Control(pDX, IDC_PLNR_RIGHT_EDGE2, m_Pstr1189);
  DDX_Control(pDX, IDC_PLNR_TOP_RIGHT_CORNER, m_Pstr1190);
  DDX_Control(pDX, IDC_PLNR_CLASP, m_Pstr1191);
  DDX_Control(pDX, IDC_PLNR_BOTTOM_RIGHT_CORNER, m_Pstr1192);
  DDX_Control(pDX, IDC_PLNR_RING1, m_Pstr1193);
  DDX_Control(pDX, IDC_PLNR_RING3, m_Pstr1194);
  DDX_Control(pDX, IDC_PLNR_PAGE_TILE, m_Pstr1195);
  DDX_Control(pDX, IDC_PLNR_TAB_PICTURE, m_Pstr1196);
  DDX_Control(pDX, IDC_PLNR_PAD_TOP_LEFT, m_Pstr1197);
  DDX_Control(pDX, IDC_PLNR_PAD_MIDDLE, m_Pstr1198);
  DDX_Control(pDX, IDC_PLNR_PAD_BOTTOM_LEFT, m_Pstr1199);
  DDX_Control(pDX, IDC_PLNR_PAD_TOP, m_Pstr1200);
  DDX_Control(pDX, IDC_PLNR_PAD_BOTTOM, m_Pstr1201);
  DDX_Control(pDX, IDC_PLNR_PAD_LEFT, m_Pstr1202);
  DDX_Control(pDX, IDC_PLNR_PAD_TOP_RIGHT, m_Pstr1203);
  DDX_Control(pDX, IDC_PLNR_PAD_RIGHT, m_Pstr1204);
  DDX_Control(pDX, IDC_PLNR_PAD_BOTTOM_RIGHT, m_Pstr1205);
}

BOOL VuskCntlPlnrView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  return CFormView::OnScrollBy(sizeScroll, bDoScroll);
}

// Printing decides alone whether another page follows.
void VuskCntlPlnrView::OnPrepareDC(CDC*, CPrintInfo*) {}

void VuskCntlPlnrView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();  // its hint 0 is not this page's
  m_pDocu = static_cast<CPlovDoc*>(GetDocument());
  // Through this pointer the other pages reach the planner, for instance to print the to-do list.
  if (m_pDocu) m_pDocu->m_pPlnrView = this;
  m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
  SetupTaskList();
  LoadBinderPictures();
  // Setting the date makes the calendar raise its change event, which marks the month, loads the
  // day and fills the banners. HasPlanOnDay then uses m_pDocu without a test, so the document must
  // have been taken before this.
  SetCalendarToday();
  if (m_PlnrDayPlnr.GetSafeHwnd()) {
    m_PlnrDayPlnr.SetProp93(16);
    m_PlnrDayPlnr.SetProp171(12.0f);
  }
  // Comes after m_pFrame is set, because SetupToolbar asks the frame for a width while this pane
  // has none.
  SetupToolbar();
  // Without a callback the ticks arrive as WM_TIMER messages, also while a modal dialog is open.
  SetTimer(REFRESH_TIMER, REFRESH_MS, nullptr);
}

void VuskCntlPlnrView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Unlike a date change, a hint leaves the calendar where it is, so no event does the reloading and
// each branch calls the steps itself.
void VuskCntlPlnrView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  if (lHint == DOCHINT_AFTER_RESTORE) {
    // the same day, from the data as the restore left it
    SetupTaskList();
    LoadDayIntoPlnr();
    // Every day is looked up again, since the restored data may have plans on other days than
    // before.
    MarkDaysWithPlans();
    UpdateDateBanners();
    return;
  }
  // The hint 0 of the initial update and the hints for other pages end here.
  if (lHint != VIEWHINT_PLNR || !m_pFrame) return;
  // Made active so that menu commands are routed to this page first.
  m_pFrame->SetActiveView(this, TRUE);
  ShowPlnrPane();
  // The page comes back on the day it last showed, not on today. Its marks, task list and tasks
  // are read afresh, which picks up changes made meanwhile; the banners still fit, because the
  // date has not moved.
  MarkDaysWithPlans();
  SetupTaskList();
  LoadDayIntoPlnr();
  m_pFrame->SetPlnrMenu();
}

void VuskCntlPlnrView::ShowPlnrPane() {
  // ShowPage takes the smallest size the page is laid out for and returns the size that becomes
  // the scroll range.
  SetScrollSizes(MM_LOENGLISH, m_pFrame->ShowPage(PAGE_PLNR, CSize(m_nMinWidth, m_nMinHeight)));
}

// ---------------------------------------------------------------------------------------------
// Layout and pictures

void VuskCntlPlnrView::OnSize(UINT nType, int cx, int cy) {
  // Runs before the base class, whose OnSize works out the scroll bars from the sizes that the
  // layout has just set.
  LayoutControls();
  CFormView::OnSize(nType, cx, cy);
}

void VuskCntlPlnrView::LayoutControls() {
  CRect rc;
  GetClientRect(&rc);
  // A window smaller than 952 x 666 keeps the minimum layout and scrolls over it instead of
  // squeezing it.
  const int W = std::max((int)rc.Width(), m_nMinWidth);
  const int H = std::max((int)rc.Height(), m_nMinHeight);
  // P and Q are the width and height left for the middle of the pad. 401 is the left binder strip
  // of 135, two pad borders of 45 and the right strip of 176; 302 is the 128 above the pad, two
  // pad borders of 52 and the bottom edge of 70. At the minimum size P is 551 and Q is 364.
  const int P = W - 401, Q = H - 302;

  if (m_TabAdBk.GetSafeHwnd() && m_TabCald.GetSafeHwnd() && m_TabJrnl.GetSafeHwnd() && m_TabNowhere.GetSafeHwnd()) {
    m_TabCald.MoveWindow(W - 141, 156, 22, 93, TRUE);
    m_TabAdBk.MoveWindow(W - 141, 338, 22, 89, TRUE);
    m_TabJrnl.MoveWindow(W - 141, 428, 22, 89, TRUE);
    // These three tabs shrink to nothing on this page, which also keeps them from being clicked.
    m_TabPlnr.MoveWindow(0, 0, 0, 0, TRUE);
    m_TabFirst.MoveWindow(0, 0, 0, 0, TRUE);
    m_TabNowhere.MoveWindow(0, 0, 0, 0, TRUE);
  }

  if (m_Pstr1189.GetSafeHwnd()) {
    m_Pstr1189.MoveWindow(0, 0, 0, 0, FALSE);
    m_Pstr1191.MoveWindow(0, 0, 0, 0, FALSE);
    // The left strip is stacked from the top down, each piece starting where the last one ended.
    // At H = 666 the pieces start at 56, 128, 179, 308, 359, 545 and 596, with the two spine
    // pieces taking up the change in height. A change to one height has to be carried into the
    // next piece's top.
    m_Pstr1181.MoveWindow(0, 56, 135, 72, FALSE);
    m_Pstr1193.MoveWindow(0, 128, 135, 51, FALSE);
    m_Pstr1182.MoveWindow(0, 179, 135, H / 2 - 204, FALSE);
    m_Pstr1183.MoveWindow(0, H / 2 - 25, 135, 51, FALSE);
    m_Pstr1184.MoveWindow(0, H / 2 + 26, 135, H / 2 - 147, FALSE);
    m_Pstr1194.MoveWindow(0, H - 121, 135, 51, FALSE);
    m_Pstr1185.MoveWindow(0, H - 70, 135, 70, FALSE);
    m_Pstr1186.MoveWindow(135, H - 70, W - 311, 70, FALSE);
    m_Pstr1192.MoveWindow(W - 177, H - 70, 177, 70, FALSE);
    // This edge fills the space between the tab picture's end at 652 and the bottom corner at H -
    // 70. At H = 666 that would be -56, so the height is held at 0.
    m_Pstr1188.MoveWindow(W - 177, 652, 177, std::max(H - 722, 0), FALSE);
    m_Pstr1196.MoveWindow(W - 176, 154, 176, 498, FALSE);
    m_Pstr1190.MoveWindow(W - 176, 56, 176, 98, FALSE);
    m_Pstr1187.MoveWindow(135, 56, W - 311, 72, FALSE);
    m_Pstr1195.MoveWindow(135, 128, W - 311, H - 142, TRUE);
  }

  if (m_Pstr1197.GetSafeHwnd()) {
    // Nine posters make the pad: corners of 45 x 52 that keep their size, sides that stretch one
    // way, and a middle of P x Q at (180, 180). The right column starts at P + 180 and ends at W -
    // 176, where the binder's right strip begins.
    m_Pstr1197.MoveWindow(135, 128, 45, 52, FALSE);
    m_Pstr1202.MoveWindow(135, 180, 45, Q, FALSE);
    m_Pstr1199.MoveWindow(135, Q + 180, 45, 52, FALSE);
    m_Pstr1200.MoveWindow(180, 128, P, 52, FALSE);
    m_Pstr1198.MoveWindow(180, 180, P, Q, FALSE);
    m_Pstr1201.MoveWindow(180, Q + 180, P, 52, FALSE);
    m_Pstr1203.MoveWindow(P + 180, 128, 45, 52, FALSE);
    m_Pstr1204.MoveWindow(P + 180, 180, 45, Q, FALSE);
    m_Pstr1205.MoveWindow(P + 180, Q + 180, 45, 52, TRUE);
    // About two thirds of the width go to the day planner and one third to the calendar and task
    // list. The 190 is the pad's left inset of 180 plus a gap of 10: with P = 551 the planner is
    // 363 wide and ends at 543, and the right column starts at 553 and is 181 wide.
    const int nLeftWidth = int(0.66 * P), nRightX = int(0.66 * P + 190), nRightWidth = int(0.33 * P);
    // The top at 208 is where the date banner ends, 178 plus 30.
    m_PlnrDayPlnr.MoveWindow(180, 208, nLeftWidth, Q - 20, TRUE);
    m_WeekdayBanner.MoveWindow(180, 138, P / 2, 50, TRUE);
    m_DateBanner.MoveWindow(180, 178, P / 2, 30, TRUE);
    m_PlnrCald.MoveWindow(nRightX, 180, nRightWidth, int(0.33 * Q), TRUE);
    // The calendar starts at 180 and the list 185 below zero plus the same third of Q, which
    // leaves 5 pixels between them: with Q = 364 the calendar ends at 300 and the list starts at
    // 305.
    m_TaskList.MoveWindow(nRightX, int(0.33 * Q + 185), nRightWidth, int(0.66 * Q), TRUE);
  }

  // The positions above count from the page's top left corner, so the scroll bars go back to zero
  // before the new range is set; otherwise they would show an offset that the controls no longer
  // have.
  SetScrollPos(SB_HORZ, 0, TRUE);
  SetScrollPos(SB_VERT, 0, TRUE);
  SetScrollSizes(MM_LOENGLISH, CSize(W, H));
}

// Runs once, at the initial update; a size change only moves the posters, which keep their
// pictures. Where one file serves several posters, each gets a picture loaded for itself.
void VuskCntlPlnrView::LoadBinderPictures() {
  if (!m_Pstr1181.GetSafeHwnd()) return;
  SetPosterPicture(m_Pstr1189, kBkgdFolder, "right edge_tile.bmp");
  SetPosterPicture(m_Pstr1191, kBkgdFolder, "clasp_tile.bmp");
  SetPosterPicture(m_Pstr1181, kBkgdFolder, "top_left_corner.bmp");
  SetPosterPicture(m_Pstr1193, kBkgdFolder, "ring_tile.bmp");
  SetPosterPicture(m_Pstr1182, kBkgdFolder, "spine_tile.bmp");
  SetPosterPicture(m_Pstr1183, kBkgdFolder, "ring_tile.bmp");
  SetPosterPicture(m_Pstr1184, kBkgdFolder, "spine_tile.bmp");
  SetPosterPicture(m_Pstr1194, kBkgdFolder, "ring_tile.bmp");
  SetPosterPicture(m_Pstr1185, kBkgdFolder, "bottom_left_corner.bmp");
  SetPosterPicture(m_Pstr1186, kBkgdFolder, "bottom edge_tile.bmp");
  SetPosterPicture(m_Pstr1192, kBkgdFolder, "bottom rt corner.bmp");
  SetPosterPicture(m_Pstr1188, kBkgdFolder, "right edge_tile.bmp");
  SetPosterPicture(m_Pstr1196, kBkgdFolder, "tab_cutup_planner.bmp");
  SetPosterPicture(m_Pstr1190, kBkgdFolder, "top_right_Corner.bmp");
  SetPosterPicture(m_Pstr1187, kBkgdFolder, "top_edge_tile.bmp");
  SetPosterPicture(m_Pstr1195, kBkgdFolder, "page_tile.bmp");
  SetPosterPicture(m_Pstr1197, kPadFolder, "TopLeft.bmp");
  SetPosterPicture(m_Pstr1202, kPadFolder, "SideLeft.bmp");
  SetPosterPicture(m_Pstr1199, kPadFolder, "BottomLeft.bmp");
  SetPosterPicture(m_Pstr1200, kPadFolder, "SideTop.bmp");
  SetPosterPicture(m_Pstr1198, kPadFolder, "Middle.bmp");
  SetPosterPicture(m_Pstr1201, kPadFolder, "SideBottom.bmp");
  SetPosterPicture(m_Pstr1203, kPadFolder, "TopRight.bmp");
  SetPosterPicture(m_Pstr1204, kPadFolder, "SideRight.bmp");
  SetPosterPicture(m_Pstr1205, kPadFolder, "BottomRight.bmp");
}

void VuskCntlPlnrView::SetupToolbar() {
  // As wide as the client area is now; later size changes leave the toolbar alone. While the
  // frame still holds this page's pane collapsed, the width is the one the page will fill.
  CRect rc;
  GetClientRect(&rc);
  int nWidth = rc.Width();
  if (nWidth <= 0 && m_pFrame) nWidth = m_pFrame->PageArea().cx;
  // One more button needs a row in kToolbar, its command at the same index in kToolbarCommands,
  // and a higher count here, in EnableToolbarCommands and in OnToolbarClick.
  SetupPictureToolbar(m_PlnrToolBar, nWidth, kToolbar, 9);
  EnableToolbarCommands();
}

void VuskCntlPlnrView::EnableToolbarCommands() {
  if (!m_PlnrToolBar.GetSafeHwnd()) return;
  for (int i = 0; i < 9; ++i) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    // Given a handler-info structure, OnCmdMsg only looks for a handler and reports whether there
    // is one; it does not run the command. With a null pointer here, filling the toolbar would
    // carry out all nine commands, the restore and the delete among them.
    BOOL bHandled = OnCmdMsg(kToolbarCommands[i], CN_COMMAND, nullptr, &info);
    // The property picks the button, counted from 1, that the next call enables or disables, so
    // these two lines must stay in this order.
    m_PlnrToolBar.SetProp67(short(i + 1));
    m_PlnrToolBar.SetEnabled(bHandled);
  }
  // Puts the selector back to 0, outside the buttons' range of 1 to 9.
  m_PlnrToolBar.SetProp67(0);
}

// ---------------------------------------------------------------------------------------------
// The calendar and the banners

int VuskCntlPlnrView::HasPlanOnDay(int nYear, int nMonth, int nDay) {
  // The search moves the document's shared planner recordset, so a caller must not count on its
  // current record afterwards. PlnrDayText also writes the date given to the calendar in
  // SetCalendarToday, so a change to its format affects both uses.
  CString strFilter;
  strFilter.Format(_T("StartDate = %s"), (LPCTSTR)PlnrDayText(nYear, nMonth, nDay));
  return m_pDocu->m_PlnrRcrdSet.FindFirst(strFilter) ? 1 : 0;
}

void VuskCntlPlnrView::MarkDaysWithPlans() {
  if (!m_PlnrCald.GetSafeHwnd()) return;
  int nMonth = m_PlnrCald.GetProp28();
  int nYear = m_PlnrCald.GetProp30();
  m_PlnrCald.SetProp42(6);
  // Runs to 31 whatever the month, with one search per day, so each call costs 31 searches.
  for (int nDay = 1; nDay <= 31; ++nDay) {
    m_PlnrCald.SetProp43(short(nDay));
    // Days without a plan are coloured too; skipping them would leave a day green after its last
    // plan is deleted or the month changes.
    m_PlnrCald.SetProp40(HasPlanOnDay(nYear, nMonth, nDay) == 1 ? RGB(148, 197, 154) : RGB(255, 255, 208));
  }
}

void VuskCntlPlnrView::UpdateDateBanners() {
  if (!m_PlnrCald.GetSafeHwnd()) return;
  int nYear = m_PlnrCald.GetProp30();
  int nMonth = m_PlnrCald.GetProp28();
  int nDay = m_PlnrCald.GetProp29();
  CString strDay = m_PlnrCald.GetProp24();
  // The calendar itself turns the date text into a weekday number and that number into a name, so
  // the banner's weekday agrees with the calendar.
  short nWeekday = m_PlnrCald.Method1005(strDay);
  CString strWeekday = m_PlnrCald.GetProp52(nWeekday);
  CString strDate;
  // A month outside 1 to 12 gives an empty name instead of reading beyond the table. Month 1, day
  // 5 and year 2000 read kMonthNames[0] and give "January 5, 2000".
  strDate.Format(_T("%s %d, %d"), nMonth >= 1 && nMonth <= 12 ? kMonthNames[nMonth - 1] : "", nDay, nYear);
  m_DateBanner.Method157(1);
  m_DateBanner.Method155(1, _T("000000"), _T("000000"), strDate);
  m_WeekdayBanner.Method157(1);
  m_WeekdayBanner.Method155(1, _T("000000"), _T("000000"), strWeekday);
}

void VuskCntlPlnrView::SetCalendarToday() {
  if (!m_PlnrCald.GetSafeHwnd()) return;
  COleDateTime now = COleDateTime::GetCurrentTime();
  m_PlnrCald.SetProp24(PlnrDayText(now.GetYear(), now.GetMonth(), now.GetDay()));
}

// Events 1 and 4: the shown day changed, by the user or the program.
void VuskCntlPlnrView::OnCaldDateChange(short*, short*, short*, short*, short*, short*, short*) {
  // The event's arguments go unread: the marks and the banners ask the calendar for its date. The
  // marks are redone even when the month has stayed the same.
  MarkDaysWithPlans();
  LoadDayIntoPlnr();
  UpdateDateBanners();
}

// ---------------------------------------------------------------------------------------------
// The toolbar, the tabs and the commands

void VuskCntlPlnrView::OnToolbarClick() {
  if (!m_PlnrToolBar.GetSafeHwnd()) return;
  short nButton = m_PlnrToolBar.GetProp112();
  // The button number less 1 indexes the command table, so button 1 gives entry 0, the restore;
  // any other number than 1 to 9 would read outside it.
  if (nButton < 1 || nButton > 9) return;
  // The null handler info makes this call run the command, where EnableToolbarCommands only looks
  // it up. The view is asked first and then its document, so button and menu item end in the same
  // handler.
  OnCmdMsg(kToolbarCommands[nButton - 1], CN_COMMAND, nullptr, nullptr);
}

// With no sender named, the hint reaches all views: the page it names shows itself, and the
// journal uses the same call to save what was typed there.
void VuskCntlPlnrView::OnTabCaldClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlPlnrView::OnTabAdBkClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void VuskCntlPlnrView::OnTabJrnlClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void VuskCntlPlnrView::OnTabFirstClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
// On the planner's own tab this reads the marks, the task list and the day again without moving
// the calendar.
void VuskCntlPlnrView::OnTabPlnrClick() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void VuskCntlPlnrView::OnTabNowhereClick() { MessageBox(_T("Nowhere to go yet"), _T("Rorido Zeviz"), MB_OK); }

void VuskCntlPlnrView::OnGoCald() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlPlnrView::OnGoAdBk() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void VuskCntlPlnrView::OnGoJrnl() { m_pDocu->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }

void VuskCntlPlnrView::OnPassword() {
  // Verify the current password first; only then set a new one.
  PassWordDilg dlg;
  // The flag stays at 1 through both rounds. It is a plain value and not a count, so a dialog
  // opened inside another would clear it too early.
  g_bPlnrModal = 1;
  dlg.SetMode(0);
  // Cancelling the check skips the second round but still passes the line that clears the flag; an
  // early return here would leave it set.
  if (dlg.DoModal() == IDOK) {
    dlg.SetMode(2);
    dlg.DoModal();
  }
  g_bPlnrModal = 0;
}

// The fact of the calendar's day, not of today.
void VuskCntlPlnrView::ShowDayFact() {
  VrelFactDilg dlg;
  // Passes the day, then the month, and no year.
  dlg.VrelFactDilgPassDocu(m_PlnrCald.GetProp29(), m_PlnrCald.GetProp28(), m_pDocu);
  g_bPlnrModal = 1;
  dlg.DoModal();
  g_bPlnrModal = 0;
}

void VuskCntlPlnrView::OnSearch() {
  PlnrSrchDilg dlg;
  // The search gets the view as well as the document, and must have both before it opens.
  dlg.PlnrSrchDilgPassDocu(this, m_pDocu);
  g_bPlnrModal = 1;
  dlg.DoModal();  // it may have moved the calendar to a found task's day
  g_bPlnrModal = 0;
}

void VuskCntlPlnrView::OnVideoClip() {
  VidClipDilg dlg;
  g_bPlnrModal = 1;
  dlg.DoModal();
  g_bPlnrModal = 0;
}

// Flips between 0 and 1; the flag is the same one the journal page switches, so both menus show
// the same state.
void VuskCntlPlnrView::OnSoundOn() { g_bSoundOn = 1 - g_bSoundOn; }

void VuskCntlPlnrView::OnUpdateSoundOn(CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bSoundOn); }

void VuskCntlPlnrView::OnHelpTopics() { OpenHelpTopics(); }

// The edit pop-up of the page's background (the view and its pictures); the controls that take
// the right button themselves never ask for it. Nothing handles its three commands, so the
// frame shows them disabled.
void VuskCntlPlnrView::OnContextMenu(CWnd* pWnd, CPoint point) {
  // Lets through the view itself and its posters, which make up the visible background; a right
  // click on any other control gives no menu here.
  if (pWnd && pWnd->m_hWnd != m_hWnd && !pWnd->IsKindOf(RUNTIME_CLASS(CfpPoster))) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_PLNR_EDIT_POPUP)) return;
  // The pop-up is the first submenu of the loaded resource and belongs to menu, which destroys it
  // on return, so it needs no clean-up of its own.
  CMenu* pPopup = menu.GetSubMenu(0);
  if (!pPopup) return;
  // Windows passes -1, -1 when the menu is asked for by keyboard, where there is no mouse
  // position. The menu then opens 5 pixels inside the view's top left corner, converted to screen
  // coordinates as TrackPopupMenu expects.
  if (point.x == -1 && point.y == -1) {
    CRect rc;
    GetClientRect(&rc);
    ClientToScreen(&rc);
    point = CPoint(rc.left + 5, rc.top + 5);
  }
  CWnd* pOwner = this;
  // Climbs from the view to the first window that is not a child, which is the frame. The pop-up's
  // owner receives the menu messages, and it is the frame that sets the state of the items before
  // they show.
  while (pOwner->GetStyle() & WS_CHILD) {
    CWnd* pParent = pOwner->GetParent();
    if (!pParent) break;
    pOwner = pParent;
  }
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pOwner);
}

// The restore reloads the page through the document's hint after it.
void VuskCntlPlnrView::OnFileRestore() {
  if (m_pDocu) m_pDocu->RestoreDBas();
}

void VuskCntlPlnrView::OnFileBackup() {
  // The tests run from left to right, so the title changes only after a backup that reports
  // success.
  if (m_pDocu && m_pDocu->BackupDBas() && m_pFrame) m_pFrame->SetWindowText(DbasFnam);
}
