// Loads FFmpeg's libraries by the names of the major versions we were built against, kept out
// of the global symbol scope so they do not lengthen every later lookup.
#include "platform/smack/src/smack_ffmpeg.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#define SMACK_STR2(x) #x
#define SMACK_STR(x) SMACK_STR2(x)

namespace smack {
namespace {

std::atomic<bool> g_loaded{false};

template <class T>
bool Bind(void* lib, const char* name, T* out) {
  *out = reinterpret_cast<T>(dlsym(lib, name));
  return *out != nullptr;
}

bool Load(Ffmpeg* f) {
  // libavformat brings in the other two; each is opened by name for its own symbols.
  void* util = dlopen("libavutil.so." SMACK_STR(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  void* codec = util ? dlopen("libavcodec.so." SMACK_STR(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL) : nullptr;
  void* format = codec ? dlopen("libavformat.so." SMACK_STR(LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!format) return false;
#define SMACK_BIND(lib, name) Bind(lib, #name, &f->name)
  return SMACK_BIND(util, av_log_set_level) && SMACK_BIND(util, av_malloc) && SMACK_BIND(util, av_free) &&
         SMACK_BIND(util, av_freep) && SMACK_BIND(util, av_sample_fmt_is_planar) &&
         SMACK_BIND(util, av_get_packed_sample_fmt) && SMACK_BIND(util, av_frame_alloc) &&
         SMACK_BIND(util, av_frame_free) && SMACK_BIND(util, av_frame_unref) && SMACK_BIND(codec, av_packet_alloc) &&
         SMACK_BIND(codec, av_packet_free) && SMACK_BIND(codec, av_packet_unref) &&
         SMACK_BIND(codec, av_packet_move_ref) && SMACK_BIND(codec, avcodec_find_decoder) &&
         SMACK_BIND(codec, avcodec_alloc_context3) && SMACK_BIND(codec, avcodec_free_context) &&
         SMACK_BIND(codec, avcodec_parameters_to_context) && SMACK_BIND(codec, avcodec_open2) &&
         SMACK_BIND(codec, avcodec_send_packet) && SMACK_BIND(codec, avcodec_receive_frame) &&
         SMACK_BIND(format, av_find_input_format) && SMACK_BIND(format, avformat_alloc_context) &&
         SMACK_BIND(format, avformat_open_input) && SMACK_BIND(format, avformat_close_input) &&
         SMACK_BIND(format, av_read_frame) && SMACK_BIND(format, avio_alloc_context) &&
         SMACK_BIND(format, avio_context_free);
#undef SMACK_BIND
}

}  // namespace

const Ffmpeg* LoadFfmpeg() {
  static Ffmpeg api;
  static bool ok = false;
  static std::once_flag once;
  std::call_once(once, [] {
    ok = Load(&api);
    if (ok) {
      api.av_log_set_level(AV_LOG_QUIET);
      g_loaded = true;
    }
  });
  return ok ? &api : nullptr;
}

bool FfmpegLoaded() { return g_loaded; }

}  // namespace smack
