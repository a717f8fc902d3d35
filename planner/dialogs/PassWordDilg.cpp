/*
 * Guards the planner with a password, or with the answer to a hint question, and also sets a new
 * one. OnInitDialog opens the password record and settles the mode: 0 when no password exists yet,
 * 1 to check one, 2 to replace one. OnOK branches on that mode to SetNewPassWord or CheckPassWord.
 * Both compare or store hashes and go through WriteRecord, which also saves the "remember" choice.
 * The dialog ends with 1 on success and -1 after the third wrong try, with the record closed
 * first.
 */
#include "planner/dialogs/PassWordDilg.h"

#include "planner/dialogs/MsgDilg.h"
#include "planner/lines/char_lines.h"
#include "planner/dialogs/dilg_colors.h"
#include "engine/log/engine_log.h"
#include "engine/sound/engine_sound.h"
#include "planner/dialogs/password_hash.h"
#include "planner/res/resource.h"

// A global and not a member, so making a new dialog object does not start the count again.
int g_nPassWordTries = 0;

namespace {

// What "Remember Password" shows in the password field: the stored form cannot be turned back
// into the password, so the field holds characters no key types and OK accepts them untouched.
const char kRememberedFiller[] = "\x01\x01\x01\x01\x01\x01\x01\x01";

// Cuts at 255, the same length to which OnInitDialog cuts the stored values; the limits set on the
// edits, 49 and 200, are lower.
CString FieldText(CWnd& field) {
  CString text;
  field.GetWindowText(text);
  return text.Left(255);
}

}  // namespace

PassWordDilg::PassWordDilg(CWnd* pParent)
    : CDialog(IDD_PASSWORD_DILG, pParent),
      m_nMode(0),
      m_bRememberPassWord(FALSE),
      m_PassWordRcrdSet(nullptr),
      m_bFillerShown(FALSE) {}

BEGIN_MESSAGE_MAP(PassWordDilg, CDialog)
  ON_BN_CLICKED(IDC_PWD_HINT_BUTTON, OnHintQues)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_PWD_REMEMBER, OnRememberPassWord)
END_MESSAGE_MAP()

void PassWordDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PWD_PASSWORD, m_PassWord);
  DDX_Control(pDX, IDC_PWD_CONFIRM, m_Confirm);
  DDX_Control(pDX, IDC_PWD_REMEMBER, m_Remember);
  DDX_Control(pDX, IDC_PWD_HINT_QUES, m_HintQues);
  DDX_Control(pDX, IDC_PWD_HINT_ANSR, m_HintAnsr);
  DDX_Control(pDX, IDOK, m_OkBtn);
  DDX_Control(pDX, IDC_PWD_HINT_BUTTON, m_HintBtn);
  DDX_Control(pDX, IDC_PWD_PASSWORD_LABEL, m_PassWordLabel);
  DDX_Control(pDX, IDC_PWD_CONFIRM_LABEL, m_ConfirmLabel);
  DDX_Control(pDX, IDC_PWD_HINT_QUES_LABEL, m_HintQuesLabel);
  DDX_Control(pDX, IDC_PWD_HINT_ANSR_LABEL, m_HintAnsrLabel);
}

BOOL PassWordDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_HintAnsr.LimitText(200);
  m_HintQues.LimitText(200);
  m_PassWord.LimitText(49);
  m_Confirm.LimitText(49);
  m_Brush.CreateSolidBrush(kDilgBackColor);
  // Cleared at each showing; only EnterPassWordLayout sets it, after it has really put the filler
  // in the field.
  m_bFillerShown = FALSE;

  // A dialog shown again after Cancel still has the record open from before.
  if (m_PassWordRcrdSet.IsOpen()) m_PassWordRcrdSet.Close();
  m_PassWordRcrdSet.Open();
  // The first record is the one in use; WriteRecord goes to it as well.
  m_PassWordRcrdSet.MoveFirst();

  m_bRememberPassWord = m_PassWordRcrdSet.m_Remember_Password != 0;
  m_Remember.SetCheck(m_bRememberPassWord);
  // Both values are hashes, kept for CheckPassWord to test what is typed against.
  m_strPassWord = m_PassWordRcrdSet.m_PassWord.Left(255);
  m_strHintAnsr = m_PassWordRcrdSet.m_Hint_Ansr.Left(255);

  // The first run chooses the password; so does a record that says a password is set but
  // holds no hash of one, since nothing could ever match it.
  if (m_nMode != 2 && (m_PassWordRcrdSet.m_Password_Set == 0 || m_strPassWord.IsEmpty())) {
    m_nMode = 0;
    NewPassWordLayout();
    return TRUE;
  }
  // Mode 0 with a password on record becomes 1; a requested mode 2 is left alone by both tests.
  if (m_nMode == 0) m_nMode = 1;
  if (m_nMode == 2) {
    NewPassWordLayout();
    return TRUE;
  }
  EnterPassWordLayout();
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void PassWordDilg::NewPassWordLayout() {
  m_ConfirmLabel.ShowWindow(SW_SHOW);
  m_Confirm.ShowWindow(SW_SHOW);
  m_ConfirmLabel.SetWindowText("Please re-enter NEW password");
  m_PassWordLabel.SetWindowText("Please enter a NEW password");
  m_HintQuesLabel.ShowWindow(SW_SHOW);
  m_HintQues.ShowWindow(SW_SHOW);
  m_HintQues.SetReadOnly(FALSE);
  m_HintAnsrLabel.ShowWindow(SW_SHOW);
  m_HintAnsr.ShowWindow(SW_SHOW);
  m_HintAnsr.SetReadOnly(FALSE);
  m_HintQuesLabel.SetWindowText("Enter a NEW hint question here");
  m_HintAnsrLabel.SetWindowText("Enter the answer to your hint question");
  m_HintBtn.ShowWindow(SW_HIDE);
}

