// The class library's face of the engine: recordsets with field exchange as the planner's
// classes use them.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "afxdao.h"
#include "tests/platform_dao/temp_db.h"

namespace {

// A recordset class written the way the planner writes its own.
class ContactSet : public CDaoRecordset {
 public:
  explicit ContactSet(const std::string& db, CDaoDatabase* pdb = nullptr) : CDaoRecordset(pdb), m_db(db.c_str()) {
    // The numbers are cleared by hand because LONG members start out undefined; the test on an
    // emptied table expects m_ID to be still 0 after Open.
    m_ID = 0;
    m_SortValu_ = 0;
    m_StartDate = 0;
    m_Posi = 0;
    // Must equal the number of DFX_ lines in DoFieldExchange, six here, so a column is added or
    // dropped in both places.
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
  }
  // Asked for when the recordset has to open a database itself, which is the case when the
  // constructor was given none.
  CString GetDefaultDBName() override { return m_db; }
  CString GetDefaultSQL() override { return _T("[Address]"); }
  // One routine serves both directions: moving to a row fills the members through it, and Update
  // takes changed members back through it to the columns.
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, _T("[ID]"), m_ID);
    // The column name ends in a blank, which the brackets preserve; filters and SQL naming this
    // column need them too.
    DFX_Long(pFX, _T("[SortValu ]"), m_SortValu_);
    DFX_Text(pFX, _T("[First Name]"), m_First_Name);
    DFX_Text(pFX, _T("[Last Name]"), m_Last_Name);
    DFX_Long(pFX, _T("[StartDate]"), m_StartDate);
    DFX_BigInt(pFX, _T("[Posi]"), m_Posi);
  }
  LONG m_ID, m_SortValu_, m_StartDate;
  CString m_First_Name, m_Last_Name;
  LONGLONG m_Posi;
  CString m_db;
};

struct Recordsets : ::testing::Test {
  TempDir dir;
  // Must stay below dir, since members are initialised in the order they are declared and the path
  // is built from dir.
  std::string db = dir.file("Telvo.Tlx");
  // A new file for each test, so a test may change it freely. It holds four rows with the
  // identifiers 1, 2, 3 and 5; the gap at 4 is used below as a value that matches nothing.
  void SetUp() override { makeContacts(db); }
};

// Runs f and returns the engine error it raised (0 when none), deleting the exception.
template <class F>
long daoError(F&& f, std::string* text = nullptr) {
  try {
    f();
  } catch (CDaoException* e) {
    // An exception without error details gives -1, so that it cannot be taken for the 0 that means
    // no exception.
    long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
    char buf[512];
    e->GetErrorMessage(buf, sizeof buf);
    // Written only when f raises, so a string reused over several calls keeps the older message
    // after a call that succeeds.
    if (text) *text = buf;
    // The exception object is gone after this, hence the code and the message are taken from it
    // first.
    e->Delete();
    return code;
  }
  return 0;
}

// Collects the identifiers of the matching rows in recordset order. Callers pass the recordset's
// own m_ID as id: each successful find reloads that member, and the reference lets the loop see
// the new value.
std::vector<long> findAll(CDaoRecordset& rs, const CString& filter, LONG& id) {
  std::vector<long> ids;
  if (!rs.FindFirst(filter)) return ids;
  do ids.push_back(id);
  while (rs.FindNext(filter));
  return ids;
}

}  // namespace

TEST_F(Recordsets, OpenPutsTheFirstRowIntoTheMembers) {
  ContactSet rs(db);
  rs.Open();
  ASSERT_TRUE(rs.IsOpen());
  ASSERT_NE(rs.m_pDatabase, nullptr);
  EXPECT_TRUE(rs.m_pDatabase->IsOpen());
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.m_ID, 1);
  EXPECT_EQ(rs.m_SortValu_, 30);
  EXPECT_EQ(rs.m_First_Name, "Ann");
  // The full count is expected at once, before MoveLast has visited the last row.
  EXPECT_EQ(rs.GetRecordCount(), 4);
  rs.MoveLast();
  EXPECT_EQ(rs.m_ID, 5);
  EXPECT_EQ(rs.m_Last_Name, "");  // null reads as an empty text
  // The member shows the same empty text for a null and for an empty string; the variant tells
  // them apart. Field names are taken with or without brackets.
  COleVariant v = rs.GetFieldValue(_T("Last Name"));
  EXPECT_EQ(v.vt, VT_NULL);
  v = rs.GetFieldValue(_T("[SortValu ]"));
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 40);
}

