#include "planner/dialogs/SetRmndDilg.h"

#include <cstdlib>

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"
#include "planner/res/resource.h"

namespace {

// "0%d" below 10, "%d" from 10 on.
CString TwoDigits(int n) {
  CString s;
  s.Format(n < 10 ? _T("0%d") : _T("%d"), n);
  return s;
}

// atoi's reading of the characters from..from+n of a text (0 where there are none).
int NumberAt(const CString& str, int from, int n) { return std::atoi(str.Mid(from, n)); }

// A yyyymmdd day as its digits read it: the year the first four, the month the next two, the
// day the last two. Invalid when that is no day.
COleDateTime DayOf(long lDay) {
  CString s;
  s.Format(_T("%d"), (int)lDay);
  COleDateTime day;
  if (s.GetLength() < 8)
    day.SetStatus(COleDateTime::invalid);
  else
    day.SetDate(NumberAt(s, 0, 4), NumberAt(s, 4, 2), std::atoi(s.Right(2)));
  return day;
}

// A time of day from the hours of its first two characters and the minutes of the third and
// fourth (four or six digits); a text that is no time of day shows as midnight.
COleDateTime TimeOf(int nHour, int nMinute) {
  COleDateTime t;
  if (t.SetDateTime(2000, 1, 1, nHour, nMinute, 0) != 0) t.SetDateTime(2000, 1, 1, 0, 0, 0);
  return t;
}

}  // namespace

BEGIN_MESSAGE_MAP(SetRmndDilg, CDialog)
  ON_BN_CLICKED(IDC_SETRMND_REMIND, OnRemindMe)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

SetRmndDilg::SetRmndDilg(CWnd* pParent)
    : CDialog(IDD_SETRMND_DILG, pParent), m_pView(nullptr), m_pDocu(nullptr), m_nTaskIden(-1) {}

void SetRmndDilg::SetRmndDilgPassDocu(VuskCntlPlnrView* pView, CPlovDoc* pDocu, int nTaskIden) {
  m_pView = pView;
  m_pDocu = pDocu;
  m_nTaskIden = nTaskIden;
}

void SetRmndDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SETRMND_PLAN_DATE, m_PlanDate);
  DDX_Control(pDX, IDC_SETRMND_REMIND, m_RemindMe);
  DDX_Control(pDX, IDC_SETRMND_PLAN_TIME, m_PlanTime);
  DDX_Control(pDX, IDC_SETRMND_TIME, m_RmndTime);
  DDX_Control(pDX, IDC_SETRMND_DATE, m_RmndDate);
  DDX_Control(pDX, IDC_SETRMND_POSTER, m_Poster);
}

BOOL SetRmndDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Brush.CreateSolidBrush(kDilgBackColor);
  if (!m_pDocu) return TRUE;
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  COleDateTime planDay = DayOf(rs.m_StartDate);
  if (planDay.GetStatus() == COleDateTime::valid) m_PlanDate.SetTime(planDay);
  const int nStartHour = NumberAt(rs.m_StartTime, 0, 2), nStartMinute = NumberAt(rs.m_StartTime, 2, 2);
  m_PlanTime.SetTime(TimeOf(nStartHour, nStartMinute));

  if (rs.m_Reminder != 0) {
    m_RmndTime.SetTime(TimeOf(NumberAt(rs.m_ReminderTime, 0, 2), NumberAt(rs.m_ReminderTime, 2, 2)));
  } else {
    // Half an hour ahead of a start on the hour or the half hour; midnight stays.
    int nHour = nStartHour, nMinute = nStartMinute;
    if (nMinute == 30) {
      nMinute = 0;
    } else if (nMinute == 0 && nHour != 0) {
      nHour -= 1;
      nMinute = 30;
    }
    m_RmndTime.SetTime(TimeOf(nHour, nMinute));
  }
  // A stored day that is no day gives way to the task's own.
  COleDateTime rmndDay = rs.m_Reminder != 0 ? DayOf(rs.m_RmndDate) : planDay;
  if (rmndDay.GetStatus() != COleDateTime::valid) rmndDay = planDay;
  if (rmndDay.GetStatus() == COleDateTime::valid) m_RmndDate.SetTime(rmndDay);

  EnableRmndCtls(rs.m_Reminder != 0 ? BST_CHECKED : BST_UNCHECKED);
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;  // the focus goes to the first control, the "Remind me" box
}

void SetRmndDilg::EnableRmndCtls(int nCheck) {
  m_RemindMe.SetCheck(nCheck);
  m_RmndDate.EnableWindow(nCheck == BST_CHECKED);
  m_RmndTime.EnableWindow(nCheck == BST_CHECKED);
}

void SetRmndDilg::OnRemindMe() { EnableRmndCtls((int)m_RemindMe.SendMessage(BM_GETCHECK)); }

void SetRmndDilg::SaveRmnd(int nCheck) {
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  rs.Edit();
  if (nCheck != BST_CHECKED) {
    rs.SetFieldValue(_T("Reminder"), _T("0"));
  } else {
    COleDateTime day, time;
    m_RmndDate.GetTime(day);
    m_RmndTime.GetTime(time);
    CString strOn, strDay, strTime;
    strOn.Format(_T("%d"), 1);
    strDay.Format(_T("%d%s%s"), day.GetYear(), (LPCTSTR)TwoDigits(day.GetMonth()), (LPCTSTR)TwoDigits(day.GetDay()));
    strTime.Format(_T("%s%s"), (LPCTSTR)TwoDigits(time.GetHour()), (LPCTSTR)TwoDigits(time.GetMinute()));
    rs.SetFieldValue(_T("Reminder"), strOn);
    rs.SetFieldValue(_T("RmndDate"), strDay);
    rs.SetFieldValue(_T("ReminderTime"), strTime);
  }
  rs.Update();
  // Whoever announces due reminders hears of it, whatever changed; its answer is not awaited.
  DWORD dwRecipients = BSM_APPLICATIONS;
  // The application registered the message at start-up; registering it again gives its number.
  ::BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_NOTIMEOUTIFNOTHUNG, &dwRecipients,
                            ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE"), 0, 0);
}

void SetRmndDilg::OnOK() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  if (m_pDocu) SaveRmnd((int)m_RemindMe.SendMessage(BM_GETCHECK));
  CDialog::OnOK();
}

HBRUSH SetRmndDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_Brush);
  return hbr ? hbr : CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void SetRmndDilg::OnDestroy() {
  m_Brush.DeleteObject();
  CDialog::OnDestroy();
}
