#pragma once
// What the pages and the frame agree on: the hints of a page switch and the panes the pages
// live in.

// The view hints a page switch sends to every view.
enum {
  VIEWHINT_FIRSTVIEW = 0,  // the calendar; also the hint of every view's initial update
  VIEWHINT_CALD = 1,
  VIEWHINT_ADBK = 2,
  VIEWHINT_JRNL = 3,
  VIEWHINT_PLNR = 4,
};

// The four pages: address book, journal and planner are the rows of the inner splitter, the
// calendar is the outer splitter's column 1.
enum PlovPage {
  PAGE_ADBK = 0,
  PAGE_JRNL = 1,
  PAGE_PLNR = 2,
  PAGE_CALD = 3,
};
