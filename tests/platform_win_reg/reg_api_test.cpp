// The registry calls and their text file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/temp_install.h"
#include "windows.h"

namespace {

// Exercises the Windows registry calls on a POSIX system and checks both what they return and what
// they leave in a text file. Most checks write through an open handle and read back through Query,
// which opens the key anew. Others edit, copy or replace the file themselves, or point
// PLOV_REGISTRY at another path, so that the text must be parsed again. The fixture supplies the
// temporary folder and opens keys with full access. One check starts this same program again to
// act as a second process on the same file.
const char kSaverKey[] = "Software\\Kaldrune\\Telvo's Vrel, Dun Vize Dureraz";

// Sends exactly bytes.size() bytes and adds no terminator: "1" stores one byte. A caller that
// wants the zero stored counts it in, as std::string("child", 6) does.
LONG SetSz(HKEY key, const char* name, const std::string& bytes) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

// The stored bytes of a value, or "<error n>".
std::string Query(HKEY root, const char* sub, const char* name, DWORD* type = nullptr) {
  HKEY key;
  // Asks for the query right alone, so reading a value through this helper needs no more than
  // KEY_QUERY_VALUE.
  LONG r = RegOpenKeyExA(root, sub, 0, KEY_QUERY_VALUE, &key);
  if (r != ERROR_SUCCESS) return "<error " + std::to_string(r) + ">";
  DWORD size = 0;
  // The first call passes no buffer and learns the size and type; the second fetches the bytes.
  // The result therefore keeps embedded and trailing zeros, which a C string would lose.
  r = RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
  std::string out;
  if (r == ERROR_SUCCESS) {
    out.resize(size);
    r = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(out.data()), &size);
  }
  RegCloseKey(key);
  // Errors come back as text so that one EXPECT_EQ covers both outcomes: a missing key or value
  // gives "<error 2>", as ERROR_FILE_NOT_FOUND is 2.
  return r == ERROR_SUCCESS ? out : "<error " + std::to_string(r) + ">";
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list. Names starting with a dot are dropped,
  // which removes "." and ".." but hidden files too. The order is whatever readdir yields, so
  // callers sort before comparing.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// Runs this test program again, in a child process, for one helper test.
int RunHelper(const std::string& op) {
  char exe[4096];
  // readlink adds no terminator, so one byte of the buffer is held back for the zero written at
  // exe[n].
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return -1;
  exe[n] = 0;
  pid_t pid = fork();
  if (pid == 0) {
    // Set in the child after the fork, so the parent's own environment stays without the variable
    // and its copy of the helper test is skipped.
    setenv("PLOV_REG_HELPER", op.c_str(), 1);
    execl(exe, exe, "--gtest_filter=RegistryHelper.Run", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the exit handlers copied from the
    // parent, and 127 makes the caller's comparison with 0 fail.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The test program exits with 0 when its tests pass and nonzero when one fails, so a failed
  // check in the child reaches the parent as this number. A child ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The other process of the cross-process test: PLOV_REG_HELPER says what to do.
TEST(RegistryHelper, Run) {
  // In an ordinary run of the whole program the variable is unset and the test skips itself;
  // RunHelper sets it and also filters the run down to this test.
  const char* op = std::getenv("PLOV_REG_HELPER");
  if (!op) GTEST_SKIP() << "only run as a helper process";
  if (std::strcmp(op, "read-parent") == 0) {
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\Kaldrune Inc\\Cross", "FromParent"), "parent says hi");
  } else if (std::strcmp(op, "write-child") == 0) {
    HKEY key;
    // The path is in lower case although the parent created it in mixed case, so the open also
    // depends on key names matching without regard to case.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\kaldrune inc\\cross", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    ASSERT_EQ(SetSz(key, "FromChild", std::string("child", 6)), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  } else {
    FAIL() << "unknown helper " << op;
  }
}

// The test framework builds a new fixture object for each test, so each one starts with its own
// TempInstall.
class Registry : public ::testing::Test {
 protected:
  // Opens the key if it exists and creates it otherwise, with any missing levels of the path. The
  // caller closes the handle. The check is an EXPECT because an ASSERT cannot be used in a
  // function that returns a value; a failure is reported and the test goes on.
  HKEY Create(HKEY root, const char* sub, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, sub, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, disposition),
              ERROR_SUCCESS);
    return key;
  }
  TempInstall t;
};

TEST_F(Registry, ValueOfAnotherProcessIsSeenAtOnce) {
  // The key has to exist before the helper runs, since the helper opens it and does not create it.
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Kaldrune Inc\\Cross");
  ASSERT_EQ(SetSz(key, "FromParent", std::string("parent says hi", 14)), ERROR_SUCCESS);
  EXPECT_EQ(RunHelper("read-parent"), 0);
  // The handle stays open while the other process writes below it.
  EXPECT_EQ(RunHelper("write-child"), 0);
  BYTE buf[16];
  DWORD size = sizeof buf, type = 0;
  // The handle was opened before the child wrote, so success here means the value was picked up
  // from the file without reopening the key.
  ASSERT_EQ(RegQueryValueExA(key, "FROMCHILD", nullptr, &type, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), std::string("child", 6));
  // The child's save has to merge with the parent's value, not replace the file with its own view
  // alone.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\Kaldrune Inc\\Cross", "FromParent"), "parent says hi");
  RegCloseKey(key);
}

TEST_F(Registry, StoresExactlyTheBytesGiven) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, kSaverKey);
  // The length is given for nearly every case because the bytes hold zeros or lack a terminator.
  // The type is a label and does not shape the data: "Odd dword" is a REG_DWORD of two bytes and
  // must come back as two. A null name means the default value of the key.
  struct Case {
    const char* name;
    DWORD type;
    std::string bytes;
  } cases[] = {
      {"Screen Saver", REG_SZ, std::string("B\0\0\0\x7f\x80\xff...........", 16)},  // a whole buffer
      {"Speed", REG_SZ, std::string("83", 2)},                                      // no terminator
      {"Sound Off", REG_SZ, std::string("0\0", 2)},
      {"Empty", REG_SZ, std::string()},
      {"Quote \"and\\ back", REG_SZ, std::string("a \"quoted\" \\ text\r\n", 20)},
      {"Count", REG_DWORD, std::string("\x1e\0\0\0", 4)},
      {"Odd dword", REG_DWORD, std::string("\1\2", 2)},
      {"Blob", REG_BINARY, std::string("\0\1\2\xfe\xff", 5)},
      {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
      {nullptr, REG_SZ, std::string("the default")},
  };
  for (const Case& c : cases)
    ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()),
                             static_cast<DWORD>(c.bytes.size())),
              ERROR_SUCCESS);
  RegCloseKey(key);
  // Reading starts after all the writes, so a later value that damaged an earlier one would show
  // here.
  for (const Case& c : cases) {
    DWORD type = 0;
    EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, kSaverKey, c.name, &type), c.bytes) << (c.name ? c.name : "@");
    EXPECT_EQ(type, c.type);
  }
  // Read back by a fresh reader of the file, not only from memory.
  std::string text = t.read("registry.txt");
  // The checks below look for exact text, as the file format is part of what is tested. The
  // section header carries the full path with the root's name spelled out.
  ASSERT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Kaldrune\\Telvo's Vrel, Dun Vize Dureraz]"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"Speed\"=sz:\"83\"\n"), std::string::npos) << text;
  // The four bytes 1e 00 00 00 are read as a little-endian number and written as eight hex digits,
  // giving 0000001e.
  EXPECT_NE(text.find("\"Count\"=dword:0000001e\n"), std::string::npos) << text;
  // The unnamed default value is written as @ without quotes.
  EXPECT_NE(text.find("@=sz:\"the default\"\n"), std::string::npos) << text;
  t.write("copy/registry.txt", text);
  // Switching to a path not used before forces a full parse of the saved text. The copy must be
  // written first, or the queries would find no file.
  setenv("PLOV_REGISTRY", t.path("copy/registry.txt").c_str(), 1);
  for (const Case& c : cases) EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, kSaverKey, c.name), c.bytes);
}

