/*
 * Turns drawn images and float samples into the bytes of BMP, ICO and WAV files. For a palettized
 * picture, pixels are first counted in a ColourSet with add, build then derives the palette and
 * the bin table, and Map looks pixels up in them to give an Indexed for WriteBmp8; Reduce runs
 * that chain for one image. The order matters: colours added after build do not affect the palette
 * until build runs again. Icons and sounds skip the palette. The three format writers assemble the
 * file in memory and hand it to WriteBytes, whose result they return.
 */
#include "tools/mkmedia/src/media_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace mkmedia {

namespace {

// Low byte first, the order that BMP, ICO and WAV headers require whatever the host's own byte
// order. Bits above 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Takes one 5-bit channel out of a bin number as packed by ColourSet::Bin: c = 0 shifts by 10 for
// red, 1 by 5 for green, 2 by 0 for blue.
int Channel(int bin, int c) { return (bin >> (10 - 5 * c)) & 31; }

}  // namespace

void ColourSet::add(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width();) {
      const QRgb c = row[x];
      // Equal neighbours are counted as one run, so flat areas cost a single table update.
      int run = 1;
      while (x + run < img.width() && row[x + run] == c) ++run;
      x += run;
      if (qAlpha(c) < 128) continue;
      const int b = Bin(c);
      count_[b] += static_cast<std::uint32_t>(run);
      // The sums keep the full 8-bit values although bins hold only 5 bits a channel, so build can
      // average back to a precise colour.
      sum_[b * 3] += static_cast<std::uint64_t>(qRed(c)) * run;
      sum_[b * 3 + 1] += static_cast<std::uint64_t>(qGreen(c)) * run;
      sum_[b * 3 + 2] += static_cast<std::uint64_t>(qBlue(c)) * run;
    }
  }
}

// Starts from one box holding every used bin and keeps splitting until there are count boxes or
// none can be split. The counts stay untouched, so it can run again with other limits. first +
// count must not exceed 256, because map returns the entry as one byte.
void ColourSet::build(int count, int first) {
  first_ = first;
  std::vector<int> bins;
  for (int b = 0; b < 32768; ++b)
    if (count_[b]) bins.push_back(b);
  // pixels, extent and axis are derived from bins and go stale when bins change, so measure has to
  // follow each change.
  struct Box {
    std::vector<int> bins;
    std::uint64_t pixels = 0;
    int extent = 0;
    int axis = 0;
  };
  auto measure = [&](Box& box) {
    box.pixels = 0;
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    for (int b : box.bins) {
      box.pixels += count_[b];
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], Channel(b, c));
        hi[c] = std::max(hi[c], Channel(b, c));
      }
    }
    // Starting below zero makes the first channel always set an axis, even in a one-bin box whose
    // extent is 0. With the weights, a green range of 9 (45) beats a red range of 11 (44).
    box.extent = -1;
    for (int c = 0; c < 3; ++c) {
      // Green counts a little more, as the eye does.
      int e = (hi[c] - lo[c]) * (c == 1 ? 5 : 4);
      if (e > box.extent) {
        box.extent = e;
        box.axis = c;
      }
    }
  };
  std::vector<Box> boxes;
  if (!bins.empty()) {
    boxes.push_back(Box{bins});
    measure(boxes.back());
  }
  while (static_cast<int>(boxes.size()) < count) {
    int best = -1;
    std::uint64_t bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].bins.size() < 2 || boxes[i].extent <= 0) continue;
      // Weighs population against spread: 1000 pixels with extent 8 score 8000, so 300 pixels with
      // extent 40, scoring 12000, are split first.
      std::uint64_t score = boxes[i].pixels * static_cast<std::uint64_t>(boxes[i].extent);
      if (best < 0 || score > bestScore) {
        best = static_cast<int>(i);
        bestScore = score;
      }
    }
    // Every box is down to a single bin, so the palette ends up with fewer than count colours.
    if (best < 0) break;
    Box& box = boxes[best];
    const int axis = box.axis;
    // Ties fall back to the bin number because std::sort is not stable; the same input therefore
    // always gives the same palette.
    std::sort(box.bins.begin(), box.bins.end(), [axis](int a, int b) {
      int ca = Channel(a, axis), cb = Channel(b, axis);
      return ca != cb ? ca < cb : a < b;
    });
    // Looks for the cut where the first part holds half the pixels, not half the bins. With counts
    // 10, 1, 1 half is 6, and the cut falls after the first bin. The loop stops before the last
    // bin so that the second part is never empty.
    std::uint64_t half = box.pixels / 2, run = 0;
    size_t cut = 1;
    for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
      run += count_[box.bins[i]];
      cut = i + 1;
      if (run >= half) break;
    }
    // Keep bins of one value on the chosen axis together where the box allows it.
    while (cut < box.bins.size() - 1 &&
           Channel(box.bins[cut], axis) == Channel(box.bins[cut - 1], axis))
      ++cut;
    if (cut >= box.bins.size()) cut = box.bins.size() - 1;
    Box other;
    other.bins.assign(box.bins.begin() + static_cast<long>(cut), box.bins.end());
    box.bins.resize(cut);
    // Both parts are measured before the push_back, since growing the vector can move its elements
    // and leave the reference box dangling.
    measure(box);
    measure(other);
    boxes.push_back(std::move(other));
  }
  index_.assign(32768, -1);
  colours_.clear();
  for (size_t i = 0; i < boxes.size(); ++i) {
    std::uint64_t n = 0, r = 0, g = 0, b = 0;
    for (int bin : boxes[i].bins) {
      n += count_[bin];
      r += sum_[bin * 3];
      g += sum_[bin * 3 + 1];
      b += sum_[bin * 3 + 2];
      index_[bin] = static_cast<std::int16_t>(first + static_cast<int>(i));
    }
    // Adding n / 2 rounds to nearest: two pixels of 200 and 201 sum to 401 and give 201. n cannot
    // be zero, as only bins with a count got into a box.
    colours_.push_back(Rgb{static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                           static_cast<std::uint8_t>((b + n / 2) / n)});
  }
}

