// The picture button: a plain button, a hot spot, and a toolbar of segments with their
// pictures under the mouse and the clicked segment.
#include "tests/platform_ocx/ocx_host.h"

using namespace qtest_support;

namespace {

// Drives the button-like controls of a host dialog through numbered properties and simulated mouse
// input. Results are checked in two ways: by counting the events the dialog recorded, and by
// counting pixels of an exact colour in a grabbed window image. Click counts add up within a test,
// so an unchanged number after a further click means that no event was raised. Toolbar segments
// are reached through a selector, property 67: the number written there decides which segment
// later reads and writes address, so the order of writes matters.
class OcxButton : public OcxTest {};

TEST_F(OcxButton, PlainButtonClicks) {
  CWnd& b = dlg->button;
  Place(b, 10, 10, 80, 30);
  EXPECT_STREQ((LPCTSTR)GetText(b, -517), "Press") << "the template's text is the caption";
  // The point is relative to the button's own window, not the dialog: 40, 15 is the centre of the
  // 80 by 30 button.
  MouseClick(b.m_hWnd, POINT{40, 15});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 1);
  EXPECT_EQ(GetShort(b, 112), 0);
  // pressed on the button, released outside: no click
  MousePress(b.m_hWnd, POINT{40, 15});
  MouseRelease(b.m_hWnd, POINT{200, 200});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 1);
  // a disabled button does not click
  b.EnableWindow(FALSE);
  MouseClick(b.m_hWnd, POINT{40, 15});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 1);
}

TEST_F(OcxButton, PictureAndColoursShow) {
  CWnd& b = dlg->button;
  Place(b, 10, 10, 80, 40);
  PutLong(b, -501, RGB(90, 90, 90));
  LPDISPATCH pic = SolidPicture(qRgb(0, 128, 255), 20, 12);
  PutPicture(b, -523, pic);
  // The test gives up its own reference before anything is grabbed, so the picture can only show
  // if the control holds one itself.
  pic->Release();
  PumpFor(20);
  QImage g = Grab(b.m_hWnd);
  EXPECT_EQ(CountColor(g, qRgb(0, 128, 255)), 20 * 12) << "the picture at its own size";
  // The button has 80 * 40 = 3200 pixels and the picture takes 240 of them. The low bound leaves
  // room for the caption and the edges.
  EXPECT_GT(CountColor(g, qRgb(90, 90, 90)), 1000);
}

TEST_F(OcxButton, HotSpotShowsWhatLiesBelow) {
  // the hot spot (back style 0 in the template) lies over the poster's picture
  Place(dlg->poster, 100, 100, 60, 80);
  Place(dlg->hotspot, 110, 110, 30, 40);
  PumpFor(20);
  QImage g = Grab(dlg->m_hWnd);
  // The hot spot lies wholly inside the poster, so all 1200 of its pixels must be the poster's
  // blue; one pixel painted by the hot spot itself would fail this.
  EXPECT_EQ(CountColor(g, qRgb(0, 0, 255), QRect(110, 110, 30, 40)), 30 * 40);
  MouseClick(dlg->hotspot.m_hWnd, POINT{10, 10});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_HOTSPOT, -600), 1);
}

// Segments set up as the views' toolbars set theirs, in the same order of writes.
void SetUpToolbar(CWnd& bar, const std::vector<std::pair<int, QRgb>>& segments, QRgb hover) {
  PutLong(bar, -500, 1);
  PutLong(bar, -501, RGB(90, 90, 90));
  PutBool(bar, 41, FALSE);
  PutShort(bar, -505, 0);
  PutShort(bar, 67, 0);
  PutLong(bar, 44, RGB(64, 64, 64));
  PutLong(bar, 43, RGB(255, 255, 255));
  for (size_t i = 0; i < segments.size(); ++i) {
    PutShort(bar, 67, short(i + 1));
    // 51 to 54 are left, top, width and height: a segment given 114 covers x from 114 up to 166,
    // which is where the tests look for its picture.
    PutFloat(bar, 51, float(segments[i].first));
    PutFloat(bar, 52, 2.0f);
    PutFloat(bar, 53, 52.0f);
    PutFloat(bar, 54, 54.0f);
    PutFloat(bar, 117, 8.0f);
    PutLong(bar, -513, RGB(255, 255, 255));
    PutText(bar, -517, ("B" + std::to_string(i + 1)).c_str());
    LPDISPATCH p = SolidPicture(segments[i].second, 24, 20);
    PutPicture(bar, -523, p);
    p->Release();
    LPDISPATCH h = SolidPicture(hover, 24, 20);
    PutPicture(bar, 91, h);
    h->Release();
    PutLong(bar, -501, RGB(90, 90, 90));
    PutLong(bar, 44, RGB(255, 255, 255));
    PutLong(bar, 43, RGB(64, 64, 64));
  }
}

