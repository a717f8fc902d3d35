#pragma once
// Clips for the codec's tests, made with the writer: every frame's picture and palette are
// known, so what the codec gives back can be compared exactly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/smkwrite/smkwrite.h"

namespace clips {

// A picture that differs from frame to frame: diagonal bands, a frame-numbered block at the
// top-left and noise in one corner (so fills, full blocks and skips all occur).
inline std::vector<std::uint8_t> Picture(int w, int h, int frame) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
  std::uint32_t seed = 2463534242u + static_cast<std::uint32_t>(frame) * 7919u;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t v;
      if (x < 8 && y < 8) {
        v = static_cast<std::uint8_t>(frame + 1);
      } else if (x >= w - w / 4 && y >= h - h / 4) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        v = static_cast<std::uint8_t>(seed);
      } else {
        v = static_cast<std::uint8_t>(((x + y) / 8 + frame * 3) % 40 + 20);
      }
      px[static_cast<std::size_t>(y) * w + x] = v;
    }
  return px;
}

inline std::array<std::uint8_t, 768> Palette6(int seed) {
  std::array<std::uint8_t, 768> p{};
  for (int i = 0; i < 768; ++i) p[i] = static_cast<std::uint8_t>((i * 7 + seed * 13 + i / 3 * seed) % 64);
  return p;
}

inline std::array<std::uint8_t, 768> Expand(const std::array<std::uint8_t, 768>& p6) {
  std::array<std::uint8_t, 768> p{};
  for (int i = 0; i < 768; ++i) p[i] = smkwrite::Expand6(p6[i]);
  return p;
}

// frames frames of w x h; a palette record on every frame listed in palettes (frame 0 always).
inline smkwrite::Clip Make(int w, int h, int frames, std::vector<int> palettes = {0},
                           std::int32_t frameRate = 40) {
  smkwrite::Clip clip;
  clip.width = w;
  clip.height = h;
  clip.frameRate = frameRate;
  for (int f = 0; f < frames; ++f) {
    smkwrite::Frame fr;
    fr.pixels = Picture(w, h, f);
    for (int p : palettes)
      if (p == f || f == 0) {
        fr.hasPalette = true;
        fr.palette6 = Palette6(f + 1);
      }
    clip.frames.push_back(std::move(fr));
  }
  return clip;
}

// The palette in effect at each frame, 8-bit.
inline std::vector<std::array<std::uint8_t, 768>> Palettes(const smkwrite::Clip& clip) {
  std::vector<std::array<std::uint8_t, 768>> out;
  std::array<std::uint8_t, 768> cur{};
  for (const auto& fr : clip.frames) {
    if (fr.hasPalette) cur = Expand(fr.palette6);
    out.push_back(cur);
  }
  return out;
}

}  // namespace clips
