#pragma once
// State the class library keeps for the one program module, and helpers shared by its files.
#include <afx.h>

class CWinApp;

struct AfxModuleState {
  CWinApp* pCurrentWinApp = nullptr;
  HINSTANCE hCurrentInstanceHandle = nullptr;
  HINSTANCE hCurrentResourceHandle = nullptr;
  LPCTSTR lpszCurrentAppName = nullptr;
};

AfxModuleState& AfxState();

// The owner and caption of the library's message boxes: the main window and the program's title.
HWND AfxMessageBoxOwner();
LPCTSTR AfxMessageBoxCaption();