// A colour whose bin was counted gets its box's entry straight from the table, even if another
// entry lies closer. Others are searched by weighted distance, the lower entry winning a tie. With
// an empty palette the result is first_.
std::uint8_t ColourSet::map(QRgb colour) const {
  const int b = Bin(colour);
  if (!index_.empty() && index_[b] >= 0) return static_cast<std::uint8_t>(index_[b]);
  int best = 0;
  long bestD = -1;
  for (size_t i = 0; i < colours_.size(); ++i) {
    long dr = qRed(colour) - colours_[i].r, dg = qGreen(colour) - colours_[i].g, db = qBlue(colour) - colours_[i].b;
    long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<std::uint8_t>(first_ + best);
}

// An index outside the palette's range leaves everything unchanged.
void ColourSet::place(QRgb colour, int index) {
  const int from = map(colour);
  const int count = static_cast<int>(colours_.size());
  if (from == index || index < first_ || index >= first_ + count) return;
  std::swap(colours_[static_cast<size_t>(from - first_)], colours_[static_cast<size_t>(index - first_)]);
  // The table is renumbered along with the swapped colours; otherwise counted bins would point at
  // the wrong entry.
  for (std::int16_t& e : index_) {
    if (e == from) e = static_cast<std::int16_t>(index);
    else if (e == index) e = static_cast<std::int16_t>(from);
  }
}

// Palette slots outside the set's range stay black. With transparentZero the set should start at 1
// or higher, or index 0 would stand for a real colour as well.
Indexed Map(const QImage& image, const ColourSet& set, bool transparentZero) {
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  Indexed out;
  out.width = img.width();
  out.height = img.height();
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < set.colours().size(); ++i) out.palette[set.first() + i] = set.colours()[i];
  for (int y = 0; y < out.height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    std::uint8_t* dst = &out.pixels[static_cast<size_t>(y) * out.width];
    QRgb last = 0;
    std::uint8_t lastIndex = 0;
    // A separate flag is needed because 0, the start value of last, is itself a valid pixel. The
    // comparison includes alpha, so a clear and a solid pixel of one colour are not confused.
    bool have = false;
    for (int x = 0; x < out.width; ++x) {
      const QRgb c = row[x];
      if (!have || c != last) {
        lastIndex = transparentZero && qAlpha(c) < 128 ? 0 : set.map(c | 0xFF000000u);
        last = c;
        have = true;
      }
      dst[x] = lastIndex;
    }
  }
  return out;
}

