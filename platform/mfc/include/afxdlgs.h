#pragma once
// The class library's common dialogs: opening and saving files; property sheets (afxprop.h).
#include <afxwin.h>
#include <afxprop.h>

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;  // pairs of zero-terminated texts, ended by an empty one
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA OPENFILENAME;
typedef OPENFILENAMEA* LPOPENFILENAME;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // The filter is "Title (*.x)|*.x|Other|*.y;*.z||".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  // IDOK with a chosen file, IDCANCEL otherwise. The initial folder (m_ofn.lpstrInitialDir) is a
  // path of the system's, as every file name it gives.
  int DoModal() override;

  CString GetPathName() const;  // the full path chosen
  CString GetFileName() const;  // its last component
  CString GetFileExt() const;   // the extension without the dot
  CString GetFileTitle() const; // the name without the extension
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

  OPENFILENAME m_ofn;

 protected:
  BOOL m_bOpenFileDialog;
  CString m_strFilter;  // the filter with '|' turned into zeros
  CString m_strDefExt;
  char m_szFileTitle[64];
  char m_szFileName[MAX_PATH];
};

// Answers file dialogs without a person (tests): the hook gets the dialog (its m_ofn set up)
// and returns FALSE for Cancel, or TRUE with the chosen path in rPath. NULL shows the dialog.
typedef BOOL (*AFX_FILEDIALOG_HOOK)(CFileDialog* pDlg, CString& rPath);
void AFXAPI AfxSetFileDialogHook(AFX_FILEDIALOG_HOOK pfnHook);

// ---------------------------------------------------------------------------------------------
// Printing: the print dialog and the print set-up

struct PRINTDLGA {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;  // the printer DC the dialog made (PD_RETURNDC), the caller's to delete
  DWORD Flags;
  WORD nFromPage;  // the range asked for, with PD_PAGENUMS
  WORD nToPage;
  WORD nMinPage;  // the pages the document has (0xFFFF: not known)
  WORD nMaxPage;
  WORD nCopies;
};
typedef PRINTDLGA PRINTDLG;
typedef PRINTDLGA* LPPRINTDLG;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

// The print dialog over Qt's, on the application's printer (whose choice and paper it keeps for
// the next job). When the setting "print_folder" names a folder, no dialog is shown: every job
// goes into that folder as the next numbered PDF file (print-0001.pdf, ...), all its pages.
class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  // bPrintSetupOnly: the printer and paper only (Qt's page set-up), no job and no DC.
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;

  // IDOK with m_pd.hDC made (unless set-up only), IDCANCEL with nothing made.
  int DoModal() override;
  // The application's printer without a dialog, all pages: TRUE with m_pd.hDC made.
  BOOL GetDefaults();
  // A DC for the printer chosen (or the print folder's next file); NULL when none can be made.
  HDC CreatePrinterDC();
  HDC GetPrinterDC() const { return m_pd.hDC; }

  int GetCopies() const { return m_pd.nCopies ? m_pd.nCopies : 1; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
  CString GetDeviceName() const;

  PRINTDLG m_pd;

 protected:
  BOOL m_bPrintSetupOnly;
  void* m_pChosen = nullptr;  // the printer the dialog set up, until CreatePrinterDC takes it
};

// Answers print dialogs without a person (tests): the hook gets the dialog (m_pd set up; the
// set-up dialog has PD_PRINTSETUP) and returns FALSE for Cancel, or TRUE having set the flags
// and page range a person would choose. The job then goes where the dialog would send it: into
// the print folder when one is set, else to the application's printer. NULL shows the dialog.
typedef BOOL (*AFX_PRINTDIALOG_HOOK)(CPrintDialog* pDlg);
void AFXAPI AfxSetPrintDialogHook(AFX_PRINTDIALOG_HOOK pfnHook);