TEST_F(Registry, QuerySizeRules) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Q");
  ASSERT_EQ(SetSz(key, "V", std::string("twelve bytes", 12)), ERROR_SUCCESS);
  // 99 is a marker that the call must overwrite; with a null buffer it still reports both type and
  // size.
  DWORD type = 99, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  BYTE small[8];
  std::memset(small, 'x', sizeof small);
  size = sizeof small;
  // Eight bytes cannot hold twelve, so the call fails but sets size to the 12 needed, and the
  // caller can retry with a larger buffer.
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 12u);
  for (BYTE b : small) EXPECT_EQ(b, 'x');  // nothing written into a short buffer
  // Exactly as long as the data, with no room for a terminator: the call must neither demand nor
  // write a thirteenth byte.
  BYTE exact[12];
  size = 12;
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, exact, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(exact), 12), "twelve bytes");
  // A buffer without a size is refused, because the call could not know how much it may write.
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, exact, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A null name asks for the default value, which is reported as missing until it has been set.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(Registry, OpenNeverCreates) {
  // A non-null marker, so that the check below shows the failed open cleared the handle.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSaverKey, 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // A failed open must leave the disk untouched; even an empty registry file would count as a
  // failure.
  EXPECT_FALSE(t.exists("registry.txt"));
  DWORD disposition = 0;
  key = Create(HKEY_LOCAL_MACHINE, kSaverKey, &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(key);
  // The same path in other letter case has to open the key made above, not make a second one
  // beside it.
  key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\KALDRUNE\\telvo's vrel, dun vize dureraz", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(key);
  // The case first written is the one kept.
  HKEY soft;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software", 0, KEY_READ, &soft), ERROR_SUCCESS);
  char name[64];
  DWORD len = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(soft, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Kaldrune");
  // On return the length leaves out the terminator: "Kaldrune" is 8 characters, though it needs 9
  // bytes of buffer.
  EXPECT_EQ(len, 8u);
  RegCloseKey(soft);
  // The two roots are separate trees, so a key made under the machine root is not found under the
  // user's.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSaverKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, ClassesRootIsTheUsersClasses) {
  char name[8];
  DWORD len = sizeof name, size = 0;
  // The classes root can be used before anything is stored under it: enumeration ends at once, and
  // a query reports a missing value, not a bad handle.
  EXPECT_EQ(RegEnumKeyExA(HKEY_CLASSES_ROOT, 0, name, &len, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegQueryValueExA(HKEY_CLASSES_ROOT, "x", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // Written straight to the predefined handle, with no open before it, and then found through the
  // current user's Software\Classes.
  ASSERT_EQ(SetSz(HKEY_CLASSES_ROOT, ".tlx", "Telvo"), ERROR_SUCCESS);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\Classes", ".TLX"), "Telvo");
  HKEY key = Create(HKEY_CLASSES_ROOT, "CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon");
  ASSERT_EQ(SetSz(key, "full", std::string("x.ico,0", 8)), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Query(HKEY_CURRENT_USER,
                  "Software\\Classes\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon", "FULL"),
            std::string("x.ico,0", 8));
}

TEST_F(Registry, AccessRightsOfTheHandle) {
  // The key is created and closed first because the opens below would not create it.
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, kSaverKey));
  HKEY ro, wo;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSaverKey, 0, KEY_QUERY_VALUE, &ro), ERROR_SUCCESS);
  EXPECT_EQ(SetSz(ro, "Speed", "1"), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSaverKey, 0, KEY_SET_VALUE, &wo), ERROR_SUCCESS);
  EXPECT_EQ(SetSz(wo, "Speed", "1"), ERROR_SUCCESS);
  DWORD size = 0;
  // The right to write does not include the right to read. The value exists by now, so the refusal
  // comes from the handle's rights and not from a missing name; the read-only handle finds it on
  // the next line.
  EXPECT_EQ(RegQueryValueExA(wo, "Speed", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegQueryValueExA(ro, "Speed", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  HKEY sub;
  // Making a subkey needs a right of its own on the parent handle, which KEY_QUERY_VALUE does not
  // give. The KEY_ALL_ACCESS asked for the new key does not help.
  EXPECT_EQ(RegCreateKeyExA(ro, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(ro);
  RegCloseKey(wo);
}

TEST_F(Registry, DeleteValuesAndKeys) {
  // One call makes all the levels, and this handle stays open on the deepest one so that it can be
  // deleted from under it.
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\D\\Child\\Grandchild");
  HKEY d = Create(HKEY_CURRENT_USER, "Software\\D");
  ASSERT_EQ(SetSz(d, "V", "1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(d, "v"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(d, "v"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(d, "Child"), ERROR_ACCESS_DENIED);  // has a subkey
  // The name may be a path of several levels; only its last key goes. Child remains and, having no
  // subkey now, can be deleted below.
  EXPECT_EQ(RegDeleteKeyA(d, "child\\grandchild"), ERROR_SUCCESS);
  // A handle whose key was deleted has an error of its own, distinct from ERROR_INVALID_HANDLE for
  // a closed handle. It still has to be closed at the end.
  EXPECT_EQ(SetSz(key, "V", "1"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKeyA(d, "Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(d, "Child"), ERROR_FILE_NOT_FOUND);
  // An empty name would mean the key of the handle itself, here a whole root, and is refused.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  HKEY gone;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\D\\Child", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  RegCloseKey(d);
}

TEST_F(Registry, Enumeration) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\E");
  for (const char* sub : {"beta", "Alpha", "gamma"}) RegCloseKey(Create(key, sub));
  for (const char* v : {"zeta", "Eta", "theta"}) ASSERT_EQ(SetSz(key, v, v), ERROR_SUCCESS);
  std::vector<std::string> keys;
  char name[32];
  DWORD len;
  for (DWORD i = 0;; ++i) {
    // The length is both input and output, so it must be reset on each turn. Left alone, it would
    // be 4 after "beta", and "gamma", which needs 6 bytes, would fail with ERROR_MORE_DATA.
    len = sizeof name;
    LONG r = RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    keys.push_back(name);
  }
  // Subkeys come back in alphabetical order although "beta" was created first.
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  std::vector<std::string> values;
  for (DWORD i = 0;; ++i) {
    len = sizeof name;
    BYTE data[16];
    DWORD size = sizeof data, type = 0;
    LONG r = RegEnumValueA(key, i, name, &len, nullptr, &type, data, &size);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    // Each value was stored with its own name as data, so a name paired with another value's bytes
    // would be noticed.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), name);
    values.push_back(name);
  }
  // Values, unlike subkeys, keep the order in which they were written.
  EXPECT_EQ(values, (std::vector<std::string>{"zeta", "Eta", "theta"}));
  len = 3;  // "Alpha" needs 6 with its terminator
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  RegCloseKey(key);
}

TEST_F(Registry, StaleAndPredefinedHandles) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\H");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle has to be recognised as stale, both when closed again and when used for a
  // write.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetSz(key, "V", "1"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  HKEY other;
  // HKEY_USERS is not served as a root, so the error concerns the handle and not the missing key
  // "x".
  EXPECT_EQ(RegOpenKeyExA(HKEY_USERS, "x", 0, KEY_READ, &other), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, FileWrittenByHandIsRead) {
  // Covers what a person may write but a save may not: a comment line, a CRLF line end and a root
  // name in lower case. Escapes differ by place: \x00 in a value is a zero byte, while %25 in a
  // key name is a percent sign.
  t.write("registry.txt",
          "PLOV REGISTRY 1\n"
          "; written by the installation\n"
          "[HKEY_LOCAL_MACHINE\\Software\\Kaldrune\\Telvo's Vrel, Dun Vize Dureraz]\r\n"
          "\"DIR\"=sz:\"/opt/plov\\x00\"\n"
          "[hkey_current_user\\Software\\100%25]\n"
          "\"x\"=hex:\n");
  // "/opt/plov" is 9 characters and the escaped zero makes 10 bytes.
  EXPECT_EQ(Query(HKEY_LOCAL_MACHINE, kSaverKey, "dir"), std::string("/opt/plov\0", 10));
  DWORD type = 0;
  // An empty hex list is a value of no bytes, not a missing one; the type filled in by the query
  // tells them apart.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\100%", "X", &type), "");
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
}

TEST_F(Registry, ChangesOnDiskAreReadAgain) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\R");
  ASSERT_EQ(SetSz(key, "V", "one"), ERROR_SUCCESS);
  std::string text = t.read("registry.txt");
  size_t at = text.find("\"V\"=sz:\"one\"");
  ASSERT_NE(at, std::string::npos);
  // The 12 characters replaced are the whole of "V"=sz:"one", quotes included; the count must
  // follow if the text changes.
  text.replace(at, 12, "\"V\"=sz:\"other\"");
  t.write("registry.new", text);
  // Replaces the file in one step, as a save by another process would. The handle opened earlier
  // must then give the new value.
  ASSERT_EQ(rename(t.path("registry.new").c_str(), t.registryFile().c_str()), 0);
  BYTE buf[16];
  DWORD size = sizeof buf;
  ASSERT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), "other");
  RegCloseKey(key);
}

TEST_F(Registry, CorruptFileIsKeptAndDefaultsApply) {
  // The second line is a proper section header, so finding Software\X would mean that parts of an
  // unreadable file were salvaged.
  const std::string garbage = "this is \x01\x02 not a registry\n[HKEY_CURRENT_USER\\Software\\X]\n";
  t.write("registry.txt", garbage);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\X", "V"), "<error 2>");
  HKEY key;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\X", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(t.read("registry.txt"), garbage);  // reading leaves it alone
  // The first change is what replaces the bad file; the opens and queries above only treat it as
  // empty.
  key = Create(HKEY_CURRENT_USER, "Software\\New");
  ASSERT_EQ(SetSz(key, "V", "fresh"), ERROR_SUCCESS);
  RegCloseKey(key);
  // The unreadable file was moved aside whole; the new one holds only what was written.
  std::string aside;
  // rfind with position 0 can match only at the start, so it tests for a prefix. The rest of the
  // name is not checked.
  for (const std::string& n : FilesIn(t.dir()))
    if (n.rfind("registry.txt.corrupt-", 0) == 0) aside = n;
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(t.read(aside), garbage);
  EXPECT_EQ(t.read("registry.txt").rfind("PLOV REGISTRY 1\n", 0), 0u);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\New", "V"), "fresh");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\X", "V"), "<error 2>");
}

TEST_F(Registry, BrokenLinesMakeTheWholeFileCorrupt) {
  // Each text has one fault: a value outside a key, a missing closing quote, a dword without eight
  // digits, a bad hex digit, an unknown root, an empty key name between two backslashes, and
  // another format version.
  const char* files[] = {
      "PLOV REGISTRY 1\n\"V\"=sz:\"value before any key\"\n",
      "PLOV REGISTRY 1\n[HKEY_CURRENT_USER\\S]\n\"V\"=sz:\"unterminated\n",
      "PLOV REGISTRY 1\n[HKEY_CURRENT_USER\\S]\n\"V\"=dword:123\n",
      "PLOV REGISTRY 1\n[HKEY_CURRENT_USER\\S]\n\"V\"=hex:0g\n",
      "PLOV REGISTRY 1\n[HKEY_SOMETHING\\S]\n",
      "PLOV REGISTRY 1\n[HKEY_CURRENT_USER\\\\S]\n",
      "PLOV REGISTRY 2\n[HKEY_CURRENT_USER\\S]\n",
  };
  for (const char* f : files) {
    t.write("registry.txt", f);
    HKEY key;
    // Several of the files declare S before or beside the fault, so opening it would mean the good
    // lines had been kept.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "S", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND) << f;
  }
}

TEST_F(Registry, NamesWithAnyBytesSurvive) {
  // The name itself contains %25. It must be escaped when saved, or reading it back would turn it
  // into a bare percent sign and name another key.
  const char* sub = "Software\\Odd%25 [name]\x01\xe9";
  HKEY key = Create(HKEY_CURRENT_USER, sub);
  ASSERT_EQ(SetSz(key, "n\xe9\"\\", "v"), ERROR_SUCCESS);
  RegCloseKey(key);
  t.write("copy.txt", t.read("registry.txt"));
  setenv("PLOV_REGISTRY", t.path("copy.txt").c_str(), 1);
  // The copy is parsed afresh, and the query uses a capital N, so escapes and case matching are
  // tried together.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, sub, "N\xe9\"\\"), "v");
}

TEST_F(Registry, TextInAnyScriptIsWrittenAsItIsAndNamesMatchCaseAside) {
  // Контакты\Иван with a value "Имя" = "Иван Петров 李"; the file holds the text as it is.
  const std::string sub = "Software\\\xD0\x9A\xD0\xBE\xD0\xBD\xD1\x82\xD0\xB0\xD0\xBA\xD1\x82\xD1\x8B\\\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";
  // The middle name is in capitals and the last in small letters. Folding byte by byte would not
  // match them: small т is D1 82 and capital Т is D0 A2, so both bytes change.
  const std::string upper = "SOFTWARE\\\xD0\x9A\xD0\x9E\xD0\x9D\xD0\xA2\xD0\x90\xD0\x9A\xD0\xA2\xD0\xAB\\\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD";
  const std::string value = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2 \xE6\x9D\x8E";
  HKEY key = Create(HKEY_CURRENT_USER, sub.c_str());
  ASSERT_EQ(SetSz(key, "\xD0\x98\xD0\xBC\xD1\x8F", value + std::string(1, '\0')), ERROR_SUCCESS);
  RegCloseKey(key);
  std::string file = t.read("registry.txt");
  EXPECT_NE(file.find("\xD0\x9A\xD0\xBE\xD0\xBD\xD1\x82\xD0\xB0\xD0\xBA\xD1\x82\xD1\x8B\\\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD]"), std::string::npos) << file;
  // The Cyrillic and Chinese text stands unescaped, while the zero at its end is written as \x00.
  EXPECT_NE(file.find("\"\xD0\x98\xD0\xBC\xD1\x8F\"=sz:\"" + value + "\\x00\""), std::string::npos) << file;
  // Read back from a copy, the names in other letter case.
  t.write("copy.txt", file);
  setenv("PLOV_REGISTRY", t.path("copy.txt").c_str(), 1);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, upper.c_str(), "\xD0\xB8\xD0\x9C\xD0\xAF"), value + std::string(1, '\0'));
  // Bytes that are no UTF-8 keep their escapes and survive too.
  key = Create(HKEY_CURRENT_USER, upper.c_str());
  // A lone E9 byte is not valid UTF-8, so name and data both fall back to escapes. The save goes
  // to copy.txt, which the variable now names.
  ASSERT_EQ(SetSz(key, "caf\xE9", "\xE9t\xE9"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_NE(t.read("copy.txt").find("\"caf\\xe9\"=sz:\"\\xe9t\\xe9\""), std::string::npos) << t.read("copy.txt");
  EXPECT_EQ(Query(HKEY_CURRENT_USER, sub.c_str(), "CAF\xE9"), "\xE9t\xE9");
}

TEST_F(Registry, FolderAndNoLeftovers) {
  setenv("PLOV_REGISTRY", t.path("config/Plov/registry.txt").c_str(), 1);
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\F");
  // Each turn stores a different number, because setting the value already stored would not save
  // at all.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(SetSz(key, "V", std::to_string(i)), ERROR_SUCCESS);
  RegCloseKey(key);
  std::vector<std::string> files = FilesIn(t.path("config/Plov"));
  std::sort(files.begin(), files.end());
  // The folder holds the registry and its lock file alone, so none of the twenty saves left a
  // temporary behind.
  EXPECT_EQ(files, (std::vector<std::string>{"registry.txt", "registry.txt.lock"}));
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\F", "V"), "19");
}

// A file of keys nested deeper than the platform allows is refused whole; one at the limit is
// read, saved and read back; neither writing nor freeing the tree recurses.
TEST_F(Registry, DeepFilesAreReadToTheLimitAndRefusedBeyond) {
  struct Case {
    size_t depth;
    bool readable;
  };
  // Depth counts the levels below the root: 512 is accepted and 513 is not, and the last case lies
  // far beyond the limit.
  for (const Case& c : {Case{512, true}, Case{513, false}, Case{100000, false}}) {
    std::string path = "HKEY_CURRENT_USER";
    std::string sub;
    for (size_t i = 0; i < c.depth; ++i) {
      path += "\\k";
      // The path for the calls starts without a backslash, unlike the one for the file, which
      // follows the root's name.
      sub += (i ? "\\k" : "k");
    }
    t.write("registry.txt", "PLOV REGISTRY 1\n[" + path + "]\n\"V\"=sz:\"deep\"\n");
    EXPECT_EQ(Query(HKEY_CURRENT_USER, sub.c_str(), "V"), c.readable ? "deep" : "<error 2>") << c.depth;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\After");
    // Forces a save in both situations: with the deep tree loaded, which must then be written out,
    // and after a refusal, which starts a new registry.
    ASSERT_EQ(SetSz(key, "V", "saved"), ERROR_SUCCESS) << c.depth;
    RegCloseKey(key);
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\After", "V"), "saved") << c.depth;
    // Asked again after the save: the 512 levels must have survived it, and a refused tree must
    // not reappear.
    EXPECT_EQ(Query(HKEY_CURRENT_USER, sub.c_str(), "V"), c.readable ? "deep" : "<error 2>") << c.depth;
  }
}

TEST_F(Registry, AMillionLevelsAreRefusedBeforeATreeIsBuilt) {
  std::string text = "PLOV REGISTRY 1\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 1000000; ++i) text += "\\k";
  text += "]\n";
  t.write("registry.txt", text);
  // Asks for the topmost level only, so a tree cut off at the limit would be noticed as well.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "k", "V"), "<error 2>");
}

// A key name holding a backslash (written %5c by hand) keeps its one level across a save.
TEST_F(Registry, ABackslashInAKeyNameKeepsItsShape) {
  t.write("registry.txt", "PLOV REGISTRY 1\n[HKEY_CURRENT_USER\\Software\\a%5cb]\n\"V\"=sz:\"one level\"\n");
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Other");
  ASSERT_EQ(SetSz(key, "V", "x"), ERROR_SUCCESS);  // a save
  RegCloseKey(key);
  EXPECT_NE(t.read("registry.txt").find("[HKEY_CURRENT_USER\\Software\\a%5cb]"), std::string::npos)
      << t.read("registry.txt");
  // In a path given to the calls a backslash separates levels, so this looks for b below a, which
  // does not exist. The key can be seen by enumerating its parent, as done next.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\a\\b", "V"), "<error 2>");
  HKEY soft;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &soft), ERROR_SUCCESS);
  char name[64];
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    DWORD n = sizeof name;
    if (RegEnumKeyExA(soft, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  RegCloseKey(soft);
  // Sorted by bytes, where capitals come before small letters, so the check does not rest on the
  // enumeration order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Other", "a\\b"}));
}

// Temporaries left by a writer killed before its rename go with the next save.
TEST_F(Registry, StaleTemporariesGoWithTheNextSave) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\T");
  ASSERT_EQ(SetSz(key, "V", "1"), ERROR_SUCCESS);
  // Six characters after "tmp-" mark a temporary of the registry's own; the name written after
  // these has four and must be left alone.
  for (const char* n : {"registry.txt.tmp-Ab12Cd", "registry.txt.tmp-zzzzzz", "registry.txt.tmp-000000"})
    t.write(n, "half a registry");
  t.write("registry.txt.tmp-kept", "not one of ours: other length");
  // The value has to differ from the stored "1", or no save would take place and nothing would be
  // cleared.
  ASSERT_EQ(SetSz(key, "V", "2"), ERROR_SUCCESS);
  RegCloseKey(key);
  std::vector<std::string> files = FilesIn(t.dir());
  // "registry.txt.tmp-" is 17 characters, so 23 is that prefix with a six-character ending.
  for (const std::string& f : files) EXPECT_EQ(f.rfind("registry.txt.tmp-", 0) == 0 && f.size() == 23, false) << f;
  EXPECT_NE(std::find(files.begin(), files.end(), "registry.txt.tmp-kept"), files.end());
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\T", "V"), "2");
}

// A folder or a pipe where the file should be is refused at once, never read or waited on.
TEST_F(Registry, AFolderOrAPipeIsRefusedWithoutBlocking) {
  for (bool pipe : {false, true}) {
    std::string p = t.path(pipe ? "pipe.txt" : "folder.txt");
    // Opening a pipe for reading normally waits for a writer, and none exists here, so the code
    // under test must not do a plain blocking open.
    ASSERT_EQ(pipe ? mkfifo(p.c_str(), 0600) : mkdir(p.c_str(), 0700), 0);
    setenv("PLOV_REGISTRY", p.c_str(), 1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\X", "V"), "<error 2>") << p;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << p;
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(pipe ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode), true) << "left as it was";
  }
}

// A registry file reached through a symbolic link is saved into the file the link names.
TEST_F(Registry, ASymbolicLinkStaysAndItsFileIsWritten) {
  t.write("real/registry.txt", "PLOV REGISTRY 1\n[HKEY_CURRENT_USER\\Software\\L]\n\"V\"=sz:\"old\"\n");
  // The target is relative and resolves from the folder of the link, not from the working
  // directory of the test.
  ASSERT_EQ(symlink("real/registry.txt", t.path("link.txt").c_str()), 0);
  setenv("PLOV_REGISTRY", t.path("link.txt").c_str(), 1);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\L", "V"), "old");
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\L");
  ASSERT_EQ(SetSz(key, "V", "new"), ERROR_SUCCESS);
  RegCloseKey(key);
  struct stat st;
  // lstat looks at the link itself, where stat would follow it. A save that renamed its new file
  // over the link would leave a regular file here.
  ASSERT_EQ(lstat(t.path("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(t.read("real/registry.txt").find("\"V\"=sz:\"new\""), std::string::npos);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\L", "V"), "new");
}

}  // namespace

namespace {

// The identity of the registry file: each save makes a new one.
ino_t FileId(const std::string& path) {
  struct stat st;
  // 0 stands for a file that cannot be examined, so a caller should rule it out before comparing
  // two results.
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// A value set to what the file already holds writes nothing; one that differs in bytes or type,
// or that another process changed meanwhile, is written as always.
TEST_F(Registry, AValueSetToWhatIsStoredWritesNothing) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\Same");
  ASSERT_EQ(SetSz(key, "V", "one"), ERROR_SUCCESS);
  ino_t saved = FileId(t.registryFile());
  ASSERT_NE(saved, 0u);
  // The name differs in case from the stored one and still counts as the same value, so the file
  // must not be replaced.
  ASSERT_EQ(SetSz(key, "v", "one"), ERROR_SUCCESS);
  EXPECT_EQ(FileId(t.registryFile()), saved);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\Same", "V"), "one");

  // Each case is compared with the one before it: the first changes the bytes, the second the type
  // alone, the third adds a zero byte.
  struct Case {
    DWORD type;
    std::string bytes;
  } cases[] = {{REG_SZ, "one!"}, {REG_BINARY, "one!"}, {REG_BINARY, std::string("one!\0", 5)}};
  for (const Case& c : cases) {
    ASSERT_EQ(RegSetValueExA(key, "V", 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()), DWORD(c.bytes.size())),
              ERROR_SUCCESS);
    EXPECT_NE(FileId(t.registryFile()), saved) << c.type << " " << c.bytes.size();
    // Moves the reference on to the file just saved, so that the next case has to cause a save of
    // its own.
    saved = FileId(t.registryFile());
    DWORD type = 0;
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "Software\\Same", "V", &type), c.bytes);
    EXPECT_EQ(type, c.type);
  }

  // Another process put another value in the file: ours is written back over it.
  ASSERT_EQ(SetSz(key, "V", "mine"), ERROR_SUCCESS);
  std::string text = t.read("registry.txt");
  size_t at = text.find("\"V\"=sz:\"mine\"");
  ASSERT_NE(at, std::string::npos);
  // 13 is the length of "V"=sz:"mine" with its quotes.
  text.replace(at, 13, "\"V\"=sz:\"theirs\"");
  t.write("registry.new", text);
  ASSERT_EQ(rename(t.path("registry.new").c_str(), t.registryFile().c_str()), 0);
  // These are the bytes this process wrote last, but the file now says "theirs". The decision to
  // skip must rest on the file, not on what is remembered.
  ASSERT_EQ(SetSz(key, "V", "mine"), ERROR_SUCCESS);
  EXPECT_NE(t.read("registry.txt").find("\"V\"=sz:\"mine\""), std::string::npos);
  RegCloseKey(key);

  // And a file gone is made again with it.
  ASSERT_EQ(unlink(t.registryFile().c_str()), 0);
  key = Create(HKEY_CURRENT_USER, "Software\\Same");
  // With the file gone there is nothing stored to match, so the same value has to be written
  // again.
  ASSERT_EQ(SetSz(key, "V", "mine"), ERROR_SUCCESS);
  EXPECT_NE(t.read("registry.txt").find("\"V\"=sz:\"mine\""), std::string::npos);
  RegCloseKey(key);
}
