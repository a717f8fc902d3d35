// Frames in file order through libavformat's Smacker demuxer and libavcodec's decoders, read
// from our own file handle. Audio packets come before the video packet of their frame; the
// sound gathered since the previous picture belongs to the next one.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/smack/src/smack_ffmpeg.h"
#include "platform/smack/src/smack_internal.h"

namespace smack {
namespace {

// Plays a Smacker file forward through libavformat and turns each frame into an 8-bit picture, a
// 768-byte RGB palette and PCM per track. Open builds the demuxer on top of ReadPacket and Seek,
// then opens a video decoder and one audio decoder for each wanted track. DecodeTo pulls packets
// and passes them to TakeVideo or TakeAudio; next_ is the first frame not yet passed and only
// grows, so going back means Restart. Sound waits in pending_ until the target picture arrives and
// then moves to audio_. Picture and palette outlive a reopen.
constexpr int kIoBufferSize = 32768;

// Gives sample s of channel c on the signed 16-bit scale, whatever the source format. Planar data
// has one plane per channel; interleaved data sits in plane 0, where sample 3 of channel 1 in
// stereo is item 3 * 2 + 1 = 7.
int SampleAt(const Ffmpeg& av, const AVFrame* f, AVSampleFormat fmt, int channels, int s, int c) {
  const bool planar = av.av_sample_fmt_is_planar(fmt);
  const int i = planar ? s : s * channels + c;
  const std::uint8_t* base = f->extended_data[planar ? c : 0];
  switch (av.av_get_packed_sample_fmt(fmt)) {
    // Unsigned bytes are centred on 128, so 0 becomes -32768 and 255 becomes 32512.
    case AV_SAMPLE_FMT_U8: return (base[i] - 128) * 256;
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const std::int16_t*>(base)[i];
    case AV_SAMPLE_FMT_S32: return reinterpret_cast<const std::int32_t*>(base)[i] >> 16;
    case AV_SAMPLE_FMT_S64: return static_cast<int>(reinterpret_cast<const std::int64_t*>(base)[i] >> 48);
    case AV_SAMPLE_FMT_FLT: {
      float v = reinterpret_cast<const float*>(base)[i];
      // Clamped first, because AppendPcm narrows the result to 16 bits and a value beyond 1.0
      // would wrap to the opposite sign.
      return static_cast<int>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    }
    case AV_SAMPLE_FMT_DBL: {
      double v = reinterpret_cast<const double*>(base)[i];
      return static_cast<int>(std::clamp(v, -1.0, 1.0) * 32767.0);
    }
    default: return 0;
  }
}

// Interleaved PCM of the track's format: 8-bit unsigned when the decoder gives 8 bits, else
// 16-bit signed in native order.
void AppendPcm(const Ffmpeg& av, const AVFrame* f, const TrackFormat& tf, std::vector<std::uint8_t>* out) {
  const AVSampleFormat fmt = static_cast<AVSampleFormat>(f->format);
  const int n = f->nb_samples;
  // The index in SampleAt relies on this channel count, so a frame that disagrees with the track
  // is dropped whole.
  if (n <= 0 || f->ch_layout.nb_channels != tf.channels) return;
  // Undoes the widening in SampleAt exactly: byte 200 becomes 72 * 256 = 18432, then 72 + 128 =
  // 200 again.
  if (tf.bits == 8) {
    for (int s = 0; s < n; ++s)
      for (int c = 0; c < tf.channels; ++c)
        out->push_back(static_cast<std::uint8_t>((SampleAt(av, f, fmt, tf.channels, s, c) >> 8) + 128));
  } else {
    for (int s = 0; s < n; ++s)
      for (int c = 0; c < tf.channels; ++c) {
        std::int16_t v = static_cast<std::int16_t>(SampleAt(av, f, fmt, tf.channels, s, c));
        std::uint8_t b[2];
        std::memcpy(b, &v, 2);
        out->insert(out->end(), b, b + 2);
      }
  }
}

}  // namespace

// info is held by reference and must outlive the decoder. The file handle is only borrowed; Close
// leaves it open.
Decoder::Decoder(std::FILE* file, const FileInfo& info, unsigned trackBits)
    : file_(file), info_(info), trackBits_(trackBits) {
  pixels_.assign(static_cast<std::size_t>(info.width) * info.height, 0);
}

Decoder::~Decoder() { Close(); }

// The demuxer reads a view: our cut header and tables, then the file from its trees on.
std::int64_t Decoder::ReadPacket(void* self, std::uint8_t* buf, int size) {
  auto* d = static_cast<Decoder*>(self);
  const std::vector<std::uint8_t>& prefix = d->info_.prefix;
  const auto plen = static_cast<std::int64_t>(prefix.size());
  int done = 0;
  while (done < size && d->pos_ < d->size_) {
    if (d->pos_ < plen) {
      // A read may cross the seam. With a 1000-byte prefix, a request for 300 bytes at 900 copies
      // 100 from memory here, then the next pass reads 200 from the file at tablesEnd.
      const int n = static_cast<int>(std::min<std::int64_t>(size - done, plen - d->pos_));
      std::memcpy(buf + done, prefix.data() + d->pos_, static_cast<std::size_t>(n));
      done += n;
      d->pos_ += n;
      continue;
    }
    // Seeks before every read, so only pos_ decides what is read and the handle's own position
    // does not matter.
    if (fseeko(d->file_, static_cast<off_t>(d->pos_ - plen + d->info_.tablesEnd), SEEK_SET) != 0) break;
    const std::size_t got = std::fread(buf + done, 1, static_cast<std::size_t>(size - done), d->file_);
    if (got == 0) break;
    done += static_cast<int>(got);
    d->pos_ += static_cast<std::int64_t>(got);
  }
  // A short count is a normal answer. With nothing read, libavformat expects an error code, not 0.
  return done ? done : AVERROR_EOF;
}

// Moves only pos_; the file itself is positioned at the next read. A target past the end is
// accepted and reads there report end of file, while an unknown whence or a negative target fails
// and leaves pos_ alone.
std::int64_t Decoder::Seek(void* self, std::int64_t offset, int whence) {
  auto* d = static_cast<Decoder*>(self);
  whence &= ~AVSEEK_FORCE;
  // A question about the length, not a move.
  if (whence == AVSEEK_SIZE) return d->size_;
  std::int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? d->pos_ + offset
                  : whence == SEEK_END ? d->size_ + offset : -1;
  if (to < 0) return -1;
  d->pos_ = to;
  return to;
}

// The read callback's type differs between library versions only in its return width.
static int ReadThunk(void* self, std::uint8_t* buf, int size) {
  return static_cast<int>(Decoder::ReadPacket(self, buf, size));
}
static std::int64_t SeekThunk(void* self, std::int64_t offset, int whence) {
  return Decoder::Seek(self, offset, whence);
}

// May fail halfway. Whatever was built is already in members, so the next Open or the destructor
// releases it through Close.
bool Decoder::Open() {
  Close();
  if (!av_ && !(av_ = LoadFfmpeg())) return false;
  const Ffmpeg& av = *av_;
  if (fseeko(file_, 0, SEEK_END) != 0) return false;
  const std::int64_t fileSize = ftello(file_);
  if (fileSize < info_.tablesEnd) return false;
  // Length of the joined view. For a 10000-byte file with tables ending at 604 and a 504-byte
  // prefix it is 504 + 9396 = 9900.
  size_ = static_cast<std::int64_t>(info_.prefix.size()) + (fileSize - info_.tablesEnd);
  pos_ = 0;

  auto* iobuf = static_cast<std::uint8_t*>(av.av_malloc(kIoBufferSize));
  if (!iobuf) return false;
  io_ = av.avio_alloc_context(iobuf, kIoBufferSize, 0, this, ReadThunk, nullptr, SeekThunk);
  if (!io_) {
    // Until the context exists nothing else owns this buffer.
    av.av_free(iobuf);
    return false;
  }
  fmt_ = av.avformat_alloc_context();
  if (!fmt_) return false;
  fmt_->pb = io_;
  if (av.avformat_open_input(&fmt_, nullptr, av.av_find_input_format("smk"), nullptr) < 0) {
    fmt_ = nullptr;  // freed by the failed open
    return false;
  }

  streamTrack_.assign(fmt_->nb_streams, -1);
  // The demuxer adds one audio stream for each track with a rate, in track order.
  int nextTrack = 0;
  for (unsigned s = 0; s < fmt_->nb_streams; ++s) {
    AVStream* st = fmt_->streams[s];
    AVCodecParameters* par = st->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && videoStream_ < 0) {
      if (par->codec_id != AV_CODEC_ID_SMACKVIDEO) return false;
      // pixels_ was sized from info_, and TakeVideo copies rows by that size.
      if (par->width != static_cast<int>(info_.width) || par->height != static_cast<int>(info_.height))
        return false;
      const AVCodec* codec = av.avcodec_find_decoder(par->codec_id);
      if (!codec || !(video_ = av.avcodec_alloc_context3(codec))) return false;
      if (av.avcodec_parameters_to_context(video_, par) < 0) return false;
      // A single thread rules out frame threading, whose delay would keep TakeVideo from getting
      // the picture of the packet it just sent.
      video_->thread_count = 1;
      if (av.avcodec_open2(video_, codec, nullptr) < 0) return false;
      videoStream_ = static_cast<int>(s);
      continue;
    }
    // Streams are dropped in the demuxer by default; an audio stream is switched back on below
    // once its decoder is open.
    st->discard = AVDISCARD_ALL;
    if (par->codec_type != AVMEDIA_TYPE_AUDIO) continue;
    while (nextTrack < kTracks && info_.trackRate[nextTrack] == 0) ++nextTrack;
    if (nextTrack >= kTracks) continue;
    // Counted before the trackBits_ test, because an unwanted track still occupies a stream. With
    // rates on tracks 0 and 2 and trackBits_ 4, the first audio stream is skipped as track 0 and
    // the second opens as track 2.
    const int track = nextTrack++;
    if (!(trackBits_ & (1u << track))) continue;
    const AVCodec* codec = av.avcodec_find_decoder(par->codec_id);
    AVCodecContext* ctx = codec ? av.avcodec_alloc_context3(codec) : nullptr;
    if (!ctx) continue;
    ctx->thread_count = 1;
    if (av.avcodec_parameters_to_context(ctx, par) < 0 || av.avcodec_open2(ctx, codec, nullptr) < 0 ||
        ctx->sample_rate <= 0 || ctx->ch_layout.nb_channels < 1 || ctx->ch_layout.nb_channels > 2) {
      // A track that cannot be decoded is not fatal: its format keeps rate 0 and the clip plays
      // without it.
      av.avcodec_free_context(&ctx);
      continue;
    }
    audioCtx_[track] = ctx;
    const AVSampleFormat sf = av.av_get_packed_sample_fmt(ctx->sample_fmt);
    formats_[track] = TrackFormat{ctx->sample_rate, sf == AV_SAMPLE_FMT_U8 ? 8 : 16,
                                  ctx->ch_layout.nb_channels};
    streamTrack_[s] = track;
    st->discard = AVDISCARD_DEFAULT;
  }
  if (videoStream_ < 0) return false;
  pkt_ = av.av_packet_alloc();
  stash_ = av.av_packet_alloc();
  frame_ = av.av_frame_alloc();
  return pkt_ && stash_ && frame_;
}