TEST_F(OcxButton, ToolbarSegmentsClickAndHover) {
  CWnd& bar = dlg->button;
  Place(bar, 0, 0, 600, 56);
  const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)};
  SetUpToolbar(bar, {{0, colours[0]}, {52, colours[1]}, {114, colours[2]}, {166, colours[3]}}, qRgb(255, 0, 255));
  PumpFor(20);
  QImage g = Grab(bar.m_hWnd);
  // each segment's picture inside its own 52 pixels
  int xs[] = {0, 52, 114, 166};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CountColor(g, colours[i], QRect(xs[i], 2, 52, 54)), 24 * 20) << "segment " << i + 1;
    // Counting over the whole bar as well shows that no part of the picture was drawn outside its
    // segment.
    EXPECT_EQ(CountColor(g, colours[i]), 24 * 20);
  }
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255)), 0);
  // a real click on segment 3
  MouseClick(bar.m_hWnd, POINT{114 + 26, 20});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 1);
  EXPECT_EQ(GetShort(bar, 112), 3);
  // the gap between 2 and 3 is no segment
  MouseClick(bar.m_hWnd, POINT{108, 20});
  PumpFor(20);
  // Segment 2 ends at 52 + 52 = 104 and segment 3 starts at 114, so x = 108 hits neither and the
  // count stays at 1.
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 1);
  // the picture under the mouse
  MouseMove(bar.m_hWnd, POINT{166 + 26, 30});
  PumpFor(20);
  g = Grab(bar.m_hWnd);
  SavePng(g, "toolbar_hover.png");
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255), QRect(166, 2, 52, 54)), 24 * 20);
  EXPECT_EQ(CountColor(g, colours[3]), 0);
  EXPECT_EQ(CountColor(g, colours[2]), 24 * 20);
  // The last segment ends at 166 + 52 = 218, so this point is on the bar but off the segments, and
  // the segment's own picture must return.
  MouseMove(bar.m_hWnd, POINT{590, 30});
  PumpFor(20);
  g = Grab(bar.m_hWnd);
  EXPECT_EQ(CountColor(g, qRgb(255, 0, 255)), 0);
  EXPECT_EQ(CountColor(g, colours[3]), 24 * 20);
}

TEST_F(OcxButton, AnAutoSizedToolbarReachesTheRightEdgeOfItsParent) {
  CWnd& bar = dlg->button;
  Place(bar, 0, 0, 300, 56);
  // Measures afresh at each call. The bar's screen rectangle is converted to the dialog's client
  // coordinates, since the two right edges could not be compared otherwise.
  auto right = [&] {
    CRect r, client;
    bar.GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    dlg->GetClientRect(&client);
    return std::make_pair(r.right, client.right);
  };
  PutLong(bar, DISPID_AUTOSIZE, 1);
  PumpFor(20);
  EXPECT_EQ(right().first, right().second) << "at once";
  CRect page;
  dlg->GetWindowRect(&page);
  dlg->SetWindowPos(nullptr, 0, 0, page.Width() + 120, page.Height(), SWP_NOMOVE | SWP_NOZORDER);
  PumpFor(20);
  EXPECT_EQ(right().first, right().second) << "after the parent grew";
  // Both sizes derive from the width saved at the start, so this step narrows the dialog by 170
  // pixels, not 50.
  dlg->SetWindowPos(nullptr, 0, 0, page.Width() - 50, page.Height(), SWP_NOMOVE | SWP_NOZORDER);
  PumpFor(20);
  EXPECT_EQ(right().first, right().second) << "after it shrank";
  CRect r;
  bar.GetWindowRect(&r);
  EXPECT_EQ(r.Height(), 56);
}

