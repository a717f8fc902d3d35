// The per-frame draw list: up to 100 items kept in a chain ordered by priority, then by y key
// (a sprite's bottom row, so lower sprites are drawn later, on top).
#include "saver/layer/saver_layer.h"

namespace {

DrawItem s_items[kDrawListSize];
DrawItem* s_head;
int s_count;

// Ties go by this exact walk: before a head it does not follow, else after the last item of
// its priority whose y key is not greater than its own once the walk is among them.
void Insert(DrawItem* item) {
  DrawItem* head = s_head;
  if (!head || item->priority < head->priority || (item->priority == head->priority && item->yKey <= head->yKey)) {
    item->next = head;
    s_head = item;
    return;
  }
  DrawItem* cursor = head;
  for (;;) {
    DrawItem* s = cursor->next;
    if (!s || s->priority > item->priority || (s->priority == item->priority && s->yKey >= item->yKey)) break;
    if (s->priority == item->priority) {  // and a smaller y key
      cursor = s;
      while (cursor->next && cursor->next->priority == item->priority && cursor->next->yKey <= item->yKey)
        cursor = cursor->next;
      break;
    }
    cursor = s;  // a lower priority
  }
  item->next = cursor->next;
  cursor->next = item;
}

}  // namespace

void DrawListRun(int flag, int anchor) {
  if (flag == 0) {
    s_head = nullptr;
    s_count = 0;
    return;
  }
  if (flag != 1) return;
  for (DrawItem* it = s_head; it; it = it->next) {
    switch (it->kind) {
      case DRAW_ANIM: SmkLayerDrawAnim(it->dest, it->source, it->x, it->y, anchor, it->range); break;
      case DRAW_CROPPED:
        if (it->source)
          SmkLayerDrawCropped(it->dest, it->source, it->x, it->y, anchor, SmkLayerScaleX(it->source),
                              SmkLayerScaleY(it->source));
        break;
      case DRAW_FRAME: SmkLayerDraw(it->dest, it->source, it->x, it->y, anchor, it->frame); break;
      default: break;
    }
  }
}

DrawItem* DrawListAdd(int kind, int yKey, int priority, SmkLayer* dest, SmkLayer* source, int x, int y,
                      FrameRange* range, int spare1, int frame, int spare2) {
  if (s_count >= kDrawListSize) return nullptr;
  DrawItem* item = &s_items[s_count++];
  item->dest = dest;
  item->source = source;
  item->x = x;
  item->y = y;
  item->frame = frame;
  item->range = range;
  item->spare1 = spare1;
  item->kind = kind;
  item->spare2 = spare2;
  item->priority = priority;
  item->yKey = yKey;
  item->next = nullptr;
  Insert(item);
  return item;
}

const DrawItem* DrawListHead() { return s_head; }
int DrawListCount() { return s_count; }