// Leaves held_, heldOk_, the picture, the palette and audio_ as they are; Restart resets the first
// two.
void Decoder::Close() {
  if (av_) {  // else nothing was ever opened
    const Ffmpeg& av = *av_;
    av.av_frame_free(&frame_);
    av.av_packet_free(&pkt_);
    av.av_packet_free(&stash_);
    av.avcodec_free_context(&video_);
    for (auto& ctx : audioCtx_) av.avcodec_free_context(&ctx);
    if (fmt_) av.avformat_close_input(&fmt_);
    // Comes after the demuxer is closed, since that still points at io_. libavformat does not free
    // an I/O context supplied by the caller.
    if (io_) {
      // Freed through the context, because libavformat may have replaced the buffer Open
      // allocated.
      av.av_freep(&io_->buffer);
      av.avio_context_free(&io_);
    }
  }
  stashed_ = false;
  videoStream_ = -1;
  streamTrack_.clear();
  eof_ = false;
  next_ = 0;
  for (auto& p : pending_) p.clear();
  for (auto& f : formats_) f = TrackFormat{};
}

// Rebuilds the whole pipeline instead of seeking, so the decoders start without state from later
// frames.
bool Decoder::Restart() {
  held_ = -1;
  heldOk_ = false;
  return Open();
}