TEST_F(OcxButton, ADisabledSegmentShowsGreyAndTakesNoClick) {
  CWnd& bar = dlg->button;
  Place(bar, 0, 0, 300, 56);
  const QRgb red = qRgb(220, 0, 0), blue = qRgb(0, 0, 220);
  SetUpToolbar(bar, {{0, red}, {52, blue}}, qRgb(255, 0, 255));
  PutShort(bar, 67, 2);
  PutBool(bar, -514, FALSE);
  // Moves the selector off segment 2, which is why it is written again before -514 is read back.
  PutShort(bar, 67, 0);
  PumpFor(20);
  QImage g = Grab(bar.m_hWnd);
  EXPECT_EQ(CountColor(g, red), 24 * 20);
  EXPECT_EQ(CountColor(g, blue), 0) << "greyed";
  PutShort(bar, 67, 2);
  EXPECT_FALSE(GetBool(bar, -514));
  // No click, no picture under the mouse.
  MouseMove(bar.m_hWnd, POINT{52 + 26, 30});
  MouseClick(bar.m_hWnd, POINT{52 + 26, 30});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 0);
  EXPECT_EQ(CountColor(Grab(bar.m_hWnd), qRgb(255, 0, 255)), 0);
  // Enabled again it is itself.
  PutBool(bar, -514, TRUE);
  // One pixel away from the earlier point, so that the pointer really changes position after the
  // segment is enabled.
  MouseMove(bar.m_hWnd, POINT{52 + 27, 31});
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(bar.m_hWnd), qRgb(255, 0, 255)), 24 * 20);
  MouseClick(bar.m_hWnd, POINT{52 + 26, 30});
  PumpFor(20);
  EXPECT_EQ(dlg->Count(IDC_BUTTON, -600), 1);
  EXPECT_EQ(GetShort(bar, 112), 2);
}

TEST_F(OcxButton, FacePropertiesBelongToTheCurrentSegment) {
  CWnd& bar = dlg->button;
  PutShort(bar, 67, 2);
  PutText(bar, -517, "two");
  PutFloat(bar, 51, 70.0f);
  PutLong(bar, 59, 3);
  PutShort(bar, 67, 1);
  PutText(bar, -517, "one");
  // Segment 1 was written in between, so these reads fail if both segments share one set of
  // values.
  PutShort(bar, 67, 2);
  EXPECT_STREQ((LPCTSTR)GetText(bar, -517), "two");
  EXPECT_FLOAT_EQ(GetFloat(bar, 51), 70.0f);
  EXPECT_EQ(GetLong(bar, 59), 3);
  PutShort(bar, 67, 1);
  EXPECT_STREQ((LPCTSTR)GetText(bar, -517), "one");
  EXPECT_EQ(GetShort(bar, 67), 1);
}

TEST_F(OcxButton, PosterClickRaisesEvent2) {
  Place(dlg->poster, 10, 10, 60, 40);
  MouseClick(dlg->poster.m_hWnd, POINT{30, 20});
  PumpFor(20);
  // Must stop the test on failure, because the next line dereferences the recorded event.
  ASSERT_EQ(dlg->Count(IDC_POSTER, 2), 1);
  EXPECT_EQ(dlg->Last(IDC_POSTER, 2)->args[0], 1);
}

TEST_F(OcxButton, ImprintShowsItsColour) {
  Place(dlg->imprint, 10, 10, 120, 60);
  PutLong(dlg->imprint, 10, RGB(200, 100, 50));
  PumpFor(20);
  EXPECT_GT(CountColor(Grab(dlg->imprint.m_hWnd), qRgb(200, 100, 50)), 120 * 60 / 2);
}

}  // namespace
