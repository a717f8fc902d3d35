// The application: its title, profile settings and recent-file list in the registry, the
// command line, the message loop with pre-translation and idle time, message boxes.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform_mfc/mfc_test_res.h"
#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {
class CAppTest : public QtFixture {};

// The registry value as text, "" when there is none.
std::string RegText(const char* key, const char* name) {
  HKEY h = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "";
  char buf[512] = "";
  // One byte is held back so that the terminator written below fits even when the value fills the
  // buffer. A longer value makes the query fail and gives "".
  DWORD type = 0, size = sizeof buf - 1;
  LONG r = ::RegQueryValueExA(h, name, nullptr, &type, (LPBYTE)buf, &size);
  ::RegCloseKey(h);
  if (r != ERROR_SUCCESS || type != REG_SZ) return "";
  // After the query, size is the number of bytes stored, and the stored text need not end in a
  // zero byte.
  buf[size] = '\0';
  return buf;
}

// Opens the key only to see whether it is there; it never creates one, so asking does not change
// what a test checks.
bool KeyExists(const char* key) {
  HKEY h = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  ::RegCloseKey(h);
  return true;
}

// Falls back to the path as given when the call returns 0.
std::string FullPath(const char* path) {
  char buf[MAX_PATH];
  DWORD n = ::GetFullPathNameA(path, sizeof buf, buf, nullptr);
  return n ? std::string(buf, n) : std::string(path);
}

// Puts the arguments where ParseCommandLine finds them. The pointer array is static because __argv
// still refers to it after the return; the next call replaces it. The strings are not copied, so
// they must live as long as __argv is used, as literals do.
void SetArgs(std::vector<const char*> args) {
  static std::vector<char*> store;
  store.clear();
  for (const char* a : args) store.push_back(const_cast<char*>(a));
  // The closing null is part of __argv but not counted in __argc.
  store.push_back(nullptr);
  __argc = (int)args.size();
  __argv = store.data();
}
}  // namespace

TEST_F(CAppTest, RecentFilesAreKeptBelowTheRegistryKeyAndTitle) {
  const char* kList = "Software\\Kaldrune Inc\\Telvo's Vrel,Dun Vize Dureraz\\Recent File List";
  {
    CWinApp app("Telvo's Vrel,Dun Vize Dureraz");
    app.SetRegistryKey("Kaldrune Inc");
    app.LoadStdProfileSettings(4);
    // Five files go into a list of four. Newest first it then holds e, d, c, b, and a has dropped
    // out.
    for (const char* f : {".\\Dbas\\a.Tlx", ".\\Dbas\\b.Tlx", ".\\Dbas\\c.Tlx", ".\\Dbas\\d.Tlx", ".\\Dbas\\e.Tlx"})
      app.AddToRecentFileList(f);
    // Matching ignores letter case. C moves from third place to the front, giving C, e, d, b, and
    // the entry takes the new spelling, as File1 shows.
    app.AddToRecentFileList(".\\DBAS\\C.TLX");  // the same file again moves to the front
    app.ExitInstance();
  }
  std::string first = RegText(kList, "File1");
  EXPECT_EQ(first, FullPath(".\\DBAS\\C.TLX"));
  EXPECT_EQ(RegText(kList, "File2"), FullPath(".\\Dbas\\e.Tlx"));
  EXPECT_EQ(RegText(kList, "File3"), FullPath(".\\Dbas\\d.Tlx"));
  EXPECT_EQ(RegText(kList, "File4"), FullPath(".\\Dbas\\b.Tlx"));
  EXPECT_EQ(RegText(kList, "File5"), "");

  // the next run reads the list back
  CWinApp again("Telvo's Vrel,Dun Vize Dureraz");
  again.SetRegistryKey("Kaldrune Inc");
  again.LoadStdProfileSettings(4);
  ASSERT_NE(again.m_pRecentFileList, nullptr);
  EXPECT_EQ(std::string((*again.m_pRecentFileList)[0]), first);
  // The list counts from 0 and the registry names from 1, so index 3 is File4.
  EXPECT_NE(std::string((*again.m_pRecentFileList)[3]).find("b.Tlx"), std::string::npos);
}

