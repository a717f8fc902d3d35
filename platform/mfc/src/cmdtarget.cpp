// Command targets: message-map lookup along the base classes, command dispatch, and the
// command-UI objects that enable, check and label menu items and controls.
#include <afxwin.h>

#include "platform/mfc/src/afx_impl.h"

// Finds the handler for a command and calls it, and uses the same route to keep menu items and
// controls up to date. OnCmdMsg searches the target's message map and then those of its base
// classes. For an update, a CCmdUI travels through OnCmdMsg as the extra argument, and the handler
// calls back into it to enable, check or label the item. The menu and dialog loops reuse one
// CCmdUI and must set its number and position before each DoUpdate.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
// An entry with a null handler ends a table, so this one is an empty table.
const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
}

// The root of the map chain: its null base function ends the walk in AfxFindMessageEntry.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP messageMap = {nullptr, &kNoEntries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived class first, so its entry hides a base class's entry for the same
// command. Within a table the first match wins, which matters when number ranges overlap.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e && e->pfn; ++e) {
      if (e->pnRegistered) {
        // The number of a registered message is known only at run time, so the entry holds a
        // pointer to it. Such numbers lie from 0xC000 to 0xFFFF.
        if (nMsg >= 0xC000 && nMsg <= 0xFFFF && *e->pnRegistered == nMsg && nCode == 0 && nID == 0) return e;
        continue;
      }
      if (e->nMessage == nMsg && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
    }
  }
  return nullptr;
}

// Handles the command and returns whether it was dealt with. If pHandlerInfo is given, it only
// reports the handler and calls nothing.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT code = (UINT)nCode;
  UINT nMsg = 0;
  if (code != CN_UPDATE_COMMAND_UI && code != CN_EVENT) {
    // Other codes may carry a message in the high word: 0x004E0005 means WM_NOTIFY with code 5. A
    // high word of 0 stands for WM_COMMAND.
    nMsg = HIWORD(code);
    code = LOWORD(code);
  }
  if (nMsg == 0) nMsg = WM_COMMAND;

  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), nMsg, code, nID);
  if (!e) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = e;
    return TRUE;
  }
  AFX_MSG_CALL call{nMsg, 0, 0, nID, code, pExtra};
  LRESULT r = e->pfn(this, call);
  if (code == CN_UPDATE_COMMAND_UI && pExtra) {
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
    if (pCmdUI->m_bContinueRouting) {
      // The handler asked for the next target to be tried. The flag is cleared for the next round,
      // and FALSE keeps the search going.
      pCmdUI->m_bContinueRouting = FALSE;
      return FALSE;
    }
  }
  return r != 0;
}

// Calls are not counted: one EndWaitCursor brings back the arrow however many times this was
// called.
void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT)); }
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// ---------------------------------------------------------------------------------------------

CCmdUI::CCmdUI()
    : m_nID(0),
      m_nIndex(0),
      m_pMenu(nullptr),
      m_pSubMenu(nullptr),
      m_pParentMenu(nullptr),
      m_pOther(nullptr),
      m_bEnableChanged(FALSE),
      m_bContinueRouting(FALSE),
      m_nIndexMax(0) {}

// Acts on a menu item by position, or else on a control. The flag set at the end tells DoUpdate
// that a handler has decided, even if the state stayed the same.
void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
      // the focus must not stay on a control that is being disabled
      HWND parent = ::GetParent(m_pOther->m_hWnd);
      if (parent) ::SendMessageA(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    // Only a window that reports itself as a button gets the check, since the message number may
    // mean something else to other controls. The value is passed on whole, so 2 can set the third
    // state.
    if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
  }
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu) {
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    if (state == (UINT)-1) return;
    // Changing the text replaces all the item's flags, so the grey and check states are read first
    // and passed back in.
    state &= (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
  } else if (m_pOther) {
    m_pOther->SetWindowText(lpszText);
  }
}

// Runs the update handler. If none called Enable and the caller allows it, the item is enabled
// exactly when some handler for the command itself exists.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;  // separators and pop-ups
  m_bEnableChanged = FALSE;
  BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
    Enable(bHandler);
    bResult = TRUE;
  }
  return bResult;
}

void AFXAPI AfxUpdateMenuCmdUI(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bDisableIfNoHndler) {
  if (!pTarget || !pPopupMenu) return;
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
    if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;  // separator or pop-up
    state.m_pSubMenu = nullptr;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
    // an update handler may have added or removed items
    UINT nCount = pPopupMenu->GetMenuItemCount();
    if (nCount < state.m_nIndexMax) {
      // Steps back by the number of items removed. At index 3 of 10, with 2 removed, it goes to 1,
      // and the loop goes on at 2 unless item 1 still has the same number. If items were added,
      // only the limit grows.
      state.m_nIndex -= (state.m_nIndexMax - nCount);
      while (state.m_nIndex < nCount && pPopupMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
    }
    state.m_nIndexMax = nCount;
  }
}

// Asks this window first, without disabling, and turns to pTarget only if that gave no result.
// Controls numbered 0 or 0xFFFF have no command of their own and are skipped.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    state.m_nID = (UINT)::GetDlgCtrlID(h);
    state.m_pOther = CWnd::FromHandle(h);
    if (state.m_nID == 0 || state.m_nID == (UINT)-1 || state.m_nID == 0xFFFF) continue;
    // a control that already notifies this window handles itself
    if (state.DoUpdate(this, FALSE)) continue;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}
