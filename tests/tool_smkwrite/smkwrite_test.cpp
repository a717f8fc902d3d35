// The writer's files, read back with libavformat's demuxer and libavcodec's decoders: every
// frame must come back exactly as written, with the palette the format's 6-to-8-bit expansion
// gives, and the audio byte for byte.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tools/smkwrite/smkwrite.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace {

// What came out of one file. Frames are packed at width times height bytes without row padding,
// palettes run parallel to frames by index, and audio is the decoded bytes of all packets joined
// in order. A default object, with ok false, stands for a file that could not be opened.
struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  AVRational timeBase{0, 1};
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::vector<std::uint8_t>> palettes;  // 768 bytes of 8-bit RGB per frame
  int audioRate = 0, audioChannels = 0;
  AVSampleFormat audioFormat = AV_SAMPLE_FMT_NONE;
  std::vector<std::uint8_t> audio;
};

// Takes every frame the decoder has ready. The loop also ends on the ordinary "needs more input"
// and "end of stream" results, so it must be called after each packet and again after the final
// flush.
void Receive(AVCodecContext* ctx, AVFrame* frame, Decoded* d, bool video) {
  while (avcodec_receive_frame(ctx, frame) == 0) {
    if (video) {
      std::vector<std::uint8_t> px(static_cast<std::size_t>(d->width) * d->height);
      // Rows are copied one at a time because the decoder's line size may be larger than the
      // width.
      for (int y = 0; y < d->height; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y) * d->width], frame->data[0] + y * frame->linesize[0],
                    d->width);
      d->frames.push_back(std::move(px));
      std::vector<std::uint8_t> pal(768);
      // For 8-bit palette video the second plane holds 256 native 32-bit ARGB words. The shifts
      // pull out red, green and blue and drop alpha.
      const std::uint32_t* argb = reinterpret_cast<const std::uint32_t*>(frame->data[1]);
      for (int i = 0; i < 256; ++i) {
        pal[i * 3] = (argb[i] >> 16) & 0xFF;
        pal[i * 3 + 1] = (argb[i] >> 8) & 0xFF;
        pal[i * 3 + 2] = argb[i] & 0xFF;
      }
      d->palettes.push_back(std::move(pal));
    } else {
      int bytes = av_get_bytes_per_sample(static_cast<AVSampleFormat>(frame->format));
      // Size of interleaved audio, where all channels share the first plane: 100 stereo 16-bit
      // samples make 100 * 2 * 2 = 400 bytes. Planar formats would need one copy per channel, and
      // the audio test checks that the format is a packed one.
      std::size_t n = static_cast<std::size_t>(frame->nb_samples) * ctx->ch_layout.nb_channels * bytes;
      d->audio.insert(d->audio.end(), frame->data[0], frame->data[0] + n);
    }
    av_frame_unref(frame);
  }
}

