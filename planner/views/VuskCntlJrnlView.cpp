/*
 * Wires up the journal page: it attaches the controls, answers the document's view hints, and
 * sends toolbar, tab and menu commands to the dialogs, the document or the other pages.
 * OnInitialUpdate takes the document and frame pointers that the rest relies on; until then
 * OnUpdate does nothing. After that each hint first saves what was typed, and only then reloads
 * the page, shows it or leaves it alone. The answer field is mirrored into m_strAnswer on every
 * change, while the entry stays in the editor until it loses the focus, a hint arrives or the view
 * is destroyed.
 */
#include "planner/views/VuskCntlJrnlView.h"

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDbas.h"
#include "planner/dialogs/JrnlSrchDilg.h"
#include "planner/dialogs/QodHistDilg.h"
#include "planner/data/PlovDoc.h"
#include "planner/dialogs/PassWordDilg.h"
#include "planner/dialogs/VidClipDilg.h"
#include "planner/dialogs/VrelFactDilg.h"
#include "planner/pages/PageFrame.h"
#include "planner/views/HelpTopics.h"
#include "ocx_ids.h"

IMPLEMENT_DYNCREATE(VuskCntlJrnlView, CFormView)

const char VuskCntlJrnlView::kJrnlFile[] = ".\\Baks\\Telvo.jrn";

// A command with no entry here goes on to the document and the frame by the class library's
// routing. ID_FILE_PRINT is such a command.
BEGIN_MESSAGE_MAP(VuskCntlJrnlView, CFormView)
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
  ON_EN_KILLFOCUS(IDC_JRNL_EDITOR, OnEditKillFocus)
  ON_EN_CHANGE(IDC_JRNL_ANSWER, OnAnswerChange)
  ON_EN_KILLFOCUS(IDC_JRNL_ANSWER, OnAnswerKillFocus)
  ON_BN_CLICKED(IDC_JRNL_MAKE_DEFAULT, OnMakeDefault)
  ON_COMMAND(ID_FILE_RESTORE, OnFileRestore)
  ON_COMMAND(ID_FILE_BACKUP, OnFileBackup)
  ON_COMMAND(ID_FILE_PASSWORD, OnPassWord)
  ON_COMMAND(ID_SOUND_ON, OnSoundOn)
  ON_UPDATE_COMMAND_UI(ID_SOUND_ON, OnUpdateSoundOn)
  ON_COMMAND(ID_JRNL_EDIT_TODAY, OnEditToday)
  ON_COMMAND(ID_HELP, OnHelpTopics)
  ON_COMMAND(ID_JRNL_GO_CALD, OnGoCald)
  ON_COMMAND(ID_JRNL_GO_ADBK, OnGoAdBk)
  ON_COMMAND(ID_JRNL_GO_PLNR, OnGoPlnr)
  ON_COMMAND(ID_PRINT_ADBK, OnPrintAdBk)
  ON_COMMAND(ID_PRINT_CALD, OnPrintCald)
  ON_COMMAND(ID_PRINT_PLNR, OnPrintPlnr)
  ON_COMMAND(ID_LETTERHEAD_MIRT, OnLetterHeadMirt)
  ON_COMMAND(ID_LETTERHEAD_TELVO, OnLetterHeadTelvo)
  ON_COMMAND(ID_LETTERHEAD_QRB, OnLetterHeadQrb)
  ON_COMMAND(ID_LETTERHEAD_GRELK, OnLetterHeadGrelk)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(VuskCntlJrnlView, CFormView)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_CALD, DISPID_CLICK, OnTabCaldClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_FIRST, DISPID_CLICK, OnTabFirstClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_JRNL, DISPID_CLICK, OnTabJrnlClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_PLNR, DISPID_CLICK, OnTabPlnrClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_ADBK, DISPID_CLICK, OnTabAdBkClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_NOWHERE, DISPID_CLICK, OnTabNowhereClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TAB_PREFS, DISPID_CLICK, OnTabPrefsClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_CALENDAR, ocx_calendar::EV_DATE_SET, OnCaldEvent1, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_CALENDAR, ocx_calendar::EV_MONTH_CHANGED, OnCaldEvent4, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_TOOLBAR, DISPID_CLICK, OnToolbarClick, VTS_NONE)
  ON_EVENT(VuskCntlJrnlView, IDC_JRNL_QUESTION, ocx_combo::EV_SELECTED, OnQuesChange, VTS_PI4)
END_EVENTSINK_MAP()

