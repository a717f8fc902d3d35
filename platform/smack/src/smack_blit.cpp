// Blits of a buffer to a DC through its palette; a direct buffer keeps its last blit so that
// a new palette shows on screen at once, as palette animation on a palettized display does.
#include <algorithm>

#include "smack_internal.h"

namespace smack {

void BlitPart(SmackBuf* sbuf, HDC dc, int x, int y, int subX, int subY, int subWidth, int subHeight) {
  if (!sbuf || !dc || !sbuf->Buffer) return;
  // The part inside the buffer.
  if (subX < 0) { x -= subX; subWidth += subX; subX = 0; }
  if (subY < 0) { y -= subY; subHeight += subY; subY = 0; }
  subWidth = std::min(subWidth, sbuf->Width - subX);
  subHeight = std::min(subHeight, sbuf->Height - subY);
  if (subWidth <= 0 || subHeight <= 0) return;
  int w = subWidth, h = subHeight;
  if (sbuf->ZoomWidth && sbuf->ZoomHeight) {
    w = static_cast<int>(static_cast<long long>(subWidth) * sbuf->ZoomWidth / sbuf->Width);
    h = static_cast<int>(static_cast<long long>(subHeight) * sbuf->ZoomHeight / sbuf->Height);
  }
  PalettedInfo bi;
  FillInfo(&bi, sbuf);
  // A bottom-up picture counts its source rows from the bottom.
  const int sy = sbuf->Reversed ? sbuf->Height - subY - subHeight : subY;
  StretchDIBits(dc, x, y, w, h, subX, sy, subWidth, subHeight, sbuf->Buffer, AsInfo(&bi), DIB_RGB_COLORS,
                SRCCOPY);
}

}  // namespace smack

void SmackBufferBlit(SmackBuf* sbuf, HDC dc, int x, int y, int subX, int subY, int subWidth,
                     int subHeight) {
  if (!sbuf) return;
  smack::BlitPart(sbuf, dc, x, y, subX, subY, subWidth, subHeight);
  if (sbuf->BlitType == static_cast<int>(SMACKBLIT_DIRECT) && sbuf->state && dc) {
    SmackBufState* st = sbuf->state;
    st->blitted = true;
    st->blitDC = dc;
    st->blitX = x;
    st->blitY = y;
    st->blitSubX = subX;
    st->blitSubY = subY;
    st->blitW = subWidth;
    st->blitH = subHeight;
  }
}
