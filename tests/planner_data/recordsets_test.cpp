// The eight recordset classes on the starter database, and the ways the program stores values.
#include <afxdao.h>

#include "planner/data/AdrsRcrd_Set.h"
#include "planner/data/CaldViewRcrd_Set.h"
#include "planner/data/DalyQuesRcrd_Set.h"
#include "planner/data/JrnlRcrd_Set.h"
#include "planner/data/PassWordRcrd_Set.h"
#include "planner/data/PersProfQuesRcrd.h"
#include "planner/data/PlnrRcrd_Set.h"
#include "planner/data/VrelFactsRcrd_Set.h"
#include "tests/planner_data/data_fixture.h"

using Recordsets = WorkingDb;

namespace {

// The day text of the program: year, then month and day, each "0%d" below 10.
CString DayText(int y, int m, int d) {
  // The padding keeps days distinct and in date order as numbers: 2024, 1, 5 gives 20240105.
  // Without it, 11 January and 1 November would both become 2024111.
  CString ms, ds, out;
  ms.Format(m < 10 ? _T("0%d") : _T("%d"), m);
  ds.Format(d < 10 ? _T("0%d") : _T("%d"), d);
  out.Format(_T("%d%s%s"), y, ms, ds);
  return out;
}

// SetFieldValue is handed texts in these tests, for numeric columns too; the conversion to the
// column's type happens behind it.
CString Num(int n) {
  CString s;
  s.Format(_T("%d"), n);
  return s;
}

}  // namespace

TEST_F(Recordsets, EveryClassOpensOnItsTableWithItsFieldCount) {
  struct {
    CDaoRecordset* rs;
    UINT fields;
    const char* sql;
  } all[] = {{new AdrsRcrd_Set, 26, "[Address]"},
             {new JrnlRcrd_Set, 10, "[Journal]"},
             {new PlnrRcrd_Set, 15, "[Tasks]"},
             {new CaldViewRcrd_Set, 4, "[Calendar Sounds]"},
             {new PersProfQuesRcrd, 5, "[Personal Profile Questions]"},
             {new VrelFactsRcrd_Set, 4, "[VrelFacts]"},
             {new DalyQuesRcrd_Set, 12, "[DailyQuestion]"},
             {new PassWordRcrd_Set, 8, "[Password]"}};
  // The first checks run before Open, on what the constructor alone has set up: field count, type,
  // table and database name, with no connection yet. GetFieldCount then has to agree with
  // m_nFields once the table is open.
  for (auto& c : all) {
    EXPECT_EQ(c.rs->m_nFields, c.fields) << c.sql;
    EXPECT_EQ(c.rs->m_nDefaultType, dbOpenDynaset) << c.sql;
    EXPECT_EQ(c.rs->m_pDatabase, nullptr) << c.sql;
    EXPECT_EQ(c.rs->GetDefaultSQL(), c.sql);
    EXPECT_EQ(c.rs->GetDefaultDBName(), DbasFnam);
    EXPECT_EQ(DaoError([&] { c.rs->Open(); }), 0) << c.sql;
    EXPECT_TRUE(c.rs->IsOpen()) << c.sql;
    EXPECT_EQ(c.rs->GetFieldCount(), (short)c.fields) << c.sql;
    delete c.rs;
  }
}

