// Effects and voice lines by number, and the shuffle bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/crt/crt_rand.h"
#include "tests/engine_sound/engine_test_support.h"
#include "engine/util/engine_util.h"

using namespace audiotest;

namespace {

// ---------------------------------------------------------------- cues

TEST_F(EngineTest, PlaySfxLoadsTheNumberedEffectAndPlaysItOnce) {
  ASSERT_EQ(Start(), 0);
  // The number serves twice: padded to four digits it makes the file name, and unpadded it is the
  // slot in m_pHSnds.
  Tone("Audio/SFEX0011.Wav", 441, 400);
  ASSERT_EQ(PlaySfx(".\\Audio", 11), 0);
  SndSlot* slot = pSS->m_pHSnds[11];
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot->name, ".\\Audio\\SFEX0011.Wav");
  EXPECT_EQ(slot->volume, 100);
  EXPECT_EQ(slot->loops, 1);
  // Group 0 ends no other sound, which is what lets the second copy below overlap the first.
  EXPECT_EQ(slot->group, 0);
  EXPECT_EQ(slot->flags, 0);
  SleepMs(100);
  ASSERT_EQ(PlaySfx(".\\Audio", 11), 0);
  EXPECT_EQ(Voices(11), 2) << "a second copy on another handle";
  ASSERT_TRUE(WaitSilent(11));
  Bytes out = Finish();
  // Two overlapping copies: longer than one, about 100 ms more.
  EXPECT_GT(Sounding(out).length(), kRate * 450 / 1000);
  // 400 ms of tone started again after about 100 ms makes some 500 ms. Two copies played one after
  // the other would take 800 ms and fail here.
  EXPECT_LT(Sounding(out).length(), kRate * 750 / 1000);
}

TEST_F(EngineTest, PlaySfxOfAMissingFileFailsAndSoundOffFails) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(PlaySfx(".\\Audio", 12), 1);
  Tone("Audio/SFEX0013.Wav", 441, 100);
  // The file exists, so only the switch can make this play fail. The same call succeeds once the
  // switch is back on.
  g_bSoundOn = 0;
  EXPECT_EQ(PlaySfx(".\\Audio", 13), 1);
  g_bSoundOn = 1;
  EXPECT_EQ(PlaySfx(".\\Audio", 13), 0);
}

TEST_F(EngineTest, PlaySfxLooksBelowTheCdRootWhenTheFileIsNotLocal) {
  ASSERT_EQ(Start(), 0);
  // The effect exists only below cd, so a successful play shows that the root was put in front of
  // the path.
  Tone("cd/Audio/SFEX0014.Wav", 441, 100);
  std::snprintf(g_szCdRoot, sizeof g_szCdRoot, "cd\\");
  EXPECT_EQ(PlaySfx(".\\Audio", 14), 0);
  EXPECT_EQ(SndIsPlaying(14), 1);
  // The root is a global, so it is emptied again rather than left set after this test.
  g_szCdRoot[0] = 0;
}

TEST_F(EngineTest, VoiceLineStopsTheOneBeforeAndRestartsItself) {
  ASSERT_EQ(Start(), 0);
  Tone("audio/CHAR0570.Wav", 441, 800);
  Tone("audio/CHAR0571.Wav", 882, 800);
  ASSERT_EQ(PlayCharSound(".\\audio", 571, 1), 0);
  SndSlot* slot = pSS->m_pHSnds[571];
  // Voice lines share group 2, and starting a sound of that group ends the one already playing in
  // it.
  EXPECT_EQ(slot->group, 2);
  EXPECT_EQ(slot->volume, 100);
  ASSERT_EQ(PlayCharSound(".\\audio", 570, 1), 0);
  EXPECT_EQ(SndIsPlaying(571), 0);
  EXPECT_EQ(SndIsPlaying(570), 1);
  // Waiting until 200 ms have played makes the check below conclusive: a position under 150 ms can
  // only come from a restart.
  ASSERT_TRUE(WaitFor([&] { return PositionMs(570) >= 200; }, 2000));
  ASSERT_EQ(PlayCharSound(".\\audio", 570, 1), 0);
  EXPECT_LT(PositionMs(570), 150) << "started over";
  // The restart must replace the running copy, unlike PlaySfx, which adds a second voice.
  EXPECT_EQ(Voices(570), 1);
}

