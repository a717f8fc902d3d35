#pragma once
// The journal page: a form view on template 230 in row 1 of the frame's inner splitter, shown
// by view hint 3 (always on today) or by ShowJrnlPane (on the day its calendar holds).
//
// One free-text entry per day, kept in the journal text file and found through [Journal]; the
// calendar's selected date is the shown day and marks the days that have an entry. Below the
// date banners a daily question: seven fixed questions, each with an answer per day in
// [DailyQuestion], and the default question in the [Password] row.
//
// What was typed belongs to the day it was loaded for: the entry and the answers are saved to
// that day before the shown day changes, however it changes (the calendar, Back and Next, a
// page switch, another page setting the calendar) and when the view ends.
#include <afxext.h>

#include "planner/controls/CDPlanIt.h"
#include "planner/controls/CImprint.h"
#include "planner/controls/CfpBtn.h"
#include "planner/controls/CfpCalendar.h"
#include "planner/controls/CfpCombo.h"
#include "planner/controls/CfpPoster.h"
#include "planner/res/resource.h"

class CPageFrame;
class CPlovDoc;

class VuskCntlJrnlView : public CFormView {
 protected:
  VuskCntlJrnlView();
  DECLARE_DYNCREATE(VuskCntlJrnlView)

 public:
  enum { IDD = IDD_JRNL_VIEW };
  enum { QUESTIONS = 7 };
  // The journal text file beside the working database.
  static const char kJrnlFile[];
  // How many characters of an entry [Journal] keeps as its preview.
  enum { PREVIEW_LENGTH = 50 };
  // The answer field's limit.
  enum { ANSWER_LIMIT = 250 };

  CPlovDoc* m_pDoc;      // taken at the initial update
  CPageFrame* m_pFrame;  // likewise; until then the view ignores every hint
  int m_nMinHeight;      // the page is laid out for at least 952 x 666 pixels
  int m_nMinWidth;
  // The default question 0..6 as last read from or written to [Password]; -1 for none.
  int m_nDefaultQues;
  // The answers of the shown day, index i for question i (field Ques(i+1) Part1).
  CString m_strAnswer[QUESTIONS];

  CEdit m_JrnlEdit;          // 1296, the entry: no scrolling, so it holds what it shows
  CfpCalendar m_JrnlCald;    // 1177
  CfpCombo m_QuesCombo;      // 1282
  CEdit m_AnswerEdit;        // 1283
  CButton m_MakeDefault;     // 1285
  CDPlanIt m_BannerDay;      // 1251, the weekday
  CDPlanIt m_BannerDate;     // 1250, "January 5, 2000"
  CImprint m_Imprint;        // 1125
  CfpBtn m_JrnlToolBar;      // 1131
  CfpBtn m_TabAdBk;          // 1148
  CfpBtn m_TabPlnr;          // 1149
  CfpBtn m_TabJrnl;          // 1150, collapsed
  CfpBtn m_TabFirst;         // 1151, collapsed
  CfpBtn m_TabCald;          // 1152
  CfpBtn m_TabNowhere;       // 1155, collapsed
  CfpBtn m_TabPrefs;         // 1156
  // The binder chrome
  CfpPoster m_Pstr1181, m_Pstr1182, m_Pstr1183, m_Pstr1184, m_Pstr1185, m_Pstr1186, m_Pstr1187, m_Pstr1188,
      m_Pstr1189, m_Pstr1190, m_Pstr1191, m_Pstr1192, m_Pstr1193, m_Pstr1194, m_Pstr1195, m_Pstr1196;
  // The journal's sheet, and a panel kept out of sight
  CfpPoster m_Pstr1238, m_Pstr1239, m_Pstr1240, m_Pstr1241, m_Pstr1242, m_Pstr1243, m_Pstr1244, m_Pstr1245,
      m_Pstr1246, m_Pstr1247;

  // Makes the journal the visible pane and the active view, with its scroll sizes. Another
  // page sets the calendar's date first to open that day.
  void ShowJrnlPane();

