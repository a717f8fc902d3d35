// The address-book page's look: every control where the layout tables put it for the page's
// size, and a grab of the page showing the binder's and the page's pictures there, the
// toolbar's fourteen button pictures and the list on top.
#include <afxwin.h>

#include <QImage>

#include <functional>
#include <map>

#include "tests/planner_adbk/page_fixture.h"
#include "tests/support/page_layout.h"

using namespace adbktest;

namespace {

using Place = PagePlace;
const auto R = PlaceRect;

// The layout tables, in the template's order from the top control down (the list and the page
// frame above the binder), so that a control is covered only by those before it.
std::vector<Place> Places() {
  return {
      {IDC_ADBK_TAB_CALD, nullptr, [](int W, int) { return R(W - 141, 156, 22, 93); }, false},
      {IDC_ADBK_TAB_PLNR, nullptr, [](int W, int) { return R(W - 141, 249, 22, 88); }, false},
      {IDC_ADBK_TAB_JRNL, nullptr, [](int W, int) { return R(W - 141, 428, 22, 89); }, false},
      {IDC_ADBK_TAB_ADBK, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_ADBK_TAB_FIRST, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_ADBK_TAB_NOWHERE, nullptr, [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_ADBK_LIST, nullptr, [](int W, int H) { return R(190, 131, W - 380, H - 190); }, false},
      {IDC_ADBK_PAGE_TOP_LEFT, "AdBook/TopLeft.bmp", [](int, int) { return R(135, 110, 50, 59); }, false},
      {IDC_ADBK_PAGE_LEFT1, "AdBook/LeftSide.bmp", [](int, int H) { return R(135, 169, 50, (H - 291) / 2); }, true},
      {IDC_ADBK_PAGE_HOLE, "AdBook/Hole9.bmp", [](int, int H) { return R(135, H / 2 - 19, 50, 38); }, false},
      {IDC_ADBK_PAGE_LEFT2, "AdBook/LeftSide.bmp", [](int, int H) { return R(135, H / 2 + 19, 50, (H - 291) / 2 + 25); },
       true},
      {IDC_ADBK_PAGE_BOTTOM_LEFT, "AdBook/BottomLeft.bmp", [](int, int H) { return R(135, H - 102, 50, 52); }, false},
      {IDC_ADBK_PAGE_BOTTOM, "AdBook/BottomSide.bmp", [](int W, int H) { return R(185, H - 92, W - 450, 42); }, true},
      {IDC_ADBK_PAGE_BOTTOM_RIGHT, "AdBook/BottomRight.bmp", [](int W, int H) { return R(W - 265, H - 135, 88, 85); },
       false},
      {IDC_ADBK_PAGE_RIGHT, "AdBook/RightSide.bmp", [](int W, int H) { return R(W - 265, 195, 88, H - 330); }, true},
      {IDC_ADBK_PAGE_TOP_RIGHT, "AdBook/TopRight.bmp", [](int W, int) { return R(W - 265, 110, 88, 85); }, false},
      {IDC_ADBK_PAGE_TOP, "AdBook/TopSide.bmp", [](int W, int) { return R(185, 110, W - 450, 21); }, true},
      {IDC_ADBK_PAGE, "AdBook/Page.bmp", [](int W, int H) { return R(185, 131, W - 450, H - 225); }, true},
      {IDC_ADBK_RIGHT_EDGE2, "BkgdPics/right edge_tile.bmp", [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_ADBK_CLASP, "BkgdPics/clasp_tile.bmp", [](int, int) { return R(0, 0, 0, 0); }, false},
      {IDC_ADBK_TOP_LEFT_CORNER, "BkgdPics/top_left_corner.bmp", [](int, int) { return R(0, 56, 135, 72); }, false},
      {IDC_ADBK_RING1, "BkgdPics/ring_tile.bmp", [](int, int) { return R(0, 128, 135, 51); }, false},
      {IDC_ADBK_SPINE1, "BkgdPics/spine_tile.bmp", [](int, int H) { return R(0, 179, 135, H / 2 - 204); }, true},
      {IDC_ADBK_RING2, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H / 2 - 25, 135, 51); }, false},
      {IDC_ADBK_SPINE2, "BkgdPics/spine_tile.bmp", [](int, int H) { return R(0, H / 2 + 26, 135, H / 2 - 145); }, true},
      {IDC_ADBK_RING3, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H - 121, 135, 51); }, false},
      {IDC_ADBK_BOTTOM_LEFT_CORNER, "BkgdPics/bottom_left_corner.bmp", [](int, int H) { return R(0, H - 70, 135, 70); },
       false},
      {IDC_ADBK_BOTTOM_EDGE, "BkgdPics/bottom edge_tile.bmp", [](int W, int H) { return R(135, H - 70, W - 311, 70); },
       true},
      {IDC_ADBK_BOTTOM_RIGHT_CORNER, "BkgdPics/bottom rt corner.bmp",
       [](int W, int H) { return R(W - 177, H - 70, 177, 70); }, false},
      {IDC_ADBK_RIGHT_EDGE, "BkgdPics/right edge_tile.bmp",
       [](int W, int H) { return R(W - 177, 652, 177, std::max(H - 722, 0)); }, true},
      {IDC_ADBK_TAB_PICTURE, "BkgdPics/tab_cutup_addressbook.bmp", [](int W, int) { return R(W - 176, 154, 176, 498); },
       false},
      {IDC_ADBK_TOP_RIGHT_CORNER, "BkgdPics/top_right_Corner.bmp", [](int W, int) { return R(W - 176, 56, 176, 98); },
       false},
      {IDC_ADBK_TOP_EDGE, "BkgdPics/top_edge_tile.bmp", [](int W, int) { return R(135, 56, W - 311, 72); }, true},
      {IDC_ADBK_PAGE_TILE, "BkgdPics/page_tile.bmp", [](int W, int H) { return R(135, 72, W - 311, H - 142); }, true},
  };
}

