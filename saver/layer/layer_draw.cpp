// Transparent draws of a layer's frames: a given frame, the current frame of a range (which
// then advances), a cropped part, and the decoder's next frame.
#include "saver/layer/layer_internal.h"

using namespace saverlayer;

// Frame -1 draws nothing, and frame 0 skips the seek and decode, so it copies whatever picture the
// buffer already holds. A null destination is tested only after the decode, so such a call still
// moves the clip to the frame.
void SmkLayerDraw(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, int frame) {
  if (!IsOpen(source) || frame == -1) return;
  Origin(anchor, source->width, source->height, &x, &y);
  if (source->clip && frame != 0) {
    SmackGoto(source->clip, static_cast<unsigned>(frame));
    SmackDoFrame(source->clip);
  }
  if (!dest) return;
  Rect src;
  if (ClipTo(dest, source->width, source->height, &x, &y, &src)) CopyTrans(dest, source, src, x, y);
}

// Returns 1 when a pass ends or there is nothing to play, else 0. For a range 3 to 5 starting at
// 3, three calls draw 3, 4 and 5 and return 0, 0, 1, leaving current back at 3. The range advances
// even when the destination is null or the picture is clipped away.
int SmkLayerDrawAnim(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, FrameRange* range) {
  if (!IsOpen(source) || !range || range->current == -1) return 1;
  Origin(anchor, source->width, source->height, &x, &y);
  Smack* clip = source->clip;
  if (clip) {
    if (range->first != range->last) {
      // Playing on from the frame decoded last needs no seek.
      if (range->current == range->first || clip->FrameNum + 1 != range->current)
        SmackGoto(clip, static_cast<unsigned>(range->current));
      SmackDoFrame(clip);
    } else if (clip->FrameNum != range->current) {
      // A one-frame range is decoded only when the clip stands elsewhere; otherwise the buffer is
      // drawn again as it is.
      SmackGoto(clip, static_cast<unsigned>(range->current));
      SmackDoFrame(clip);
      SmackNextFrame(clip);
    }
  }
  Rect src;
  if (dest && ClipTo(dest, source->width, source->height, &x, &y, &src)) CopyTrans(dest, source, src, x, y);
  if (range->current < range->last) {
    if (clip) SmackNextFrame(clip);
    ++range->current;
    return 0;
  }
  range->current = range->first;
  return 1;
}

// The factors cut the area and do not shrink the picture: a 200 pixel wide source at 0.25 gives 50
// columns at full size, and the anchor applies to that cut size. No frame is decoded here.
void SmkLayerDrawCropped(SmkLayer* dest, SmkLayer* source, int x, int y, int anchor, float fx, float fy) {
  if (!IsOpen(source) || fx > 1.0f || fy > 1.0f) return;
  int w = source->width, h = source->height;
  if (fx != 1.0f) w = static_cast<int>(fx * static_cast<float>(source->width));
  if (fy != 1.0f) h = static_cast<int>(fy * static_cast<float>(source->height));
  Origin(anchor, w, h, &x, &y);
  Rect src;
  if (ClipTo(dest, w, h, &x, &y, &src)) CopyTrans(dest, source, src, x, y);
}

int SmkLayerDrawNext(SmkLayer* dest, SmkLayer* source, int x, int y) {
  if (!IsOpen(source)) return 1;
  Smack* clip = source->clip;
  if (clip) SmackDoFrame(clip);
  Rect src;
  if (ClipTo(dest, source->width, source->height, &x, &y, &src)) CopyTrans(dest, source, src, x, y);
  // The last frame is not stepped past, so further calls decode it again and keep returning 1. A
  // layer without a clip is done after one draw.
  if (!clip || clip->FrameNum >= clip->Frames - 1) return 1;
  SmackNextFrame(clip);
  return 0;
}