// Opens the first video and first audio stream, feeds each packet to its decoder, then flushes
// both. Errors clear ok instead of stopping at once, so every path after the open reaches the
// common cleanup.
Decoded DecodeFile(const std::string& path) {
  Decoded d;
  av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return d;
  AVCodecContext* vctx = nullptr;
  AVCodecContext* actx = nullptr;
  int vi = -1, ai = -1;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  bool ok = true;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    AVCodecParameters* par = fmt->streams[i]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    // A stream without a decoder is passed over. If it was the video, the check after the loop
    // still turns the result into a failure.
    if (!codec) continue;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, par);
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
      ok = false;
      avcodec_free_context(&ctx);
      continue;
    }
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && vi < 0) {
      vi = static_cast<int>(i);
      vctx = ctx;
      // The size must be set before any packet is decoded, because Receive sizes and copies the
      // pixels from it.
      d.width = par->width;
      d.height = par->height;
      d.timeBase = fmt->streams[i]->time_base;
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && ai < 0) {
      ai = static_cast<int>(i);
      actx = ctx;
      d.audioRate = par->sample_rate;
      d.audioChannels = par->ch_layout.nb_channels;
      d.audioFormat = ctx->sample_fmt;
    } else {
      avcodec_free_context(&ctx);
    }
  }
  // Video is required, audio is optional.
  ok = ok && vctx;
  while (ok && av_read_frame(fmt, pkt) >= 0) {
    AVCodecContext* ctx = pkt->stream_index == vi ? vctx : pkt->stream_index == ai ? actx : nullptr;
    if (ctx) {
      if (avcodec_send_packet(ctx, pkt) < 0) ok = false;
      Receive(ctx, frame, &d, ctx == vctx);
    }
    av_packet_unref(pkt);
  }
  for (AVCodecContext* ctx : {vctx, actx}) {
    if (!ctx) continue;
    // A null packet tells the decoder that input has ended, so that it gives up frames it was
    // still holding.
    avcodec_send_packet(ctx, nullptr);
    Receive(ctx, frame, &d, ctx == vctx);
  }
  d.ok = ok;
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&vctx);
  avcodec_free_context(&actx);
  avformat_close_input(&fmt);
  return d;
}

// Components stay within 0 to 63, the range of a 6-bit palette. The same seed gives the same
// palette on each run.
std::array<std::uint8_t, 768> Palette6(unsigned seed) {
  std::array<std::uint8_t, 768> p{};
  std::mt19937 rng(seed);
  for (auto& c : p) c = rng() % 64;
  return p;
}

// Picture kinds that exercise each way a block is coded.
enum class Pattern { kSolid, kStripes, kNoise, kMixed };

// Builds one picture that depends only on its arguments, so equal seeds give identical frames.
std::vector<std::uint8_t> Picture(int w, int h, Pattern pat, unsigned seed) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
  std::mt19937 rng(seed);
  int solid = static_cast<int>(rng() % 256);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t& p = px[static_cast<std::size_t>(y) * w + x];
      switch (pat) {
        case Pattern::kSolid: p = static_cast<std::uint8_t>(solid); break;
        // x / 4 and y / 8 are constant within a 4 by 4 block, so each block is one colour from 10
        // to 16 while its neighbour to the right differs. Raising the seed by one shifts every
        // block to the next colour.
        case Pattern::kStripes: p = static_cast<std::uint8_t>((x / 4 + y / 8 + seed) % 7 + 10); break;
        case Pattern::kNoise: p = static_cast<std::uint8_t>(rng()); break;
        case Pattern::kMixed:
          // The left half has single-colour 4 by 4 blocks in three neighbouring values, and the
          // right half has random pixels from 200 to 204, so one picture holds both flat and busy
          // blocks.
          p = (x < w / 2) ? static_cast<std::uint8_t>((x / 4 + y / 4) % 3 + seed)
                          : static_cast<std::uint8_t>(rng() % 5 + 200);
          break;
      }
    }
  return px;
}

// Each test gets its own temporary folder, which is removed with the fixture.
class SmkWrite : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return dir_.filePath(name).toStdString(); }
  QTemporaryDir dir_;
};

// Compares a decoded file with the clip it was written from. The fatal checks come first because
// the loop indexes both frame lists; they leave only this helper, not the calling test.
void ExpectSameFrames(const smkwrite::Clip& clip, const Decoded& d) {
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.width, clip.width);
  EXPECT_EQ(d.height, clip.height);
  ASSERT_EQ(d.frames.size(), clip.frames.size());
  std::array<std::uint8_t, 768> pal6{};
  for (std::size_t f = 0; f < clip.frames.size(); ++f) {
    EXPECT_EQ(d.frames[f], clip.frames[f].pixels) << "frame " << f;
    // A frame without a palette record keeps the last one, so the expected palette is carried from
    // frame to frame. Before the first record it is all black.
    if (clip.frames[f].hasPalette) pal6 = clip.frames[f].palette6;
    std::vector<std::uint8_t> expect(768);
    for (int i = 0; i < 768; ++i) expect[i] = smkwrite::Expand6(pal6[i]);
    EXPECT_EQ(d.palettes[f], expect) << "palette of frame " << f;
  }
}

