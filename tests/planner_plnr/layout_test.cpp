// The planner page's look: every control where the layout tables put it for the page's size,
// and a grab of the page showing the binder's and the legal pad's pictures there, the toolbar's
// button pictures and the day planner, banners, calendar and list on top.
#include <afxwin.h>

#include <QImage>

#include <functional>

#include "tests/planner_plnr/plnr_fixture.h"

using namespace plnrtest;

namespace {

struct Place {
  int id;
  const char* file;  // below Elements/BMPs, or nullptr
  std::function<CRect(int W, int H)> rect;
};

CRect R(int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); }
int P(int W) { return W - 401; }
int Q(int H) { return H - 302; }

// The layout tables, in the template's order from the top control down (the page's controls
// above the legal pad, the pad above the binder), so that a control is covered only by those
// before it.
std::vector<Place> Places() {
  return {
      {IDC_PLNR_TAB_CALD, nullptr, [](int W, int) { return R(W - 141, 156, 22, 93); }},
      {IDC_PLNR_TAB_ADBK, nullptr, [](int W, int) { return R(W - 141, 338, 22, 89); }},
      {IDC_PLNR_TAB_JRNL, nullptr, [](int W, int) { return R(W - 141, 428, 22, 89); }},
      {IDC_PLNR_TAB_PLNR, nullptr, [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_PLNR_TAB_FIRST, nullptr, [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_PLNR_TAB_NOWHERE, nullptr, [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_PLNR_DAYPLNR, nullptr, [](int W, int H) { return R(180, 208, int(0.66 * P(W)), Q(H) - 20); }},
      {IDC_PLNR_DATE, nullptr, [](int W, int) { return R(180, 178, P(W) / 2, 30); }},
      {IDC_PLNR_WEEKDAY, nullptr, [](int W, int) { return R(180, 138, P(W) / 2, 50); }},
      {IDC_PLNR_CALD, nullptr,
       [](int W, int H) { return R(int(0.66 * P(W) + 190), 180, int(0.33 * P(W)), int(0.33 * Q(H))); }},
      {IDC_PLNR_TASKLIST, nullptr,
       [](int W, int H) { return R(int(0.66 * P(W) + 190), int(0.33 * Q(H) + 185), int(0.33 * P(W)), int(0.66 * Q(H))); }},
      {IDC_PLNR_PAD_TOP_LEFT, "Planner/PlannerBkgd/TopLeft.bmp", [](int, int) { return R(135, 128, 45, 52); }},
      {IDC_PLNR_PAD_LEFT, "Planner/PlannerBkgd/SideLeft.bmp", [](int, int H) { return R(135, 180, 45, Q(H)); }},
      {IDC_PLNR_PAD_BOTTOM_LEFT, "Planner/PlannerBkgd/BottomLeft.bmp", [](int, int H) { return R(135, Q(H) + 180, 45, 52); }},
      {IDC_PLNR_PAD_TOP, "Planner/PlannerBkgd/SideTop.bmp", [](int W, int) { return R(180, 128, P(W), 52); }},
      {IDC_PLNR_PAD_MIDDLE, "Planner/PlannerBkgd/Middle.bmp", [](int W, int H) { return R(180, 180, P(W), Q(H)); }},
      {IDC_PLNR_PAD_BOTTOM, "Planner/PlannerBkgd/SideBottom.bmp", [](int W, int H) { return R(180, Q(H) + 180, P(W), 52); }},
      {IDC_PLNR_PAD_TOP_RIGHT, "Planner/PlannerBkgd/TopRight.bmp", [](int W, int) { return R(P(W) + 180, 128, 45, 52); }},
      {IDC_PLNR_PAD_RIGHT, "Planner/PlannerBkgd/SideRight.bmp", [](int W, int H) { return R(P(W) + 180, 180, 45, Q(H)); }},
      {IDC_PLNR_PAD_BOTTOM_RIGHT, "Planner/PlannerBkgd/BottomRight.bmp",
       [](int W, int H) { return R(P(W) + 180, Q(H) + 180, 45, 52); }},
      {IDC_PLNR_RIGHT_EDGE2, "BkgdPics/right edge_tile.bmp", [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_PLNR_CLASP, "BkgdPics/clasp_tile.bmp", [](int, int) { return R(0, 0, 0, 0); }},
      {IDC_PLNR_TOP_LEFT_CORNER, "BkgdPics/top_left_corner.bmp", [](int, int) { return R(0, 56, 135, 72); }},
      {IDC_PLNR_RING1, "BkgdPics/ring_tile.bmp", [](int, int) { return R(0, 128, 135, 51); }},
      {IDC_PLNR_SPINE1, "BkgdPics/spine_tile.bmp", [](int, int H) { return R(0, 179, 135, H / 2 - 204); }},
      {IDC_PLNR_RING2, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H / 2 - 25, 135, 51); }},
      {IDC_PLNR_SPINE2, "BkgdPics/spine_tile.bmp", [](int, int H) { return R(0, H / 2 + 26, 135, H / 2 - 147); }},
      {IDC_PLNR_RING3, "BkgdPics/ring_tile.bmp", [](int, int H) { return R(0, H - 121, 135, 51); }},
      {IDC_PLNR_BOTTOM_LEFT_CORNER, "BkgdPics/bottom_left_corner.bmp", [](int, int H) { return R(0, H - 70, 135, 70); }},
      {IDC_PLNR_BOTTOM_EDGE, "BkgdPics/bottom edge_tile.bmp", [](int W, int H) { return R(135, H - 70, W - 311, 70); }},
      {IDC_PLNR_BOTTOM_RIGHT_CORNER, "BkgdPics/bottom rt corner.bmp", [](int W, int H) { return R(W - 177, H - 70, 177, 70); }},
      {IDC_PLNR_RIGHT_EDGE, "BkgdPics/right edge_tile.bmp",
       [](int W, int H) { return R(W - 177, 652, 177, std::max(H - 722, 0)); }},
      {IDC_PLNR_TAB_PICTURE, "BkgdPics/tab_cutup_planner.bmp", [](int W, int) { return R(W - 176, 154, 176, 498); }},
      {IDC_PLNR_TOP_RIGHT_CORNER, "BkgdPics/top_right_Corner.bmp", [](int W, int) { return R(W - 176, 56, 176, 98); }},
      {IDC_PLNR_TOP_EDGE, "BkgdPics/top_edge_tile.bmp", [](int W, int) { return R(135, 56, W - 311, 72); }},
      {IDC_PLNR_PAGE_TILE, "BkgdPics/page_tile.bmp", [](int W, int H) { return R(135, 128, W - 311, H - 142); }},
  };
}

QImage Picture(const char* file) {
  QImage img(QString::fromStdString(std::string(PLOV_MEDIA_DIR) + "/Elements/BMPs/" + file));
  return img.convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class PageLayout : public PlnrTest {
 protected:
  CRect RectOf(int id) {
    CRect r;
    HWND h = ::GetDlgItem(View()->m_hWnd, id);
    EXPECT_NE(h, nullptr) << id;
    ::GetWindowRect(h, &r);
    View()->ScreenToClient(&r);
    return r;
  }
  void ExpectPlaces(int W, int H) {
    for (const Place& p : Places()) EXPECT_EQ(RectOf(p.id), p.rect(W, H)) << "control " << p.id << " at " << W << " x " << H;
  }
  CScrollView* Scroller() { return View(); }
};

}  // namespace

TEST_F(PageLayout, AGrabAt1024x768ShowsThePicturesAndControlsWhereTheTablesPutThem) {
  AddTask("20000305", "0900", "1000", "Dentist");
  AddTask("20000306", "1200", "1300", "Lunch");
  Open(1024, 768);
  PumpFor(100);
  ExpectPlaces(1024, 768);
  QImage page = Grab(View()->m_hWnd).convertToFormat(QImage::Format_RGB32);
  SavePng(page, "plnr_page.png");
  ASSERT_GE(page.width(), 1024);
  ASSERT_GE(page.height(), 768);

  // Each picture shows in its place wherever no control above it covers it.
  std::vector<CRect> above = {CRect(0, 0, 1024, 56)};  // the toolbar's band
  for (const Place& p : Places()) {
    CRect r = p.rect(1024, 768);
    if (p.file && !r.IsRectEmpty()) {
      SCOPED_TRACE(p.file);
      QImage want = Picture(p.file);
      ASSERT_FALSE(want.isNull());
      bool stretched = want.size() != QSize(r.Width(), r.Height());
      if (stretched) want = want.scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      int seen = 0, same = 0;
      for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
          bool covered = false;
          for (const CRect& a : above) covered = covered || a.PtInRect(CPoint(x, y));
          if (covered) continue;
          ++seen;
          if (Near(page.pixel(x, y), want.pixel(x - r.left, y - r.top), stretched ? 40 : 6)) ++same;
        }
      }
      if (seen > 0) {
        EXPECT_GE(same, seen * (stretched ? 85 : 97) / 100) << same << " of " << seen << " pixels";
      }
    }
    above.push_back(r);
  }

  // The page's controls lie on top: the page shows what each shows itself, wherever the
  // controls before it leave it uncovered (the upper banner's foot lies under the lower one).
  std::vector<CRect> controls;
  for (int id : {IDC_PLNR_DAYPLNR, IDC_PLNR_DATE, IDC_PLNR_WEEKDAY, IDC_PLNR_CALD, IDC_PLNR_TASKLIST}) {
    CRect r = RectOf(id);
    QImage own = Grab(::GetDlgItem(View()->m_hWnd, id)).convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        bool covered = false;
        for (const CRect& a : controls) covered = covered || a.PtInRect(CPoint(x, y));
        if (!covered && page.pixel(x, y) != own.pixel(x - r.left, y - r.top)) ++differ;
      }
    EXPECT_EQ(differ, 0) << "control " << id;
    controls.push_back(r);
  }

  // The toolbar: across the top, 56 high, each enabled button's picture centred in its segment.
  CRect bar = RectOf(IDC_PLNR_TOOLBAR);
  EXPECT_EQ(bar.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(bar.Height(), 56);
  EXPECT_GE(bar.Width(), 488) << "room for all nine buttons";
  EXPECT_EQ(PixelAt(page, 500, 1), RGB(90, 90, 90));
  struct Shown {
    int button;
    const char* picture;
  } shown[] = {{5, "TBARBMPS/password1.bmp"}, {9, "TBARBMPS/TV1.bmp"}};
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.picture);
    QImage pic = Picture(s.picture);
    ASSERT_FALSE(pic.isNull());
    POINT mid = ButtonPoint(s.button);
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
    EXPECT_NEAR(bestX + pic.width() / 2, mid.x, 1) << "centred in segment " << s.button;
  }
}