TEST_F(CAppTest, ProfileValuesAndSections) {
  CWinApp app("Profile");
  EXPECT_EQ(app.GetProfileInt("S", "n", 5), 5u);  // no registry key: defaults
  // Without a registry key there is nowhere to write, so the call has to report failure.
  EXPECT_FALSE(app.WriteProfileInt("S", "n", 1));
  app.SetRegistryKey("Maker");
  EXPECT_EQ(app.GetProfileInt("Settings", "Count", 17), 17u);
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "none"), "none");
  EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -3));
  EXPECT_TRUE(app.WriteProfileString("Settings", "Name", "Vrel"));
  // GetProfileInt returns an unsigned value; the cast brings back the -3 that was written.
  EXPECT_EQ((int)app.GetProfileInt("Settings", "Count", 0), -3);
  EXPECT_EQ(app.GetProfileString("Settings", "Name"), "Vrel");
  EXPECT_EQ(RegText("Software\\Maker\\Profile\\Settings", "Name"), "Vrel");
  // A null value deletes the entry, so the next read falls back to its default.
  EXPECT_TRUE(app.WriteProfileString("Settings", "Name", nullptr));
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "gone"), "gone");
  // A null entry name deletes the whole section, checked below by its key being gone.
  EXPECT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));
  EXPECT_FALSE(KeyExists("Software\\Maker\\Profile\\Settings"));
}

