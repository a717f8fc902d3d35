// Opens of one database file share a connection: what another process wrote, a schema it
// changed and a file put in its place (a restore) are all seen by the next open, and a process
// killed outright has lost nothing it wrote.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "afxdao.h"
#include "tests/platform_dao/temp_db.h"

namespace {

class Names : public CDaoRecordset {
 public:
  explicit Names(const std::string& db, bool extra = false) : m_db(db.c_str()), m_extra(extra) {
    m_ID = 0;
    m_nFields = extra ? 3 : 2;
    m_nDefaultType = dbOpenDynaset;
  }
  CString GetDefaultDBName() override { return m_db; }
  CString GetDefaultSQL() override { return _T("[Address]"); }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, _T("[ID]"), m_ID);
    DFX_Text(pFX, _T("[First Name]"), m_First_Name);
    if (m_extra) DFX_Text(pFX, _T("[Extra]"), m_Extra);
  }
  dao::Connection* connection() const { return m_pDatabase ? m_pDatabase->GetConnection().get() : nullptr; }
  LONG m_ID;
  CString m_First_Name, m_Extra;
  CString m_db;
  bool m_extra;
};

struct Reuse : ::testing::Test {
  TempDir dir;
  std::string db = dir.file("Telvo.Tlx");
  void SetUp() override { makeContacts(db); }
};

