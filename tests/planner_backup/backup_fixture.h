#pragma once
// Backup and restore over a test installation: the working pair in Baks, saved pairs in Dbas,
// the planner's question and message dialogs answered as a test says, and the file dialogs
// answered by a hook with the path a test gives (or Cancel).
#include <afxdlgs.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "planner/data/PlovDoc.h"
#include "planner/data/restore_guard.h"
#include "planner/dialogs/password_hash.h"
#include "planner/res/resource.h"
#include "tests/support/planner_fixture.h"

namespace backuptest {

using namespace plovtest;

// What the file dialogs were asked and what they answer: a path, or "" for Cancel.
struct FileDialogs {
  // Whether a dialog opens or saves, read through a derived class as its own member.
  struct Peek : CFileDialog {
    static BOOL CFileDialog::*Flag() { return &Peek::m_bOpenFileDialog; }
  };
  static BOOL CFileDialog::*OpenFlag() { return Peek::Flag(); }
  static std::deque<std::string>& Answers() {
    static std::deque<std::string> a;
    return a;
  }
  struct Asked {
    bool open;
    std::string initialDir, defExt, filter;
  };
  static std::vector<Asked>& Log() {
    static std::vector<Asked> l;
    return l;
  }
  static BOOL Hook(CFileDialog* dlg, CString& path) {
    std::string filter;
    for (const char* p = dlg->m_ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1) filter += std::string(p) + "|";
    Log().push_back({dlg->*OpenFlag() != FALSE, dlg->m_ofn.lpstrInitialDir ? dlg->m_ofn.lpstrInitialDir : "",
                     dlg->m_ofn.lpstrDefExt ? dlg->m_ofn.lpstrDefExt : "", filter});
    if (Answers().empty()) return FALSE;
    std::string a = Answers().front();
    Answers().pop_front();
    if (a.empty()) return FALSE;
    path = a.c_str();
    return TRUE;
  }
};

// Answers the planner's "Hang on a sec..." boxes: the question (it has a No button) with the
// next of the answers given (IDOK for Yes, IDNO, IDCANCEL), a message with OK; keeps the texts.
class Boxes {
 public:
  explicit Boxes(std::vector<int> answers = {}) : answers_(answers.begin(), answers.end()) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      HWND h = ::FindWindowA(nullptr, "Hang on a sec...");
      if (!h || !::IsWindowVisible(h) || h == last_) return;
      last_ = h;
      char text[1024] = "";
      ::GetWindowTextA(::GetDlgItem(h, IDC_MSG_TEXT), text, sizeof text);
      bool question = ::GetDlgItem(h, IDNO) != nullptr;
      said.push_back(std::string(question ? "?" : "") + text);
      int id = IDOK;
      if (question) {
        id = answers_.empty() ? IDCANCEL : answers_.front();
        if (!answers_.empty()) answers_.pop_front();
      }
      ::PostMessageA(h, WM_COMMAND, id, 0);
    });
    timer_.start();
  }
  std::vector<std::string> said;

 private:
  std::deque<int> answers_;
  HWND last_ = nullptr;
  QTimer timer_;
};

class BackupTest : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    AfxEnableControlContainer();
    install().mkdirs("Dbas");
    install().write("Baks/Telvo.jrn", std::string("working journal\0", 16));
    FileDialogs::Answers().clear();
    FileDialogs::Log().clear();
    AfxSetFileDialogHook(&FileDialogs::Hook);
    Exec("INSERT INTO [Address] ([First Name]) VALUES ('Working')");
    Exec("UPDATE [Password] SET [PassWord] = '" + std::string((LPCTSTR)HashSecret("Current")) + "', [Hint] = 'q', " +
         "[Hint Ansr] = '" + std::string((LPCTSTR)HashSecret("a")) + "', [Password Set] = 1");
  }
  void TearDown() override {
    delete doc_;
    doc_ = nullptr;
    AfxSetFileDialogHook(nullptr);
    PlannerTest::TearDown();
  }
  CPlovDoc* Doc() {
    if (!doc_) doc_ = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    return doc_;
  }
  std::string Bytes(const std::string& relative) { return install().read(relative); }
  // A saved pair in Dbas made from the starter database with a contact of its own.
  std::string MakeSaved(const std::string& name, const std::string& contact, const std::string& journal = "saved") {
    std::string db = install().path("Dbas/" + name + ".Tlx");
    std::filesystem::copy_file(PLOV_STARTER_DB, db);
    RunOn(db, "INSERT INTO [Address] ([First Name]) VALUES ('" + contact + "')");
    RunOn(db, "UPDATE [Password] SET [PassWord] = 'other hash', [DefaultDailyQuestion] = 4, [Password Set] = 1");
    install().write("Dbas/" + name + ".jrn", journal);
    return db;
  }
  void RunOn(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
  }
  std::string Contacts() {
    std::string out;
    for (auto& r : Rows("SELECT [First Name] FROM [Address] ORDER BY [ID]")) out += r[0] + ";";
    return out;
  }
  static int Mode(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
  }

 private:
  CPlovDoc* doc_ = nullptr;
};

}  // namespace backuptest