void PassWordDilg::EnterPassWordLayout() {
  if (m_bRememberPassWord) {
    m_PassWord.SetWindowText(kRememberedFiller);
    // Marks the filler as unedited, so that a later change by the user can be told apart from this
    // call.
    m_PassWord.SetModify(FALSE);
    m_bFillerShown = TRUE;
  }
  m_ConfirmLabel.ShowWindow(SW_HIDE);
  m_Confirm.ShowWindow(SW_HIDE);
  m_PassWordLabel.SetWindowText("Please enter password");
  m_HintQuesLabel.ShowWindow(SW_HIDE);
  m_HintQues.ShowWindow(SW_HIDE);
  m_HintQues.SetReadOnly(TRUE);
  m_HintAnsrLabel.ShowWindow(SW_HIDE);
  m_HintAnsr.ShowWindow(SW_HIDE);
  m_HintAnsr.SetReadOnly(FALSE);
  m_HintBtn.ShowWindow(SW_SHOW);
}

// Reveals the stored question for reading only and opens the answer field; the answer itself is
// tested when OK is pressed.
void PassWordDilg::OnHintQues() {
  m_HintQuesLabel.ShowWindow(SW_SHOW);
  m_HintQues.ShowWindow(SW_SHOW);
  m_HintQues.SetReadOnly(TRUE);
  m_HintQues.SetWindowText(m_PassWordRcrdSet.m_Hint);
  m_HintAnsrLabel.ShowWindow(SW_SHOW);
  m_HintAnsr.ShowWindow(SW_SHOW);
  m_HintAnsr.SetReadOnly(FALSE);
}

void PassWordDilg::OnRememberPassWord() { m_bRememberPassWord = m_Remember.GetCheck() != 0; }

void PassWordDilg::OnOK() {
  if (m_nMode == 1)
    CheckPassWord();
  else
    SetNewPassWord();  // mode 0 here means no password was ever set
}

// Checks the four fields in turn and reports the first problem only, leaving the dialog open with
// what was typed. Used for the first password (mode 0) and for a replacement (mode 2).
void PassWordDilg::SetNewPassWord() {
  m_bRememberPassWord = m_Remember.GetCheck() != 0;
  CString strPassWord = FieldText(m_PassWord);
  CString strHintAnsr = FieldText(m_HintAnsr);
  CString strConfirm = FieldText(m_Confirm);
  CString strHint = FieldText(m_HintQues);

  const char* problem = nullptr;
  if (strPassWord.IsEmpty())
    problem = "You must enter a password.";
  else if (!SameButForCase(strPassWord, strConfirm))
    problem = "Password and confirmation do not match, please re - enter.";
  else if (strHint.IsEmpty())
    problem = "You must enter a hint question.";
  else if (strHintAnsr.IsEmpty())
    problem = "You must enter a hint answer.";
  if (problem) {
    MessageBox(problem, "Attention", MB_OK);
    return;
  }

  // Both hashes are made before anything is written, so the record cannot end up with a new
  // password beside an old hint answer.
  CString strStoredPassWord = HashSecret(strPassWord);
  CString strStoredHintAnsr = HashSecret(strHintAnsr);
  if (strStoredPassWord.IsEmpty() || strStoredHintAnsr.IsEmpty()) {
    LogMessage("The new password was not stored: its hash could not be made.\n");
    TellHashFailed("I couldn't lock up your new password just now. Nothing was changed, so try again in a moment.");
    return;  // nothing written; the dialog stays as typed
  }
  WriteRecord(TRUE, strStoredPassWord, strHint, strStoredHintAnsr);
  CloseRecordSet();
  EndDialog(1);
}