// One packet can yield several audio frames, all appended in order. A packet the decoder refuses
// adds nothing. frame_ is shared with TakeVideo, so each use ends with an unref.
void Decoder::TakeAudio(int track, AVPacket* pkt) {
  const Ffmpeg& av = *av_;
  AVCodecContext* ctx = audioCtx_[track];
  if (!ctx || av.avcodec_send_packet(ctx, pkt) < 0) return;
  while (av.avcodec_receive_frame(ctx, frame_) == 0) {
    AppendPcm(av, frame_, formats_[track], &pending_[track]);
    av.av_frame_unref(frame_);
  }
}

// Decodes one picture; false leaves the previous one.
bool Decoder::TakeVideo(AVPacket* pkt) {
  const Ffmpeg& av = *av_;
  if (av.avcodec_send_packet(video_, pkt) < 0) return false;
  bool ok = false;
  while (av.avcodec_receive_frame(video_, frame_) == 0) {
    if (frame_->format == AV_PIX_FMT_PAL8 && frame_->width == static_cast<int>(info_.width) &&
        frame_->height == static_cast<int>(info_.height) && frame_->data[0] && frame_->data[1]) {
      // Only whole 4x4 blocks are coded; the rest of the picture stays 0.
      const int w = frame_->width, cw = w & ~3, ch = frame_->height & ~3;
      // Source rows are linesize[0] apart, which may include padding; pixels_ is packed at exactly
      // w bytes a row.
      for (int y = 0; y < ch; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * w], frame_->data[0] + static_cast<std::ptrdiff_t>(y) * frame_->linesize[0], cw);
      // PAL8 keeps its palette in data[1] as 32-bit ARGB words: 0xFF102030 is stored as 0x10,
      // 0x20, 0x30.
      const std::uint32_t* argb = reinterpret_cast<const std::uint32_t*>(frame_->data[1]);
      for (int i = 0; i < 256; ++i) {
        palette_[i * 3] = static_cast<std::uint8_t>(argb[i] >> 16);
        palette_[i * 3 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        palette_[i * 3 + 2] = static_cast<std::uint8_t>(argb[i]);
      }
      ok = true;
    }
    av.av_frame_unref(frame_);
  }
  return ok;
}

