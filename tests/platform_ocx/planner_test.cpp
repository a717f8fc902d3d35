// The day planner: items and their ids, time texts and slot positions, and the user's
// moves, resizes, menu, typing and deleting with the events that report them.
#include <QClipboard>
#include <QGuiApplication>

#include "tests/platform_ocx/ocx_host.h"

using namespace qtest_support;

namespace {

const QRgb kAccent = qRgb(1, 2, 3);

class OcxPlanner : public OcxTest {
 protected:
  void SetUp() override {
    OcxTest::SetUp();
    Place(dlg->planner, 10, 10, 400, 360);
    PutText(P(), 7, "20000305");
    PutLong(P(), 43, RGB(1, 2, 3));
  }
  CWnd& P() { return dlg->planner; }
  // The rectangle of the item's coloured edge, i.e. its height and top.
  QRect ItemRect() {
    PumpFor(20);
    QImage g = Grab(P().m_hWnd);
    QRect r;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x)
        if ((g.pixel(x, y) & 0xFFFFFF) == (kAccent & 0xFFFFFF)) r = r.isNull() ? QRect(x, y, 1, 1) : r.united(QRect(x, y, 1, 1));
    return r;
  }
  CString TimeOf(short pos) { return CallTextShort(P(), 153, pos); }
};

TEST_F(OcxPlanner, IdsFromAddWorkWithFindRemoveAndCurrent) {
  short a = PlanAdd(P(), 0, "0900", "1000", "A");
  short b = PlanAdd(P(), 0, "0800", "0830", "B");
  short c = PlanAdd(P(), 1, "000000", "000000", "Banner");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  // timed items in order of start; banners only when any item is asked for
  EXPECT_EQ(PlanFind(P(), -1, "000000", 0), b);
  EXPECT_EQ(PlanFind(P(), b, "000000", 0), a);
  EXPECT_EQ(PlanFind(P(), a, "000000", 0), 0);
  EXPECT_EQ(PlanFind(P(), -1, "0845", 0), a);
  EXPECT_EQ(PlanFind(P(), -1, "0900", 1), a);
  EXPECT_EQ(PlanFind(P(), -1, "Ban", 2), c);
  EXPECT_EQ(PlanFind(P(), -1, "000000", 3), c);
  EXPECT_EQ(PlanFind(P(), c, "000000", 3), b);
  // the current item
  PutShort(P(), 113, a);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "A");
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "20000305 090000");
  EXPECT_STREQ((LPCTSTR)GetText(P(), 121), "20000305 100000");
  EXPECT_EQ(std::string((LPCTSTR)GetText(P(), 120)).substr(9, 4), "0900");
  // removing
  EXPECT_EQ(PlanRemove(P(), a), 1);
  EXPECT_EQ(PlanRemove(P(), a), 0);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "") << "no current item now";
  // the banner's way: remove item 1 and add again, which gives 1 again
  EXPECT_EQ(PlanAdd(P(), 1, "000000", "000000", "Monday"), 1);
  EXPECT_EQ(PlanRemove(P(), 1), 1);
  EXPECT_EQ(PlanAdd(P(), 1, "000000", "000000", "Tuesday"), 1);
  // clearing as the planner page does: first timed items, then any
  int removed = 0;
  for (;;) {
    short id = PlanFind(P(), -1, "000000", 0);
    if (!id) id = PlanFind(P(), -1, "000000", 3);
    if (!id) break;
    ASSERT_EQ(PlanRemove(P(), id), 1);
    ASSERT_LT(++removed, 10);
  }
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(PlanFind(P(), -1, "000000", 3), 0);
}

TEST_F(OcxPlanner, TimeTexts) {
  short id = PlanAdd(P(), 0, "2300", "235930", "late");
  PutShort(P(), 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "20000305 230000");
  EXPECT_STREQ((LPCTSTR)GetText(P(), 121), "20000305 235930");
  short mid = PlanAdd(P(), 0, "2330", "0000", "to midnight");
  PutShort(P(), 113, mid);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 121), "20000305 000000") << "midnight at the end";
  // slot positions
  EXPECT_STREQ((LPCTSTR)TimeOf(18), "20000305 090000");
  EXPECT_STREQ((LPCTSTR)TimeOf(0), "20000305 000000");
  EXPECT_STREQ((LPCTSTR)TimeOf(47), "20000305 233000");
  EXPECT_STREQ((LPCTSTR)TimeOf(48), "20000305 000000");
  PutLong(P(), 111, 2);  // quarter hours
  EXPECT_STREQ((LPCTSTR)TimeOf(18), "20000305 043000");
  PutLong(P(), 111, 1);
  // the date of the texts follows 7; written as HHMM the time reads back the same
  PutText(P(), 7, "19991231");
  PutShort(P(), 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "19991231 230000");
}

