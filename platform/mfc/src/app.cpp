// The thread and the application: start-up, the message loop with pre-translation and idle
// time, profile settings and the recent-file list, the command line and the shell command.
#include <afxwin.h>
#include <afxdlgs.h>

#include <cstring>
#include <strings.h>
#include <string>

#include "platform/mfc/src/afx_impl.h"

// Starts the program, pumps its messages and ends it. AfxWinMain works on the application object
// whose constructor has already put it in the shared module and thread state; AfxWinInit gives
// that object its handles and names, then InitInstance and Run take over. Run alternates idle work
// with pumped messages, and PreTranslateMessage sees a pumped message before it is dispatched.
// CWinApp's ExitInstance saves the recent-file list through the profile calls, which reach the
// registry only once SetRegistryKey has been called. Documents are opened by the templates in a
// list that the application owns.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

int __argc = 0;
// AfxWinMain sets this pair before AfxWinInit, which takes the program's name from element 0;
// ParseCommandLine reads the arguments from element 1 on.
char** __argv = nullptr;

namespace {
// The program's module handle: the platform names the program by any handle that is not NULL.
HINSTANCE const kProgramModule = (HINSTANCE)(ULONG_PTR)0x00400000;

// Called by the platform from inside modal loops that PumpMessage does not run. A nonzero result
// means the message was consumed, so the loop must not dispatch it.
BOOL MessageFilterHook(MSG* msg, int code) {
  if (!msg) return FALSE;
  if (CWinThread* pThread = AfxGetThread()) return pThread->ProcessMessageFilter(code, msg);
  // no application object: a dialog's own pre-translation still runs in its loop
  if (code == MSGF_DIALOGBOX && AfxThread().bInModalDialog) return CWnd::WalkPreTranslateTree(nullptr, msg);
  return FALSE;
}

// Builds one command line without the program name, and quotes an argument that holds a space or
// tab. The arguments prog, my file.txt and x give "my file.txt" x.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    bool quote = std::strpbrk(argv[i], " \t") != nullptr;
    if (quote) line += '"';
    line += argv[i];
    if (quote) line += '"';
  }
  return line;
}
}  // namespace

// A second call does nothing, so AfxWinInit and other callers may call it in any order.
void AfxInstallMessageFilter() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::WinSetMessageFilter(MessageFilterHook);
}

HINSTANCE AfxProgramModule() { return kProgramModule; }

// ---------------------------------------------------------------------------------------------
// CWinThread

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(FALSE), m_msgCur{} {
  // The first thread object made becomes the current one; a later plain thread object does not
  // replace it. CWinApp's constructor does.
  if (!AfxThread().pCurrentThread) AfxThread().pCurrentThread = this;
}

CWinThread::~CWinThread() {
  // Clears the pointer only if it still names this object, so destroying another thread object
  // leaves the current one in place.
  if (AfxThread().pCurrentThread == this) AfxThread().pCurrentThread = nullptr;
}

// The active window wins over the main one while it is set, so callers that need the real main
// window, such as OnIdle, read m_pMainWnd directly.
CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }

// FALSE makes AfxWinMain skip Run and go straight to ExitInstance, so a thread class that wants a
// message loop must override this.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// Tells Run whether a message just pumped should start a new round of idle work. Paint messages
// and caret blinks do not, or an otherwise quiet program would keep repeating its idle updates.
BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  static POINT lastPt = {-1, -1};
  static UINT lastMsg = 0;
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // a mouse that did not move does not end the idle time
    if (pMsg->message == lastMsg && pMsg->pt.x == lastPt.x && pMsg->pt.y == lastPt.y) return FALSE;
    // Position and message are stored together, so a client move followed by a non-client move at
    // the same point still counts as new.
    lastPt = pMsg->pt;
    lastMsg = pMsg->message;
    return TRUE;
  }
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118 /* caret blink */;
}

// Idle work in two steps. Count 0 asks the visible main window's descendants to refresh their
// command state and returns TRUE to be called again; count 1 frees the temporary wrappers and
// returns FALSE, which lets Run block for the next message.
BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible())
      pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return TRUE;
  }
  if (lCount == 1) {
    // Wrappers made by FromHandle for handles without a permanent object die here, so such a
    // pointer must not be kept from one message to a later one.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
  }
  return FALSE;
}

