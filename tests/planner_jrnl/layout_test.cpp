// The journal page's look: every control where the layout tables put it for the page's size,
// and a grab of the page showing the binder's and the sheet's pictures there, the toolbar's ten
// button pictures, the day's controls on top in their colours.
#include <afxwin.h>

#include <QImage>

#include <functional>

#include "tests/planner_jrnl/jrnl_fixture.h"
#include "tests/support/page_layout.h"

using namespace jrnltest;

namespace {

using Place = PagePlace;
const auto R = PlaceRect;

// The layout tables, in the template's order from the top control down, so that a control is
// covered only by those before it. X stands for W - 411.
std::vector<Place> Places() {
  return {
      {IDC_JRNL_TAB_CALD, nullptr, [](int W, int) { return R(W - 141, 156, 22, 93); }, false},
      {IDC_JRNL_TAB_PLNR, nullptr, [](int W, int) { return R(W - 141, 249, 22, 88); }, false},
      {IDC_JRNL_TAB_ADBK, nullptr, [](int W, int) { return R(W - 141, 338, 22, 89); }, false},
      {IDC_JRNL_TAB_JRNL, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_JRNL_TAB_FIRST, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_JRNL_TAB_NOWHERE, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_JRNL_EDITOR, nullptr, [](int W, int H) { return R(190, 348, W - 411 + 25, H - 452); }, false},
      {IDC_JRNL_CALENDAR, nullptr, [](int W, int) { return R(W - 411 + 25, 160, 185, 180); }, false},
      {IDC_JRNL_ANSWER, nullptr, [](int W, int) { return R(195, 304, W - 411 - 200, 28); }, false},
      {IDC_JRNL_MAKE_DEFAULT, nullptr, [](int W, int) { return R(W - 411 - 115, 249, 120, 16); }, false},
      {IDC_JRNL_BANNER_DAY, nullptr, [](int W, int) { return R(185, 125, W - 411 - 200, 50); }, false},
      {IDC_JRNL_BANNER_DATE, nullptr, [](int W, int) { return R(185, 182, W - 411 - 200, 30); }, false},
      {IDC_JRNL_IMPRINT, nullptr, [](int W, int) { return R(190, 242, W - 411 - 180, 100); }, false},
      {IDC_JRNL_PAGE_TOP_LEFT, "Journal/TopLeft.bmp", [](int, int) { return R(135, 122, 50, 45); }, false},
      {IDC_JRNL_PAGE_LEFT, "Journal/SideLeft.bmp", [](int, int H) { return R(135, 167, 50, H - 282); }, true},
      {IDC_JRNL_PAGE_BOTTOM_LEFT, "Journal/BottomLeft.bmp", [](int, int H) { return R(135, H - 115, 50, 45); }, false},
      {IDC_JRNL_PAGE_TOP, "Journal/SideTop.bmp", [](int W, int) { return R(185, 122, W - 411, 45); }, true},
      {IDC_JRNL_PAGE_CENTER, "Journal/Center.bmp", [](int W, int H) { return R(185, 167, W - 411, H - 282); }, true},
      {IDC_JRNL_PAGE_BOTTOM, "Journal/SideBottom.bmp", [](int W, int H) { return R(185, H - 115, W - 411, 45); }, true},
      {IDC_JRNL_PAGE_TOP_RIGHT, "Journal/TopRight.bmp", [](int W, int) { return R(W - 411 + 185, 122, 50, 45); }, false},
      {IDC_JRNL_PAGE_RIGHT, "Journal/SideRightbmp.bmp", [](int W, int H) { return R(W - 411 + 185, 167, 50, H - 282); },
       true},
      {IDC_JRNL_PAGE_BOTTOM_RIGHT, "Journal/BottomRight.bmp",
       [](int W, int H) { return R(W - 411 + 185, H - 115, 50, 45); }, false},
      {IDC_JRNL_HIDDEN_POSTER, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_JRNL_RIGHT_EDGE2, "BkgdPics/right edge_tile.bmp", [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_JRNL_CLASP, "BkgdPics/clasp_tile.bmp", [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_JRNL_TOP_LEFT_CORNER, "BkgdPics/top_left_corner.bmp", [](int, int) { return R(0, 56, 135, 72); }, false},
      {IDC_JRNL_RING1, "BkgdPics/ring_tile.bmp", [](int, int) { return R(0, 128, 135, 51); }, false},
      {IDC_JRNL_SPINE1, "BkgdPics/spine_tile.bmp", [](int, int H) { return R(0, 179, 135, H / 2 - 204); }, true},
      {IDC_JRNL_RING2, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H / 2 - 25, 135, 51); }, false},
      {IDC_JRNL_SPINE2, "BkgdPics/spine_tile.bmp", [](int, int H) { return R(0, H / 2 + 26, 135, H - H / 2 - 147); },
       true},
      {IDC_JRNL_RING3, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H - 121, 135, 51); }, false},
      {IDC_JRNL_BOTTOM_LEFT_CORNER, "BkgdPics/bottom_left_corner.bmp", [](int, int H) { return R(0, H - 70, 135, 70); },
       false},
      {IDC_JRNL_BOTTOM_EDGE, "BkgdPics/bottom edge_tile.bmp", [](int W, int H) { return R(135, H - 70, W - 311, 70); },
       true},
      {IDC_JRNL_BOTTOM_RIGHT_CORNER, "BkgdPics/bottom rt corner.bmp",
       [](int W, int H) { return R(W - 177, H - 70, 177, 70); }, false},
      {IDC_JRNL_RIGHT_EDGE, "BkgdPics/right edge_tile.bmp",
       [](int W, int H) { return R(W - 177, 652, 177, std::max(H - 722, 0)); }, true},
      {IDC_JRNL_TAB_PICTURE, "BkgdPics/tab_cutup_journal.bmp", [](int W, int) { return R(W - 176, 154, 176, 498); },
       false},
      {IDC_JRNL_TOP_RIGHT_CORNER, "BkgdPics/top_right_Corner.bmp", [](int W, int) { return R(W - 176, 56, 176, 98); },
       false},
      {IDC_JRNL_TOP_EDGE, "BkgdPics/top_edge_tile.bmp", [](int W, int) { return R(135, 56, W - 311, 72); }, true},
      {IDC_JRNL_PAGE_TILE, "BkgdPics/page_tile.bmp", [](int W, int H) { return R(135, 128, W - 311, H - 142); }, true},
  };
}

