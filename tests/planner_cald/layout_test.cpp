// The calendar page's look: every control where the layout tables put it, at 1024 x 768 and
// below the minimum, and a grab of the page showing the pictures in their places.
#include "tests/planner_cald/cald_fixture.h"
#include "tests/support/page_layout.h"

#include <QImage>

#include <functional>

using namespace caldtest;

namespace {

using Place = PagePlace;
// The arguments are left, top, width and height: the first tab starts at 156 with height 93, and
// the next starts at 249.
const auto R = PlaceRect;

// In the template's order from the top control down, so a control is covered only by those
// before it.
std::vector<Place> Places() {
  // A and B are the height and width of the page's stretching middle. At 1024 x 768 they are 489
  // and 547, so the bottom strip starts at 156 + 489 = 645 and, 53 high, ends at 698, where the
  // bottom edge begins.
  auto A = [](int H) { return H - 279; };
  auto B = [](int W) { return W - 477; };
  // Each entry gives a control, its picture file or null where none is named, and its place for a
  // given size. Places of all zeros stand for controls that take no room. The right edge is
  // clamped: at height 768 it is 46 high, but at 666 the formula would give -56, so it becomes 0.
  return {
      {IDC_CALD_TAB_CALD, nullptr, [](int W, int) { return R(W - 141, 156, 22, 93); }},
      {IDC_CALD_TAB_PLNR, nullptr, [](int W, int) { return R(W - 141, 249, 22, 88); }},
      {IDC_CALD_TAB_ADBK, nullptr, [](int W, int) { return R(W - 141, 338, 22, 89); }},
      {IDC_CALD_TAB_JRNL, nullptr, [](int W, int) { return R(W - 141, 428, 22, 89); }},
      {IDC_CALD_TAB_FIRST, nullptr, [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_CALD_TAB_NOWHERE, nullptr, [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_CALD_CALENDAR, nullptr, [=](int W, int H) { return R(155, 148, B(W) + 120, A(H) - 90); }},
      {IDC_CALD_LIST, nullptr, [=](int W, int H) { return R(155, A(H) + 68, B(W), 135); }},
      {IDC_CALD_HEADER, nullptr, [=](int W, int H) { return R(B(W) + 155, A(H) + 68, 120, 120); }},
      {IDC_CALD_PAGE_TOP_LEFT, "Calendar/BackGrnd/TopLeft.bmp", [](int, int) { return R(135, 128, 83, 28); }},
      {IDC_CALD_PAGE_LEFT, nullptr, [=](int, int H) { return R(135, 156, 83, A(H)); }},
      {IDC_CALD_PAGE_BOTTOM_LEFT, "Calendar/BackGrnd/BottomLeft.bmp", [=](int, int H) { return R(135, A(H) + 156, 83, 53); }},
      {IDC_CALD_PAGE_TOP, nullptr, [=](int W, int) { return R(218, 128, B(W), 28); }},
      {IDC_CALD_PAGE_MIDDLE, nullptr, [=](int W, int H) { return R(218, 156, B(W), A(H)); }},
      {IDC_CALD_PAGE_BOTTOM, nullptr, [=](int W, int H) { return R(218, A(H) + 156, B(W), 53); }},
      {IDC_CALD_PAGE_TOP_RIGHT, "Calendar/BackGrnd/TopRight.bmp", [=](int W, int) { return R(B(W) + 218, 128, 83, 28); }},
      {IDC_CALD_PAGE_RIGHT, nullptr, [=](int W, int H) { return R(B(W) + 218, 156, 83, A(H)); }},
      {IDC_CALD_PAGE_BOTTOM_RIGHT, "Calendar/BackGrnd/BottomRght.bmp",
       [=](int W, int H) { return R(B(W) + 218, A(H) + 156, 83, 53); }},
      {IDC_CALD_TOP_LEFT_CORNER, "BkgdPics/top_left_corner.bmp", [](int, int) { return R(0, 56, 135, 72); }},
      {IDC_CALD_SPINE1, nullptr, [](int, int H) { return R(0, 179, 135, H / 2 - 148); }},
      {IDC_CALD_RING1, "BkgdPics/ring_tile.bmp", [](int, int) { return R(0, 128, 135, 51); }},
      {IDC_CALD_SPINE2, nullptr, [](int, int H) { return R(0, H / 2 + 26, 135, H / 2 - 148); }},
      {IDC_CALD_BOTTOM_LEFT_CORNER, "BkgdPics/bottom_left_corner.bmp", [](int, int H) { return R(0, H - 70, 135, 70); }},
      {IDC_CALD_BOTTOM_EDGE, nullptr, [](int W, int H) { return R(135, H - 70, W - 311, 70); }},
      {IDC_CALD_TOP_EDGE, nullptr, [](int W, int) { return R(135, 56, W - 311, 72); }},
      {IDC_CALD_RIGHT_EDGE, nullptr, [](int W, int H) { return R(W - 177, 652, 177, std::max(H - 722, 0)); }},
      {IDC_CALD_RIGHT_EDGE2, nullptr, [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_CALD_TOP_RIGHT_CORNER, "BkgdPics/top_right_Corner.bmp", [](int W, int) { return R(W - 176, 56, 176, 98); }},
      {IDC_CALD_RING3, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H - 121, 135, 51); }},
      {IDC_CALD_BOTTOM_RIGHT_CORNER, "BkgdPics/bottom rt corner.bmp", [](int W, int H) { return R(W - 177, H - 70, 177, 70); }},
      {IDC_CALD_RING2, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H / 2 - 25, 135, 51); }},
      {IDC_CALD_PAGE_TILE, nullptr, [](int W, int H) { return R(135, 128, W - 311, H - 142); }},
      {IDC_CALD_TAB_PICTURE, "BkgdPics/tab_cutup_calendar.bmp", [](int W, int) { return R(W - 176, 154, 176, 498); }},
  };
}