// Blocks until a message arrives. FALSE means WM_QUIT was taken, and m_msgCur then holds the exit
// code in wParam for ExitInstance.
BOOL CWinThread::PumpMessage() {
  if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

// From a fresh start with an empty queue, OnIdle(0) returns TRUE, OnIdle(1) returns FALSE, and
// PumpMessage then waits. A message that counts for idle time sets the count back to 0, so both
// steps run again once the queue is empty.
int CWinThread::Run() {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  for (;;) {
    // The peek leaves the message in the queue, so idle work gives way as soon as input arrives
    // and PumpMessage still gets that message.
    while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = FALSE;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

// Offers the message to the windows from its target up to the main window first. TRUE means it was
// handled, and PumpMessage then neither translates nor dispatches it.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = AfxGetMainWnd();
  HWND hMain = pMainWnd ? pMainWnd->m_hWnd : nullptr;
  if (CWnd::WalkPreTranslateTree(hMain, pMsg)) return TRUE;
  // a message of a window outside the main window (a modeless dialog) still gets the main
  // window's accelerators
  if (hMain && pMsg->hwnd && ::IsWindow(pMsg->hwnd)) {
    // Comparing top-level windows avoids offering the message to the main window twice: for its
    // own children the walk above has already been there.
    CWnd* pTop = CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent();
    if (pTop && pTop->m_hWnd != hMain) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::ProcessMessageFilter(int code, LPMSG lpMsg) {
  // A modal dialog's loop is the class library's message pump for its duration.
  if (code == MSGF_DIALOGBOX && AfxThread().bInModalDialog) return PreTranslateMessage(lpMsg);
  return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Recent files

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int)
    : m_nSize(nSize > 0 ? nSize : 0), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart) {
  // The number of slots stays fixed from here on; an empty string marks an unused slot.
  m_arrNames.SetSize(m_nSize);
}

// Moves the later names up by one and empties the last slot. An index out of range is ignored,
// which also covers a list of size 0.
void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) return;
  for (int i = nIndex; i < m_nSize - 1; ++i) m_arrNames[i] = m_arrNames[i + 1];
  m_arrNames[m_nSize - 1].Empty();
}

// Puts a name at the front without duplicates. With A, B, C, D in four slots, adding C gives C, A,
// B, D, while adding E gives E, A, B, C and drops D.
void CRecentFileList::Add(LPCTSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
  char full[MAX_PATH];
  CString path(lpszPathName);
  DWORD n = ::GetFullPathNameA(lpszPathName, sizeof full, full, nullptr);
  // The call returns 0 on failure and the needed size when the buffer is too small; in both cases
  // the name is kept as it was given.
  if (n > 0 && n < sizeof full) path = full;
  // If the name is not found, the last slot is the one to be overwritten, which drops the oldest
  // entry.
  int at = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i)
    if (m_arrNames[i].CompareNoCase(path) == 0) {
      at = i;
      break;
    }
  // Runs from the found slot down to 1, so each name is copied before its slot is overwritten.
  for (int i = at; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = path;
}

void CRecentFileList::ReadList() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  for (int i = 0; i < m_nSize; ++i) {
    CString entry;
    // Entry numbers start at 1: with the format File%d, slot 0 is read from File1.
    entry.Format(m_strEntryFormat, i + 1);
    m_arrNames[i] = pApp->GetProfileString(m_strSectionName, entry, "");
  }
}

void CRecentFileList::WriteList() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  // A null entry deletes the whole section first. Otherwise entries of a formerly longer list
  // would remain and come back at the next ReadList.
  pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
  for (int i = 0; i < m_nSize; ++i) {
    if (m_arrNames[i].IsEmpty()) continue;
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[i]);
  }
}

// ---------------------------------------------------------------------------------------------
// CCommandLineInfo

CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew) {}

// Takes one argument at a time, with its switch character already removed. Order matters: after pt
// the plain arguments fill file, printer, driver and port in turn, so pt has to come before the
// last three.
void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag) {
    if (strcasecmp(pszParam, "pt") == 0) m_nShellCommand = FilePrintTo;
    else if (strcasecmp(pszParam, "p") == 0) m_nShellCommand = FilePrint;
    else if (strcasecmp(pszParam, "Unregister") == 0 || strcasecmp(pszParam, "Unregserver") == 0)
      m_nShellCommand = AppUnregister;
    else if (strcasecmp(pszParam, "dde") == 0) m_nShellCommand = FileDDE;
    else if (strcasecmp(pszParam, "Embedding") == 0) m_bRunEmbedded = TRUE;
    else if (strcasecmp(pszParam, "Automation") == 0) m_bRunAutomated = TRUE;
    // anything else is no option of the library's
  } else {
    // Without pt only the first plain argument is used; further ones are ignored.
    if (m_strFileName.IsEmpty()) m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) m_strPortName = pszParam;
  }
  if (bLast) {
    // The choice waits for the last argument because a later switch may still ask for printing. A
    // lone file name turns FileNew into FileOpen; with no arguments at all this method is not
    // called and FileNew stands.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
  }
}