TEST_F(Recordsets, FindsWithTheFiltersThePagesBuild) {
  ContactSet rs(db);
  rs.Open();
  struct Case {
    CString filter;
    std::vector<long> ids;
  };
  CString byId, byDay, byDayAndItem, byType, bySort;
  byId.Format(_T("ID = %d"), 3);
  byDay.Format(_T("StartDate = %s"), _T("20240105"));
  // TaskIden here, and Type and Used below, have no line in DoFieldExchange: a filter may name a
  // column of the table that the class does not bind.
  byDayAndItem.Format(_T("StartDate=%s AND TaskIden=%d"), _T("20240105"), 8);
  byType.Format(_T("Type = %d AND Used = 0"), 1);
  bySort.Format(_T("[SortValu ] = %d"), 10);
  Case cases[] = {{byId, {3}}, {byDay, {1, 2, 5}}, {byDayAndItem, {2}}, {byType, {1, 5}}, {bySort, {2}},
                  {_T("ID = 4"), {}}};
  // One recordset serves all the cases, so FindFirst must search from the top wherever the case
  // before left the position.
  for (const Case& c : cases) EXPECT_EQ(findAll(rs, c.filter, rs.m_ID), c.ids) << (LPCTSTR)c.filter;

  // No match: the position and the members stay as they were.
  ASSERT_TRUE(rs.FindFirst(_T("ID = 2")));
  EXPECT_FALSE(rs.FindFirst(_T("ID = 77")));
  EXPECT_EQ(rs.m_ID, 2);
  EXPECT_EQ(rs.m_First_Name, "Bob");
  // A search for the next match looks only behind the current record. ID 1 exists but lies before
  // ID 2, so nothing is found and the position holds.
  EXPECT_FALSE(rs.Find(AFX_DAO_NEXT, _T("ID = 1")));
  EXPECT_EQ(rs.m_ID, 2);
}

TEST_F(Recordsets, HostileFilterValuesMatchNothingAndChangeNothing) {
  ContactSet rs(db);
  rs.Open();
  // Stands on ID 2 rather than on the first row, so that a failed search that jumped back to the
  // start would show in the checks of m_ID.
  rs.MoveNext();
  std::string before = readBytes(db);
  // Texts the way a page would format them into a filter.
  const char* values[] = {"20240105 OR 1=1", "20240105' OR '1'='1", "1; DELETE FROM Address", "20240105 OR 1",
                          "20240105) OR (1=1", "'20240105' OR 'a'='a'"};
  for (const char* value : values) {
    CString f;
    f.Format(_T("StartDate = %s"), value);
    // Starts as TRUE, so a search that neither raised an error nor reported FALSE cannot pass the
    // check below.
    BOOL found = TRUE;
    long err = daoError([&] { found = rs.FindFirst(f); });
    EXPECT_TRUE(err != 0 || !found) << value;
    EXPECT_EQ(rs.m_ID, 2) << value;
  }
  // Quoted, the same texts are data and match no name.
  for (const char* value : {"Bob' OR '1'='1", "x'' OR 1=1", "Bob'' OR ''1''=''1"}) {
    CString f;
    f.Format(_T("[First Name] = '%s'"), value);
    BOOL found = TRUE;
    long err = daoError([&] { found = rs.FindFirst(f); });
    EXPECT_TRUE(err != 0 || !found) << value;
    EXPECT_EQ(rs.m_ID, 2) << value;
  }
  rs.Close();
  EXPECT_EQ(readBytes(db), before);
}

