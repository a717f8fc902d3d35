/*
 * Runs the pages of a wizard: an introduction, five question pages and a closing page. Each page
 * finds its sheet through GetParent when its window is made and copies the document pointer from
 * it, so the sheet must hold the document by then. The question pages share one base class and
 * differ only in dialog template and question type. The base draws a question with PickProfQues,
 * which leaves the picture's file name in the global g_strProfPicName for the page to show. Every
 * activation sets the wizard buttons again, because the pages need different ones.
 */
#include "planner/dialogs/PersProfPropPag.h"

#include <string>

#include "engine/sound/engine_sound.h"
#include "planner/controls/ToolbarSetup.h"
#include "planner/dialogs/PersProfPropShet.h"
#include "planner/dialogs/PickProfQues.h"

// PersProfQuesPage is only DYNAMIC: its constructor takes arguments, so the run-time class system
// could not create one. The five pages derived from it have default constructors and name it as
// their base.
IMPLEMENT_DYNCREATE(PersProfPropPag1, CPropertyPage)
IMPLEMENT_DYNAMIC(PersProfQuesPage, CPropertyPage)
IMPLEMENT_DYNCREATE(PersProfPropPag2, PersProfQuesPage)
IMPLEMENT_DYNCREATE(PersProfPropPag3, PersProfQuesPage)
IMPLEMENT_DYNCREATE(PersProfPropPag4, PersProfQuesPage)
IMPLEMENT_DYNCREATE(PersProfPropPag5, PersProfQuesPage)
IMPLEMENT_DYNCREATE(PersProfPropPag6, PersProfQuesPage)
IMPLEMENT_DYNCREATE(PersProfPropPag7, CPropertyPage)

namespace {

// Relative to the current directory. The file name is appended directly, so the closing backslash
// must stay.
const char kPictureFolder[] = ".\\elements\\bmps\\AdBook\\PersInfo\\";

// The sheet a page was made in, NULL outside the wizard.
PersProfPropShet* SheetOf(CWnd* pPage) { return DYNAMIC_DOWNCAST(PersProfPropShet, pPage->GetParent()); }

// The picture over the whole page, from a file of the wizard's picture folder; a picture that
// cannot be read leaves the page without one.
void ShowPicture(CWnd* pPage, CfpPoster& picture, const char* file) {
  // Without a window the control can be neither moved nor given a picture.
  if (!picture.GetSafeHwnd()) return;
  CRect rc;
  pPage->GetClientRect(&rc);
  picture.MoveWindow(&rc);
  // g_strProfPicName is empty when no question was drawn; the control then covers the page but
  // gets no picture.
  if (!file || !*file) return;
  const std::string path = std::string(kPictureFolder) + file;
  LPDISPATCH pic = LoadPictureFromFile(path.c_str());
  picture.SetProp24(pic);
  // Gives up this function's own reference, once the control has been handed the picture.
  if (pic) pic->Release();
}

// Black text on the pages' blue for message boxes, edit fields and static texts.
HBRUSH PageColor(CDC* pDC, UINT nCtlColor, CBrush& brush, bool* handled) {
  *handled = nCtlColor == CTLCOLOR_MSGBOX || nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_STATIC;
  // Callers go by *handled, not by the returned handle, when they choose between this colouring
  // and the base class.
  if (!*handled) return nullptr;
  pDC->SetTextColor(RGB(0, 0, 0));
  pDC->SetBkColor(kProfPageColor);
  return (HBRUSH)brush.GetSafeHandle();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The introduction

BEGIN_MESSAGE_MAP(PersProfPropPag1, CPropertyPage)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

PersProfPropPag1::PersProfPropPag1() : CPropertyPage(IDD), m_pSheet(nullptr), m_pDocu(nullptr) {}
PersProfPropPag1::~PersProfPropPag1() = default;

void PersProfPropPag1::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PERSPROF_PICTURE, m_Picture);
}

// The base call comes first because it runs DoDataExchange, which attaches m_Picture to its
// window; before that ShowPicture would return at once.
BOOL PersProfPropPag1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pSheet = SheetOf(this);
  m_pDocu = m_pSheet ? m_pSheet->m_pDocu : nullptr;
  ShowPicture(this, m_Picture, "Profile_Start.bmp");
  PlayCharSound(".\\audio", 123, 1);
  return TRUE;
}

BOOL PersProfPropPag1::OnSetActive() {
  // Setting a finish text also shows the Finish button and hides Back and Next. It is done at each
  // activation, so the button is right again when the user comes back from page 2.
  if (CWnd* sheet = GetParent()) sheet->SendMessage(PSM_SETFINISHTEXT, 0, (LPARAM) "Let's Begin");
  return CPropertyPage::OnSetActive();
}

// "Let's Begin" is the Finish button standing in for Next: the wizard goes on, it does not end.
BOOL PersProfPropPag1::OnWizardFinish() {
  if (CWnd* sheet = GetParent()) {
    sheet->SendMessage(PSM_SETFINISHTEXT, 0, 0);
    // Presses Next on the user's behalf; the question page then asks for its own Back and Next
    // buttons in OnSetActive.
    sheet->SendMessage(PSM_PRESSBUTTON, PSBTN_NEXT, 0);
  }
  // FALSE keeps the sheet open; TRUE would end the wizard on its first page.
  return FALSE;
}

