// The character's lines by category, played through the engine on SDL's disk driver.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "planner/lines/char_lines.h"
#include "tests/engine_sound/engine_test_support.h"

using namespace audiotest;

namespace {

// Asks PlayCharLine for lines by category and index, then reads from the engine's slots which
// voice lines sound. Each test first writes tones under the names of the lines it needs; a line
// without a file cannot play. SetUp starts the engine, and the tones last long enough for a line
// that was not stopped to show up beside its successor in Playing.
class CharLineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(Start(), 0);
  }
  void Line(int n, int ms = 600) {
    char name[32];
    std::snprintf(name, sizeof name, "Audio/CHAR%4.4d.Wav", n);
    Tone(name, 300 + n % 50 * 10, ms);
  }
  void Lines(const std::vector<int>& ns, int ms = 600) {
    for (int n : ns) Line(n, ms);
  }
  // The voice lines of [from, to] that are playing.
  std::vector<int> Playing(int from = 0, int to = 649) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n)
      if (SndIsPlaying(n)) out.push_back(n);
    return out;
  }
  // Looks at the slots and not at what sounds, so a line that was loaded and has already ended
  // would still be noticed.
  bool NothingLoaded() {
    for (int n = 0; n < pSS->m_nMaxSnds; ++n)
      if (pSS->m_pHSnds[n]) return false;
    return true;
  }
};

TEST_F(CharLineTest, GreetingPlaysOneOfItsThreeLines) {
  Lines({570, 571, 572});
  // 174 is no month index, yet category 11 plays: the index does not matter to it.
  EXPECT_EQ(PlayCharLine(".\\audio", 11, 174, 0), 1);
  std::vector<int> p = Playing();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_GE(p[0], 570);
  EXPECT_LE(p[0], 572);
}

TEST_F(CharLineTest, ThreeWrongPasswordsPlayOneLineOfEachCategoryInTurn) {
  Lines({584, 581, 587, 585, 582, 588, 586, 583, 589});
  const std::pair<int, std::set<int>> steps[] = {
      {14, {584, 581, 587}}, {15, {585, 582, 588}}, {13, {586, 583, 589}}};
  for (const auto& [category, members] : steps) {
    SCOPED_TRACE(category);
    EXPECT_EQ(PlayCharLine(".\\audio", category, 0, 0), 1);
    // The lines last 600 ms and the steps follow at once, so a line left running would be a second
    // entry here.
    std::vector<int> p = Playing();
    ASSERT_EQ(p.size(), 1u) << "the line before was stopped";
    EXPECT_EQ(members.count(p[0]), 1u) << p[0];
  }
}

TEST_F(CharLineTest, CategoriesOutsideOneToEighteenPlayNothing) {
  Lines({570, 571, 572});
  // 0 and 19 are the nearest values outside the range.
  for (int category : {0, 19, -1, 100}) {
    EXPECT_EQ(PlayCharLine(".\\audio", category, 0, 0), 0);
    EXPECT_TRUE(NothingLoaded()) << category;
  }
  // Nor do they stop a line that plays.
  ASSERT_EQ(PlayCharLine(".\\audio", 11, 0, 0), 1);
  std::vector<int> before = Playing();
  // The category has to be refused before the playing line is stopped, or the refusal would cause
  // silence.
  EXPECT_EQ(PlayCharLine(".\\audio", 19, 0, 0), 0);
  EXPECT_EQ(Playing(), before);
}

TEST_F(CharLineTest, AVoiceLineStopsTheLineBeforeIt) {
  Lines({568, 569, 567});
  ASSERT_EQ(PlayCharLine(".\\audio", 6, 0, 0), 1);
  std::vector<int> first = Playing();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(PlayCharLine(".\\audio", 4, 0, 0), 1);
  EXPECT_EQ(Playing(), std::vector<int>{567});
  Bytes out = Finish();
  // Two whole lines would last 1200 ms; the sound must stay at least 100 ms below that, so under
  // 1100 ms.
  EXPECT_LT(Sounding(out).length(), kRate * 600 / 1000 * 2 - kRate / 10) << "never both whole";
}

