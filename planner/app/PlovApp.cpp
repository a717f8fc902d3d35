#include "planner/app/PlovApp.h"

#include "planner/data/restore_guard.h"
#include "engine/log/engine_log.h"

#include <cstring>
#include <strings.h>

#include "planner/app/AboutDlg.h"
#include "planner/app/MainFrm.h"
#include "planner/data/PlovDoc.h"
#include "planner/app/SplashWnd.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/lines/char_lines.h"
#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"
#include "planner/res/resource.h"

#include <afxdisp.h>

CPlovApp theApp;
UINT g_uUpdateReminderMsg = 0;

BEGIN_MESSAGE_MAP(CPlovApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// No name of its own: the title comes from the string table.
CPlovApp::CPlovApp() {}

void ReadCdRootOption(char* lpCmdLine) {
  if (!lpCmdLine) return;
  char* words[20];
  int n = SplitArgs(lpCmdLine, words, 20);
  for (int i = 0; i < n; ++i) {
    if (strncasecmp(words[i], "/cd=", 4) != 0) continue;
    // the root holds at most 63 characters: a longer value is cut
    std::strncpy(g_szCdRoot, words[i] + 4, sizeof g_szCdRoot - 1);
    g_szCdRoot[sizeof g_szCdRoot - 1] = '\0';
  }
}

BOOL CPlovApp::InitInstance() {
  AfxEnableControlContainer();
  g_uUpdateReminderMsg = ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE");
  Enable3dControlsStatic();
  SetRegistryKey("Kaldrune Inc");
  LoadStdProfileSettings(4);

  CCommandLineInfo cmdInfo;
  ReadCdRootOption(m_lpCmdLine);
  SplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);

  // The frame builds all four pages itself; the template's view class only completes it.
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPlovDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(VuskCntlAdBkView)));

  SndInit(22050, 8, 0, 13, 650, 2.5f, 0);  // without a driver the planner runs silently

  // A restore stopped midway leaves its safety pair to be put back before anything reads the data.
  if (RecoverInterruptedRestore()) LogMessage("An unfinished restore was undone: the data is as it was before it.");

  if (RunStartupPasswordDialog() != IDOK) return FALSE;

  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;

  PlayCharLine(".\\audio", 11, 174, 0);
  m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

BOOL CPlovApp::PreTranslateMessage(MSG* pMsg) {
  if (SplashWnd::PreTranslateAppMessage(pMsg)) return TRUE;
  return CWinApp::PreTranslateMessage(pMsg);
}

int CPlovApp::ExitInstance() {
  SndShutdown();
  return CWinApp::ExitInstance();
}

void CPlovApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
