// The draw list: its order by priority and y key with the exact tie procedure, its 100 items,
// and drawing its items by kind.
#include "tests/saver_layer/layer_fixture.h"

namespace layertest {
namespace {

struct Item {
  char name;
  int priority, yKey;
};

// Adds the items in order (x carries the name) and returns the names in drawing order.
std::string Order(const std::vector<Item>& items) {
  DrawListRun(0, 0);
  for (const Item& it : items)
    EXPECT_NE(DrawListAdd(DRAW_FRAME, it.yKey, it.priority, nullptr, nullptr, it.name, 0, nullptr, 0, 1, 0), nullptr);
  std::string order;
  for (const DrawItem* d = DrawListHead(); d; d = d->next) order += static_cast<char>(d->x);
  return order;
}

TEST(DrawList, OrderAndTiesTable) {
  const struct {
    const char* name;
    std::vector<Item> items;
    const char* order;
  } cases[] = {
      {"tie with the head goes first", {{'A', 200, 300}, {'C', 200, 300}}, "CA"},
      // X, B, A leave the list X (100, 0), A (200, 300), B (200, 300).
      {"tie after a lower priority goes before its equals", {{'X', 100, 0}, {'B', 200, 300}, {'A', 200, 300}, {'C', 200, 300}}, "XCAB"},
      {"tie after a smaller y key goes after its equals", {{'X', 100, 0}, {'A', 200, 100}, {'B', 200, 300}, {'C', 200, 300}}, "XABC"},
      {"priority first", {{'A', 300, 0}, {'B', 100, 900}, {'C', 200, 50}}, "BCA"},
      {"then y key", {{'A', 200, 30}, {'B', 200, 10}, {'C', 200, 20}, {'D', 200, 40}}, "BCAD"},
      {"lower y key goes before the head", {{'A', 200, 30}, {'B', 200, 29}}, "BA"},
      {"between priorities", {{'A', 100, 5}, {'B', 300, 5}, {'C', 200, 500}, {'D', 200, 1}}, "ADCB"},
      {"after the last", {{'A', 100, 5}, {'B', 100, 6}, {'C', 400, 0}}, "ABC"},
      {"splats over scenery", {{'T', 200, 300}, {'S', 301, 100}, {'R', 200, 400}, {'U', 302, 50}}, "TRSU"},
  };
  for (const auto& c : cases) EXPECT_EQ(Order(c.items), c.order) << c.name;
}

TEST(DrawList, HoldsOneHundredItemsAFrame) {
  DrawListRun(0, 0);
  for (int i = 0; i < kDrawListSize; ++i)
    ASSERT_NE(DrawListAdd(DRAW_ANIM, i, 200, nullptr, nullptr, i, 0, nullptr, 0, 0, 0), nullptr) << i;
  EXPECT_EQ(DrawListCount(), 100);
  EXPECT_EQ(DrawListAdd(DRAW_ANIM, 0, 0, nullptr, nullptr, 0, 0, nullptr, 0, 0, 0), nullptr);  // the 101st
  EXPECT_EQ(DrawListCount(), 100);
  int n = 0, last = -1;
  for (const DrawItem* d = DrawListHead(); d; d = d->next, ++n) {
    EXPECT_GT(d->yKey, last);
    last = d->yKey;
  }
  EXPECT_EQ(n, 100);
  DrawListRun(0, 0);
  EXPECT_EQ(DrawListCount(), 0);
  EXPECT_EQ(DrawListHead(), nullptr);
  EXPECT_NE(DrawListAdd(DRAW_ANIM, 0, 0, nullptr, nullptr, 0, 0, nullptr, 0, 0, 0), nullptr);
}

TEST(DrawList, AddKeepsEveryField) {
  DrawListRun(0, 0);
  SmkLayer a{}, b{};
  FrameRange r{1, 2, 1};
  DrawItem* it = DrawListAdd(DRAW_CROPPED, 77, 5, &a, &b, 11, 12, &r, 13, 14, 15);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(it->kind, DRAW_CROPPED);
  EXPECT_EQ(it->yKey, 77);
  EXPECT_EQ(it->priority, 5);
  EXPECT_EQ(it->dest, &a);
  EXPECT_EQ(it->source, &b);
  EXPECT_EQ(it->x, 11);
  EXPECT_EQ(it->y, 12);
  EXPECT_EQ(it->range, &r);
  EXPECT_EQ(it->spare1, 13);
  EXPECT_EQ(it->frame, 14);
  EXPECT_EQ(it->spare2, 15);
  EXPECT_EQ(it->next, nullptr);
}

using DrawListRunTest = LayerTest;

TEST_F(DrawListRunTest, ItemsAreDrawnInOrderByKindWithTheAnchor) {
  SmkLayer* canvas = Canvas(16, 12, 200);
  SmkLayer* sprite = Sprite();
  SmkLayer* wide = Sprite("wide.smk");
  FrameRange run{2, 3, 2};
  SmkLayerSetScale(wide, 0.5f, 1.0f, 6, 8);  // what a cropped item of it reads
  SmkLayerDraw(nullptr, wide, 0, 0, 0, 1);   // its buffer holds frame 1
  DrawListRun(0, 0);
  // Added out of order: the higher priority (frame 5 of sprite) ends on top of the others.
  ASSERT_NE(DrawListAdd(DRAW_FRAME, 11, 300, canvas, sprite, 8, 11, nullptr, 0, 5, 0), nullptr);
  ASSERT_NE(DrawListAdd(DRAW_ANIM, 9, 200, canvas, sprite, 6, 9, &run, 0, 0, 0), nullptr);
  ASSERT_NE(DrawListAdd(DRAW_CROPPED, 7, 100, canvas, wide, 3, 7, nullptr, 0, 0, 0), nullptr);
  ASSERT_NE(DrawListAdd(2, 0, 400, canvas, sprite, 8, 8, nullptr, 0, 1, 0), nullptr);  // no such kind
  DrawListRun(1, ANCHOR_BOTTOMCENTRE);
  EXPECT_EQ(run.current, 3);  // the animated item advanced
  std::vector<int> expect(16 * 12, 200);
  auto over = [&](int sw, int sh, int ox, int oy, std::function<int(int, int)> v) {
    expect = [&] {
      std::vector<int> out = expect;
      for (int y = std::max(oy, 0); y < std::min(oy + sh, 12); ++y)
        for (int x = std::max(ox, 0); x < std::min(ox + sw, 16); ++x)
          if (int p = v(x - ox, y - oy)) out[static_cast<std::size_t>(y) * 16 + x] = p;
      return out;
    }();
  };
  // The cropped item: the left 6 columns of the wide sprite's frame (decoded 1: frame 1).
  over(6, 8, 3 - 3, 7 - 7, [](int x, int y) { return PatternValue(0, x, y); });
  over(8, 8, 6 - 4, 9 - 7, [](int x, int y) { return PatternValue(1, x, y); });
  over(8, 8, 8 - 4, 11 - 7, [](int x, int y) { return PatternValue(4, x, y); });
  EXPECT_EQ(Pixels(canvas), expect);
}

}  // namespace
}  // namespace layertest