QImage Picture(const char* file) { return MediaPicture(PLOV_MEDIA_DIR, file); }
const auto Near = NearColor;

class PageLayout : public PageTest {
 protected:
  CRect RectOf(int id) { return ControlRect(View(), id); }
  void ExpectPlaces(int W, int H) {
    for (const Place& p : Places()) EXPECT_EQ(RectOf(p.id), p.rect(W, H)) << "control " << p.id << " at " << W << " x " << H;
  }
};

}  // namespace

TEST_F(PageLayout, AGrabAt1024x768ShowsTheBinderTheToolbarAndTheListWhereTheTablesPutThem) {
  Add({{{"First Name", "Ann"}, {"Last Name", "Adams"}}});
  Add({{{"First Name", "Bo"}, {"Last Name", "Bond"}}});
  Open(1024, 768);
  PumpFor(100);
  ExpectPlaces(1024, 768);
  QImage page = Grab(View()->m_hWnd).convertToFormat(QImage::Format_RGB32);
  SavePng(page, "adbk_page.png");
  ASSERT_GE(page.width(), 1024);
  ASSERT_GE(page.height(), 768);

  // Each picture shows in its place wherever no control above it covers it.
  ExpectPicturesInPlace(page, PLOV_MEDIA_DIR, Places(), 1024, 768, {CRect(0, 0, 1024, 56)});  // the toolbar's band

  // The list lies on top: the page shows what the list itself shows.
  CRect list = RectOf(IDC_ADBK_LIST);
  QImage listShown = Grab(ListHwnd()).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(page.copy(list.left, list.top, list.Width(), list.Height()),
            listShown.copy(0, 0, list.Width(), list.Height()));

  // The toolbar: across the top, 56 high, each button's picture centred in its segment.
  CRect bar = RectOf(IDC_ADBK_TOOLBAR);
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.Height(), 56);
  EXPECT_GE(bar.Width(), 758) << "room for all fourteen buttons";
  EXPECT_EQ(PixelAt(page, 4, 1), RGB(90, 90, 90));
  static const char* const kPictures[14] = {"Open.bmp",     "SAVE.bmp",      "bkwd2.bmp",     "fwrd2.bmp",
                                            "DELETE1.bmp",  "EDIT5.bmp",     "newpage3.bmp",  "password1.bmp",
                                            "PRINT3.bmp",   "SEARCH1.bmp",   "EmailMenu1.bmp", "NOTES1.bmp",
                                            "DunFacts1.bmp", "TV1.bmp"};
  for (int i = 1; i <= 14; ++i) {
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

TEST_F(PageLayout, ASmallWindowKeepsTheMinimumLayoutAndTheToolbarSpansTheClientArea) {
  Open(1100, 800);
  ExpectPlaces(1100, 800);
  CRect bar = RectOf(IDC_ADBK_TOOLBAR);
  CRect emblem = RectOf(IDC_ADBK_EMBLEM);
  EXPECT_FALSE(emblem.IsRectEmpty());
  EXPECT_LT(emblem.right, 135) << "on the spine";

  // Smaller than 952 x 666: laid out as if it were that large, with scroll sizes of that.
  Resize(800, 600);
  ExpectPlaces(952, 666);
  EXPECT_EQ(View()->GetMapMode(), MM_LOENGLISH);
  EXPECT_EQ(View()->GetTotalSize(), CSize(952, 666));
  // Later size changes leave the emblem alone; the toolbar (auto size) keeps its place and
  // height and reaches across the client area, with no strip of page beside it.
  auto spans = [&] {
    CRect now = RectOf(IDC_ADBK_TOOLBAR), client;
    View()->GetClientRect(&client);
    EXPECT_EQ(now.TopLeft(), bar.TopLeft());
    EXPECT_EQ(now.Height(), bar.Height());
    EXPECT_EQ(now.right, client.right);
  };
  spans();
  EXPECT_EQ(RectOf(IDC_ADBK_EMBLEM), emblem);
  // Larger again: the page follows.
  Resize(1200, 900);
  ExpectPlaces(1200, 900);
  EXPECT_EQ(View()->GetTotalSize(), CSize(1200, 900));
  spans();
}
