#include "afx_impl.h"

AfxModuleState& AfxState() {
  static AfxModuleState state;
  return state;
}

HINSTANCE AFXAPI AfxGetInstanceHandle() { return AfxState().hCurrentInstanceHandle; }
HINSTANCE AFXAPI AfxGetResourceHandle() { return AfxState().hCurrentResourceHandle; }
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { AfxState().hCurrentResourceHandle = hInstResource; }
