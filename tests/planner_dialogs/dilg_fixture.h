#pragma once
// The planner's dialogs run for real, offscreen, in a test installation of their own: the
// starter database as the working database, effect and voice-line files, and the sound engine
// on SDL's dummy driver. What sounded is read from the engine's slots: a cue loads its file
// into the slot of its number, so a loaded slot is a cue that was played.
#include <afxdisp.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/audio_fixture.h"
#include "engine/sound/engine_sound.h"
#include "tests/support/qt_fixture.h"

namespace dilgtest {

using namespace qtest_support;

// Everything a message box said, answered with its default (OK) button.
struct Box {
  std::string caption;
  std::string text;
};
class BoxAnswerer {
 public:
  BoxAnswerer() {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && !box->property("answered").toBool()) {
          box->setProperty("answered", true);
          boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
          box->accept();
        }
      }
    });
    timer_.start();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Box& b : boxes) out.push_back(b.text);
    return out;
  }
  std::vector<Box> boxes;

 private:
  QTimer timer_;
};

// Runs act once, from inside the dialog's own loop, when a visible top-level window with this
// caption exists; nothing happens if none shows within the time. A dialog still up long after
// that is ended with kStuck, so that a fault fails the test instead of hanging it.
constexpr int kStuck = 9999;
class WhenShown {
 public:
  WhenShown(const char* caption, std::function<void(HWND)> act, int timeoutMs = 10000)
      : caption_(caption), act_(std::move(act)), left_(timeoutMs / 10) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      HWND h = ::FindWindowA(nullptr, caption_.c_str());
      if (h && ::IsWindowVisible(h)) {
        timer_.stop();
        ran = true;
        act_(h);
        // The act's own pumping may have taken the message that wakes the dialog's loop.
        if (::IsWindow(h)) ::PostMessageA(h, WM_NULL, 0, 0);
        guard_.start();
      } else if (--left_ <= 0) {
        timer_.stop();
        guard_.start();
      }
    });
    guard_.setSingleShot(true);
    guard_.setInterval(15000);
    QObject::connect(&guard_, &QTimer::timeout, [this] {
      HWND h = ::FindWindowA(nullptr, caption_.c_str());
      if (h && ::IsWindowVisible(h)) {
        ADD_FAILURE() << "\"" << caption_ << "\" still open; ended";
        ::EndDialog(h, kStuck);
      }
    });
    timer_.start();
  }
  bool ran = false;

 private:
  std::string caption_;
  std::function<void(HWND)> act_;
  int left_;
  QTimer timer_;
  QTimer guard_;
};

// Controls of a dialog window, and the user's clicks and typing.
inline HWND Item(HWND dlg, int id) { return ::GetDlgItem(dlg, id); }
inline std::string Text(HWND h) {
  char buf[512] = "";
  ::GetWindowTextA(h, buf, sizeof buf);
  return buf;
}
inline bool Visible(HWND h) { return h && ::IsWindowVisible(h); }
inline bool ReadOnly(HWND h) { return (::GetWindowLongA(h, GWL_STYLE) & ES_READONLY) != 0; }
// A control's rectangle in its dialog's client coordinates.
inline RECT RectIn(HWND dlg, HWND ctl) {
  RECT r;
  ::GetWindowRect(ctl, &r);
  ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
  return r;
}
inline void Click(HWND ctl) {
  RECT rc;
  ::GetClientRect(ctl, &rc);
  MouseClick(ctl, POINT{rc.right / 2, rc.bottom / 2});
  PumpFor(30);
}
inline void Type(HWND edit, const QString& text) {
  Click(edit);
  TypeText(edit, text);
  PumpFor(30);
}

class DilgTest : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    AfxEnableControlContainer();  // as the planner does before its first dialog
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (int n : {10, 11}) Sound("Audio/SFEX%4.4d.Wav", n);
    for (int n = 578; n <= 589; ++n) Sound("Audio/CHAR%4.4d.Wav", n);
    install().mkdirs("Baks");
    std::filesystem::copy_file(PLOV_STARTER_DB, install().path("Baks/Telvo.Tlx"));
    g_bSoundOn = 1;
    ASSERT_EQ(SndInit(22050, 8, 0, 13, 650, 2.5f, 0), 0);
  }
  void TearDown() override {
    SndShutdown();
    QtFixture::TearDown();
  }

  void Sound(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    audiotest::Bytes wav = audiotest::ToneWav8(22050, 400 + n, 40);
    install().write(name, std::string(wav.begin(), wav.end()));
  }
  // Whether effect or voice line n was played since the engine started (or Forget).
  static bool Played(int n) { return pSS && pSS->m_pHSnds[n] != nullptr; }
  static void Forget(int n) { SndUnload(n, 0); }
  static std::vector<int> PlayedOf(const std::vector<int>& ns) {
    std::vector<int> out;
    for (int n : ns)
      if (Played(n)) out.push_back(n);
    return out;
  }

  std::string DbPath() { return install().path("Baks/Telvo.Tlx"); }
  void Exec(const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << sql;
    sqlite3_free(err);
    sqlite3_close(h);
  }
  // A column of the password row as text; "NULL" for null, "<none>" without a row.
  std::string Column(const std::string& column) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(DbPath().c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    std::string sql = "SELECT [" + column + "] FROM [Password]";
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = sqlite3_column_type(st, 0) == SQLITE_NULL ? "NULL" : (const char*)sqlite3_column_text(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }
};

}  // namespace dilgtest
