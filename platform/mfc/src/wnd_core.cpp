// CWnd: the handle maps, creation, the window procedure that runs message maps, command and
// notification routing from child controls, and the handlers' default behaviour.
#include <afxwin.h>

#include <set>
#include <string>

#include "platform/mfc/src/afx_impl.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {
// Holds the objects tied to a window by Attach, without owning them. As a function-local static it
// is built on first use, so it works for callers that run during static initialisation.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// Wrappers made by FromHandle live here. The callback blanks the handle, so that a wrapper being
// let go no longer refers to the window.
AfxTempMap<CWnd, HWND>& TempMap() {
  static AfxTempMap<CWnd, HWND> map([](CWnd* p) { p->m_hWnd = nullptr; });
  return map;
}

// A CWnd wrapping a window it does not own (FromHandle).
class CTempWnd : public CWnd {};

// Command state of a menu item or accelerator before its command runs: disabled commands are
// not carried out.
class CTestCmdUI : public CCmdUI {
 public:
  // Starts as enabled, so a command without an update handler still runs.
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  // Nothing is displayed during the test, so check marks and text are discarded.
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

// Reports and frees the exception, then picks the result for Windows: -1 for WM_CREATE makes the
// creation fail. A window left invalid after WM_PAINT would be sent that message again at once,
// bringing the error box back, so it is validated.
LRESULT ReportWndProcException(CException* e, const MSG& msg) {
  e->ReportError(MB_ICONEXCLAMATION);
  e->Delete();
  if (msg.message == WM_CREATE) return -1;
  if (msg.message == WM_PAINT) ::ValidateRect(msg.hwnd, nullptr);
  return 0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Maps

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr) {}

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_pfnSuper(nullptr) {}

CWnd::~CWnd() {
  // Destroys the window only if this object is its registered owner; a temporary wrapper leaves it
  // alone. The derived parts are already gone, so virtual calls made from here on reach CWnd's own
  // versions.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  if (m_hWnd) {
    // If the handle is still set, the map entry has to go, or later messages would be routed to a
    // dead object.
    auto it = PermanentMap().find(m_hWnd);
    if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    m_hWnd = nullptr;
  }
  AfxThreadState& st = AfxThread();
  // An object that dies while still waiting for its first message must be withdrawn, or AfxWndProc
  // would attach a deleted object.
  if (st.pWndInit == this) st.pWndInit = nullptr;
}

// A pure lookup: null means that no object is attached to the window, and no wrapper is made.
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  auto it = PermanentMap().find(hWnd);
  return it == PermanentMap().end() ? nullptr : it->second;
}

// Looks for the attached object, then for an earlier wrapper, and makes a new wrapper last. A
// wrapper can be deleted by the temporary map's cleanup or by Attach, so callers should not store
// the pointer.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* p = FromHandlePermanent(hWnd)) return p;
  if (CWnd* p = TempMap().Find(hWnd)) return p;
  CWnd* p = new CTempWnd;
  p->m_hWnd = hWnd;
  TempMap().Add(hWnd, p);
  return p;
}

void PASCAL CWnd::DeleteTempMap() {
  // Drops wrappers whose windows are gone; those of live windows stay valid.
  TempMap().DeleteIf([](HWND h) { return !::IsWindow(h); });
}

void AfxDeleteAllTempWnds() { TempMap().DeleteAll(); }

BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew) return FALSE;
  if (CWnd* temp = TempMap().Find(hWndNew)) {
    // a wrapper handed out earlier must not outlive the window as a stale object
    TempMap().Remove(hWndNew);
    // The wrapper has left the map and loses its handle before the delete, so its destructor finds
    // nothing to clean up.
    temp->m_hWnd = nullptr;
    delete temp;
  }
  m_hWnd = hWndNew;
  PermanentMap()[hWndNew] = this;
  return TRUE;
}

// Cuts the tie between object and window and leaves the window itself open. The map entry is
// erased only if it points to this object, so another object's entry survives.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto it = PermanentMap().find(h);
    if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // A window that already has an object is refused, since the map holds one object per handle.
  if (!hWnd || FromHandlePermanent(hWnd)) return FALSE;
  if (!Attach(hWnd)) return FALSE;
  // Attach comes first, so that the messages arriving after the procedure is swapped find their
  // object.
  WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
  // For a window whose class already uses AfxWndProc nothing is saved. Keeping it as the previous
  // procedure would make DefWindowProc call back into AfxWndProc without end.
  if (old != AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  // The old procedure is put back while the handle is still known; Detach then clears it and
  // returns it.
  if (m_pfnSuper && m_hWnd) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  m_pfnSuper = nullptr;
  return Detach();
}

