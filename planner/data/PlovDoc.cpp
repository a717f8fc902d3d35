/*
 * Keeps seven recordsets open for as long as the document lives: the constructor opens them and
 * the destructor closes them. It also starts the pointers to the views at null and takes part in
 * command routing, where it decides the state of several menu items and absorbs three commands
 * that reach it.
 */
#include "planner/data/PlovDoc.h"

// Lets a document template create the document by its runtime class.
IMPLEMENT_DYNCREATE(CPlovDoc, CDocument)

BEGIN_MESSAGE_MAP(CPlovDoc, CDocument)
  ON_UPDATE_COMMAND_UI(32792, OnUpdateMenuitem32792)
  ON_UPDATE_COMMAND_UI(32793, OnUpdateMenuitem32793)
  ON_UPDATE_COMMAND_UI(32794, OnUpdateMenuitem32794)
  ON_UPDATE_COMMAND_UI(32797, OnUpdateMenuitem32797)
  ON_UPDATE_COMMAND_UI(32779, OnUpdateMenuitem32779)
  ON_UPDATE_COMMAND_UI(32795, OnUpdateMenuitem32795)
  ON_UPDATE_COMMAND_UI(32796, OnUpdateMenuitem32796)
  ON_UPDATE_COMMAND_UI(32798, OnUpdateMenuitem32798)
  ON_UPDATE_COMMAND_UI(32805, OnUpdateMenuitem32805)
  ON_UPDATE_COMMAND_UI(32781, OnUpdateMenuitem32781)
  ON_UPDATE_COMMAND_UI(32782, OnUpdateMenuitem32782)
  ON_UPDATE_COMMAND_UI(32783, OnUpdateMenuitem32783)
  ON_UPDATE_COMMAND_UI(32785, OnUpdateMenuitem32785)
  ON_COMMAND(32792, OnMenuitem32792)
  ON_COMMAND(32793, OnMenuitem32793)
  ON_COMMAND(32794, OnMenuitem32794)
END_MESSAGE_MAP()

CPlovDoc::CPlovDoc() {
  // The view pointers stay null until they are set elsewhere, so check them before use.
  m_pAdBkView = nullptr;
  m_pPlnrView = nullptr;
  m_pJrnlView = nullptr;
  m_pCaldView = nullptr;
  m_pBrwsView = nullptr;
  // Open without arguments uses each recordset's own default path, table and type, so DbasFnam has
  // to be set before the document is constructed. A failing Open throws out of the constructor;
  // the destructor then does not run, and the recordsets are cleaned up by their own destructors.
  m_PlnrRcrdSet.Open();
  m_AdrsRcrdSet.Open();
  m_JrnlRcrdSet.Open();
  m_CaldViewRcrdSet.Open();
  m_PersProfQuesRcrd.Open();
  m_VrelFactsRcrdSet.Open();
  m_DalyQuesRcrdSet.Open();
}

CPlovDoc::~CPlovDoc() {
  // This runs before the members are destroyed; nothing may use the recordsets through the
  // document from here on.
  m_AdrsRcrdSet.Close();
  m_JrnlRcrdSet.Close();
  m_PlnrRcrdSet.Close();
  m_CaldViewRcrdSet.Close();
  m_PersProfQuesRcrd.Close();
  m_VrelFactsRcrdSet.Close();
  m_DalyQuesRcrdSet.Close();
}

// The document never has a title, not even the one the class library gives it.
void CPlovDoc::SetTitle(LPCTSTR lpszTitle) {}

BOOL CPlovDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

// The path goes only to the base class and does not choose the database, which DbasFnam names.
BOOL CPlovDoc::OnOpenDocument(LPCTSTR lpszPathName) { return CDocument::OnOpenDocument(lpszPathName); }

void CPlovDoc::OnUpdateMenuitem32792(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
void CPlovDoc::OnUpdateMenuitem32793(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
void CPlovDoc::OnUpdateMenuitem32794(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
// This item and 32779 have no command handler in this class. MFC would grey them out if no other
// target handled them, but the explicit Enable keeps them available.
void CPlovDoc::OnUpdateMenuitem32797(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
void CPlovDoc::OnUpdateMenuitem32779(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// These leave the item alone, so it is enabled exactly when some target handles the command.
void CPlovDoc::OnUpdateMenuitem32795(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32796(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32798(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32805(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32781(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32782(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32783(CCmdUI* pCmdUI) {}
void CPlovDoc::OnUpdateMenuitem32785(CCmdUI* pCmdUI) {}

// The address-book view handles 32792 itself when it is the active view.
void CPlovDoc::OnMenuitem32792() {}
// MFC offers a command to the active view before the document, so a view's own handler wins. A
// command that does arrive here counts as handled despite the empty body, and goes no further to
// the frame or the application.
void CPlovDoc::OnMenuitem32793() {}
void CPlovDoc::OnMenuitem32794() {}