TEST_F(Recordsets, BrokenFilterRaisesACDaoException) {
  ContactSet rs(db);
  rs.Open();
  std::string text;
  // The filter breaks off after the equals sign and cannot be parsed; the next one parses but
  // names a column the table lacks. The two have separate codes, and both messages must quote the
  // offending text.
  EXPECT_EQ(daoError([&] { rs.FindFirst(_T("StartDate = ")); }, &text), dao::kErrSyntax);
  EXPECT_NE(text.find("StartDate = "), std::string::npos) << text;
  EXPECT_EQ(daoError([&] { rs.FindFirst(_T("Nothing = 1")); }, &text), dao::kErrItemNotFound);
  EXPECT_NE(text.find("Nothing"), std::string::npos) << text;
  EXPECT_EQ(rs.m_ID, 1);
}

TEST_F(Recordsets, EditAndAddNewWriteTextConvertedToTheColumnType) {
  ContactSet rs(db);
  rs.Open();
  ASSERT_TRUE(rs.CanUpdate());
  rs.FindFirst(_T("ID = 3"));
  rs.Edit();
  rs.SetFieldValue(_T("StartDate"), _T("20240102"));
  rs.SetFieldValue(_T("[SortValu ]"), _T("7"));
  rs.SetFieldValueNull(_T("First Name"));
  rs.Update();
  // Update stays on the edited record and brings the members up to date with what SetFieldValue
  // wrote.
  EXPECT_EQ(rs.m_ID, 3);
  EXPECT_EQ(rs.m_StartDate, 20240102);
  // The type is asked for as well, because the number 20240102 and a text with the same digits
  // would look alike in the result.
  EXPECT_EQ(querySql(db, "SELECT typeof(StartDate) || ' ' || StartDate FROM Address WHERE ID = 3"), "integer 20240102");
  EXPECT_EQ(querySql(db, "SELECT [SortValu ] FROM Address WHERE ID = 3"), "7");
  EXPECT_EQ(querySql(db, "SELECT [First Name] FROM Address WHERE ID = 3"), "NULL");

  // A text that is no number cannot go into a long column; nothing is written.
  rs.Edit();
  EXPECT_EQ(daoError([&] { rs.SetFieldValue(_T("StartDate"), _T("soon")); }), dao::kErrConversion);
  // Drops the edit the refused value was meant for before AddNew begins another change.
  rs.CancelUpdate();

  rs.AddNew();
  rs.SetFieldValue(_T("First Name"), _T("Eve"));
  rs.SetFieldValue(_T("Last Name"), _T(""));  // an empty text is stored as null
  // Above 2147483647, the largest 32-bit signed value, so it comes back right only if the whole
  // path through m_Posi is 64 bits wide.
  rs.SetFieldValue(_T("Posi"), _T("3000000000"));
  rs.Update();
  EXPECT_EQ(rs.m_ID, 3);  // still on the record it stood on
  // AddNew and Update do not move to the new row; this bookmark is the way to reach it.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  EXPECT_EQ(rs.m_First_Name, "Eve");
  EXPECT_GT(rs.m_ID, 5);  // a fresh identifier
  EXPECT_EQ(rs.m_Posi, 3000000000LL);
  EXPECT_EQ(querySql(db, "SELECT [Last Name] FROM Address WHERE [First Name] = 'Eve'"), "NULL");
  EXPECT_EQ(rs.GetRecordCount(), 5);
}

TEST_F(Recordsets, ChangedMembersAreWrittenByUpdate) {
  ContactSet rs(db);
  rs.Open();
  rs.Edit();
  // Here the change is made in the bound members, without SetFieldValue, and Update has to notice
  // it by itself.
  rs.m_Last_Name = _T("Park");
  rs.m_SortValu_ = 99;
  rs.Update();
  EXPECT_EQ(querySql(db, "SELECT [Last Name] || [SortValu ] FROM Address WHERE ID = 1"), "Park99");
  EXPECT_EQ(querySql(db, "SELECT [First Name] FROM Address WHERE ID = 1"), "Ann");
  rs.AddNew();
  rs.m_First_Name = _T("Zed");
  rs.Update();
  // A member not assigned after AddNew is stored as null, not as 0 or as the value of the row
  // shown before.
  EXPECT_EQ(querySql(db, "SELECT [SortValu ] IS NULL FROM Address WHERE [First Name] = 'Zed'"), "1");
}

