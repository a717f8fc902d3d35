#pragma once
// The journal page inside the real main frame over a test installation with the placeholder
// pictures, the clock stopped at a day of the test's choosing before the page opens on today.
// Tests type into the entry and the answer, click the toolbar, the tabs and the "Make default"
// box, and read back the journal text file and the database beside the program.
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "planner/views/VuskCntlJrnlView.h"
#include "platform/crt/crt_time.h"
#include "tests/support/planner_fixture.h"
#include "tests/support/planner_frame_fixture.h"
#include "ocx_ids.h"

namespace jrnltest {

using namespace plovtest;

enum Button { kRestore = 1, kBackup, kBack, kNext, kPassword, kPrint, kSearch, kFact, kVideo, kQodReport };

// One [Journal] row as the tests read it.
struct Entry {
  std::string day, month, year, size, posi, preview;
};

class JrnlTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    Sound("Audio/CHAR%4.4d.Wav", 593);
    std::filesystem::create_symlink(std::string(PLOV_MEDIA_DIR) + "/Elements", install().path("Elements"));
  }
  void TearDown() override {
    frame_.Close();
    crt::set_time_from_system();
    PlannerTest::TearDown();
  }

  // The clock stands at 9:30 of the day.
  static void Today(int year, int month, int day) { crt::set_time(crt::local_moment(year, month, day, 9, 30)); }
  // Makes the frame and shows the journal (view hint 3, so on today), its client area
  // width x height.
  void Open(int width = 1024, int height = 768) {
    frame_.Open(ID_FRAME_JRNL, [this] { return View(); }, width, height);
  }
  void Close() { frame_.Close(); }
  void Resize(int width, int height) { frame_.Resize(width, height); }
  PlannerFrame& Frame() { return frame_; }
  CPlovDoc* PageDoc() { return frame_.Doc(); }
  VuskCntlJrnlView* View() { return frame_.Doc()->m_pJrnlView; }
  CfpCalendar& Cald() { return View()->m_JrnlCald; }
  HWND Editor() { return View()->m_JrnlEdit.m_hWnd; }
  HWND Answer() { return View()->m_AnswerEdit.m_hWnd; }
  HWND MakeDefault() { return View()->m_MakeDefault.m_hWnd; }
  UINT MenuState(const char* popupText, UINT id) { return frame_.MenuState(popupText, id); }

  // The shown day as "yyyy-m-d".
  std::string Shown() {
    return std::to_string(Cald().GetProp30()) + "-" + std::to_string(Cald().GetProp28()) + "-" +
           std::to_string(Cald().GetProp29());
  }
  // Sets the calendar's date as another page does: month, year, day.
  void SetDay(int year, int month, int day) {
    Cald().SetProp28(short(month));
    Cald().SetProp30(short(year));
    Cald().SetProp29(short(day));
    PumpFor(20);
  }

  static POINT ButtonPoint(int button) {
    static const int kX[10] = {0, 52, 114, 166, 218, 270, 322, 374, 436, 488};
    return POINT{kX[button - 1] + 26, 2 + 27};
  }
  void ClickButton(int button) {
    MouseClick(View()->m_JrnlToolBar.m_hWnd, ButtonPoint(button));
    PumpFor(30);
  }
  // A click into a field, then the keys.
  void TypeInto(HWND field, const QString& text) {
    ClickInto(field);
    TypeText(field, text);
    PumpFor(20);
  }
  void ClickInto(HWND field) {
    RECT rc;
    ::GetClientRect(field, &rc);
    MouseClick(field, POINT{rc.right - 4, rc.bottom - 4});
    PumpFor(20);
  }
  // Ctrl+V as the keyboard gives it: the control key held down around the V.
  static void PasteInto(HWND field) {
    KeyPress(field, Qt::Key_Control, QString(), Qt::ControlModifier);
    KeyClick(field, Qt::Key_V, QString(), Qt::ControlModifier);
    KeyRelease(field, Qt::Key_Control, QString(), Qt::NoModifier);
    PumpFor(30);
  }
  // The entry loses the keyboard to the answer field.
  void LeaveEditor() { ClickInto(Answer()); }

  std::string EditorText() { return Text(Editor()); }
  std::string AnswerText() { return Text(Answer()); }
  long Question() { return View()->m_QuesCombo.GetProp78(); }
  // Chooses question i in the combo as the user does: a click drops its list, the keys move
  // to the question and Enter takes it.
  void ChooseQuestion(long i) {
    ClickInto(View()->m_QuesCombo.m_hWnd);
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "the question list drops";
    QWidget* keys = list->focusWidget() ? list->focusWidget() : list;
    auto key = [&](int k) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier), release(QEvent::KeyRelease, k, Qt::NoModifier);
      QApplication::sendEvent(keys, &press);
      QApplication::sendEvent(keys, &release);
    };
    for (long n = Question(); n < i; ++n) key(Qt::Key_Down);
    for (long n = Question(); n > i; --n) key(Qt::Key_Up);
    key(Qt::Key_Return);
    PumpFor(30);
  }
  bool DefaultTicked() { return ::SendMessageA(MakeDefault(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // The colour the calendar gives day cell d of its month.
  COLORREF DayColour(int d) {
    Cald().SetProp42(6);
    Cald().SetProp43(short(d));
    long colour = 0;
    Cald().GetProperty(ocx_calendar::CELL_COLOR, VT_I4, &colour);
    return COLORREF(colour);
  }
  // A banner's text (its one item).
  static std::string BannerText(CDPlanIt& banner) {
    banner.SetProp113(1);
    return (LPCTSTR)banner.GetProp109();
  }

  std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (auto& r : Rows("SELECT DayIndex, MonthIndex, Year, Size, Posi, [Entry Preview] FROM [Journal] ORDER BY AutoIden"))
      out.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
    return out;
  }
  int EntryCount() { return std::stoi(Value("SELECT COUNT(*) FROM [Journal]")); }
  std::string JournalFile() { return install().read("Baks/Telvo.jrn"); }
  // The block a record names, read straight from the file.
  std::string Block(const Entry& e) {
    std::string f = JournalFile();
    size_t at = std::stoull(e.posi), n = std::stoull(e.size);
    return at + n <= f.size() ? f.substr(at, n) : "<outside>";
  }
  // An entry put there before the page opens: its block appended, its record added.
  void Put(int year, int month, int day, const std::string& text) {
    std::string f = JournalFile();
    std::string block = text + std::string(1, '\0');
    install().write("Baks/Telvo.jrn", f + block);
    PutRecord(year, month, day, (long long)f.size(), (long long)block.size(), text.substr(0, 50));
  }
  void PutRecord(int year, int month, int day, long long posi, long long size, const std::string& preview) {
    Exec("INSERT INTO [Journal] (DayIndex, MonthIndex, Year, Size, Posi, [Entry Preview]) VALUES (" +
         std::to_string(day) + ", " + std::to_string(month) + ", " + std::to_string(year) + ", " + std::to_string(size) +
         ", " + std::to_string(posi) + ", '" + preview + "')");
  }

 private:
  PlannerFrame frame_;
};

}  // namespace jrnltest