Indexed Reduce(const QImage& image) {
  // RGB32 carries no transparency, so every pixel is counted and Map finds each one's bin in the
  // table.
  const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
  ColourSet set;
  set.add(opaque);
  set.build(256, 0);
  return Map(opaque, set, false);
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Empty input skips fwrite, as data() may then be null.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only then. A failure can leave a partial file behind.
  return std::fclose(f) == 0 && ok;
}

namespace {

// BI_RLE8 rows, bottom row first: runs of one index, literal stretches of three or more.
std::vector<std::uint8_t> Rle8(const Indexed& p) {
  // Example row 5 5 5 7 8 9 9: the run becomes 3 5, the rest the literal 0 4 7 8 9 9. Run and
  // literal lengths stop at 255 to fit their byte.
  std::vector<std::uint8_t> out;
  for (int y = p.height - 1; y >= 0; --y) {
    const std::uint8_t* row = &p.pixels[static_cast<size_t>(y) * p.width];
    int x = 0;
    while (x < p.width) {
      int run = 1;
      while (x + run < p.width && run < 255 && row[x + run] == row[x]) ++run;
      if (run >= 2) {
        out.push_back(static_cast<std::uint8_t>(run));
        out.push_back(row[x]);
        x += run;
        continue;
      }
      int lit = 1;
      while (x + lit < p.width && lit < 255) {
        const int at = x + lit;
        // Only three equal pixels end a literal; a mere pair stays inside, since breaking off for
        // it would save nothing.
        if (at + 2 < p.width && row[at] == row[at + 1] && row[at] == row[at + 2]) break;
        ++lit;
      }
      // After a 0 byte, the values 0, 1 and 2 are escape codes, so one or two pixels are written
      // as runs of length 1 instead.
      if (lit < 3) {
        for (int k = 0; k < lit; ++k) {
          out.push_back(1);
          out.push_back(row[x + k]);
        }
      } else {
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(lit));
        out.insert(out.end(), row + x, row + x + lit);
        // Literal data must fill whole 16-bit words; the pad byte is not part of lit.
        if (lit & 1) out.push_back(0);
      }
      x += lit;
    }
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of line, or of the picture
  }
  return out;
}

}  // namespace

bool WriteBmp8(const Indexed& p, const std::string& path, bool rle) {
  // Rows are padded to a multiple of 4 bytes: width 5 gives 8.
  const std::uint32_t stride = (static_cast<std::uint32_t>(p.width) + 3) & ~3u;
  std::vector<std::uint8_t> coded;
  if (rle) {
    coded = Rle8(p);
    // Falls back to plain rows when coding gains nothing, which also switches the header fields
    // below.
    if (coded.size() >= static_cast<size_t>(stride) * p.height) rle = false;
  }
  const std::uint32_t bits = rle ? static_cast<std::uint32_t>(coded.size()) : stride * static_cast<std::uint32_t>(p.height);
  const std::uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> out;
  out.reserve(offset + bits);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + bits);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(p.width));
  Put32(out, static_cast<std::uint32_t>(p.height));  // bottom-up
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, rle ? 1 : 0);  // BI_RLE8 or BI_RGB
  Put32(out, bits);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);
  // BMP palette entries are stored blue, green, red, then a reserved zero.
  for (const Rgb& c : p.palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  if (rle) {
    out.insert(out.end(), coded.begin(), coded.end());
    return WriteBytes(path, out);
  }
  for (int y = p.height - 1; y >= 0; --y) {
    const std::uint8_t* row = &p.pixels[static_cast<size_t>(y) * p.width];
    out.insert(out.end(), row, row + p.width);
    out.insert(out.end(), stride - static_cast<std::uint32_t>(p.width), 0);
  }
  return WriteBytes(path, out);
}

