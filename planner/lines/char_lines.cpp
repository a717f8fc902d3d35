#include "planner/lines/char_lines.h"

#include "engine/sound/engine_sound.h"

namespace {

// Category 1: one bag per index.
ShuffleBag s_CatOneBags[12] = {
    {{100, 101}, 0, 0}, {{102, 103}, 0, 0}, {{104}, 0, 0}, {{105}, 0, 0},
    {{106, 107}, 0, 0}, {{108}, 0, 0},      {{109}, 0, 0}, {{110}, 0, 0},
    {{111}, 0, 0},      {{112}, 0, 0},      {{113, 114}, 0, 0}, {{115}, 0, 0},
};

// Category 9: the month picture's line, by month - 1.
const int s_CatNineLines[12] = {101, 102, 104, 105, 106, 108, 109, 110, 111, 112, 113, 115};

// Categories 3 to 7 and 10 to 18 (8 and 9 hold no bag). 3 and 17 share their members but
// not their order.
ShuffleBag s_CatBags[19] = {
    {{0}, 0, 0},                          // 0
    {{0}, 0, 0},                          // 1: s_CatOneBags
    {{0}, 0, 0},                          // 2: the index itself
    {{116, 117, 118}, 0, 0},              // 3
    {{567}, 0, 0},                        // 4: before the e-mail addresses
    {{566}, 0, 0},                        // 5: before the notes
    {{568, 569}, 0, 0},                   // 6: before sorting
    {{575, 576, 577, 119, 120}, 0, 0},    // 7: a contact deleted
    {{0}, 0, 0},                          // 8: the index itself
    {{0}, 0, 0},                          // 9: s_CatNineLines
    {{594, 595}, 0, 0},                   // 10: a clip stopped
    {{570, 571, 572}, 0, 0},              // 11: the greeting
    {{573, 574}, 0, 0},                   // 12
    {{586, 583, 589}, 0, 0},              // 13: third and later wrong password
    {{584, 581, 587}, 0, 0},              // 14: first wrong password
    {{585, 582, 588}, 0, 0},              // 15: second wrong password
    {{578, 579, 580}, 0, 0},              // 16: password accepted
    {{116, 117, 118}, 0, 0},              // 17: a new buddy
    {{598, 596}, 0, 0},                   // 18: before setting a reminder
};

}  // namespace

int PlayCharLine(const char* folder, int category, int index, int ignored) {
  if (category < 1 || category > 18) return 0;
  const bool indexed = index >= 0 && index < 12;
  int n;
  switch (category) {
    case 2:
    case 8:
      n = index;
      break;
    case 9:
      if (!indexed) return 0;
      n = s_CatNineLines[index];
      break;
    case 1:
      if (!indexed) return 0;
      n = s_CatOneBags[index].ShuffleBagNext();
      break;
    default:
      n = s_CatBags[category].ShuffleBagNext();
      break;
  }
  PlayCharSound(folder, n, 1);
  if (category == 9) return 0;
  return n == 0 ? 0 : SndIsPlaying(n);
}
