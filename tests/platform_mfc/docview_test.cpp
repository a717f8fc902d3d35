// The single-document start: the shell command makes the document, the frame and its view, the
// views get their initial update, and closing the main window takes the document with it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

#include "tests/platform_mfc/mfc_test_res.h"
#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {
// The framework creates the document and the view itself and has deleted them when AfxWinMain
// returns. What they did is therefore counted in globals that outlive them.
int g_docsAlive = 0;
int g_newDocs = 0;
std::vector<LPARAM> g_hints;
int g_initialUpdates = 0;

// Keeps the number of live documents in its constructor and destructor, so a count of 0 after the
// run means that each one made was also deleted.
class CShellDoc : public CDocument {
  DECLARE_DYNCREATE(CShellDoc)
 public:
  CShellDoc() { ++g_docsAlive; }
  ~CShellDoc() override { --g_docsAlive; }
  // Runs for a new, empty document only; opening a file takes another path and leaves g_newDocs at
  // 0.
  BOOL OnNewDocument() override {
    ++g_newDocs;
    return CDocument::OnNewDocument();
  }
};

class CShellView : public CView {
  DECLARE_DYNCREATE(CShellView)
 public:
  void OnInitialUpdate() override {
    ++g_initialUpdates;
    // The base class turns the initial update into a call of OnUpdate with hint 0, which is how
    // the single entry gets into g_hints.
    CView::OnInitialUpdate();
  }
  void OnUpdate(CView*, LPARAM lHint, CObject*) override { g_hints.push_back(lHint); }
};

class CShellFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CShellFrame)
};

// A minimal single-document application. InitInstance starts up as a real program would, notes
// what it finds in the public fields, and arranges for its own exit so that AfxWinMain returns.
class CShellApp : public CWinApp {
 public:
  CString title;
  bool frameIsMain = false;
  CView* activeView = nullptr;
  BOOL InitInstance() override {
    // Has to come before LoadStdProfileSettings, which reads the recent-file list from the place
    // chosen here.
    SetRegistryKey("Shell Maker");
    LoadStdProfileSettings(4);
    // The application takes over the template and deletes it at the end, so it is created with new
    // and not kept here.
    AddDocTemplate(new CSingleDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CShellDoc), RUNTIME_CLASS(CShellFrame),
                                          RUNTIME_CLASS(CShellView)));
    CCommandLineInfo info;
    // Without arguments info asks for a new document, with a file name it asks for that file to be
    // opened.
    ParseCommandLine(info);
    // On failure the start ends here, so frameIsMain, title and activeView keep their defaults.
    if (!ProcessShellCommand(info)) return FALSE;
    frameIsMain = m_pMainWnd && m_pMainWnd->IsKindOf(RUNTIME_CLASS(CShellFrame));
    if (frameIsMain) {
      // Read now because the frame no longer exists once AfxWinMain has returned.
      m_pMainWnd->GetWindowText(title);
      activeView = static_cast<CFrameWnd*>(m_pMainWnd)->GetActiveView();
    }
    // E&xit, as the menu would send it
    QTimer::singleShot(50, [this] { m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT); });
    // TRUE lets the message loop start, and the exit command posted after 50 ms ends it.
    return TRUE;
  }
};

class CShellTest : public QtFixture {
 protected:
  // The globals carry over from test to test, so each one starts by clearing them.
  void SetUp() override {
    QtFixture::SetUp();
    g_docsAlive = g_newDocs = g_initialUpdates = 0;
    g_hints.clear();
  }
};
}  // namespace

IMPLEMENT_DYNCREATE(CShellDoc, CDocument)
IMPLEMENT_DYNCREATE(CShellView, CView)
IMPLEMENT_DYNCREATE(CShellFrame, CFrameWnd)

TEST_F(CShellTest, APlainStartMakesDocumentFrameAndViewAndExitTakesThemAway) {
  // The application object must exist before AfxWinMain, which finds it through the library's
  // global application pointer.
  CShellApp app;
  char prog[] = "Shell";
  char* argv[] = {prog, nullptr};
  AfxWinMain(1, argv);
  EXPECT_TRUE(app.frameIsMain);
  EXPECT_NE(app.activeView, nullptr);
  EXPECT_EQ(app.title, "Untitled - Shell Title");
  EXPECT_EQ(g_newDocs, 1);
  EXPECT_EQ(g_initialUpdates, 1);
  EXPECT_EQ(g_hints, std::vector<LPARAM>{0});  // the initial update is an update with hint 0
  EXPECT_EQ(g_docsAlive, 0);                   // deleted with the frame
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(CShellTest, OpeningAFileByNameNeedsOnlyAFileThatOpens) {
  // The content doesn't matter, as CShellDoc has no Serialize of its own that would read it.
  install().write("Dbas/Mine.Tlx", "anything");
  {
    // The inner block destroys this application before the second one is constructed.
    CShellApp app;
    char prog[] = "Shell", file[] = ".\\Dbas\\Mine.Tlx";
    char* argv[] = {prog, file, nullptr};
    AfxWinMain(2, argv);
    EXPECT_TRUE(app.frameIsMain);
    EXPECT_EQ(app.title, "Mine.Tlx - Shell Title");
    // The document came from the file, so OnNewDocument was not called.
    EXPECT_EQ(g_newDocs, 0);
    EXPECT_EQ(g_docsAlive, 0);
  }
  // the file went to the recent-file list
  CShellApp again;
  // The list is stored under the registry key and the application name, so both are set before the
  // settings are loaded.
  again.m_pszAppName = "Class library tests,No blank";
  again.SetRegistryKey("Shell Maker");
  again.LoadStdProfileSettings(4);
  // Index 0 is the file used most recently.
  EXPECT_NE(std::string((*again.m_pRecentFileList)[0]).find("Mine.Tlx"), std::string::npos);
}

TEST_F(CShellTest, AFileThatCannotBeOpenedEndsTheStartWithTheLibrarysMessage) {
  std::vector<std::string> texts;
  QTimer timer;
  // The message box comes up within AfxWinMain and blocks it, so the timer has to be running
  // beforehand to close the box from the box's own loop.
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible()) {
        texts.push_back(box->text().toStdString());
        box->reject();
      }
    }
  });
  timer.start();
  CShellApp app;
  char prog[] = "Shell", file[] = ".\\Dbas\\Missing.Tlx";
  char* argv[] = {prog, file, nullptr};
  AfxWinMain(2, argv);
  // ProcessShellCommand returned FALSE, so InitInstance left before it looked at the frame.
  EXPECT_FALSE(app.frameIsMain);
  EXPECT_EQ(texts, std::vector<std::string>{"Failed to open document."});
  // The document made for the attempt has been deleted as well.
  EXPECT_EQ(g_docsAlive, 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}