TEST_F(Recordsets, MembersStartEmptyAndTakeTheirOwnColumns) {
  // Never opened, so its members show the constructor's values and not those of a row.
  PlnrRcrd_Set fresh;
  EXPECT_EQ(fresh.m_AutoIden, 0);
  EXPECT_TRUE(fresh.m_TaskName.IsEmpty());
  // One task whose every column holds a value of its own.
  exec("INSERT INTO Tasks VALUES (41, 2, 20240105, 17, 1, 20240104, 'Buy milk', 'open', 'shop', 'two', "
       "'0930', '1000', '0900', 'ding.wav', 'milk!')");
  PlnrRcrd_Set rs;
  // The row was inserted before Open, so the recordset comes up on it and fills the members
  // without a move.
  rs.Open();
  EXPECT_EQ(rs.m_AutoIden, 41);
  EXPECT_EQ(rs.m_TaskTypeID, 2);
  EXPECT_EQ(rs.m_StartDate, 20240105);
  EXPECT_EQ(rs.m_TaskIden, 17);
  EXPECT_EQ(rs.m_Reminder, 1);
  EXPECT_EQ(rs.m_RmndDate, 20240104);
  EXPECT_EQ(rs.m_TaskName, "Buy milk");
  EXPECT_EQ(rs.m_Status, "open");
  EXPECT_EQ(rs.m_Location, "shop");
  EXPECT_EQ(rs.m_Notes, "two");
  EXPECT_EQ(rs.m_StartTime, "0930");
  EXPECT_EQ(rs.m_EndTime, "1000");
  EXPECT_EQ(rs.m_ReminderTime, "0900");
  EXPECT_EQ(rs.m_ReminderSound, "ding.wav");
  EXPECT_EQ(rs.m_ReminderText, "milk!");

  // Row 1 is deleted so that MoveFirst lands on row 2. The UPDATE has no WHERE and therefore
  // writes to every row that is left.
  exec("INSERT INTO Password (ID) VALUES (2); DELETE FROM Password WHERE ID = 1;"
       "UPDATE Password SET DefaultDailyQuestion = 3, PassWord = 'p', Hint = 'h', [Hint Ansr] = 'a', "
       "[Password Set] = 1, [Journal Clean] = 5, [Remember Password] = 1");
  PassWordRcrd_Set pw;
  pw.Open();
  pw.MoveFirst();
  EXPECT_EQ(pw.m_ID, 2);
  EXPECT_EQ(pw.m_DefaultDailyQuestion, 3);
  EXPECT_EQ(pw.m_PassWord, "p");
  EXPECT_EQ(pw.m_Hint, "h");
  EXPECT_EQ(pw.m_Hint_Ansr, "a");
  EXPECT_EQ(pw.m_Password_Set, 1);
  EXPECT_EQ(pw.m_Journal_Clean, 5);
  EXPECT_EQ(pw.m_Remember_Password, 1);

  exec("INSERT INTO DailyQuestion VALUES (9, 'a1', 'a2', 'a3', 'a4', 'a5', 'a6', 'a7', 5, 1, 2024, 4)");
  DalyQuesRcrd_Set dq;
  dq.Open();
  // Joined in question order, so two swapped columns would change the text.
  CString answers = dq.m_Ques1_Part1 + dq.m_Ques2_Part1 + dq.m_Ques3_Part1 + dq.m_Ques4_Part1 + dq.m_Ques5_Part1 +
                    dq.m_Ques6_Part1 + dq.m_Ques7_Part1;
  EXPECT_EQ(answers, "a1a2a3a4a5a6a7");
  // Each number gets decimal places of its own: 9 * 1000000 + 5 * 10000 + 1 * 100 + 4 = 9050104. A
  // swap of two members would give another sum.
  EXPECT_EQ(dq.m_ID * 1000000 + dq.m_DayIndex * 10000 + dq.m_MonthIndex * 100 + dq.m_DefaultQuestion, 9050104);
  EXPECT_EQ(dq.m_YearIndex, 2024);

  CaldViewRcrd_Set cs;
  cs.Open();
  EXPECT_EQ(cs.m_Month, "January");
  EXPECT_EQ(cs.m_MonthChar, "Jan");
  EXPECT_EQ(cs.m_MonthIndex, 1);
  EXPECT_FALSE(cs.m_SoundFile.IsEmpty());
}