TEST_F(Recordsets, LongTextsAreStoredWhole) {
  ContactSet rs(db);
  rs.Open();
  std::string big(10000, 'x');
  // Puts a varying capital at each 97th place, A at 0 and T at 97 (97 % 26 is 19), so a lost or
  // shifted piece shows even where the length is right.
  for (size_t i = 0; i < big.size(); i += 97) big[i] = 'A' + (char)(i % 26);
  rs.Edit();
  rs.SetFieldValue(_T("Last Name"), big.c_str());
  rs.Update();
  EXPECT_EQ(rs.m_Last_Name.GetLength(), 10000);
  EXPECT_EQ(std::string((LPCTSTR)rs.m_Last_Name), big);
  rs.Edit();
  rs.m_First_Name = CString(big.c_str()) + CString(big.c_str());
  rs.Update();
  // A second recordset has to fetch the texts from the table, so the check does not rest on
  // members that the first one still holds.
  ContactSet other(db);
  other.Open();
  EXPECT_EQ(other.m_First_Name.GetLength(), 20000);
  COleVariant v = other.GetFieldValue(_T("Last Name"));
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(std::string(v.bstrVal, SysStringLen(v.bstrVal)), big);
}

TEST_F(Recordsets, TwoRecordsetsSeeEachOthersChanges) {
  ContactSet a(db), b(db);
  a.Open();
  b.Open();
  a.Edit();
  a.SetFieldValue(_T("First Name"), _T("Annie"));
  a.Update();
  // An existing row is read fresh on every move.
  b.MoveNext();
  b.MovePrev();
  EXPECT_EQ(b.m_First_Name, "Annie");
  // A new one appears after Requery.
  b.AddNew();
  b.SetFieldValue(_T("First Name"), _T("Fay"));
  b.Update();
  // The rows of a were settled when it was opened; a row added later through b stays unseen until
  // Requery, which also goes back to the first row.
  EXPECT_FALSE(a.FindFirst(_T("[First Name] = 'Fay'")));
  a.Requery();
  EXPECT_EQ(a.m_ID, 1);
  EXPECT_TRUE(a.FindFirst(_T("[First Name] = 'Fay'")));
  EXPECT_EQ(a.GetRecordCount(), 5);
  // A row deleted by one is gone for the other.
  b.FindFirst(_T("ID = 2"));
  b.Delete();
  // The position stays on the deleted row until the next move, and MoveNext then goes from there
  // to ID 3.
  EXPECT_TRUE(b.IsDeleted());
  b.MoveNext();
  EXPECT_EQ(b.m_ID, 3);
  a.MoveFirst();
  a.MoveNext();
  // The row deleted through b is skipped without a Requery, unlike the added row above.
  EXPECT_EQ(a.m_ID, 3);
}

TEST_F(Recordsets, BookmarksReturnToTheirRecord) {
  ContactSet rs(db);
  rs.Open();
  rs.MoveNext();
  rs.MoveNext();
  COleVariant mark = rs.GetBookmark();
  LONG id = rs.m_ID;
  rs.MoveFirst();
  rs.FindFirst(_T("ID = 5"));
  rs.SetBookmark(mark);
  EXPECT_EQ(rs.m_ID, id);
  EXPECT_EQ(rs.m_First_Name, "Cy");
  rs.Delete();
  // A bookmark stands for the record itself, not for its place in the order: once the record is
  // deleted, it raises an error instead of landing on a neighbour.
  EXPECT_EQ(daoError([&] { rs.SetBookmark(mark); }), dao::kErrRecordDeleted);
  EXPECT_EQ(daoError([&] { rs.GetFieldValue(_T("ID")); }), dao::kErrRecordDeleted);
}

