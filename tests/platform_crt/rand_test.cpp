/*
 * Pins the draws of crt::rand for seed 1 and shows that its process-wide state is moved by its own
 * calls, not by the C library's generator.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/crt/crt_rand.h"

// Must run before any other draw or crt::srand in the process, so it stands first.
TEST(CrtRand, UnseededStartsAtSeedOne) {
  // A fresh process has seed 1; these are the documented first draws.
  EXPECT_EQ(crt::rand(), 41);
  EXPECT_EQ(crt::rand(), 18467);
  EXPECT_EQ(crt::rand(), 6334);
}

TEST(CrtRand, SrandOneRestartsTheSequence) {
  for (int i = 0; i < 10; ++i) crt::rand();
  crt::srand(1);
  EXPECT_EQ(crt::rand(), 41);
  EXPECT_EQ(crt::rand(), 18467);
  EXPECT_EQ(crt::rand(), 6334);
}

TEST(CrtRand, CLibraryRandDoesNotShiftOurSequence) {
  crt::srand(1);
  EXPECT_EQ(crt::rand(), 41);
  std::srand(99);
  for (int i = 0; i < 100; ++i) (void)std::rand();
  EXPECT_EQ(crt::rand(), 18467);
  (void)std::rand();
  EXPECT_EQ(crt::rand(), 6334);
}

TEST(CrtRand, StaysWithinFifteenBits) {
  crt::srand(12345);
  for (int i = 0; i < 100000; ++i) {
    int r = crt::rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, crt::RAND_MAX_VALUE);
  }
}