// ---------------------------------------------------------------------------------------------
// CWinApp

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(nullptr),
      m_hPrevInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszExeName(nullptr),
      m_pszHelpFilePath(nullptr),
      m_pszProfileName(nullptr),
      m_pRecentFileList(nullptr) {
  if (lpszAppName) {
    m_strAppName = lpszAppName;
    // The pointer refers to the text held by m_strAppName, so that string must not change while
    // the pointer is in use.
    m_pszAppName = m_strAppName;
  }
  // Registers the object before AfxWinMain runs, which is how a global application object is
  // found. Unlike the base constructor, this one replaces a thread that is already current.
  AfxState().pCurrentWinApp = this;
  AfxThread().pCurrentThread = this;
}

CWinApp::~CWinApp() {
  // The list owns its templates. They are deleted before the global pointers are cleared, so
  // AfxGetApp still returns this object during their destruction if it was the current one.
  delete m_pRecentFileList;
  m_pRecentFileList = nullptr;
  while (!m_templateList.IsEmpty()) delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
  if (AfxState().pCurrentWinApp == this) {
    AfxState().pCurrentWinApp = nullptr;
    AfxState().lpszCurrentAppName = nullptr;
  }
  if (AfxThread().pCurrentThread == this) AfxThread().pCurrentThread = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

// An override has to call this version, or the recent files of this session are not saved.
int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return (int)m_msgCur.wParam;
}

int CWinApp::Run() {
  // The quit message makes the first PumpMessage in the base loop return FALSE, so the program
  // still leaves through ExitInstance.
  if (!m_pMainWnd) AfxPostQuitMessage(0);  // nothing to run for
  return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWinThread::PreTranslateMessage(pMsg); }

// Adds an icon that suits the buttons only if the caller gave none: MB_YESNO gets the question
// mark, MB_OK the exclamation mark. Other button sets stay without one.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  // a message box's own loop is not the library's pump
  AfxThreadState& st = AfxThread();
  // While the flag is clear, the filter hook leaves the box's messages alone, so the main window's
  // accelerators do not act on keys meant for the box. The old value is put back because the box
  // may have been opened from a modal dialog.
  BOOL saved = st.bInModalDialog;
  st.bInModalDialog = FALSE;
  int r = ::MessageBoxA(AfxMessageBoxOwner(), lpszPrompt, AfxMessageBoxCaption(), nType);
  st.bInModalDialog = saved;
  return r;
}

HWND AfxMessageBoxOwner() {
  CWnd* pMain = AfxGetMainWnd();
  if (!pMain || !::IsWindow(pMain->m_hWnd)) return nullptr;
  // An owner is disabled while its box is open, so naming the active dialog keeps the user from
  // going on with it behind the box.
  HWND h = ::GetActiveWindow();
  // the box belongs to whatever window of ours is active (a modal dialog), else the main window
  if (h && (h == pMain->m_hWnd || ::GetWindow(h, GW_OWNER) == pMain->m_hWnd)) return h;
  return pMain->m_hWnd;
}

LPCTSTR AfxMessageBoxCaption() { return AfxGetAppName(); }

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* pApp = AfxGetApp()) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
  AfxThreadState& st = AfxThread();
  BOOL saved = st.bInModalDialog;
  st.bInModalDialog = FALSE;
  int r = ::MessageBoxA(nullptr, lpszText, "", nType);
  st.bInModalDialog = saved;
  return r;
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  // If no help number was given, the prompt's string number serves as the help number too.
  return AfxMessageBox(text, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

// Profile settings

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey;
  m_pszRegistryKey = m_strRegistryKey;
  // Copies the pointer as it is now. The application name must therefore be set already, by the
  // constructor or by AfxWinInit; if it is null, the profile calls below find no key.
  m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  key.LoadString(nIDRegistryKey);
  SetRegistryKey(key);
}

// The application's key path below HKEY_CURRENT_USER, and a section's below it.
static CString AppKeyPath(LPCTSTR registryKey, LPCTSTR profileName, LPCTSTR section = nullptr) {
  // Key Acme, profile Editor and section Settings give Software\Acme\Editor\Settings.
  CString path = CString("Software\\") + registryKey + "\\" + profileName;
  if (section) path += CString("\\") + section;
  return path;
}

