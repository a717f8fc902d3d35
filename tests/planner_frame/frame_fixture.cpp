/*
 * Sets up a test installation, starts the program in it and drives it from inside its own message
 * loop. PlannerTest::SetUp writes the files and resets the gate record, and Script::Run then
 * starts a timer and enters AfxWinMain. Each tick first answers the password gate if it is open,
 * then tries the script's current step, and after the last step asks the program to exit. The
 * lookup functions at the end are for those steps, and those that go through Frame() need the main
 * window to exist.
 */
#include "tests/planner_frame/frame_fixture.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <sstream>

#include <sqlite3.h>

#include "tests/support/audio_fixture.h"
#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"

using namespace frame_test;

namespace frame_test {

// One record serves the whole process: the timer fills it, tests read it or set its answer, and
// SetUp resets it. A test must therefore set the answer after SetUp and before Run.
GateRecord& Gate() {
  static GateRecord record;
  return record;
}

std::string MakeWav(int samples) {
  audiotest::Bytes data;
  // A square wave around 128, the silent level of 8-bit sound: 25 samples at 88, then 25 at 168.
  // At 22050 samples a second that is 441 Hz, and the default 2205 samples last a tenth of a
  // second.
  for (int i = 0; i < samples; ++i) data.push_back((uint8_t)(128 + ((i / 25) % 2 ? 40 : -40)));
  audiotest::Bytes wav = audiotest::Wav(1, 1, 22050, 8, 1, 22050, {}, data);
  return std::string(wav.begin(), wav.end());
}

namespace {
const char kGateCaption[] = "Telvo's Vrel, Dun Vize Dureraz";

// Watches for the gate and answers it once each time it opens.
void AnswerTheGate() {
  // Keeps the gate already answered, so that later ticks do not send it a second key while it is
  // still open.
  static HWND answered = nullptr;
  HWND gate = ::FindWindowA(WC_DIALOG, kGateCaption);
  if (!gate || !::IsWindowVisible(gate) || gate == answered) return;
  answered = gate;
  GateRecord& g = Gate();
  ++g.calls;
  g.at = std::chrono::steady_clock::now();
  g.soundUp = pSS != nullptr;
  struct Count {
    HWND gate;
    int others;
  } count{gate, 0};
  ::EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<Count*>(lp);
        if (h != c->gate) ++c->others;
        return TRUE;
      },
      (LPARAM)&count);
  g.anyWindow = count.others > 0;
  HWND focus = ::GetFocus();
  // The key goes to the control with the focus, as real typing would, or to the gate itself when
  // nothing has it.
  HWND to = focus ? focus : gate;
  WPARAM key = g.answer == IDOK ? VK_RETURN : VK_ESCAPE;
  ::PostMessageA(to, WM_KEYDOWN, key, 1);
  ::PostMessageA(to, WM_KEYUP, key, 0xC0000001);
}
}  // namespace

