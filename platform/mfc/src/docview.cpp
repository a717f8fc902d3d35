// Documents, views, the frame's routing of commands, and the document templates.
#include <afxwin.h>
#include <afxdocview.h>

#include <cstdio>

#include "platform/mfc/src/afx_impl.h"

// CFrameWnd is registered as creatable, so a template can be handed the plain frame class.
// Documents and views are only typed here, so a template needs derived classes that can be created
// at run time.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

// ---------------------------------------------------------------------------------------------
// CDocument

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() : m_pDocTemplate(nullptr), m_bModified(FALSE), m_bAutoDelete(TRUE), m_bEmbedded(FALSE) {}

// Views may outlive the document. Their back pointers are cleared first, so that a later ~CView
// finds null and does not call RemoveView on a dead object. The template then drops its own
// pointer.
CDocument::~CDocument() {
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;) static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
  m_viewList.RemoveAll();
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

// Frames are reached through the views, so a document without views just stores the title. A frame
// holding two views is refreshed twice, which costs little because the window text is set only
// when it differs.
void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle;
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* pView = GetNextView(pos);
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = lpszPathName;
  CString title(lpszPathName);
  // The title is what follows the last backslash, or the last slash when there is no backslash:
  // for "C:\docs\a.txt" slash is 7 and Mid(8) gives "a.txt". A path without either becomes the
  // title whole.
  int slash = title.ReverseFind('\\');
  if (slash < 0) slash = title.ReverseFind('/');
  if (slash >= 0) title = title.Mid(slash + 1);
  SetTitle(title);
  if (bAddToMRU)
    if (CWinApp* pApp = AfxGetApp()) pApp->AddToRecentFileList(lpszPathName);
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }

// Null and views already listed are ignored, so a view appears at most once. The back pointer is
// set before OnChangedViewList, so an override sees both sides linked.
void CDocument::AddView(CView* pView) {
  if (!pView || m_viewList.Find(pView)) return;
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

// Removing the last view can delete this document through OnChangedViewList, so nothing may touch
// the object after that call. The view's back pointer is cleared beforehand for the same reason.
void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  // a document whose last view went away goes with it
  if (m_viewList.IsEmpty() && m_bAutoDelete) OnCloseDocument();
}

// The sender is skipped because it has presumably shown its own change already; a null sender
// reaches every view. The position moves on before OnUpdate runs, so it does not depend on the
// view being updated.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* pView = GetNextView(pos);
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The file is opened before DeleteContents, so a path that cannot be opened leaves the present
// contents alone. Once loading has begun the old contents are gone, and an exception leaves the
// document empty.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  FILE* f = win_fopen(lpszPathName, "rb");
  if (!f) {
    AfxMessageBox("Failed to open document.", MB_ICONEXCLAMATION);
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);
  CArchive ar(CArchive::load);
  try {
    Serialize(ar);
  } catch (CException* e) {
    std::fclose(f);
    e->ReportError(MB_ICONEXCLAMATION);
    // Exceptions are thrown as pointers, so the handler that ends their journey has to release
    // them.
    e->Delete();
    DeleteContents();
    return FALSE;
  }
  std::fclose(f);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  FILE* f = win_fopen(lpszPathName, "wb");
  // Returning here leaves the modified flag as it was, so SaveModified will still ask about the
  // changes.
  if (!f) {
    AfxMessageBox("Failed to save document.", MB_ICONEXCLAMATION);
    return FALSE;
  }
  CArchive ar(CArchive::store);
  Serialize(ar);
  std::fclose(f);
  SetModifiedFlag(FALSE);
  return TRUE;
}

// Closes the document by destroying the frames of its views. With m_bAutoDelete set the object is
// deleted at the end, so callers must not use it afterwards; otherwise it survives, emptied.
void CDocument::OnCloseDocument() {
  BOOL bAutoDelete = m_bAutoDelete;
  // With the flag still set, the last view to go would call OnCloseDocument again from
  // OnChangedViewList and delete the document inside this loop.
  m_bAutoDelete = FALSE;  // not while its frames go
  // The head is fetched afresh each time, because destroying one frame can take several views off
  // the list and leave a saved position stale.
  while (!m_viewList.IsEmpty()) {
    CView* pView = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame) {
      PreCloseFrame(pFrame);
      pFrame->DestroyWindow();
    } else if (pView->m_hWnd) {
      pView->DestroyWindow();
    }
    // A view without a window, or one that outlived its window, is taken off by hand, or the loop
    // would not end. Only the pointer is compared, since the view may already have been deleted.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

// TRUE means the caller may go on and discard or replace the contents. No answers TRUE without
// saving, Cancel answers FALSE, and Yes passes on the result of the save, so a failed save also
// stops the caller.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString prompt;
  prompt.Format("Save changes to %s?", m_strTitle.IsEmpty() ? "Untitled" : (LPCTSTR)m_strTitle);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL: return FALSE;
    case IDYES: return m_strPathName.IsEmpty() ? FALSE : OnSaveDocument(m_strPathName);
    default: return TRUE;
  }
}