TEST_F(Recordsets, EmptyTableAndEndsOfTheRecordset) {
  execSql(db, "DELETE FROM Address");
  ContactSet rs(db);
  rs.Open();
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(rs.m_ID, 0);
  EXPECT_EQ(daoError([&] { rs.MoveFirst(); }), dao::kErrNoCurrentRecord);
  EXPECT_EQ(daoError([&] { rs.Edit(); }), dao::kErrNoCurrentRecord);
  EXPECT_EQ(daoError([&] { rs.Update(); }), dao::kErrUpdateWithoutEdit);
  // A search in an empty recordset just reports no match, whereas MoveFirst and Edit raise an
  // error.
  EXPECT_FALSE(rs.FindFirst(_T("ID = 1")));
  rs.AddNew();
  rs.SetFieldValue(_T("First Name"), _T("Solo"));
  rs.Update();
  EXPECT_FALSE(rs.IsBOF() && rs.IsEOF());
  rs.MoveFirst();
  EXPECT_EQ(rs.m_First_Name, "Solo");
  rs.Delete();
  // Deleting the last remaining row empties the recordset at once, with no move needed.
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
}

TEST_F(Recordsets, ClosingTheDatabaseClosesItsRecordsetsAndOpenReopensIt) {
  ContactSet rs(db);
  rs.Open();
  // The recordset opened this database itself. Closing it closes the recordset too, but a later
  // Open on the same object brings both back.
  rs.m_pDatabase->Close();
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_EQ(daoError([&] { rs.MoveNext(); }), dao::kErrObjectClosed);
  rs.Open();
  EXPECT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.m_ID, 1);

  CDaoDatabase shared;
  shared.Open(db.c_str());
  ContactSet one(db, &shared), two(db, &shared);
  one.Open();
  two.Open();
  shared.Close();
  EXPECT_FALSE(one.IsOpen());
  EXPECT_FALSE(two.IsOpen());

  // A database destroyed before the recordsets opened on it.
  auto gone = std::make_unique<CDaoDatabase>();
  gone->Open(db.c_str());
  ContactSet three(db, gone.get());
  three.Open();
  gone.reset();
  EXPECT_FALSE(three.IsOpen());
  // The recordset outlives the database object, so its pointer has to be cleared or it would point
  // to freed memory.
  EXPECT_EQ(three.m_pDatabase, nullptr);
}

TEST_F(Recordsets, ReopenedAfterTheFileWasReplacedShowsTheNewData) {
  // A restore: close every connection, copy another database over the file, open again.
  std::string saved = dir.file("Saved.Tlx");
  makeContacts(saved);
  execSql(saved, "UPDATE Address SET [First Name] = 'Restored'");
  ContactSet a(db), b(db);
  a.Open();
  b.Open();
  // Each recordset opened its own CDaoDatabase, so both must be closed before the file is written
  // over.
  a.m_pDatabase->Close();
  b.m_pDatabase->Close();
  std::filesystem::copy_file(saved, db, std::filesystem::copy_options::overwrite_existing);
  a.Open();
  b.Open();
  EXPECT_EQ(a.m_First_Name, "Restored");
  b.MoveLast();
  EXPECT_EQ(b.m_First_Name, "Restored");
}