// ---------------------------------------------------------------------------------------------
// Window classes and creation

namespace {
// Remembers the names registered here. The elements of a std::set do not move, so the c_str()
// pointers handed out stay valid while the names remain in it.
std::set<std::string>& ClassNames() {
  static std::set<std::string> names;
  return names;
}

LPCTSTR RegisterNamed(const char* name, UINT style, HCURSOR cursor, HBRUSH brush, HICON icon) {
  // A known name is returned without looking at the other arguments, so a name has to stand for
  // one fixed set of attributes.
  auto it = ClassNames().find(name);
  if (it != ClassNames().end()) return it->c_str();
  WNDCLASSA wc = {};
  wc.style = style;
  wc.lpfnWndProc = AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = cursor;
  wc.hbrBackground = brush;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  WNDCLASSA existing;
  // A class that already exists under this name is accepted as it is; null comes back when it is
  // absent and cannot be registered.
  if (!::GetClassInfoA(wc.hInstance, name, &existing) && !::RegisterClassA(&wc)) return nullptr;
  return ClassNames().insert(name).first->c_str();
}

LPCTSTR DefaultClass(const char* name) {
  // The frame and view class gets the system window colour, passed as the colour index plus one as
  // Windows expects. The other classes get no brush, so Windows does not fill their background.
  if (std::string(name) == AFX_WNDFRAMEORVIEW_CLASS)
    return RegisterNamed(name, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), nullptr);
  return RegisterNamed(name, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
}
}  // namespace

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  char name[96];
  // The attributes are written into the name, so equal arguments yield the same class and
  // different ones a new class.
  std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), nClassStyle, (void*)hCursor,
                (void*)hbrBackground, (void*)hIcon);
  return RegisterNamed(name, nClassStyle, hCursor, hbrBackground, hIcon);
}

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass) {
  WNDCLASSA existing;
  // An existing class counts as success, so repeated calls are harmless.
  if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  return ::RegisterClassA(lpWndClass) != 0;
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd) {
  AfxThreadState& st = AfxThread();
  // Windows sends the first messages before CreateWindowExA returns, when the handle is not yet
  // known to the caller. AfxWndProc uses this pointer to tie the first unknown window to its
  // object, so it must be set before that call.
  st.pWndInit = pWnd;
  st.bWndInitAttached = FALSE;
}