void PlannerTest::OnDatabase(const char* sql) {
  sqlite3* db = nullptr;
  // Each call opens and closes its own connection, so none is still held when the program opens
  // the file.
  ASSERT_EQ(sqlite3_open(install().path("Baks/Telvo.Tlx").c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

void PlannerTest::SetUp() {
  QtFixture::SetUp();
  Gate() = GateRecord();
  std::ifstream db(PLOV_STARTER_DB, std::ios::binary);
  ASSERT_TRUE(db.good()) << PLOV_STARTER_DB;
  std::stringstream bytes;
  bytes << db.rdbuf();
  // The database has to be in place before OnDatabase changes it below.
  install().write("Baks/Telvo.Tlx", bytes.str());
  install().write("Baks/Telvo.jrn", "");
  for (int n = 570; n <= 572; ++n) install().write("Audio/CHAR0" + std::to_string(n) + ".Wav", MakeWav());
  g_szCdRoot[0] = '\0';
  // a password the gate remembers: Enter lets the program in
  OnDatabase("UPDATE [Password] SET [PassWord] = 'remembered', [Password Set] = 1, [Remember Password] = 1");
}

int Script::Run(const std::vector<std::string>& args, int timeoutMs) {
  // The argv entries point into these strings. Both are static so that the pointers stay valid for
  // as long as the program may use them.
  static std::vector<std::string> words;
  static std::vector<char*> argv;
  words.assign(1, "Plov");
  words.insert(words.end(), args.begin(), args.end());
  argv.clear();
  // Taken only once words is complete, since adding to it could move the strings.
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);

  size_t next = 0;
  bool started = false;
  QElapsedTimer clock;
  clock.start();
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Comes before the test of finished_, so a gate is still answered after the script has ended.
    AnswerTheGate();  // its own modal loop runs this timer too
    CWnd* pMain = theApp.m_pMainWnd;
    if (finished_) return;
    if (clock.elapsed() > timeoutMs) {
      ADD_FAILURE() << "the script stopped at step " << next;
      // Also set on a timeout, so finished() alone does not mean success; the failure added above
      // marks the test.
      finished_ = true;
      if (pMain) pMain->PostMessage(WM_COMMAND, ID_APP_EXIT);
      else ::PostQuitMessage(0);
      return;
    }
    // the loop runs once start-up has shown the frame maximized
    if (!started) {
      // Steps wait until the frame is maximized, but the time limit already runs, so a start-up
      // that hangs ends here too.
      if (!pMain || !pMain->m_hWnd || !pMain->IsZoomed()) return;
      started = true;
    }
    // At most one step runs per tick, and one that returns false is tried again 20 ms later. That
    // is how a step waits for something.
    if (next < steps_.size() && steps_[next]()) ++next;
    if (next == steps_.size()) {
      finished_ = true;
      if (pMain) pMain->PostMessage(WM_COMMAND, ID_APP_EXIT);
    }
  });
  timer.start();
  return AfxWinMain((int)words.size(), argv.data());
}

CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd); }

CWnd* Pane(CSplitterWnd& splitter, int row, int col) { return splitter.GetPane(row, col); }

TCaldView* CaldView(int col) { return DYNAMIC_DOWNCAST(TCaldView, Pane(Frame()->m_wndSplitCols, 0, col)); }
VuskCntlAdBkView* AdBkView() { return DYNAMIC_DOWNCAST(VuskCntlAdBkView, Pane(Frame()->m_wndSplitRows, 0, 0)); }
VuskCntlJrnlView* JrnlView() { return DYNAMIC_DOWNCAST(VuskCntlJrnlView, Pane(Frame()->m_wndSplitRows, 1, 0)); }
VuskCntlPlnrView* PlnrView() { return DYNAMIC_DOWNCAST(VuskCntlPlnrView, Pane(Frame()->m_wndSplitRows, 2, 0)); }

// FromHandlePermanent gives only an object the program itself attached to the handle, never a
// temporary wrapper, so the cast sees the real class.
CStatusBar* StatusBar() {
  return DYNAMIC_DOWNCAST(CStatusBar, CWnd::FromHandlePermanent(::GetDlgItem(Frame()->m_hWnd, AFX_IDW_STATUS_BAR)));
}

CRect ClientOf(CWnd* pWnd) {
  CRect rc;
  pWnd->GetClientRect(&rc);
  return rc;
}

std::vector<std::string> BarTexts(HMENU menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    char buf[128] = {};
    ::GetMenuStringA(menu, (UINT)i, buf, sizeof buf, MF_BYPOSITION);
    texts.push_back(buf);
  }
  return texts;
}

HMENU BarPopup(const char* text) {
  HMENU bar = ::GetMenu(Frame()->m_hWnd);
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
    char buf[128] = {};
    ::GetMenuStringA(bar, (UINT)i, buf, sizeof buf, MF_BYPOSITION);
    if (std::strcmp(buf, text) == 0) return ::GetSubMenu(bar, i);
  }
  return nullptr;
}

UINT ItemStateAfterOpening(HMENU popup, UINT id) {
  HMENU bar = ::GetMenu(Frame()->m_hWnd);
  int index = 0;
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i)
    if (::GetSubMenu(bar, i) == popup) index = i;
  // The frame gets the message that Windows sends before a popup opens, with the popup's index in
  // the bar, so the items are updated before the state is read.
  Frame()->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(index, FALSE));
  return ::GetMenuState(popup, id, MF_BYCOMMAND);
}

int GreetingSlotsLoaded() {
  // Without a sound engine there are no slots to look at, and the count is 0.
  if (!pSS) return 0;
  int n = 0;
  for (int s = 570; s <= 572; ++s)
    if (pSS->m_pHSnds[s]) ++n;
  return n;
}

}  // namespace frame_test
