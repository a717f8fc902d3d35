#pragma once
// What the planner's tests of dialogs and pages share: a test installation with the starter
// database as the working database and the sound engine on SDL's dummy driver; the database
// read and written beside the program; and scripts that answer the dialogs a command opens.
// What sounded is read from the engine's slots: a cue loads its file into the slot of its
// number, so a loaded slot is a cue that was played.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/sound/engine_sound.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

namespace plovtest {

using namespace qtest_support;

// Runs steps one per timer tick from inside whatever modal loop is running, the first once a
// visible dialog with this caption exists, each given that window. Between steps the
// modal loop itself handles the input the step gave (dialog keys included), so a step reads
// what the one before it did. Nothing runs if no such window shows within the time.
class Script {
 public:
  using Step = std::function<void(HWND)>;
  Script(const char* caption, std::vector<Step> steps, int timeoutMs = 10000)
      : caption_(caption), steps_(std::move(steps)), left_(timeoutMs / 10) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  bool ran = false;   // the window showed
  bool done = false;  // every step ran

 private:
  void Tick() {
    if (!hwnd_) {
      HWND h = ::FindWindowA(WC_DIALOG, caption_.c_str());
      if (!(h && ::IsWindowVisible(h))) {
        if (--left_ <= 0) timer_.stop();
        return;
      }
      hwnd_ = h;
      ran = true;
      timer_.setInterval(30);
    }
    // The step before is done only once the loop has handled all it gave.
    MSG pending;
    if (::PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE)) return;
    // Clicks land where they are aimed only once Qt has the window where the window system put
    // it; a window that never gets there has its steps run after a while all the same.
    if (!Settled(hwnd_) && ++unsettled_ < 100) return;
    unsettled_ = 0;
    if (next_ < steps_.size()) steps_[next_++](hwnd_);
    if (next_ >= steps_.size()) {
      timer_.stop();
      done = true;
    }
    ::PostMessageA(nullptr, WM_NULL, 0, 0);  // a modal loop that ended sees it has
  }
  static bool Settled(HWND h) {
    QWidget* w = WinWidget(h);
    POINT origin{0, 0};
    ::ClientToScreen(h, &origin);
    return w && w->mapToGlobal(QPoint(0, 0)) == QPoint(origin.x, origin.y);
  }
  std::string caption_;
  std::vector<Step> steps_;
  int unsettled_ = 0;
  size_t next_ = 0;
  int left_;
  HWND hwnd_ = nullptr;
  QTimer timer_;
};

// A Script's steps as the user takes them: a click into a field is one step, typing into it the
// next, so the click has moved the focus before the keys come.
class Steps {
 public:
  Steps& Do(Script::Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  Steps& Click(int id) {
    return Do([id](HWND dlg) {
      RECT rc;
      HWND ctl = ::GetDlgItem(dlg, id);
      ::GetClientRect(ctl, &rc);
      MouseClick(ctl, POINT{rc.right / 2, rc.bottom / 2});
    });
  }
  // Letters, digits, blanks and punctuation.
  Steps& Type(const QString& text) {
    return Do([text](HWND dlg) { TypeText(::GetFocus() ? ::GetFocus() : dlg, text); });
  }
  Steps& Fill(int id, const QString& text) { return Click(id).Type(text); }
  Steps& Key(int qtKey) {
    return Do([qtKey](HWND dlg) { KeyClick(::GetFocus() ? ::GetFocus() : dlg, qtKey); });
  }
  operator std::vector<Script::Step>() const { return steps_; }

 private:
  std::vector<Script::Step> steps_;
};

// The test installation: the starter database (PLOV_STARTER_DB of the test program) in Baks,
// the dialogs' opening and closing effects in Audio, and the engine started as the planner
// starts it.
class PlannerTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (int n : {10, 11}) Sound("Audio/SFEX%4.4d.Wav", n);
    install().mkdirs("Baks");
    std::filesystem::copy_file(PLOV_STARTER_DB, install().path("Baks/Telvo.Tlx"));
    g_bSoundOn = 1;
    ASSERT_EQ(SndInit(22050, 8, 0, 13, 650, 2.5f, 0), 0);
  }
  void TearDown() override {
    SndShutdown();
    QtFixture::TearDown();
  }

  // A short tone in the file the pattern and the number name ("Audio/CHAR%4.4d.Wav").
  void Sound(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    audiotest::Bytes wav = audiotest::ToneWav8(22050, 400 + n, 40);
    install().write(name, std::string(wav.begin(), wav.end()));
  }
  // Whether effect or voice line n was played since the engine started (or Forget).
  static bool Played(int n) { return pSS && pSS->m_pHSnds[n] != nullptr; }
  static void Forget(int n) { SndUnload(n, 0); }

  std::string DbPath() { return install().path("Baks/Telvo.Tlx"); }
  void Exec(const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << sql;
    sqlite3_free(err);
    sqlite3_close(h);
  }
  // Rows of a query, each column as text ("NULL" for null).
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(DbPath().c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::vector<std::vector<std::string>> out;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(h) << " in " << sql;
    } else {
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
          row.push_back(sqlite3_column_type(st, c) == SQLITE_NULL
                            ? "NULL"
                            : std::string((const char*)sqlite3_column_text(st, c), sqlite3_column_bytes(st, c)));
        out.push_back(row);
      }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }
  // The first column of the first row; "<none>" without one.
  std::string Value(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
  }

  static HWND Item(HWND dlg, int id) { return ::GetDlgItem(dlg, id); }
  static std::string Text(HWND h) {
    int n = ::GetWindowTextLengthA(h);
    std::string s(size_t(n) + 1, '\0');
    ::GetWindowTextA(h, s.data(), n + 1);
    s.resize(size_t(n));
    return s;
  }
  // Input for a step of a Script: delivered now, handled by the modal loop after the step. Keys
  // go to the window with the focus, as the keyboard's do.
  static void Click(HWND ctl) {
    RECT rc;
    ::GetClientRect(ctl, &rc);
    MouseClick(ctl, POINT{rc.right / 2, rc.bottom / 2});
  }
  // A control's rectangle in its dialog's client coordinates.
  static RECT RectIn(HWND dlg, HWND ctl) {
    RECT r;
    ::GetWindowRect(ctl, &r);
    ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

}  // namespace plovtest
