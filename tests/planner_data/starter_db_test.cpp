// The starter database as the build makes it: every table and column with its type, in the
// order the recordsets exchange them, and the rows it ships with.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Db {
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error, not a fresh empty database, and read-only
  // keeps a test from changing the file the others read.
  Db() { sqlite3_open_v2(PLOV_STARTER_DB, &db, SQLITE_OPEN_READONLY, nullptr); }
  ~Db() { sqlite3_close(db); }
  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    // A failed prepare leaves st null, so the early return has no statement to finalize.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> r;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* t = sqlite3_column_text(st, i);
        // SQLite gives a null pointer for an SQL NULL, which becomes the word "NULL" here. The
        // text is copied into the string because the next step invalidates the pointer.
        r.push_back(t ? (const char*)t : "NULL");
      }
      out.push_back(r);
    }
    // The statement has to be finalized before the destructor runs, since sqlite3_close refuses a
    // connection that still has one.
    sqlite3_finalize(st);
    return out;
  }
  std::string one(const std::string& sql) {
    auto r = rows(sql);
    return r.empty() ? "<none>" : r[0][0];
  }
};

}  // namespace

TEST(StarterDb, HasEveryTableAndColumnWithItsType) {
  const char* L = "INTEGER";
  const char* T = "TEXT";
  // The vectors keep the column order and the map's own order does not matter, as each table is
  // looked up by name. Names are compared to the last character, so the trailing space in
  // "SortValu " counts.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> want = {
      {"Address",
       {{"ID", L}, {"Personality1", L}, {"Personality2", L}, {"Personality3", L}, {"Personality4", L},
        {"Personality5", L}, {"SortValu ", L}, {"First Name", T}, {"Last Name", T}, {"Phone", T},
        {"Address", T}, {"EMail", T}, {"BF Status", T}, {"Summary", T}, {"Street Address", T},
        {"State Name", T}, {"City Name", T}, {"Zip Code", T}, {"Apartment Number", T},
        {"Default EMail", T}, {"Position", T}, {"Organization", T}, {"Middle Name", T}, {"Beeper", T},
        {"Cellular", T}, {"Work", T}}},
      {"Journal",
       {{"ID", L}, {"Day", T}, {"Heading", T}, {"Entry Preview", T}, {"DayIndex", L}, {"MonthIndex", L},
        {"Year", L}, {"AutoIden", L}, {"Size", L}, {"Posi", "BIGINT"}}},
      {"Tasks",
       {{"AutoIden", L}, {"TaskTypeID", L}, {"StartDate", L}, {"TaskIden", L}, {"Reminder", L},
        {"RmndDate", L}, {"TaskName", T}, {"Status", T}, {"Location", T}, {"Notes", T}, {"StartTime", T},
        {"EndTime", T}, {"ReminderTime", T}, {"ReminderSound", T}, {"ReminderText", T}}},
      {"Calendar Sounds", {{"Month", T}, {"MonthChar", T}, {"MonthIndex", L}, {"SoundFile", T}}},
      {"Personal Profile Questions", {{"ID", L}, {"Question", T}, {"Type", L}, {"Used", L}, {"Handle", L}}},
      {"VrelFacts", {{"VrelFact", T}, {"VrelMonth", L}, {"VrelDay", L}, {"VrelSond", L}}},
      {"DailyQuestion",
       {{"ID", L}, {"Ques1 Part1", T}, {"Ques2 Part1", T}, {"Ques3 Part1", T}, {"Ques4 Part1", T},
        {"Ques5 Part1", T}, {"Ques6 Part1", T}, {"Ques7 Part1", T}, {"DayIndex", L}, {"MonthIndex", L},
        {"YearIndex", L}, {"DefaultQuestion", L}}},
      {"Password",
       {{"ID", L}, {"DefaultDailyQuestion", L}, {"PassWord", T}, {"Hint", T}, {"Hint Ansr", T},
        {"Password Set", L}, {"Journal Clean", L}, {"Remember Password", L}}},
  };
  Db db;
  ASSERT_NE(db.db, nullptr);
  // The filter drops SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT brings,
  // so the count can equal that of want.
  auto tables = db.rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
  EXPECT_EQ(tables.size(), want.size());
  for (const auto& [table, cols] : want) {
    // An unknown table gives no rows here rather than an error, so a missing table shows up as a
    // wrong column count.
    auto got = db.rows("SELECT name, type FROM pragma_table_info('" + table + "') ORDER BY cid");
    // This has to stop the test, because the loop below indexes got by the expected columns.
    ASSERT_EQ(got.size(), cols.size()) << table;
    for (size_t i = 0; i < cols.size(); ++i) {
      EXPECT_EQ(got[i][0], cols[i].first) << table << " column " << i;
      EXPECT_EQ(got[i][1], cols[i].second) << table << "." << cols[i].first;
    }
  }
  // Record identifiers are row keys that are never handed out twice.
  for (const char* t : {"Address", "Tasks", "Journal", "DailyQuestion", "Personal Profile Questions"})
    EXPECT_NE(db.one(std::string("SELECT sql FROM sqlite_master WHERE name='") + t + "'").find("AUTOINCREMENT"),
              std::string::npos)
        << t;
}

