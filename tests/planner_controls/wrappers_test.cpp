// The wrapper classes as the views use them: runtime classes and Create, each class's
// accessors reaching its control, the contact list's reload, and the shared toolbar set-up.
#include <QImage>

#include <string>
#include <vector>

#include "planner/controls/CDPlanIt.h"
#include "planner/controls/CImprint.h"
#include "planner/controls/CTab.h"
#include "planner/controls/CfpBln.h"
#include "planner/controls/CfpBtn.h"
#include "planner/controls/CfpCalendar.h"
#include "planner/controls/CfpClock.h"
#include "planner/controls/CfpCombo.h"
#include "planner/controls/CfpList.h"
#include "planner/controls/CfpPoster.h"
#include "planner/controls/ToolbarSetup.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

// The child window ids of the page's controls. The event-sink map finds its handler by id, so a
// control has to be created with the id its entry names.
enum { IDC_BAR = 1130, IDC_LIST = 1172, IDC_CALD = 1273, IDC_PLAN = 1013, IDC_COMBO = 1282, IDC_POSTER = 1200,
       IDC_IMPRINT = 1125 };

// A page as the views are: a window of the class library with an event-sink map.
class Page : public CWnd {
 public:
  CfpBtn bar;
  CfpList list;
  CfpCalendar cald;
  CDPlanIt plan;
  CfpCombo combo;
  CfpPoster poster;
  CImprint imprint;
  // The events in the order they came, one text for each, so a test can check both the event and
  // its argument.
  std::vector<std::string> log;
  std::vector<long> rowsSeen;  // item data of the row the list's event 4 named

 protected:
  // The event carries no argument; the button that was hit is read back from the control.
  void OnBarClick() { log.push_back("bar " + std::to_string(bar.GetProp112())); }
  void OnRow(long* row) {
    // Makes the named row the current one, since GetProp80 reads the data of the row set here.
    list.SetProp30(*row);
    rowsSeen.push_back(list.GetProp80());
  }
  // All seven parameters have to be declared although one is used: they must match the seven
  // VTS_PI2 of the map entry.
  void OnCald1(short*, short*, short*, short*, short* day, short*, short*) { log.push_back("day " + std::to_string(*day)); }
  void OnQues(long* index) { log.push_back("question " + std::to_string(*index)); }
  DECLARE_EVENTSINK_MAP()
};

// Ties a control's id and event number to a handler; -600 is the stock click event. The VTS list
// tells how the arguments are pushed, so it has to agree with the handler's parameters or the call
// goes wrong at run time.
BEGIN_EVENTSINK_MAP(Page, CWnd)
  ON_EVENT(Page, IDC_BAR, -600, OnBarClick, VTS_NONE)
  ON_EVENT(Page, IDC_LIST, 4, OnRow, VTS_PI4)
  ON_EVENT(Page, IDC_CALD, 1, OnCald1, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(Page, IDC_COMBO, 6, OnQues, VTS_PI4)
END_EVENTSINK_MAP()

int CountColor(const QImage& image, QRgb color, QRect region = QRect()) {
  // No region means the whole image. A region that sticks out is clipped, so pixel is never asked
  // for a point outside.
  if (region.isNull()) region = image.rect();
  region &= image.rect();
  int n = 0;
  // right and bottom of a QRect are the last pixels inside it, hence the <= in both loops.
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
  return n;
}

class Wrappers : public QtFixture {
 protected:
  void SetUp() override {
    QtFixture::SetUp();
    // The page has to have its window first, since the controls are made as its children.
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr,
                              nullptr));
    DWORD style = WS_CHILD | WS_VISIBLE;
    // Made at a token size; SetupPictureToolbar gives the bar its real one.
    ASSERT_TRUE(page.bar.Create(nullptr, "", style, CRect(0, 0, 10, 10), &page, IDC_BAR));
    ASSERT_TRUE(page.list.Create(nullptr, "", style, CRect(10, 100, 410, 400), &page, IDC_LIST));
    ASSERT_TRUE(page.cald.Create(nullptr, "", style, CRect(420, 100, 820, 400), &page, IDC_CALD));
    ASSERT_TRUE(page.plan.Create(nullptr, "", style, CRect(10, 410, 410, 690), &page, IDC_PLAN));
    ASSERT_TRUE(page.combo.Create(nullptr, "", style, CRect(420, 410, 820, 510), &page, IDC_COMBO));
    ASSERT_TRUE(page.poster.Create(nullptr, "", style, CRect(830, 100, 990, 200), &page, IDC_POSTER));
    ASSERT_TRUE(page.imprint.Create(nullptr, "", style, CRect(830, 300, 990, 400), &page, IDC_IMPRINT));
    PumpFor(20);
  }
  void TearDown() override {
    // Takes the child controls with it. The handle is null if SetUp failed before creating the
    // page, and TearDown runs even then.
    if (page.m_hWnd) page.DestroyWindow();
    QtFixture::TearDown();
  }
  // Writes a one-colour BMP below the installation folder.
  void WriteBmp(const std::string& relative, QRgb color, int w = 24, int h = 20) {
    // The folder part up to the last slash: "a/b/c.bmp" needs "a/b".
    install().mkdirs(relative.substr(0, relative.rfind('/')));
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    ASSERT_TRUE(img.save(QString::fromStdString(install().path(relative)), "BMP"));
  }
  Page page;
};

