// The personal-profile wizard run for real, offscreen: the introduction and "Let's Begin", each
// question page drawing its question once, the round of each type across runs, the closing page
// and its voice; the picker on its own over tables with too few, too many or odd questions.
// Each question's picture is a file of one colour of its own, so a grab tells which one shows.
#include <afxdisp.h>
#include <afxdlgs.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "planner/data/PlovDoc.h"
#include "planner/dialogs/PersProfPropShet.h"
#include "planner/dialogs/PickProfQues.h"
#include "planner/res/resource.h"
#include "platform/crt/crt_rand.h"
#include "tests/support/planner_fixture.h"

using namespace plovtest;

namespace {

const char kCaption[] = "Personal Profile";
const QRgb kStart = qRgb(250, 200, 40), kFinish = qRgb(40, 160, 90);

QRgb ColourOf(int id) { return qRgb((id * 37) % 200 + 30, (id * 91) % 200 + 30, (id * 53) % 200 + 30); }

class ProfileWizard : public PlannerTest {
 protected:
  void SetUp() override {
    PlannerTest::SetUp();
    AfxEnableControlContainer();  // as the planner does at its start
    crt::srand(1);
    for (int n : {123, 600}) Sound("Audio/CHAR%4.4d.Wav", n);
    for (int n = 601; n <= 660; ++n) Sound("Audio/CHAR%4.4d.Wav", n);
    Picture("Profile_Start.bmp", kStart);
    Picture("Profile_Finish.bmp", kFinish);
    for (int id = 1; id <= 60; ++id) Picture(PictureName(id), ColourOf(id));
  }
  void TearDown() override {
    delete doc_;
    doc_ = nullptr;
    PlannerTest::TearDown();
  }
  CPlovDoc* Doc() {
    if (!doc_) doc_ = static_cast<CPlovDoc*>(RUNTIME_CLASS(CPlovDoc)->CreateObject());
    return doc_;
  }
  // The document sees the table as it is now.
  void Reopen() {
    delete doc_;
    doc_ = nullptr;
  }
  static std::string PictureName(int id) {
    char name[16];
    std::snprintf(name, sizeof name, id < 10 ? "0%d.bmp" : "%d.bmp", id);
    return name;
  }
  void Picture(const std::string& name, QRgb colour) {
    install().mkdirs("Elements/BMPs/AdBook/PersInfo");
    QImage img(392, 184, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(install().path("Elements/BMPs/AdBook/PersInfo/" + name)), "BMP"));
  }
  // What the page shows, away from its answers.
  static QRgb PageColour(HWND sheet) { return Grab(sheet).pixel(40, 40) & 0xFFFFFF; }
  // The question whose picture the page shows, 0 for none of them.
  static int ShownQuestion(HWND sheet) {
    QRgb c = PageColour(sheet);
    for (int id = 1; id <= 60; ++id)
      if ((ColourOf(id) & 0xFFFFFF) == c) return id;
    return 0;
  }
  static HWND Button(HWND sheet, int id) { return ::GetDlgItem(sheet, id); }
  static bool Shown(HWND h) { return h && ::IsWindowVisible(h); }
  static int Page(HWND sheet) {
    HWND page = (HWND)::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    CWnd* p = CWnd::FromHandlePermanent(page);
    for (int id : {IDD_PERSPROF_PAG1, IDD_PERSPROF_PAG2, IDD_PERSPROF_PAG3, IDD_PERSPROF_PAG4, IDD_PERSPROF_PAG5,
                   IDD_PERSPROF_PAG6, IDD_PERSPROF_PAG7})
      if (auto* pp = DYNAMIC_DOWNCAST(CPropertyPage, p); pp && pp->GetTemplateID() == (UINT)id) return id;
    return 0;
  }
  // Runs the wizard through the steps; returns what it ended with.
  int Run(std::vector<Script::Step> steps) {
    PersProfPropShet sheet;
    sheet.PersProfPropShetPassDocu(Doc());
    Script script(kCaption, std::move(steps));
    int r = sheet.DoModal();
    EXPECT_TRUE(script.done) << "steps left when the wizard closed";
    return r;
  }
  // A run that goes to page `pages` (2 to 7) by "Let's Begin" and Next, notes the question each
  // question page shows, and cancels.
  std::vector<int> Through(int pages) {
    std::vector<int> seen;
    Steps s;
    s.Click(ID_WIZFINISH);  // "Let's Begin"
    for (int p = 2; p <= pages; ++p) {
      s.Do([&seen, p](HWND h) {
        if (p < 7) seen.push_back(ShownQuestion(h));
      });
      if (p < pages) s.Click(ID_WIZNEXT);
    }
    s.Click(IDCANCEL);
    EXPECT_EQ(Run(s), IDCANCEL);
    return seen;
  }
  std::string Used(int id) { return Value("SELECT Used FROM [Personal Profile Questions] WHERE ID = " + std::to_string(id)); }

 private:
  CPlovDoc* doc_ = nullptr;
};

}  // namespace

