// Streams: a file opened by name, decoded once, played like a sample of its own.
#include <algorithm>
#include <cstdlib>

#include "platform/mss/src/mss_internal.h"

namespace mss {
namespace {

// Finds the handle by comparing pointers only, so a closed stream is recognised without reading
// it. The caller holds the lock.
bool Alive(HSTREAM s) {
  HDIGDRIVER d = OpenDriver();
  return s && d && std::find(d->streams.begin(), d->streams.end(), s) != d->streams.end();
}

}  // namespace
}  // namespace mss

using namespace mss;

HSTREAM AIL_open_stream(HDIGDRIVER driver, const char* fileName, S32 streamMem) {
  {
    Lock lock(MssMutex());
    if (!driver || OpenDriver() != driver) {
      SetError("No digital driver");
      return nullptr;
    }
  }
  size_t size = 0;
  // Reading and decoding run without the lock, so the mixer is not held up by a long file.
  void* image = ReadWholeFile(fileName, &size);
  if (!image) return nullptr;
  PcmPtr pcm = Decode(image, size, driver);
  // The decoded sound stands on its own, so the file image goes whether or not decoding worked. It
  // came from malloc, hence free.
  std::free(image);
  if (!pcm) return nullptr;
  Lock lock(MssMutex());
  // The driver may have closed meanwhile; the decoded sound is then released with pcm.
  if (OpenDriver() != driver) return nullptr;
  auto* s = new MssStream;
  s->driver = driver;
  // Each stream gets its sound here, so AIL_start_stream need not check for one. Until then its
  // status is SMP_DONE.
  s->voice.pcm = std::move(pcm);
  driver->streams.push_back(s);
  return s;
}

void AIL_close_stream(HSTREAM stream) {
  Lock lock(MssMutex());
  if (!Alive(stream)) return;
  auto& list = stream->driver->streams;
  list.erase(std::find(list.begin(), list.end(), stream));
  delete stream;
}

void AIL_start_stream(HSTREAM stream) {
  if (!Wake()) return;  // nothing can play
  Lock lock(MssMutex());
  if (!Alive(stream)) return;
  stream->voice.pos = 0;
  stream->voice.played = 0;
  stream->voice.status = SMP_PLAYING;
}

void AIL_pause_stream(HSTREAM stream, S32 onOff) {
  // Only continuing needs the device; a pause must not open it.
  if (!onOff && !Wake()) return;  // nothing can play
  Lock lock(MssMutex());
  if (!Alive(stream)) return;
  U32& st = stream->voice.status;
  // Just playing and stopped change places. A finished or unstarted stream stays SMP_DONE, so
  // unpausing does not start it.
  if (onOff && st == SMP_PLAYING) st = SMP_STOPPED;
  if (!onOff && st == SMP_STOPPED) st = SMP_PLAYING;
}

void AIL_set_stream_volume(HSTREAM stream, S32 volume) {
  Lock lock(MssMutex());
  if (Alive(stream)) stream->voice.volume = std::clamp<S32>(volume, 0, 127);
}

void AIL_set_stream_loop_count(HSTREAM stream, S32 loopCount) {
  // Negative counts play once; 0 repeats until stopped.
  Lock lock(MssMutex());
  if (Alive(stream)) stream->voice.loops = loopCount < 0 ? 1 : loopCount;
}

S32 AIL_stream_status(HSTREAM stream) {
  Lock lock(MssMutex());
  // NULL or a closed stream reports SMP_FREE.
  return Alive(stream) ? static_cast<S32>(stream->voice.status) : SMP_FREE;
}

void AIL_set_stream_user_data(HSTREAM stream, U32 index, S32 value) {
  Lock lock(MssMutex());
  if (Alive(stream) && index < MSS_USER_DATA_WORDS) stream->user[index] = value;
}

S32 AIL_stream_user_data(HSTREAM stream, U32 index) {
  Lock lock(MssMutex());
  return Alive(stream) && index < MSS_USER_DATA_WORDS ? stream->user[index] : 0;
}