TEST_F(EngineTest, VoiceLineWithoutStopOthersGoesOnUndisturbed) {
  ASSERT_EQ(Start(), 0);
  Tone("audio/CHAR0570.Wav", 441, 800);
  Tone("audio/CHAR0572.Wav", 882, 300);
  ASSERT_EQ(PlayCharSound(".\\audio", 570, 1), 0);
  ASSERT_TRUE(WaitFor([&] { return PositionMs(570) >= 200; }, 2000));
  // Here 1 does not mean a missing file: the same line is already playing and, with the last
  // argument 0, it is left alone.
  EXPECT_EQ(PlayCharSound(".\\audio", 570, 0), 1);
  EXPECT_GE(PositionMs(570), 200) << "not restarted";
  EXPECT_EQ(Voices(570), 1);
  // Another line with stop-others 0 still ends the first: one voice line at a time.
  EXPECT_EQ(PlayCharSound(".\\audio", 572, 0), 0);
  EXPECT_EQ(SndIsPlaying(570), 0);
  EXPECT_EQ(PlayCharSound(".\\audio", 573, 1), 1) << "missing line";
}

TEST_F(EngineTest, StopCharSoundsStopsGroupsOneAndTwoOnly) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("audio/T.wav", 441, 800);
  // The fifth argument is the group. The three slots get groups 1, 2 and 0, so that starting one
  // does not end another before StopCharSounds is called.
  ASSERT_EQ(SndLoad(p.c_str(), 7, 100, 1, 1, 0), 0);
  ASSERT_EQ(SndLoad(p.c_str(), 8, 100, 1, 2, 0), 0);
  ASSERT_EQ(SndLoad(p.c_str(), 9, 100, 1, 0, 0), 0);
  for (int n : {7, 8, 9}) ASSERT_EQ(SndPlay(n), 0);
  StopCharSounds();
  EXPECT_EQ(SndIsPlaying(7), 0);
  EXPECT_EQ(SndIsPlaying(8), 0);
  EXPECT_EQ(SndIsPlaying(9), 1);
}

// ---------------------------------------------------------------- shuffle bag

// The runtime's generator and the shuffle, written out again here so the expected draws
// do not come from the code under test.
struct ReferenceGenerator {
  std::uint32_t seed = 1;
  int Next() {
    // The 32-bit wrap-around is part of the sequence, so the seed must stay unsigned. From seed 1
    // the first step gives 2745024, and shifted right by 16 bits that is 41.
    seed = seed * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7fff);
  }
};

// The members come by value, so the caller's list keeps its order. Within one call each new pass
// shuffles the order left by the pass before, not the original one.
std::vector<int> ReferenceDraws(std::vector<int> members, int draws, ReferenceGenerator* g) {
  std::vector<int> out;
  const int n = static_cast<int>(members.size());
  // Starting at n makes the first draw shuffle. After that a shuffle comes each time the n members
  // are used up: with three members, before draws 1, 4 and 7.
  int cursor = n;
  for (int d = 0; d < draws; ++d) {
    if (++cursor >= n) {
      for (int k = 0; k < 1000; ++k) {
        // The two indices are drawn in separate statements to fix their order. Equal indices swap
        // nothing but still use up two numbers, so a pass takes 2000 numbers whatever the size of
        // the bag.
        int i = g->Next() % n;
        int j = g->Next() % n;
        std::swap(members[i], members[j]);
      }
      cursor = 0;
    }
    out.push_back(members[cursor]);
  }
  return out;
}

TEST(ShuffleBag, ReferenceGeneratorStartsWithTheDocumentedNumbers) {
  // Checks the reference itself first, since the expected draws below rest on it.
  ReferenceGenerator g;
  EXPECT_EQ(g.Next(), 41);
  EXPECT_EQ(g.Next(), 18467);
  EXPECT_EQ(g.Next(), 6334);
}

