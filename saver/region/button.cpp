// Hot-spot buttons: state changes, the mouse, and drawing.
#include "engine/util/engine_util.h"
#include "saver/region/saver_button.h"
#include "saver/util/saver_util.h"
#include "windows.h"

// Runs a caller's array of hot-spot buttons. With the mouse in use, ButtonsUpdate matches the
// cursor to a button, lets the hover states follow it, turns a left click into a command and then
// draws. The hit test leaves its answer in g_nHotButton and g_pHotButton, which hovering and
// clicking read afterwards, so that order matters. Entering the hovered, pressed or shown disabled
// state rewinds that state's frames, so its animation begins at the first one.
int g_nHotButton = -1;
HotButton* g_pHotButton;
POINT g_ptButtonCursor;
int g_nButtonCommand = -1;
int g_nPrevHotButton = -1;
int g_nButtonHoverCount;
int g_bButtonsActive = 1;

namespace {

// The range a state draws with: latched buttons look normal.
FrameRange* RangeOf(HotButton* b) {
  // Hidden (-1) and latched (4) have no entry in the four ranges, so both fall back to range 0
  // instead of indexing outside the array.
  const int s = b->state >= BUTTON_NORMAL && b->state <= BUTTON_DISABLED ? b->state : BUTTON_NORMAL;
  return &b->frames[s];
}

void Restart(HotButton* b, int state) { b->frames[state].current = b->frames[state].first; }

}  // namespace

void ButtonSetFrames(HotButton* b, int state, int first, int last) {
  if (!b || state < 0 || state > 3) return;
  b->frames[state] = FrameRange{first, last, first};
  b->loops = 0;
}

void ButtonSetAllFrames(HotButton* b, int first, int last) {
  for (int s = 0; s < 4; ++s) ButtonSetFrames(b, s, first, last);
}

void ButtonCopyFrames(const HotButton* from, HotButton* to) {
  if (!from || !to) return;
  for (int s = 0; s < 4; ++s) {
    // The target's current frame stays as it was; Restart moves it to the new first frame at the
    // next state change.
    to->frames[s].first = from->frames[s].first;
    to->frames[s].last = from->frames[s].last;
  }
}

void ButtonsCalcRects(HotButton* buttons, int count) {
  for (int i = 0; i < count; ++i) {
    HotButton& b = buttons[i];
    if (b.hot.left != -1) continue;
    // Without a layer the size is 0 and right ends up at x - 1, a rectangle that holds no point,
    // so the button cannot be hit.
    const int w = b.layer ? b.layer->width : 0, h = b.layer ? b.layer->height : 0;
    b.hot = RECT{b.x, b.y, b.x + w - 1, b.y + h - 1};
  }
}

int ButtonAnimAtStart(const HotButton* b) {
  if (!b->animated) return 1;
  const FrameRange* r = RangeOf(const_cast<HotButton*>(b));
  return r->current == r->first ? 1 : 0;
}

void ButtonReset(HotButton* b) {
  // A hidden button stays hidden through resets, while one shown as disabled becomes normal and
  // enabled again.
  if (!b || b->state == BUTTON_HIDDEN) return;
  b->state = BUTTON_NORMAL;
  b->enabled = 1;
  Restart(b, BUTTON_NORMAL);
}

void ButtonsResetAll(HotButton* buttons, int count) {
  for (int i = 0; i < count; ++i) ButtonReset(&buttons[i]);
}

void ButtonsResetGroup(HotButton* buttons, int count, int group, int exceptCommand) {
  for (int i = 0; i < count; ++i)
    if (buttons[i].group == group && buttons[i].command != exceptCommand) ButtonReset(&buttons[i]);
}

void ButtonsToggleLatched(HotButton* buttons, int count) {
  for (int i = 0; i < count; ++i) {
    if (buttons[i].state == BUTTON_NORMAL) buttons[i].state = BUTTON_LATCHED;
    else if (buttons[i].state == BUTTON_LATCHED) buttons[i].state = BUTTON_NORMAL;
  }
}