TEST_F(SmkWrite, ExpansionIsTheFormatsFixedTable) {
  // 0..15 map to 4v, then the low bits repeat the top bits: 16 -> 0x41, 32 -> 0x82, 63 -> 0xFF.
  EXPECT_EQ(smkwrite::Expand6(0), 0x00);
  EXPECT_EQ(smkwrite::Expand6(15), 0x3C);
  EXPECT_EQ(smkwrite::Expand6(16), 0x41);
  // 31 * 4 is 0x7C, and the top two of its six bits, 31 >> 4 = 1, are added to give 0x7D.
  EXPECT_EQ(smkwrite::Expand6(31), 0x7D);
  EXPECT_EQ(smkwrite::Expand6(32), 0x82);
  EXPECT_EQ(smkwrite::Expand6(48), 0xC3);
  EXPECT_EQ(smkwrite::Expand6(63), 0xFF);
}

// One clip to write and read back. If there are fewer patterns than frames they start again: three
// patterns over six frames are used twice.
struct ClipCase {
  const char* name;
  int width, height, frames;
  std::vector<Pattern> patterns;  // per frame, cycled
  std::vector<int> paletteFrames;  // frames that carry a palette record
};

TEST_F(SmkWrite, FramesAndPalettesDecodeExactly) {
  const std::vector<ClipCase> cases = {
      {"three frames, palette change on frame 2", 32, 32, 3,
       {Pattern::kSolid, Pattern::kSolid, Pattern::kSolid}, {0, 1}},
      {"solid fills only", 64, 48, 4, {Pattern::kSolid}, {0}},
      {"stripes and skips", 40, 24, 5, {Pattern::kStripes, Pattern::kStripes}, {0, 3}},
      {"noise: every pair value", 64, 64, 3, {Pattern::kNoise}, {0, 1, 2}},
      {"mixed blocks", 96, 32, 6, {Pattern::kMixed, Pattern::kSolid, Pattern::kMixed}, {0, 4}},
      {"one block", 4, 4, 2, {Pattern::kNoise}, {0}},
      {"one row of blocks", 256, 4, 2, {Pattern::kStripes, Pattern::kNoise}, {0}},
      {"tall", 4, 256, 2, {Pattern::kMixed}, {0, 1}},
      {"full screen", 640, 480, 2, {Pattern::kMixed, Pattern::kStripes}, {0}},
  };
  // Numbers the files so that no case reads back another's output.
  int n = 0;
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    smkwrite::Clip clip;
    clip.width = c.width;
    clip.height = c.height;
    for (int f = 0; f < c.frames; ++f) {
      smkwrite::Frame fr;
      Pattern pat = c.patterns[f % c.patterns.size()];
      // Repeat the stripes picture now and then so that skipped blocks occur.
      unsigned seed = pat == Pattern::kStripes ? static_cast<unsigned>(f / 2) : static_cast<unsigned>(f * 7 + 1);
      // With seed f / 2, stripe frames 0 and 1 are the same picture, 2 and 3 the next, and so on.
      // Other patterns get a new seed for each frame.
      fr.pixels = Picture(c.width, c.height, pat, seed);
      for (int pf : c.paletteFrames)
        if (pf == f) {
          fr.hasPalette = true;
          fr.palette6 = Palette6(static_cast<unsigned>(f + 100));
        }
      clip.frames.push_back(std::move(fr));
    }
    std::string path = Path(("clip" + std::to_string(n++) + ".smk").c_str());
    std::string err;
    ASSERT_TRUE(smkwrite::WriteFile(clip, path, &err)) << err;
    ExpectSameFrames(clip, DecodeFile(path));
  }
}

