// Transparent draws of sprite frames: anchors and clipping, index 0, frame -1, animated ranges
// and when they decode, cropped draws and the decoder's next frame.
#include "tests/saver_layer/layer_fixture.h"

namespace layertest {
namespace {

using DrawLayerTest = LayerTest;

// The sprite is 8 by 8 and the canvas 16 by 12. With the bottom-centre anchor the point is the
// sprite's last row and the column 4 from its left, so (8, 11) puts the top-left at (8 - 4, 11 -
// 7) = (4, 4). At x = 15 a single column would overlap the canvas, at x = 14 two; AfterDraw works
// out the expected picture from ox and oy.
TEST_F(DrawLayerTest, AnchorsAndClippingTable) {
  const struct {
    const char* name;
    int anchor, x, y, frame;
    int ox, oy;  // the sprite's top-left that results
  } cases[] = {
      {"top-left inside", ANCHOR_TOPLEFT, 3, 2, 1, 3, 2},
      {"top-left off the top-left", ANCHOR_TOPLEFT, -3, -2, 2, -3, -2},
      {"top-left off the bottom-right", ANCHOR_TOPLEFT, 12, 9, 3, 12, 9},
      {"bottom centre inside", ANCHOR_BOTTOMCENTRE, 8, 11, 1, 4, 4},
      {"bottom centre at x = 0: half the sprite", ANCHOR_BOTTOMCENTRE, 0, 7, 4, -4, 0},
      {"one column left: nothing", ANCHOR_TOPLEFT, 15, 0, 1, 15, 0},
      {"one column left on the left: nothing", ANCHOR_TOPLEFT, -7, 0, 1, -7, 0},
      {"one row left: nothing", ANCHOR_BOTTOMCENTRE, 4, 0, 1, 0, -7},
      {"two columns left", ANCHOR_TOPLEFT, 14, 3, 5, 14, 3},
      {"outside", ANCHOR_TOPLEFT, 20, 0, 1, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmkLayer* canvas = Canvas(16, 12, 200);
    SmkLayer* sprite = Sprite();
    SmkLayerDraw(canvas, sprite, c.x, c.y, c.anchor, c.frame);
    // Frames are numbered from 1 in the draw calls and from 0 in PatternValue.
    const int f = c.frame - 1;
    EXPECT_EQ(Pixels(canvas),
              AfterDraw(16, 12, 200, 8, 8, c.ox, c.oy, [f](int x, int y) { return PatternValue(f, x, y); }));
  }
}

// The canvas is filled with 200, so a 0 on it can only have come from the sprite. The mosaic and
// the masked draw are the two listed here that copy index 0; the others treat it as transparent.
TEST_F(DrawLayerTest, IndexZeroNeverReachesTheDestinationButThroughTheMosaic) {
  SmkLayer* mask = Sprite("wide.smk", 2);  // no pixel of index 200
  const struct {
    const char* name;
    std::function<void(SmkLayer*, SmkLayer*)> draw;
    bool zerosArrive;
  } draws[] = {
      {"draw", [](SmkLayer* d, SmkLayer* s) { SmkLayerDraw(d, s, 4, 2, ANCHOR_TOPLEFT, 1); }, false},
      {"animated", [](SmkLayer* d, SmkLayer* s) { FrameRange r{1, 1, 1}; SmkLayerDrawAnim(d, s, 4, 2, 0, &r); }, false},
      {"cropped", [](SmkLayer* d, SmkLayer* s) { SmkLayerDrawCropped(d, s, 4, 2, 0, 1.0f, 1.0f); }, false},
      {"next", [](SmkLayer* d, SmkLayer* s) { SmkLayerDrawNext(d, s, 4, 2); }, false},
      {"zoom", [](SmkLayer* d, SmkLayer* s) { SmkLayerZoom(d, s, 4, 2, 0, 0, 8, 8, 2.0f, 2.0f); }, false},
      {"zoom 1", [](SmkLayer* d, SmkLayer* s) { SmkLayerZoom(d, s, 4, 2, 0, 0, 8, 8, 1.0f, 1.0f); }, false},
      {"mosaic", [](SmkLayer* d, SmkLayer* s) { SmkLayerMosaic(d, s, 4, 2, 0, 1); }, true},
      {"masked", [mask](SmkLayer* d, SmkLayer* s) { SmkLayerDrawMasked(d, s, mask, 4, 2, 0, 200); }, true},
  };
  for (const auto& d : draws) {
    SCOPED_TRACE(d.name);
    SmkLayer* canvas = Canvas(16, 12, 200);
    SmkLayer* sprite = Sprite("sprite.smk", 1);
    d.draw(canvas, sprite);
    int zeros = 0, drawn = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        zeros += Px(canvas, x, y) == 0;
        drawn += Px(canvas, x, y) != 200;
      }
    // Guards the check for zeros: a draw that did nothing at all would leave no zeros either.
    EXPECT_GT(drawn, 20);
    if (d.zerosArrive) {
      EXPECT_GT(zeros, 0);
    } else {
      EXPECT_EQ(zeros, 0);
    }
  }
}

// A range holds its first, last and current frame. With current at -1 an animated draw reports 1,
// as at the end of a run, and leaves current alone, so the range stays switched off call after
// call.
TEST_F(DrawLayerTest, FrameMinusOneDrawsNothing) {
  SmkLayer* canvas = Canvas(16, 12, 200);
  SmkLayer* sprite = Sprite();
  const std::vector<int> before = Pixels(canvas);
  SmkLayerDraw(canvas, sprite, 2, 2, ANCHOR_TOPLEFT, -1);
  FrameRange none{1, 4, -1};
  EXPECT_EQ(SmkLayerDrawAnim(canvas, sprite, 2, 2, ANCHOR_TOPLEFT, &none), 1);
  EXPECT_EQ(none.current, -1);
  SmkLayerDrawScaled(canvas, sprite, 2, 2, ANCHOR_TOPLEFT, -1, 0.5f, 0.5f);
  // Empties the list, so that only the two items added next are drawn by the run below.
  DrawListRun(0, 0);
  ASSERT_NE(DrawListAdd(DRAW_ANIM, 0, 0, canvas, sprite, 2, 2, &none, 0, 0, 0), nullptr);
  ASSERT_NE(DrawListAdd(DRAW_FRAME, 0, 0, canvas, sprite, 2, 2, nullptr, 0, -1, 0), nullptr);
  DrawListRun(1, ANCHOR_TOPLEFT);
  EXPECT_EQ(Pixels(canvas), before);
}

TEST_F(DrawLayerTest, UnopenedLayersDrawNothingAndDoNotFail) {
  SmkLayer* canvas = Canvas(16, 12, 200);
  // All zero, as a layer is before it is opened.
  SmkLayer closed{};
  FrameRange r{1, 4, 1};
  SmkLayerDraw(canvas, &closed, 0, 0, 0, 1);
  // An unopened source counts as finished: the result is 1 and the range does not move, so a
  // caller that waits for the end does not wait forever.
  EXPECT_EQ(SmkLayerDrawAnim(canvas, &closed, 0, 0, 0, &r), 1);
  EXPECT_EQ(r.current, 1);
  EXPECT_EQ(SmkLayerDrawNext(canvas, &closed, 0, 0), 1);
  SmkLayerDrawCropped(canvas, &closed, 0, 0, 0, 0.5f, 0.5f);
  SmkLayerDrawScaled(canvas, &closed, 0, 0, 0, 1, 0.5f, 0.5f);
  SmkLayerMosaic(canvas, &closed, 0, 0, 0, 2);
  SmkLayerZoom(canvas, &closed, 0, 0, 0, 0, 4, 4, 2.0f, 2.0f);
  SmkLayerDrawMasked(canvas, &closed, &closed, 0, 0, 0, 1);
  SmkLayerDraw(canvas, nullptr, 0, 0, 0, 1);
  EXPECT_EQ(SmkLayerDrawAnim(canvas, nullptr, 0, 0, 0, &r), 1);
  // Into an unopened destination.
  SmkLayer* sprite = Sprite();
  SmkLayerDraw(&closed, sprite, 0, 0, 0, 1);
  EXPECT_EQ(SmkLayerDrawAnim(&closed, sprite, 0, 0, 0, &r), 0);  // the range still runs
  SmkLayerDrawCropped(&closed, sprite, 0, 0, 0, 0.5f, 0.5f);
  SmkLayerMosaic(&closed, sprite, 0, 0, 0, 2);
  SmkLayerZoom(&closed, sprite, 0, 0, 0, 0, 4, 4, 2.0f, 2.0f);
  SmkLayerDrawMasked(&closed, sprite, sprite, 0, 0, 0, 1);
  // One check for all the calls above: none of them may have touched the canvas.
  EXPECT_EQ(Pixels(canvas), std::vector<int>(16 * 12, 200));
}

TEST_F(DrawLayerTest, SingleFrameRangeReturnsOneEveryTimeAndDecodesOnlyWhenMoved) {
  SmkLayer* sprite = Sprite();
  // First and last are the same frame, so each call reaches the end, returns 1 and goes back to
  // frame 2.
  FrameRange still{2, 2, 2};
  for (int call = 0; call < 3; ++call) {
    SmkLayer* canvas = Canvas(16, 12, 200);
    EXPECT_EQ(SmkLayerDrawAnim(canvas, sprite, 0, 0, ANCHOR_TOPLEFT, &still), 1) << call;
    EXPECT_EQ(still.current, 2);
    EXPECT_EQ(Pixels(canvas), AfterDraw(16, 12, 200, 8, 8, 0, 0, [](int x, int y) { return PatternValue(1, x, y); }));
  }
  // The decoder is at frame 2: the buffer is drawn as it is, not decoded again.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPx(sprite, x, y, 77);
  SmkLayer* canvas = Canvas(16, 12, 200);
  EXPECT_EQ(SmkLayerDrawAnim(canvas, sprite, 0, 0, ANCHOR_TOPLEFT, &still), 1);
  // Decoding frame 2 again would have written its pattern over the 77s set by hand.
  EXPECT_EQ(Px(canvas, 0, 0), 77);
  EXPECT_EQ(Px(canvas, 7, 7), 77);
  // Another frame is decoded.
  FrameRange other{4, 4, 4};
  canvas = Canvas(16, 12, 200);
  EXPECT_EQ(SmkLayerDrawAnim(canvas, sprite, 0, 0, ANCHOR_TOPLEFT, &other), 1);
  EXPECT_EQ(Pixels(canvas), AfterDraw(16, 12, 200, 8, 8, 0, 0, [](int x, int y) { return PatternValue(3, x, y); }));
  // And frame 2 again, since the decoder moved.
  canvas = Canvas(16, 12, 200);
  // The pattern is back instead of the 77s, which shows that the frame was decoded anew after
  // frame 4 had been in the buffer.
  EXPECT_EQ(SmkLayerDrawAnim(canvas, sprite, 0, 0, ANCHOR_TOPLEFT, &still), 1);
  EXPECT_EQ(Pixels(canvas), AfterDraw(16, 12, 200, 8, 8, 0, 0, [](int x, int y) { return PatternValue(1, x, y); }));
}

// Each call draws the current frame and then moves on. Call 3 draws frame 4, the last, so it
// returns 1 and sets current back to 1; call 4 draws frame 1 again and returns 0.
TEST_F(DrawLayerTest, RangeOneToFourRunsThenStartsAgain) {
  SmkLayer* sprite = Sprite();
  FrameRange run{1, 4, 1};
  const int results[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  for (int call = 0; call < 9; ++call) {
    SmkLayer* canvas = Canvas(16, 12, 200);
    const int frame = call % 4;  // 0-based pattern of frames 1, 2, 3, 4
    EXPECT_EQ(SmkLayerDrawAnim(canvas, sprite, 8, 11, ANCHOR_BOTTOMCENTRE, &run), results[call]) << call;
    // After call 0 this gives 1 % 4 + 1 = 2, after call 3 it gives 4 % 4 + 1 = 1.
    EXPECT_EQ(run.current, (call + 1) % 4 + 1) << call;
    EXPECT_EQ(Pixels(canvas),
              AfterDraw(16, 12, 200, 8, 8, 4, 4, [frame](int x, int y) { return PatternValue(frame, x, y); }))
        << call;
  }
}

TEST_F(DrawLayerTest, TwoRangesOverOneLayerEachDrawTheirOwnFrame) {
  // Sprites of one type share the type's decoder: a range seeks when another moved it.
  SmkLayer* sprite = Sprite();
  FrameRange a{1, 4, 1}, b{3, 5, 3};
  // The frame each range should draw next, kept apart from the ranges' own current so that the two
  // can be compared through the pixels.
  int fa = 1, fb = 3;
  for (int call = 0; call < 8; ++call) {
    // The ranges take turns on one sprite. In the first round a draws frame 1 and b frame 3; in
    // the second, a needs frame 2 while the decoder stands at 3, so it has to go back. Later a
    // runs 3, 4, 1 while b runs 5, 3, 4.
    for (auto [range, frame] : {std::pair<FrameRange*, int*>{&a, &fa}, {&b, &fb}}) {
      SmkLayer* canvas = Canvas(8, 8, 200);
      const int want = *frame - 1;
      SmkLayerDrawAnim(canvas, sprite, 0, 0, ANCHOR_TOPLEFT, range);
      ASSERT_EQ(Pixels(canvas), AfterDraw(8, 8, 200, 8, 8, 0, 0, [want](int x, int y) { return PatternValue(want, x, y); }))
          << call;
      *frame = *frame == range->last ? range->first : *frame + 1;
    }
  }
}

// The factors cut the 8 by 8 frame down from its top-left corner without shrinking it, and the
// anchor then applies to the part that is left. Factors 0.5 and 0.25 leave 4 by 2, so the
// bottom-centre point (6, 9) gives the top-left (6 - 2, 9 - 1) = (4, 8).
TEST_F(DrawLayerTest, CroppedDrawCutsTheSource) {
  const struct {
    float fx, fy;
    int anchor, x, y;
    int w, h, ox, oy;  // the part drawn and its top-left
  } cases[] = {
      {1.0f, 1.0f, ANCHOR_TOPLEFT, 1, 1, 8, 8, 1, 1},
      {0.5f, 1.0f, ANCHOR_TOPLEFT, 1, 1, 4, 8, 1, 1},
      {0.5f, 0.25f, ANCHOR_BOTTOMCENTRE, 6, 9, 4, 2, 4, 8},
      {0.75f, 0.5f, ANCHOR_TOPLEFT, -2, 9, 6, 4, -2, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fx);
    SmkLayer* canvas = Canvas(16, 12, 200);
    // A cropped draw takes no frame number and uses what the buffer holds, so frame 3 is put there
    // first; hence pattern 2 below.
    SmkLayer* sprite = Sprite("sprite.smk", 3);
    SmkLayerDrawCropped(canvas, sprite, c.x, c.y, c.anchor, c.fx, c.fy);
    EXPECT_EQ(Pixels(canvas), AfterDraw(16, 12, 200, c.w, c.h, c.ox, c.oy, [](int x, int y) { return PatternValue(2, x, y); }));
  }
  SmkLayer* canvas = Canvas(16, 12, 200);
  SmkLayerDrawCropped(canvas, Sprite(), 0, 0, 0, 1.5f, 1.0f);  // a factor above 1: nothing
  EXPECT_EQ(Pixels(canvas), std::vector<int>(16 * 12, 200));
}

// The file has 5 frames. The fifth call draws the last one and returns 1, and the sixth draws the
// same frame and returns 1 again: unlike an animated range, this does not start over.
TEST_F(DrawLayerTest, DrawNextStepsThroughTheFileAndStopsAtItsLastFrame) {
  SmkLayer* sprite = Sprite();
  const int results[] = {0, 0, 0, 0, 1, 1};
  const int frames[] = {0, 1, 2, 3, 4, 4};
  for (int call = 0; call < 6; ++call) {
    SmkLayer* canvas = Canvas(16, 12, 200);
    EXPECT_EQ(SmkLayerDrawNext(canvas, sprite, 5, 3), results[call]) << call;
    const int f = frames[call];
    EXPECT_EQ(Pixels(canvas), AfterDraw(16, 12, 200, 8, 8, 5, 3, [f](int x, int y) { return PatternValue(f, x, y); }))
        << call;
  }
}

TEST_F(DrawLayerTest, DrawWithoutDestinationOnlyDecodes) {
  SmkLayer* sprite = Sprite();
  // With no destination the frame still lands in the sprite's buffer, which gives a way to load a
  // frame ahead of a draw that takes the buffer as it is.
  SmkLayerDraw(nullptr, sprite, 0, 0, ANCHOR_TOPLEFT, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(Px(sprite, x, y), PatternValue(2, x, y));
  // Frame 0 draws what the buffer holds.
  SmkLayer* canvas = Canvas(8, 8, 200);
  SmkLayerDraw(canvas, sprite, 0, 0, ANCHOR_TOPLEFT, 0);
  // Still the pattern of frame 3, so frame 0 left the buffer as it was.
  EXPECT_EQ(Pixels(canvas), AfterDraw(8, 8, 200, 8, 8, 0, 0, [](int x, int y) { return PatternValue(2, x, y); }));
}

}  // namespace
}  // namespace layertest
