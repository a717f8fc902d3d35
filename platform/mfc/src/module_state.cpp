/*
 * Keeps the library's module and thread state in function-local statics, created on first use so
 * that static initialisers may call in early. The handle getters fall back to the program's module
 * while none is set.
 */
#include "platform/mfc/src/afx_impl.h"

AfxModuleState& AfxState() {
  static AfxModuleState state;
  return state;
}

AfxThreadState& AfxThread() {
  static AfxThreadState state;
  return state;
}

// Before AfxWinInit (tests, static initialisers) the program's own module is meant.
HINSTANCE AFXAPI AfxGetInstanceHandle() {
  HINSTANCE h = AfxState().hCurrentInstanceHandle;
  return h ? h : AfxProgramModule();
}
HINSTANCE AFXAPI AfxGetResourceHandle() {
  HINSTANCE h = AfxState().hCurrentResourceHandle;
  return h ? h : AfxProgramModule();
}
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { AfxState().hCurrentResourceHandle = hInstResource; }