// Saves of the registry file counted as they land: each puts a new file in its place.
class RegistrySaves {
 public:
  // Non-blocking, so that count() returns once the queue is empty and does not wait for another
  // save.
  explicit RegistrySaves(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // The folder is watched and not the file, because a watch on a file stays with the old one
    // when a new file is moved over its name.
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~RegistrySaves() {
    if (fd_ >= 0) close(fd_);
  }
  // Drains the waiting events and returns the total since construction, not the number since the
  // last call. Expected values in a test therefore keep rising.
  int count() {
    alignas(inotify_event) char buf[4096];
    ssize_t n;
    while ((n = read(fd_, buf, sizeof buf)) > 0) {
      for (char* p = buf; p < buf + n;) {
        // One read may return several events. Each is a fixed header followed by len bytes of
        // name, so the step to the next one is the header size plus len.
        auto* e = reinterpret_cast<inotify_event*>(p);
        // Only the move into place counts. Closing a written file also raises an event, which
        // would otherwise count a save written directly.
        if ((e->mask & IN_MOVED_TO) && e->len && std::string(e->name) == "registry.txt") ++saves_;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return saves_;
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
  int saves_ = 0;
};

// A first start makes the application's keys, down to the section it reads, with one save of
// the registry file; the next start and values written unchanged save nothing.
TEST_F(CAppTest, AFirstStartSavesTheRegistryOnce) {
  // The watch has to exist before the first application starts, or its save would be missed.
  RegistrySaves saves(install().dir());
  ASSERT_TRUE(saves.ok());
  {
    CWinApp app("Telvo's Vrel,Dun Vize Dureraz");
    app.SetRegistryKey("Kaldrune Inc");
    app.LoadStdProfileSettings(4);
  }
  EXPECT_EQ(saves.count(), 1);
  EXPECT_TRUE(KeyExists("Software\\Kaldrune Inc\\Telvo's Vrel,Dun Vize Dureraz\\Recent File List"));
  CWinApp again("Telvo's Vrel,Dun Vize Dureraz");
  again.SetRegistryKey("Kaldrune Inc");
  again.LoadStdProfileSettings(4);
  EXPECT_EQ(again.GetProfileInt("Settings", "Count", 7), 7u);
  EXPECT_EQ(saves.count(), 2) << "a new section is made when first read";
  // Count goes from absent to 3, which is save three. Writing 3 again adds none, the first write
  // of Name is save four, and its repeat adds none.
  EXPECT_TRUE(again.WriteProfileInt("Settings", "Count", 3));
  EXPECT_EQ(saves.count(), 3);
  EXPECT_TRUE(again.WriteProfileInt("Settings", "Count", 3));
  EXPECT_TRUE(again.WriteProfileString("Settings", "Name", "Vrel"));
  EXPECT_TRUE(again.WriteProfileString("Settings", "Name", "Vrel"));
  EXPECT_EQ(saves.count(), 4);
  EXPECT_EQ(again.GetProfileInt("Settings", "Count", 0), 3u);
  EXPECT_EQ(RegText("Software\\Kaldrune Inc\\Telvo's Vrel,Dun Vize Dureraz\\Settings", "Name"), "Vrel");
}

// The first argument is the program name and is not taken for a file. Options may start with / or
// -, and an unknown one such as /cd= leaves the command at FileNew.
TEST_F(CAppTest, CommandLineOptions) {
  struct Case {
    std::vector<const char*> args;
    int command;
    const char* file;
    BOOL splash;
  } cases[] = {
      {{"Plov"}, CCommandLineInfo::FileNew, "", TRUE},
      {{"Plov", "/cd=E:\\"}, CCommandLineInfo::FileNew, "", TRUE},
      {{"Plov", "/CD=E:\\", "mine.Tlx"}, CCommandLineInfo::FileOpen, "mine.Tlx", TRUE},
      {{"Plov", "/p", "mine.Tlx"}, CCommandLineInfo::FilePrint, "mine.Tlx", TRUE},
      {{"Plov", "-pt", "mine.Tlx", "Printer"}, CCommandLineInfo::FilePrintTo, "mine.Tlx", TRUE},
      {{"Plov", "/dde"}, CCommandLineInfo::FileDDE, "", TRUE},
      {{"Plov", "/Embedding"}, CCommandLineInfo::FileNew, "", FALSE},
      {{"Plov", "/unregserver"}, CCommandLineInfo::AppUnregister, "", TRUE},
  };
  CWinApp app("Args");
  for (const Case& c : cases) {
    SetArgs(c.args);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ((int)info.m_nShellCommand, c.command) << c.args.size();
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.m_bShowSplash, c.splash);
  }
  // The printer name is not in the table, so the print-to case is parsed once more for it.
  SetArgs({"Plov", "-pt", "mine.Tlx", "Printer"});
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(info.m_strPrinterName, "Printer");
}

namespace {
// Names of the handlers that saw a key press, in calling order, shared by the application and both
// windows.
std::vector<std::string> g_pre;

class CChildWnd : public CWnd {
 public:
  int keys = 0;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) g_pre.push_back("child");
    // TRUE ends the handling of the message: neither the parent's pre-translation nor OnKeyDown
    // sees it.
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == 'Q';  // Q never reaches the window
  }

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { ++keys; }
  DECLARE_MESSAGE_MAP()
};

class CMainWnd : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) g_pre.push_back("main");
    return FALSE;
  }
};

class CLoopApp : public CWinApp {
 public:
  CMainWnd main;
  CChildWnd child;
  int idles = 0;
  bool exited = false;
  CString cmdLine;
  CString title;