TEST_F(SmkWrite, PaletteChangeTouchingFewEntriesKeepsTheOthers) {
  smkwrite::Clip clip;
  clip.width = clip.height = 8;
  smkwrite::Frame a;
  a.pixels.assign(64, 3);
  a.hasPalette = true;
  a.palette6 = Palette6(1);
  // Copies the pixels as well, so only the palette differs between the frames.
  smkwrite::Frame b = a;
  b.palette6[3 * 3] = 63;  // one entry changes, 255 stay
  // 255 * 3 + 2 = 767 is the last component of the table, so the change has to be carried right up
  // to its end.
  b.palette6[255 * 3 + 2] = 0;
  // This copy still holds a's palette while its flag is off. If those stale values were used, the
  // last frame would fall back to the first palette.
  smkwrite::Frame c = a;
  c.hasPalette = false;  // keeps b's palette
  clip.frames = {a, b, c};
  std::string path = Path("few.smk");
  ASSERT_TRUE(smkwrite::WriteFile(clip, path));
  Decoded d = DecodeFile(path);
  ExpectSameFrames(clip, d);
  ASSERT_EQ(d.palettes.size(), 3u);
  EXPECT_EQ(d.palettes[2], d.palettes[1]);
  // Index 9 is the red of entry 3, set to 63 above, which expands to 0xFF.
  EXPECT_EQ(d.palettes[1][9], 0xFF);
}

// A positive field is milliseconds per frame, so 40 is 40/1000 = 1/25 second. A negative one
// counts units of 10 microseconds, which suits rates that are no whole number of milliseconds.
TEST_F(SmkWrite, FrameRateIsInTheHeader) {
  struct {
    std::int32_t field;
    AVRational perFrame;  // seconds per frame
  } cases[] = {
      {100, {1, 10}},          // milliseconds
      {40, {1, 25}},
      {smkwrite::FrameRateForFps(15), {6667, 100000}},  // units of 10 microseconds
      {0, {1, 10}},            // the format's default
  };
  int n = 0;
  for (const auto& c : cases) {
    smkwrite::Clip clip;
    clip.width = clip.height = 4;
    clip.frameRate = c.field;
    smkwrite::Frame fr;
    fr.pixels.assign(16, 1);
    fr.hasPalette = true;
    clip.frames = {fr};
    std::string path = Path(("rate" + std::to_string(n++) + ".smk").c_str());
    ASSERT_TRUE(smkwrite::WriteFile(clip, path));
    Decoded d = DecodeFile(path);
    ASSERT_TRUE(d.ok);
    if (c.field == 0) continue;  // the demuxer does not apply the default itself
    // Compares the fractions by value, so it does not matter whether the demuxer reduced them.
    EXPECT_EQ(av_cmp_q(d.timeBase, c.perFrame), 0) << c.field << ": " << d.timeBase.num << "/" << d.timeBase.den;
  }
  // One fifteenth of a second is 6666.7 units of 10 microseconds, rounded to 6667. The minus sign
  // selects that unit.
  EXPECT_EQ(smkwrite::FrameRateForFps(15), -6667);
}

