#pragma once
// The address book's tests run the real dialogs and page offscreen, in a test installation of
// their own (tests/support/planner_fixture.h) with the voice-line files the page plays and the
// planner's document over it.
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "planner/data/PlovDoc.h"
#include "tests/support/planner_fixture.h"

namespace adbktest {

using namespace plovtest;

// One row of [Address] as the tests write it; null columns are left out.
struct Contact {
  std::vector<std::pair<std::string, std::string>> columns;
};

class AdbkTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    for (int n : {116, 117, 118, 119, 120, 566, 567, 568, 569, 575, 576, 577, 591}) Sound("Audio/CHAR%4.4d.Wav", n);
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

 private:
  CPlovDoc* doc_ = nullptr;
};

}  // namespace adbktest