TEST_F(Recordsets, ContactSettersWriteTheirColumnsAndSortValuKeepsItsBlank) {
  AdrsRcrd_Set rs;
  rs.Open();
  ASSERT_TRUE(rs.IsEOF());
  // The setters write into the new record that AddNew opens, and nothing reaches the table before
  // Update.
  rs.AddNew();
  rs.SetFirstName("Ada");
  rs.SetLastName("Byron");
  rs.SetPhone("555-0101");
  rs.SetAddress("1 Lane\r\nTown");
  rs.SetSummary("notes");
  rs.SetStreetAddress("1 Lane");
  rs.SetStateName("ST");
  rs.SetCityName("Town");
  rs.SetZipCode("01234");
  rs.SetApartmentNumber("4B");
  rs.SetDefaultEMail("ada@example.org");
  rs.SetPosition("Countess");
  rs.SetOrganization("Engines");
  rs.SetMiddleName("King");
  rs.SetBeeper("555-0102");
  rs.SetCellular("555-0103");
  rs.SetWork("555-0104");
  rs.Update();
  // After AddNew and Update the current row is still the one from before, so the bookmark is
  // needed to reach the new row and load its members.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  EXPECT_EQ(rs.m_First_Name + "|" + rs.m_Last_Name + "|" + rs.m_Phone + "|" + rs.m_Address + "|" + rs.m_Summary,
            "Ada|Byron|555-0101|1 Lane\r\nTown|notes");
  EXPECT_EQ(rs.m_Street_Address + "|" + rs.m_State_Name + "|" + rs.m_City_Name + "|" + rs.m_Zip_Code + "|" +
                rs.m_Apartment_Number,
            "1 Lane|ST|Town|01234|4B");
  EXPECT_EQ(rs.m_Default_EMail + "|" + rs.m_Position + "|" + rs.m_Organization + "|" + rs.m_Middle_Name,
            "ada@example.org|Countess|Engines|King");
  EXPECT_EQ(rs.m_Beeper + "|" + rs.m_Cellular + "|" + rs.m_Work, "555-0102|555-0103|555-0104");
  EXPECT_EQ(query("SELECT [Zip Code] FROM Address"), "01234");  // a text column keeps its zero
  // No setter wrote the ID; the engine assigned it.
  EXPECT_GT(rs.m_ID, 0);
  EXPECT_EQ(query("SELECT [SortValu ] FROM Address"), "0");  // the table's default

  CString f;
  f.Format(_T("ID = %d"), rs.m_ID);
  rs.MoveFirst();
  ASSERT_TRUE(rs.FindFirst(f));
  rs.Edit();
  // The column name ends in a blank, which has to stay inside the brackets here, in filters and in
  // SQL.
  rs.SetFieldValue(_T("[SortValu ]"), Num(12));
  rs.Update();
  // After Edit and Update the same row stays current, so no bookmark is needed this time.
  EXPECT_EQ(rs.m_SortValu_, 12);
  EXPECT_TRUE(rs.FindFirst(_T("[SortValu ] = 12")));
}