// Covers both sample sizes with one and two channels. The random bytes must come back unchanged,
// in the matching packed sample format.
TEST_F(SmkWrite, AudioTrackZeroDecodesByteForByte) {
  struct {
    int bits, channels;
    unsigned rate;
    AVSampleFormat format;
  } cases[] = {
      {8, 1, 22050, AV_SAMPLE_FMT_U8},
      {8, 2, 11025, AV_SAMPLE_FMT_U8},
      {16, 1, 44100, AV_SAMPLE_FMT_S16},
      {16, 2, 22050, AV_SAMPLE_FMT_S16},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Shows the case as one number: 162 means 16 bits and 2 channels.
    SCOPED_TRACE(c.bits * 10 + c.channels);
    smkwrite::Clip clip;
    clip.width = 16;
    clip.height = 8;
    clip.frameRate = 50;
    clip.audioRate = c.rate;
    clip.audioBits = c.bits;
    clip.audioChannels = c.channels;
    std::vector<std::uint8_t> all;
    std::mt19937 rng(static_cast<unsigned>(n));
    for (int f = 0; f < 5; ++f) {
      smkwrite::Frame fr;
      fr.pixels = Picture(16, 8, Pattern::kMixed, static_cast<unsigned>(f));
      fr.hasPalette = f == 0;
      // Filled in for every frame, but only the first has the flag set, so later frames must
      // simply keep it.
      fr.palette6 = Palette6(9);
      if (f != 3) {  // one frame without audio
        // A frame lasts 50 ms, a twentieth of a second. Dividing the rate first drops the fraction
        // and keeps whole samples: 22050 / 20 gives 1102, and 16-bit stereo makes that 1102 * 16 /
        // 8 * 2 = 4408 bytes.
        std::size_t bytes = static_cast<std::size_t>(c.rate / 20) * c.bits / 8 * c.channels;
        for (std::size_t i = 0; i < bytes; ++i) fr.audio.push_back(static_cast<std::uint8_t>(rng()));
        all.insert(all.end(), fr.audio.begin(), fr.audio.end());
      }
      clip.frames.push_back(std::move(fr));
    }
    std::string path = Path(("audio" + std::to_string(n++) + ".smk").c_str());
    std::string err;
    ASSERT_TRUE(smkwrite::WriteFile(clip, path, &err)) << err;
    Decoded d = DecodeFile(path);
    ExpectSameFrames(clip, d);
    EXPECT_EQ(d.audioRate, static_cast<int>(c.rate));
    EXPECT_EQ(d.audioChannels, c.channels);
    EXPECT_EQ(d.audioFormat, c.format);
    // Frame 3 added nothing to the expected bytes, so the gap must not come back as silence.
    EXPECT_EQ(d.audio, all);
  }
}

// Each case breaks a fresh valid clip in one way, so a refusal can be put down to that change
// alone.
TEST_F(SmkWrite, RefusesWhatItCannotWrite) {
  auto good = [] {
    smkwrite::Clip clip;
    clip.width = clip.height = 8;
    smkwrite::Frame fr;
    fr.pixels.assign(64, 0);
    fr.hasPalette = true;
    clip.frames = {fr};
    return clip;
  };
  std::vector<std::uint8_t> out;
  // The unspoiled clip has to encode, or the refusals below would prove nothing.
  ASSERT_TRUE(smkwrite::Encode(good(), &out));

  struct {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*spoil)(smkwrite::Clip&);
  } cases[] = {
      {"no frames", [](smkwrite::Clip& c) { c.frames.clear(); }},
      {"zero width", [](smkwrite::Clip& c) { c.width = 0; }},
      {"pixel count", [](smkwrite::Clip& c) { c.frames[0].pixels.pop_back(); }},
      {"component above 63", [](smkwrite::Clip& c) { c.frames[0].palette6[5] = 64; }},
      {"audio without a rate", [](smkwrite::Clip& c) { c.frames[0].audio.assign(8, 0x80); }},
      {"audio bits", [](smkwrite::Clip& c) { c.audioRate = 22050; c.audioBits = 12; }},
      {"partial sample", [](smkwrite::Clip& c) {
         // Seven bytes cannot be divided into 2-byte samples.
         c.audioRate = 22050; c.audioBits = 16; c.frames[0].audio.assign(7, 0); }},
      {"short 8-bit chunk", [](smkwrite::Clip& c) { c.audioRate = 22050; c.frames[0].audio.assign(3, 0x80); }},
  };
  for (const auto& c : cases) {
    smkwrite::Clip clip = good();
    c.spoil(clip);
    std::string err;
    EXPECT_FALSE(smkwrite::Encode(clip, &out, &err)) << c.name;
    // A refusal must also explain itself, not just return false.
    EXPECT_FALSE(err.empty()) << c.name;
  }
}

}  // namespace