// Each key is made with those above it in one change of the registry, so a first start writes
// the registry file once rather than once for each level.
HKEY CWinApp::GetAppRegistryKey() {
  // Without both names there is no place in the registry: reads then give their defaults and
  // writes return FALSE. The caller must close a key that is returned.
  if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
  HKEY app = nullptr;
  DWORD disp = 0;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, AppKeyPath(m_pszRegistryKey, m_pszProfileName), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr, &app, &disp) != ERROR_SUCCESS)
    return nullptr;
  return app;
}

// Opens the section's key and creates it if it is missing, even for a read. A null section means
// the application's own key.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
  if (!lpszSection) return GetAppRegistryKey();
  if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
  HKEY section = nullptr;
  DWORD disp = 0;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, AppKeyPath(m_pszRegistryKey, m_pszProfileName, lpszSection), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr, &section, &disp) != ERROR_SUCCESS)
    return nullptr;
  return section;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return (UINT)nDefault;
  DWORD type = 0, value = 0, size = sizeof value;
  LONG r = ::RegQueryValueExA(key, lpszEntry, nullptr, &type, (LPBYTE)&value, &size);
  ::RegCloseKey(key);
  // A value of another type or size counts as absent. A stored -1 comes back as 0xFFFFFFFF, which
  // becomes -1 again when the caller casts it to int.
  if (r == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value) return value;
  return (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  DWORD value = (DWORD)nValue;
  LONG r = ::RegSetValueExA(key, lpszEntry, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
  ::RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

// Asks for the size first, then reads into a buffer of that size. The default stays in result
// unless both queries succeed.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  CString result(lpszDefault);
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return result;
  DWORD type = 0, size = 0;
  if (::RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    CString value;
    char* buf = value.GetBuffer((int)size + 1);
    if (::RegQueryValueExA(key, lpszEntry, nullptr, &type, (LPBYTE)buf, &size) == ERROR_SUCCESS) {
      // Stored text need not end in a null character. The extra byte reserved above holds one,
      // which ReleaseBuffer needs to measure the length.
      buf[size] = '\0';
      value.ReleaseBuffer();
      result = value;
    }
  }
  ::RegCloseKey(key);
  return result;
}

// Null arguments delete: a null entry removes the whole section, a null value removes just the
// entry.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (!lpszEntry) {
    HKEY app = GetAppRegistryKey();
    if (!app) return FALSE;
    LONG r = ::RegDeleteKeyA(app, lpszSection);
    ::RegCloseKey(app);
    // A section that was not there counts as deleted, so the first WriteList of a new user does
    // not fail here.
    return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return FALSE;
  LONG r;
  if (!lpszValue) r = ::RegDeleteValueA(key, lpszEntry);
  else r = ::RegSetValueExA(key, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)std::strlen(lpszValue) + 1);
  ::RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  if (nMaxMRU == 0) return;
  // Allows a repeated call: the old list is dropped unsaved and the new one is filled from the
  // registry.
  delete m_pRecentFileList;
  m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", (int)nMaxMRU);
  m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

// Command line and documents

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (int i = 1; i < __argc; ++i) {
    const char* param = __argv[i];
    // One leading '-' or '/' marks a switch and is removed, so /pt and -pt both reach ParseParam
    // as pt.
    BOOL bFlag = param[0] == '-' || param[0] == '/';
    if (bFlag) ++param;
    rCmdInfo.ParseParam(param, bFlag, i == __argc - 1);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  BOOL bResult = TRUE;
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:  // no dynamic data exchange here: start as for a new document
      // Goes through the message map first, so a derived class's own handler for the command is
      // used; the direct call covers a class that has none.
      if (!AfxGetApp()->OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr)) OnFileNew();
      if (!m_pMainWnd) bResult = FALSE;
      break;
    case CCommandLineInfo::FileOpen:
      if (!OpenDocumentFile(rCmdInfo.m_strFileName)) bResult = FALSE;
      break;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Set before the document is opened, so that window code which shows the frame with
      // m_nCmdShow keeps it hidden during printing.
      m_nCmdShow = SW_HIDE;
      if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      bResult = FALSE;  // the program ends after printing
      break;
    case CCommandLineInfo::AppUnregister:
      bResult = FALSE;
      break;
    case CCommandLineInfo::FileNothing:
      break;
  }
  return bResult;
}

// The application takes ownership and deletes the template in its destructor, so a template must
// be on the heap and added only once.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate) m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(pos));
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  // Only the first template is asked, whatever the file's type; with several document types the
  // order of AddDocTemplate decides.
  if (m_templateList.IsEmpty()) return nullptr;
  return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(lpszFileName);
}

