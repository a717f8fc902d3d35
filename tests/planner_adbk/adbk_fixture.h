#pragma once
// The address book's tests run the real dialogs and page offscreen, in a test installation of
// their own (tests/support/planner_fixture.h) with the effect and voice-line files the page and
// its dialogs play and the planner's document over it. The engine plays on SDL's disk driver:
// once it has stopped, Heard tells what the recording holds.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sqlite3.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "planner/data/PlovDoc.h"
#include "tests/planner_adbk/heard.h"
#include "tests/support/planner_fixture.h"

namespace adbktest {

using namespace plovtest;

// Every message box that shows, answered with its default button.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    timer_.setInterval(15);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && !box->property("answered").toBool()) {
          box->setProperty("answered", true);
          said.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
          box->accept();
        }
      }
    });
    timer_.start();
  }
  std::vector<std::string> said;

 private:
  QTimer timer_;
};

// One row of [Address] as the tests write it; null columns are left out.
struct Contact {
  std::vector<std::pair<std::string, std::string>> columns;
};

class AdbkTest : public PlannerTest {
 protected:
  void SetUp() override {
    // The recording goes into the test's own folder, where the test runs.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "heard.raw", 1);
    PlannerTest::SetUp();
    for (int n : KnownSounds()) Tone(n);
  }
  void TearDown() override {
    delete doc_;
    doc_ = nullptr;
    PlannerTest::TearDown();
  }

  // The document, made on first use (after the test has put its rows into the database).
  CPlovDoc* Doc() {
    if (!doc_) doc_ = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    return doc_;
  }

  // Adds a contact; returns its ID.
  long Add(const Contact& c) {
    sqlite3* h = nullptr;
    sqlite3_open(DbPath().c_str(), &h);
    std::string names, marks;
    for (const auto& col : c.columns) {
      names += (names.empty() ? "[" : ", [") + col.first + "]";
      marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = names.empty() ? "INSERT INTO [Address] DEFAULT VALUES"
                                    : "INSERT INTO [Address] (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    int i = 1;
    for (const auto& col : c.columns)
      sqlite3_bind_text(st, i++, col.second.data(), int(col.second.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(h);
    sqlite3_finalize(st);
    long id = long(sqlite3_last_insert_rowid(h));
    sqlite3_close(h);
    return id;
  }
  int Count() { return std::stoi(Value("SELECT COUNT(*) FROM [Address]")); }

  // Effect or voice line n as a tone of its own pitch.
  void Tone(int n) {
    char name[64];
    std::snprintf(name, sizeof name, n < 100 ? "Audio/SFEX%4.4d.Wav" : "Audio/CHAR%4.4d.Wav", n);
    audiotest::Bytes wav = audiotest::ToneWav8(kHeardRate, ToneOf(n), kToneMs, kToneAmp);
    install().write(name, std::string(wav.begin(), wav.end()));
  }
  // How many times each sound was heard since the engine started; stops the engine.
  std::map<int, int> Heard() {
    SndShutdown();
    return Onsets(audiotest::ReadBytes(install().path("heard.raw")));
  }
  // Waits until effect or voice line n has played out, and a moment of silence after it, so
  // that what plays next is heard apart.
  static void PlayedOut(int n) {
    PumpUntil([n] { return SndIsPlaying(n) == 0; }, 3000);
    PumpFor(150);
  }

 private:
  CPlovDoc* doc_ = nullptr;
};

}  // namespace adbktest
