#pragma once
// The dispatch ids of the seven controls: properties, methods and events, by the numbers the
// controls were built with. The controls answer them and the wrappers and pages call and hear
// them; the standard ones (DISPID_CLICK ...) are in afxocx.h.

// The picture panel.
namespace ocx_poster {
enum : long {
  PICTURE = 24,  // the shown picture (DISPID_PICTURE too)
  EV_MOUSE = 2,  // a click, with its button by reference
};
}

// The picture button and toolbar.
namespace ocx_button {
enum : long {
  PRESSED_COLOR = 43,
  FRAME_COLOR = 44,
  FACE_LEFT = 51,  // a segment's place and size, in points
  FACE_TOP = 52,
  FACE_WIDTH = 53,
  FACE_HEIGHT = 54,
  CURRENT_FACE = 67,     // 0 the control itself, n its segment n
  HOVER_PICTURE = 91,    // shown while the mouse is over the face
  CLICKED_SEGMENT = 112, // the segment of the last click
  FONT_SIZE = 117,
};
}

// The multi-column list.
namespace ocx_list {
enum : long {
  FORE_COLOR = 4,    // of the current cell, or of the current column without a row
  BOLD = 11,
  FONT_SIZE = 15,
  CURRENT_COLUMN = 29,
  CURRENT_ROW = 30,
  ROW_TEXT = 32,     // the current row's cells joined by tabs
  COLUMN_COUNT = 33,
  SORT = 34,         // non-zero sorts by the current column, and keeps appended rows sorted
  TOP_ROW = 36,
  ROW_POINTS = 54,
  COLUMN_ALIGN = 62,
  COLUMN_HEADER = 66,
  CELL_TEXT = 68,
  COLUMN_VALUE_72 = 72,  // kept per column, not drawn
  COLUMN_WIDTH = 74,
  SORT_ORDER = 75,   // 2 descending
  SORT_KIND = 76,    // 0 text, 1 text with case, 2 or 3 numbers
  ROW_COUNT = 77,
  SELECTED_ROW = 78,
  ROW_DATA = 80,
  LAST_ADDED = 91,
  HAS_SELECTION = 104,
  REDRAW = 165,
  COLUMN_VALUE_205 = 205,  // kept per column, not drawn
  COLUMN_VISIBLE = 206,
  ROW_SIZING = 208,
  HEADERS = 230,
  COLUMN_NAME = 236,
  COLUMN_BY_NAME = 240,
  ADD_ROW = 301,     // method: text, index (-1 appends)
  REMOVE_ROW = 302,  // method
  CLEAR = 303,       // method
  EV_SELECTED = 4,   // the selected row, by reference
  EV_CELL_CLICK = 7, // row and column, by reference
};
}

// The combo box.
namespace ocx_combo {
enum : long {
  BOLD = 11,
  FONT_SIZE = 15,
  SELECTED = 78,
  LIST_WIDTH = 175,  // of the dropped list, in twips
  EV_SELECTED = 6,   // the new index, by reference
};
}

// The month calendar.
namespace ocx_calendar {
enum : long {
  DATE_TEXT = 24,
  MONTH = 28,
  DAY = 29,
  YEAR = 30,
  CELL_COLOR = 40,
  CELL_MODE = 42,
  CELL_DAY = 43,     // the day the cell properties address
  DAY_NAME = 52,     // 1..7
  MONTH_NAME = 53,   // 1..12
  CELL_PICTURE = 56,
  CELL_VALUE_57 = 57,  // kept per cell, not drawn
  CELL_VALUE_59 = 59,
  CELL_TEXT = 83,
  CELL_SHOW_TEXT = 93,
  IS_DATE = 1001,    // method: 1 when the text is a date
  WEEKDAY = 1005,    // method: 1 Sunday .. 7
  EV_DATE_SET = 1,   // old and new month, day and year, and whether the user set it
  EV_CHOSEN = 2,     // a double click on a day: month, day, year
  EV_MONTH_CHANGED = 4,
};
}

// The day planner.
namespace ocx_planner {
enum : long {
  DATE = 7,               // the day, yyyymmdd
  BACK_COLOR = 42,
  ACCENT_COLOR = 43,
  ITEM_PICTURE = 53,
  ITEM_PICTURE_PLACE = 54,  // 4 on the right
  ITEM_TEXT = 109,
  ITEM_SELECTED_TEXT = 110,  // the selected part of the text being edited
  SLOT_MODE = 111,        // 2: slots of 15 minutes, else 30
  SELECTED_ITEM = 112,    // 0 none
  CURRENT_ITEM = 113,
  ITEM_START = 120,       // "yyyymmdd HHMMSS"
  ITEM_END = 121,
  SLOT_TIME = 153,        // method: the time text of a slot position
  ADD_ITEM = 155,         // method: kind, start, end, text; returns the id
  REMOVE_ITEM = 157,      // method
  FIND_ITEM = 159,        // method: after, time, mode
  FONT_SIZE = 171,
  EV_RIGHT_DOWN = 11,     // slot
  EV_CREATE_ASKED = 12,   // answer: 0 lets the control create an item
  EV_SELECTION = 13,      // id (-1 none)
  EV_CREATED = 14,        // id, start and end slot
  EV_EDIT_STARTS = 15,    // id, cancel
  EV_DELETE_ASKED = 16,   // id, cancel
  EV_EDIT_ENDS = 17,      // id, abandoned
  EV_MOVED = 18,          // id, start and end slot, cancel
  EV_RESIZED = 19,        // likewise
  EV_TEXT_TYPED = 20,     // id, text, refuse
};
}

// The decorative imprint.
namespace ocx_imprint {
enum : long {
  COLOR = 10,  // DISPID_BACKCOLOR too
};
}