TEST_F(OcxPlanner, DraggingMovesAndResizes) {
  short id = PlanAdd(P(), 0, "0900", "1000", "Meet");
  QRect r = ItemRect();
  ASSERT_FALSE(r.isNull());
  int slot = (r.height() + 1) / 2;  // two half-hour slots
  ASSERT_GT(slot, 10);
  dlg->recordMouse = true;
  dlg->Clear();
  // move: down by two slots
  POINT from{r.x() + 60, r.center().y()};
  MousePress(P().m_hWnd, from);
  MouseMove(P().m_hWnd, POINT{from.x, from.y + slot});
  MouseMove(P().m_hWnd, POINT{from.x, from.y + 2 * slot});
  MouseRelease(P().m_hWnd, POINT{from.x, from.y + 2 * slot});
  PumpFor(20);
  ASSERT_EQ(dlg->Count(IDC_PLANNER, 18), 1);
  const Event* e = dlg->Last(IDC_PLANNER, 18);
  EXPECT_EQ(e->args[0], id);
  EXPECT_STREQ((LPCTSTR)TimeOf(short(e->args[1])), "20000305 100000");
  EXPECT_STREQ((LPCTSTR)TimeOf(short(e->args[2])), "20000305 110000");
  PutShort(P(), 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "20000305 100000");
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 13), 1) << "the press selected it";
  EXPECT_EQ(GetShort(P(), 112), id);
  // the mouse events with their client coordinates
  const Event* down = dlg->Last(IDC_PLANNER, -605);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->args, (std::vector<long>{1, 0, from.x, from.y}));
  const Event* up = dlg->Last(IDC_PLANNER, -607);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->args[3], from.y + 2 * slot);
  EXPECT_GE(dlg->Count(IDC_PLANNER, -606), 1);
  // resize: the bottom edge down by one slot
  r = ItemRect();
  dlg->Clear();
  POINT edge{r.x() + 60, r.bottom()};
  MousePress(P().m_hWnd, edge);
  MouseMove(P().m_hWnd, POINT{edge.x, edge.y + slot});
  MouseRelease(P().m_hWnd, POINT{edge.x, edge.y + slot});
  PumpFor(20);
  ASSERT_EQ(dlg->Count(IDC_PLANNER, 19), 1);
  e = dlg->Last(IDC_PLANNER, 19);
  EXPECT_STREQ((LPCTSTR)TimeOf(short(e->args[1])), "20000305 100000");
  EXPECT_STREQ((LPCTSTR)TimeOf(short(e->args[2])), "20000305 113000");
  // a move the handler refuses goes back
  dlg->cancel18 = 1;
  r = ItemRect();
  from = POINT{r.x() + 60, r.center().y()};
  MousePress(P().m_hWnd, from);
  MouseMove(P().m_hWnd, POINT{from.x, from.y - 2 * slot});
  MouseRelease(P().m_hWnd, POINT{from.x, from.y - 2 * slot});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 18), 1);
  PutShort(P(), 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "20000305 100000");
  EXPECT_STREQ((LPCTSTR)GetText(P(), 121), "20000305 113000");
  // a press without moving changes nothing
  dlg->Clear();
  MouseClick(P().m_hWnd, from);
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 18) + dlg->Count(IDC_PLANNER, 19), 0);
}

TEST_F(OcxPlanner, RightClickAsksBeforeItCreates) {
  short id = PlanAdd(P(), 0, "0900", "1000", "Meet");
  QRect r = ItemRect();
  ASSERT_FALSE(r.isNull());
  int slot = (r.height() + 3) / 2;  // the edge is two slots less the frame
  POINT below{r.x() + 60, r.y() - 1 + 5 * slot + slot / 2};  // 11:30, free
  dlg->answer12 = 1;
  MouseClick(P().m_hWnd, below, Qt::RightButton);
  PumpFor(20);
  EXPECT_EQ(dlg->Ids(IDC_PLANNER), (std::vector<DISPID>{11, 12}));
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 11)->args[0], 23) << "the slot under the mouse";
  EXPECT_EQ(PlanFind(P(), id, "000000", 3), 0) << "answer 1: nothing made";
  dlg->Clear();
  dlg->answer12 = 0;
  MouseClick(P().m_hWnd, below, Qt::RightButton);
  PumpFor(20);
  EXPECT_EQ(dlg->Ids(IDC_PLANNER), (std::vector<DISPID>{11, 12, 14, 13, 15}));
  const Event* made = dlg->Last(IDC_PLANNER, 14);
  short n = short(made->args[0]);
  EXPECT_NE(n, id);
  EXPECT_EQ(made->args[1], 23);
  EXPECT_EQ(made->args[2], 24);
  PutShort(P(), 113, n);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "20000305 113000");
  EXPECT_EQ(GetShort(P(), 112), n);
}

