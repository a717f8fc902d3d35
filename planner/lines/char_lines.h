#pragma once
// The title character's spoken reactions. A category (1..18) and, for some categories, an
// index choose a voice line; it plays with every other voice line stopped. Most categories
// draw from a shuffle bag of their own, so each of their lines is heard once per pass.

// folder: where the lines are (".\audio"); index: for categories 1, 2, 8 and 9; the fourth
// argument is not used. 1 when the chosen line plays after the call, else 0 (always 0 for
// category 9 and for a category outside 1..18, which plays nothing). Categories 1 and 9 take
// indexes 0..11; another index plays nothing.
int PlayCharLine(const char* folder, int category, int index, int ignored);

// The effects most dialogs play as they open and as they close.
enum {
  SFX_DIALOG_CLOSE = 10,
  SFX_DIALOG_OPEN = 11,
};
