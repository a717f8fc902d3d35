// The "Rorido Zeviz" menu: desktop icon themes written into the registry file, and the screen
// saver started through the shell.
#include "tests/planner_cald/cald_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

using namespace caldtest;

namespace {

// Keys under the user's Software\Classes take precedence over the machine's class keys for that
// user, so a theme can change these icons without touching the machine's hive.
const char kMyComputer[] = "Software\\Classes\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon";
const char kNetwork[] = "Software\\Classes\\CLSID\\{208D2C60-3AEA-1069-A2D7-08002B30309D}\\DefaultIcon";
const char kBin[] = "Software\\Classes\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon";

// A missing key or value comes back as a marker text instead of a failure, so a mismatch shows in
// the caller's message. A null name reads the key's default value.
std::string Query(HKEY root, const char* sub, const char* name) {
  HKEY key;
  if (RegOpenKeyExA(root, sub, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return "<no key>";
  char buf[8192];
  DWORD size = sizeof buf, type = 0;
  LONG r = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ) return "<none>";
  // The size of a REG_SZ normally counts the closing null, which is dropped here: three bytes "ab"
  // and null give "ab". A value of size zero gives an empty text without looking before the
  // buffer.
  return std::string(buf, size && buf[size - 1] == 0 ? size - 1 : size);
}

// The sections of the registry file, in order.
std::vector<std::string> Sections(const std::string& text) {
  std::vector<std::string> out;
  // In multiline mode the anchors match at each line, so only a line that is wholly a bracketed
  // name counts; the group keeps the name without its brackets.
  std::regex section(R"(^\[([^\]]*)\]$)", std::regex::multiline);
  for (std::sregex_iterator it(text.begin(), text.end(), section), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

class Icons : public CaldTest {
 protected:
  void Command(UINT id) {
    // SendMessage returns after the handler has run; the pumping afterwards lets messages it
    // posted be handled too.
    Doc()->m_pCaldView->SendMessage(WM_COMMAND, id);
    PumpFor(20);
  }
  // The number after the comma in a DefaultIcon value is the index of the icon within the file.
  std::string Abs(const std::string& relative) { return install().path(relative) + ",0"; }
};

TEST_F(Icons, EachThemeWritesItsFiveValuesAsAbsolutePaths) {
  struct Case {
    UINT id;
    const char* folder;
    const char* myComputer;
    const char* network;
    const char* empty;
    const char* full;
  };
  // The file names follow no common pattern across the themes, so each is spelled out. The empty
  // picture is expected twice, as the bin's default value and as its "empty" value.
  const Case cases[] = {
      {ID_ICONS_TELVO, "Elements/Themes/Telvo/", "Telvo_mycomputer.ICO", "Telvo_network_neighborhood.ico",
       "Telvo_empty.ICO", "Telvo_full.ICO"},
      {ID_ICONS_MIRT, "Elements/Themes/Mirt/", "Mirt_mycomputer.ico", "Mirt_network.ico", "Mirt_trash_empty.ico",
       "Mirt_trash_full.ico"},
      {ID_ICONS_HALSK, "Elements/Themes/halsk/", "Halsk_mycomputer.ICO", "Halsk_network.ICO", "Halsk_empty.ICO",
       "Halsk_full.ICO"},
      {ID_ICONS_PRIMP, "Elements/Themes/Primpcircle/", "Primpcircle_mycomputer.ICO", "Pc_network1.ICO",
       "Pc_trash_empty1.ICO", "Pc_trash_full1.ICO"},
  };
  Open();
  // The themes are applied one after another to the same registry, so each round also shows that
  // the values of the round before are replaced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    Command(c.id);
    const std::string f = c.folder;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kMyComputer, nullptr), Abs(f + c.myComputer));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kNetwork, nullptr), Abs(f + c.network));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kBin, nullptr), Abs(f + c.empty));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kBin, "empty"), Abs(f + c.empty));
    EXPECT_EQ(Query(HKEY_CURRENT_USER, kBin, "full"), Abs(f + c.full));
  }
  // Nothing under the machine's hive, nothing outside the three keys.
  for (const std::string& s : Sections(install().read("registry.txt")))
    EXPECT_NE(s.rfind("HKEY_LOCAL_MACHINE\\", 0), 0u) << s;
  HKEY classes;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes\\CLSID", 0, KEY_READ, &classes), ERROR_SUCCESS);
  DWORD subkeys = 0;
  char name[256];
  // The call overwrites n with the length of the name it found, so n is set back to the full
  // buffer each time. The counter doubles as the index and holds the total when the listing ends.
  for (DWORD n = sizeof name; RegEnumKeyExA(classes, subkeys, name, &n, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       n = sizeof name)
    ++subkeys;
  RegCloseKey(classes);
  EXPECT_EQ(subkeys, 3u);
}

