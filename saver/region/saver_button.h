#pragma once
// Hot-spot buttons of a 640 x 480 playfield drawn from Smacker layers, one animation per state:
// hit testing against the cursor, hovering, pressing, latching and disabling, and drawing.
#include "saver/layer/saver_layer.h"
#include "win_types.h"

// States.
enum { BUTTON_HIDDEN = -1, BUTTON_NORMAL = 0, BUTTON_HOVERED = 1, BUTTON_PRESSED = 2, BUTTON_DISABLED = 3,
       BUTTON_LATCHED = 4 };

struct HotButton {
  SmkLayer* layer;
  int x, y;      // top-left corner on the playfield
  RECT hot;      // left -1: ButtonsCalcRects takes it from the layer
  int animated;  // 0: ButtonAnimAtStart always answers 1
  int group;
  int command;   // what a click reports
  int state;
  int enabled;
  FrameRange frames[4];  // normal, hovered, pressed, disabled
  int loops;             // how often the drawn animation came to its end
};

// Process-wide button state.
extern int g_nHotButton;           // the hovered button's index, -1 none
extern HotButton* g_pHotButton;    // and the button
extern POINT g_ptButtonCursor;     // the cursor point of the last hit test
extern int g_nButtonCommand;       // the command of the last click, -1 none
extern int g_nPrevHotButton;       // the previously hovered index
extern int g_nButtonHoverCount;    // calls the same button has stayed hovered
extern int g_bButtonsActive;       // 0 ignores the mouse

void ButtonSetFrames(HotButton* b, int state, int first, int last);
void ButtonSetAllFrames(HotButton* b, int first, int last);
void ButtonCopyFrames(const HotButton* from, HotButton* to);
void ButtonsCalcRects(HotButton* buttons, int count);
int ButtonAnimAtStart(const HotButton* b);
void ButtonReset(HotButton* b);
void ButtonsResetAll(HotButton* buttons, int count);
void ButtonsResetGroup(HotButton* buttons, int count, int group, int exceptCommand);
void ButtonsToggleLatched(HotButton* buttons, int count);
void ButtonPress(HotButton* b);
void ButtonDisable(HotButton* b, int show);
void ButtonsHitTest(HotButton* buttons, int count);
void ButtonsHover(HotButton* buttons, int count);
void ButtonsClick(HotButton* buttons);
// mode 1 polls the input first; any mode but 2 forgets the last click; mode 0 (or buttons not
// active) flushes the input instead of reading the mouse.
void ButtonsUpdate(SmkLayer* dest, HotButton* buttons, int count, int mode);
void ButtonsDraw(SmkLayer* dest, HotButton* buttons, int count);
void ButtonsDrawStill(SmkLayer* dest, HotButton* buttons, int count);