// The document's own message map comes first, then its template. The document is itself reached
// from CView::OnCmdMsg.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------------------------------------
// CView

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr) {}

// A view destroyed without its document leaves the list here. If it was the last one, this may
// delete the document too.
CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
  return TRUE;
}

// The creation context travels from the template through the frame to here as lpCreateParams. The
// view therefore joins its document while its window is being made, before the creating call
// returns. Without a context it has no document yet.
int CView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  CFrameWnd* pFrame = GetParentFrame();
  // The frame must forget the view before PostNcDestroy deletes it, or it would route commands and
  // focus to a dead object. Notification is off because the view is already going.
  if (pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

// The view owns itself once it has a window, so it must come from new, and pointers to it are dead
// after DestroyWindow. Its destructor then leaves the document.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}


int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // A click makes the view active, which puts it and its document first in the frame's command
  // routing.
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->SetActiveView(this);
  return result;
}

// Frames send this message down to all descendants, so views nested inside other windows are
// reached as well.
LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

// A null sender and a zero hint stand for a full update, which the default OnUpdate answers by
// repainting everything.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

// Focus moves only on activation and only when it lies outside the view. A child control that
// already has the focus keeps it.
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this && m_hWnd) {
    HWND focus = ::GetFocus();
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) ::SetFocus(m_hWnd);
  }
}

// Tries the view's own map, then the document, which goes on to its template. A TRUE from one of
// them ends the search.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------------------------------------
// CFrameWnd

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_nIDHelp(0), m_bAutoMenuEnable(TRUE), m_pViewActive(nullptr) {}

CFrameWnd::~CFrameWnd() {}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
  return TRUE;
}

// Loads the menu, makes the window and remembers the menu attached to it. OnCreate, and with it
// the creation of the view, runs inside CreateEx.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  AfxWatchDisplayChanges();
  HMENU hMenu = nullptr;
  if (lpszMenuName) hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
  m_strTitle = lpszWindowName;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, w = CW_USEDEFAULT, h = CW_USEDEFAULT;
  // rectDefault leaves position and size to Windows. Other rectangles are turned from corners into
  // a size: (10, 20, 310, 220) gives x 10, y 20, w 300 and h 200.
  if (CRect(rect) != rectDefault) {
    x = rect.left;
    y = rect.top;
    w = rect.right - rect.left;
    h = rect.bottom - rect.top;
  }
  m_pCreateContext = pContext;
  BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, w, h,
                     pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, (LPVOID)pContext);
  if (!ok) {
    // A window that got far enough to own the menu has destroyed it already, hence the IsMenu
    // test. The frame may have deleted itself in PostNcDestroy by now, so only the local handle is
    // used.
    if (hMenu && ::IsMenu(hMenu)) ::DestroyMenu(hMenu);
    return FALSE;
  }
  m_pCreateContext = nullptr;
  // Kept so that OnDestroy can put this menu back if another one is attached by then.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  return TRUE;
}

// One resource ID serves for the title string, icon, menu and accelerators. A missing string falls
// back to the application name, and a missing menu leaves the frame without one.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString title;
  if (title.LoadString(nIDResource)) {
    // The string may hold several fields separated by newlines, and the window title is the first:
    // "Notes\nNote\nText" gives nl 5 and the title "Notes".
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);
  } else {
    title = AfxGetAppName();
  }
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), icon);
  LPCTSTR menu = ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource), RT_MENU)
                     ? MAKEINTRESOURCEA(nIDResource)
                     : nullptr;
  if (!Create(cls, title, dwDefaultStyle, rectDefault, pParentWnd, menu, 0, pContext)) return FALSE;
  m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
  // Without a context the views get their first update now. With one, the template loads the
  // document first and then calls InitialUpdateFrame, which sends this message.
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

// The client view is made before the layout, so that RecalcLayout has a pane to size. Returning -1
// makes Windows abandon the window, and Create then fails.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (!OnCreateClient(lpcs, pContext)) return -1;
  RecalcLayout();
  return 0;
}

