// Cursor switch, playfield cursor and the numeric-pad direction keys.
#include "engine/util/engine_util.h"
#include "saver/util/saver_util.h"
#include "windows.h"

// Controls the mouse cursor and turns the arrow keys into numeric-pad direction codes.
// ReadArrowKeys puts the code in g_nKeypadKey, and FilterKeypadKey sets it to 0 if
// SetKeypadAllowed has barred that direction, so no key and a barred key look the same to the
// caller.
int g_nKeypadKey;

namespace {

// Permission bytes of the direction keys 97..105 (101, the centre, has none).
unsigned char s_allowed[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

unsigned char* Permission(int key) {
  if (key < 97 || key > 105 || key == 101) return nullptr;
  return &s_allowed[key - 97];
}

}  // namespace

void ShowMouseCursor(int show) {
  if (show == 1) {
    // Windows shows the cursor while an internal counter is 0 or more, and ShowCursor returns the
    // new count. The loops settle it at exactly 0 from either side, so repeated calls do not add
    // up.
    int first = ShowCursor(TRUE);
    int n = first;
    while (n < 0) n = ShowCursor(TRUE);
    if (first > 0) {
      while (n > 0) n = ShowCursor(FALSE);
    }
  } else if (show == 0) {
    // Hiding settles the counter at -1 in the same way, so that a single later increment shows the
    // cursor again.
    int first = ShowCursor(FALSE);
    int n = first;
    while (n > -1) n = ShowCursor(FALSE);
    if (first < -1) {
      while (n < -1) n = ShowCursor(TRUE);
    }
  }
}

void GetPlayfieldCursor(POINT* out, int width) {
  POINT p = {0, 0};
  GetCursorPos(&p);
  ClientToScreen(g_hEngineWnd, &p);
  // Limits the point to the playfield: with a width of 640 the reported x runs from 0 to 639.
  if (p.x < g_nPlayfieldX) p.x = g_nPlayfieldX;
  if (p.x > g_nPlayfieldX + width - 1) p.x = g_nPlayfieldX + width - 1;
  if (p.y < g_nPlayfieldY) p.y = g_nPlayfieldY;
  if (p.y > g_nPlayfieldY + 479) p.y = g_nPlayfieldY + 479;
  SetCursorPos(p.x, p.y);
  if (out) {
    out->x = p.x - g_nPlayfieldX;
    out->y = p.y - g_nPlayfieldY;
  }
}

// The high bit means the key is down now; the low bit is ignored.
int IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) ? 1 : 0; }

int ReadArrowKeys() {
  bool up = IsKeyDown(VK_UP), down = IsKeyDown(VK_DOWN);
  bool left = IsKeyDown(VK_LEFT), right = IsKeyDown(VK_RIGHT);
  int key = 0;
  // With opposite keys held, up wins over down and right over left.
  if (up) key = right ? 105 : left ? 103 : 104;
  else if (down) key = right ? 99 : left ? 97 : 98;
  else if (right) key = 102;
  else if (left) key = 100;
  g_nKeypadKey = key;
  FilterKeypadKey();
  return g_nKeypadKey;
}

void SetKeypadAllowed(int vertical, int horizontal, int fallingDiagonal, int risingDiagonal) {
  *Permission(98) = *Permission(104) = static_cast<unsigned char>(vertical);
  *Permission(100) = *Permission(102) = static_cast<unsigned char>(horizontal);
  *Permission(99) = *Permission(103) = static_cast<unsigned char>(fallingDiagonal);
  *Permission(97) = *Permission(105) = static_cast<unsigned char>(risingDiagonal);
}

void FilterKeypadKey() {
  unsigned char* p = Permission(g_nKeypadKey);
  if (p && *p == 0) g_nKeypadKey = 0;
}

int KeypadAllowed(int key) {
  unsigned char* p = Permission(key);
  return p ? *p : 0;
}
