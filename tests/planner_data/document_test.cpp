// The document: its recordsets, its view pointers, its title and its command updates.
#include <afxwin.h>

#include "planner/data/PlovDoc.h"
#include "tests/planner_data/data_fixture.h"

using Document = WorkingDb;

namespace {

// Built through the runtime class, as MFC does it. The caller owns the document and must delete
// it; an exception raised during construction passes straight through, which is what the
// IsNotCreated tests catch.
CPlovDoc* NewDoc() { return static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject()); }

// Records what an update handler did to the item.
class ProbeCmdUI : public CCmdUI {
 public:
  explicit ProbeCmdUI(UINT id) { m_nID = id; }
  // The base class is not called, since no menu or control stands behind this item. The flag is
  // set as the base would, because DoUpdate reads it when deciding whether to disable an unhandled
  // item.
  void Enable(BOOL bOn) override {
    enabled = bOn;
    m_bEnableChanged = TRUE;
  }
  // -1 means that Enable was never called, which neither FALSE (0) nor TRUE (1) could show.
  int enabled = -1;
};

}  // namespace

TEST_F(Document, OpensTheSevenRecordsetsAndClearsTheViews) {
  CPlovDoc* doc = NewDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CDocument)));
  EXPECT_EQ(doc->m_pAdBkView, nullptr);
  EXPECT_EQ(doc->m_pPlnrView, nullptr);
  EXPECT_EQ(doc->m_pJrnlView, nullptr);
  EXPECT_EQ(doc->m_pCaldView, nullptr);
  EXPECT_EQ(doc->m_pBrwsView, nullptr);
  CDaoRecordset* sets[] = {&doc->m_AdrsRcrdSet,      &doc->m_JrnlRcrdSet,       &doc->m_PlnrRcrdSet,
                           &doc->m_CaldViewRcrdSet,  &doc->m_PersProfQuesRcrd,  &doc->m_VrelFactsRcrdSet,
                           &doc->m_DalyQuesRcrdSet};
  for (CDaoRecordset* rs : sets) EXPECT_TRUE(rs->IsOpen()) << (LPCTSTR)rs->GetDefaultSQL();
  // Each has a connection of its own.
  for (CDaoRecordset* a : sets) {
    for (CDaoRecordset* b : sets) {
      if (a != b) {
        EXPECT_NE(a->m_pDatabase, b->m_pDatabase);
      }
    }
  }
  // Empty tables stand at their end; shipped ones on their first row.
  EXPECT_TRUE(doc->m_AdrsRcrdSet.IsEOF() && doc->m_AdrsRcrdSet.IsBOF());
  EXPECT_TRUE(doc->m_PlnrRcrdSet.IsEOF());
  EXPECT_EQ(doc->m_VrelFactsRcrdSet.m_VrelMonth, 1);
  EXPECT_EQ(doc->m_CaldViewRcrdSet.m_MonthIndex, 1);
  delete doc;
}

TEST_F(Document, NeverHasATitleAndStoresNothing) {
  CPlovDoc* doc = NewDoc();
  // The title must be dropped at once, and must still be empty after OnNewDocument.
  doc->SetTitle(_T("Untitled"));
  EXPECT_TRUE(doc->GetTitle().IsEmpty());
  EXPECT_TRUE(doc->OnNewDocument());
  EXPECT_TRUE(doc->GetTitle().IsEmpty());
  EXPECT_FALSE(doc->IsModified());
  delete doc;
}

TEST_F(Document, IsNotCreatedWhenATableIsMissing) {
  for (const char* table : {"Calendar Sounds", "Personal Profile Questions", "Tasks", "DailyQuestion"}) {
    // The pass before dropped its table, so each pass needs a fresh copy; the old file goes first
    // because copy_file raises an error when the target exists.
    std::filesystem::remove(db);
    std::filesystem::copy_file(PLOV_STARTER_DB, db);
    exec(std::string("DROP TABLE [") + table + "]");
    std::string text;
    CPlovDoc* doc = nullptr;
    EXPECT_EQ(DaoError([&] { doc = NewDoc(); }, &text), dao::kErrTableNotFound) << table;
    // The exception leaves NewDoc before the assignment in the lambda, so the pointer keeps its
    // null.
    EXPECT_EQ(doc, nullptr);
    EXPECT_NE(text.find(table), std::string::npos) << text;
  }
  // Tasks are opened first: with it and the contacts missing, the tasks are reported.
  std::filesystem::remove(db);
  std::filesystem::copy_file(PLOV_STARTER_DB, db);
  exec("DROP TABLE [Address]; DROP TABLE [Tasks]");
  std::string text;
  DaoError([&] { NewDoc(); }, &text);
  EXPECT_NE(text.find("Tasks"), std::string::npos) << text;
}

TEST_F(Document, IsNotCreatedWithoutItsDatabase) {
  std::filesystem::remove(db);
  std::string text;
  EXPECT_EQ(DaoError([&] { NewDoc(); }, &text), dao::kErrFileNotFound);
  EXPECT_NE(text.find("Telvo.Tlx"), std::string::npos) << text;
  // SQLite's plain open creates a missing file, so the failed start must also be shown to leave no
  // empty database behind.
  EXPECT_FALSE(std::filesystem::exists(db));
}

TEST_F(Document, IsNotCreatedWhenAColumnIsMissing) {
  exec("ALTER TABLE [Journal] DROP COLUMN [Heading]");
  std::string text;
  EXPECT_EQ(DaoError([&] { NewDoc(); }, &text), dao::kErrItemNotFound);
  EXPECT_NE(text.find("Heading"), std::string::npos) << text;
}

TEST_F(Document, CommandUpdates) {
  CPlovDoc* doc = NewDoc();
  for (UINT id : {32792u, 32793u, 32794u, 32797u, 32779u}) {
    ProbeCmdUI ui(id);
    EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    EXPECT_EQ(ui.enabled, TRUE) << id;
  }
  // These ids have an update handler too, or OnCmdMsg would return FALSE, but it never calls
  // Enable.
  for (UINT id : {32795u, 32796u, 32798u, 32805u, 32781u, 32782u, 32783u, 32785u}) {
    ProbeCmdUI ui(id);
    EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    EXPECT_EQ(ui.enabled, -1) << id;  // left as it was
  }
  for (UINT id : {32792u, 32793u, 32794u}) EXPECT_TRUE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
  // 32797 and 32779 are enabled above, yet the document has no command handler for them, so the
  // command itself comes back unhandled.
  for (UINT id : {32795u, 32797u, 32779u}) EXPECT_FALSE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
  ProbeCmdUI other(32800);
  EXPECT_FALSE(doc->OnCmdMsg(32800, CN_UPDATE_COMMAND_UI, &other, nullptr));
  delete doc;
}