TEST(WrapperClasses, RuntimeClassesMakeTheirObjects) {
  struct Case {
    CRuntimeClass* rc;
    const char* name;
  } cases[] = {
      {RUNTIME_CLASS(CfpBtn), "CfpBtn"},          {RUNTIME_CLASS(CfpPoster), "CfpPoster"},
      {RUNTIME_CLASS(CfpList), "CfpList"},        {RUNTIME_CLASS(CfpCombo), "CfpCombo"},
      {RUNTIME_CLASS(CfpCalendar), "CfpCalendar"}, {RUNTIME_CLASS(CDPlanIt), "CDPlanIt"},
      {RUNTIME_CLASS(CImprint), "CImprint"},      {RUNTIME_CLASS(CfpBln), "CfpBln"},
      {RUNTIME_CLASS(CfpClock), "CfpClock"},      {RUNTIME_CLASS(CTab), "CTab"},
  };
  for (const Case& c : cases) {
    CObject* o = c.rc->CreateObject();
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, c.name);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CWnd)));
    // The lookup by name must end at the very same runtime class object.
    EXPECT_EQ(CRuntimeClass::FromName(c.name), c.rc);
    // Creating the object makes no window; that is left to Create.
    EXPECT_EQ(static_cast<CWnd*>(o)->m_hWnd, nullptr);
    delete o;
  }
}

TEST_F(Wrappers, CreateMakesTheControlOfTheClass) {
  struct Case {
    CRuntimeClass* rc;
    bool control;
  } cases[] = {
      {RUNTIME_CLASS(CfpBtn), true},   {RUNTIME_CLASS(CfpPoster), true}, {RUNTIME_CLASS(CfpList), true},
      {RUNTIME_CLASS(CfpCombo), true}, {RUNTIME_CLASS(CfpCalendar), true}, {RUNTIME_CLASS(CDPlanIt), true},
      {RUNTIME_CLASS(CImprint), true}, {RUNTIME_CLASS(CfpBln), false},    {RUNTIME_CLASS(CfpClock), false},
      {RUNTIME_CLASS(CTab), false},
  };
  // Starts clear of the ids in the event-sink map, so these controls reach none of the page's
  // handlers.
  int id = 2000;
  for (const Case& c : cases) {
    CWnd* w = static_cast<CWnd*>(c.rc->CreateObject());
    // through CWnd's virtual Create, the class name and context ignored
    BOOL ok = w->Create("Anything", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &page, UINT(id), nullptr);
    // For the last three classes Create is expected to fail, even though their objects can be
    // made.
    EXPECT_EQ(ok != FALSE, c.control) << c.rc->m_lpszClassName;
    if (ok) {
      EXPECT_EQ(::GetDlgCtrlID(w->m_hWnd), id);
      // The permanent map must hold this very object and not a temporary wrapper for the handle.
      EXPECT_EQ(CWnd::FromHandlePermanent(w->m_hWnd), w);
      // The window goes before its object is deleted, and only where one was created.
      w->DestroyWindow();
    }
    delete w;
    ++id;
  }
  // the CLSIDs of the table
  EXPECT_STREQ((LPCTSTR)AfxStringFromCLSID(CfpList::GetClsid()), "{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D}");
  EXPECT_STREQ((LPCTSTR)AfxStringFromCLSID(CDPlanIt::GetClsid()), "{5DABD745-8E38-11D0-A724-0000C0FE948C}");
  EXPECT_STREQ((LPCTSTR)AfxStringFromCLSID(CTab::GetClsid()), "{48932A4F-981F-101B-A7FB-4A79242FD97B}");
}