TEST_F(OcxPlanner, TypingGoesThroughEvent20) {
  QRect r;
  {
    PlanAdd(P(), 0, "0900", "1000", "x");
    r = ItemRect();
    PlanRemove(P(), 1);
  }
  ASSERT_FALSE(r.isNull());
  POINT slot{r.x() + 60, r.center().y()};
  MouseDoubleClick(P().m_hWnd, slot);  // a free slot: a new item to type into
  PumpFor(20);
  ASSERT_EQ(dlg->Count(IDC_PLANNER, 14), 1);
  short id = short(dlg->Last(IDC_PLANNER, 14)->args[0]);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 15), 1);
  TypeText(P().m_hWnd, "Hi there");
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 20), 8);
  PutShort(P(), 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "Hi there");
  KeyClick(P().m_hWnd, Qt::Key_Return);
  PumpFor(20);
  ASSERT_EQ(dlg->Count(IDC_PLANNER, 17), 1);
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 17)->args, (std::vector<long>{id, 0}));
  // typing on the selected item edits it again; Escape puts the text back
  dlg->Clear();
  TypeText(P().m_hWnd, "abc");
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 15), 1);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "Hi thereabc");
  KeyClick(P().m_hWnd, Qt::Key_Escape);
  PumpFor(20);
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 17)->args, (std::vector<long>{id, 1}));
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "Hi there");
  // a refused text is not typed; a handler may cancel the editing itself
  dlg->refuse20 = 1;
  TypeText(P().m_hWnd, "zz");
  KeyClick(P().m_hWnd, Qt::Key_Return);
  PumpFor(20);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "Hi there");
  dlg->refuse20 = 0;
  dlg->cancel15 = 1;
  dlg->Clear();
  TypeText(P().m_hWnd, "q");
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 20), 0);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 109), "Hi there");
}

TEST_F(OcxPlanner, TheEditedTextHasACaretASelectionAndTheClipboard) {
  short id = PlanAdd(P(), 0, "0900", "1000", "Hello");
  QRect r = ItemRect();
  POINT in{r.x() + 60, r.center().y()};
  MouseClick(P().m_hWnd, in);
  PumpFor(20);
  auto text = [&] {
    PutShort(P(), 113, id);
    return std::string((LPCTSTR)GetText(P(), 109));
  };
  auto selected = [&] {
    PutShort(P(), 113, id);
    return std::string((LPCTSTR)GetText(P(), 110));
  };
  EXPECT_EQ(selected(), "") << "nothing is selected while the text is not edited";
  // F2 selects the whole text: what is typed replaces it, event 20 passing the typed text.
  KeyClick(P().m_hWnd, Qt::Key_F2);
  PumpFor(10);
  EXPECT_EQ(selected(), "Hello");
  TypeText(P().m_hWnd, "Hi");
  PumpFor(10);
  EXPECT_EQ(text(), "Hi");
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 20)->text, "i");
  // The caret moves, Shift selects, Backspace and Delete take the selection or one character.
  KeyClick(P().m_hWnd, Qt::Key_Home);
  TypeText(P().m_hWnd, "Oh ");
  KeyClick(P().m_hWnd, Qt::Key_Right);
  KeyPress(P().m_hWnd, Qt::Key_Shift, QString(), Qt::ShiftModifier);
  KeyClick(P().m_hWnd, Qt::Key_Right, QString(), Qt::ShiftModifier);
  KeyRelease(P().m_hWnd, Qt::Key_Shift);
  PumpFor(10);
  EXPECT_EQ(text(), "Oh Hi");
  EXPECT_EQ(selected(), "i");
  KeyClick(P().m_hWnd, Qt::Key_Backspace, "\b");
  PumpFor(10);
  EXPECT_EQ(text(), "Oh H");
  KeyClick(P().m_hWnd, Qt::Key_Home);
  KeyClick(P().m_hWnd, Qt::Key_Delete);
  PumpFor(10);
  EXPECT_EQ(text(), "h H");
  // A character beyond the 16-bit plane is one step.
  KeyClick(P().m_hWnd, Qt::Key_End);
  TypeText(P().m_hWnd, QString::fromUtf8("\xF0\x9F\x98\x80"));
  KeyPress(P().m_hWnd, Qt::Key_Shift, QString(), Qt::ShiftModifier);
  KeyClick(P().m_hWnd, Qt::Key_Left, QString(), Qt::ShiftModifier);
  KeyRelease(P().m_hWnd, Qt::Key_Shift);
  PumpFor(10);
  EXPECT_EQ(selected(), "\xF0\x9F\x98\x80");
  // Paste replaces the selection through event 20; a refusal keeps the text; Cut and Copy.
  QGuiApplication::clipboard()->setText("!!");
  P().SendMessage(WM_PASTE);
  PumpFor(10);
  EXPECT_EQ(text(), "h H!!");
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 20)->text, "!!");
  dlg->refuse20 = 1;
  P().SendMessage(WM_PASTE);
  EXPECT_EQ(text(), "h H!!");
  dlg->refuse20 = 0;
  KeyPress(P().m_hWnd, Qt::Key_Control, QString(), Qt::ControlModifier);
  KeyClick(P().m_hWnd, Qt::Key_A, QString(), Qt::ControlModifier);
  KeyRelease(P().m_hWnd, Qt::Key_Control);
  PumpFor(10);
  EXPECT_EQ(selected(), "h H!!");
  P().SendMessage(WM_CUT);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "h H!!");
  KeyClick(P().m_hWnd, Qt::Key_Return);
  PumpFor(10);
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 17)->args, (std::vector<long>{id, 0}));
  // Typing on a selected item that is not edited adds to its end.
  PutShort(P(), 113, id);
  PutText(P(), 109, "Base");
  TypeText(P().m_hWnd, "d");
  PumpFor(10);
  EXPECT_EQ(text(), "Based");
  KeyClick(P().m_hWnd, Qt::Key_Return);
}

