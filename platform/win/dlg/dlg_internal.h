#pragma once
// The dialog manager's record of each dialog window.
#include <map>

#include "win_ctl.h"

namespace windlg {

struct Dialog {
  HWND hwnd = nullptr;
  DLGPROC proc = nullptr;
  HFONT font = nullptr;
  bool ownsFont = false;
  int baseX = 0;  // dialog base units of the template's font, pixels per 4 x units
  int baseY = 0;  // and per 8 y units
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND owner = nullptr;
  bool ownerDisabled = false;  // the modal loop disabled the owner and gives it back
  HWND lastFocus = nullptr;
  int defId = 0;  // set by DM_SETDEFID; 0 = the template's default push button
};

Dialog* Find(HWND hwnd);
// DefDlgProcA's lookup: a window without a record takes the dialog being created.
Dialog* Attach(HWND hwnd);
void Forget(HWND hwnd);
void SetPending(Dialog* d);
HWND CreateFromTemplate(HINSTANCE inst, const WinDialogTemplate* t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal);

// Base units of a font: its average letter width and its height.
void BaseUnits(HFONT font, int* x, int* y);
int Scale(int value, int mul, int div);  // rounded value * mul / div

// Focus moves of the dialog manager: an edit taking the focus by keyboard selects its text.
void FocusControl(HWND dialog, HWND control);
// The dialog's direct child holding (or being) hwnd, NULL when hwnd is outside the dialog.
HWND DirectChild(HWND dialog, HWND hwnd);
// The enabled default push button's id as Enter would use it.
int DefaultId(HWND dialog);

// The message filter of the modal loops (WinSetMessageFilter).
WinMessageFilter MessageFilter();

// A window of the registry's placeholder class, for ActiveX controls without a factory.
void RegisterPlaceholderClass();
void RegisterDialogClass();

}  // namespace windlg
