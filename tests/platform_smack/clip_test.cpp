// The clip calls on files the writer made: frame counter, random access, palettes, decoding
// into the caller's memory, timing, colour remapping and bad files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/platform_smack/clips.h"
#include "smack.h"
#include "tests/support/temp_install.h"

namespace {

class SmackClip : public ::testing::Test {
 protected:
  // Writes the clip below the test folder; returns its Linux path.
  std::string Write(const smkwrite::Clip& clip, const std::string& name) {
    std::string path = inst_.path(name);
    std::string err;
    EXPECT_TRUE(smkwrite::WriteFile(clip, path, &err)) << err;
    return path;
  }
  void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    inst_.write(name, std::string(bytes.begin(), bytes.end()));
  }
  TempInstall inst_;
};

std::vector<std::uint8_t> Decode(Smack* smk) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(smk->Width) * smk->Height, 0xEE);
  SmackToBuffer(smk, 0, 0, static_cast<unsigned>(smk->Width), static_cast<unsigned>(smk->Height), px.data(), 0);
  SmackDoFrame(smk);
  return px;
}

std::array<std::uint8_t, 768> PaletteOf(const Smack* smk) {
  std::array<std::uint8_t, 768> p{};
  std::memcpy(p.data(), smk->Palette, 768);
  return p;
}

TEST_F(SmackClip, OpenGivesSizeFramesAndTheFirstPalette) {
  smkwrite::Clip clip = clips::Make(32, 24, 3, {0, 1});
  std::string path = Write(clip, "a.smk");
  Smack* smk = SmackOpen(path.c_str(), SMACKTRACKS, 512);
  ASSERT_NE(smk, nullptr);
  EXPECT_EQ(smk->Width, 32);
  EXPECT_EQ(smk->Height, 24);
  EXPECT_EQ(smk->Frames, 3);
  EXPECT_EQ(smk->FrameNum, 0);
  EXPECT_EQ(smk->NewPalette, 1);
  EXPECT_EQ(PaletteOf(smk), clips::Palettes(clip)[0]);
  EXPECT_EQ(smk->MSPerFrame, 40);
  SmackClose(smk);
}

TEST_F(SmackClip, PathsOfTheSystemAreMapped) {
  smkwrite::Clip clip = clips::Make(8, 8, 1);
  inst_.mkdirs("smks");
  Write(clip, "smks/CIN0007.smk");
  for (const char* name : {"\\smks\\CIN0007.smk", ".\\SMKS\\cin0007.SMK", "smks/CIN0007.smk"}) {
    Smack* smk = SmackOpen(name, 0, 256);
    EXPECT_NE(smk, nullptr) << name;
    SmackClose(smk);
  }
}

// Playing through: every frame comes out as written, FrameNum counts 0 .. Frames - 1 and
// comes back to 0 after the last.
void PlayThrough(Smack* smk, const smkwrite::Clip& clip) {
  auto pals = clips::Palettes(clip);
  for (int f = 0; f < static_cast<int>(clip.frames.size()); ++f) {
    ASSERT_EQ(smk->FrameNum, f);
    EXPECT_EQ(Decode(smk), clip.frames[f].pixels) << "frame " << f;
    EXPECT_EQ(PaletteOf(smk), pals[f]) << "frame " << f;
    EXPECT_EQ(smk->NewPalette, clip.frames[f].hasPalette ? 1 : 0) << "frame " << f;
    SmackNextFrame(smk);
  }
  EXPECT_EQ(smk->FrameNum, 0);
}