QImage Picture(const char* file) { return MediaPicture(PLOV_MEDIA_DIR, file); }
const auto Near = NearColor;

class JrnlLayout : public JrnlTest {
 protected:
  CRect RectOf(int id) { return ControlRect(View(), id); }
  // The combo keeps the height of its field; the rest is as the tables say.
  void ExpectPlaces(int W, int H) {
    for (const Place& p : Places()) EXPECT_EQ(RectOf(p.id), p.rect(W, H)) << "control " << p.id << " at " << W << " x " << H;
    CRect combo = RectOf(IDC_JRNL_QUESTION);
    EXPECT_EQ(combo.TopLeft(), CPoint(195, 269));
    EXPECT_EQ(combo.Width(), W - 411 - 200);
    EXPECT_GT(combo.Height(), 10);
  }
};

}  // namespace

TEST_F(JrnlLayout, AGrabAt1024x768ShowsTheBinderTheSheetTheToolbarAndTheDayWhereTheTablesPutThem) {
  Put(2000, 3, 2, "An earlier entry");
  Today(2000, 3, 5);
  Open(1024, 768);
  TypeInto(Editor(), "Dear diary");
  PumpFor(100);
  ExpectPlaces(1024, 768);
  QImage page = Grab(View()->m_hWnd).convertToFormat(QImage::Format_RGB32);
  SavePng(page, "jrnl_page.png");
  ASSERT_GE(page.width(), 1024);
  ASSERT_GE(page.height(), 768);

  // Each picture shows in its place wherever no control above it covers it.
  ExpectPicturesInPlace(page, PLOV_MEDIA_DIR, Places(), 1024, 768,
                        {CRect(0, 0, 1024, 56), RectOf(IDC_JRNL_QUESTION), RectOf(IDC_JRNL_TAB_PREFS)});

  // The day's controls on top: the page shows what each shows itself.
  for (int id : {IDC_JRNL_CALENDAR, IDC_JRNL_BANNER_DAY, IDC_JRNL_BANNER_DATE}) {
    SCOPED_TRACE(id);
    CRect r = RectOf(id);
    QImage own = Grab(::GetDlgItem(View()->m_hWnd, id)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(page.copy(r.left, r.top, r.Width(), r.Height()), own.copy(0, 0, r.Width(), r.Height()));
  }
  // The entry on its lavender with black text, the answer on its pale blue, the imprint's
  // lavender around the question.
  CRect edit = RectOf(IDC_JRNL_EDITOR);
  EXPECT_EQ(PixelAt(page, edit.right - 10, edit.bottom - 10), RGB(236, 232, 253));
  int ink = 0;
  for (int y = edit.top; y < edit.top + 30; ++y)
    for (int x = edit.left; x < edit.left + 120; ++x)
      if (qGray(page.pixel(x, y)) < 60) ++ink;
  EXPECT_GT(ink, 20) << "the typed text shows";
  CRect answer = RectOf(IDC_JRNL_ANSWER);
  EXPECT_EQ(PixelAt(page, answer.right - 10, answer.top + answer.Height() / 2), RGB(232, 248, 253));
  CRect imprint = RectOf(IDC_JRNL_IMPRINT);
  EXPECT_EQ(PixelAt(page, imprint.left + 40, imprint.bottom - 4), RGB(236, 232, 253)) << "inside its bevel";
  // The calendar marks the 2nd.
  QImage cal = Grab(Cald().m_hWnd);
  int green = 0;
  for (int y = 0; y < cal.height(); ++y)
    for (int x = 0; x < cal.width(); ++x)
      if (PixelAt(cal, x, y) == RGB(148, 197, 154)) ++green;
  EXPECT_GT(green, 50);

  // The toolbar: across the top, 56 high, each button's picture centred in its segment.
  CRect bar = RectOf(IDC_JRNL_TOOLBAR);
  EXPECT_EQ(bar.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(bar.Height(), 56);
  EXPECT_GE(bar.Width(), 540) << "room for all ten buttons";
  EXPECT_EQ(PixelAt(page, 4, 1), RGB(90, 90, 90));
  static const char* const kPictures[10] = {"Open.bmp",      "SAVE.bmp",  "bkwd2.bmp",     "fwrd2.bmp",
                                            "password1.bmp", "PRINT3.bmp", "SEARCH1.bmp",  "DunFacts1.bmp",
                                            "TV1.bmp",       "History01.bmp"};
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(kPictures[i - 1]);
    QImage pic = Picture((std::string("TBARBMPS/") + kPictures[i - 1]).c_str());
    ASSERT_FALSE(pic.isNull());
    POINT mid = ButtonPoint(i);
    int segLeft = mid.x - 26;
    long best = -1;
    int bestX = 0;
    for (int y = 2; y + pic.height() <= 56; ++y) {
      for (int x = segLeft; x + pic.width() <= segLeft + 52; ++x) {
        long diff = 0;
        for (int py = 0; py < pic.height() && (best < 0 || diff < best); ++py)
          for (int px = 0; px < pic.width(); ++px) {
            QRgb a = page.pixel(x + px, y + py), b = pic.pixel(px, py);
            diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
          }
        if (best < 0 || diff < best) {
          best = diff;
          bestX = x;
        }
      }
    }
    EXPECT_LE(best, long(pic.width() * pic.height()) * 3) << "the button's picture is not shown";
    EXPECT_NEAR(bestX + pic.width() / 2, mid.x, 1) << "centred in segment " << i;
  }
}

TEST_F(JrnlLayout, ASmallWindowKeepsTheMinimumLayoutAndTheToolbarSpansTheClientArea) {
  Today(2000, 3, 5);
  Open(1100, 800);
  ExpectPlaces(1100, 800);
  CRect bar = RectOf(IDC_JRNL_TOOLBAR);
  CRect prefs = RectOf(IDC_JRNL_TAB_PREFS);
  // Where the template puts it, in its dialog units.
  RECT dlu = {57, 147, 57 + 19, 147 + 12};
  ::MapDialogRect(View()->m_hWnd, &dlu);
  EXPECT_EQ(prefs, CRect(dlu));
  EXPECT_FALSE(prefs.IsRectEmpty());

  // Smaller than 952 x 666: laid out as if it were that large, with scroll sizes of that.
  Resize(800, 600);
  ExpectPlaces(952, 666);
  EXPECT_EQ(View()->GetMapMode(), MM_LOENGLISH);
  EXPECT_EQ(View()->GetTotalSize(), CSize(952, 666));
  // Later size changes leave the spine's tab alone; the toolbar spans the client area.
  {
    // The toolbar (auto size) keeps its place and height and reaches across the client area.
    CRect now = RectOf(IDC_JRNL_TOOLBAR), client;
    View()->GetClientRect(&client);
    EXPECT_EQ(now.TopLeft(), bar.TopLeft());
    EXPECT_EQ(now.Height(), bar.Height());
    EXPECT_EQ(now.right, client.right);
  }
  EXPECT_EQ(RectOf(IDC_JRNL_TAB_PREFS), prefs);
  Resize(1200, 900);
  ExpectPlaces(1200, 900);
  EXPECT_EQ(View()->GetTotalSize(), CSize(1200, 900));
  // An odd height: the lower spine still meets the lower ring.
  Resize(1200, 901);
  ExpectPlaces(1200, 901);
  EXPECT_EQ(RectOf(IDC_JRNL_SPINE2).bottom, RectOf(IDC_JRNL_RING3).top);
}
