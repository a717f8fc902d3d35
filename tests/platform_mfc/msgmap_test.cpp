// Message maps of command targets: lookup along the base classes, ranges, updates and queries.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Handlers append to this list, so it shows which of them ran and in what order. Tests that
// compare it clear it first.
std::vector<std::string> g_calls;

// Its map holds one kind of entry for each form tested: single commands, a range, an update
// handler and handlers that may decline.
class CBaseTarget : public CCmdTarget {
 public:
  afx_msg void OnOne() { g_calls.push_back("base one"); }
  afx_msg void OnTwo() { g_calls.push_back("base two"); }
  afx_msg void OnRange(UINT nID) { g_calls.push_back("range " + std::to_string(nID)); }
  afx_msg void OnUpdateOne(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg BOOL OnMaybe(UINT nID) { return nID == 50; }  // handles 50, lets 51 go on
  DECLARE_MESSAGE_MAP()
};

// Handles command 1 again with a function of another name. Nothing virtual is involved, so only
// the search order of the maps decides which handler runs.
class CDerivedTarget : public CBaseTarget {
 public:
  afx_msg void OnOneAgain() { g_calls.push_back("derived one"); }
  afx_msg void OnThree() { g_calls.push_back("derived three"); }
  afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == 402); }
  DECLARE_MESSAGE_MAP()
};

// A command-UI item that remembers what it was told.
class CRecordingCmdUI : public CCmdUI {
 public:
  // -1 means that the item was never told, which the tests distinguish from an explicit 0.
  int enabled = -1;
  int checked = -1;
  CString text;
  void Enable(BOOL bOn) override {
    enabled = bOn ? 1 : 0;
    // An override has to set this flag itself. DoUpdate checks it to see whether a handler has
    // decided on the state, and would otherwise apply its own rule on top.
    m_bEnableChanged = TRUE;
  }
  // Leaves m_bEnableChanged alone, so a handler that only sets the check mark counts as undecided
  // about enabling.
  void SetCheck(int nCheck) override { checked = nCheck; }
  void SetText(LPCTSTR lpszText) override { text = lpszText; }
};
}  // namespace

// Each map names its base class, and this link is what the lookup follows when the derived map has
// no entry.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
  ON_COMMAND(1, OnOne)
  ON_COMMAND(2, OnTwo)
  ON_COMMAND_RANGE(10, 20, OnRange)
  ON_UPDATE_COMMAND_UI(1, OnUpdateOne)
  ON_COMMAND_EX(50, OnMaybe)
  ON_COMMAND_EX(51, OnMaybe)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
  ON_COMMAND(1, OnOneAgain)
  ON_COMMAND(3, OnThree)
  ON_UPDATE_COMMAND_UI_RANGE(400, 403, OnUpdateRange)
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesComeFirstThenTheBases) {
  CDerivedTarget t;
  g_calls.clear();
  EXPECT_TRUE(t.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
  // The derived map has no entry for 2, so the search goes on to the base.
  EXPECT_TRUE(t.OnCmdMsg(2, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(t.OnCmdMsg(3, CN_COMMAND, nullptr, nullptr));
  // No map on the way up has command 4, so the result is FALSE and nothing is called.
  EXPECT_FALSE(t.OnCmdMsg(4, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"derived one", "base two", "derived three"}));

  CBaseTarget b;
  g_calls.clear();
  EXPECT_TRUE(b.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
  // The search only goes upwards: a plain base object knows nothing of the derived class's command
  // 3.
  EXPECT_FALSE(b.OnCmdMsg(3, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"base one"}));
}

TEST(MessageMap, RangesPassTheCommandId) {
  CDerivedTarget t;
  g_calls.clear();
  // Both ends of the range 10 to 20 are included, and 9 and 21 lie just outside.
  for (UINT id : {9u, 10u, 15u, 20u, 21u}) t.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"range 10", "range 15", "range 20"}));
}

TEST(MessageMap, CommandExHandlersMayDecline) {
  CBaseTarget t;
  EXPECT_TRUE(t.OnCmdMsg(50, CN_COMMAND, nullptr, nullptr));
  // OnMaybe returned FALSE for 51, so the search continued, found no other entry and reported the
  // command as not handled.
  EXPECT_FALSE(t.OnCmdMsg(51, CN_COMMAND, nullptr, nullptr));
}

TEST(MessageMap, HandlerQueriesCallNothing) {
  CDerivedTarget t;
  g_calls.clear();
  // Passing this structure turns the call into a question: the handler found is written into it
  // and not run.
  AFX_CMDHANDLERINFO info{nullptr, nullptr};
  EXPECT_TRUE(t.OnCmdMsg(2, CN_COMMAND, nullptr, &info));
  // The entry is in the base class's map, but the target is the object that was asked.
  EXPECT_EQ(info.pTarget, &t);
  EXPECT_NE(info.pEntry, nullptr);
  EXPECT_FALSE(t.OnCmdMsg(400, CN_COMMAND, nullptr, &info));  // an update handler is no command handler
  EXPECT_TRUE(g_calls.empty());
}

TEST(CommandUI, UpdatesAndTheNoHandlerRule) {
  CDerivedTarget t;
  {
    // an update handler decides
    CRecordingCmdUI ui;
    ui.m_nID = 1;
    // The second argument turns on the rule that an item without a command handler is disabled.
    ui.DoUpdate(&t, TRUE);
    EXPECT_EQ(ui.enabled, 0);
  }
  {
    // no update handler: enabled because a command handler exists
    CRecordingCmdUI ui;
    ui.m_nID = 3;
    ui.DoUpdate(&t, TRUE);
    // DoUpdate asked for a handler of command 3 and found OnThree, without calling it.
    EXPECT_EQ(ui.enabled, 1);
  }
  {
    // neither: disabled
    CRecordingCmdUI ui;
    ui.m_nID = 99;
    ui.DoUpdate(&t, TRUE);
    EXPECT_EQ(ui.enabled, 0);
  }
  {
    // an update handler that leaves the state alone, without a command handler: disabled
    CRecordingCmdUI ui;
    ui.m_nID = 402;
    ui.DoUpdate(&t, TRUE);
    // OnUpdateRange sets the mark for 402 alone, so 1 shows that it ran with the item's own id.
    EXPECT_EQ(ui.checked, 1);
    EXPECT_EQ(ui.enabled, 0);
  }
  {
    // without the rule nothing is disabled
    CRecordingCmdUI ui;
    ui.m_nID = 99;
    ui.DoUpdate(&t, FALSE);
    // Still the starting value: Enable was not called at all.
    EXPECT_EQ(ui.enabled, -1);
  }
}
