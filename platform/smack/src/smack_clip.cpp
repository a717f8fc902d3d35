// The clip calls: open, frame stepping, decoding into the caller's buffer, timing, colour
// remapping and the clip's sound.
#include <algorithm>
#include <cstring>
#include <new>
#include <set>

#include "platform/smack/src/smack_internal.h"
#include "win_file.h"

namespace smack {
namespace {

// Files up to this many pixels over all their frames are decoded whole when opened.
constexpr std::size_t kDecodeWholeLimit = 8u << 20;

HDIGDRIVER g_driver = nullptr;
std::set<Smack*>& OpenClips() {
  static std::set<Smack*> clips;
  return clips;
}

// Fills the cache with each frame's picture, palette and sound, including frames that failed,
// which take whatever the decoder then holds. The decoder ends with this call, so the caller may
// close the file afterwards.
bool DecodeWhole(SmackState* s, unsigned trackBits) {
  Decoder dec(s->file, s->info, trackBits);
  if (!dec.Open()) return false;
  for (int t = 0; t < kTracks; ++t) s->formats[t] = dec.Format(t);
  int lastGood = -1;
  s->cache.resize(static_cast<std::size_t>(s->info.completeFrames));
  for (int k = 0; k < s->info.completeFrames; ++k) {
    if (dec.DecodeTo(k)) lastGood = k;
    CachedFrame& cf = s->cache[static_cast<std::size_t>(k)];
    cf.pixels = dec.Pixels();
    cf.palette = dec.Palette();
    for (int t = 0; t < kTracks; ++t) cf.audio[t] = dec.Audio(t);
  }
  // If frames 0 to 2 decode and 3 and 4 fail, the clip has 3 frames; a failure followed by a good
  // frame is kept. completeFrames must match the cache, because Frames comes from it and bounds
  // the index.
  if (lastGood < 0) return false;
  // A file that stops decoding ends at its last good frame.
  s->cache.resize(static_cast<std::size_t>(lastGood) + 1);
  s->info.completeFrames = lastGood + 1;
  return true;
}

// For a streamed clip these three accessors ignore frame and give what the decoder holds, so the
// wanted frame must be decoded first.
const std::uint8_t* PixelsOf(const SmackState* s, int frame) {
  return s->decoder ? s->decoder->Pixels().data() : s->cache[static_cast<std::size_t>(frame)].pixels.data();
}
const std::array<std::uint8_t, 768>& PaletteOf(const SmackState* s, int frame) {
  return s->decoder ? s->decoder->Palette() : s->cache[static_cast<std::size_t>(frame)].palette;
}
const std::vector<std::uint8_t>& AudioOf(const SmackState* s, int frame, int track) {
  return s->decoder ? s->decoder->Audio(track) : s->cache[static_cast<std::size_t>(frame)].audio[track];
}

void CopyOut(const SmackState* s, const std::uint8_t* px) {
  if (!s->dest || s->left >= s->pitch) return;
  const unsigned w = s->info.width, h = s->info.height;
  // Cuts the row at the pitch so that it cannot run into the next one: width 320 at left 600 with
  // pitch 640 copies 40 pixels.
  const unsigned cols = std::min(w, s->pitch - s->left);
  for (unsigned y = 0; y < h; ++y) {
    const unsigned row = s->top + y;
    if (row >= s->height) break;
    const unsigned phys = s->reversed ? s->height - 1 - row : row;
    std::uint8_t* out = s->dest + static_cast<std::size_t>(phys) * s->pitch + s->left;
    const std::uint8_t* in = px + static_cast<std::size_t>(y) * w;
    if (s->remapOn) {
      for (unsigned x = 0; x < cols; ++x) out[x] = s->remap[in[x]];
    } else {
      std::memcpy(out, in, cols);
    }
  }
}

}  // namespace

HDIGDRIVER SoundDriver() { return g_driver; }
void RegisterClip(Smack* smk) { OpenClips().insert(smk); }
void UnregisterClip(Smack* smk) { OpenClips().erase(smk); }

}  // namespace smack

using namespace smack;

