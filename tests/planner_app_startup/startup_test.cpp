// The planner's start-up pieces: the "/cd=" option, the password gate ending start-up, the
// sound engine's shutdown at exit, the splash window and its relay of input, the about box.
#include <afxdisp.h>
#include <afxwin.h>
#include <gtest/gtest.h>
#include <win_qt.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstring>
#include <string>
#include <vector>

#include "planner/app/PlovApp.h"
#include "planner/app/SplashWnd.h"
#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"
#include "tests/support/qt_fixture.h"
#include "planner/res/resource.h"

using namespace qtest_support;

// The start-up password run, as each test wants it answered.
namespace {
// SetUp resets the call count but not this answer, so a test that runs the whole start-up sets it
// first.
int g_gateAnswer = IDCANCEL;
int g_gateCalls = 0;
// Noted at the moment of the gate, because pSS is null again by the time AfxWinMain returns and a
// test can look.
bool g_soundUpAtGate = false;
}  // namespace

// The start-up code calls this in place of a real dialog, so nothing waits for a user: the call is
// counted, the state of the sound engine noted, and the test's answer returned.
int RunStartupPasswordDialog() {
  ++g_gateCalls;
  g_soundUpAtGate = pSS != nullptr;
  return g_gateAnswer;
}

namespace {
// Program resources a test adds: bitmap 299 (a 40 x 30 picture, red above green) and the
// about box.
std::vector<BYTE> MakeBmp(int w, int h) {
  std::vector<BYTE> rows;
  // Bitmap rows are padded to a multiple of 4 bytes: 40 pixels take 120 bytes and need no padding,
  // 5 pixels would take 15 and be padded to 16.
  int stride = (w * 3 + 3) & ~3;
  rows.resize((size_t)stride * h);
  for (int y = 0; y < h; ++y) {  // bottom-up
    bool top = (h - 1 - y) < h / 2;
    for (int x = 0; x < w; ++x) {
      BYTE* p = &rows[(size_t)y * stride + (size_t)x * 3];
      // The bytes of a pixel go blue, green, red, so 0, 0, 255 is red.
      p[0] = 0;
      p[1] = top ? 0 : 255;
      p[2] = top ? 255 : 0;
    }
  }
  // A 14-byte file header and a 40-byte info header. The vector starts out zeroed, so the fields
  // not written below stay 0, among them the compression, where 0 means plain pixels.
  std::vector<BYTE> file(14 + 40);
  // The fields are copied in byte by byte, since offsets such as 2 and 10 are not multiples of 4
  // and a DWORD pointer to them could be misaligned.
  auto put32 = [&](size_t at, DWORD v) { std::memcpy(&file[at], &v, 4); };
  auto put16 = [&](size_t at, WORD v) { std::memcpy(&file[at], &v, 2); };
  file[0] = 'B';
  file[1] = 'M';
  // The whole file's size: for 40 x 30 that is 54 + 3600 = 3654 bytes. The field at offset 10 then
  // says that the pixels begin right after the two headers, at 54.
  put32(2, (DWORD)(54 + rows.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, (DWORD)w);
  // A positive height declares the rows bottom-up, which is the order the loop above wrote them
  // in; a negative one would turn the picture over.
  put32(22, (DWORD)h);
  put16(26, 1);
  put16(28, 24);
  put32(34, (DWORD)rows.size());
  file.insert(file.end(), rows.begin(), rows.end());
  return file;
}

// The tables hold pointers to the blob, and the blob to the picture's bytes, so all three are
// static and stay valid after the return. A later test registers the same tables again after SetUp
// has cleared the resources.
void RegisterSplashBitmap() {
  static std::vector<BYTE> bmp = MakeBmp(40, 30);
  static WinBlobTemplate blob = {IDB_SPLASH, bmp.data(), (DWORD)bmp.size()};
  static WinResourceTables tables = {};
  tables.bitmaps = &blob;
  tables.bitmapCount = 1;
  WinRegisterResources(&tables);
}

// Items, dialog and tables are static for the same reason as in RegisterSplashBitmap: they point
// at one another beyond this call.
void RegisterAboutBox() {
  static WinDlgItemTemplate items[] = {
      {"Static", "Telvo's Vrel, Dun Vize Dureraz", 0, IDC_ABOUT_TITLE, WS_CHILD | WS_VISIBLE, 0, 48, 16, 210, 10, nullptr, 0},
      {"Button", "OK", 0, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 211, 123, 50, 14, nullptr, 0},
  };
  // The last number is the length of items and has to change with it.
  static WinDialogTemplate dialog = {IDD_ABOUTBOX, FALSE, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                     0, 0, 0, 275, 146, "About Plov", 0, nullptr, 8, "MS Sans Serif", 0, 0, 0, items, 2};
  static WinResourceTables tables = {};
  tables.dialogs = &dialog;
  tables.dialogCount = 1;
  WinRegisterResources(&tables);
}

// Closes the message boxes that come up and keeps their texts.
class BoxAnswerer {
 public:
  // The timer fires from whatever event loop is running, including that of a modal box, so a test
  // blocked inside a call that shows one gets going again without its own code having to run.
  BoxAnswerer() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // A rejected box is hidden but may still be listed at the next tick; the visibility test
        // keeps its text from being stored twice.
        if (box && box->isVisible()) {
          texts.push_back(box->text().toStdString());
          box->reject();
        }
      }
    });
    timer_.start();
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

