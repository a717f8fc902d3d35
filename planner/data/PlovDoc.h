#pragma once
// The planner's one document: the seven recordsets that stay open for the whole run and a
// pointer to each kind of view, through which the views reach one another. It stores nothing
// in a document file and never has a title.
#include <afxwin.h>

#include "planner/data/AdrsRcrd_Set.h"
#include "planner/data/CaldViewRcrd_Set.h"
#include "planner/data/DalyQuesRcrd_Set.h"
#include "planner/data/JrnlRcrd_Set.h"
#include "planner/data/PersProfQuesRcrd.h"
#include "planner/data/PlnrRcrd_Set.h"
#include "planner/data/VrelFactsRcrd_Set.h"

class VuskCntlAdBkView;
class VuskCntlPlnrView;
class VuskCntlJrnlView;
class TCaldView;
class BrwsView;

// The hints the document sends its views around a restore: before it, each saves what it holds
// unsaved; after it, each shows the data again (the pair may have been replaced).
enum {
  DOCHINT_BEFORE_RESTORE = 100,
  DOCHINT_AFTER_RESTORE = 101,
};

class CPlovDoc : public CDocument {
 protected:
  // Opens every recordset; a missing database file, table or field raises CDaoException and
  // the document is not created.
  CPlovDoc();
  DECLARE_DYNCREATE(CPlovDoc)

 public:
  // Each is NULL until its view's initial update stores it (the calendar: the last one).
  VuskCntlAdBkView* m_pAdBkView;
  VuskCntlPlnrView* m_pPlnrView;
  VuskCntlJrnlView* m_pJrnlView;
  TCaldView* m_pCaldView;
  BrwsView* m_pBrwsView;

  AdrsRcrd_Set m_AdrsRcrdSet;
  JrnlRcrd_Set m_JrnlRcrdSet;
  PlnrRcrd_Set m_PlnrRcrdSet;
  CaldViewRcrd_Set m_CaldViewRcrdSet;
  PersProfQuesRcrd m_PersProfQuesRcrd;
  VrelFactsRcrd_Set m_VrelFactsRcrdSet;
  DalyQuesRcrd_Set m_DalyQuesRcrdSet;

  // Saves a named copy of the working pair where the user chooses (its journal always in
  // .\Dbas); TRUE when both copies were made.
  BOOL BackupDBas();
  // Replaces the working pair by a saved one, after offering to save it first, keeping a
  // safety pair and carrying the current password over; TRUE when the restored pair is open.
  BOOL RestoreDBas();
  void CopyWorkToBak();
  BOOL CopyIntoWork(CString DBasName, CString strJournal);
  void LoadPassWord();
  void SavePassWord();
  void OpenAllRcrdSets();
  void CloseAllRcrdSets();

  // Writes the shell's per-user icon values of My Computer, Network Neighborhood and the
  // Recycle Bin (its default, full and empty icons), each "file,index".
  void SetDesktopIcons(CString strMyComputer, CString strNetwork, CString strRecycleBin, CString strRecycleFull,
                       CString strRecycleEmpty);

  void SetTitle(LPCTSTR lpszTitle) override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  ~CPlovDoc() override;

 protected:
  afx_msg void OnUpdateMenuitem32792(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32793(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32794(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32797(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32779(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32795(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32796(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32798(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32805(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32781(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32782(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32783(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuitem32785(CCmdUI* pCmdUI);
  afx_msg void OnMenuitem32792();
  afx_msg void OnMenuitem32793();
  afx_msg void OnMenuitem32794();
  DECLARE_MESSAGE_MAP()
};