Smack* SmackOpen(const char* name, unsigned flags, unsigned /*extraBuf*/) {
  if (!name || !*name) return nullptr;
  std::FILE* file = win_fopen(name, "rb");
  if (!file) return nullptr;
  auto* s = new (std::nothrow) SmackState;
  if (!s) {
    std::fclose(file);
    return nullptr;
  }
  s->file = file;
  // The decoder works on the open file, so it goes before the file is closed.
  auto fail = [&]() -> Smack* {
    s->decoder.reset();
    std::fclose(s->file);
    delete s;
    return nullptr;
  };
  if (!ReadFileInfo(file, &s->info)) return fail();

  // Tracks asked for, present in the file, and with somewhere to play.
  unsigned trackBits = 0;
  // Shifting SMACKTRACK1 by t gives the flag of track t + 1, while trackBits counts from bit 0.
  // Without a driver no track is requested.
  if (g_driver)
    for (int t = 0; t < kTracks; ++t)
      if ((flags & (SMACKTRACK1 << t)) && s->info.trackRate[t]) trackBits |= 1u << t;

  const std::size_t total = static_cast<std::size_t>(s->info.width) * s->info.height *
                            static_cast<std::size_t>(s->info.completeFrames);
  // 320 x 200 with 100 frames is 6,400,000 pixels and is cached; 640 x 480 with 30 frames is
  // 9,216,000 and is streamed. A null file later tells SmackClose that it is already closed.
  if (total <= kDecodeWholeLimit) {
    if (!DecodeWhole(s, trackBits)) return fail();
    std::fclose(s->file);
    s->file = nullptr;
  } else {
    s->decoder = std::make_unique<Decoder>(file, s->info, trackBits);
    // Frame 0 is decoded now because its palette is reported below; the first SmackDoFrame then
    // finds it held.
    if (!s->decoder->Open() || !s->decoder->DecodeTo(0)) return fail();
    for (int t = 0; t < kTracks; ++t) s->formats[t] = s->decoder->Format(t);
  }

  for (int t = 0; t < kTracks; ++t) {
    const TrackFormat& tf = s->formats[t];
    if (tf.rate > 0) s->feeds[t] = MssFeedOpen(g_driver, tf.rate, tf.bits, tf.channels);
  }

  auto* smk = new Smack{};
  smk->Width = static_cast<int>(s->info.width);
  smk->Height = static_cast<int>(s->info.height);
  smk->Frames = s->info.completeFrames;
  smk->FrameNum = 0;
  s->reported = PaletteOf(s, 0);
  std::memcpy(smk->Palette, s->reported.data(), 768);
  smk->NewPalette = (s->info.types[0] & 1) ? 1 : 0;
  smk->PalType = 0;
  s->interval = std::chrono::microseconds(s->info.usPerFrame);
  // 66,667 microseconds becomes 67 ms, and 300 becomes 1 rather than 0. The clock uses the
  // unrounded interval, so rounding does not add up over the clip.
  smk->MSPerFrame = static_cast<int>(std::max<std::int64_t>(1, (s->info.usPerFrame + 500) / 1000));
  smk->state = s;
  RegisterClip(smk);
  return smk;
}

void SmackClose(Smack* smk) {
  if (!smk) return;
  // Leaves the set first, as SmackSoundCheck goes through the state and feeds of each clip in it.
  UnregisterClip(smk);
  SmackState* s = smk->state;
  if (s) {
    for (auto& feed : s->feeds) {
      MssFeedClose(feed);
      feed = nullptr;
    }
    s->decoder.reset();
    if (s->file) std::fclose(s->file);
    delete s;
  }
  delete smk;
}

void SmackToBuffer(Smack* smk, unsigned left, unsigned top, unsigned pitch, unsigned height,
                   void* buf, unsigned flags) {
  if (!smk || !smk->state) return;
  SmackState* s = smk->state;
  // Only the pointer is kept: the buffer must stay valid for every later SmackDoFrame until
  // another call replaces it.
  s->dest = static_cast<std::uint8_t*>(buf);
  s->left = left;
  s->top = top;
  s->pitch = pitch;
  s->height = height;
  s->reversed = (flags & SMACKBUFFERREVERSED) != 0;
}