TEST_F(Recordsets, MissingFileTableOrFieldGiveClearErrorsAndTouchNothing) {
  std::string text;
  ContactSet missing(dir.file("Nope.Tlx"));
  EXPECT_EQ(daoError([&] { missing.Open(); }, &text), dao::kErrFileNotFound);
  EXPECT_NE(text.find("Nope.Tlx"), std::string::npos) << text;
  // SQLite by default creates a missing file when it opens one, so a failed Open could leave an
  // empty database behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("Nope.Tlx")));

  std::string junk = dir.file("Junk.Tlx");
  std::string bytes = "This is a note, not a database.\r\n";
  // 33 bytes doubled nine times make 16896, well beyond the 100-byte SQLite header, so the file is
  // refused for its content and not for being too short.
  for (int i = 0; i < 9; ++i) bytes += bytes;
  writeBytes(junk, bytes);
  ContactSet notDb(junk);
  EXPECT_EQ(daoError([&] { notDb.Open(); }, &text), dao::kErrNotADatabase);
  EXPECT_NE(text.find("Junk.Tlx"), std::string::npos) << text;
  EXPECT_EQ(readBytes(junk), bytes);
  EXPECT_FALSE(std::filesystem::exists(junk + "-journal"));

  std::string noTable = dir.file("NoTable.Tlx");
  execSql(noTable, "CREATE TABLE Other (x INTEGER); INSERT INTO Other VALUES (1);");
  std::string before = readBytes(noTable);
  ContactSet lacking(noTable);
  EXPECT_EQ(daoError([&] { lacking.Open(); }, &text), dao::kErrTableNotFound);
  EXPECT_NE(text.find("Address"), std::string::npos) << text;
  EXPECT_FALSE(lacking.IsOpen());
  EXPECT_EQ(readBytes(noTable), before);

  // The file now lacks a column that DoFieldExchange lists; that must come out in Open, not at the
  // first use of the member.
  execSql(db, "ALTER TABLE Address DROP COLUMN [Posi]");
  ContactSet lackingField(db);
  EXPECT_EQ(daoError([&] { lackingField.Open(); }, &text), dao::kErrItemNotFound);
  EXPECT_NE(text.find("Posi"), std::string::npos) << text;
}

TEST_F(Recordsets, ACopyOfTheFileAloneHoldsEveryUpdate) {
  ContactSet rs(db);
  rs.Open();
  rs.Edit();
  rs.SetFieldValue(_T("First Name"), _T("Copied"));
  rs.Update();
  rs.AddNew();
  rs.SetFieldValue(_T("First Name"), _T("Added"));
  rs.Update();
  // Copy while the recordset is still open, as a backup does.
  std::string copy = dir.file("Copy.Tlx");
  std::filesystem::copy_file(db, copy);
  EXPECT_FALSE(std::filesystem::exists(db + "-journal"));
  // With a write-ahead log, committed changes could still sit in the -wal file, and a copy of the
  // main file alone would miss them.
  EXPECT_FALSE(std::filesystem::exists(db + "-wal"));
  EXPECT_EQ(querySql(copy, "SELECT [First Name] FROM Address WHERE ID = 1"), "Copied");
  EXPECT_EQ(querySql(copy, "SELECT count(*) FROM Address WHERE [First Name] = 'Added'"), "1");
  EXPECT_EQ(querySql(copy, "PRAGMA integrity_check"), "ok");
}

namespace {

// Hooks into every connection the engine opens while it lives.
class EveryConnection {
 public:
  using Hook = void (*)(sqlite3*);
  explicit EveryConnection(Hook hook) {
    // Set before registering, so that Entry finds the hook from the first connection on. The slot
    // is shared by the class, so just one object may be alive at a time.
    s_hook = hook;
    // SQLite declares the parameter as a function without arguments but calls it with the three
    // that Entry takes, hence the cast.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Entry));
  }
  ~EveryConnection() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Entry));
    s_hook = nullptr;
  }

 private:
  static int Entry(sqlite3* db, char**, const sqlite3_api_routines*) {
    if (s_hook) s_hook(db);
    // Any other result would make the opening of the connection fail.
    return SQLITE_OK;
  }
  static inline Hook s_hook = nullptr;
};

