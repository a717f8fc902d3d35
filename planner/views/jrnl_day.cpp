// The journal page's day: its entry in the journal text file, the marks of the days with an
// entry, the date banners, the daily question and its answers, and the steps to the day
// before and after.
#include <sys/stat.h>
#include <win_file.h>

#include <string>
#include <vector>

#include "planner/data/JrnlFile.h"
#include "planner/data/PassWordRcrd_Set.h"
#include "planner/data/PlovDoc.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "platform/crt/crt_rand.h"
#include "platform/crt/crt_time.h"

namespace {

// The index is shared: question i is the combo's item i, its answer is m_strAnswer[i], its column
// is kAnswerFields[i], and the stored default question is the same number. Reordering would put
// saved answers under other questions.
const char* const kQuestions[VuskCntlJrnlView::QUESTIONS] = {
    "Pick a line from a song that best describes your day?",
    "What's the dumbest thing anyone said today and who said it?",
    "What's the worst thing that happened today and whose fault was it?",
    "What's the most impressive thing that you said today and who heard you?",
    "Which vegetable most resembles your day and why?",
    "What's the biggest lie you told today and who'd you lie to?",
    "What's the best reason to wake up tomorow?",
};

const char* const kAnswerFields[VuskCntlJrnlView::QUESTIONS] = {
    "Ques1 Part1", "Ques2 Part1", "Ques3 Part1", "Ques4 Part1", "Ques5 Part1", "Ques6 Part1", "Ques7 Part1",
};

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

const COLORREF kWithEntry = RGB(148, 197, 154);
const COLORREF kWithout = RGB(255, 255, 208);

// The first n characters of a text (a line break is two), never cutting one in half.
CString FirstChars(const CString& str, int n) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>((LPCTSTR)str);
  int len = str.GetLength(), i = 0;
  for (int chars = 0; i < len && chars < n; ++chars) {
    // One step takes a lead byte, then its UTF-8 continuation bytes (10xxxxxx), so a two-byte
    // letter moves i by two but counts as one character.
    ++i;
    while (i < len && (s[i] & 0xC0) == 0x80) ++i;
  }
  return str.Left(i);
}

// Numbers go to the recordset as text, which SetFieldValue converts to the column's type.
CString Number(long n) {
  CString s;
  s.Format(_T("%ld"), n);
  return s;
}