TEST_F(ProfileWizard, LetsBeginGoesOnToTheFirstQuestion) {
  Forget(123);
  int r = Run(Steps()
                  .Do([&](HWND h) {
                    EXPECT_EQ(Page(h), IDD_PERSPROF_PAG1);
                    EXPECT_EQ(PageColour(h), kStart & 0xFFFFFF);
                    EXPECT_TRUE(Played(123)) << "the title character introduces the wizard";
                    HWND fin = Button(h, ID_WIZFINISH);
                    EXPECT_TRUE(Shown(fin));
                    EXPECT_EQ(Text(fin), "Let's Begin");
                    EXPECT_FALSE(Shown(Button(h, ID_WIZBACK)));
                    EXPECT_FALSE(Shown(Button(h, ID_WIZNEXT)));
                  })
                  .Click(ID_WIZFINISH)
                  .Do([&](HWND h) {
                    EXPECT_TRUE(::IsWindowVisible(h)) << "the wizard stays open";
                    EXPECT_EQ(Page(h), IDD_PERSPROF_PAG2);
                    EXPECT_TRUE(Shown(Button(h, ID_WIZBACK)) && ::IsWindowEnabled(Button(h, ID_WIZBACK)));
                    EXPECT_TRUE(Shown(Button(h, ID_WIZNEXT)) && ::IsWindowEnabled(Button(h, ID_WIZNEXT)));
                    EXPECT_FALSE(Shown(Button(h, ID_WIZFINISH)));
                    int q = ShownQuestion(h);
                    EXPECT_TRUE(q >= 1 && q <= 4) << "a question of type 1: " << q;
                    EXPECT_EQ(std::string(g_strProfPicName), PictureName(q));
                    EXPECT_TRUE(Played(600 + q)) << "its voice line, the row's Handle";
                    // the answers, laid out over the picture's labels; the first one chosen
                    HWND page = (HWND)::SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0);
                    HWND yes = Item(page, IDC_PERSPROF_ANSWER1), no = Item(page, IDC_PERSPROF_ANSWER2);
                    RECT ry = RectIn(page, yes), rn = RectIn(page, no);
                    EXPECT_EQ(ry.left, 282);
                    EXPECT_EQ(ry.top, 131);
                    EXPECT_EQ(ry.right - ry.left, 15);
                    EXPECT_EQ(rn.left, 322);
                    EXPECT_EQ(::SendMessageA(yes, BM_GETCHECK, 0, 0), BST_CHECKED);
                    EXPECT_EQ(::SendMessageA(no, BM_GETCHECK, 0, 0), BST_UNCHECKED);
                  })
                  .Click(IDCANCEL));
  EXPECT_EQ(r, IDCANCEL);
}

TEST_F(ProfileWizard, FinishOnTheLastPageSaysGoodbyeAndCloses) {
  Forget(600);
  Steps s;
  s.Click(ID_WIZFINISH);
  for (int i = 0; i < 5; ++i) s.Click(ID_WIZNEXT);
  s.Do([&](HWND h) {
    EXPECT_EQ(Page(h), IDD_PERSPROF_PAG7);
    EXPECT_EQ(PageColour(h), kFinish & 0xFFFFFF);
    HWND fin = Button(h, ID_WIZFINISH);
    EXPECT_TRUE(Shown(fin) && ::IsWindowEnabled(fin));
    EXPECT_EQ(Text(fin), "Profile done");
    EXPECT_TRUE(Shown(Button(h, ID_WIZBACK)) && ::IsWindowEnabled(Button(h, ID_WIZBACK)));
    EXPECT_FALSE(Shown(Button(h, ID_WIZNEXT)));
    EXPECT_FALSE(Played(600));
  });
  s.Click(ID_WIZFINISH);
  EXPECT_EQ(Run(s), ID_WIZFINISH);
  EXPECT_TRUE(Played(600));
}

TEST_F(ProfileWizard, BackAndForthKeepEachPagesQuestion) {
  std::vector<int> first, again;
  Steps s;
  s.Click(ID_WIZFINISH);
  for (int p = 2; p <= 6; ++p) {
    s.Do([&](HWND h) { first.push_back(ShownQuestion(h)); });
    if (p < 6) s.Click(ID_WIZNEXT);
  }
  for (int p = 6; p > 2; --p) s.Click(ID_WIZBACK);
  for (int p = 2; p <= 6; ++p) {
    s.Do([&](HWND h) { again.push_back(ShownQuestion(h)); });
    if (p < 6) s.Click(ID_WIZNEXT);
  }
  s.Click(IDCANCEL);
  EXPECT_EQ(Run(s), IDCANCEL);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(again, first);
  // one question of each type, each of its own type, and only those five marked used
  const std::vector<std::pair<int, int>> types = {{1, 4}, {5, 8}, {9, 12}, {13, 16}, {17, 20}};
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_GE(first[i], types[i].first);
    EXPECT_LE(first[i], types[i].second);
  }
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Personal Profile Questions] WHERE Used = 1"), "5");
}