TEST_F(OcxPlanner, DeleteKeyAsksFirst) {
  short id = PlanAdd(P(), 0, "0900", "1000", "Meet");
  QRect r = ItemRect();
  MouseClick(P().m_hWnd, POINT{r.x() + 60, r.center().y()});
  PumpFor(20);
  EXPECT_EQ(GetShort(P(), 112), id);
  dlg->cancel16 = 1;
  KeyClick(P().m_hWnd, Qt::Key_Delete);
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_PLANNER, 16), 1);
  EXPECT_EQ(PlanFind(P(), -1, "000000", 3), id) << "kept when the handler says so";
  dlg->cancel16 = 0;
  dlg->Clear();
  KeyClick(P().m_hWnd, Qt::Key_Delete);
  PumpFor(20);
  EXPECT_EQ(dlg->Ids(IDC_PLANNER), (std::vector<DISPID>{16, 13}));
  EXPECT_EQ(dlg->Last(IDC_PLANNER, 13)->args[0], -1);
  EXPECT_EQ(PlanFind(P(), -1, "000000", 3), 0);
  EXPECT_EQ(GetShort(P(), 112), 0);
}

TEST_F(OcxPlanner, ASentLeftButtonDownSelectsTheItemThere) {
  // the planner page answers event 11 by sending a left-button press at the mouse position
  short id = PlanAdd(P(), 0, "0900", "1000", "Meet");
  QRect r = ItemRect();
  SendMessageA(P().m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(r.x() + 60, r.center().y()));
  EXPECT_EQ(GetShort(P(), 112), id);
  // the press never gets its release: the next move without the button does not drag
  MouseMove(P().m_hWnd, POINT{r.x() + 60, r.center().y() + 100});
  PumpFor(20);
  PutShort(P(), 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(P(), 120), "20000305 090000");
}

TEST_F(OcxPlanner, PicturesOnItems) {
  short id = PlanAdd(P(), 0, "0900", "1000", "Meet");
  PutShort(P(), 113, id);
  LPDISPATCH pic = SolidPicture(qRgb(255, 0, 255), 12, 12);
  PutPicture(P(), 53, pic);
  pic->Release();
  PutLong(P(), 54, 4);
  PumpFor(20);
  QImage g = Grab(P().m_hWnd);
  SavePng(g, "planner.png");
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255)), 144);
  PutPicture(P(), 53, nullptr);
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(P().m_hWnd), qRgb(255, 0, 255)), 0);
}

TEST_F(OcxPlanner, ABannerIsOneLineOfText) {
  CWnd& b = dlg->banner;
  Place(b, 10, 400, 300, 30);
  EXPECT_EQ(PlanRemove(b, 1), 0);
  EXPECT_EQ(PlanAdd(b, 1, "000000", "000000", "March 5, 2000"), 1);
  PumpFor(20);
  QImage g = Grab(b.m_hWnd);
  SavePng(g, "banner.png");
  EXPECT_GT(CountColor(g, qRgb(52, 44, 90)), 30) << "the text";
  EXPECT_EQ(CountColor(g, qRgb(200, 192, 170)), 0) << "no time grid";
  // a click on it raises the selection but nothing moves
  MouseClick(b.m_hWnd, POINT{50, 15});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BANNER, 13), 1);
}

}  // namespace
