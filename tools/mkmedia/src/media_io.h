#pragma once
// Files of the placeholder media: 8-bit palettized BMP pictures, ICO icons, 8-bit mono WAV
// sounds, and the colour reduction that turns drawn art into 256-colour pictures.
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mkmedia {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A picture of palette indices, top row first.
struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<Rgb, 256> palette{};
};

// Colour counts of many pictures, so that several of them can share one palette.
class ColourSet {
 public:
  // Adds the opaque pixels (alpha >= 128) of an image.
  void add(const QImage& image);
  // A median-cut palette of at most `count` colours for everything added; afterwards map()
  // gives the entry that stands for a colour (first + the box it fell into). Colours never
  // added map to the nearest entry.
  void build(int count, int first);
  const std::vector<Rgb>& colours() const { return colours_; }
  std::uint8_t map(QRgb colour) const;
  // After build(): moves the entry that stands for colour to palette index `index` (the two
  // entries change places; map() follows).
  void place(QRgb colour, int index);
  int first() const { return first_; }

 private:
  static int Bin(QRgb c) { return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3); }
  std::vector<std::uint32_t> count_ = std::vector<std::uint32_t>(32768, 0);
  std::vector<std::uint64_t> sum_ = std::vector<std::uint64_t>(32768 * 3, 0);
  std::vector<std::int16_t> index_;  // bin -> palette entry, -1 for an empty bin
  std::vector<Rgb> colours_;
  int first_ = 0;
};

// An image reduced to its own 256 colours.
Indexed Reduce(const QImage& image);
// An image drawn with a shared palette: pixels with alpha below 128 get index 0 when
// `transparentZero`, every other pixel its colour's entry.
Indexed Map(const QImage& image, const ColourSet& set, bool transparentZero);

// `rle`: run-length coded (BI_RLE8) when that is smaller, for large pictures with flat areas.
bool WriteBmp8(const Indexed& picture, const std::string& path, bool rle = false);
// Icon images (square, 32-bit with their transparency) in one ICO file.
bool WriteIco(const std::vector<QImage>& images, const std::string& path);
// Samples in -1..1, written as 8-bit unsigned mono PCM.
bool WriteWav8(const std::vector<float>& samples, int rate, const std::string& path);
// Float samples as 8-bit unsigned bytes (the WAV and clip audio form).
std::vector<std::uint8_t> ToPcm8(const std::vector<float>& samples);

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace mkmedia
