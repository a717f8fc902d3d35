#pragma once
// The planner started for real in a test installation: the starter database, the greeting's
// voice files, the program's resources; the password gate answered as the test says. A test
// runs the program's own start-up and message loop (AfxWinMain) and acts from inside the loop
// through a script of steps.
#include <afxext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "planner/app/MainFrm.h"
#include "planner/app/PlovApp.h"
#include "planner/views/TCaldView.h"
#include "planner/views/VuskCntlAdBkView.h"
#include "planner/views/VuskCntlJrnlView.h"
#include "planner/views/VuskCntlPlnrView.h"
#include "tests/support/qt_fixture.h"

namespace frame_test {

// The password gate of start-up, answered as a user would: Enter (the remembered password) or
// Escape. It notes what the program had done when the gate opened.
struct GateRecord {
  int answer = IDOK;
  int calls = 0;
  bool soundUp = false;    // the sound engine had been started
  bool anyWindow = false;  // a window of the program besides the gate existed already
  std::chrono::steady_clock::time_point at;  // when it opened
};
GateRecord& Gate();

// A little mono 8-bit WAV file.
std::string MakeWav(int samples = 2205);

// Steps run one after another from the message loop, every 20 ms: a step returns true when it
// is done. The script fails the test and ends the program when it takes longer than its time.
class Script {
 public:
  using Step = std::function<bool()>;
  Script& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // Runs the planner with the script; the last step is followed by E&xit.
  int Run(const std::vector<std::string>& args = {"/cd=E:\\"}, int timeoutMs = 30000);
  bool finished() const { return finished_; }

 private:
  std::vector<Step> steps_;
  bool finished_ = false;
};

class PlannerTest : public qtest_support::QtFixture {
 protected:
  void SetUp() override;
  // Runs SQL on the installation's working database.
  void OnDatabase(const char* sql);
};

// The running program's parts.
CMainFrame* Frame();
CWnd* Pane(CSplitterWnd& splitter, int row, int col);
TCaldView* CaldView(int col);  // 1 or 2
VuskCntlAdBkView* AdBkView();
VuskCntlJrnlView* JrnlView();
VuskCntlPlnrView* PlnrView();
CStatusBar* StatusBar();
CRect ClientOf(CWnd* pWnd);
// The texts of the menu bar's entries.
std::vector<std::string> BarTexts(HMENU menu);
// The frame's menu bar popup whose text is given ("&Go"), NULL for none.
HMENU BarPopup(const char* text);
// The state of the item after the frame prepared the popup as it does when it opens.
UINT ItemStateAfterOpening(HMENU popup, UINT id);
// Number of the voice slots 570..572 (the greeting's) that hold a sound.
int GreetingSlotsLoaded();

}  // namespace frame_test
