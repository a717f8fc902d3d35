/*
 * Encodes a clip of 8-bit frames as an SMK2 file in memory and saves it to disk. Encode works in
 * two passes, since the file holds one set of Huffman trees ahead of its frames. The first pass
 * has Tokenize turn the frames into 16-bit values and counts them, and BigTree is built from those
 * counts. The second writes each frame's palette, audio and coded values with the same trees, so a
 * value that wasn't counted in the first pass would have no code in the second. The header comes
 * last, when the sizes are known.
 */
#include "tools/smkwrite/smkwrite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <queue>

namespace smkwrite {
namespace {

constexpr int kBlockMono = 0;  // never written: two-colour blocks are written in full
constexpr int kBlockFull = 1;
constexpr int kBlockSkip = 2;
constexpr int kBlockFill = 3;
static_assert(kBlockMono == 0, "block types are the format's");

// Run lengths a block-type code can carry, by its 6-bit run index.
int RunOfIndex(int idx) {
  // Indexes 0 to 58 stand for runs of 1 to 59; the last five jump to 128 and up to 2048.
  static const int kLong[5] = {128, 256, 512, 1024, 2048};
  return idx < 59 ? idx + 1 : kLong[idx - 59];
}

// The largest run index whose run does not exceed n (n >= 1).
int RunIndexFor(int n) {
  // Between 60 and 127 there is no code, so n = 100 gives index 58, a run of 59, and the caller
  // codes the other 41 blocks separately. n = 1 falls through to index 0.
  for (int idx = 63; idx > 0; --idx)
    if (RunOfIndex(idx) <= n) return idx;
  return 0;
}

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Bits are stored from the least significant bit of each byte up, as the format reads them.
class BitWriter {
 public:
  // Bit 0 of the argument goes out first, which matches Code, where bit 0 is the first branch from
  // the root. A count of 0 writes nothing.
  void Put(std::uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) PutBit(static_cast<int>((bits >> i) & 1));
  }
  void PutBit(int bit) {
    // used_ is the number of bits taken in the last byte. Zero means that byte is full or there is
    // none yet, so a fresh zero byte is added and unused bits at the end stay 0.
    if (used_ == 0) bytes_.push_back(0);
    if (bit) bytes_.back() |= static_cast<std::uint8_t>(1u << used_);
    used_ = (used_ + 1) & 7;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  int used_ = 0;
};

// The path right, left, right is bits 5 with length 3. A length of 0 is valid: it is the code of a
// tree's only leaf, where there is nothing to choose.
struct Code {
  std::uint64_t bits = 0;  // first branch in bit 0
  int length = 0;
};

// A prefix tree over byte values (the low and high byte trees of a header tree): balanced,
// since these trees only spell out the leaves of the big tree once.
class ByteTree {
 public:
  explicit ByteTree(const std::vector<int>& values) : values_(values) {
    // Ensures at least one leaf, as Assign and Emit would have no range to end on otherwise.
    if (values_.empty()) values_.push_back(0);
    Assign(0, static_cast<int>(values_.size()), 0, 0);
  }
  void Write(BitWriter& bw) const { Emit(bw, 0, static_cast<int>(values_.size())); }
  const Code& Of(int value) const { return codes_[value & 0xFF]; }

 private:
  // Halves the range [lo, hi), the left side taking the odd one: of three values, the first two
  // get two-bit codes and the third a one-bit code.
  void Assign(int lo, int hi, std::uint64_t bits, int len) {
    if (hi - lo == 1) {
      codes_[values_[lo]] = Code{bits, len};
      return;
    }
    int mid = lo + (hi - lo + 1) / 2;
    Assign(lo, mid, bits, len + 1);
    Assign(mid, hi, bits | (std::uint64_t{1} << len), len + 1);
  }
  // Must split exactly as Assign does, because the decoder rebuilds the tree from this output and
  // the codes have to lead to the same leaves. A branch is a 1 bit followed by both sides; a leaf
  // is a 0 bit and its eight-bit value.
  void Emit(BitWriter& bw, int lo, int hi) const {
    if (hi - lo == 1) {
      bw.PutBit(0);
      bw.Put(static_cast<std::uint64_t>(values_[lo]), 8);
      return;
    }
    int mid = lo + (hi - lo + 1) / 2;
    bw.PutBit(1);
    Emit(bw, lo, mid);
    Emit(bw, mid, hi);
  }

