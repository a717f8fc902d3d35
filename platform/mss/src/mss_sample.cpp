// Sample handles: voices of the digital driver playing a file image from memory.
#include <algorithm>

#include "platform/mss/src/mss_internal.h"

namespace mss {
namespace {

// A handle is only used while its driver lists it: a stale handle does nothing.
bool Alive(HSAMPLE s) {
  // Compares pointers without reading through s, so a released handle can be asked about. Call it
  // under the lock.
  HDIGDRIVER d = OpenDriver();
  return s && d && std::find(d->samples.begin(), d->samples.end(), s) != d->samples.end();
}

int ClampVolume(S32 v) { return std::clamp<S32>(v, 0, 127); }
// 0 stays 0 and means until stopped; a negative count plays once.
int LoopCount(S32 n) { return n < 0 ? 1 : n; }

// The size of an image given by pointer: known for our own images, else from its RIFF header.
bool ImageExtent(const void* image, size_t* size) {
  if (ImageSize(image, size)) return true;
  const auto* p = static_cast<const std::uint8_t*>(image);
  // Bytes 4 to 7 hold, low byte first, the length after the 8-byte header: 24 08 00 00 (hex) is
  // 2084, giving 2092. A VOC image has no such header, so it is accepted only when its size is
  // registered.
  if (p[0] != 'R' || p[1] != 'I' || p[2] != 'F' || p[3] != 'F') return false;
  *size = static_cast<size_t>(p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<std::uint32_t>(p[7]) << 24)) + 8;
  return true;
}

}  // namespace
}  // namespace mss

using namespace mss;

HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER driver) {
  Lock lock(MssMutex());
  if (!driver || OpenDriver() != driver) {
    SetError("No digital driver");
    return nullptr;
  }
  if (driver->samples.size() >= MSS_MAX_SAMPLES) {
    SetError("No sample handle left");
    return nullptr;
  }
  auto* s = new MssSample;
  s->driver = driver;
  driver->samples.push_back(s);
  return s;
}

void AIL_release_sample_handle(HSAMPLE sample) {
  Lock lock(MssMutex());
  if (!Alive(sample)) return;
  auto& list = sample->driver->samples;
  // Off the list under the lock, the voice is out of the mixer's reach before it is deleted. A
  // sound shared with other handles lives on.
  list.erase(std::find(list.begin(), list.end(), sample));
  delete sample;
}

void AIL_init_sample(HSAMPLE sample) {
  Lock lock(MssMutex());
  if (!Alive(sample)) return;
  // Back to no sound, volume 127, one pass and SMP_DONE; the user data stays.
  sample->voice = Voice{};
}

S32 AIL_set_sample_file(HSAMPLE sample, const void* image, S32 block) {
  HDIGDRIVER d;
  {
    Lock lock(MssMutex());
    if (!Alive(sample)) return 0;
    d = sample->driver;
    // The old sound goes first, so after a failure the sample is empty and AIL_start_sample does
    // nothing.
    sample->voice.pcm.reset();
    sample->voice.status = SMP_DONE;
    sample->voice.pos = 0;
  }
  size_t size = 0;
  if (!image || !ImageExtent(image, &size)) {
    SetError("Not a WAV or VOC image");
    return 0;
  }
  // Decoding happens outside the lock so the audio thread goes on meanwhile.
  const bool ours = ImageSize(image, &size);
  // Only registered images are cached by address. Other memory could be reused for a different
  // sound without notice here.
  PcmPtr pcm = ours ? CachedPcm(image, d) : nullptr;
  if (!pcm) {
    pcm = Decode(image, size, d);
    if (!pcm) return 0;
    if (ours) CachePcm(image, pcm);
  }
  Lock lock(MssMutex());
  // The sample may have been released while decoding ran without the lock.
  if (!Alive(sample)) return 0;
  sample->voice.pcm = std::move(pcm);
  return 1;
}

void AIL_start_sample(HSAMPLE sample) {
  // Called before the lock is taken, as Wake requires.
  if (!Wake()) return;  // nothing can play
  Lock lock(MssMutex());
  if (!Alive(sample) || !sample->voice.pcm) return;
  sample->voice.pos = 0;
  sample->voice.played = 0;
  sample->voice.status = SMP_PLAYING;
}

void AIL_stop_sample(HSAMPLE sample) {
  Lock lock(MssMutex());
  if (Alive(sample) && sample->voice.status == SMP_PLAYING) sample->voice.status = SMP_STOPPED;
}

void AIL_resume_sample(HSAMPLE sample) {
  bool awake = Wake();
  Lock lock(MssMutex());
  // When the device cannot be opened, a stopped sample becomes done, so nobody waits for it to
  // continue.
  if (Alive(sample) && sample->voice.status == SMP_STOPPED) sample->voice.status = awake ? SMP_PLAYING : SMP_DONE;
}

void AIL_end_sample(HSAMPLE sample) {
  Lock lock(MssMutex());
  if (!Alive(sample)) return;
  // The sound stays attached, so the sample can be started again from the beginning.
  sample->voice.status = SMP_DONE;
  sample->voice.pos = 0;
}

void AIL_set_sample_volume(HSAMPLE sample, S32 volume) {
  Lock lock(MssMutex());
  if (Alive(sample)) sample->voice.volume = ClampVolume(volume);
}

void AIL_set_sample_loop_count(HSAMPLE sample, S32 loopCount) {
  Lock lock(MssMutex());
  if (Alive(sample)) sample->voice.loops = LoopCount(loopCount);
}

U32 AIL_sample_status(HSAMPLE sample) {
  Lock lock(MssMutex());
  return Alive(sample) ? sample->voice.status : SMP_FREE;
}

void AIL_set_sample_user_data(HSAMPLE sample, U32 index, S32 value) {
  Lock lock(MssMutex());
  // The unsigned index turns negative values into huge ones, which fail this test.
  if (Alive(sample) && index < MSS_USER_DATA_WORDS) sample->user[index] = value;
}

S32 AIL_sample_user_data(HSAMPLE sample, U32 index) {
  Lock lock(MssMutex());
  return Alive(sample) && index < MSS_USER_DATA_WORDS ? sample->user[index] : 0;
}

void AIL_sample_ms_position(HSAMPLE sample, S32* totalMs, S32* currentMs) {
  Lock lock(MssMutex());
  const Pcm* pcm = Alive(sample) ? sample->voice.pcm.get() : nullptr;
  // Multiplying before dividing keeps the fraction of a second: 66150 frames at 44100 Hz give 1500
  // ms. Without a sound both results are 0.
  if (totalMs) *totalMs = pcm ? static_cast<S32>(pcm->frames * 1000 / pcm->rate) : 0;
  if (currentMs) *currentMs = pcm ? static_cast<S32>(sample->voice.pos * 1000 / pcm->rate) : 0;
}

void AIL_set_sample_ms_position(HSAMPLE sample, S32 ms) {
  Lock lock(MssMutex());
  const Pcm* pcm = Alive(sample) ? sample->voice.pcm.get() : nullptr;
  if (!pcm) return;
  // The wide type keeps the product from overflowing: 100000 ms times 44100 exceeds 32 bits. 250
  // ms at 22050 Hz gives frame 5512, rounded down.
  size_t frame = ms <= 0 ? 0 : static_cast<size_t>(static_cast<long long>(ms) * pcm->rate / 1000);
  // A position past the end is held at the end, so pos stays within the sound.
  sample->voice.pos = std::min(frame, pcm->frames);
}
