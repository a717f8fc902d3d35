// ActiveX controls of templates: a factory per CLSID, or a blank placeholder window.
#include <QString>

#include <map>
#include <string>

#include "platform/win/dlg/dlg_internal.h"

namespace windlg {
namespace {

// Creates the ActiveX controls that templates name by CLSID. WinCreateControl looks for a factory
// stored by WinRegisterControlClass and lets it build the window; a CLSID without one gets an
// empty child window of the placeholder class.
const char kPlaceholderClass[] = "PlovControlPlaceholder";

// Storing, erasing and looking up all pass through here, so the letter case of a CLSID does not
// matter.
std::string Key(const char* clsid) { return QString::fromLatin1(clsid).toUpper().toStdString(); }

std::map<std::string, WinControlFactory>& Factories() {
  // Built on first use, so a static initializer in another file can already register a factory.
  static std::map<std::string, WinControlFactory> m;
  return m;
}

}  // namespace

void RegisterPlaceholderClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  wc.lpszClassName = kPlaceholderClass;
  RegisterClassExA(&wc);
}

}  // namespace windlg

BOOL WinRegisterControlClass(const char* clsid, WinControlFactory factory) {
  if (!clsid || !*clsid) return FALSE;
  // A null factory withdraws the registration, and the CLSID falls back to the placeholder.
  if (factory)
    windlg::Factories()[windlg::Key(clsid)] = factory;
  else
    windlg::Factories().erase(windlg::Key(clsid));
  return TRUE;
}

HWND WinCreateControl(const WinControlCreate* create) {
  if (!create || !create->clsid) return nullptr;
  auto& f = windlg::Factories();
  auto it = f.find(windlg::Key(create->clsid));
  if (it != f.end()) return it->second(create);
  windlg::RegisterPlaceholderClass();
  const RECT& r = create->rect;
  // For a child window the menu argument carries the control id, by which GetDlgItem finds it.
  return CreateWindowExA(create->exStyle, windlg::kPlaceholderClass, create->text ? create->text : "",
                         create->style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, create->parent,
                         reinterpret_cast<HMENU>(INT_PTR(create->id)), create->inst, nullptr);
}