TEST_F(SmackClip, PlaysThroughSmallAndStreamedClips) {
  // 40 x 40 x 6 is decoded whole at open; 640 x 480 x 30 is streamed.
  struct {
    int w, h, frames;
  } cases[] = {{40, 40, 6}, {640, 480, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    smkwrite::Clip clip = clips::Make(c.w, c.h, c.frames, {0, 2, 5});
    std::string path = Write(clip, "p" + std::to_string(c.w) + ".smk");
    Smack* smk = SmackOpen(path.c_str(), SMACKTRACKS, 256);
    ASSERT_NE(smk, nullptr);
    PlayThrough(smk, clip);
    PlayThrough(smk, clip);  // a second time round, from the start again
    SmackClose(smk);
  }
}

TEST_F(SmackClip, GotoTakesFrameNumbersFromOne) {
  struct {
    int w, h, frames;
  } sizes[] = {{16, 16, 9}, {640, 480, 30}};
  // Forward, backward, repeated and out-of-range targets.
  const unsigned targets[] = {3, 9, 1, 5, 5, 2, 0, 100};
  for (const auto& sz : sizes) {
    SCOPED_TRACE(sz.w);
    smkwrite::Clip clip = clips::Make(sz.w, sz.h, sz.frames, {0, 4, 7});
    auto pals = clips::Palettes(clip);
    std::string path = Write(clip, "g" + std::to_string(sz.w) + ".smk");
    Smack* smk = SmackOpen(path.c_str(), 0, 256);
    ASSERT_NE(smk, nullptr);
    for (unsigned n : targets) {
      SCOPED_TRACE(n);
      SmackGoto(smk, n);
      const int expect = n < 1 ? 0 : n > static_cast<unsigned>(sz.frames) ? sz.frames - 1 : static_cast<int>(n) - 1;
      EXPECT_EQ(smk->FrameNum, expect);
      EXPECT_EQ(Decode(smk), clip.frames[expect].pixels);
      EXPECT_EQ(PaletteOf(smk), pals[expect]);
      SmackNextFrame(smk);
      // After frame n has been decoded and the decoder advanced, the counter is n.
      EXPECT_EQ(smk->FrameNum, expect + 1 == sz.frames ? 0 : expect + 1);
    }
    SmackClose(smk);
  }
}

TEST_F(SmackClip, NewPaletteAfterAJumpReportsAChangedPalette) {
  smkwrite::Clip clip = clips::Make(16, 16, 6, {0, 3});
  std::string path = Write(clip, "np.smk");
  Smack* smk = SmackOpen(path.c_str(), 0, 256);
  ASSERT_NE(smk, nullptr);
  Decode(smk);  // frame 1, palette A
  SmackGoto(smk, 6);  // frame 6 carries no palette record but has B in effect
  Decode(smk);
  EXPECT_EQ(smk->NewPalette, 1);
  SmackGoto(smk, 5);  // still B
  Decode(smk);
  EXPECT_EQ(smk->NewPalette, 0);
  SmackGoto(smk, 2);  // back to A
  Decode(smk);
  EXPECT_EQ(smk->NewPalette, 1);
  SmackClose(smk);
}

TEST_F(SmackClip, ToBufferPlacesClipsAndOrientsRows) {
  smkwrite::Clip clip = clips::Make(12, 8, 1);
  std::string path = Write(clip, "tb.smk");
  const auto& src = clip.frames[0].pixels;
  struct {
    const char* name;
    unsigned left, top, pitch, height, flags;
  } cases[] = {
      {"top-left, wider pitch", 0, 0, 20, 10, 0},
      {"offset", 5, 1, 20, 10, 0},
      {"clipped right and bottom", 14, 6, 20, 10, 0},
      {"bottom-up", 2, 1, 16, 12, SMACKBUFFERREVERSED},
      {"outside", 30, 0, 20, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Smack* smk = SmackOpen(path.c_str(), 0, 256);
    ASSERT_NE(smk, nullptr);
    std::vector<std::uint8_t> mem(static_cast<std::size_t>(c.pitch) * c.height, 0xEE);
    SmackToBuffer(smk, c.left, c.top, c.pitch, c.height, mem.data(), c.flags);
    SmackDoFrame(smk);
    for (unsigned row = 0; row < c.height; ++row)
      for (unsigned col = 0; col < c.pitch; ++col) {
        const unsigned phys = c.flags ? c.height - 1 - row : row;
        std::uint8_t expect = 0xEE;
        if (col >= c.left && col < c.left + 12 && row >= c.top && row < c.top + 8)
          expect = src[(row - c.top) * 12 + (col - c.left)];
        ASSERT_EQ(mem[phys * c.pitch + col], expect) << "row " << row << " col " << col;
      }
    SmackClose(smk);
  }
}

TEST_F(SmackClip, WaitHoldsEachFrameForTheClipsFrameTime) {
  // One frame a second: the second frame is not due right after the first.
  {
    std::string path = Write(clips::Make(8, 8, 3, {0}, 1000), "slow.smk");
    Smack* smk = SmackOpen(path.c_str(), 0, 256);
    ASSERT_NE(smk, nullptr);
    EXPECT_EQ(SmackWait(smk), 0u);  // nothing decoded yet
    SmackDoFrame(smk);
    EXPECT_EQ(SmackWait(smk), 0u);  // the first frame is due at once
    SmackNextFrame(smk);
    SmackDoFrame(smk);
    EXPECT_NE(SmackWait(smk), 0u);
    SmackGoto(smk, 1);  // a jump restarts the clock
    SmackDoFrame(smk);
    EXPECT_EQ(SmackWait(smk), 0u);
    SmackClose(smk);
  }
  // 200 frames a second (units of 10 microseconds): due again after a short sleep.
  {
    std::string path = Write(clips::Make(8, 8, 3, {0}, -500), "fast.smk");
    Smack* smk = SmackOpen(path.c_str(), 0, 256);
    ASSERT_NE(smk, nullptr);
    EXPECT_EQ(smk->MSPerFrame, 5);
    SmackDoFrame(smk);
    SmackNextFrame(smk);
    SmackDoFrame(smk);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(SmackWait(smk), 0u);
    SmackClose(smk);
  }
}

TEST_F(SmackClip, ColorRemapMapsToTheNearestEntryAndEndsWithThePalette) {
  smkwrite::Clip clip = clips::Make(16, 16, 2, {0, 1});
  std::string path = Write(clip, "remap.smk");
  auto pal = clips::Palettes(clip)[0];
  // Target: the clip's palette reversed, entry 0 made unusable as the transparent one.
  RGBQUAD target[256];
  for (int i = 0; i < 256; ++i) {
    target[i].rgbRed = pal[(255 - i) * 3];
    target[i].rgbGreen = pal[(255 - i) * 3 + 1];
    target[i].rgbBlue = pal[(255 - i) * 3 + 2];
    target[i].rgbReserved = 0;
  }
  Smack* smk = SmackOpen(path.c_str(), 0, 256);
  ASSERT_NE(smk, nullptr);
  SmackColorRemapWithTrans(smk, target, 256, 0, SMACKNOTRANSPARENT);
  std::vector<std::uint8_t> got = Decode(smk);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const int in = clip.frames[0].pixels[i], out = got[i];
    // The colour is kept (several entries may share one colour).
    ASSERT_EQ(target[out].rgbRed, pal[in * 3]) << i;
    ASSERT_EQ(target[out].rgbGreen, pal[in * 3 + 1]) << i;
    ASSERT_EQ(target[out].rgbBlue, pal[in * 3 + 2]) << i;
  }
  // Frame 2 brings another palette: its pixels come out as they are.
  SmackNextFrame(smk);
  EXPECT_EQ(Decode(smk), clip.frames[1].pixels);
  SmackClose(smk);

  // A transparent index stays itself and takes no other colour.
  smk = SmackOpen(path.c_str(), 0, 256);
  ASSERT_NE(smk, nullptr);
  RGBQUAD same[256];
  for (int i = 0; i < 256; ++i) same[i] = RGBQUAD{pal[i * 3 + 2], pal[i * 3 + 1], pal[i * 3], 0};
  same[5] = same[clip.frames[0].pixels[0]];  // 5 now looks like the top-left pixel's colour
  SmackColorRemapWithTrans(smk, same, 256, 0, 5);
  got = Decode(smk);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const int in = clip.frames[0].pixels[i];
    if (in == 5) ASSERT_EQ(got[i], 5);
    else ASSERT_NE(got[i], 5);
  }
  SmackClose(smk);
}