  std::vector<int> values_;
  Code codes_[256];
};

// A Huffman tree over 16-bit values built from their counts, written as a header tree:
// presence bit, low and high byte trees, three escape values, the tree, a closing bit.
class BigTree {
 public:
  // counts has 65536 entries; false when the values leave no room for the escapes.
  bool Build(const std::vector<std::uint32_t>& counts) {
    std::vector<int> used;
    for (int v = 0; v < 65536; ++v)
      if (counts[v]) used.push_back(v);
    // A clip less than four pixels wide or high has no blocks and so no values; a lone 0 still
    // gives a valid tree.
    if (used.empty()) used.push_back(0);
    leaves_ = static_cast<int>(used.size());
    // Three of the 65536 values have to remain unused to serve as escapes.
    if (leaves_ > 65536 - 3) return false;

    // Escapes are never written as leaves, so the decoder's recent-value slots stay
    // outside the tree.
    std::vector<bool> isLeaf(65536, false);
    for (int v : used) isLeaf[v] = true;
    // Takes the three lowest values that aren't leaves: with 0, 1, 2 and 5 in use, they are 3, 4
    // and 6.
    int found = 0;
    for (int v = 0; v < 65536 && found < 3; ++v)
      if (!isLeaf[v]) escapes_[found++] = v;

    std::vector<int> lows, highs;
    {
      // Collects each low and high byte once, in rising order. The values 0x0102, 0x0103 and
      // 0x0203 need the low bytes 2 and 3 and the high bytes 1 and 2.
      bool lo[256] = {}, hi[256] = {};
      for (int v : used) {
        lo[v & 0xFF] = true;
        hi[v >> 8] = true;
      }
      for (int b = 0; b < 256; ++b) {
        if (lo[b]) lows.push_back(b);
        if (hi[b]) highs.push_back(b);
      }
    }
    low_ = std::make_unique<ByteTree>(lows);
    high_ = std::make_unique<ByteTree>(highs);

    nodes_.clear();
    using Item = std::pair<std::uint64_t, int>;  // weight, node
    // The lightest item comes out first. Equal weights are ordered by node index, so the same
    // counts always give the same tree.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int v : used) {
      nodes_.push_back(Node{-1, -1, v});
      queue.push({std::max<std::uint64_t>(counts[v], 1), static_cast<int>(nodes_.size()) - 1});
    }
    // Joins the two lightest nodes until one is left. Counts of 1, 2 and 4 first join 1 and 2 into
    // 3, then 3 and 4 into 7, so the commonest value gets one bit and the others two.
    while (queue.size() > 1) {
      Item a = queue.top();
      queue.pop();
      Item b = queue.top();
      queue.pop();
      nodes_.push_back(Node{a.second, b.second, 0});
      queue.push({a.first + b.first, static_cast<int>(nodes_.size()) - 1});
    }
    // With a single value the loop above doesn't run, the root is itself the leaf, and its code
    // has no bits.
    root_ = queue.top().second;
    codes_.assign(65536, Code{});
    Assign(root_, 0, 0);
    return true;
  }

  // The decoder's size field: room for every node and leaf and the three recent values.
  std::uint32_t SizeField() const { return 4u * static_cast<std::uint32_t>(2 * leaves_ + 2); }

  // The byte trees must come before the big tree, whose leaves are spelled with their codes. Each
  // byte tree has its own presence bit and closing bit.
  void Write(BitWriter& bw) const {
    bw.PutBit(1);
    bw.PutBit(1);
    low_->Write(bw);
    bw.PutBit(0);
    bw.PutBit(1);
    high_->Write(bw);
    bw.PutBit(0);
    for (int e : escapes_) bw.Put(static_cast<std::uint64_t>(e), 16);
    Emit(bw, root_);
    bw.PutBit(0);
  }

  // The value must have had a count in Build. For one that didn't, the code is empty and nothing
  // would be written.
  void Put(BitWriter& bw, int value) const {
    const Code& c = codes_[value];
    bw.Put(c.bits, c.length);
  }

 private:
  struct Node {
    int left, right, value;
  };
  void Assign(int n, std::uint64_t bits, int len) {
    const Node& node = nodes_[n];
    if (node.left < 0) {
      codes_[node.value] = Code{bits, len};
      return;
    }
    Assign(node.left, bits, len + 1);
    Assign(node.right, bits | (std::uint64_t{1} << len), len + 1);
  }
  // Walks the nodes in the same left-then-right order that Assign used for the codes. A leaf is
  // written as its low byte's code followed by its high byte's code, not as 16 plain bits.
  void Emit(BitWriter& bw, int n) const {
    const Node& node = nodes_[n];
    if (node.left < 0) {
      bw.PutBit(0);
      const Code& lo = low_->Of(node.value & 0xFF);
      bw.Put(lo.bits, lo.length);
      const Code& hi = high_->Of(node.value >> 8);
      bw.Put(hi.bits, hi.length);
      return;
    }
    bw.PutBit(1);
    Emit(bw, node.left);
    Emit(bw, node.right);
  }

