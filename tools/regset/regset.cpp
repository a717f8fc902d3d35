// plov_regset <installation folder>: what the saver's installer leaves in the registry, the
// local machine's key of the saver with "DIR" naming the installation folder. The registry
// file is the one the installed programs use: the "registry" entry of the installation's
// platform.ini unless PLOV_REGISTRY says otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "win_reg.h"

namespace {

const char kKey[] = "Software\\Kaldrune\\Telvo's Vrel, Dun Vize Dureraz";

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The installed platform.ini's registry entry, made absolute against the installation folder
// as the programs read it; "" when it has none.
std::string InstalledRegistry(const std::filesystem::path& dir) {
  std::ifstream in(dir / "platform.ini");
  std::string line, found;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string value = Trim(line.substr(eq + 1));
    if (key == "registry" && !value.empty()) found = value;
  }
  if (found.empty()) return found;
  std::filesystem::path p(found);
  return (p.is_absolute() ? p : dir / p).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plov_regset <installation folder>\n");
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::absolute(argv[1], ec).lexically_normal();
  std::string value = dir.string();
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  const char* env = std::getenv("PLOV_REGISTRY");
  if (!env || !*env) {
    const std::string reg = InstalledRegistry(dir);
    if (!reg.empty()) setenv("PLOV_REGISTRY", reg.c_str(), 1);
  }
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG r = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                           &disposition);
  if (r != ERROR_SUCCESS) {
    std::fprintf(stderr, "plov_regset: cannot create the saver's key (error %ld)\n", static_cast<long>(r));
    return 1;
  }
  r = RegSetValueExA(key, "DIR", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  if (r != ERROR_SUCCESS) {
    std::fprintf(stderr, "plov_regset: cannot write DIR (error %ld)\n", static_cast<long>(r));
    return 1;
  }
  return 0;
}