// Each entry is a bitmap header without the BMP file header, then 32-bit colour rows, then a 1-bit
// mask, both bottom row first. The images must fit the one-byte sizes of the directory.
bool WriteIco(const std::vector<QImage>& images, const std::string& path) {
  std::vector<std::vector<std::uint8_t>> entries;
  for (const QImage& source : images) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    std::vector<std::uint8_t> e;
    Put32(e, 40);
    Put32(e, static_cast<std::uint32_t>(w));
    Put32(e, static_cast<std::uint32_t>(h * 2));  // colour and mask
    Put16(e, 1);
    Put16(e, 32);
    Put32(e, 0);
    // Mask rows are padded to 32 bits: width 48 needs 8 bytes.
    const std::uint32_t maskStride = ((static_cast<std::uint32_t>(w) + 31) / 32) * 4;
    Put32(e, static_cast<std::uint32_t>(w * h * 4) + maskStride * static_cast<std::uint32_t>(h));
    Put32(e, 0);
    Put32(e, 0);
    Put32(e, 0);
    Put32(e, 0);
    for (int y = h - 1; y >= 0; --y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        e.push_back(static_cast<std::uint8_t>(qBlue(row[x])));
        e.push_back(static_cast<std::uint8_t>(qGreen(row[x])));
        e.push_back(static_cast<std::uint8_t>(qRed(row[x])));
        e.push_back(static_cast<std::uint8_t>(qAlpha(row[x])));
      }
    }
    for (int y = h - 1; y >= 0; --y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      // A set bit marks a transparent pixel, with the leftmost pixel in the highest bit.
      std::vector<std::uint8_t> line(maskStride, 0);
      for (int x = 0; x < w; ++x)
        if (qAlpha(row[x]) < 128) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      e.insert(e.end(), line.begin(), line.end());
    }
    entries.push_back(std::move(e));
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(images.size()));
  // Image data begins after the 6-byte header and 16 bytes per image, so at 38 for two. The
  // entries are appended in the same order, which keeps these offsets right.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // The remainder stores 256 as 0, which is how the format expresses that size.
    out.push_back(static_cast<std::uint8_t>(images[i].width() % 256));
    out.push_back(static_cast<std::uint8_t>(images[i].height() % 256));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(entries[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(entries[i].size());
  }
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return WriteBytes(path, out);
}

std::vector<std::uint8_t> ToPcm8(const std::vector<float>& samples) {
  std::vector<std::uint8_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = std::clamp(samples[i], -1.0f, 1.0f);
    // Silence is 128, -1 gives 1 and 1 gives 255, so 0 is not reached; 0.5 gives 191.5, rounded to
    // 192.
    int s = static_cast<int>(std::lround(128.0f + v * 127.0f));
    out[i] = static_cast<std::uint8_t>(std::clamp(s, 0, 255));
  }
  return out;
}

bool WriteWav8(const std::vector<float>& samples, int rate, const std::string& path) {
  const std::vector<std::uint8_t> pcm = ToPcm8(samples);
  const std::uint32_t n = static_cast<std::uint32_t>(pcm.size());
  // RIFF chunks are aligned to even lengths. Three samples give a data size of 3, a RIFF size of
  // 40 and a file of 48 bytes: the pad counts in the outer size but not in the data chunk's own.
  const std::uint32_t pad = n & 1;
  std::vector<std::uint8_t> out;
  out.reserve(44 + n + pad);
  for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 36 + n + pad);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate));  // bytes per second
  Put16(out, 1);
  Put16(out, 8);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, n);
  out.insert(out.end(), pcm.begin(), pcm.end());
  // The pad byte has the value of silence.
  if (pad) out.push_back(0x80);
  return WriteBytes(path, out);
}

}  // namespace mkmedia