VuskCntlJrnlView::VuskCntlJrnlView()
    : CFormView(VuskCntlJrnlView::IDD),
      m_pDoc(nullptr),
      m_pFrame(nullptr),
      m_nMinHeight(666),
      m_nMinWidth(952),
      m_nDefaultQues(-1),
      m_EditBrush(RGB(236, 232, 253)),
      m_AnswerBrush(RGB(232, 248, 253)),
      m_bAnswersTyped(FALSE) {}

// The child windows are gone by now, so nothing paints with these brushes any more. DeleteObject
// also clears the handles, which leaves the members' own destructors nothing to free.
VuskCntlJrnlView::~VuskCntlJrnlView() {
  m_EditBrush.DeleteObject();
  m_AnswerBrush.DeleteObject();
}

// The first exchange, made by the base class's OnInitialUpdate, attaches each member to its
// window; later exchanges leave an attached control alone. Before that the members have no handle,
// which is why code that can run early tests GetSafeHwnd.
void VuskCntlJrnlView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_JRNL_EDITOR, m_JrnlEdit);
  DDX_Control(pDX, IDC_JRNL_CALENDAR, m_JrnlCald);
  DDX_Control(pDX, IDC_JRNL_QUESTION, m_QuesCombo);
  DDX_Control(pDX, IDC_JRNL_ANSWER, m_AnswerEdit);
  DDX_Control(pDX, IDC_JRNL_MAKE_DEFAULT, m_MakeDefault);
  DDX_Control(pDX, IDC_JRNL_BANNER_DAY, m_BannerDay);
  DDX_Control(pDX, IDC_JRNL_BANNER_DATE, m_BannerDate);
  DDX_Control(pDX, IDC_JRNL_IMPRINT, m_Imprint);
  DDX_Control(pDX, IDC_JRNL_TOOLBAR, m_JrnlToolBar);
  DDX_Control(pDX, IDC_JRNL_TAB_ADBK, m_TabAdBk);
  DDX_Control(pDX, IDC_JRNL_TAB_PLNR, m_TabPlnr);
  DDX_Control(pDX, IDC_JRNL_TAB_JRNL, m_TabJrnl);
  DDX_Control(pDX, IDC_JRNL_TAB_FIRST, m_TabFirst);
  DDX_Control(pDX, IDC_JRNL_TAB_CALD, m_TabCald);
  DDX_Control(pDX, IDC_JRNL_TAB_NOWHERE, m_TabNowhere);
  DDX_Control(pDX, IDC_JRNL_TAB_PREFS, m_TabPrefs);
  // The posters' names carry only a number; the ids here tell which piece of the page each one
  // draws.
  DDX_Control(pDX, IDC_JRNL_TOP_LEFT_CORNER, m_Pstr1181);
  DDX_Control(pDX, IDC_JRNL_SPINE1, m_Pstr1182);
  DDX_Control(pDX, IDC_JRNL_RING1, m_Pstr1183);
  DDX_Control(pDX, IDC_JRNL_SPINE2, m_Pstr1184);
  DDX_Control(pDX, IDC_JRNL_BOTTOM_LEFT_CORNER, m_Pstr1185);
  DDX_Control(pDX, IDC_JRNL_BOTTOM_EDGE, m_Pstr1186);
  DDX_Control(pDX, IDC_JRNL_TOP_EDGE, m_Pstr1187);
  DDX_Control(pDX, IDC_JRNL_RIGHT_EDGE, m_Pstr1188);
  DDX_Control(pDX, IDC_JRNL_RIGHT_EDGE2, m_Pstr1189);
  DDX_Control(pDX, IDC_JRNL_TOP_RIGHT_CORNER, m_Pstr1190);
  DDX_Control(pDX, IDC_JRNL_CLASP, m_Pstr1191);
  DDX_Control(pDX, IDC_JRNL_BOTTOM_RIGHT_CORNER, m_Pstr1192);
  DDX_Control(pDX, IDC_JRNL_RING2, m_Pstr1193);
  DDX_Control(pDX, IDC_JRNL_RING3, m_Pstr1194);
  DDX_Control(pDX, IDC_JRNL_PAGE_TILE, m_Pstr1195);
  DDX_Control(pDX, IDC_JRNL_TAB_PICTURE, m_Pstr1196);
  DDX_Control(pDX, IDC_JRNL_PAGE_TOP_LEFT, m_Pstr1238);
  DDX_Control(pDX, IDC_JRNL_PAGE_LEFT, m_Pstr1239);
  DDX_Control(pDX, IDC_JRNL_PAGE_BOTTOM_LEFT, m_Pstr1240);
  DDX_Control(pDX, IDC_JRNL_PAGE_TOP, m_Pstr1241);
  DDX_Control(pDX, IDC_JRNL_PAGE_CENTER, m_Pstr1242);
  DDX_Control(pDX, IDC_JRNL_PAGE_BOTTOM, m_Pstr1243);
  DDX_Control(pDX, IDC_JRNL_PAGE_TOP_RIGHT, m_Pstr1244);
  DDX_Control(pDX, IDC_JRNL_PAGE_RIGHT, m_Pstr1245);
  DDX_Control(pDX, IDC_JRNL_PAGE_BOTTOM_RIGHT, m_Pstr1246);
  DDX_Control(pDX, IDC_JRNL_HIDDEN_POSTER, m_Pstr1247);
}

