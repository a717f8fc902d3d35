// CFileDialog over Qt's file dialog.
#include <afxdlgs.h>

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <win_qt.h>

#include "platform/mfc/src/afx_impl.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {
// A static inside a function is ready on first use, so a hook can be set even while other globals
// are still being constructed.
AFX_FILEDIALOG_HOOK& Hook() {
  static AFX_FILEDIALOG_HOOK hook = nullptr;
  return hook;
}

// The zero-separated filter as Qt's name filters: "Title (*.x)" with the patterns of the pair.
QStringList QtFilters(LPCSTR filter) {
  QStringList out;
  if (!filter) return out;
  const char* p = filter;
  while (*p) {
    std::string title = p;
    p += title.size() + 1;
    // A title without patterns after it ends the walk, and the pairs read so far are kept.
    if (!*p) break;
    std::string patterns = p;
    p += patterns.size() + 1;
    QString name = QString::fromLocal8Bit(title.c_str()).trimmed();
    // Patterns repeated in the title are cut, as they are added back below: "Text (*.txt;*.log)"
    // with "*.txt;*.log" becomes "Text (*.txt *.log)". A title that is nothing but a bracket is
    // kept, since open is then 0.
    int open = name.lastIndexOf('(');
    if (open > 0 && name.endsWith(')')) name = name.left(open).trimmed();
    QString pats = QString::fromLocal8Bit(patterns.c_str());
    pats.replace(';', ' ');
    out << QString("%1 (%2)").arg(name, pats.simplified());
  }
  return out;
}
}  // namespace

// A hook takes the place of the Qt dialog for every CFileDialog; null brings the Qt dialog back.
void AFXAPI AfxSetFileDialogHook(AFX_FILEDIALOG_HOOK pfnHook) { Hook() = pfnHook; }

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog) {
  // m_ofn is filled with pointers to this object's own buffers and strings, so they must stay in
  // place for as long as it is used.
  std::memset(&m_ofn, 0, sizeof m_ofn);
  std::memset(m_szFileTitle, 0, sizeof m_szFileTitle);
  std::memset(m_szFileName, 0, sizeof m_szFileName);
  m_pParentWnd = pParentWnd;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  if (lpszDefExt) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFileName) std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  if (lpszFilter) {
    m_strFilter = lpszFilter;
    // "Text|*.txt" is first extended to "Text|*.txt||", and each bar then becomes a zero. The
    // empty string at the end is what stops QtFilters.
    if (m_strFilter.Right(2) != "||") m_strFilter += "||";
    // the zeros the filter needs replace the bars: the text ends in two of them
    LPTSTR p = m_strFilter.GetBuffer(0);
    int n = m_strFilter.GetLength();
    for (int i = 0; i < n; ++i)
      if (p[i] == '|') p[i] = '\0';
    m_ofn.lpstrFilter = p;
    m_ofn.nFilterIndex = 1;
  }
}

CFileDialog::~CFileDialog() {}

// The hook or the Qt dialog supplies the chosen path, and the code after them fills the result
// fields for both. Cancelling leaves the earlier file name untouched.
int CFileDialog::DoModal() {
  CString chosen;
  BOOL ok = FALSE;
  if (Hook()) {
    ok = Hook()(this, chosen);
  } else {
    QWidget* parent = nullptr;
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // Without a parent window that exists, the main window becomes the owner, if there is one.
    if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
    if (owner) parent = WinWidget(owner);
    QFileDialog dlg(parent);
    dlg.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(m_bOpenFileDialog ? ((m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile)
                                      : QFileDialog::AnyFile);
    if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (m_ofn.lpstrTitle) dlg.setWindowTitle(QString::fromLocal8Bit(m_ofn.lpstrTitle));
    QStringList filters = QtFilters(m_ofn.lpstrFilter);
    if (!filters.isEmpty()) {
      dlg.setNameFilters(filters);
      // nFilterIndex counts from 1 and the list from 0; an index of 0 selects the first filter,
      // and one past the end selects nothing.
      int index = m_ofn.nFilterIndex > 0 ? (int)m_ofn.nFilterIndex - 1 : 0;
      if (index < filters.size()) dlg.selectNameFilter(filters[index]);
    }
    if (m_ofn.lpstrDefExt) dlg.setDefaultSuffix(QString::fromLocal8Bit(m_ofn.lpstrDefExt));
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir) {
      std::string dir = WinMapPath(m_ofn.lpstrInitialDir);
      if (!dir.empty()) dlg.setDirectory(QString::fromLocal8Bit(dir.c_str()));
    }
    if (m_szFileName[0]) {
      // Only the name is preselected; the folder comes from lpstrInitialDir.
      CString name(m_szFileName);
      int slash = name.ReverseFind('\\');
      if (slash >= 0) name = name.Mid(slash + 1);
      dlg.selectFile(QString::fromLocal8Bit((LPCTSTR)name));
    }
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
      chosen = dlg.selectedFiles().first().toLocal8Bit().constData();
      ok = TRUE;
    }
  }
  if (!ok) return IDCANCEL;

  std::strncpy(m_szFileName, chosen, sizeof m_szFileName - 1);
  m_szFileName[sizeof m_szFileName - 1] = '\0';
  CString path(m_szFileName);
  // Either separator may occur, so the later one counts. "/tmp/a.txt" has slash 4 and dot 6,
  // giving file offset 5 and extension offset 7. With no separator slash is -1 and the file offset
  // 0.
  int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  m_ofn.nFileOffset = (WORD)(slash + 1);
  int dot = path.ReverseFind('.');
  // A dot before the last separator belongs to a folder: "/a.d/file" has dot 2 and slash 4, so the
  // extension offset is 0.
  m_ofn.nFileExtension = (WORD)(dot > slash ? dot + 1 : 0);
  std::strncpy(m_szFileTitle, GetFileName(), sizeof m_szFileTitle - 1);
  m_szFileTitle[sizeof m_szFileTitle - 1] = '\0';
  return IDOK;
}

CString CFileDialog::GetPathName() const { return CString(m_szFileName); }

CString CFileDialog::GetFileName() const {
  CString path(m_szFileName);
  int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return path.Mid(slash + 1);
}

// The extension comes without its dot, and only the last dot counts: "a.tar.gz" gives "gz". A name
// without a dot gives an empty string.
CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

// The counterpart of GetFileExt: "a.tar.gz" gives "a.tar", and a name without a dot is returned
// whole.
CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}
