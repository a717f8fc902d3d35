#pragma once
// Window classes of the window layer.
#include "platform/win/user/user_internal.h"

namespace winuser {

WindowClass* FindClass(LPCSTR nameOrAtom);
ATOM Register(const WNDCLASSEXA& wc, WinWidgetFactory factory);
bool Unregister(LPCSTR name);
bool ClassInUse(const WindowClass* c);
void FillClassInfo(const WindowClass* c, WNDCLASSEXA* out);

}  // namespace winuser