  int leaves_ = 0;
  int escapes_[3] = {0, 0, 0};
  std::unique_ptr<ByteTree> low_, high_;
  std::vector<Node> nodes_;
  int root_ = 0;
  std::vector<Code> codes_;
};

// One coded value of a frame: a block-type code or a pair of pixels of a full block.
struct Token {
  // Tells which tree codes the value: the one for pixel pairs if set, the one for block types if
  // not.
  bool full;
  std::uint16_t value;
};

void Tokenize(const Clip& clip, std::size_t f, std::vector<Token>* out) {
  const int w = clip.width, bw = clip.width / 4, bh = clip.height / 4;
  const std::uint8_t* cur = clip.frames[f].pixels.data();
  const std::uint8_t* prev = f > 0 ? clip.frames[f - 1].pixels.data() : nullptr;
  const int blocks = bw * bh;

  // Blocks are numbered along each row of blocks. At width 8 there are two per row, so block 3 is
  // the second in the second row and its corner is pixel 4 * 8 + 4 = 36.
  auto at = [&](const std::uint8_t* p, int blk, int x, int y) {
    return p[(blk / bw * 4 + y) * w + blk % bw * 4 + x];
  };
  auto classify = [&](int blk, int* colour) {
    // Skip is tried first because an unchanged block needs no pixels or colour. Comparing with the
    // previous source frame is enough: blocks are coded without loss, so the decoder holds that
    // same picture. The first frame has nothing to compare with and gets no skips.
    if (prev) {
      bool same = true;
      for (int y = 0; y < 4 && same; ++y)
        for (int x = 0; x < 4 && same; ++x) same = at(cur, blk, x, y) == at(prev, blk, x, y);
      if (same) return kBlockSkip;
    }
    int c = at(cur, blk, 0, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (at(cur, blk, x, y) != c) return kBlockFull;
    *colour = c;
    return kBlockFill;
  };

  int blk = 0;
  while (blk < blocks) {
    int colour = 0;
    int type = classify(blk, &colour);
    int end = blk + 1;
    while (end < blocks) {
      int c2 = 0;
      // Fill blocks share a run only if they share a colour, since the code has room for just one.
      if (classify(end, &c2) != type || (type == kBlockFill && c2 != colour)) break;
      ++end;
    }
    while (blk < end) {
      int idx = RunIndexFor(end - blk);
      int run = RunOfIndex(idx);
      int hi = type == kBlockFill ? colour : 0;
      // The type takes bits 0 and 1, the run index bits 2 to 7 and the fill colour the high byte.
      // Three blocks filled with colour 7 give 3 | 2 << 2 | 7 << 8 = 0x070B.
      out->push_back(Token{false, static_cast<std::uint16_t>(type | (idx << 2) | (hi << 8))});
      for (int i = 0; i < run; ++i, ++blk) {
        // Skip and fill blocks add no pixels, but the loop still has to run to move blk past them.
        if (type != kBlockFull) continue;
        for (int y = 0; y < 4; ++y) {
          int p0 = at(cur, blk, 0, y), p1 = at(cur, blk, 1, y);
          int p2 = at(cur, blk, 2, y), p3 = at(cur, blk, 3, y);
          // The right pair of a row goes before the left, each with its left pixel in the low
          // byte: a row of 1, 2, 3, 4 gives 0x0403, then 0x0201.
          out->push_back(Token{true, static_cast<std::uint16_t>(p2 | (p3 << 8))});
          out->push_back(Token{true, static_cast<std::uint16_t>(p0 | (p1 << 8))});
        }
      }
    }
  }
}

// Palette record body: unchanged entries as skip runs, changed ones as 6-bit triples.
std::vector<std::uint8_t> PaletteBody(const std::uint8_t* now, const std::uint8_t* before) {
  std::vector<std::uint8_t> body;
  int i = 0;
  while (i < 256) {
    // With no earlier palette all 256 entries are written out, 768 bytes in all.
    if (before && std::memcmp(now + i * 3, before + i * 3, 3) == 0) {
      int n = 1;
      while (i + n < 256 && n < 128 && std::memcmp(now + (i + n) * 3, before + (i + n) * 3, 3) == 0)
        ++n;
      // The top bit marks a skip: ten unchanged entries become 0x89. A colour triple can't be
      // mistaken for one, because Encode refuses components above 63. Seven bits hold n - 1, hence
      // the limit of 128.
      body.push_back(static_cast<std::uint8_t>(0x80 | (n - 1)));
      i += n;
    } else {
      body.insert(body.end(), now + i * 3, now + i * 3 + 3);
      ++i;
    }
  }
  return body;
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

}  // namespace

std::int32_t FrameRateForFps(double fps) {
  // Written as a negated test so that NaN also ends up here.
  if (!(fps > 0)) return 0;
  // A negative rate gives the frame time in units of 10 microseconds: 25 frames per second is 4000
  // units, stored as -4000.
  return -static_cast<std::int32_t>(std::lround(100000.0 / fps));
}

// The checks and the building of the trees come before *out is touched, so a failed call leaves
// its old content in place.
bool Encode(const Clip& clip, std::vector<std::uint8_t>* out, std::string* error) {
  if (clip.frames.empty()) return Fail(error, "a clip needs at least one frame");
  if (clip.width < 1 || clip.height < 1 || clip.width > 32768 || clip.height > 32768)
    return Fail(error, "width and height must be 1..32768");
  const std::size_t area = static_cast<std::size_t>(clip.width) * clip.height;
  const bool hasAudio = clip.audioRate != 0;
  if (hasAudio) {
    // The rate shares a 32-bit word with the flags in the top byte, which leaves it 24 bits.
    if (clip.audioRate > 0xFFFFFF) return Fail(error, "audio rate too high");
    if (clip.audioBits != 8 && clip.audioBits != 16) return Fail(error, "audio bits must be 8 or 16");
    if (clip.audioChannels != 1 && clip.audioChannels != 2)
      return Fail(error, "audio channels must be 1 or 2");
  }
  // Can be 0 when there is no audio rate, as the audio format isn't checked then. The division
  // below is reached only after the hasAudio test.
  const std::size_t sampleBytes = static_cast<std::size_t>(clip.audioBits / 8 * clip.audioChannels);
  for (std::size_t f = 0; f < clip.frames.size(); ++f) {
    const Frame& fr = clip.frames[f];
    if (fr.pixels.size() != area) return Fail(error, "frame " + std::to_string(f) + ": wrong pixel count");
    if (fr.hasPalette)
      for (std::uint8_t c : fr.palette6)
        if (c > 63) return Fail(error, "frame " + std::to_string(f) + ": palette component above 63");
    if (!fr.audio.empty()) {
      if (!hasAudio) return Fail(error, "frame " + std::to_string(f) + ": audio without an audio rate");
      if (fr.audio.size() % sampleBytes) return Fail(error, "frame " + std::to_string(f) + ": partial sample");
      if (clip.audioBits == 8 && fr.audio.size() < 4)
        return Fail(error, "frame " + std::to_string(f) + ": 8-bit audio chunk below 4 bytes");
      if (fr.audio.size() > 0x0FFFFFFF) return Fail(error, "frame audio too long");
    }
  }

  // Pass 1: the values every frame codes, and their counts.
  std::vector<std::vector<Token>> tokens(clip.frames.size());
  std::vector<std::uint32_t> typeCounts(65536, 0), fullCounts(65536, 0);
  bool anyFull = false;
  for (std::size_t f = 0; f < clip.frames.size(); ++f) {
    Tokenize(clip, f, &tokens[f]);
    for (const Token& t : tokens[f]) {
      std::uint32_t& c = t.full ? fullCounts[t.value] : typeCounts[t.value];
      // The count sticks at its maximum, since wrapping round to 0 would drop the value from the
      // tree.
      if (c < 0xFFFFFFFFu) ++c;
      anyFull |= t.full;
    }
  }

  BigTree typeTree, fullTree;
  if (!typeTree.Build(typeCounts)) return Fail(error, "too many distinct block codes");
  // Without full blocks the pixel tree isn't built at all; a single 0 bit takes its place in the
  // file, and no token asks it for a code.
  if (anyFull && !fullTree.Build(fullCounts)) return Fail(error, "too many distinct pixel pairs");

  BitWriter trees;
  trees.PutBit(0);  // two-colour block trees: not used
  trees.PutBit(0);
  if (anyFull) {
    fullTree.Write(trees);
  } else {
    trees.PutBit(0);
  }
  typeTree.Write(trees);
  std::vector<std::uint8_t> treeBytes = trees.Bytes();
  while (treeBytes.size() % 4) treeBytes.push_back(0);

  // Pass 2: the frame records.
  std::vector<std::vector<std::uint8_t>> records(clip.frames.size());
  // One byte per frame says which parts precede the video: bit 0 a palette, bit 1 audio.
  std::vector<std::uint8_t> types(clip.frames.size(), 0);
  std::uint32_t largestAudio = 0;
  // Points at the last palette written, in the caller's clip, so a frame without one doesn't
  // disturb the comparison.
  const std::uint8_t* lastPalette = nullptr;
  for (std::size_t f = 0; f < clip.frames.size(); ++f) {
    const Frame& fr = clip.frames[f];
    std::vector<std::uint8_t>& rec = records[f];
    if (fr.hasPalette) {
      std::vector<std::uint8_t> body = PaletteBody(fr.palette6.data(), lastPalette);
      // Counts the length byte and rounds up to four. The largest body of 768 bytes gives 772,
      // stored as 193, so the result fits in a byte.
      std::size_t chunk = (body.size() + 1 + 3) / 4 * 4;
      rec.push_back(static_cast<std::uint8_t>(chunk / 4));
      rec.insert(rec.end(), body.begin(), body.end());
      // Pads the palette part alone, which works because it is the first thing in the record.
      rec.resize(chunk, 0);
      types[f] |= 1;
      lastPalette = fr.palette6.data();
    }
    if (!fr.audio.empty()) {
      // The stored size includes its own four bytes.
      std::uint32_t size = static_cast<std::uint32_t>(fr.audio.size() + 4);
      largestAudio = std::max(largestAudio, size);
      Put32(rec, size);
      rec.insert(rec.end(), fr.audio.begin(), fr.audio.end());
      types[f] |= 2;
    }
    BitWriter video;
    // Codes go out in the order Tokenize produced them, each block-type code directly before the
    // pixels of its run, because its value tells the decoder which tree comes next.
    for (const Token& t : tokens[f]) (t.full ? fullTree : typeTree).Put(video, t.value);
    std::vector<std::uint8_t> vb = video.Bytes();
    if (vb.empty()) vb.push_back(0);  // a video part is never empty
    rec.insert(rec.end(), vb.begin(), vb.end());
    while (rec.size() % 4) rec.push_back(0);
  }

  std::vector<std::uint8_t>& o = *out;
  o.clear();
  o.insert(o.end(), {'S', 'M', 'K', '2'});
  Put32(o, static_cast<std::uint32_t>(clip.width));
  Put32(o, static_cast<std::uint32_t>(clip.height));
  Put32(o, static_cast<std::uint32_t>(clip.frames.size()));
  Put32(o, static_cast<std::uint32_t>(clip.frameRate));
  Put32(o, 0);  // flags: no ring frame, no interlacing or doubling
  for (int t = 0; t < 7; ++t) Put32(o, t == 0 ? largestAudio : 0);
  Put32(o, static_cast<std::uint32_t>(treeBytes.size()));
  Put32(o, 16);  // two-colour block trees: absent, minimal sizes
  Put32(o, 16);
  Put32(o, anyFull ? fullTree.SizeField() : 16);
  Put32(o, typeTree.SizeField());
  for (int t = 0; t < 7; ++t) {
    std::uint32_t v = 0;
    if (t == 0 && hasAudio) {
      std::uint32_t flags = 0x40;  // data present, not packed
      if (clip.audioBits == 16) flags |= 0x20;
      if (clip.audioChannels == 2) flags |= 0x10;
      // For 16-bit stereo at 22050 Hz the flags are 0x70 and the word is 0x70005622.
      v = clip.audioRate | (flags << 24);
    }
    Put32(o, v);
  }
  Put32(o, 0);
  // Records are padded to multiples of four, which leaves the two low bits of each size free. Bit
  // 0 marks a key frame, here the first, the one frame coded without reference to another.
  for (std::size_t f = 0; f < records.size(); ++f)
    Put32(o, static_cast<std::uint32_t>(records[f].size()) | (f == 0 ? 1u : 0u));
  o.insert(o.end(), types.begin(), types.end());
  o.insert(o.end(), treeBytes.begin(), treeBytes.end());
  for (const auto& rec : records) o.insert(o.end(), rec.begin(), rec.end());
  return true;
}

bool WriteFile(const Clip& clip, const std::string& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  // Encoding comes before the file is opened, so a rejected clip neither creates nor truncates
  // anything.
  if (!Encode(clip, &bytes, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Fail(error, "cannot create " + path);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, as buffered data may fail to reach the disk only at that point.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace smkwrite
