/*
 * Gives a test its own folder, which is deleted with its TempDir object, and functions that work
 * on files by path. execSql and querySql each open and close their own connection, so no handle is
 * kept between calls. execSql throws when SQL fails, while querySql reports trouble in the text it
 * returns.
 */
#pragma once
// A private folder per test and small helpers to build and inspect database files.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// The object must outlive every use of the paths it hands out, since its destructor deletes the
// folder with all its contents.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X in place, so the template has to be a writable string.
    std::string base = std::filesystem::temp_directory_path().string() + "/plov_dao_XXXXXX";
    if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp");
    path_ = base;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs one or more statements separated by semicolons and stops at the first that fails.
inline void execSql(const std::string& dbPath, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message is copied before its buffer is freed, and the throw waits until the connection is
  // closed.
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("sql: " + msg);
}

// The first column of the first row of a query, as text ("NULL" for null).
inline std::string querySql(const std::string& dbPath, const std::string& sql) {
  sqlite3* db = nullptr;
  // Read-only, so a mistyped path does not create an empty database.
  sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::string out = "<none>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) out = "NULL";
    else out = (const char*)sqlite3_column_text(st, 0);
  }
  // The statement goes before its connection, because sqlite3_close refuses while one is still
  // open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

// A contacts-like table with a key column, a name with a blank and one ending in a blank.
inline void makeContacts(const std::string& path) {
  // ID 4 is left out on purpose of numbering by hand, so row count and highest ID differ: 4 rows,
  // last ID 5. Cy has a null Score and Di a null Last Name.
  execSql(path,
          "CREATE TABLE [Address] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [SortValu ] INTEGER, "
          "[First Name] TEXT, [Last Name] TEXT, [StartDate] INTEGER, [TaskIden] INTEGER, "
          "[Type] INTEGER, [Used] INTEGER, [Posi] BIGINT, [Score] REAL);"
          "INSERT INTO [Address] VALUES (1, 30, 'Ann', 'Lee', 20240105, 7, 1, 0, 0, 1.5);"
          "INSERT INTO [Address] VALUES (2, 10, 'Bob', 'O''Hara', 20240105, 8, 1, 1, 0, 2.5);"
          "INSERT INTO [Address] VALUES (3, 20, 'Cy', 'Lee', 20241231, 7, 2, 0, 0, NULL);"
          "INSERT INTO [Address] VALUES (5, 40, 'Di', NULL, 20240105, 9, 1, 0, 0, 0);");
}