HBRUSH PersProfPropPag1::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  bool handled;
  HBRUSH hbr = PageColor(pDC, nCtlColor, m_brBack, &handled);
  // Other kinds, such as the dialog background (CTLCOLOR_DLG) and buttons, keep the base class's
  // colours.
  return handled ? hbr : CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void PersProfPropPag1::OnDestroy() {
  StopCharSounds();
  CPropertyPage::OnDestroy();
  m_brBack.DeleteObject();
}

// ---------------------------------------------------------------------------------------------
// The questions

BEGIN_MESSAGE_MAP(PersProfQuesPage, CPropertyPage)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

PersProfQuesPage::PersProfQuesPage(UINT nIDTemplate, int nQuesType)
    : CPropertyPage(nIDTemplate),
      m_pAnswer1(nullptr),
      m_pAnswer2(nullptr),
      m_pSheet(nullptr),
      m_pDocu(nullptr),
      m_brBack(kProfPageColor),
      m_nQuesType(nQuesType) {}

PersProfQuesPage::~PersProfQuesPage() = default;

// The second argument is the question type, one less than the page number: page 2 asks type 1,
// page 6 type 5.
PersProfPropPag2::PersProfPropPag2() : PersProfQuesPage(IDD, 1) {}
PersProfPropPag3::PersProfPropPag3() : PersProfQuesPage(IDD, 2) {}
PersProfPropPag4::PersProfPropPag4() : PersProfQuesPage(IDD, 3) {}
PersProfPropPag5::PersProfPropPag5() : PersProfQuesPage(IDD, 4) {}
PersProfPropPag6::PersProfPropPag6() : PersProfQuesPage(IDD, 5) {}

void PersProfQuesPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PERSPROF_PICTURE, m_Picture);
}

// Runs once per page window, since a wizard makes a page's window at its first showing and keeps
// it until the sheet closes. With no sheet or no document PickProfQues draws nothing, and the page
// opens without a picture.
BOOL PersProfQuesPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pAnswer1 = GetDlgItem(IDC_PERSPROF_ANSWER1);
  m_pAnswer2 = GetDlgItem(IDC_PERSPROF_ANSWER2);
  m_pSheet = SheetOf(this);
  m_pDocu = m_pSheet ? m_pSheet->m_pDocu : nullptr;
  // Client pixels, not dialog units, so the spots do not scale with the dialog font. The buttons
  // share a row, the first covering x 282 to 296 and the second 322 to 336.
  if (m_pAnswer1) m_pAnswer1->MoveWindow(282, 131, 15, 15);
  if (m_pAnswer2) m_pAnswer2->MoveWindow(322, 131, 15, 15);
  CheckRadioButton(IDC_PERSPROF_ANSWER1, IDC_PERSPROF_ANSWER2, IDC_PERSPROF_ANSWER1);
  // The question is drawn once, now: going back and forth shows the same one.
  PickProfQues(m_nQuesType, m_pDocu);
  // Must follow PickProfQues directly: the name is a global that the next draw, on whichever page,
  // overwrites.
  ShowPicture(this, m_Picture, g_strProfPicName);
  return TRUE;
}

BOOL PersProfQuesPage::OnSetActive() {
  // Posted, not sent, so that the sheet handles it after the page change under way is finished.
  if (CWnd* sheet = GetParent()) sheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

HBRUSH PersProfQuesPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  bool handled;
  HBRUSH hbr = PageColor(pDC, nCtlColor, m_brBack, &handled);
  return handled ? hbr : CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void PersProfQuesPage::OnDestroy() {
  StopCharSounds();
  CPropertyPage::OnDestroy();
  m_brBack.DeleteObject();
}

// ---------------------------------------------------------------------------------------------
// The closing page

BEGIN_MESSAGE_MAP(PersProfPropPag7, CPropertyPage)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

PersProfPropPag7::PersProfPropPag7() : CPropertyPage(IDD), m_pSheet(nullptr), m_pDocu(nullptr) {}
PersProfPropPag7::~PersProfPropPag7() = default;

void PersProfPropPag7::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PERSPROF_PICTURE, m_Picture);
}

BOOL PersProfPropPag7::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pSheet = SheetOf(this);
  m_pDocu = m_pSheet ? m_pSheet->m_pDocu : nullptr;
  ShowPicture(this, m_Picture, "Profile_Finish.bmp");
  return TRUE;
}

BOOL PersProfPropPag7::OnSetActive() {
  if (CWnd* sheet = GetParent()) {
    sheet->SendMessage(PSM_SETFINISHTEXT, 0, (LPARAM) "Profile done");
    // Comes after the finish text, which hides Back; this message brings Back in again beside
    // Finish.
    sheet->PostMessage(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
  }
  return CPropertyPage::OnSetActive();
}

BOOL PersProfPropPag7::OnWizardFinish() {
  PlayCharSound(".\\audio", 600, 1);
  // The base class returns TRUE, so here, unlike on the first page, Finish closes the sheet.
  return CPropertyPage::OnWizardFinish();
}

void PersProfPropPag7::OnDestroy() {
  StopCharSounds();
  CPropertyPage::OnDestroy();
}
