#pragma once
// Inside the video codec: the file's own tables, the libavformat/libavcodec pipeline that
// decodes frames in order, and the state behind a Smack handle.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "smack.h"
#include "platform/mss/mss_feed.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;

namespace smack {

struct Ffmpeg;

constexpr int kTracks = 7;
constexpr unsigned kMaxSide = 8192;

// What the file's header and tables say, checked against the file's real size.
struct FileInfo {
  std::uint32_t width = 0, height = 0;
  std::uint32_t frames = 0;     // header's count
  std::uint32_t entries = 0;    // table entries (a ring frame adds one)
  std::int32_t rate = 0;
  std::uint32_t flags = 0;
  std::uint32_t trackRate[kTracks] = {};
  std::uint8_t trackFlags[kTracks] = {};
  std::vector<std::uint8_t> types;  // per entry: bit 0 palette record, bits 1..7 tracks
  int completeFrames = 0;       // leading frames whose records lie inside the file
  std::int64_t usPerFrame = 100000;
  // What the demuxer reads instead of the file's first bytes: the header and tables cut to
  // the complete frames (without a ring frame); the file from tablesEnd on follows it.
  std::vector<std::uint8_t> prefix;
  long long tablesEnd = 0;
};

// False for anything that is not a usable Smacker file.
bool ReadFileInfo(std::FILE* file, FileInfo* info);

struct TrackFormat {
  int rate = 0, bits = 0, channels = 0;  // rate 0: the track does not play
};

// Decodes a file's frames in order with libavformat's demuxer and libavcodec's decoders.
class Decoder {
 public:
  Decoder(std::FILE* file, const FileInfo& info, unsigned trackBits);
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool Open();
  // Decodes on up to frame k (k >= Next()). True when frame k itself was decoded; else the
  // picture is the last good one.
  bool DecodeTo(int k);
  // Starts again at the first frame.
  bool Restart();

  int Next() const { return next_; }
  int Held() const { return held_; }
  bool HeldOk() const { return heldOk_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  const std::array<std::uint8_t, 768>& Palette() const { return palette_; }
  // PCM of the last frame DecodeTo reached, per track, in the track's format.
  const std::vector<std::uint8_t>& Audio(int track) const { return audio_[track]; }
  const TrackFormat& Format(int track) const { return formats_[track]; }

  static std::int64_t ReadPacket(void* self, std::uint8_t* buf, int size);
  static std::int64_t Seek(void* self, std::int64_t offset, int whence);

 private:
  void Close();
  bool TakeVideo(AVPacket* pkt);
  void TakeAudio(int track, AVPacket* pkt);

  const Ffmpeg* av_ = nullptr;  // loaded by the first Open
  std::FILE* file_;
  const FileInfo& info_;
  unsigned trackBits_;
  std::int64_t size_ = 0;  // of the view the demuxer reads
  std::int64_t pos_ = 0;

  AVIOContext* io_ = nullptr;
  AVFormatContext* fmt_ = nullptr;
  AVCodecContext* video_ = nullptr;
  int videoStream_ = -1;
  AVCodecContext* audioCtx_[kTracks] = {};
  std::vector<int> streamTrack_;  // stream index -> track, -1 for none
  AVPacket* pkt_ = nullptr;
  AVPacket* stash_ = nullptr;  // a video packet read ahead of its turn
  bool stashed_ = false;
  AVFrame* frame_ = nullptr;
  bool eof_ = false;

  int next_ = 0;
  int held_ = -1;
  bool heldOk_ = false;
  std::vector<std::uint8_t> pixels_;
  std::array<std::uint8_t, 768> palette_{};
  std::vector<std::uint8_t> pending_[kTracks];
  std::vector<std::uint8_t> audio_[kTracks];
  TrackFormat formats_[kTracks];
};

// One frame of a file decoded whole at open.
struct CachedFrame {
  std::vector<std::uint8_t> pixels;
  std::array<std::uint8_t, 768> palette{};
  std::vector<std::uint8_t> audio[kTracks];
};

}  // namespace smack

struct SmackState {
  smack::FileInfo info;
  std::FILE* file = nullptr;
  std::unique_ptr<smack::Decoder> decoder;  // streamed clips
  std::vector<smack::CachedFrame> cache;    // files decoded whole
  smack::TrackFormat formats[smack::kTracks];
  MssFeed* feeds[smack::kTracks] = {};

  std::array<std::uint8_t, 768> reported{};  // the palette last reported in the handle
  int lastShown = -1;

  std::uint8_t* dest = nullptr;
  unsigned left = 0, top = 0, pitch = 0, height = 0;
  bool reversed = false;

  bool remapOn = false;
  std::uint8_t remap[256] = {};
  std::array<std::uint8_t, 768> remapFor{};  // the clip palette the mapping was made for

  bool clockRunning = false;
  std::chrono::steady_clock::time_point due;
  std::chrono::microseconds interval{100000};
};

// What a buffer keeps behind its record.
struct SmackBufState {
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  void* owned = nullptr;  // pixel memory when the window system gave no DIB section
  // The last blit of a SMACKBLIT_DIRECT buffer, repeated when its palette changes.
  bool blitted = false;
  HDC blitDC = nullptr;
  int blitX = 0, blitY = 0, blitSubX = 0, blitSubY = 0, blitW = 0, blitH = 0;
};

namespace smack {
// The header and colour table that describe a buffer's memory to the window system.
struct PalettedInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};
void FillInfo(PalettedInfo* bi, const SmackBuf* b);
inline const BITMAPINFO* AsInfo(const PalettedInfo* bi) { return reinterpret_cast<const BITMAPINFO*>(bi); }
// The blit itself, without remembering it.
void BlitPart(SmackBuf* sbuf, HDC dc, int x, int y, int subX, int subY, int subWidth, int subHeight);

HDIGDRIVER SoundDriver();
void RegisterClip(Smack* smk);
void UnregisterClip(Smack* smk);
}  // namespace smack
