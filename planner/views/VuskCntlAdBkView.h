#pragma once
// The address-book page: a form view on template 228 in row 0 of the frame's inner splitter,
// shown by view hint 2. The contacts show as a four-column list on a binder page, with a
// picture toolbar across the top and side tabs to the other pages. The contacts recordset's
// current record is the contact the page's commands work on: selecting a row moves it there.
#include <afxext.h>

#include "planner/controls/CfpBtn.h"
#include "planner/controls/CfpList.h"
#include "planner/controls/CfpPoster.h"
#include "planner/dialogs/ContactListPage.h"
#include "planner/res/resource.h"

// The address book's print position on the page, the next list row to print and the rows of
// the job (VuskCntlAdBkView_print.cpp).
extern int g_nAdBkPrintY;
extern int g_nAdBkPrintRow;
extern int g_nAdBkRowCount;

class CPageFrame;
class CPlovDoc;

class VuskCntlAdBkView : public CFormView, public ContactListPage {
 protected:
  VuskCntlAdBkView();
  DECLARE_DYNCREATE(VuskCntlAdBkView)

 public:
  enum { IDD = IDD_ADBK_VIEW };
  // The list's columns, for ReloadContactList.
  enum { NAME = 0, ADRS = 1, PHON = 2, EMAL = 3 };

  CPlovDoc* m_pDocu;     // taken at the initial update
  CPageFrame* m_pFrame;  // likewise; until then the view ignores every hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;

  CfpBtn m_AdBkToolBar;  // 1130
  CfpList m_AdBkList;    // 1172
  CfpBtn m_TabAdBk;      // 1148, collapsed
  CfpBtn m_TabPlnr;      // 1149
  CfpBtn m_TabJrnl;      // 1150
  CfpBtn m_TabFirst;     // 1151, collapsed
  CfpBtn m_TabCald;      // 1152
  CfpBtn m_TabNowhere;   // 1155, collapsed
  // The binder chrome
  CfpPoster m_Pstr1183, m_Pstr1184, m_Pstr1185, m_Pstr1186, m_Pstr1187, m_Pstr1188, m_Pstr1189, m_Pstr1190,
      m_Pstr1191, m_Pstr1192, m_Pstr1193, m_Pstr1194, m_Pstr1195, m_Pstr1196, m_Pstr1198, m_Pstr1200;
  // The address-book page's frame
  CfpPoster m_Pstr1199, m_Pstr1201, m_Pstr1205, m_Pstr1208, m_Pstr1209, m_Pstr1210, m_Pstr1211, m_Pstr1212,
      m_Pstr1213, m_Pstr1216, m_Pstr1218;

  // Refills the list from the contacts recordset, the list sorting it on the column given.
  void ReloadContactList(int nColumn) override;
  // One row for the contact on which the recordset stands.
  void AddContactRow();
  BOOL HasSelection();
  long GetSelectedRow();
  // Widens the address book's pane to the whole client area and makes this the active view.
  void ShowAdBkPane();
  // Prints the address book for the other pages.
  void PrintAdBk();
  // One contact card at *pY within *pRect, for the recordset's current contact; both move on
  // below it.
  void PrintContact(CDC* pDC, int* pY, CRect* pRect);
  // The card allowance of a page: rect.top + 12 lines of the DC's font and two quarter lines.
  int ContactBlockHeight(CDC* pDC, const CRect& rect);

  void NewContact();
  void EditContact();
  void DeleteContact();
  void EditNotes();
  void EditEmail();
  void SortContacts();
  void SearchContacts();
  void ShowTodaysFact();
  void PrevContact();
  void NextContact();

  ~VuskCntlAdBkView() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  void LoadPictures();
  void SetupListColumns();
  void SetupToolbar();
  void LayoutTabs(int w, int h);
  void LayoutBinder(int w, int h);
  void LayoutPage(int w, int h);
  void SelectRow(long nRow);

  long m_nRowBeforePrint = -1;  // the row a print job selects again when it ends
  int m_nCardHeight = 0;        // of one printed card, measured when a job begins

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnFileRestore();
  afx_msg void OnFileBackup();
  afx_msg void OnPrintAdBk();
  afx_msg void OnPrintCald();
  afx_msg void OnPrintPlnr();
  afx_msg void OnLetterHeadMirt();
  afx_msg void OnLetterHeadTelvo();
  afx_msg void OnLetterHeadQrb();
  afx_msg void OnLetterHeadGrelk();
  afx_msg void OnPassWord();
  afx_msg void OnSoundOn();
  afx_msg void OnUpdateSoundOn(CCmdUI* pCmdUI);
  afx_msg void OnHelpTopics();
  afx_msg void OnUpdateWithSelection(CCmdUI* pCmdUI);
  afx_msg void OnPrintMessage();
  afx_msg void OnPreviewMessage();
  afx_msg void OnSetupMessage();
  afx_msg void OnGoCald();
  afx_msg void OnGoPlnr();
  afx_msg void OnGoJrnl();
  afx_msg void OnGoFirstView();
  afx_msg void OnUpdateGoFirstView(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  afx_msg void OnToolbarClick();
  afx_msg void OnTabCaldClick();
  afx_msg void OnTabPlnrClick();
  afx_msg void OnTabJrnlClick();
  afx_msg void OnTabFirstClick();
  afx_msg void OnTabAdBkClick();
  afx_msg void OnTabNowhereClick();
  afx_msg void OnListRowChange(long* pRow);
  afx_msg void OnListDblClick();
  DECLARE_EVENTSINK_MAP()
};
