// The settings dialog: scene, frames per second and "Sound Off".
#include "saver/shell/saver_shell.h"
#include "saver/util/saver_state.h"
#include "win_ctl.h"
#include "win_res.h"
#include "windows.h"

// Fills the dialog's controls from the stored settings and, on OK, reads them back into the
// globals and saves them; Cancel writes nothing. The common controls are registered here because
// the speed slider is one of them.
BOOL WINAPI RegisterDialogClasses(HINSTANCE) {
  InitCommonControls();
  return TRUE;
}

BOOL WINAPI ScreenSaverConfigureDialog(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  HWND combo = GetDlgItem(dialog, IDC_SAVER_SCENE);
  HWND slider = GetDlgItem(dialog, IDC_SAVER_SPEED);
  HWND check = GetDlgItem(dialog, IDC_SAVER_SOUNDOFF);
  switch (msg) {
    case WM_INITDIALOG:
      LoadSettings();
      // By index, so the sorted list keeps this order.
      SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Paint Ball"));
      SendMessageA(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("School"));
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(g_nScene), 0);
      SendMessageA(check, BM_SETCHECK, static_cast<WPARAM>(g_bSoundOff), 0);
      SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELONG(8, 20));
      // The slider counts frames per second while the setting is milliseconds per frame: 84 gives
      // 11.9, rounded to 12.
      SendMessageA(slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(static_cast<int>(1000.0 / g_nFrameMs + 0.5)));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        g_nScene = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        int p = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
        g_bSoundOff = static_cast<int>(SendMessageA(check, BM_GETCHECK, 0, 0));
        g_nFrameMs = p;
        // The reverse conversion, also rounded: 8 gives 125 ms, 12 gives 83 and 20 gives 50. A
        // position of 0 is kept out of the division.
        if (p != 0) g_nFrameMs = static_cast<int>(1000.0 / p + 0.5);
        SaveSettings();
        EndDialog(dialog, TRUE);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, FALSE);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