// A context without a view class is no error: the frame is simply made without a view.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass && !CreateView(pContext, AFX_IDW_PANE_FIRST)) return FALSE;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  // The class comes from run-time data, so the object's kind is checked before the cast. An object
  // that is not a window is deleted and counts as a failure.
  CWnd* pView = pObject && pObject->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pObject) : nullptr;
  if (!pView) {
    delete pObject;
    return nullptr;
  }
  // a view that fails to be created deletes itself (PostNcDestroy)
  if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  return pView;
}

void CFrameWnd::RecalcLayout(BOOL) {
  // the control bars take their strips first, the views the rest
  AfxRepositionBars(this, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized frame has no useful client area, and laying out for it would squeeze the bars and
  // views to nothing.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // the client is covered by the views
  if (::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  // The frame passes the focus on, so that typing reaches the active view after the window is
  // activated.
  if (m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
  else CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu) {
  CWnd::OnInitMenuPopup(pMenu, nIndex, bSysMenu);
  // The system menu holds window commands, not the application's, so its items are left out of the
  // command update.
  if (bSysMenu) return;
  AfxUpdateMenuCmdUI(this, pMenu, m_bAutoMenuEnable);
}

// Setting the view that is already active does nothing. Without bNotify only the pointer changes;
// with it, the old view is told first, and the new one after it has become active.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = nullptr;  // nothing is active while the old view is told
  if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

// Finishes a new or reused frame once its document is ready. The first pane becomes active
// silently, then the views are initialised, the frame is shown, and only then is the view told,
// when it can take the focus. With bMakeVisible false the initial update and the showing are
// skipped.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = nullptr;
  if (!GetActiveView()) {
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    int nCmdShow = -1;
    CWinApp* pApp = AfxGetApp();
    // The show state given at program start applies to the main window once. Resetting it to -1
    // lets a later call choose by the window's current state.
    if (pApp && pApp->m_pMainWnd == this) {
      nCmdShow = pApp->m_nCmdShow;
      pApp->m_nCmdShow = -1;
    }
    ActivateFrame(nCmdShow);
    if (pView) pView->OnActivateView(TRUE, pView, pView);
  }
  if (pDoc) OnUpdateFrameTitle(TRUE);
}

// -1 means choose: a hidden frame is shown normally and a minimized one restored. A frame already
// visible stays -1 and is neither shown again nor raised.
void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) {
    if (!IsWindowVisible()) nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic()) nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) {
    ShowWindow(nCmdShow);
    BringWindowToTop();
  }
}

// Builds "a.txt - Notes" from the document name "a.txt" and the frame title "Notes"; a null name
// gives "Notes" alone. The current text is compared first, to save needless repainting of the
// caption.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
  CString text;
  if (lpszDocName) {
    text = lpszDocName;
    text += " - ";
  }
  text += m_strTitle;
  CString current;
  GetWindowText(current);
  if (current != text) SetWindowText(text);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // Only frames made with FWS_ADDTOTITLE show the document's name; CreateNewFrame sets that style.
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* pDoc = GetActiveDocument();
  UpdateFrameTitleForDocument(bAddToTitle && pDoc ? (LPCTSTR)pDoc->GetTitle() : nullptr);
}

// TRUE means the key was turned into a command and must not be dispatched again. Other messages,
// and frames without a table, pass through.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
    return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
  return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // the active view (and through it its document) first, then the frame, then the application
  CView* pView = GetActiveView();
  if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

// The active document may refuse first. Closing the main window also ends the other documents, so
// all of them are asked before any is closed.
void CFrameWnd::OnClose() {
  CDocument* pDoc = GetActiveDocument();
  if (pDoc && !pDoc->CanCloseFrame(this)) return;
  CWinApp* pApp = AfxGetApp();
  if (pApp && pApp->m_pMainWnd == this) {
    if (!pApp->SaveAllModified()) return;
    // Closing the documents can destroy and delete this frame, so the handle is copied beforehand
    // and tested without touching a member.
    HWND self = m_hWnd;
    pApp->CloseAllDocuments(FALSE);
    if (!::IsWindow(self)) return;  // went with its documents
  }
  if (pDoc) pDoc->PreCloseFrame(this);
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  if (m_hMenuDefault && ::IsMenu(m_hMenuDefault) && ::GetMenu(m_hWnd) != m_hMenuDefault) {
    // the default menu belongs to the frame: put it back so that it goes with the window
    ::SetMenu(m_hWnd, m_hMenuDefault);
  }
  CWnd::OnDestroy();
}

// Like views, frames delete themselves with their window and so must be allocated with new.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---------------------------------------------------------------------------------------------
// Templates

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  LoadTemplate();
}

CDocTemplate::~CDocTemplate() {}

void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