// ------------------------------------------------------------------ bad files

std::vector<std::uint8_t> Bytes(const smkwrite::Clip& clip) {
  std::vector<std::uint8_t> b;
  EXPECT_TRUE(smkwrite::Encode(clip, &b));
  return b;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Opens, then decodes every frame forwards and a few backwards; nothing may crash or read
// outside a buffer (the sanitizers watch).
int OpenAndDecode(const std::string& path) {
  Smack* smk = SmackOpen(path.c_str(), SMACKTRACKS, 256);
  if (!smk) return -1;
  int frames = smk->Frames;
  EXPECT_GE(frames, 1);
  std::vector<std::uint8_t> mem(static_cast<std::size_t>(smk->Width) * smk->Height);
  SmackToBuffer(smk, 0, 0, static_cast<unsigned>(smk->Width), static_cast<unsigned>(smk->Height), mem.data(), 0);
  for (int f = 0; f < frames; ++f) {
    SmackDoFrame(smk);
    SmackNextFrame(smk);
  }
  SmackGoto(smk, static_cast<unsigned>(frames));
  SmackDoFrame(smk);
  SmackGoto(smk, 1);
  SmackDoFrame(smk);
  SmackClose(smk);
  return frames;
}

TEST_F(SmackClip, BadFilesFailToOpenOrEndEarly) {
  const smkwrite::Clip clip = clips::Make(32, 32, 4, {0, 2});
  const std::vector<std::uint8_t> good = Bytes(clip);
  // Where frame records begin: header, 4 frame sizes, 4 types, the trees.
  std::uint32_t treeSize = good[52] | good[53] << 8 | good[54] << 16 | static_cast<std::uint32_t>(good[55]) << 24;
  const std::size_t dataStart = 104 + 4 * 5 + treeSize;
  const std::uint32_t firstSize = (good[104] | good[105] << 8 | good[106] << 16) & ~3u;

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int frames;  // -1: the open fails
  };
  std::vector<Case> cases;
  cases.push_back({"intact", good, 4});
  cases.push_back({"empty", {}, -1});
  cases.push_back({"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 104), -1});
  cases.push_back({"cut in the tables", std::vector<std::uint8_t>(good.begin(), good.begin() + 110), -1});
  cases.push_back({"cut in the trees", std::vector<std::uint8_t>(good.begin(), good.begin() + dataStart - 3), -1});
  cases.push_back({"cut in the first frame",
                   std::vector<std::uint8_t>(good.begin(), good.begin() + dataStart + firstSize / 2), -1});
  cases.push_back({"cut in the second frame",
                   std::vector<std::uint8_t>(good.begin(), good.begin() + dataStart + firstSize + 8), 1});
  {
    std::vector<std::uint8_t> b = good;
    b[3] = '9';
    cases.push_back({"wrong signature", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 12, 0xFFFFFF);  // frames: tables would be far larger than the file
    cases.push_back({"frame count lies", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 12, 0);
    cases.push_back({"no frames", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 4, 0);
    cases.push_back({"zero width", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 8, 0x7FFFFFFF);
    cases.push_back({"huge height", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 52, 0xFFFFFF00u);
    cases.push_back({"tree size lies", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 104 + 8, 0x7FFFFFF0u);  // third frame's size runs past the end
    cases.push_back({"frame size lies", b, 2});
  }
  {
    std::vector<std::uint8_t> b = good;
    Put32(b, 56 + 12, 4);  // the type tree's size: too small for its nodes
    cases.push_back({"tree node count lies", b, -1});
  }
  {
    std::vector<std::uint8_t> b = good;
    std::uint32_t s = 0x1234567;
    for (std::size_t i = 104; i < b.size(); ++i) {
      s = s * 1103515245u + 12345u;
      b[i] = static_cast<std::uint8_t>(s >> 16);
    }
    cases.push_back({"random after the header", b, -2});
  }
  {
    std::vector<std::uint8_t> b(4096);
    std::uint32_t s = 99;
    for (auto& x : b) {
      s = s * 1103515245u + 12345u;
      x = static_cast<std::uint8_t>(s >> 16);
    }
    cases.push_back({"random bytes", b, -1});
  }
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = "bad" + std::to_string(n++) + ".smk";
    WriteBytes(name, c.bytes);
    int frames = OpenAndDecode(inst_.path(name));
    if (c.frames != -2) {
      EXPECT_EQ(frames, c.frames);
    }
  }
  EXPECT_EQ(SmackOpen(inst_.path("missing.smk").c_str(), 0, 256), nullptr);
  EXPECT_EQ(SmackOpen("", 0, 256), nullptr);
  EXPECT_EQ(SmackOpen(nullptr, 0, 256), nullptr);
}

TEST_F(SmackClip, DamagedFilesNeverCrash) {
  // Bounded: a fixed number of damaged copies of a small and a streamed clip.
  const std::vector<std::uint8_t> small = Bytes(clips::Make(24, 16, 5, {0, 3}));
  smkwrite::Clip audioClip = clips::Make(32, 16, 4, {0});
  audioClip.audioRate = 11025;
  for (auto& fr : audioClip.frames) fr.audio.assign(600, 0x90);
  const std::vector<std::uint8_t> withAudio = Bytes(audioClip);
  const std::vector<std::uint8_t> streamed = Bytes(clips::Make(640, 480, 28, {0, 9}));
  std::uint32_t s = 20240601u;
  auto next = [&s] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  };
  int opened = 0;
  for (int round = 0; round < 240; ++round) {
    const std::vector<std::uint8_t>& base = round % 8 == 7 ? streamed : round % 2 ? withAudio : small;
    std::vector<std::uint8_t> b = base;
    const int kind = static_cast<int>(next() % 4);
    const int hits = 1 + static_cast<int>(next() % 12);
    for (int h = 0; h < hits; ++h) {
      // Damage mostly the header, tables and trees, where numbers live.
      std::size_t at = next() % 3 ? next() % std::min<std::size_t>(b.size(), 400) : next() % b.size();
      if (kind == 0) {
        b[at] = static_cast<std::uint8_t>(next());
      } else if (kind == 1) {
        b[at] ^= static_cast<std::uint8_t>(1u << (next() % 8));
      } else if (kind == 2 && at + 4 <= b.size()) {
        Put32(b, at, next());
      }
    }
    if (kind == 3) b.resize(next() % b.size());
    std::string name = "fuzz" + std::to_string(round % 4) + ".smk";
    WriteBytes(name, b);
    if (OpenAndDecode(inst_.path(name)) > 0) ++opened;
  }
  EXPECT_GT(opened, 0);
}

}  // namespace

namespace {

// FFmpeg's libraries by the names the codec opens them under; none of this test program's own
// libraries links them.
bool FfmpegMapped() {
  for (const char* name : {"libavformat.so", "libavcodec.so", "libavutil.so"}) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    bool found = false;
    while (std::getline(maps, line))
      if (line.find(name) != std::string::npos) found = true;
    if (found) return true;
  }
  return false;
}

TEST_F(SmackClip, TheDecoderLibrariesAreLoadedByTheFirstOpenOnly) {
  std::string path = Write(clips::Make(16, 16, 2), "lazy.smk");
  ASSERT_FALSE(FfmpegMapped()) << "mapped before any file was opened";
  // A file that is not a clip is turned away by its header, before the decoder is needed.
  WriteBytes("bad.smk", {'N', 'O', 'T', 'A', 'C', 'L', 'I', 'P'});
  EXPECT_EQ(SmackOpen(inst_.path("bad.smk").c_str(), SMACKTRACKS, 512), nullptr);
  EXPECT_FALSE(FfmpegMapped());
  Smack* smk = SmackOpen(path.c_str(), SMACKTRACKS, 512);
  ASSERT_NE(smk, nullptr);
  EXPECT_TRUE(FfmpegMapped());
  EXPECT_EQ(Decode(smk).size(), 256u);
  SmackClose(smk);
}

}  // namespace
