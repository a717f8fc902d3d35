/*
 * Draws numbers in random order, each once per round, then reshuffles. ShuffleBagNext counts the
 * numbers on first use, up to the first 0 or 25 of them, and calls ShuffleInts at the start of
 * each round.
 */
#include "engine/sound/shuffle_bag.h"

#include "platform/crt/crt_rand.h"

void ShuffleInts(int* numbers, int n) {
  if (!numbers || n < 1) return;
  for (int k = 0; k < 1000; ++k) {
    int i = crt::rand() % n;
    int j = crt::rand() % n;
    int t = numbers[i];
    numbers[i] = numbers[j];
    numbers[j] = t;
  }
}

int ShuffleBag::ShuffleBagNext() {
  if (m_nCount == 0) {
    int count = 0;
    while (count < 25 && m_nNumbers[count] != 0) ++count;
    m_nCount = count;
    // Starting at the end forces a shuffle on the first draw: with 3 numbers the cursor goes from
    // 3 to 4, which is past the end, and restarts at 0.
    m_nCursor = count;
    if (count == 0) return 0;
  }
  if (++m_nCursor >= m_nCount) {
    ShuffleInts(m_nNumbers, m_nCount);
    m_nCursor = 0;
  }
  return m_nNumbers[m_nCursor];
}