// The address book's ReloadContactList, call for call.
void ReloadContactList(CfpList& list, short column, const std::vector<std::pair<std::string, long>>& contacts) {
  list.SetProp165(2);
  // The column the rows are ordered by: 0 sorts by name, 2 by phone.
  list.SetProp29(column);
  list.SetProp164(0);
  list.SetProp76(0);
  list.SetProp34(1);
  list.Refresh();
  list.Method303();
  // A variant holding a short of -1, passed as the position of each new row.
  COleVariant append(short(-1));
  for (auto& c : contacts) {
    list.Method301(c.first.c_str(), append);
    // In a sorted list the new row need not be the last one. GetProp91 tells where it went, and
    // that row is made current before its record key is stored; a wrong row here would tie a
    // contact to another's key.
    list.SetProp30(list.GetProp91());
    list.SetProp80(c.second);
  }
  // Ends what the value 2 at the top began, so an early return between the two would leave the
  // list in that state.
  list.SetProp165(1);
}

TEST_F(Wrappers, ContactListReloadsSortedAndSelectsThroughEvent4) {
  CfpList& list = page.list;
  // -1 stands for no selected row.
  EXPECT_EQ(list.GetProp78(), -1);
  list.SetProp33(4);
  list.SetProp230(TRUE);
  const char* names[] = {"NAME", "ADRS", "PHON", "EMAL"};
  for (short c = 0; c < 4; ++c) {
    // The settings that follow apply to the column named here.
    list.SetProp29(c);
    list.SetProp236(names[c]);
  }
  // Four tab-separated fields and the record's key. The rows are out of order by name and by
  // phone, and Carter's empty last field still has its tab.
  std::vector<std::pair<std::string, long>> contacts = {
      {"Smith, Ann\t12 Elm\t555-3000\ta@x", 11}, {"Brown, Bob\t3 Oak\t555-1000\tb@x", 12},
      {"Carter\t1 Fir\t555-0500\t", 13},         {"Adams, Cy\t9 Ash\t555-2000\tc@x", 14}};
  ReloadContactList(list, 0, contacts);
  EXPECT_EQ(list.GetProp77(), 4);
  // selecting each row in turn moves "the recordset": the handler reads the row's data
  for (long r = 0; r < 4; ++r) list.SetProp78(r);
  // By name: Adams 14, Brown 12, Carter 13, Smith 11. Keys in this order show that each moved with
  // its row.
  EXPECT_EQ(page.rowsSeen, (std::vector<long>{14, 12, 13, 11}));
  list.SetProp30(0);
  EXPECT_EQ(list.GetProp32(), CString("Adams, Cy\t9 Ash\t555-2000\tc@x"));
  // Finds the column by the name given with SetProp236; GetProp68 then reads that column in the
  // current row.
  list.SetProp240("PHON");
  EXPECT_EQ(list.GetProp68(), CString("555-2000"));
  // by phone
  page.rowsSeen.clear();
  ReloadContactList(list, 2, contacts);
  for (long r = 0; r < 4; ++r) list.SetProp78(r);
  // By phone: 0500 is 13, 1000 is 12, 2000 is 14 and 3000 is 11. Four rows again, so the first
  // load did not stay behind.
  EXPECT_EQ(page.rowsSeen, (std::vector<long>{13, 12, 14, 11}));
  // the rest of the list's accessors
  list.SetProp36(1);
  EXPECT_EQ(list.GetProp36(), 0) << "four rows all fit: the top stays 0";
  EXPECT_EQ(list.GetProp104(), 1);
  // Removes one row, which brings the count from 4 to 3.
  list.Method302(0);
  EXPECT_EQ(list.GetProp77(), 3);
  // Nothing is read back from here on; these lines check only that the setters can be called.
  list.SetProp4(RGB(0, 0, 255));
  list.SetProp11(TRUE);
  list.SetProp15(10.0f);
  list.SetProp54(12.0f);
  list.SetProp62(2);
  list.SetProp66("Phone");
  list.SetProp72(1);
  list.SetProp74(80.0f);
  list.SetProp75(1);
  list.SetProp197(12);
  list.SetProp205(1);
  list.SetProp206(1);
  list.SetProp208(3);
}