TEST_F(Recordsets, DaysAreStoredAsEightDigitsOrAsSeparateNumbers) {
  PlnrRcrd_Set tasks;
  tasks.Open();
  tasks.AddNew();
  // The day goes in as text but lands in a numeric column, as the typeof check below shows.
  // Filters can therefore compare it with a bare number, without quotes.
  tasks.SetFieldValue(_T("StartDate"), DayText(2024, 1, 5));
  tasks.SetFieldValue(_T("RmndDate"), DayText(2024, 1, 4));
  tasks.SetFieldValue(_T("StartTime"), _T("0905"));
  tasks.Update();
  EXPECT_EQ(query("SELECT StartDate FROM Tasks"), "20240105");
  // Both facts in one text: 8 digits, stored as an integer.
  EXPECT_EQ(query("SELECT length(StartDate) || typeof(StartDate) FROM Tasks"), "8integer");
  EXPECT_EQ(query("SELECT RmndDate FROM Tasks"), "20240104");
  EXPECT_EQ(query("SELECT StartTime FROM Tasks"), "0905");  // times stay four-digit texts
  tasks.MoveFirst();
  CString f;
  f.Format(_T("StartDate = %s"), (LPCTSTR)DayText(2024, 1, 5));
  EXPECT_TRUE(tasks.FindFirst(f));
  EXPECT_EQ(tasks.m_StartDate, 20240105);

  JrnlRcrd_Set jrnl;
  jrnl.Open();
  jrnl.AddNew();
  jrnl.SetFieldValue(_T("DayIndex"), Num(5));
  jrnl.SetFieldValue(_T("MonthIndex"), Num(1));
  jrnl.SetFieldValue(_T("Year"), Num(2024));
  jrnl.Update();
  EXPECT_EQ(query("SELECT DayIndex || ' ' || MonthIndex || ' ' || Year FROM Journal"), "5 1 2024");
  // Runs the query again, so the searches below work on rows read after the insert.
  jrnl.Requery();
  f.Format(_T("DayIndex = %d AND MonthIndex = %d AND Year = %d"), 5, 1, 2024);
  EXPECT_TRUE(jrnl.FindFirst(f));
  // The same day with the terms in another order has to match as well; the last filter differs
  // only in its year and must find nothing.
  f.Format(_T("Year = %d AND MonthIndex = %d AND DayIndex = %d"), 2024, 1, 5);
  EXPECT_TRUE(jrnl.FindFirst(f));
  f.Format(_T("DayIndex = %d AND MonthIndex = %d AND Year = %d"), 5, 1, 2023);
  EXPECT_FALSE(jrnl.FindFirst(f));
}

TEST_F(Recordsets, EmptyTextsAreStoredAsNull) {
  AdrsRcrd_Set rs;
  rs.Open();
  rs.AddNew();
  rs.SetFirstName("Nell");
  // An empty text passed to a setter ends up the same as an explicit SetFieldValueNull, so a
  // reader of the table cannot tell the two apart.
  rs.SetSummary("");
  rs.SetFieldValueNull(_T("Phone"));
  rs.Update();
  EXPECT_EQ(query("SELECT Summary FROM Address"), "NULL");
  EXPECT_EQ(query("SELECT Phone FROM Address"), "NULL");

  JrnlRcrd_Set jrnl;
  jrnl.Open();
  jrnl.AddNew();
  jrnl.SetFieldValueNull(_T("Entry Preview"));
  jrnl.SetFieldValue(_T("Size"), _T("1"));
  jrnl.Update();
  EXPECT_EQ(query("SELECT [Entry Preview] FROM Journal"), "NULL");

  DalyQuesRcrd_Set dq;
  dq.Open();
  dq.AddNew();
  // The empty answer becomes null while the one beside it keeps its text, so the rule works per
  // field and not per row.
  dq.SetFieldValue(_T("Ques3 Part1"), _T(""));
  dq.SetFieldValue(_T("Ques4 Part1"), _T("yes"));
  dq.Update();
  EXPECT_EQ(query("SELECT [Ques3 Part1] FROM DailyQuestion"), "NULL");
  EXPECT_EQ(query("SELECT [Ques4 Part1] FROM DailyQuestion"), "yes");
}