TEST_F(Icons, TheSystemsOwnSetAfterATheme) {
  Open();
  // A theme goes in first, so the system's set has to replace existing values and not just fill
  // empty keys.
  Command(ID_ICONS_MIRT);
  Command(ID_ICONS_WINDOWS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kMyComputer, nullptr), "C:\\Windows\\explorer.exe,0");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kNetwork, nullptr), "C:\\Windows\\System32\\shell32.dll,17");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kBin, nullptr), "C:\\Windows\\System32\\shell32.dll,31");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kBin, "empty"), "C:\\Windows\\System32\\shell32.dll,31");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kBin, "full"), "C:\\Windows\\System32\\shell32.dll,32");
}

// A long installation path is written whole, not cut at a fixed buffer (the database itself
// opens below paths of up to 512 characters).
TEST_F(Icons, ALongInstallationPathIsWrittenWhole) {
  std::string deep = "deep";
  // Each of the twelve parts adds 25 characters and its number, 314 in all, or 318 with "deep".
  // That passes 300 before the installation's own path is counted.
  for (int i = 0; i < 12; ++i) deep += "/folder_with_a_long_name_" + std::to_string(i);
  install().mkdirs(deep);
  std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path(deep + "/Elements"));
  // The planner is started from the deep folder, so what it looks for beside itself must be
  // reachable there as well.
  for (const char* d : {"Baks", "Audio"}) std::filesystem::create_symlink(install().path(d), install().path(deep + "/" + d));
  // The change of directory comes before Open, so the planner takes the deep folder as its
  // installation.
  ASSERT_EQ(chdir(install().path(deep).c_str()), 0);
  Open();
  Command(ID_ICONS_TELVO);
  std::string want = install().path(deep + "/Elements/Themes/Telvo/Telvo_mycomputer.ICO") + ",0";
  ASSERT_GT(want.size(), 300u) << "longer than the 260 characters of a fixed buffer";
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kMyComputer, nullptr), want);
  ASSERT_EQ(chdir(install().dir().c_str()), 0);
}

TEST_F(Icons, PelletrunAndNoneDoNothing) {
  Open();
  // The text is taken after Open, so anything written while the planner starts is not blamed on
  // the two commands.
  std::string before = install().read("registry.txt");
  Command(ID_SAVER_PELLETRUN);
  Command(ID_SAVER_NONE);
  PumpFor(100);
  EXPECT_EQ(install().read("registry.txt"), before);
  EXPECT_FALSE(install().exists("saver-ran.txt"));
}

// A corrupt registry file is kept aside whole and the theme still lands in a fresh one.
TEST_F(Icons, ACorruptRegistryIsKeptAsideAndTheThemeWritten) {
  install().write("registry.txt", "not a registry \x01\n");
  Open();
  Command(ID_ICONS_HALSK);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, kNetwork, nullptr), Abs("Elements/Themes/halsk/Halsk_network.ICO"));
  bool aside = false;
  // The rest of the kept file's name is not fixed, so it is found by its beginning and then
  // compared byte for byte.
  for (const auto& e : std::filesystem::directory_iterator(install().dir()))
    if (e.path().filename().string().rfind("registry.txt.corrupt-", 0) == 0)
      aside = install().read(e.path().filename().string()) == "not a registry \x01\n";
  EXPECT_TRUE(aside);
}

// "School" starts the installed saver once, with no arguments: it then shows its settings.
TEST_F(Icons, SchoolStartsTheSaverOnceWithoutArguments) {
  // The script writes the count of its arguments and then the arguments, so a bare start gives
  // "run:0:". It appends, so a second start would leave a second line.
  install().write("TelvoSS", "#!/bin/sh\necho \"run:$#:$*\" >> \"$(dirname \"$0\")/saver-ran.txt\"\n");
  ASSERT_EQ(chmod(install().path("TelvoSS").c_str(), 0755), 0);
  Open();
  Command(ID_SAVER_SCHOOL);
  std::string ran;
  // The saver is a process of its own, so its file is polled for up to three seconds, 100 times 30
  // ms.
  for (int i = 0; i < 100 && ran.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ran = install().read("saver-ran.txt");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(install().read("saver-ran.txt"), "run:0:\n");
}

}  // namespace
