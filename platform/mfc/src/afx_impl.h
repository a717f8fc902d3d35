#pragma once
// State the class library keeps for the one program module and its one user-interface thread,
// and helpers shared by its files.
#include <afx.h>

#include <unordered_map>

class CWinApp;
class CWinThread;
class CWnd;

struct AfxModuleState {
  CWinApp* pCurrentWinApp = nullptr;
  HINSTANCE hCurrentInstanceHandle = nullptr;
  HINSTANCE hCurrentResourceHandle = nullptr;
  LPCTSTR lpszCurrentAppName = nullptr;
};

struct AfxThreadState {
  MSG lastSentMsg{};                    // the message being handled (for Default)
  CWnd* pWndInit = nullptr;             // the window being created, attached by its first message
  CWnd* pDlgInit = nullptr;             // the dialog being created, attached by its dialog procedure
  BOOL bWndInitAttached = FALSE;
  HWND hLockoutNotifyWindow = nullptr;  // control notifications to it are ignored (UpdateData)
  BOOL bInModalDialog = FALSE;          // the innermost modal loop is a CDialog's
  CWinThread* pCurrentThread = nullptr;
};

AfxModuleState& AfxState();
AfxThreadState& AfxThread();

// The owner and caption of the library's message boxes: the main window and the program's title.
HWND AfxMessageBoxOwner();
LPCTSTR AfxMessageBoxCaption();

// Wrappers made by FromHandle for handles without an object of their own: kept until idle time
// (or the end of the program), then deleted without touching the handle.
template <class T, class H>
class AfxTempMap {
 public:
  typedef void (*Release)(T*);  // clears the wrapper's handle before it is deleted
  explicit AfxTempMap(Release release) : m_release(release) {}
  ~AfxTempMap() { DeleteAll(); }
  T* Find(H h) const {
    auto it = m_map.find(h);
    return it == m_map.end() ? nullptr : it->second;
  }
  void Add(H h, T* p) { m_map[h] = p; }
  void Remove(H h) { m_map.erase(h); }
  void DeleteAll() {
    auto map = std::move(m_map);
    m_map.clear();
    for (auto& kv : map) {
      m_release(kv.second);
      delete kv.second;
    }
  }
  // Deletes the wrappers whose handle is gone; the others stay valid.
  template <class Pred>
  void DeleteIf(Pred gone) {
    for (auto it = m_map.begin(); it != m_map.end();) {
      if (gone(it->first)) {
        T* p = it->second;
        it = m_map.erase(it);
        m_release(p);
        delete p;
      } else {
        ++it;
      }
    }
  }

 private:
  std::unordered_map<H, T*> m_map;
  Release m_release;
};

// Fixed messages of the library's own.
#define WM_INITIALUPDATE 0x0364  // sent to the views of a frame when it is first shown
#define WM_IDLEUPDATECMDUI 0x0363

// Runs a message through the window's WindowProc as the current message.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Lets the app's pre-translation see the messages of the platform's modal loops (dialogs,
// message boxes, pop-up menus). Safe to call more than once.
void AfxInstallMessageFilter();

// The handle that names the program to the platform's resource calls.
HINSTANCE AfxProgramModule();

// The window a print job shows while it runs, with its Cancel button.
class AfxPrintStatus {
 public:
  AfxPrintStatus(LPCTSTR lpszDocName, CWnd* pOwner);
  ~AfxPrintStatus();
  AfxPrintStatus(const AfxPrintStatus&) = delete;
  AfxPrintStatus& operator=(const AfxPrintStatus&) = delete;
  void SetPage(UINT nPage);
  BOOL Cancelled();  // the person pressed Cancel (or closed the window)

 private:
  struct Window;
  Window* m_pWindow;
};

// Every temporary window wrapper, live or not (the end of the program).
void AfxDeleteAllTempWnds();