mode_t ModeOf(const std::string& path) {
  struct stat st;
  // The mask drops the file type and keeps the permission bits; a file that does not exist gives
  // mode_t(-1), which no real mode equals.
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// Global because the commit hook is a plain function pointer, and a lambda that captured a local
// could not be turned into one.
mode_t g_journalMode = 0;

class Umask {
 public:
  // umask returns the mask it replaces; it holds for the whole process, so the destructor puts it
  // back even when a test ends early.
  explicit Umask(mode_t m) : old_(::umask(m)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

TEST_F(Recordsets, TheDatabaseAndItsJournalAreTheOwnersAlone) {
  // With no bits masked out, a mode of 0600 has to come from the engine itself. The file is also
  // opened up to 0666 first, so Open must tighten one that already exists.
  Umask open(0);
  std::filesystem::permissions(db, std::filesystem::perms(0666));
  // The rollback journal lives only while a change is committed: look at it then.
  g_journalMode = 0;
  EveryConnection look([](sqlite3* c) {
    sqlite3_commit_hook(
        c,
        [](void* c) {
          g_journalMode = ModeOf(std::string(sqlite3_db_filename(static_cast<sqlite3*>(c), "main")) + "-journal");
          // Zero lets the commit go on; any other value would turn it into a rollback.
          return 0;
        },
        c);
  });
  ContactSet rs(db);
  rs.Open();
  EXPECT_EQ(ModeOf(db), 0600u);
  rs.Edit();
  rs.SetFieldValue(_T("First Name"), _T("Private"));
  rs.Update();
  EXPECT_EQ(g_journalMode, 0600u);
  EXPECT_EQ(querySql(db, "SELECT [First Name] FROM Address WHERE ID = 1"), "Private");
}

TEST_F(Recordsets, DeletedTextIsOverwrittenInTheFile) {
  // As an engine built to leave deleted text in place would.
  EveryConnection plain([](sqlite3* c) { sqlite3_exec(c, "PRAGMA secure_delete=OFF", nullptr, nullptr, nullptr); });
  const char secret[] = "Hieronymus-Quagmire-Secret";
  {
    ContactSet rs(db);
    rs.Open();
    rs.AddNew();
    rs.SetFieldValue(_T("First Name"), secret);
    rs.Update();
    rs.Close();
  }
  // Shows that the text can be found in the raw bytes at all; without it the last check could pass
  // for the wrong reason.
  ASSERT_NE(readBytes(db).find(secret), std::string::npos);
  {
    ContactSet rs(db);
    rs.Open();
    ASSERT_TRUE(rs.FindFirst(_T("[First Name] = 'Hieronymus-Quagmire-Secret'")));
    rs.Delete();
    rs.Close();
  }
  EXPECT_EQ(querySql(db, "SELECT count(*) FROM Address"), "4");
  EXPECT_EQ(readBytes(db).find(secret), std::string::npos);
}

TEST_F(Recordsets, TextInAnyScriptIsStoredAndReadBackWhole) {
  const char* names[] = {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99",
                         "\xF0\x9F\x98\x80 Smile", "Zo\xC3\xAB"};
  {
    ContactSet rs(db);
    rs.Open();
    for (const char* n : names) {
      rs.AddNew();
      rs.SetFieldValue(_T("First Name"), n);
      rs.Update();
    }
  }
  ContactSet rs(db);
  rs.Open();
  for (const char* n : names) {
    // Checked in two ways: by a query on the file, and by a filter followed by the text read back
    // into the member.
    EXPECT_EQ(querySql(db, std::string("SELECT count(*) FROM Address WHERE [First Name] = '") + n + "'"), "1") << n;
    ASSERT_TRUE(rs.FindFirst(CString("[First Name] = '") + n + "'")) << n;
    EXPECT_STREQ((LPCTSTR)rs.m_First_Name, n);
  }
}

TEST_F(Recordsets, ReadOnlyFileCannotBeUpdated) {
  std::filesystem::permissions(db, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  // Permission bits do not hold back a privileged user such as root, for whom the file would stay
  // writable and the checks would mean nothing.
  if (::access(db.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that write anyway";
  ContactSet rs(db);
  // Opening succeeds all the same, leaving the data readable; the refusal comes with Edit.
  rs.Open();
  EXPECT_FALSE(rs.CanUpdate());
  EXPECT_EQ(daoError([&] { rs.Edit(); }), dao::kErrReadOnly);
}