TEST(StarterDb, ShipsOnePasswordRowNotYetSet) {
  Db db;
  auto r = db.rows("SELECT [Password Set], [DefaultDailyQuestion], [PassWord], [Remember Password] FROM Password");
  ASSERT_EQ(r.size(), 1u);
  // The third value is the word rows() puts for an SQL NULL: no password is stored yet.
  EXPECT_EQ(r[0], (std::vector<std::string>{"0", "-1", "NULL", "0"}));
}

TEST(StarterDb, ShipsAFactForEveryDayOfTheYear) {
  Db db;
  EXPECT_EQ(db.one("SELECT count(*) FROM VrelFacts"), "366");
  // Month times 100 plus day gives each date its own number, 29 February being 229. With 366 rows
  // in all, 366 different numbers mean that no date comes twice.
  EXPECT_EQ(db.one("SELECT count(DISTINCT VrelMonth * 100 + VrelDay) FROM VrelFacts"), "366");
  EXPECT_EQ(db.one("SELECT count(*) FROM VrelFacts WHERE VrelMonth = 2 AND VrelDay = 29"), "1");
  EXPECT_EQ(db.one("SELECT count(*) FROM VrelFacts WHERE VrelMonth < 1 OR VrelMonth > 12 OR VrelDay < 1"), "0");
  // Each month has exactly its days (February with its leap day).
  int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(db.one("SELECT count(*) FROM VrelFacts WHERE VrelMonth = " + std::to_string(m)), std::to_string(days[m - 1]))
        << m;
  // The voices 200..565 are all different, in calendar order.
  EXPECT_EQ(db.one("SELECT count(DISTINCT VrelSond) FROM VrelFacts WHERE VrelSond BETWEEN 0 AND 365"), "366");
  // The column holds 0 to 365. The fact dialog's tests add 200 to reach the voice file, so 0
  // belongs to voice 200 and 365 to voice 565.
  EXPECT_EQ(db.one("SELECT VrelSond FROM VrelFacts WHERE VrelMonth = 1 AND VrelDay = 1"), "0");
  // January and February come first with 31 + 29 = 60 days, and counting starts at 0, so 1 March
  // has 60.
  EXPECT_EQ(db.one("SELECT VrelSond FROM VrelFacts WHERE VrelMonth = 3 AND VrelDay = 1"), "60");
  EXPECT_EQ(db.one("SELECT VrelSond FROM VrelFacts WHERE VrelMonth = 12 AND VrelDay = 31"), "365");
  // NULL needs its own condition, since length(NULL) is NULL and such a row would not be counted
  // by the other two.
  EXPECT_EQ(db.one("SELECT count(*) FROM VrelFacts WHERE VrelFact IS NULL OR length(VrelFact) < 10 OR length(VrelFact) > 120"), "0");
  EXPECT_EQ(db.one("SELECT count(DISTINCT VrelFact) FROM VrelFacts"), "366");
}

TEST(StarterDb, ShipsTheMonthsAndTheProfileQuestions) {
  Db db;
  EXPECT_EQ(db.one("SELECT count(*) FROM [Calendar Sounds]"), "12");
  // The inner query fixes the order before the values are joined, so this also proves that the
  // months are stored in calendar order.
  EXPECT_EQ(db.one("SELECT group_concat(MonthIndex) FROM (SELECT MonthIndex FROM [Calendar Sounds] ORDER BY rowid)"),
            "1,2,3,4,5,6,7,8,9,10,11,12");
  for (int type = 1; type <= 5; ++type) {
    std::string t = std::to_string(type);
    // A count gives a row even when nothing matches, so stoi gets a number unless the query itself
    // fails.
    EXPECT_GE(std::stoi(db.one("SELECT count(*) FROM [Personal Profile Questions] WHERE Type = " + t + " AND Used = 0")), 3)
        << type;
  }
  EXPECT_EQ(db.one("SELECT count(*) FROM [Personal Profile Questions] WHERE Type NOT BETWEEN 1 AND 5 OR Question IS NULL"), "0");
  // Voice lines of the questions stay clear of the numbers other parts play and of the slots' end.
  EXPECT_EQ(db.one("SELECT count(*) FROM [Personal Profile Questions] WHERE Handle < 601 OR Handle > 649"), "0");
  for (const char* t : {"Address", "Journal", "Tasks", "DailyQuestion"})
    EXPECT_EQ(db.one(std::string("SELECT count(*) FROM [") + t + "]"), "0") << t;
}