void VuskCntlJrnlView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();  // its hint 0 is not this page's
  m_pDoc = static_cast<CPlovDoc*>(GetDocument());
  // The other pages reach the journal through this pointer.
  if (m_pDoc) m_pDoc->m_pJrnlView = this;
  m_pFrame = static_cast<CPageFrame*>(GetParentFrame());
  SetCalendarToday();
  // The list is filled before SelectDefaultQuestion, at the end, picks a question from it.
  FillQuestionCombo();
  SetupToolbar();
  LoadBinderPictures();
  SelectDefaultQuestion();
}

void VuskCntlJrnlView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void VuskCntlJrnlView::OnUpdate(CView*, LPARAM lHint, CObject*) {
  // The base class's OnInitialUpdate sends its hint while m_pFrame is still null, so it ends here,
  // before a save could run without a document.
  if (!m_pFrame) return;
  // Every page switch passes here: what was typed is kept before another page shows, and
  // before this one moves to today.
  SavePendingDay();
  if (lHint == DOCHINT_AFTER_RESTORE) {
    // the same day, from the restored data: entry, answers, default question, marks
    LoadDayEntry();
    // The answers are read before the default question is chosen, because that question is shown
    // together with its answer.
    LoadDalyAnswers();
    SelectDefaultQuestion();
    // Marked outright: the month is the same as before, so MarkDaysIfStale would keep the marks of
    // the data that the restore replaced.
    MarkDaysWithEntries();
    return;
  }
  // For a switch to another page the save above is all the journal has to do.
  if (lHint != VIEWHINT_JRNL) return;
  SetCalendarToday();
  ShowJrnlPane();
  MarkDaysWithEntries();
  m_pFrame->SetJrnlMenu();
}

void VuskCntlJrnlView::ShowJrnlPane() {
  CSize size = m_pFrame->ShowPage(PAGE_JRNL, CSize(m_nMinWidth, m_nMinHeight));
  // Menu commands are routed to the frame's active view first, so without this step they would
  // still go to the page shown before.
  m_pFrame->SetActiveView(this, TRUE);
  SetScrollSizes(MM_LOENGLISH, size);
}

// WM_DESTROY arrives while the child controls still exist, so the typed text can still be read; in
// the destructor it would be too late.
void VuskCntlJrnlView::OnDestroy() {
  SavePendingDay();
  CFormView::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Colours

HBRUSH VuskCntlJrnlView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Only edit boxes that take input send this code; read-only or disabled ones ask as static text
  // and keep the default colours.
  if (nCtlColor != CTLCOLOR_EDIT) return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
  pDC->SetTextColor(RGB(0, 0, 0));
  if (pWnd && pWnd->m_hWnd == m_JrnlEdit.m_hWnd) {
    // The background colour fills behind the letters and the brush fills the rest of the box, so
    // this value must equal the one m_EditBrush is made with in the constructor. The same holds
    // for the answer colour below. The view keeps ownership of both brushes.
    pDC->SetBkColor(RGB(236, 232, 253));
    return (HBRUSH)m_EditBrush.GetSafeHandle();
  }
  pDC->SetBkColor(RGB(232, 248, 253));
  return (HBRUSH)m_AnswerBrush.GetSafeHandle();
}

// Default() works on the message being handled, so the unnamed arguments still arrive unchanged.
void VuskCntlJrnlView::OnLButtonDown(UINT, CPoint) { Default(); }

// ---------------------------------------------------------------------------------------------
// The editor, the answer and "Make default"

void VuskCntlJrnlView::OnEditKillFocus() { SaveDayEntry(); }

// Copies the field into the slot of the question on show, so an answer survives a switch to
// another question and all seven can be saved together.
void VuskCntlJrnlView::OnAnswerChange() {
  long nSel = m_QuesCombo.GetSafeHwnd() ? m_QuesCombo.GetProp78() : -1;
  // The index must be 0 to 6 to fit m_strAnswer; -1 stands for no control.
  if (nSel < 0 || nSel >= QUESTIONS) return;
  m_AnswerEdit.GetWindowText(m_strAnswer[nSel]);
  // Text the page puts there itself leaves the field unmodified.
  if (m_AnswerEdit.GetModify()) m_bAnswersTyped = TRUE;
}