TEST(ShuffleBag, FreshBagsFollowTheUnseededGenerator) {
  struct Case {
    std::vector<int> members;
    std::vector<int> expected;  // worked out with the reference above, from seed 1
  } cases[] = {
      {{570, 571, 572}, {572, 570, 571, 571, 570, 572, 570, 571, 572}},
      {{575, 576, 577, 119, 120}, {119, 577, 120, 576, 575, 120, 577, 119, 576, 575}},
  };
  for (const Case& c : cases) {
    ReferenceGenerator ref;
    EXPECT_EQ(ReferenceDraws(c.members, static_cast<int>(c.expected.size()), &ref), c.expected);
    crt::srand(1);  // as in a fresh process
    // Only the members are filled in. The bag finds its count by itself while drawing, as the
    // check of m_nCount below shows.
    ShuffleBag bag{};
    std::copy(c.members.begin(), c.members.end(), bag.m_nNumbers);
    std::vector<int> got;
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(bag.ShuffleBagNext());
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(bag.m_nCount, static_cast<int>(c.members.size()));
    // Both generators must now stand at the same place. One number too many or too few inside the
    // bag would show here even if the draws agreed.
    EXPECT_EQ(crt::rand(), ref.Next()) << "drew exactly as many numbers as the reference";
  }
}

TEST(ShuffleBag, BagOfThreeDrawnSixTimesGivesEachTwiceOnePermutationPerHalf) {
  crt::srand(7);
  ShuffleBag bag = {{116, 117, 118}, 0, 0};
  std::vector<int> a, b;
  for (int i = 0; i < 3; ++i) a.push_back(bag.ShuffleBagNext());
  for (int i = 0; i < 3; ++i) b.push_back(bag.ShuffleBagNext());
  // Sorting removes the order, so what is checked is that each half holds every member once,
  // whatever the seed.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, (std::vector<int>{116, 117, 118}));
  EXPECT_EQ(b, (std::vector<int>{116, 117, 118}));
}

TEST(ShuffleBag, OneMemberEveryTimeAndTwoThousandDrawsPerPass) {
  crt::srand(1);
  ShuffleBag bag = {{567}, 0, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bag.ShuffleBagNext(), 567);
  ReferenceGenerator ref;
  // With one member each draw uses up the bag, so three draws mean three shuffles of 2000 numbers.
  for (int i = 0; i < 3 * 2000; ++i) ref.Next();
  EXPECT_EQ(crt::rand(), ref.Next());
}

TEST(ShuffleBag, BagStartingWithZeroReturnsZeroAndNeverShuffles) {
  crt::srand(1);
  // A zero ends the member list, so this bag counts as empty and the 5 and 6 behind it are not
  // reached.
  ShuffleBag bag = {{0, 5, 6}, 0, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bag.ShuffleBagNext(), 0);
  EXPECT_EQ(bag.m_nCount, 0);
  EXPECT_EQ(crt::rand(), 41) << "the generator was not touched";
}

TEST(ShuffleBag, FullBagOfTwentyFiveCountsAllMembers) {
  crt::srand(3);
  ShuffleBag bag{};
  // The values are distinct and not zero: a zero would end the list early, and a repeated value
  // could hide a member drawn twice.
  for (int i = 0; i < 25; ++i) bag.m_nNumbers[i] = 1000 + i;
  std::vector<int> got;
  for (int i = 0; i < 25; ++i) got.push_back(bag.ShuffleBagNext());
  EXPECT_EQ(bag.m_nCount, 25);
  std::sort(got.begin(), got.end());
  for (int i = 0; i < 25; ++i) EXPECT_EQ(got[i], 1000 + i);
}

TEST(ShuffleBag, ShuffleIntsOfAFreshProcessAlwaysGivesTheSameOrder) {
  int a[5] = {1, 2, 3, 4, 5}, b[5] = {1, 2, 3, 4, 5};
  crt::srand(1);
  ShuffleInts(a, 5);
  crt::srand(1);
  ShuffleInts(b, 5);
  EXPECT_TRUE(std::equal(a, a + 5, b));
  ReferenceGenerator g;
  // Five draws from five members are exactly one pass, so they give the order that a single
  // shuffle must leave in the array.
  std::vector<int> ref = ReferenceDraws({1, 2, 3, 4, 5}, 5, &g);
  EXPECT_TRUE(std::equal(a, a + 5, ref.begin()));
  // The shuffle may only reorder: no value may be lost or doubled.
  std::sort(a, a + 5);
  EXPECT_EQ(std::vector<int>(a, a + 5), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