TEST_F(ProfileWizard, EachQuestionOfATypeComesOnceARound) {
  // type 2 has three questions: 5, 6 and 7
  Exec("UPDATE [Personal Profile Questions] SET Type = 9 WHERE ID = 8");
  std::vector<int> shown;
  for (int run = 0; run < 3; ++run) {
    std::vector<int> seen = Through(3);
    ASSERT_EQ(seen.size(), 2u);
    shown.push_back(seen[1]);
  }
  EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{5, 6, 7})) << "each once";
  for (int id : {5, 6, 7}) EXPECT_EQ(Used(id), "1");
  EXPECT_EQ(Used(8), "0");
  // the fourth run starts the round again: one of them, the other two unused once more
  std::vector<int> fourth = Through(3);
  ASSERT_EQ(fourth.size(), 2u);
  EXPECT_TRUE(fourth[1] >= 5 && fourth[1] <= 7) << fourth[1];
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Personal Profile Questions] WHERE Type = 2 AND Used = 1"), "1");
  EXPECT_EQ(Used(fourth[1]), "1");
}

TEST_F(ProfileWizard, APageWithoutQuestionsOfItsTypeShowsNothing) {
  // no question of type 3 (page 4)
  Exec("UPDATE [Personal Profile Questions] SET Type = 30 WHERE Type = 3");
  for (int n = 609; n <= 612; ++n) Forget(n);
  std::vector<int> seen = Through(5);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[1], 0);
  EXPECT_EQ(seen[2], 0) << "page 4 shows no question";
  EXPECT_NE(seen[3], 0) << "page 5 does";
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Personal Profile Questions] WHERE Used = 1"), "3")
      << "nothing marked for the empty type";
  EXPECT_EQ(Value("SELECT COUNT(*) FROM [Personal Profile Questions] WHERE ID = 1 AND Used = 1"),
            seen[0] == 1 ? "1" : "0")
      << "the first row is not marked in its place";
  for (int n = 609; n <= 612; ++n) EXPECT_FALSE(Played(n)) << n;
}

TEST_F(ProfileWizard, PicturesAreNamedByTheQuestionsId) {
  struct Case {
    int id;
    const char* name;
  };
  const Case cases[] = {{7, "07.bmp"}, {12, "12.bmp"}, {1, "01.bmp"}, {10, "10.bmp"}};
  for (const Case& c : cases) {
    Exec("UPDATE [Personal Profile Questions] SET Type = 9 WHERE Type = 7");
    Exec("UPDATE [Personal Profile Questions] SET Type = 7 WHERE ID = " + std::to_string(c.id));
    Reopen();
    g_strProfPicName = "stale.bmp";
    EXPECT_EQ(PickProfQues(7, Doc()), c.id);
    EXPECT_EQ(std::string(g_strProfPicName), c.name);
  }
  // a failed pick leaves no name behind
  g_strProfPicName = "stale.bmp";
  EXPECT_EQ(PickProfQues(42, Doc()), -1);
  EXPECT_EQ(std::string(g_strProfPicName), "");
}

TEST_F(ProfileWizard, ThePickerTakesAnyTable) {
  // more than twenty of one type: every one of them once a round, no limit to the list
  for (int id = 21; id <= 45; ++id)
    Exec("INSERT INTO [Personal Profile Questions] VALUES (" + std::to_string(id) + ", 'q', 6, 0, 601)");
  Reopen();
  std::set<int> drawn;
  for (int i = 0; i < 25; ++i) drawn.insert(PickProfQues(6, Doc()));
  EXPECT_EQ(drawn.size(), 25u);
  EXPECT_EQ(*drawn.begin(), 21);
  EXPECT_EQ(*drawn.rbegin(), 45);
  // rows with an empty type belong to no page
  Exec("INSERT INTO [Personal Profile Questions] VALUES (50, 'odd', NULL, 0, 650)");
  Exec("INSERT INTO [Personal Profile Questions] VALUES (51, NULL, NULL, NULL, NULL)");
  Reopen();
  for (int type = 1; type <= 5; ++type) {
    int id = PickProfQues(type, Doc());
    EXPECT_TRUE(id >= 1 && id <= 20) << type << ": " << id;
  }
  EXPECT_EQ(PickProfQues(0, Doc()), -1);
  EXPECT_EQ(Used(50), "0");
  // an empty table: nothing to draw, and no error
  Exec("DELETE FROM [Personal Profile Questions]");
  Reopen();
  g_strProfPicName = "stale.bmp";
  EXPECT_EQ(PickProfQues(1, Doc()), -1);
  EXPECT_EQ(std::string(g_strProfPicName), "");
  EXPECT_FALSE(ResetProfQuesUsed(1, Doc()));
  EXPECT_FALSE(MarkProfQuesUsed(1, Doc()));
  EXPECT_EQ(PickProfQues(1, nullptr), -1);
  // and so does the wizard: its question pages show nothing
  std::vector<int> seen = Through(6);
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0}));
}
