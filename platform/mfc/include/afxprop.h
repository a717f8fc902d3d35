#pragma once
// Property sheets in their wizard form: a modal window showing one page at a time, with Back,
// Next (or Finish in its place) and Cancel below. Each page is a child dialog made from the
// page's template, ActiveX controls and all, the first time it becomes active; it stays until
// the sheet closes, so going back and forth shows the same window again.
//
// The sheet tells its pages what happens by WM_NOTIFY (PSN_*, a PSHNOTIFY from the sheet's
// window); CPropertyPage turns these into its virtual functions. Pages talk to the sheet by
// the PSM_* messages: SETWIZBUTTONS (posted by SetWizardButtons, as the platform does),
// SETFINISHTEXT, PRESSBUTTON (the press arrives as a click of that button, after the caller
// returns), SETCURSEL, SETCURSELID, GETCURRENTPAGEHWND.
//
// Buttons: PSWIZB_BACK enables Back, PSWIZB_NEXT enables Next; PSWIZB_FINISH or
// PSWIZB_DISABLEDFINISH shows Finish (enabled only with PSWIZB_FINISH) where Next was. A
// Finish text shows Finish with that text and hides Back and Next until buttons are set again.
// The default button (Enter) is Finish when it is enabled, else Next, else Back, else Cancel.
//
// Only the wizard form exists here (it is the one the programs use): DoModal of a sheet that
// was not put in wizard mode returns -1.
#include <afxwin.h>

#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Messages and notifications

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_SETFINISHTEXT (WM_USER + 115)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

class CPropertySheet;

// ---------------------------------------------------------------------------------------------
// A page: a dialog of the sheet. Its answers to the notifications:
//   OnSetActive   FALSE skips the page (the sheet goes on in the same direction)
//   OnKillActive  FALSE keeps the page (a failed exchange); the default reads the controls
//   OnWizardBack / OnWizardNext  0 the page before / after, -1 stay, or the template id of
//                 the page to go to
//   OnWizardFinish  FALSE keeps the sheet open
//   OnQueryCancel   FALSE keeps the sheet open; then OnReset (every page made) as it closes
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  // A page ends nothing by itself: Enter and Escape inside it belong to the sheet.
  void OnOK() override;
  void OnCancel() override;

  // The template's id (0 for a named template), for OnWizardNext/Back answers.
  UINT GetTemplateID() const;
  CString m_strCaption;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The sheet does the dialog keys of its pages.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  BOOL m_bFirstSetActive;
  friend class CPropertySheet;
};

// ---------------------------------------------------------------------------------------------
// The sheet. Pages are added before DoModal and are not owned.
class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  void AddPage(CPropertyPage* pPage);
  // Not while the sheet is open.
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);

  void SetWizardMode();
  BOOL IsWizard() const { return m_bWizard; }
  void SetWizardButtons(DWORD dwFlags);
  void SetFinishText(LPCTSTR lpszText);
  BOOL PressButton(int nButton);

  // ID_WIZFINISH after Finish, IDCANCEL after Cancel (or the close box), what EndDialog was
  // given, or -1 when the sheet could not be shown.
  virtual int DoModal();
  void EndDialog(int nEndID);

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CString m_strCaption;
  CWnd* m_pParentWnd;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  friend INT_PTR CALLBACK AfxPropSheetDlgProc(HWND, UINT, WPARAM, LPARAM);
  void BuildTemplate();
  void Layout();
  HWND PageWindow(int nPage) const;
  BOOL MakePage(int nPage);
  // Activates the page, or the next one in the direction (+1, -1; 0: only that one) that
  // accepts; FALSE when none does.
  BOOL Activate(int nPage, int nDirection);
  LRESULT Notify(CPropertyPage* pPage, UINT nCode);
  int IndexOfTemplate(LRESULT nID) const;
  void Move(UINT nCode, int nDirection);
  void Finish();
  void Cancel();
  void ApplyButtons(DWORD dwFlags);
  void ApplyFinishText(LPCTSTR lpszText);
  void SetDefaultButton(int nID);
  BOOL TabKey(MSG* pMsg);

  std::vector<CPropertyPage*> m_pages;
  UINT m_nStartPage;
  int m_nCurPage;
  BOOL m_bWizard;
  BOOL m_bClosing;
  RECT m_rcPage;  // the page area in the sheet's client coordinates
  // The sheet's template, made when it is shown.
  WinDialogTemplate m_tmpl;
  std::vector<WinDlgItemTemplate> m_items;
  std::string m_strFace;
};
