#pragma once
// Small sprite files for the saver's tests, written with the Smacker writer: every pixel of
// every frame is known (index 0 where the sprite is clear), so what a draw leaves can be
// checked against arithmetic pixel by pixel. Sizes should be multiples of 4.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/smkwrite/smkwrite.h"

namespace spriteclips {

using Pixels = std::vector<std::uint8_t>;

// A pattern with clear pixels on every third diagonal and distinct indices elsewhere; frame f
// shifts the indices so that frames differ.
inline int PatternValue(int f, int x, int y) {
  if ((x + y) % 3 == 0) return 0;
  return (x + 8 * y + 40 * f) % 250 + 1;
}

inline Pixels Make(int w, int h, const std::function<int(int, int)>& value) {
  Pixels px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(value(x, y));
  return px;
}

inline Pixels Pattern(int w, int h, int f) {
  return Make(w, h, [f](int x, int y) { return PatternValue(f, x, y); });
}

// A palette where entry i is (i, 255 - i, i / 2) in 6-bit steps (so each entry differs).
inline std::array<std::uint8_t, 768> Palette6() {
  std::array<std::uint8_t, 768> p{};
  for (int i = 0; i < 256; ++i) {
    p[i * 3] = static_cast<std::uint8_t>((i * 63) / 255);
    p[i * 3 + 1] = static_cast<std::uint8_t>(((255 - i) * 63) / 255);
    p[i * 3 + 2] = static_cast<std::uint8_t>((i * 31) / 255);
  }
  return p;
}

// Writes the frames (each w * h indices) as a clip; false when it cannot.
inline bool Write(const std::string& path, int w, int h, const std::vector<Pixels>& frames,
                  const std::array<std::uint8_t, 768>& palette6 = Palette6()) {
  smkwrite::Clip clip;
  clip.width = w;
  clip.height = h;
  clip.frameRate = 100;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    smkwrite::Frame fr;
    fr.pixels = frames[k];
    fr.hasPalette = k == 0;
    fr.palette6 = palette6;
    clip.frames.push_back(std::move(fr));
  }
  return smkwrite::WriteFile(clip, path);
}

// n frames of the pattern.
inline bool WritePattern(const std::string& path, int w, int h, int n) {
  std::vector<Pixels> frames;
  for (int f = 0; f < n; ++f) frames.push_back(Pattern(w, h, f));
  return Write(path, w, h, frames);
}

}  // namespace spriteclips