TEST_F(Wrappers, CalendarPlannerComboAndImprint) {
  CfpCalendar& c = page.cald;
  c.SetProp30(2000);
  c.SetProp28(3);
  c.SetProp29(5);
  // Year, month and day set one by one come back as a single text, with month and day padded to
  // two digits.
  EXPECT_EQ(c.GetProp24(), CString("20000305"));
  EXPECT_EQ(page.log.back(), "day 5");
  c.SetProp24("19991231");
  // The other way round: one text sets the date and the three parts follow from it.
  EXPECT_EQ(c.GetProp30(), 1999);
  EXPECT_EQ(c.GetProp28(), 12);
  EXPECT_EQ(c.GetProp29(), 31);
  // Weekdays count from Sunday as 1. 1 March 2000 was a Wednesday, hence 4, and the 5th was a
  // Sunday, which the name lookup below confirms.
  EXPECT_EQ(c.Method1005("20000301"), 4);
  EXPECT_EQ(c.Method1001("20000301"), 1);
  EXPECT_EQ(c.GetProp52(c.Method1005("20000305")), CString("Sunday"));
  // Months count from 1 as well, so 3 is March.
  EXPECT_EQ(c.GetProp53(3), CString("March"));
  c.SetProp42(6);
  c.SetProp43(3);
  c.SetProp40(RGB(255, 255, 208));
  c.SetProp57(0);
  c.SetProp59(1);
  c.SetProp83("\nPlans");
  c.SetProp93(TRUE);
  c.SetProp56(nullptr);

  CDPlanIt& p = page.plan;
  p.SetProp93(0x10);
  p.SetProp171(12.0f);
  p.SetProp7("20000305");
  // Returns the new item's id, which is above 0 and is needed to name the item in the calls below.
  short id = p.Method155(0, "0900", "1030", "Dentist");
  EXPECT_GT(id, 0);
  p.SetProp32(1);
  // Makes the item current; the getters that follow read its text, start and end.
  p.SetProp113(id);
  EXPECT_EQ(p.GetProp109(), CString("Dentist"));
  // The four digits of the time begin at position 9 of the returned text.
  EXPECT_EQ(p.GetProp120().Mid(9, 4), CString("0900"));
  EXPECT_EQ(p.GetProp121().Mid(9, 4), CString("1030"));
  // 18 half hours after midnight is 09:00.
  EXPECT_EQ(p.Method153(18).Mid(9, 4), CString("0900"));
  EXPECT_EQ(p.Method159(-1, "000000", 0, 0, 0, 0), id);
  p.SetProp112(0);
  EXPECT_EQ(p.GetProp112(), 0);
  p.SetProp53(nullptr);
  p.SetProp54(4);
  p.SetProp111(2);
  EXPECT_EQ(p.GetProp111(), 2);
  p.SetProp128(2);
  p.SetProp174(FALSE);
  p.SetProp42(RGB(255, 255, 255));
  p.SetProp43(RGB(17, 17, 255));
  // Returns 1 for the item it removed, and the search after it then finds nothing and returns 0.
  EXPECT_EQ(p.Method157(id), 1);
  EXPECT_EQ(p.Method159(-1, "000000", 3, 0, 0, 0), 0);

  CfpCombo& q = page.combo;
  COleVariant append(short(-1));
  q.Method301("Pick a line from a song that best describes your day?", append);
  q.Method301("What's the dumbest thing anyone said today and who said it?", append);
  q.SetProp175(100 * 14);
  q.SetProp182(0);
  q.SetProp15(10.0f);
  q.SetProp11(FALSE);
  q.SetProp78(1);
  EXPECT_EQ(q.GetProp78(), 1);
  // The index counts from 0, so this is the second question; setting the selection from code
  // raises the event too.
  EXPECT_EQ(page.log.back(), "question 1");

  page.imprint.SetProp10(RGB(236, 232, 253));
  PumpFor(20);
  QImage g = Grab(page.imprint.m_hWnd);
  // The panel is 160 by 100; more than half of it in the back colour leaves room for what is drawn
  // on it.
  EXPECT_GT(CountColor(g, qRgb(236, 232, 253)), 160 * 100 / 2);
}