// Fields are counted from 0 and separated by newlines. In "A\nB\nC", index 1 gives start 2 and end
// 3, hence "B". A field past the end returns FALSE, while one that is present but empty returns
// TRUE with an empty string.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  for (int i = 0; i < (int)index; ++i) {
    int nl = m_strDocStrings.Find('\n', start);
    if (nl < 0) return FALSE;
    start = nl + 1;
  }
  int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

// The base class sets just the back pointer; a derived template keeps track of its documents by
// extending this and RemoveDocument.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* pObject = nullptr;
  try {
    pObject = m_pDocClass->CreateObject();
  } catch (CException* e) {
    // what went wrong (a missing table or file), then the caller's own report
    e->ReportError();
    e->Delete();
    return nullptr;
  }
  // The kind is checked before the cast, and a wrong object is deleted. A good one is tied to the
  // template before the caller sees it.
  CDocument* pDoc = pObject && pObject->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(pObject) : nullptr;
  if (!pDoc) {
    delete pObject;
    return nullptr;
  }
  AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass) return nullptr;
  // The context lives on the stack, which is enough because window creation finishes within
  // LoadFrame. It carries the document and the view class down to CreateView and CView::OnCreate.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* pObject = nullptr;
  try {
    pObject = m_pFrameClass->CreateObject();
  } catch (CException* e) {
    e->Delete();
    return nullptr;
  }
  CFrameWnd* pFrame = pObject && pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pObject) : nullptr;
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  // a frame whose window fails deletes itself
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString title;
  // Both tests are needed, since a field can exist and still be empty.
  if (!GetDocString(title, docName) || title.IsEmpty()) title = "Untitled";
  pDocument->SetTitle(title);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  for (POSITION pos = GetFirstDocPosition(); pos;) {
    // The position advances before the close, because OnCloseDocument may delete the document.
    CDocument* pDoc = GetNextDoc(pos);
    pDoc->OnCloseDocument();
  }
}

// Stops at the first refusal, so later documents are not asked. Documents saved before it stay
// saved.
BOOL CDocTemplate::SaveAllModified() {
  for (POSITION pos = GetFirstDocPosition(); pos;) {
    CDocument* pDoc = GetNextDoc(pos);
    if (!pDoc->SaveModified()) return FALSE;
  }
  return TRUE;
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  // The document may outlive its template, and its destructor would otherwise call RemoveDocument
  // on a dead one.
  if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

// The position is a mere token, 1 for "the one document", and must not be followed as a pointer.
// GetNextDoc clears it, so a loop runs at most once.
POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc ? (POSITION)1 : nullptr; }

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos == (POSITION)1 ? m_pOnlyDoc : nullptr;
  rPos = nullptr;
  return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  // Another document may have taken the place since, and it must not be forgotten when an older
  // one leaves.
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

// Opens a path, or a new document when the path is null, reusing the present document and frame if
// there are any. Returns null when the user cancels or a step fails; bCreated decides how much is
// undone.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = nullptr;
  CFrameWnd* pFrame = nullptr;
  BOOL bCreated = FALSE;
  if (m_pOnlyDoc) {
    // one document at a time: the one there is reused
    pDocument = m_pOnlyDoc;
    if (!pDocument->SaveModified()) return nullptr;
    POSITION pos = pDocument->GetFirstViewPosition();
    if (pos) pFrame = pDocument->GetNextView(pos)->GetParentFrame();
  } else {
    pDocument = CreateNewDocument();
    bCreated = TRUE;
  }
  if (!pDocument) {
    AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
    return nullptr;
  }
  if (!pFrame) {
    // When frame creation fails, the dying view leaves the list, and an auto-deleting document
    // would close itself. The flag is off meanwhile, so the delete below remains the only one.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;  // a failing frame must not take the document with it
    pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
      AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
      if (bCreated) delete pDocument;
      return nullptr;
    }
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDocument);
    if (!bMakeVisible) pDocument->m_bEmbedded = TRUE;
    if (!pDocument->OnNewDocument()) {
      // Destroying the new frame removes its view, and with the last view an auto-deleting
      // document goes too, so it is not deleted here. A reused frame stays open.
      if (bCreated) pFrame->DestroyWindow();
      return nullptr;
    }
  } else {
    if (!pDocument->OnOpenDocument(lpszPathName)) {
      if (bCreated) pFrame->DestroyWindow();
      return nullptr;
    }
    // The path is set only after a successful load, so a failed one changes neither the title nor
    // the recent file list.
    pDocument->SetPathName(lpszPathName);
  }
  CWinThread* pThread = AfxGetThread();
  // This has to precede InitialUpdateFrame, which applies the start-up show state only to a frame
  // already known as the main window.
  if (bCreated && pThread && !pThread->m_pMainWnd) pThread->m_pMainWnd = pFrame;
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}
