#include "planner/dialogs/RmndDilg.h"

#include <afxdlgs.h>
#include <afxocx.h>

#include <cstdlib>

#include "engine/sound/engine_sound.h"
#include "planner/data/PlovDoc.h"
#include "planner/res/resource.h"

namespace {

const char kNoDocu[] = "You must call RmndDilgPassDocu(CPlovDoc *Docu) \nbefore calling DoModal()";
const char kSoundPrompt[] = "Enter or browse to find sound file";
const char kTextPrompt[] = "Enter reminder text here";

// "0%d" below 10, "%d" from 10 on.
CString TwoDigits(int n) {
  CString s;
  s.Format(n < 10 ? "0%d" : "%d", n);
  return s;
}

// Hours from the first two characters of a time text, minutes from the third and fourth;
// what is not a number reads as 0.
COleDateTime TimeOfText(const CString& text) {
  int h = std::atoi(text.Left(2));
  int m = std::atoi(text.Mid(2, 2));
  if (h < 0 || h > 23) h = 0;
  if (m < 0 || m > 59) m = 0;
  return COleDateTime(2000, 1, 1, h, m, 0);
}

// A yyyymmdd day into the picker; a number that is no day leaves the picker as it is.
void SetDay(CDateTimeCtrl& picker, long yyyymmdd) {
  COleDateTime day((int)(yyyymmdd / 10000), (int)(yyyymmdd / 100 % 100), (int)(yyyymmdd % 100), 0, 0, 0);
  if (yyyymmdd > 0 && day.GetStatus() == COleDateTime::valid) picker.SetTime(day);
}

}  // namespace

BEGIN_MESSAGE_MAP(RmndDilg, CDialog)
  ON_BN_CLICKED(IDOK, OnOK)
  ON_BN_CLICKED(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(RmndDilg, CDialog)
  ON_EVENT(RmndDilg, IDC_RMND_BROWSE, -600, OnBrowse, VTS_NONE)
END_EVENTSINK_MAP()

RmndDilg::RmndDilg(CWnd* pParent) : CDialog(IDD_RMND_DILG, pParent), m_pDocu(nullptr) {}
RmndDilg::~RmndDilg() = default;

void RmndDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RMND_TASK_PREV, m_TaskPrev);
  DDX_Control(pDX, IDC_RMND_SOUND, m_SoundFile);
  DDX_Control(pDX, IDC_RMND_TIME, m_Time);
  DDX_Control(pDX, IDC_RMND_DAY, m_Day);
  DDX_Control(pDX, IDC_RMND_TEXT, m_Text);
  DDX_Control(pDX, IDC_RMND_BROWSE, m_Browse);
}

BOOL RmndDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_pDocu) {
    MessageBox(kNoDocu, "Error", MB_OK);
    EndDialog(-1);
    return TRUE;
  }
  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  m_TaskPrev.SetWindowText(rs.m_TaskName);
  if (rs.m_Reminder != 0) {
    m_SoundFile.SetWindowText(rs.m_ReminderSound);
    m_Text.SetWindowText(rs.m_ReminderText);
    m_Time.SetTime(TimeOfText(rs.m_ReminderTime));
    SetDay(m_Day, rs.m_RmndDate);
  } else {
    m_SoundFile.SetWindowText(kSoundPrompt);
    m_Text.SetWindowText(kTextPrompt);
    m_Time.SetTime(TimeOfText(rs.m_StartTime));
    SetDay(m_Day, rs.m_StartDate);
  }
  PlaySfx(".\\Audio", 11);
  return TRUE;  // the focus goes to the sound file, the first control that takes it
}

void RmndDilg::OnBrowse() {
  CFileDialog dlg(TRUE, nullptr, "*.wav", OFN_HIDEREADONLY | OFN_NOCHANGEDIR, "*.wav", this);
  if (dlg.DoModal() == IDOK) m_SoundFile.SetWindowText(dlg.GetPathName());
}

void RmndDilg::SaveRmnd() {
  COleDateTime day, time;
  m_Day.GetTime(day);
  m_Time.GetTime(time);
  CString text, sound;
  m_Text.GetWindowText(text);
  m_SoundFile.GetWindowText(sound);

  CString date, at;
  date.Format("%d%s%s", day.GetYear(), (LPCTSTR)TwoDigits(day.GetMonth()), (LPCTSTR)TwoDigits(day.GetDay()));
  at.Format("%s%s00", (LPCTSTR)TwoDigits(time.GetHour()), (LPCTSTR)TwoDigits(time.GetMinute()));

  PlnrRcrd_Set& rs = m_pDocu->m_PlnrRcrdSet;
  rs.Edit();
  rs.SetFieldValue("Reminder", "1");
  rs.SetFieldValue("RmndDate", date);
  rs.SetFieldValue("ReminderTime", at);
  rs.SetFieldValue("ReminderText", text);
  rs.SetFieldValue("ReminderSound", sound);
  rs.Update();
}

void RmndDilg::OnOK() {
  if (!m_pDocu) return;
  SaveRmnd();
  // Whoever announces due reminders hears of the change; nothing in the planner listens.
  DWORD recipients = BSM_APPLICATIONS;
  ::BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_NOTIMEOUTIFNOTHUNG, &recipients,
                            ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE"), 0, 0);
  PlaySfx(".\\Audio", 10);
  EndDialog(IDOK);
}

void RmndDilg::OnCancel() {
  PlaySfx(".\\Audio", 10);
  EndDialog(IDCANCEL);
}