// A frame already passed is refused with nothing changed. Otherwise the frames before k are
// decoded too, since each picture builds on the one before, and next_ ends at k + 1 even on
// failure.
bool Decoder::DecodeTo(int k) {
  if (!fmt_ || k < next_) return false;
  const Ffmpeg& av = *av_;
  bool gotTarget = false;
  // Each read either gives a packet or uses up a frame (the demuxer steps over a bad one),
  // so this ends; the bound only guards against a library that does neither.
  long guard = static_cast<long>(info_.entries) * (kTracks + 2) + 64;
  while (next_ <= k && !eof_ && guard-- > 0) {
    AVPacket* pkt = pkt_;
    if (stashed_) {
      pkt = stash_;
      stashed_ = false;
    } else {
      int r = av.av_read_frame(fmt_, pkt_);
      if (r == AVERROR_EOF) {
        eof_ = true;
        break;
      }
      // The damaged frame still uses up its number, and the sound gathered for it goes with it.
      if (r < 0) {
        for (auto& p : pending_) p.clear();
        ++next_;
        continue;
      }
    }
    if (pkt->stream_index == videoStream_) {
      int index = next_;
      // A timestamp can only move the count forward; one at or behind next_ is ignored.
      if (pkt->pts != AV_NOPTS_VALUE && pkt->pts > next_ && pkt->pts < INT_MAX) index = static_cast<int>(pkt->pts);
      // Say next_ is 5 and the packet is for frame 7. DecodeTo(5) and DecodeTo(6) both fail and
      // keep it stashed, and DecodeTo(7) decodes it.
      if (index > k) {
        // Frames were lost before this one: keep it for its own turn.
        if (pkt != stash_) av.av_packet_move_ref(stash_, pkt);
        stashed_ = true;
        for (auto& p : pending_) p.clear();
        next_ = k + 1;
        break;
      }
      bool ok = TakeVideo(pkt);
      next_ = index + 1;
      if (index == k) {
        gotTarget = ok;
        // Swapping avoids a copy; the old sound this leaves in pending_ is cleared just below.
        for (int t = 0; t < kTracks; ++t) audio_[t].swap(pending_[t]);
      }
      for (auto& p : pending_) p.clear();
    } else if (pkt->stream_index >= 0 && pkt->stream_index < static_cast<int>(streamTrack_.size()) &&
               streamTrack_[pkt->stream_index] >= 0) {
      TakeAudio(streamTrack_[pkt->stream_index], pkt);
    }
    av.av_packet_unref(pkt);
  }
  // Without the target picture there is no sound either, so Audio cannot return that of an earlier
  // frame.
  if (!gotTarget)
    for (auto& a : audio_) a.clear();
  if (next_ <= k) next_ = k + 1;  // the file ran out: the target counts as passed
  // Set on failure as well; heldOk_ tells whether the picture really is frame k.
  held_ = k;
  heldOk_ = gotTarget;
  return gotTarget;
}

}  // namespace smack