TEST_F(PageLayout, BelowTheMinimumThePageKeepsItsLayoutAndScrollsOnlyWhenItMust) {
  Open(1100, 800);
  ExpectPlaces(1100, 800);
  CRect bar = RectOf(IDC_PLNR_TOOLBAR);
  EXPECT_FALSE(Scroller()->IsScrollBarShown(SB_HORZ) || Scroller()->IsScrollBarShown(SB_VERT));

  // 900 x 600: laid out as if 952 x 666, with scroll bars over 9.52 x 6.66 inches.
  Resize(900, 600);
  ExpectPlaces(952, 666);
  EXPECT_EQ(View()->GetMapMode(), MM_LOENGLISH);
  EXPECT_EQ(View()->GetTotalSize(), CSize(952, 666));
  EXPECT_TRUE(Scroller()->IsScrollBarShown(SB_HORZ));
  EXPECT_TRUE(Scroller()->IsScrollBarShown(SB_VERT));

  // 920 x 645 is smaller than the layout but larger than those inches: no bars.
  Resize(920, 645);
  ExpectPlaces(952, 666);
  EXPECT_FALSE(Scroller()->IsScrollBarShown(SB_HORZ) || Scroller()->IsScrollBarShown(SB_VERT));

  // The page follows a larger window again; the toolbar spans the client area.
  Resize(1200, 900);
  ExpectPlaces(1200, 900);
  {
    // The toolbar (auto size) keeps its place and height and reaches across the client area.
    CRect now = RectOf(IDC_PLNR_TOOLBAR), client;
    View()->GetClientRect(&client);
    EXPECT_EQ(now.TopLeft(), bar.TopLeft());
    EXPECT_EQ(now.Height(), bar.Height());
    EXPECT_EQ(now.right, client.right);
  }
}