// Runs body in a child process; its exit status (or 128 + the signal that ended it).
template <class F>
int inChild(F&& body) {
  pid_t pid = fork();
  if (pid == 0) {
    int rc = 1;
    try {
      rc = body();
    } catch (CDaoException* e) {
      e->Delete();
    }
    _exit(rc);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int otherProcessRuns(const std::string& path, const std::string& sql) {
  return inChild([&] {
    sqlite3* c = nullptr;
    int rc = sqlite3_open(path.c_str(), &c);
    if (rc == SQLITE_OK) rc = sqlite3_exec(c, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(c);
    return rc == SQLITE_OK ? 0 : 1;
  });
}

long daoError(const std::function<void()>& f) {
  try {
    f();
  } catch (CDaoException* e) {
    long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
    e->Delete();
    return code;
  }
  return 0;
}

}  // namespace

TEST_F(Reuse, OpensShareAConnectionThatSeesWhatOthersWrote) {
  Names a(db);
  a.Open();
  dao::Connection* shared = a.connection();
  a.Close();
  Names b(db), c(db);
  b.Open();
  c.Open();
  EXPECT_EQ(b.connection(), shared);
  EXPECT_EQ(c.connection(), shared);

  ASSERT_EQ(otherProcessRuns(db, "UPDATE Address SET [First Name] = 'Elsewhere' WHERE ID = 1;"
                                 "INSERT INTO Address (ID, [First Name]) VALUES (9, 'Newcomer');"),
            0);
  Names d(db);
  d.Open();
  EXPECT_EQ(d.connection(), shared);
  EXPECT_EQ(d.m_First_Name, "Elsewhere");
  EXPECT_EQ(d.GetRecordCount(), 5);
  b.Requery();
  EXPECT_EQ(b.m_First_Name, "Elsewhere");
  EXPECT_TRUE(b.FindFirst(_T("[First Name] = 'Newcomer'")));
  // What this process writes through one is at once what the others read.
  c.Edit();
  c.m_First_Name = "Mine";
  c.Update();
  d.MoveFirst();
  EXPECT_EQ(d.m_First_Name, "Mine");
  EXPECT_EQ(querySql(db, "SELECT [First Name] FROM Address WHERE ID = 1"), "Mine");

  // A table defined anew elsewhere is described anew.
  ASSERT_EQ(otherProcessRuns(db, "ALTER TABLE Address ADD COLUMN [Extra] TEXT;"
                                 "UPDATE Address SET [Extra] = 'more' WHERE ID = 1;"),
            0);
  Names extra(db, true);
  EXPECT_EQ(daoError([&] { extra.Open(); }), 0);
  ASSERT_TRUE(extra.IsOpen());
  EXPECT_EQ(extra.m_Extra, "more");
  EXPECT_NE(extra.connection(), shared);
  b.MoveFirst();
  EXPECT_EQ(b.m_First_Name, "Mine") << "the older connection goes on working for who holds it";
}

TEST_F(Reuse, AFilePutInItsPlaceIsOpenedAfresh) {
  std::string saved = dir.file("Saved.Tlx");
  makeContacts(saved);
  execSql(saved, "UPDATE Address SET [First Name] = 'Restored'");
  Names before(db);
  before.Open();
  dao::Connection* old = before.connection();
  EXPECT_EQ(before.m_First_Name, "Ann");
  before.Close();

  // As a restore copies: a new file renamed over the old one.
  std::string tmp = dir.file(".copy");
  std::filesystem::copy_file(saved, tmp);
  std::filesystem::rename(tmp, db);
  Names after(db);
  after.Open();
  EXPECT_NE(after.connection(), old);
  EXPECT_EQ(after.m_First_Name, "Restored");
  after.Close();

  // Written over in place with another database, and then with something that is none.
  std::filesystem::copy_file(dir.file("Saved.Tlx"), db, std::filesystem::copy_options::overwrite_existing);
  execSql(db, "UPDATE Address SET [First Name] = 'Again' WHERE ID = 1");
  Names again(db);
  again.Open();
  EXPECT_EQ(again.m_First_Name, "Again");
  again.Close();
  std::string junk(8192, 'x');
  writeBytes(db, junk);
  Names none(db);
  EXPECT_EQ(daoError([&] { none.Open(); }), dao::kErrNotADatabase);
  EXPECT_EQ(readBytes(db), junk);
  std::filesystem::remove(db);
  EXPECT_EQ(daoError([&] { none.Open(); }), dao::kErrFileNotFound);
}

// Another thread opening the same file gets a connection of its own.
TEST_F(Reuse, AnotherThreadHasItsOwnConnection) {
  CDaoDatabase here;
  here.Open(db.c_str());
  std::shared_ptr<dao::Connection> there;
  std::thread([&] {
    CDaoDatabase other;
    other.Open(db.c_str());
    there = other.GetConnection();
  }).join();
  EXPECT_NE(there, here.GetConnection());
  CDaoDatabase again;
  again.Open(db.c_str());
  EXPECT_EQ(again.GetConnection(), here.GetConnection());
}

TEST_F(Reuse, ReadOnlyOpensHaveTheirOwnConnection) {
  CDaoDatabase reading, writing;
  reading.Open(db.c_str(), FALSE, TRUE);
  writing.Open(db.c_str());
  EXPECT_FALSE(reading.CanUpdate());
  EXPECT_TRUE(writing.CanUpdate());
  EXPECT_NE(reading.GetConnection(), writing.GetConnection());
  CDaoDatabase again, look;
  again.Open(db.c_str());
  EXPECT_EQ(again.GetConnection(), writing.GetConnection());
  // A read-only look (at a backup before a restore) is its own and is not held after it.
  look.Open(db.c_str(), FALSE, TRUE);
  EXPECT_NE(look.GetConnection(), reading.GetConnection());
  std::weak_ptr<dao::Connection> gone = look.GetConnection();
  look.Close();
  EXPECT_TRUE(gone.expired());
}

TEST_F(Reuse, AProcessKilledOutrightLostNothingItWrote) {
  Names mine(db);
  mine.Open();  // the parent's connection is kept too; the child makes its own
  int end = inChild([&] {
    Names first(db);
    first.Open();
    first.Close();
    Names rs(db);
    rs.Open();
    rs.Edit();
    rs.m_First_Name = "Saved";
    rs.Update();
    rs.AddNew();
    rs.m_ID = 42;
    rs.m_First_Name = "Added";
    rs.Update();
    raise(SIGKILL);
    return 0;
  });
  EXPECT_EQ(end, 128 + SIGKILL);
  EXPECT_EQ(querySql(db, "SELECT [First Name] FROM Address WHERE ID = 1"), "Saved");
  EXPECT_EQ(querySql(db, "SELECT [First Name] FROM Address WHERE ID = 42"), "Added");
  EXPECT_EQ(querySql(db, "PRAGMA integrity_check"), "ok");
  mine.Requery();
  EXPECT_EQ(mine.m_First_Name, "Saved");
  EXPECT_EQ(mine.GetRecordCount(), 5);
}