// The address book's fourteen buttons, their x as its view computes them.
std::vector<ToolbarButton> AddressBookButtons() {
  static const char* captions[] = {"Restore", "Backup", "Back", "Next",   "Delete", "Edit",     "New",
                                   "Password", "Print", "Search", "Email", "Notes", "Dun Fact", "Video Clip"};
  static const char* pictures[][2] = {
      {"Open.bmp", "Openro.bmp"},         {"SAVE.bmp", "SAVERO.bmp"},         {"bkwd2.bmp", "bkwd3.bmp"},
      {"fwrd2.bmp", "fwrd3.bmp"},         {"DELETE1.bmp", "DELETE2.bmp"},     {"EDIT5.bmp", "EDIT4.bmp"},
      {"newpage3.bmp", "newpage4.bmp"},   {"password1.bmp", "password2.bmp"}, {"PRINT3.bmp", "PRINT2.bmp"},
      {"SEARCH1.bmp", "SEARCH2.bmp"},     {"EmailMenu1.bmp", "EmailMenu2.bmp"}, {"NOTES1.bmp", "NOTES2.bmp"},
      {"DunFacts1.bmp", "DunFacts2.bmp"}, {"TV1.bmp", "TV2.bmp"}};
  std::vector<ToolbarButton> v;
  for (int i = 1; i <= 14; ++i) {
    // Buttons are 52 wide and stand in the groups 1 to 2, 3 to 8, 9 to 12 and 13 to 14 with gaps
    // of 10. Button 2 starts at 52 and ends at 104, button 3 starts at 114, and button 13 at 10 +
    // 624 + 20 = 654.
    int x = 10 + 52 * (i - 1);
    if (i <= 2)
      x -= 10;
    else if (i >= 9 && i <= 12)
      x += 10;
    else if (i >= 13)
      x += 20;
    // i counts from 1 like the button numbers, the tables from 0.
    v.push_back(ToolbarButton{captions[i - 1], pictures[i - 1][0], pictures[i - 1][1], x});
  }
  return v;
}