// The journal text file's length; -1 when it cannot be found.
long long FileLength(LPCTSTR lpszPath) {
  std::string path = WinMapPath(lpszPath);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return (long long)st.st_size;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Finding the day's records

VuskCntlJrnlView::JrnlDay VuskCntlJrnlView::ShownDay() {
  // Without a calendar window the caller gets a default JrnlDay, not an error.
  JrnlDay day;
  if (!m_JrnlCald.GetSafeHwnd()) return day;
  day.nMonth = m_JrnlCald.GetProp28();
  day.nDay = m_JrnlCald.GetProp29();
  day.nYear = m_JrnlCald.GetProp30();
  return day;
}

// A match becomes the recordset's current row, which callers then read or edit; without one the
// position stays where it was, so its fields must not be taken for this day's. The year's column
// is "Year" here but "YearIndex" in the answers' table.
BOOL VuskCntlJrnlView::FindJrnlEntry(const JrnlDay& day) {
  CString strFilter;
  strFilter.Format(_T("DayIndex = %d AND MonthIndex = %d AND Year = %d"), day.nDay, day.nMonth, day.nYear);
  return m_pDoc->m_JrnlRcrdSet.FindFirst(strFilter);
}

BOOL VuskCntlJrnlView::FindDalyAnswers(const JrnlDay& day) {
  CString strFilter;
  strFilter.Format(_T("DayIndex = %d AND MonthIndex = %d AND YearIndex = %d"), day.nDay, day.nMonth, day.nYear);
  return m_pDoc->m_DalyQuesRcrdSet.FindFirst(strFilter);
}

// ---------------------------------------------------------------------------------------------
// The entry

BOOL VuskCntlJrnlView::ReadDayText(LONGLONG nPosi, LONG nSize, CString& strText) {
  // Emptied first so that each failure below leaves an empty text; LoadDayEntry ignores the result
  // and relies on this.
  strText.Empty();
  // The test below subtracts because nPosi + nSize could overflow. In a file of 100 bytes, a block
  // at 90 may have 10 bytes but not 11.
  long long nLength = FileLength(kJrnlFile);
  // Only a block that lies wholly inside the file is read: a record that names bytes beyond
  // it belongs to another file (one restored without its journal) or is damaged.
  if (nSize < 1 || nPosi < 0 || nLength < 0 || nPosi > nLength || nSize > nLength - nPosi) return FALSE;
  std::vector<char> buffer(size_t(nSize) + 1, '\0');
  if (ReadJrnlBlock(kJrnlFile, buffer.data(), size_t(nSize), nPosi) != 0) return FALSE;
  // Every block ends with its zero; bytes that do not are not the day's block (the file
  // grew past a record that once lay beyond its end, or the record is damaged).
  if (buffer[size_t(nSize) - 1] != '\0') return FALSE;
  buffer[size_t(nSize)] = '\0';
  // Copies up to the first zero, so a zero inside the block would end the text there.
  strText = buffer.data();
  return TRUE;
}

// Replaces the editor's text without saving it, so callers run SavePendingDay() first. A day
// without a record, or with an unreadable block, shows as empty.
void VuskCntlJrnlView::LoadDayEntry() {
  if (!m_JrnlCald.GetSafeHwnd() || !m_pDoc) return;
  JrnlDay day = ShownDay();
  CString strText;
  if (FindJrnlEntry(day)) {
    JrnlRcrd_Set& rs = m_pDoc->m_JrnlRcrdSet;
    ReadDayText(rs.m_Posi, rs.m_Size, strText);
  }
  if (m_JrnlEdit.GetSafeHwnd()) {
    m_JrnlEdit.SetWindowText(strText);
    // Loaded text is not typed text: with the flag left set, the next SaveDayEntry() would append
    // the same text as another block.
    m_JrnlEdit.SetModify(FALSE);
  }
  // Remembers whose text the editor holds. By the time a calendar event arrives, ShownDay()
  // already gives the new day, so saving has to go by this one.
  m_EntryDay = day;
}

void VuskCntlJrnlView::SaveDayEntry() {
  if (!m_JrnlEdit.GetSafeHwnd() || !m_JrnlEdit.GetModify() || !m_pDoc || m_EntryDay.nDay == 0) return;
  JrnlRcrd_Set& rs = m_pDoc->m_JrnlRcrdSet;
  if (!rs.IsOpen() || !rs.CanUpdate()) return;
  CString strText;
  m_JrnlEdit.GetWindowText(strText);
  CString strPreview = FirstChars(strText, PREVIEW_LENGTH);
  const JrnlDay& day = m_EntryDay;
  // Edit() below works on the row this search makes current, so nothing may move the recordset in
  // between.
  BOOL bFound = FindJrnlEntry(day);
  // The block goes first: a record is pointed only at a block that is whole in the file. A
  // block that could not be written leaves the record as it was and the editor modified, so
  // that the next chance saves again.
  LONG nSize = strText.GetLength() + 1;
  LONGLONG nPosi = 0;
  // The size counts the closing zero, which ReadDayText() demands as the block's last byte; an
  // empty text is thus a block of one byte. An edited day gets a new block, and its record is then
  // pointed there.
  if (AppendJrnlBlock(kJrnlFile, (LPCTSTR)strText, size_t(nSize), &nPosi) != 0) return;
  if (bFound)
    rs.Edit();
  else
    rs.AddNew();
  rs.SetFieldValue(_T("Size"), Number(nSize));
  CString strPosi;
  // A file position is 64 bits wide, while Number() takes a long, which is 32 bits on some
  // platforms.
  strPosi.Format(_T("%lld"), (long long)nPosi);
  rs.SetFieldValue(_T("Posi"), strPosi);
  // An emptied day keeps its record, with Size 1 and no preview, and so still counts as a day with
  // an entry when the marks are set.
  if (strText.IsEmpty())
    rs.SetFieldValueNull(_T("Entry Preview"));
  else
    rs.SetFieldValue(_T("Entry Preview"), strPreview);
  rs.SetFieldValue(_T("DayIndex"), Number(day.nDay));
  rs.SetFieldValue(_T("MonthIndex"), Number(day.nMonth));
  rs.SetFieldValue(_T("Year"), Number(day.nYear));
  rs.Update();
  // After AddNew() and Update() the new row is not the current one; the bookmark makes the saved
  // row current in both cases.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  // Cleared only once Update() has returned; if it throws, the text still counts as unsaved.
  m_JrnlEdit.SetModify(FALSE);
  // The calendar shows the day's mark at once.
  if (m_JrnlCald.GetSafeHwnd()) {
    JrnlDay shown = ShownDay();
    // The save may come after the calendar has moved on; in another month the same day number
    // would mark the wrong day.
    if (shown.nMonth == day.nMonth && shown.nYear == day.nYear) {
      m_JrnlCald.SetProp42(6);
      m_JrnlCald.SetProp43(short(day.nDay));
      m_JrnlCald.SetProp40(kWithEntry);
    }
  }
}

// Can run after the calendar has moved, since each part saves under the day it remembered when
// loading (m_EntryDay, m_AnswersDay). The entry's save checks the editor's modified flag itself;
// the answers' save has no such check, and without the one here it would add a row for each day
// merely looked at.
void VuskCntlJrnlView::SavePendingDay() {
  SaveDayEntry();
  if (m_bAnswersTyped) SaveDalyAnswers();
}

// Runs 31 searches whatever the month's length, which is why MarkDaysIfStale() avoids needless
// calls. The searches also move the journal recordset, so afterwards its current row need not be
// the shown day's.
void VuskCntlJrnlView::MarkDaysWithEntries() {
  if (!m_JrnlCald.GetSafeHwnd() || !m_pDoc) return;
  JrnlDay shown = ShownDay();
  m_JrnlCald.SetProp42(6);
  for (int nDay = 1; nDay <= 31; ++nDay) {
    CString strFilter;
    strFilter.Format(_T("Year = %d AND MonthIndex = %d AND DayIndex = %d"), shown.nYear, shown.nMonth, nDay);
    m_JrnlCald.SetProp43(short(nDay));
    m_JrnlCald.SetProp40(m_pDoc->m_JrnlRcrdSet.FindFirst(strFilter) ? kWithEntry : kWithout);
  }
  m_MarkedMonth = shown;
  // Any day but 0 tells MarkDaysIfStale() that marks have been set; only the month and year are
  // compared.
  m_MarkedMonth.nDay = 1;
}

void VuskCntlJrnlView::MarkDaysIfStale() {
  JrnlDay shown = ShownDay();
  // Going from 3 May to 9 May of one year keeps the marks and costs no search; going to June sets
  // them anew.
  if (m_MarkedMonth.nDay != 0 && m_MarkedMonth.nMonth == shown.nMonth && m_MarkedMonth.nYear == shown.nYear) return;
  MarkDaysWithEntries();
}

void VuskCntlJrnlView::UpdateDateBanners() {
  if (!m_JrnlCald.GetSafeHwnd()) return;
  CString strDate = m_JrnlCald.GetProp24();
  // The weekday's name is found in two steps: the date's text gives a number, and the number gives
  // the name.
  short nWeekday = m_JrnlCald.Method1005(strDate);
  CString strWeekday = m_JrnlCald.GetProp52(nWeekday);
  JrnlDay day = ShownDay();
  CString strBanner;
  // A month outside 1..12 gives an empty name instead of an index outside kMonths. Month 3, day 5
  // and year 2024 give "March 5, 2024".
  strBanner.Format(_T("%s %d, %d"), day.nMonth >= 1 && day.nMonth <= 12 ? kMonths[day.nMonth - 1] : "",
                   day.nDay, day.nYear);
  if (m_BannerDate.GetSafeHwnd()) {
    m_BannerDate.Method157(1);
    m_BannerDate.Method155(1, _T("000000"), _T("000000"), strBanner);
  }
  if (m_BannerDay.GetSafeHwnd()) {
    m_BannerDay.Method157(1);
    m_BannerDay.Method155(1, _T("000000"), _T("000000"), strWeekday);
  }
}

// ---------------------------------------------------------------------------------------------
// The calendar's events: every setting of its date, and a change of its month before that

void VuskCntlJrnlView::OnCaldEvent1() {
  // Must come before the loads below, which overwrite both the editor's text and the answers of
  // the day being left.
  SavePendingDay();
  if (m_JrnlEdit.GetSafeHwnd()) m_JrnlEdit.SetWindowText(_T(""));
  LoadDayEntry();
  MarkDaysIfStale();
  UpdateDateBanners();
  // SelectDefaultQuestion() shows an element of m_strAnswer, so the new day's answers have to be
  // loaded before it.
  LoadDalyAnswers();
  SelectDefaultQuestion();
}

void VuskCntlJrnlView::OnCaldEvent4() {
  // Pending text is saved here too, as the editor is about to be refilled. The answers stay loaded
  // under m_AnswersDay until OnCaldEvent1() replaces them.
  SavePendingDay();
  if (m_JrnlEdit.GetSafeHwnd()) m_JrnlEdit.SetWindowText(_T(""));
  // The calendar cleared the old month's marks.
  m_MarkedMonth = JrnlDay();
  LoadDayEntry();
  MarkDaysWithEntries();
  UpdateDateBanners();
}

void VuskCntlJrnlView::SetCalendarToday() {
  if (!m_JrnlCald.GetSafeHwnd()) return;
  CTime now = CTime::GetCurrentTime();
  // The day is set last, when its month and year already stand: a 31 has no place in a 30-day
  // month that was shown before.
  m_JrnlCald.SetProp28(short(now.GetMonth()));
  m_JrnlCald.SetProp30(short(now.GetYear()));
  m_JrnlCald.SetProp29(short(now.GetDay()));
}

// ---------------------------------------------------------------------------------------------
// The day before and after

int VuskCntlJrnlView::PreviousDay() {
  JrnlDay day = ShownDay();
  // Gives the day's number only; the month and year are left to PrevDay(). From 1 March 2024 it is
  // DaysInMonth(2, 2024) = 29, from 1 January it is December's 31.
  if (day.nDay > 1) return day.nDay - 1;
  return day.nMonth == 1 ? TCaldView::DaysInMonth(12, day.nYear - 1) : TCaldView::DaysInMonth(day.nMonth - 1, day.nYear);
}

int VuskCntlJrnlView::NextDay() {
  JrnlDay day = ShownDay();
  // Compares with >= so that a day beyond the month's end also leads to 1.
  return day.nDay >= TCaldView::DaysInMonth(day.nMonth, day.nYear) ? 1 : day.nDay + 1;
}

void VuskCntlJrnlView::PrevDay() {
  if (!m_JrnlCald.GetSafeHwnd()) return;
  // The date is read once, before the setters below change what ShownDay() returns; PreviousDay()
  // has to run before them for the same reason.
  JrnlDay day = ShownDay();
  int nDay = PreviousDay();
  int nMonth = day.nMonth, nYear = day.nYear;
  if (day.nDay == 1) {
    if (--nMonth < 1) {
      nMonth = 12;
      // From 1 January of year 0 the step wraps to 31 December 9999, whereas NextDayClick() stops
      // at that end.
      nYear = nYear > 0 ? nYear - 1 : 9999;
    }
  }
  m_JrnlCald.SetProp28(short(nMonth));
  m_JrnlCald.SetProp30(short(nYear));
  m_JrnlCald.SetProp29(short(nDay));
}

void VuskCntlJrnlView::NextDayClick() {
  if (!m_JrnlCald.GetSafeHwnd()) return;
  JrnlDay day = ShownDay();
  int nDay = NextDay();
  int nMonth = day.nMonth, nYear = day.nYear;
  // For a shown day of 1 or more, a result of 1 means that the month was left: 31 December 2023
  // becomes month 13, then 1 January 2024.
  if (nDay == 1) {
    if (++nMonth > 12) {
      nMonth = 1;
      // The calendar ends with the year 9999.
      if (nYear >= 9999) return;
      ++nYear;
    }
  }
  m_JrnlCald.SetProp28(short(nMonth));
  m_JrnlCald.SetProp30(short(nYear));
  m_JrnlCald.SetProp29(short(nDay));
}

// ---------------------------------------------------------------------------------------------
// The daily question

void VuskCntlJrnlView::FillQuestionCombo() {
  if (!m_QuesCombo.GetSafeHwnd()) return;
  // Items are added in array order, because the combo's index is later used directly as an index
  // into m_strAnswer.
  for (const char* question : kQuestions) {
    VARIANT vIndex;
    VariantInit(&vIndex);
    vIndex.vt = VT_I2;
    vIndex.iVal = -1;
    m_QuesCombo.Method301(question, vIndex);
  }
  LoadDalyAnswers();
}

void VuskCntlJrnlView::LoadDalyAnswers() {
  if (!m_JrnlCald.GetSafeHwnd() || !m_pDoc) return;
  JrnlDay day = ShownDay();
  DalyQuesRcrd_Set& rs = m_pDoc->m_DalyQuesRcrdSet;
  if (FindDalyAnswers(day)) {
    // Pairs the record's members with the question index, in the same order as kAnswerFields, so
    // that loading and saving agree.
    const CString* fields[QUESTIONS] = {&rs.m_Ques1_Part1, &rs.m_Ques2_Part1, &rs.m_Ques3_Part1, &rs.m_Ques4_Part1,
                                        &rs.m_Ques5_Part1, &rs.m_Ques6_Part1, &rs.m_Ques7_Part1};
    for (int i = 0; i < QUESTIONS; ++i) m_strAnswer[i] = *fields[i];
  } else {
    // Without a record for the day, the answers of the day before would otherwise stay and be
    // shown as this day's.
    for (CString& answer : m_strAnswer) answer.Empty();
  }
  // SaveDalyAnswers() writes under this day, even when the calendar already shows another.
  m_AnswersDay = day;
  m_bAnswersTyped = FALSE;
}

void VuskCntlJrnlView::SaveDalyAnswers() {
  if (!m_JrnlCald.GetSafeHwnd() || !m_pDoc || m_AnswersDay.nDay == 0) return;
  DalyQuesRcrd_Set& rs = m_pDoc->m_DalyQuesRcrdSet;
  if (!rs.IsOpen() || !rs.CanUpdate()) return;
  const JrnlDay& day = m_AnswersDay;
  if (FindDalyAnswers(day))
    rs.Edit();
  else
    rs.AddNew();
  // Each save writes the whole set of answers, so one that was cleared becomes null in an existing
  // row too.
  for (int i = 0; i < QUESTIONS; ++i) {
    if (m_strAnswer[i].IsEmpty())
      rs.SetFieldValueNull(kAnswerFields[i]);
    else
      rs.SetFieldValue(kAnswerFields[i], m_strAnswer[i]);
  }
  rs.SetFieldValue(_T("DayIndex"), Number(day.nDay));
  rs.SetFieldValue(_T("MonthIndex"), Number(day.nMonth));
  rs.SetFieldValue(_T("YearIndex"), Number(day.nYear));
  rs.Update();
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  m_bAnswersTyped = FALSE;
}

int VuskCntlJrnlView::LoadDefaultQuestion() {
  PassWordRcrd_Set rs;
  rs.Open(dbOpenDynaset);
  // Here -1 means no default: it is returned for a table without rows and for a null field, and
  // OnMakeDefault() stores it when the box is unticked.
  int nDefault = -1;
  if (!(rs.IsBOF() && rs.IsEOF())) {
    rs.MoveFirst();
    // A null field is no default.
    COleVariant value = rs.GetFieldValue(_T("DefaultDailyQuestion"));
    if (value.vt != VT_NULL && value.vt != VT_EMPTY) nDefault = int(rs.m_DefaultDailyQuestion);
  }
  rs.Close();
  return nDefault;
}

void VuskCntlJrnlView::SelectDefaultQuestion() {
  m_nDefaultQues = LoadDefaultQuestion();
  // A stored number that names no question is no default.
  if (m_nDefaultQues < 0 || m_nDefaultQues >= QUESTIONS) m_nDefaultQues = -1;
  // Without a default, a question is drawn anew at each call; with seven questions a draw of 41
  // gives 41 % 7 = 6, the last one.
  int nIndex = m_nDefaultQues != -1 ? m_nDefaultQues : crt::rand() % QUESTIONS;
  if (!m_QuesCombo.GetSafeHwnd()) return;
  m_QuesCombo.SetProp78(nIndex);
  // Called directly, so that the answer appears without depending on a change event from the
  // combo.
  ShowDalyAnswer(nIndex);
}

// An index outside the questions, such as -1 for no selection, shows an empty answer.
void VuskCntlJrnlView::ShowDalyAnswer(int nIndex) {
  if (!m_QuesCombo.GetSafeHwnd()) return;
  if (m_AnswerEdit.GetSafeHwnd())
    m_AnswerEdit.SetWindowText(nIndex >= 0 && nIndex < QUESTIONS ? m_strAnswer[nIndex] : CString());
  ShowDefaultMark(nIndex);
}

void VuskCntlJrnlView::ShowDefaultMark(int nIndex) {
  if (!m_MakeDefault.GetSafeHwnd()) return;
  // The test against -1 keeps an index of -1 from matching "no default" and ticking the box.
  m_MakeDefault.SetCheck(m_nDefaultQues != -1 && nIndex == m_nDefaultQues ? BST_CHECKED : BST_UNCHECKED);
}

// A null pointer counts as the first question.
void VuskCntlJrnlView::OnQuesChange(long* pIndex) { ShowDalyAnswer(pIndex ? int(*pIndex) : 0); }

void VuskCntlJrnlView::OnMakeDefault() {
  m_nDefaultQues = m_MakeDefault.GetCheck() == BST_CHECKED ? int(m_QuesCombo.GetProp78()) : -1;
  PassWordRcrd_Set rs;
  rs.Open(dbOpenDynaset);
  // With no row there is nothing to store the choice in; it then lasts only until
  // SelectDefaultQuestion() reads the table again.
  if (!(rs.IsBOF() && rs.IsEOF())) {
    rs.MoveFirst();
    rs.Edit();
    rs.SetFieldValue(_T("DefaultDailyQuestion"), Number(m_nDefaultQues));
    rs.Update();
  }
  rs.Close();
}