TEST_F(CharLineTest, EveryCategoryPlaysALineOfItsOwn) {
  // Categories 1 and 9 take a month index from 0 to 11, where 9 has one fixed line and 1 may have
  // several. For 2 and 8 the index is the line's own number. The other categories have one set of
  // lines each.
  struct Case {
    int category, index;
    std::set<int> lines;
  } cases[] = {
      {1, 0, {100, 101}},       {1, 1, {102, 103}},  {1, 2, {104}},      {1, 3, {105}},
      {1, 4, {106, 107}},       {1, 5, {108}},       {1, 6, {109}},      {1, 7, {110}},
      {1, 8, {111}},            {1, 9, {112}},       {1, 10, {113, 114}}, {1, 11, {115}},
      {2, 123, {123}},          {3, 0, {116, 117, 118}}, {4, 0, {567}}, {5, 0, {566}},
      {6, 0, {568, 569}},       {7, 0, {575, 576, 577, 119, 120}},      {8, 600, {600}},
      {9, 0, {101}},            {9, 1, {102}},       {9, 2, {104}},      {9, 3, {105}},
      {9, 4, {106}},            {9, 5, {108}},       {9, 6, {109}},      {9, 7, {110}},
      {9, 8, {111}},            {9, 9, {112}},       {9, 10, {113}},     {9, 11, {115}},
      {10, 0, {594, 595}},      {11, 0, {570, 571, 572}}, {12, 0, {573, 574}},
      {13, 0, {586, 583, 589}}, {14, 0, {584, 581, 587}}, {15, 0, {585, 582, 588}},
      {16, 0, {578, 579, 580}}, {17, 0, {116, 117, 118}}, {18, 0, {598, 596}},
  };
  // Writes the files of the whole table before the first request; a line that appears in more than
  // one case is simply written again.
  for (const Case& c : cases) Lines(std::vector<int>(c.lines.begin(), c.lines.end()), 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << c.category << " index " << c.index);
    int result = PlayCharLine(".\\audio", c.category, c.index, 0);
    // Category 9 returns 0 although its line plays, so the result alone cannot tell whether
    // something sounds.
    EXPECT_EQ(result, c.category == 9 ? 0 : 1);
    std::vector<int> p = Playing();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(c.lines.count(p[0]), 1u) << p[0];
  }
}

TEST_F(CharLineTest, MonthLineIsTheSameEveryTime) {
  Lines({101});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PlayCharLine(".\\audio", 9, 0, 0), 0);
    EXPECT_EQ(Playing(), std::vector<int>{101});
  }
}

TEST_F(CharLineTest, IndexedBagPlaysEachOfItsLinesOncePerPass) {
  Lines({100, 101}, 200);
  // The second pass shows that the bag fills again once it is empty. Each pass draws twice and
  // must hear both lines; their order is left open.
  for (int pass = 0; pass < 2; ++pass) {
    std::set<int> heard;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(PlayCharLine(".\\audio", 1, 0, 0), 1);
      std::vector<int> p = Playing();
      ASSERT_EQ(p.size(), 1u);
      heard.insert(p[0]);
    }
    EXPECT_EQ(heard, (std::set<int>{100, 101})) << "pass " << pass;
  }
}

TEST_F(CharLineTest, IndexOutsideTheMonthsPlaysNothing) {
  Lines({101, 100});
  for (int index : {-1, 12, 174}) {
    EXPECT_EQ(PlayCharLine(".\\audio", 9, index, 0), 0);
    EXPECT_EQ(PlayCharLine(".\\audio", 1, index, 0), 0);
  }
  EXPECT_TRUE(NothingLoaded());
}

TEST_F(CharLineTest, IndexCategoryZeroPlaysVoiceZeroAndReturnsZero) {
  Line(0);
  // The result equals that of a failure, so the playing voice is checked separately.
  EXPECT_EQ(PlayCharLine(".\\audio", 8, 0, 0), 0);
  EXPECT_EQ(SndIsPlaying(0), 1);
}

TEST_F(CharLineTest, OneLineBagRestartsItsLineOnEveryRequest) {
  Lines({566}, 800);
  ASSERT_EQ(PlayCharLine(".\\audio", 5, 0, 0), 1);
  // Waits until the line is well past 150 ms, so that a position below 150 afterwards can only
  // come from a restart.
  ASSERT_TRUE(WaitFor([&] { return PositionMs(566) >= 200; }, 2000));
  ASSERT_EQ(PlayCharLine(".\\audio", 5, 0, 0), 1);
  EXPECT_LT(PositionMs(566), 150) << "from its beginning";
  // The restart must not lay a second voice over the first.
  EXPECT_EQ(Voices(566), 1);
}

TEST_F(CharLineTest, MissingLineReturnsZero) {
  // No file was written in this test, so the categories are valid and the loading is what fails.
  EXPECT_EQ(PlayCharLine(".\\audio", 18, 0, 0), 0);
  EXPECT_EQ(PlayCharLine(".\\audio", 2, 599, 0), 0);
}

}  // namespace