  // Builds the windows, then only schedules the input, because the message loop does not run until
  // this returns. The command line and title are copied for checking after the loop has ended.
  BOOL InitInstance() override {
    cmdLine = m_lpCmdLine;
    title = m_pszAppName;
    if (!main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                       nullptr))
      return FALSE;
    if (!child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), &main, 5)) return FALSE;
    // Marks the window whose closing ends the loop.
    m_pMainWnd = &main;
    QTimer::singleShot(50, [this] {
      child.SetFocus();
      KeyClick(child.m_hWnd, Qt::Key_Q, "q");
      KeyClick(child.m_hWnd, Qt::Key_W, "w");
      // The close comes 100 ms after the keys, so that both are handled while the windows still
      // exist.
      QTimer::singleShot(100, [this] { main.PostMessage(WM_CLOSE); });
    });
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) g_pre.push_back("app");
    // The base class does the walk from the target window up through its parents; without this
    // call the windows would log nothing.
    return CWinApp::PreTranslateMessage(pMsg);
  }
  BOOL OnIdle(LONG lCount) override {
    ++idles;
    return CWinApp::OnIdle(lCount);
  }
  int ExitInstance() override {
    exited = true;
    // Adding 40 to the base result shows that the program's exit code comes from here.
    return CWinApp::ExitInstance() + 40;
  }
};
}  // namespace

BEGIN_MESSAGE_MAP(CChildWnd, CWnd)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(CAppTest, TheMessageLoopPreTranslatesFromTheTargetWindowUp) {
  CLoopApp app;
  char prog[] = "Plov", a1[] = "/cd=E:\\", a2[] = "x";
  char* argv[] = {prog, a1, a2, nullptr};
  int code = AfxWinMain(3, argv);
  EXPECT_EQ(code, 40);  // ExitInstance's code; the quit message carried 0
  EXPECT_TRUE(app.exited);
  // The arguments are joined with a blank and the program name is left out.
  EXPECT_EQ(app.cmdLine, "/cd=E:\\ x");
  EXPECT_EQ(app.title, "Class library tests,No blank");  // no name of its own: the title string
  EXPECT_GT(app.idles, 0);
  // Q: app, child (consumed); W: app, child, main, then the window gets it
  EXPECT_EQ(g_pre, (std::vector<std::string>{"app", "child", "app", "child", "main"}));
  // Only W was counted, since Q was consumed before it was dispatched.
  EXPECT_EQ(app.child.keys, 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr);  // the main window's end ended the loop
}

// AfxWinMain must skip the message loop when InitInstance returns FALSE, yet still call
// ExitInstance and return its code.
TEST_F(CAppTest, InitInstanceFailingEndsWithExitInstance) {
  class CNoApp : public CWinApp {
   public:
    bool exited = false;
    BOOL InitInstance() override { return FALSE; }
    int ExitInstance() override {
      exited = true;
      return 3;
    }
  } app;
  char prog[] = "Plov";
  char* argv[] = {prog, nullptr};
  EXPECT_EQ(AfxWinMain(1, argv), 3);
  EXPECT_TRUE(app.exited);
}

TEST_F(CAppTest, MessageBoxesCarryTheProgramsTitle) {
  CWinApp app("Boxed Title");
  std::string caption, text;
  QTimer timer;
  timer.setInterval(20);
  // AfxMessageBox blocks until its box is closed, so this timer, firing in the box's own event
  // loop, reads the box and dismisses it. It keeps running and closes the second box too.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible()) {
        caption = box->windowTitle().toStdString();
        text = box->text().toStdString();
        box->reject();
      }
    }
  });
  timer.start();
  // Dismissing a box that has only an OK button still counts as OK.
  EXPECT_EQ(AfxMessageBox("Hang on a sec..."), IDOK);
  EXPECT_EQ(caption, "Boxed Title");
  EXPECT_EQ(text, "Hang on a sec...");
  EXPECT_EQ(AfxMessageBox("Sure?", MB_YESNO), IDNO);  // closing a yes/no box answers no
}

TEST(CStringResources, LoadStringAndFormatById) {
  CString s;
  EXPECT_TRUE(s.LoadString(IDS_TEST_TITLE));
  EXPECT_EQ(s, "Test Title\nSecond part");
  // An unknown id must also clear the string, which still held the title.
  EXPECT_FALSE(s.LoadString(9999));
  EXPECT_TRUE(s.IsEmpty());
  s.Format(IDS_TEST_FORMAT, CString("Telvo"), 3);
  EXPECT_EQ(s, "Telvo has 3");
}
