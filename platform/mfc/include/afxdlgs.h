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