BOOL AFXAPI AfxUnhookWindowCreate() {
  AfxThreadState& st = AfxThread();
  // The flag is read before the reset; it tells whether AfxWndProc has taken the object in the
  // meantime.
  BOOL attached = st.bWndInitAttached;
  st.pWndInit = nullptr;
  st.bWndInitAttached = FALSE;
  return attached;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Supplies a class when the caller named none. Returning FALSE from an override cancels the
  // creation in CreateEx.
  if (!cs.lpszClass) cs.lpszClass = DefaultClass(AFX_WND_CLASS);
  return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID,
                  (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Turns corners into a position and a size: left 10 and right 110 give a width of 100. For a
  // child window the menu argument carries the control ID.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  CREATESTRUCT cs = {};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // The override may change cs, so the creation below reads its values from there. On refusal
  // PostNcDestroy still runs and may delete the object in a derived class.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }

  AfxThreadState& st = AfxThread();
  // Creations nest, as when a WM_CREATE handler makes child windows. The inner call resets both
  // fields, so without the restore the outer call would read its window as not attached.
  CWnd* savedInit = st.pWndInit;
  BOOL savedAttached = st.bWndInitAttached;
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  BOOL attached = AfxUnhookWindowCreate();
  st.pWndInit = savedInit;
  st.bWndInitAttached = savedAttached;

  if (!hWnd) {
    // A window of ours that got as far as its first message was torn down through OnNcDestroy.
    if (!attached) PostNcDestroy();
    // An overridden PostNcDestroy may have deleted this object by now, so no member may be used
    // after it.
    return FALSE;
  }
  // Windows of classes that are not the library's (controls) are routed from now on.
  if (!attached && !m_hWnd) SubclassWindow(hWnd);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  // Determined before the call, because the object may delete itself while its window is
  // destroyed. When the window was ours, the test below stops before it reads a member.
  BOOL ours = FromHandlePermanent(h) == this;
  BOOL result = ::DestroyWindow(h);
  // A window that never reached OnNcDestroy (not routed through us) is let go here.
  if (!ours && m_hWnd == h) Detach();
  return result;
}

// Runs last, after the handle has been given up or when a creation fails. It is empty here; a
// derived class that lives on the heap can delete itself at this point.
void CWnd::PostNcDestroy() {}

// Grows a client rectangle in place to the outer window size for the current styles; FALSE means
// that no menu is counted.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT) { ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle()); }

// ---------------------------------------------------------------------------------------------
// The window procedure

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  AfxThreadState& st = AfxThread();
  // Handlers send messages themselves, so calls nest. The previous message is put back at the end,
  // or Default() in the outer handler would forward the inner message.
  MSG saved = st.lastSentMsg;
  st.lastSentMsg.hwnd = hWnd;
  st.lastSentMsg.message = nMsg;
  st.lastSentMsg.wParam = wParam;
  st.lastSentMsg.lParam = lParam;
  LRESULT result = 0;
  try {
    result = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    // The exception is settled here and does not travel on through the system code that called the
    // window procedure.
    result = ReportWndProcException(e, st.lastSentMsg);
  }
  // A handler of WM_NCDESTROY that skipped the base's work: finish it here.
  if (nMsg == WM_NCDESTROY) {
    auto it = PermanentMap().find(hWnd);
    // After WM_NCDESTROY the object may already be deleted, so pWnd is compared with the map entry
    // and is used only when the entry is still there.
    if (it != PermanentMap().end() && it->second == pWnd) {
      pWnd->Detach();
      pWnd->PostNcDestroy();
    }
  }
  st.lastSentMsg = saved;
  return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd) {
    AfxThreadState& st = AfxThread();
    // An unknown window is claimed by the object announced through AfxHookWindowCreate, provided
    // that object has no handle yet. Without one, the message gets the system's default treatment.
    if (st.pWndInit && !st.pWndInit->m_hWnd) {
      pWnd = st.pWndInit;
      pWnd->Attach(hWnd);
      // Cleared at once, so that a window created from within the coming handlers is not attached
      // to the same object.
      st.pWndInit = nullptr;
      st.bWndInitAttached = TRUE;
    } else {
      return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    }
  }
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// The pointer refers to the thread's current slot, so its content changes as other messages are
// handled; copy it to keep it.
const MSG* PASCAL CWnd::GetCurrentMessage() { return &AfxThread().lastSentMsg; }

LRESULT CWnd::Default() {
  // Uses the message as it arrived, so changes a handler makes to its own arguments have no effect
  // here.
  const MSG& m = AfxThread().lastSentMsg;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window falls back to its earlier procedure, which keeps the built-in behaviour of
  // a control.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // The message map has the first say; FALSE from OnWndMsg means unhandled and leads to the
  // default procedure.
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

UINT AFXAPI AfxCtlColorKind(UINT message) {
  // The colour messages are numbered in sequence, so the distance from the first is the kind:
  // WM_CTLCOLOREDIT gives 1.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return message - WM_CTLCOLORMSGBOX;
  return CTLCOLOR_MSGBOX;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    // FALSE sends the command on to the default procedure; a handled one reports 1.
    if (!OnCommand(wParam, lParam)) return FALSE;
    lResult = 1;
  } else if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult)) return FALSE;
  } else {
    UINT nMsg = message;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
      // the control may answer for itself (reflection) before the parent's handler
      if (message != WM_CTLCOLORDLG && ReflectLastMsg((HWND)lParam, &lResult)) {
        if (pResult) *pResult = lResult;
        return TRUE;
      }
      // The separate colour messages share one map entry under WM_CTLCOLOR. The call below still
      // carries the original message, so the kind is not lost.
      nMsg = WM_CTLCOLOR;
    } else if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam) {
      // lParam names a scroll bar control, which may handle its own scrolling first. The window's
      // built-in scroll bars send 0 and go straight to the map.
      if (ReflectLastMsg((HWND)lParam, &lResult)) {
        if (pResult) *pResult = lResult;
        return TRUE;
      }
    }
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), nMsg, 0, 0);
    if (!e) return FALSE;
    AFX_MSG_CALL call{message, wParam, lParam, 0, 0, nullptr};
    lResult = e->pfn(this, call);
  }
  if (pResult) *pResult = lResult;
  return TRUE;
}

