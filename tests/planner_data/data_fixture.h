#pragma once
// A private copy of the starter database per test, named by DbasFnam.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "planner/data/PlovDbas.h"

class WorkingDb : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = std::filesystem::temp_directory_path().string() + "/plov_data_XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    dir = base;
    std::filesystem::create_directories(dir + "/Baks");
    db = dir + "/Baks/Telvo.Tlx";
    std::filesystem::copy_file(PLOV_STARTER_DB, db);
    saved = DbasFnam;
    DbasFnam = db.c_str();
  }
  void TearDown() override {
    DbasFnam = saved;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void exec(const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    char* err = nullptr;
    int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql;
    sqlite3_free(err);
    sqlite3_close(h);
  }
  // The first column of the first row, as text; "NULL" for null, "<none>" without a row.
  std::string query(const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = sqlite3_column_type(st, 0) == SQLITE_NULL ? "NULL" : (const char*)sqlite3_column_text(st, 0);
    else
      ADD_FAILURE() << sqlite3_errmsg(h) << " in " << sql;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }
  std::string dir, db;
  CString saved;
};

// Runs f and returns the engine error number it raised, 0 when none; the text in *text.
template <class F>
long DaoError(F&& f, std::string* text = nullptr) {
  try {
    f();
  } catch (CDaoException* e) {
    long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
    if (text && e->m_pErrorInfo) *text = (LPCTSTR)e->m_pErrorInfo->m_strDescription;
    e->Delete();
    return code;
  }
  return 0;
}
