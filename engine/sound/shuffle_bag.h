#pragma once
// Hands out the members of a small set in shuffled order, each once per pass. Bags are
// static tables with their members filled in and count and cursor 0; they are never reset.
// Kept apart from the sound engine so a program with its own engine can link the bag alone.

struct ShuffleBag {
  int m_nNumbers[25];  // members in their current order; a 0 follows the last when fewer
  int m_nCount;        // number of members; 0 until the first draw counts them
  int m_nCursor;       // index of the member drawn last

  // The next member; the first draw of each pass reshuffles. 0 for an empty bag.
  int ShuffleBagNext();
};

// 1000 swaps of two positions drawn from the runtime's generator (2000 draws whatever n is).
void ShuffleInts(int* numbers, int n);