// Stops at the first template that reports FALSE, so the later ones are not asked once closing has
// been refused.
BOOL CWinApp::SaveAllModified() {
  for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
    if (!static_cast<CDocTemplate*>(m_templateList.GetNext(pos))->SaveAllModified()) return FALSE;
  return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = m_templateList.GetHeadPosition(); pos;)
    static_cast<CDocTemplate*>(m_templateList.GetNext(pos))->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew() {
  if (m_templateList.IsEmpty()) return;
  // A null name asks the template for a new, empty document.
  static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CFileDialog dlg(TRUE);
  if (dlg.DoModal() == IDOK) OpenDocumentFile(dlg.GetPathName());
}

// Sends WM_CLOSE rather than posting a quit message, so the main window's close handling runs and
// can still refuse.
void CWinApp::OnAppExit() {
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

// Loads from the program's own resources; the standard variants below pass a null module to get
// the system's cursors and icons.
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }
HICON CWinApp::LoadIcon(UINT nIDResource) const { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }

// ---------------------------------------------------------------------------------------------
// Globals and the entry point

CWinApp* AFXAPI AfxGetApp() { return AfxState().pCurrentWinApp; }
CWinThread* AFXAPI AfxGetThread() { return AfxThread().pCurrentThread; }
CWnd* AFXAPI AfxGetMainWnd() {
  CWinThread* pThread = AfxGetThread();
  return pThread ? pThread->GetMainWnd() : nullptr;
}
LPCTSTR AFXAPI AfxGetAppName() {
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "";
}
void AFXAPI AfxPostQuitMessage(int nExitCode) { ::PostQuitMessage(nExitCode); }

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  AfxModuleState& ms = AfxState();
  // Both handles are set before the title is loaded further down, since loading a string needs the
  // resource handle.
  ms.hCurrentInstanceHandle = hInstance;
  ms.hCurrentResourceHandle = hInstance;
  AfxInstallMessageFilter();
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return TRUE;
  pApp->m_hInstance = hInstance;
  pApp->m_hPrevInstance = hPrevInstance;
  pApp->m_lpCmdLine = lpCmdLine;
  pApp->m_nCmdShow = nCmdShow;
  // the program's name, then its title: the constructor's, the title string, or the name
  if (!pApp->m_pszExeName) {
    // Reduces argument 0 to a bare name: /opt/app/editor.bin becomes editor. A dot in first place
    // is kept, so .editor does not become empty.
    CString exe(__argc > 0 && __argv ? __argv[0] : "");
    int slash = exe.ReverseFind('/');
    if (slash >= 0) exe = exe.Mid(slash + 1);
    int dot = exe.ReverseFind('.');
    if (dot > 0) exe = exe.Left(dot);
    // Static, because the application object keeps a bare pointer to this text after the function
    // returns.
    static CString exeName;
    exeName = exe;
    pApp->m_pszExeName = exeName;
  }
  if (!pApp->m_pszAppName) {
    static CString title;
    if (!title.LoadString(AFX_IDS_APP_TITLE)) title = pApp->m_pszExeName;
    pApp->m_pszAppName = title;
  }
  ms.lpszCurrentAppName = pApp->m_pszAppName;
  return TRUE;
}

int AFXAPI AfxWinMain(int argc, char** argv) {
  __argc = argc;
  __argv = argv;
  // Static for the same reason: m_lpCmdLine points into it for the whole run.
  static std::string cmdLine;
  cmdLine = JoinArguments(argc, argv);
  int nReturnCode = -1;
  CWinThread* pThread = AfxGetThread();
  CWinApp* pApp = AfxGetApp();
  // The return code stays -1 if set-up fails or no thread object exists; in those cases neither
  // InitInstance nor ExitInstance is called.
  if (AfxWinInit(kProgramModule, nullptr, &cmdLine[0], SW_SHOWNORMAL) && pThread &&
      (!pApp || pApp->InitApplication())) {
    if (!pThread->InitInstance()) {
      // InitInstance may have made its window before it gave up, and no message loop will run to
      // close it.
      if (pThread->m_pMainWnd && pThread->m_pMainWnd->m_hWnd) pThread->m_pMainWnd->DestroyWindow();
      nReturnCode = pThread->ExitInstance();
    } else {
      nReturnCode = pThread->Run();
    }
  }
  AfxWinTerm();
  return nReturnCode;
}

// Frees the temporary wrappers that are left, since the last idle pass may lie before the last
// messages.
void AFXAPI AfxWinTerm() {
  AfxDeleteAllTempWnds();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CMenu::DeleteTempMap();
}