// Dispatches queued messages through the application's pre-translation, as its loop does.
bool PumpThroughApp(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  // The condition is asked before the first message and then between batches, not after each
  // message, so a queue is drained even when the condition comes true halfway.
  while (!done() && t.elapsed() < timeoutMs) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // TRUE means the message was taken: it is not dispatched and its window does not see it. The
      // splash tests depend on this step, which a plain pump would leave out.
      if (!theApp.PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
    WinProcessQtEvents();
  }
  // Asked once more, so that a condition met by the last batch counts even when the time has run
  // out.
  return done();
}

// Counts the input that gets as far as the window. A count still at 0 after a key or button was
// sent shows that pre-translation kept it.
class CKeyWnd : public CWnd {
 public:
  int downs = 0, ups = 0, clicks = 0, releases = 0;

 protected:
  afx_msg void OnKeyDown(UINT, UINT, UINT) { ++downs; }
  afx_msg void OnKeyUp(UINT, UINT, UINT) { ++ups; }
  afx_msg void OnLButtonDown(UINT, CPoint) { ++clicks; }
  afx_msg void OnLButtonUp(UINT, CPoint) { ++releases; }
  DECLARE_MESSAGE_MAP()
};

// Each case starts without resources, CD root or gate calls. The splash's enabled flag is not
// reset here, so the cases that show a splash set it themselves.
class CStartupTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // These cases register the resources they need; the planner's own script may be linked in.
    WinClearResources();
    g_szCdRoot[0] = '\0';
    g_gateCalls = 0;
  }
  void TearDown() override {
    // The splash pointer is static and would carry over into the next case, for instance when an
    // assertion ended this one early.
    if (SplashWnd::c_pSplashWnd) SplashWnd::c_pSplashWnd->DestroyWindow();
    QtFixture::TearDown();
  }
  // The window the splash belongs to, visible with the focus.
  void MakeParent() {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                nullptr, nullptr));
    // The key tests send their keys to this window, so it needs the focus before the splash comes
    // up.
    parent.SetFocus();
    PumpFor(30);
  }
  // A member, so the C++ object outlives its window; the tests destroy the window themselves at
  // their end.
  CKeyWnd parent;
};
}  // namespace

BEGIN_MESSAGE_MAP(CKeyWnd, CWnd)
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST(ReadCdRootOption, TheLastCdWordOfTheFirstTwentyWins) {
  struct Case {
    const char* line;
    const char* root;
  } cases[] = {
      {"/CD=E:\\", "E:\\"},
      {"/cd=D:\\ /cd=E:\\", "E:\\"},
      {"  /Cd=F:\\cd  x", "F:\\cd"},
      {"/cd=", ""},
      {"/cd=E:\\ /cd=", ""},
      {"cd=E:\\ /cdrom", ""},
      {"a b c d e f g h i j k l m n o p q r s /cd=T:\\", "T:\\"},   // the 20th word
      {"a b c d e f g h i j k l m n o p q r s t /cd=U:\\", ""},     // the 21st is not read
      {"", ""},
  };
  for (const Case& c : cases) {
    // Emptied for each case, or the F:\cd of the third would still be there to be judged in the
    // fourth.
    g_szCdRoot[0] = '\0';
    // The function takes a writable char*, so it gets a copy and not the literal. For the empty
    // line &text[0] is the terminating zero, a valid empty string.
    std::string text = c.line;
    ReadCdRootOption(&text[0]);
    EXPECT_STREQ(g_szCdRoot, c.root) << c.line;
  }
}

TEST(ReadCdRootOption, ALongRootIsCutToWhatTheRootHolds) {
  std::string text = "/cd=" + std::string(100, 'x');
  ReadCdRootOption(&text[0]);
  // The array's own size gives the limit here, while the 63 below pins it to 64 bytes with the
  // terminator; a change of that size has to be made there too.
  EXPECT_EQ(std::strlen(g_szCdRoot), sizeof g_szCdRoot - 1);
  EXPECT_EQ(std::string(g_szCdRoot), std::string(63, 'x'));
}