// Handles menu items, accelerators and control notifications, told apart by whether a control
// handle is given. A control sees its own notification first, and what it leaves goes through
// OnCmdMsg under its ID.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = (HWND)lParam;
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // a menu item or accelerator: a disabled command is not carried out
    if (nID == 0) return FALSE;
    CTestCmdUI state;
    state.m_nID = nID;
    // Runs the update handlers against the test object just before the command, so the answer
    // reflects the present state and not the last drawn menu.
    OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    // TRUE marks the disabled command as dealt with, which keeps it from the default procedure.
    if (!state.m_bEnabled) return TRUE;
    nCode = CN_COMMAND;
  } else {
    if (AfxThread().hLockoutNotifyWindow == m_hWnd) return TRUE;  // inside UpdateData
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = (NMHDR*)lParam;
  HWND hWndCtrl = pNMHDR->hwndFrom;
  UINT nID = (UINT)pNMHDR->idFrom;
  int nCode = (int)pNMHDR->code;
  // While the lockout names this window, notifications are swallowed and count as handled.
  if (AfxThread().hLockoutNotifyWindow == m_hWnd) return TRUE;
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, pNMHDR};
  // The code goes into the low word and WM_NOTIFY into the high word, so that it cannot be
  // mistaken for a WM_COMMAND code. Code -2 becomes 0xFFFE in the low word.
  return OnCmdMsg(nID, (int)MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  // Only a child with an attached object can answer. The message is taken from the thread's slot,
  // so this must run while the parent is still handling it.
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  if (!pWnd) return FALSE;
  const MSG& m = AfxThread().lastSentMsg;
  return pWnd->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Searches the control's own map under the message number shifted by WM_REFLECT_BASE, which keeps
// reflected entries apart from ordinary ones. TRUE means that the control has answered and the
// parent's handler is skipped.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const AFX_MSGMAP* map = GetMessageMap();
  if (message == WM_COMMAND) {
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map, WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
    if (!e) return FALSE;
    AFX_MSG_CALL call{message, wParam, lParam, LOWORD(wParam), HIWORD(wParam), nullptr};
    e->pfn(this, call);
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map, WM_NOTIFY + WM_REFLECT_BASE, (WORD)pNMHDR->code, 0);
    if (!e) return FALSE;
    // Gives the handler a valid place for its result even when the caller wants none.
    LRESULT dummy = 0;
    AFX_NOTIFY notify{pResult ? pResult : &dummy, pNMHDR};
    AFX_MSG_CALL call{message, wParam, lParam, (UINT)pNMHDR->idFrom, pNMHDR->code, &notify};
    e->pfn(this, call);
    return TRUE;
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map, WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0);
    if (!e) return FALSE;
    // The control's handler gets the colour kind in place of the window handle, since it is itself
    // that window.
    AFX_MSG_CALL call{message, wParam, (LPARAM)AfxCtlColorKind(message), 0, 0, nullptr};
    LRESULT hbr = e->pfn(this, call);
    // A null brush means that the control declines, and the parent is asked next.
    if (!hbr) return FALSE;
    if (pResult) *pResult = hbr;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map, message + WM_REFLECT_BASE, 0, 0);
  if (!e) return FALSE;
  AFX_MSG_CALL call{message, wParam, lParam, 0, 0, nullptr};
  LRESULT r = e->pfn(this, call);
  if (pResult) *pResult = r;
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Starts at the target window and climbs through its parents, so the innermost object sees the
  // message first. hWndStop is itself included, and windows without an object are passed over.
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------------------------
// The library's own message map for every window

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

void CWnd::OnNcDestroy() {
  CWinThread* pThread = AfxGetThread();
  if (pThread) {
    // Losing the main window ends the message loop. The thread's pointers are cleared because the
    // object may be deleted at the end of this method.
    if (pThread->m_pMainWnd == this) {
      AfxPostQuitMessage(0);
      pThread->m_pMainWnd = nullptr;
    }
    if (pThread->m_pActiveWnd == this) pThread->m_pActiveWnd = nullptr;
  }
  // Has to run while the handle and the previous procedure are still set, as DefWindowProc uses
  // both.
  Default();
  // Restored only if AfxWndProc is still in place; a procedure installed later by someone else
  // must not be cut out.
  if (m_pfnSuper && m_hWnd && (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == AfxWndProc)
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  m_pfnSuper = nullptr;
  // Giving up the handle first means that a delete inside PostNcDestroy finds no window left to
  // destroy. Nothing may touch the object after that call.
  Detach();
  PostNcDestroy();
}

// This and the handlers below ignore their unpacked arguments and pass the current message on
// through Default(). An override that calls its base version therefore gets the standard
// behaviour, and must do so while that message is still being handled.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnClose() { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return (UINT)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
LRESULT CWnd::OnDisplayChange(WPARAM, LPARAM) { return Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
