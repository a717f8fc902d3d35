#pragma once
// The planner's application object: start-up behind the password, the splash relay, the about
// box and the sound engine's shutdown at exit.
#include <afxwin.h>

class CPlovApp : public CWinApp {
 public:
  CPlovApp();

  BOOL InitInstance() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  int ExitInstance() override;

  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};

extern CPlovApp theApp;

// The identifier of the registered message "MY_UPDATE_REMINDER_MESSAGE".
extern UINT g_uUpdateReminderMsg;

// Takes the CD root from a "/cd=" word (any case) of the command line, which it cuts into words
// in place; the last such word of the first twenty wins.
void ReadCdRootOption(char* lpCmdLine);

// The password dialog in its start-up mode: IDOK lets the program start, anything else ends it.
// Provided with the password dialog; the program cannot be built without it.
int RunStartupPasswordDialog();
