// The desktop icon values a theme writes. No desktop of this system reads them; they live in
// the registry file for whatever shell takes them up.
#include "planner/data/PlovDoc.h"

#include "engine/log/engine_log.h"

namespace {

const char kMyComputer[] = "Software\\Classes\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon";
const char kNetwork[] = "Software\\Classes\\CLSID\\{208D2C60-3AEA-1069-A2D7-08002B30309D}\\DefaultIcon";
const char kRecycleBin[] = "Software\\Classes\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon";

// Creates the key for the current user if it does not exist and writes one text value under it; a
// null name means the key's default value. A failure is only logged, so the caller goes on to the
// next icon.
void WriteIcon(const char* key, const char* name, const CString& value) {
  HKEY hKey = nullptr;
  LONG r = ::RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                             &hKey, nullptr);
  if (r == ERROR_SUCCESS) {
    // The registry wants the size in bytes with the closing zero, so a text of 5 characters is
    // written as 6 bytes.
    r = ::RegSetValueExA(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                         DWORD(value.GetLength() + 1));
    ::RegCloseKey(hKey);
  }
  if (r != ERROR_SUCCESS) {
    CString msg;
    msg.Format("The desktop icon value %s\\%s was not written (error %ld).", key, name ? name : "@", long(r));
    LogMessage("%s", msg.GetString());
  }
}

}  // namespace

void CPlovDoc::SetDesktopIcons(CString strMyComputer, CString strNetwork, CString strRecycleBin,
                               CString strRecycleFull, CString strRecycleEmpty) {
  WriteIcon(kMyComputer, nullptr, strMyComputer);
  WriteIcon(kNetwork, nullptr, strNetwork);
  // The three Recycle Bin values share one key and differ only in name.
  WriteIcon(kRecycleBin, "full", strRecycleFull);
  WriteIcon(kRecycleBin, "empty", strRecycleEmpty);
  WriteIcon(kRecycleBin, nullptr, strRecycleBin);
}