  // The editor shows the entry of the calendar's day (empty without one) and is unmodified.
  void LoadDayEntry();
  // Appends the editor's text, when modified, to the journal text file for the day it was
  // loaded for, and points that day's record at it.
  void SaveDayEntry();
  // Colours the calendar's days 1..31: those with an entry green, the others pale yellow.
  void MarkDaysWithEntries();
  void UpdateDateBanners();
  void LoadDalyAnswers();
  // Writes all seven answers to the record of the day they belong to.
  void SaveDalyAnswers();
  // The stored default question, or a random one without a default, with its answer.
  void SelectDefaultQuestion();
  void ShowDalyAnswer(int nIndex);
  // The day number before and after the shown day.
  int PreviousDay();
  int NextDay();
  void SetCalendarToday();

  ~VuskCntlJrnlView() override;

 protected:
  // A calendar day; nDay 0 is none.
  struct JrnlDay {
    int nDay = 0, nMonth = 0, nYear = 0;
  };

  void DoDataExchange(CDataExchange* pDX) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  JrnlDay ShownDay();
  BOOL FindJrnlEntry(const JrnlDay& day);
  BOOL FindDalyAnswers(const JrnlDay& day);
  // Reads the text of the block [Journal] places at nPosi, nSize bytes with its zero; FALSE,
  // with the text empty, when the block is not wholly inside the file, does not end with its
  // zero or cannot be read.
  BOOL ReadDayText(LONGLONG nPosi, LONG nSize, CString& strText);
  // Saves what was typed for the day before the shown day changes.
  void SavePendingDay();
  // The marks after a change of the day: the calendar keeps a month's marks until its month
  // changes, and a save marks its day itself, so a month already marked is left as it is.
  void MarkDaysIfStale();
  int LoadDefaultQuestion();
  void FillQuestionCombo();
  // "Make default" is ticked while the chosen question is the stored default.
  void ShowDefaultMark(int nIndex);
  void PrevDay();
  void NextDayClick();
  void ShowDayFact();
  afx_msg void OnFileRestore();
  afx_msg void OnFileBackup();

  void SetupToolbar();
  void LoadBinderPictures();
  void LayoutTabs(int w, int h);
  void LayoutBinder(int w, int h);
  void LayoutPage(int w, int h);
  void LayoutDay(int w, int h);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg void OnEditKillFocus();
  afx_msg void OnAnswerChange();
  afx_msg void OnAnswerKillFocus();
  afx_msg void OnMakeDefault();
  afx_msg void OnPassWord();
  afx_msg void OnSoundOn();
  afx_msg void OnUpdateSoundOn(CCmdUI* pCmdUI);
  afx_msg void OnEditToday();
  afx_msg void OnHelpTopics();
  afx_msg void OnGoCald();
  afx_msg void OnGoAdBk();
  afx_msg void OnGoPlnr();
  // The print items (VuskCntlJrnlView_print.cpp): the other pages print for this one.
  afx_msg void OnPrintAdBk();
  afx_msg void OnPrintCald();
  afx_msg void OnPrintPlnr();
  afx_msg void OnLetterHeadMirt();
  afx_msg void OnLetterHeadTelvo();
  afx_msg void OnLetterHeadQrb();
  afx_msg void OnLetterHeadGrelk();
  DECLARE_MESSAGE_MAP()

  afx_msg void OnToolbarClick();
  afx_msg void OnTabCaldClick();
  afx_msg void OnTabFirstClick();
  afx_msg void OnTabJrnlClick();
  afx_msg void OnTabPlnrClick();
  afx_msg void OnTabAdBkClick();
  afx_msg void OnTabNowhereClick();
  afx_msg void OnTabPrefsClick();
  afx_msg void OnCaldEvent1();
  afx_msg void OnCaldEvent4();
  afx_msg void OnQuesChange(long* pIndex);
  DECLARE_EVENTSINK_MAP()

 private:
  CBrush m_EditBrush;    // behind the entry
  CBrush m_AnswerBrush;  // behind the other edit boxes
  JrnlDay m_EntryDay;    // the day the editor's text was loaded for
  JrnlDay m_AnswersDay;  // the day m_strAnswer belongs to
  BOOL m_bAnswersTyped;  // an answer was typed since they were loaded
  JrnlDay m_MarkedMonth; // the month whose days the calendar shows marked (nDay 1), or none
};