TEST_F(CStartupTest, ExitInstanceShutsTheSoundEngineDown) {
  SndInit(22050, 8, 0, 13, 650, 2.5f, 0);
  // Without this, the null check at the end would also pass if the engine had never started.
  ASSERT_NE(pSS, nullptr);
  theApp.ExitInstance();
  EXPECT_EQ(pSS, nullptr);
}

TEST_F(CStartupTest, AnythingButOkAtThePasswordEndsStartUp) {
  g_gateAnswer = IDCANCEL;
  // Writable arrays, as argv is an array of char*, closed by a null pointer as main's is.
  char prog[] = "Plov", cd[] = "/cd=E:\\";
  char* argv[] = {prog, cd, nullptr};
  AfxWinMain(2, argv);
  EXPECT_EQ(g_gateCalls, 1);
  EXPECT_TRUE(g_soundUpAtGate);       // the sound engine was started before the gate
  EXPECT_EQ(pSS, nullptr);            // and shut down at the end
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_STREQ(g_szCdRoot, "E:\\");
  // RegisterWindowMessage gives numbers from 0xC000 up, so this shows the registration succeeded.
  // Registering the same name again returns the same number, which the next check uses to prove
  // the name.
  EXPECT_GE(g_uUpdateReminderMsg, 0xC000u);
  EXPECT_EQ(g_uUpdateReminderMsg, ::RegisterWindowMessageA("MY_UPDATE_REMINDER_MESSAGE"));
  EXPECT_STREQ(theApp.m_pszRegistryKey, "Kaldrune Inc");
  EXPECT_TRUE(SplashWnd::c_bShowSplashWnd);
  EXPECT_TRUE(AfxControlContainerEnabled());
}

TEST_F(CStartupTest, WithoutADocumentStartUpEndsAfterTheLibrarysMessage) {
  // Has to exist before AfxWinMain, which does not return while the message box is open.
  BoxAnswerer boxes;
  g_gateAnswer = IDOK;
  char prog[] = "Plov";
  char* argv[] = {prog, nullptr};
  AfxWinMain(1, argv);
  EXPECT_EQ(g_gateCalls, 1);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(pSS, nullptr);
  ASSERT_FALSE(boxes.texts.empty());
  // Only the last text is checked, so boxes before it would not fail the test.
  EXPECT_EQ(boxes.texts.back(), "Failed to create empty document.");
}