// A menu command does not take the focus from the field, so OnUpdate's save is still needed beside
// this one.
void VuskCntlJrnlView::OnAnswerKillFocus() { SaveDalyAnswers(); }

// ---------------------------------------------------------------------------------------------
// The toolbar

void VuskCntlJrnlView::OnToolbarClick() {
  // The toolbar reports its buttons counted from 1.
  switch (m_JrnlToolBar.GetProp112()) {
    case 1: OnFileRestore(); break;
    case 2: OnFileBackup(); break;
    case 3: PrevDay(); break;
    case 4: NextDayClick(); break;
    case 5: OnPassWord(); break;
    case 6:
      // The class library's print command, through the frame's routing.
      if (m_pFrame) m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
      break;
    case 7: {
      PlayCharSound(".\\audio", 591, 1);
      JrnlSrchDilg dlg;
      dlg.JrnlSrchDilgPassDocu(this, m_pDoc);
      dlg.DoModal();
      break;
    }
    case 8: ShowDayFact(); break;
    case 9: {
      VidClipDilg dlg;
      dlg.DoModal();
      break;
    }
    case 10: {
      QodHistDilg dlg;
      // The dialog is given the index of the question on show, or 0 when the combo has no window.
      dlg.QodHistDilgPassDocu(m_pDoc, m_QuesCombo.GetSafeHwnd() ? int(m_QuesCombo.GetProp78()) : 0);
      dlg.DoModal();
      break;
    }
    default: break;
  }
}

// The restore reloads this page itself, through the document's hint after it.
void VuskCntlJrnlView::OnFileRestore() {
  if (m_pDoc) m_pDoc->RestoreDBas();
}

void VuskCntlJrnlView::OnFileBackup() {
  // The tests run from left to right, so the title changes only after a backup that reports
  // success.
  if (m_pDoc && m_pDoc->BackupDBas() && m_pFrame) m_pFrame->SetWindowText(DbasFnam);
}

void VuskCntlJrnlView::ShowDayFact() {
  if (!m_JrnlCald.GetSafeHwnd()) return;
  VrelFactDilg dlg;
  // Passes the day, then the month, and no year: January 5, 2000 goes in as 5 and 1.
  dlg.VrelFactDilgPassDocu(m_JrnlCald.GetProp29(), m_JrnlCald.GetProp28(), m_pDoc);
  dlg.DoModal();
}

void VuskCntlJrnlView::OnPassWord() {
  // Verify the current password first; only then set a new one.
  PassWordDilg dlg;
  dlg.SetMode(0);
  // 1 is IDOK, so a cancelled check never reaches the second round. The same object can be run
  // again because DoModal creates a new window each time.
  if (dlg.DoModal() == 1) {
    dlg.SetMode(2);
    dlg.DoModal();
  }
}

// ---------------------------------------------------------------------------------------------
// The tabs and the menu

void VuskCntlJrnlView::OnTabCaldClick() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
// With no sender named, the hint goes to every view, this one included, and that is how the typed
// text gets saved before the other page shows.
void VuskCntlJrnlView::OnTabFirstClick() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_FIRSTVIEW, nullptr); }
// On the journal's own tab this brings the page back to today.
void VuskCntlJrnlView::OnTabJrnlClick() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_JRNL, nullptr); }
void VuskCntlJrnlView::OnTabPlnrClick() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
void VuskCntlJrnlView::OnTabAdBkClick() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void VuskCntlJrnlView::OnTabNowhereClick() { MessageBox(_T("Nowhere to go yet"), _T("Rorido Zeviz"), MB_OK); }
void VuskCntlJrnlView::OnTabPrefsClick() { MessageBox(_T("Nowhere to go yet"), _T("Preferences"), MB_OK); }

// Flips between 0 and 1, and relies on the flag holding one of these two values.
void VuskCntlJrnlView::OnSoundOn() { g_bSoundOn = 1 - g_bSoundOn; }

void VuskCntlJrnlView::OnUpdateSoundOn(CCmdUI* pCmdUI) { pCmdUI->SetCheck(g_bSoundOn); }

// The shown day stays as it is.
void VuskCntlJrnlView::OnEditToday() {
  if (m_JrnlEdit.GetSafeHwnd()) m_JrnlEdit.SetFocus();
}

void VuskCntlJrnlView::OnHelpTopics() { OpenHelpTopics(); }

void VuskCntlJrnlView::OnGoCald() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_CALD, nullptr); }
void VuskCntlJrnlView::OnGoAdBk() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_ADBK, nullptr); }
void VuskCntlJrnlView::OnGoPlnr() { m_pDoc->UpdateAllViews(nullptr, VIEWHINT_PLNR, nullptr); }