// True only if the filler was put in at this showing, the edit reports no change, and the text
// still equals it.
BOOL PassWordDilg::PlaceholderUntouched() {
  return m_bFillerShown && !m_PassWord.GetModify() && FieldText(m_PassWord) == kRememberedFiller;
}

// Accepts either the password or the hint answer. A match closes the dialog with 1, a check that
// could not be made leaves it open without counting a try, and anything else counts as a wrong
// try.
void PassWordDilg::CheckPassWord() {
  CString strTyped = FieldText(m_PassWord);
  CString strTypedAnsr = FieldText(m_HintAnsr);
  BOOL bFiller = PlaceholderUntouched();
  m_bRememberPassWord = m_Remember.GetCheck() != 0;

  SecretCheck byPassWord = bFiller ? SECRET_MATCH : CheckSecret(strTyped, m_strPassWord);
  // The answer is checked only when the password did not match; after a match, SECRET_NO_MATCH
  // merely stands for "not asked".
  SecretCheck byHintAnsr = byPassWord == SECRET_MATCH ? SECRET_NO_MATCH : CheckSecret(strTypedAnsr, m_strHintAnsr);
  // A failed check matters only when nothing matched: if the password check fails but the hint
  // answer matches, the user still gets in.
  if (byPassWord != SECRET_MATCH && byHintAnsr != SECRET_MATCH &&
      (byPassWord == SECRET_CHECK_FAILED || byHintAnsr == SECRET_CHECK_FAILED)) {
    // not a wrong password: the check itself could not be made
    LogMessage("The password could not be checked: its hash could not be made.\n");
    TellHashFailed("I couldn't check your password just now. Give it another try in a moment.");
    return;
  }
  if (byPassWord == SECRET_MATCH || byHintAnsr == SECRET_MATCH) {
    PlayCharLine(".\\audio", 16, 0, 0);
    // With FALSE the three texts are ignored and only the "remember" choice is saved.
    WriteRecord(FALSE, CString(), CString(), CString());
    CloseRecordSet();
    EndDialog(1);
    return;
  }

  // The first and second wrong tries each play a line and leave the dialog open. From the third
  // on, a message follows, the record is closed and the result is -1.
  ++g_nPassWordTries;
  if (g_nPassWordTries == 1) {
    PlayCharLine(".\\audio", 14, 0, 0);
  } else if (g_nPassWordTries == 2) {
    PlayCharLine(".\\audio", 15, 0, 0);
  } else {
    PlayCharLine(".\\audio", 13, 0, 0);
    MessageBox("You're outta there!", "", MB_OK);
    CloseRecordSet();
    EndDialog(-1);
  }
}

void PassWordDilg::TellHashFailed(const char* text) {
  MsgDilg dlg;
  dlg.SetText(text);
  dlg.DoModal();
}

// Changes the first record. The "remember" choice is written each time, the password, question and
// answer only with bNewPassWord, so an ordinary login leaves them as they are.
void PassWordDilg::WriteRecord(BOOL bNewPassWord, const CString& strPassWord, const CString& strHint,
                               const CString& strHintAnsr) {
  m_PassWordRcrdSet.MoveFirst();
  m_PassWordRcrdSet.Edit();
  if (bNewPassWord) {
    m_PassWordRcrdSet.m_PassWord = strPassWord;
    m_PassWordRcrdSet.m_Hint = strHint;
    // Set along with the hash, because OnInitDialog asks for a new password if either is missing.
    m_PassWordRcrdSet.m_Password_Set = 1;
    m_PassWordRcrdSet.m_Hint_Ansr = strHintAnsr;
  }
  m_PassWordRcrdSet.m_Remember_Password = m_bRememberPassWord ? 1 : 0;
  m_PassWordRcrdSet.Update();
  m_PassWordRcrdSet.SetBookmark(m_PassWordRcrdSet.GetLastModifiedBookmark());
}

void PassWordDilg::CloseRecordSet() {
  // The test allows a call when the record is already closed.
  if (m_PassWordRcrdSet.IsOpen()) m_PassWordRcrdSet.Close();
}

HBRUSH PassWordDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, m_Brush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void PassWordDilg::OnDestroy() {
  PlaySfx(".\\Audio", SFX_DIALOG_CLOSE);
  m_Brush.DeleteObject();
  CDialog::OnDestroy();
}