class CaldLayout : public CaldTest {
 protected:
  CRect RectOf(int id) { return ControlRect(View(), id); }
  // The expected places are computed from the size passed in, so one table serves both tests. The
  // message names the control, since the rectangles alone would not tell which one is off.
  void ExpectPlaces(int W, int H) {
    for (const Place& p : Places()) EXPECT_EQ(RectOf(p.id), p.rect(W, H)) << "control " << p.id << " at " << W << " x " << H;
  }
};

TEST_F(CaldLayout, AGrabAt1024x768ShowsEveryPictureWhereTheTablesPutIt) {
  Open(1024, 768);
  PumpFor(100);
  // The places are checked before the pictures, so a layout mistake shows up as such and not only
  // as wrong pixels.
  ExpectPlaces(1024, 768);
  // The grab and the header picture are both brought to this format, so their pixels can be
  // compared directly.
  QImage page = Grab(View()->m_hWnd).convertToFormat(QImage::Format_RGB32);
  SavePng(page, "cald_page.png");
  // The rectangle passed last is the strip above y = 56, where no control of the table has any
  // area.
  ExpectPicturesInPlace(page, PLOV_MEDIA_DIR, Places(), 1024, 768, {CRect(0, 0, 1024, 56)});
  // The March header picture on its button.
  QImage head(QString::fromStdString(std::string(PLOV_MEDIA_DIR) + "/Elements/BMPs/Calendar/Head03.bmp"));
  ASSERT_FALSE(head.isNull());
  // The fixture stops the clock on 5 March 2000, hence picture 03. The button is at 702, 557 and
  // 120 square, so the pixel compared is 762, 617. Only the centre is read, which keeps the
  // button's border out of it, and a small difference in colour is allowed.
  CRect hb = RectOf(IDC_CALD_HEADER);
  QRgb centre = head.convertToFormat(QImage::Format_RGB32).pixel(head.width() / 2, head.height() / 2);
  EXPECT_TRUE(NearColor(page.pixel(hb.CenterPoint().x, hb.CenterPoint().y), centre, 6));
}

TEST_F(CaldLayout, BelowTheMinimumThePageKeepsItsMinimumLayout) {
  Open(900, 600);
  // The frame is opened at 900 x 600, yet the places are those of 952 x 666, so the stretching
  // middle stops shrinking at 475 by 387.
  ExpectPlaces(952, 666);
}

}  // namespace
