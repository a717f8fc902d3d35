/*
 * Shows the past answers to one daily question, chosen in a combo box. Selecting a question raises
 * the combo's event, and OnSelectQues then sets the column titles and refills the list from the
 * document's daily records; the first fill at opening goes the same way. The index m_nQues ties
 * everything together: it picks the question, the column header and the answer field, so these
 * three must keep the same order.
 */
#include "planner/dialogs/QodHistDilg.h"

#include "ocx_ids.h"

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/data/text_match.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
}

// The full wording, offered in the combo box; the position here is the index the selection event
// reports.
const char* const QodHistDilg::s_szQuestions[QUESTIONS] = {
    "Pick a line from a song that best describes your day? Who's the band?",
    "What's the dumbest thing anyone said today, and who said it?",
    "What's the worst thing that happened today and who's fault was it?",
    "What's the most impressive thing that you said today, and who heard you?",
    "Which vegetable most resembles your day, and why?",
    "What's the biggest lie you told today and who'd you lie to?",
    "What's the best reason to wake up tomorow?",
};

// The shorter wording for the answer column's title, entry for entry in the order of
// s_szQuestions.
const char* const QodHistDilg::s_szHeaders[QUESTIONS] = {
    "A line from a song that sums up your day?",
    "What's the dumbest thing anyone said today?",
    "What was today's worst moment?",
    "What's the most impressive word you used today?",
    "Which vegetable most resembled you today?",
    "What's the biggest lie you told today?",
    "What's a reason to wake up tomorow?",
};

BEGIN_MESSAGE_MAP(QodHistDilg, CDialog)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(QodHistDilg, CDialog)
  ON_EVENT(QodHistDilg, IDC_QOD_COMBO, ocx_combo::EV_SELECTED, OnSelectQues, VTS_PI4)
END_EVENTSINK_MAP()

QodHistDilg::QodHistDilg(CWnd* pParent)
    : CDialog(IDD, pParent), m_pDoc(nullptr), m_nQues(0), m_GrayBrush(kDilgBackColor), m_WhiteBrush(kWhite) {}

void QodHistDilg::QodHistDilgPassDocu(CPlovDoc* pDoc, int nQues) {
  m_pDoc = pDoc;
  // Checked here because m_nQues later indexes arrays of seven entries without another test.
  m_nQues = nQues >= 0 && nQues < QUESTIONS ? nQues : 0;
}

void QodHistDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QOD_LIST, m_AnswerList);
  DDX_Control(pDX, IDC_QOD_COMBO, m_QuesCombo);
}

BOOL QodHistDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_AnswerList.SetProp33(2);
  m_AnswerList.SetProp230(TRUE);
  m_AnswerList.SetProp54(12.0f);
  m_AnswerList.SetProp15(8.0f);
  CRect rc;
  m_AnswerList.GetClientRect(&rc);
  // SetProp29 chooses the column that the following calls apply to. The columns get 15 and 85
  // percent of the list's width: 60 and 340 for a width of 400.
  m_AnswerList.SetProp29(0);
  m_AnswerList.SetProp74(float(rc.Width() * 0.15));
  m_AnswerList.SetProp29(1);
  m_AnswerList.SetProp74(float(rc.Width() * 0.85));
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  // All questions go in, in array order, before one is selected below.
  for (const char* q : s_szQuestions) m_QuesCombo.Method301(q, vIndex);
  m_QuesCombo.SetProp78(m_nQues);  // its selection event sets the headers and the rows
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void QodHistDilg::OnSelectQues(long* pIndex) {
  // An index outside 0 to 6, such as -1, falls back to the first question.
  m_nQues = *pIndex >= 0 && *pIndex < QUESTIONS ? int(*pIndex) : 0;
  SetColumnTitles();
  RefillAnswers();
}

void QodHistDilg::SetColumnTitles() {
  m_AnswerList.SetProp29(0);
  m_AnswerList.SetProp66("Date");
  m_AnswerList.SetProp29(1);
  m_AnswerList.SetProp66(s_szHeaders[m_nQues]);
}

// Walks the document's own recordset, not a copy, and leaves it past the last record. Without a
// document or without records no row is added.
void QodHistDilg::RefillAnswers() {
  m_AnswerList.Method303();
  if (!m_pDoc) return;
  DalyQuesRcrd_Set& rs = m_pDoc->m_DalyQuesRcrdSet;
  if (rs.IsBOF() && rs.IsEOF()) return;
  rs.MoveFirst();
  while (!rs.IsEOF()) {
    AddAnswerRow();
    rs.MoveNext();
  }
}

void QodHistDilg::AddAnswerRow() {
  DalyQuesRcrd_Set& rs = m_pDoc->m_DalyQuesRcrdSet;
  // Pointers to the fields of the current record, in the order of s_szQuestions; only the first
  // part of each answer is shown.
  const CString* answers[QUESTIONS] = {&rs.m_Ques1_Part1, &rs.m_Ques2_Part1, &rs.m_Ques3_Part1, &rs.m_Ques4_Part1,
                                       &rs.m_Ques5_Part1, &rs.m_Ques6_Part1, &rs.m_Ques7_Part1};
  const CString& strAnswer = *answers[m_nQues];
  // Days on which this question was left unanswered get no row.
  if (strAnswer.IsEmpty()) return;
  CString strRow;
  // The tab divides the date column from the answer column: month 3, day 14, year 2004 gives
  // "3/14/2004", a tab and the answer.
  strRow.Format("%d/%d/%d\t%s", int(rs.m_MonthIndex), int(rs.m_DayIndex), int(rs.m_YearIndex),
                (LPCTSTR)ListCellText(strAnswer));
  VARIANT vIndex;
  VariantInit(&vIndex);
  vIndex.vt = VT_I2;
  vIndex.iVal = -1;
  m_AnswerList.Method301(strRow, vIndex);
}

HBRUSH QodHistDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Edit fields are white with black text; the rest goes to the shared dialog colouring, and to
  // the base class when that returns no brush.
  if (nCtlColor == CTLCOLOR_EDIT) {
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(kWhite);
    return (HBRUSH)m_WhiteBrush.GetSafeHandle();
  }
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_GrayBrush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void QodHistDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  m_GrayBrush.DeleteObject();
  m_WhiteBrush.DeleteObject();
  CDialog::OnDestroy();
}