void ButtonPress(HotButton* b) {
  // Needs some button under the cursor from the last hit test, though not necessarily this one.
  if (!b || g_nHotButton == -1 || !b->enabled || b->state == BUTTON_PRESSED || b->state == BUTTON_LATCHED) return;
  b->state = BUTTON_PRESSED;
  Restart(b, BUTTON_PRESSED);
}

void ButtonDisable(HotButton* b, int show) {
  if (!b) return;
  b->enabled = 0;
  if (show) {
    b->state = BUTTON_DISABLED;
    Restart(b, BUTTON_DISABLED);
  } else {
    b->state = BUTTON_HIDDEN;
  }
}

void ButtonsHitTest(HotButton* buttons, int count) {
  GetPlayfieldCursor(&g_ptButtonCursor, 640);
  g_nHotButton = -1;
  g_pHotButton = nullptr;
  // Where buttons overlap the lowest index wins, which agrees with ButtonsDraw painting that one
  // last.
  for (int i = 0; i < count; ++i)
    if (PtInRect(&buttons[i].hot, g_ptButtonCursor)) {
      g_nHotButton = i;
      g_pHotButton = &buttons[i];
      return;
    }
}

void ButtonsHover(HotButton* buttons, int count) {
  for (int i = 0; i < count; ++i)
    if (i != g_nHotButton && buttons[i].enabled && buttons[i].state == BUTTON_HOVERED) ButtonReset(&buttons[i]);
  HotButton* hot = g_nHotButton >= 0 && g_nHotButton < count ? &buttons[g_nHotButton] : nullptr;
  if (hot && hot->state == BUTTON_NORMAL) {
    hot->state = BUTTON_HOVERED;
    Restart(hot, BUTTON_HOVERED);
  }
  // The first call over a button stores its index and leaves the count at 0; the following calls
  // give 1, 2 and so on until the cursor leaves it or it is disabled.
  if (hot && g_nHotButton == g_nPrevHotButton && hot->enabled && hot->state != BUTTON_DISABLED &&
      hot->state != BUTTON_HIDDEN) {
    ++g_nButtonHoverCount;
  } else {
    g_nButtonHoverCount = 0;
    g_nPrevHotButton = g_nHotButton;
  }
}

void ButtonsClick(HotButton* buttons) {
  (void)buttons;
  HotButton* b = g_pHotButton;
  // A pressed button is refused here, so holding the mouse on it does not report the command
  // again.
  if (g_nLastMouseMsg != WM_LBUTTONDOWN || !b || !b->enabled || b->state == BUTTON_PRESSED ||
      b->state == BUTTON_LATCHED)
    return;
  g_nButtonCommand = b->command;
  ButtonPress(b);
}

void ButtonsUpdate(SmkLayer* dest, HotButton* buttons, int count, int mode) {
  if (mode == 1) PollInput();
  if (mode != 2) g_nButtonCommand = -1;
  if (mode != 0 && g_bButtonsActive) {
    ButtonsHitTest(buttons, count);
    ButtonsHover(buttons, count);
    ButtonsClick(buttons);
  } else {
    FlushInput();
  }
  ButtonsDraw(dest, buttons, count);
}

void ButtonsDraw(SmkLayer* dest, HotButton* buttons, int count) {
  for (int i = count - 1; i >= 0; --i) {
    HotButton& b = buttons[i];
    if (b.state == BUTTON_HIDDEN || !b.layer) continue;
    if (SmkLayerDrawAnim(dest, b.layer, b.x, b.y, ANCHOR_TOPLEFT, RangeOf(&b)) == 1) ++b.loops;
  }
}

void ButtonsDrawStill(SmkLayer* dest, HotButton* buttons, int count) {
  for (int i = count - 1; i >= 0; --i) {
    HotButton& b = buttons[i];
    // The two states let through are 1 and 2, so the state can index the ranges directly; the
    // frame is passed by value and does not advance.
    if (!b.layer || (b.state != BUTTON_HOVERED && b.state != BUTTON_PRESSED)) continue;
    SmkLayerDraw(dest, b.layer, b.x, b.y, ANCHOR_TOPLEFT, b.frames[b.state].current);
  }
}