TEST_F(Wrappers, ToolbarSetUpShowsClicksAndHovers) {
  std::vector<ToolbarButton> buttons = AddressBookButtons();
  // Stops here if the layout is off, because the clicks below use these positions as fixed
  // numbers.
  ASSERT_EQ(buttons[2].x, 114);
  ASSERT_EQ(buttons[12].x, 654);
  // each button its own colour; every roll-over picture magenta; one picture missing
  std::vector<QRgb> colours;
  for (int i = 0; i < 14; ++i) {
    // Red rises and green falls by 10 with each button, from (40, 200, 100) to (170, 70, 100), so
    // no two are alike and none is the grey or the magenta counted below.
    QRgb c = qRgb(40 + 10 * i, 200 - 10 * i, 100);
    colours.push_back(c);
    if (i != 4) WriteBmp(std::string("Elements/BMPs/TBARBMPS/") + buttons[size_t(i)].picture, c);
    WriteBmp(std::string("Elements/BMPs/TBARBMPS/") + buttons[size_t(i)].rollOverPicture, qRgb(255, 0, 255));
  }
  // Comes after the files are written, so that the pictures are there to be read.
  SetupPictureToolbar(page.bar, 1000, buttons.data(), int(buttons.size()));
  PumpFor(20);
  RECT r;
  page.bar.GetWindowRect(&r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, 1000);
  EXPECT_EQ(r.bottom - r.top, 56);
  QImage g = Grab(page.bar.m_hWnd);
  SavePng(g, "toolbar.png");
  for (int i = 0; i < 14; ++i) {
    int want = i == 4 ? 0 : 24 * 20;  // "DELETE1.bmp" cannot be read: that button has no picture
    // Counts within the button's own area, 52 wide and from y 2 to the bar's lower edge at 56.
    // Exactly 480 pixels means the picture is drawn unscaled and unclipped.
    EXPECT_EQ(CountColor(g, colours[size_t(i)], QRect(buttons[size_t(i)].x, 2, 52, 54)), want) << "button " << i + 1;
  }
  EXPECT_GT(CountColor(g, qRgb(90, 90, 90)), 1000 * 56 / 2) << "the toolbar's back colour";
  // a real click on button 3
  MouseClick(page.bar.m_hWnd, POINT{114 + 26, 28});
  PumpFor(20);
  ASSERT_EQ(page.log.size(), 1u);
  EXPECT_EQ(page.log[0], "bar 3");
  EXPECT_EQ(page.bar.GetProp112(), 3);
  // the roll-over picture while the mouse is over button 13
  MouseMove(page.bar.m_hWnd, POINT{654 + 26, 28});
  PumpFor(20);
  g = Grab(page.bar.m_hWnd);
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255), QRect(654, 2, 52, 54)), 24 * 20);
  // The same count over the whole bar shows that no other button changed its picture.
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255)), 24 * 20);
  EXPECT_EQ(CountColor(g, colours[12]), 0);
  // and the button whose picture is missing shows the roll-over one under the mouse all the same
  MouseMove(page.bar.m_hWnd, POINT{218 + 26, 28});
  PumpFor(20);
  g = Grab(page.bar.m_hWnd);
  // 218 is 10 + 52 * 4, the left edge of button 5, whose normal picture was never written.
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255), QRect(218, 2, 52, 54)), 24 * 20);
  // Leaving button 13 must bring its normal picture back.
  EXPECT_EQ(CountColor(g, colours[12]), 24 * 20);
}

TEST_F(Wrappers, PosterPicturesFromFiles) {
  WriteBmp("Elements/bmps/BkgdPics/page_tile.bmp", qRgb(0, 150, 0));
  LPDISPATCH pic = LoadPictureFromFile(".\\elements\\bmps\\BkgdPics\\page_tile.bmp");
  ASSERT_NE(pic, nullptr) << "found whatever the case of the folders";
  page.poster.SetProp24(pic);
  // LoadPictureFromFile hands over a reference that the caller has to release. The poster still
  // draws the picture afterwards, so it keeps one of its own.
  pic->Release();
  PumpFor(20);
  // The 24 by 20 picture covers all 16000 pixels of the panel.
  EXPECT_EQ(CountColor(Grab(page.poster.m_hWnd), qRgb(0, 150, 0)), 160 * 100) << "stretched over the panel";
  // a file that cannot be read: no picture object, and the panel then shows none
  EXPECT_EQ(LoadPictureFromFile(".\\elements\\bmps\\BkgdPics\\missing.bmp"), nullptr);
  // Passing null takes away the picture set before and does not leave it standing.
  page.poster.SetProp24(LoadPictureFromFile(".\\elements\\bmps\\BkgdPics\\missing.bmp"));
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(page.poster.m_hWnd), qRgb(0, 150, 0)), 0);
  install().write("Elements/bmps/BkgdPics/broken.bmp", "not a bitmap");
  // A file that exists but is no bitmap gives null, just like a missing one, and so does a null
  // path.
  EXPECT_EQ(LoadPictureFromFile(".\\elements\\bmps\\BkgdPics\\broken.bmp"), nullptr);
  EXPECT_EQ(LoadPictureFromFile(nullptr), nullptr);
}

}  // namespace