unsigned SmackDoFrame(Smack* smk) {
  if (!smk || !smk->state) return 1;
  SmackState* s = smk->state;
  const int target = std::clamp(smk->FrameNum, 0, smk->Frames - 1);
  smk->FrameNum = target;
  bool ok = true;
  if (s->decoder) {
    Decoder& dec = *s->decoder;
    // A frame already held is not decoded again. Decoding only runs forward, so a target before
    // Next needs a restart: going to frame 4 when Next is 10 starts over from frame 0.
    if (dec.Held() != target) {
      if (target < dec.Next()) dec.Restart();
      dec.DecodeTo(target);
    }
    ok = dec.HeldOk();
  }

  const auto& pal = PaletteOf(s, target);
  // Compared before reported is replaced. The comparison also catches a jump past a frame that
  // changed the palette.
  smk->NewPalette = ((s->info.types[static_cast<std::size_t>(target)] & 1) || pal != s->reported) ? 1 : 0;
  s->reported = pal;
  std::memcpy(smk->Palette, pal.data(), 768);
  // The remap table fits one palette only, so it is dropped before the pixels are copied and stays
  // off until SmackColorRemapWithTrans is called again.
  if (s->remapOn && pal != s->remapFor) s->remapOn = false;

  CopyOut(s, PixelsOf(s, target));

  // Sound plays on only when the clip plays on.
  const bool onward = target != s->lastShown && (target == s->lastShown + 1 || target == 0);
  if (onward)
    for (int t = 0; t < kTracks; ++t)
      if (s->feeds[t]) {
        const auto& pcm = AudioOf(s, target, t);
        if (!pcm.empty()) MssFeedWrite(s->feeds[t], pcm.data(), pcm.size());
      }
  s->lastShown = target;

  if (!s->clockRunning) {
    s->clockRunning = true;
    s->due = std::chrono::steady_clock::now();
  }
  return ok ? 0 : 1;
}

void SmackNextFrame(Smack* smk) {
  if (!smk || !smk->state) return;
  SmackState* s = smk->state;
  smk->FrameNum = smk->FrameNum + 1 >= smk->Frames ? 0 : smk->FrameNum + 1;
  if (s->clockRunning) {
    // With a 100 ms interval, being 50 ms late leaves due in the past, so the next wait is
    // shorter. At 150 ms late the clock restarts from now, and the lost time is given up.
    s->due += s->interval;
    const auto now = std::chrono::steady_clock::now();
    if (now - s->due > s->interval) s->due = now;
  }
}

void SmackGoto(Smack* smk, unsigned frame) {
  if (!smk || !smk->state) return;
  const unsigned n = std::clamp<unsigned>(frame, 1u, static_cast<unsigned>(smk->Frames));
  smk->FrameNum = static_cast<int>(n) - 1;
  // The next SmackDoFrame starts the clock afresh, so time spent before the jump does not count as
  // delay.
  smk->state->clockRunning = false;
}

unsigned SmackWait(Smack* smk) {
  if (!smk || !smk->state || !smk->state->clockRunning) return 0;
  return std::chrono::steady_clock::now() < smk->state->due ? 1 : 0;
}

void SmackColorRemapWithTrans(Smack* smk, const RGBQUAD* palette, unsigned numColors,
                              unsigned /*palType*/, unsigned transIndex) {
  if (!smk || !smk->state || !palette) return;
  SmackState* s = smk->state;
  const unsigned n = numColors == 0 || numColors > 256 ? 256 : numColors;
  // Uses the palette last reported by SmackOpen or SmackDoFrame, not the caller's view in
  // smk->Palette, which could have been edited.
  const std::uint8_t* clip = s->reported.data();
  for (unsigned i = 0; i < 256; ++i) {
    if (i == transIndex) {
      s->remap[i] = static_cast<std::uint8_t>(i);
      continue;
    }
    const int r = clip[i * 3], g = clip[i * 3 + 1], b = clip[i * 3 + 2];
    if (i < n && palette[i].rgbRed == r && palette[i].rgbGreen == g && palette[i].rgbBlue == b) {
      s->remap[i] = static_cast<std::uint8_t>(i);
      continue;
    }
    // Picks the smallest squared distance: for a difference of 3 in red (9) against 4 in green
    // (16), red wins. On a tie the lower index stays.
    int best = -1;
    long bestDist = 0;
    for (unsigned j = 0; j < n; ++j) {
      if (j == transIndex) continue;
      const long dr = palette[j].rgbRed - r, dg = palette[j].rgbGreen - g, db = palette[j].rgbBlue - b;
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < bestDist) {
        best = static_cast<int>(j);
        bestDist = d;
      }
    }
    // No candidate is left when numColors is 1 and transIndex is 0; the colour then keeps its
    // index.
    s->remap[i] = static_cast<std::uint8_t>(best < 0 ? i : best);
  }
  s->remapFor = s->reported;
  s->remapOn = true;
}

void SmackSoundUseMSS(HDIGDRIVER driver) { smack::g_driver = driver; }

unsigned SmackSoundCheck() {
  // state is used unchecked because SmackOpen sets it before registering the clip.
  for (Smack* smk : OpenClips())
    for (MssFeed* feed : smk->state->feeds)
      if (feed && MssFeedQueued(feed) > 0) return 1;
  return 0;
}