TEST_F(Recordsets, JournalPositionsKeepAllSixtyFourBits) {
  JrnlRcrd_Set jrnl;
  jrnl.Open();
  jrnl.AddNew();
  // The value is 6 * 2^30. Cut to 32 signed bits it would read back as -2147483648, so a narrower
  // column or member would show here.
  jrnl.SetFieldValue(_T("Posi"), _T("6442450944"));  // 6 GiB
  jrnl.SetFieldValue(_T("Size"), _T("12"));
  jrnl.Update();
  jrnl.SetBookmark(jrnl.GetLastModifiedBookmark());
  EXPECT_EQ(jrnl.m_Posi, 6442450944LL);
  EXPECT_EQ(jrnl.m_Size, 12);
  EXPECT_EQ(query("SELECT Posi FROM Journal"), "6442450944");
  // A 32-bit long column refuses what does not fit.
  jrnl.Edit();
  // A 32-bit long ends at 2147483647. The error comes from SetFieldValue itself, before Update,
  // and leaves the edit pending, which is why CancelUpdate follows.
  EXPECT_EQ(DaoError([&] { jrnl.SetFieldValue(_T("Size"), _T("6442450944")); }), dao::kErrOverflow);
  jrnl.CancelUpdate();
}

TEST_F(Recordsets, FindsTheShippedFactsAndProfileQuestions) {
  VrelFactsRcrd_Set facts;
  facts.Open();
  CString f;
  f.Format(_T("VrelMonth = %d AND VrelDay = %d"), 2, 29);
  ASSERT_TRUE(facts.FindFirst(f));
  EXPECT_EQ(facts.m_VrelMonth, 2);
  EXPECT_EQ(facts.m_VrelDay, 29);
  EXPECT_EQ(facts.m_VrelSond, 59);
  EXPECT_FALSE(facts.m_VrelFact.IsEmpty());
  f.Format(_T("VrelMonth = %d AND VrelDay = %d"), 2, 30);
  EXPECT_FALSE(facts.FindFirst(f));
  // A failed search leaves the members as the last match filled them, so callers must go by the
  // result of FindFirst and not by the members.
  EXPECT_EQ(facts.m_VrelDay, 29);

  PersProfQuesRcrd q;
  q.Open();
  q.MoveFirst();
  std::vector<LONG> ids;
  f.Format(_T("Type = %d AND Used = 0"), 2);
  // The ids are collected before any row is changed, because setting Used to 1 takes a row out of
  // this very filter while the scan still depends on it.
  for (BOOL ok = q.Find(AFX_DAO_FIRST, f); ok; ok = q.Find(AFX_DAO_NEXT, f)) ids.push_back(q.m_ID);
  EXPECT_EQ(ids.size(), 4u);
  for (LONG id : ids) {
    f.Format(_T("ID = %d"), id);
    // Puts the recordset back on a row, since the last Find of the scan failed.
    q.MoveFirst();
    ASSERT_TRUE(q.FindFirst(f));
    q.Edit();
    q.SetFieldValue(_T("Used"), _T("1"));
    q.Update();
    q.SetBookmark(q.GetLastModifiedBookmark());
    EXPECT_EQ(q.m_Used, 1);
    EXPECT_EQ(q.m_Type, 2);
  }
  f.Format(_T("Type = %d AND Used = 0"), 2);
  // All four questions of this type are marked now, so the filter that found them matches nothing.
  EXPECT_FALSE(q.FindFirst(f));
}

TEST_F(Recordsets, PasswordRowIsSharedAcrossOwnRecordsets) {
  {
    // The inner scope closes and destroys this recordset before the second one opens, so the
    // values below must come from the file and not from shared members.
    PassWordRcrd_Set pw;
    pw.Open();
    pw.MoveFirst();
    EXPECT_EQ(pw.m_Password_Set, 0);
    pw.Edit();
    pw.SetFieldValue(_T("Password Set"), _T("1"));
    pw.SetFieldValue(_T("Hint"), _T("pet?"));
    pw.Update();
    pw.SetBookmark(pw.GetLastModifiedBookmark());
    pw.Close();
  }
  PassWordRcrd_Set again;
  again.Open();
  again.MoveFirst();
  EXPECT_EQ(again.m_Password_Set, 1);
  EXPECT_EQ(again.m_Hint, "pet?");
  // The edit did not set this column, so it still holds the value from the starter database.
  EXPECT_EQ(again.m_DefaultDailyQuestion, -1);
}