TEST_F(CStartupTest, TheSplashShowsTheBitmapCentredAndAKeyHidesItAndIsTaken) {
  RegisterSplashBitmap();
  MakeParent();
  SplashWnd::EnableSplashScreen(TRUE);
  SplashWnd::ShowSplashScreen(&parent);
  SplashWnd* splash = SplashWnd::c_pSplashWnd;
  ASSERT_NE(splash, nullptr);
  SplashWnd::ShowSplashScreen(&parent);  // only one
  EXPECT_EQ(SplashWnd::c_pSplashWnd, splash);
  // Kept because c_pSplashWnd is null once the splash closes; the handle can still be asked
  // whether its window exists.
  HWND h = splash->m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(h));
  EXPECT_EQ(::GetWindow(h, GW_OWNER), parent.m_hWnd);
  CRect rc;
  ::GetWindowRect(h, &rc);
  EXPECT_EQ(rc.Width(), 40);
  EXPECT_EQ(rc.Height(), 30);
  CRect owner;
  parent.GetWindowRect(&owner);  // a visible owner: centred over it
  // Half of the bitmap's 40 x 30 is taken off the owner's centre: with the owner at 0, 0 and 300 x
  // 200 in size, left is 150 - 20 = 130 and top 100 - 15 = 85.
  EXPECT_EQ(rc.left, (owner.left + owner.right) / 2 - 20);
  EXPECT_EQ(rc.top, (owner.top + owner.bottom) / 2 - 15);
  // The condition is never met, so this pumps for the full 100 ms and gives the splash time to
  // paint before it is grabbed.
  PumpThroughApp([] { return false; }, 100);
  QImage shot = Grab(h);
  EXPECT_EQ(PixelAt(shot, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(PixelAt(shot, 30, 25), RGB(0, 255, 0));

  parent.SetFocus();
  KeyPress(parent.m_hWnd, Qt::Key_A, "a");
  ASSERT_TRUE(PumpThroughApp([] { return SplashWnd::c_pSplashWnd == nullptr; }, 3000));
  EXPECT_FALSE(::IsWindow(h));
  KeyRelease(parent.m_hWnd, Qt::Key_A, "a");
  // A press that was delivered would come before its release, so once the release has arrived the
  // count of presses is final.
  PumpThroughApp([this] { return parent.ups > 0; }, 3000);
  EXPECT_EQ(parent.downs, 0);  // the press that hid the splash went nowhere
  EXPECT_EQ(parent.ups, 1);    // its release did

  // with no splash, keys reach the window again
  KeyClick(parent.m_hWnd, Qt::Key_B, "b");
  PumpThroughApp([this] { return parent.downs > 0; }, 3000);
  EXPECT_EQ(parent.downs, 1);
  parent.DestroyWindow();
}

TEST_F(CStartupTest, AMouseButtonHidesTheSplashAndIsTaken) {
  RegisterSplashBitmap();
  MakeParent();
  SplashWnd::EnableSplashScreen(TRUE);
  SplashWnd::ShowSplashScreen(&parent);
  ASSERT_NE(SplashWnd::c_pSplashWnd, nullptr);
  PumpThroughApp([] { return false; }, 50);
  // A point inside the 300 x 200 parent but well clear of the small splash in its middle: the
  // button is meant for the parent, and the splash still takes it.
  MousePress(parent.m_hWnd, POINT{250, 150});
  ASSERT_TRUE(PumpThroughApp([] { return SplashWnd::c_pSplashWnd == nullptr; }, 3000));
  MouseRelease(parent.m_hWnd, POINT{250, 150});
  PumpThroughApp([this] { return parent.releases > 0; }, 3000);
  EXPECT_EQ(parent.clicks, 0);
  EXPECT_EQ(parent.releases, 1);
  parent.DestroyWindow();
}

TEST_F(CStartupTest, TheSplashClosesByItselfAfterSevenAndAHalfSeconds) {
  RegisterSplashBitmap();
  MakeParent();
  SplashWnd::EnableSplashScreen(TRUE);
  // Started before the splash is shown, so the time measured covers the splash's whole life and
  // cannot come out shorter than it.
  QElapsedTimer t;
  t.start();
  SplashWnd::ShowSplashScreen(&parent);
  ASSERT_NE(SplashWnd::c_pSplashWnd, nullptr);
  ASSERT_TRUE(PumpThroughApp([] { return SplashWnd::c_pSplashWnd == nullptr; }, 20000));
  // The 20 ms allow for timers that fire a little early; the 20 seconds above only keep a splash
  // that stays up from hanging the test.
  EXPECT_GE(t.elapsed(), 7500 - 20);  // never before its time
  parent.DestroyWindow();
}

TEST_F(CStartupTest, UnderAHiddenOwnerTheSplashIsCentredOnTheScreen) {
  RegisterSplashBitmap();
  // MakeParent is not used because it makes a visible window, and here the owner must be hidden.
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  SplashWnd::EnableSplashScreen(TRUE);
  SplashWnd::ShowSplashScreen(&parent);
  ASSERT_NE(SplashWnd::c_pSplashWnd, nullptr);
  CRect rc;
  SplashWnd::c_pSplashWnd->GetWindowRect(&rc);
  // On a 1024 x 768 screen this gives left 492 and top 369.
  EXPECT_EQ(rc.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 - 20);
  EXPECT_EQ(rc.top, ::GetSystemMetrics(SM_CYSCREEN) / 2 - 15);
  parent.DestroyWindow();  // the splash goes with its owner
  EXPECT_EQ(SplashWnd::c_pSplashWnd, nullptr);
}

TEST_F(CStartupTest, NoBitmapNoSplashAndNoError) {
  // Catches an error box if one comes up, and closes it so that the test can go on to fail.
  BoxAnswerer boxes;
  MakeParent();
  SplashWnd::EnableSplashScreen(TRUE);
  SplashWnd::ShowSplashScreen(&parent);
  EXPECT_EQ(SplashWnd::c_pSplashWnd, nullptr);
  PumpFor(100);
  EXPECT_TRUE(boxes.texts.empty());
  parent.DestroyWindow();
}

TEST_F(CStartupTest, ADisabledSplashIsNotShown) {
  // The bitmap is there, so only the disabled flag can keep the splash away.
  RegisterSplashBitmap();
  MakeParent();
  SplashWnd::EnableSplashScreen(FALSE);
  SplashWnd::ShowSplashScreen(&parent);
  EXPECT_EQ(SplashWnd::c_pSplashWnd, nullptr);
  // Handed over directly, a key press must come back as not taken when there is no splash to hide.
  MSG msg = {parent.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(SplashWnd::PreTranslateAppMessage(&msg));
  parent.DestroyWindow();
}

TEST_F(CStartupTest, TheAboutCommandShowsTheAboutBox) {
  RegisterAboutBox();
  bool shown = false;
  // Set before the command, since OnCmdMsg returns only after the modal box has closed; the timer
  // fires inside the box's own loop.
  QTimer::singleShot(80, [&] {
    HWND about = ::FindWindowA(nullptr, "About Plov");
    shown = about && ::IsWindowVisible(about);
    // Return goes to the control with the focus, or to the box itself if none has it, and presses
    // the default button, OK, which ends the modal loop.
    if (about) KeyClick(::GetFocus() ? ::GetFocus() : about, Qt::Key_Return);
  });
  EXPECT_TRUE(theApp.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(shown);
}
