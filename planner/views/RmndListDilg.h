#pragma once
// The reminder list: a planner page in a dialog. A month calendar whose days with tasks carry
// a mark, the day planner of the chosen day, Save and Revert for the changes made to the day's
// items (enabled together after a change) and Reminder, which opens the reminder editor for the
// selected task. Nothing in the planner opens it yet; whoever does gives it the document (and
// the planner page) with RmndListDilgPassDocu before DoModal. It opens on the calendar's day.
#include <afxwin.h>

#include "planner/controls/CDPlanIt.h"
#include "planner/controls/CfpBtn.h"
#include "planner/controls/CfpCalendar.h"
#include "planner/res/resource.h"

class CPlovDoc;
class VuskCntlPlnrView;

class RmndListDilg : public CDialog {
 public:
  explicit RmndListDilg(CWnd* pParent = nullptr);
  ~RmndListDilg() override;
  enum { IDD = IDD_RMNDLIST_DILG };
  void RmndListDilgPassDocu(CPlovDoc* pDocu, VuskCntlPlnrView* pPlnrView = nullptr);

  CPlovDoc* m_pDocu;
  VuskCntlPlnrView* m_pPlnrView;
  CDPlanIt m_Plnr;
  CfpCalendar m_Cald;
  CfpBtn m_Save;  // Save and Revert: the save pair
  CfpBtn m_Revert;
  CfpBtn m_Rmnd;

  // The day planner shows the tasks of the calendar's day.
  void LoadDay();
  // The days of the calendar's month that have a task get the mark.
  void MarkMonthDays();
  void SaveAllItems();
  void SaveItem(short nItem);
  void RevertDay();
  void OpenRmndDilg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCaldChange();
  void OnItemSelected();
  void OnItemChanged();
  void OnItemEdit(short* pItem, short* pCancel);
  // Places the tasks recordset on the selected item's task; FALSE when there is none.
  BOOL FindSelectedTask();
  void EnableSavePair(BOOL bEnable);
  short FirstItem(short nAfter);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
