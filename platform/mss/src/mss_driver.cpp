// The digital driver: the SDL audio device opened through SDL2_mixer, and the mixer that runs
// in its callback.
//
// The device sleeps: it opens for the first sound, and once nothing has sounded for kSleepAfter
// a watcher thread closes it, so no audio thread runs while the program is quiet; whatever
// starts a sound (a sample, stream, sequence, clip audio or a sound to decode) opens it first.
// A device that cannot be opened then plays nothing: what would have played is done at once.
#include <SDL.h>

#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "platform/mss/src/mss_internal.h"
#include "platform/mss/src/mss_libs.h"
#include "platform/mss/mss_preload.h"

namespace mss {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSleepAfter = std::chrono::seconds(3);

struct DriverState {
  HDIGDRIVER dig = nullptr;
  // SDL's audio subsystem, started here: by the starter thread AIL_startup leaves behind, or by
  // whatever needs it first. Guarded by sdlStart, held while it starts and taken first by a
  // fork, so a child never inherits a start half done (a library half loaded). Never taken under
  // the device lock; recursive, as SDL's start may itself fork.
  enum class Sdl { Off, On, Failed } sdl = Sdl::Off;
  std::recursive_mutex sdlStart;
  std::thread starter;
  std::atomic<bool> starting{false};  // the starter has yet to finish
  std::string error;
  std::array<S32, MSS_PREFERENCE_COUNT> prefs{};

  // The device's sleep. device orders opening and closing; lastSound and the watcher's flags
  // are guarded by MssMutex.
  std::mutex device;
  std::atomic<bool> awake{false};
  bool canSleep = false;
  Clock::time_point lastSound;
  std::thread watcher;
  std::condition_variable_any watch;
  bool stopWatcher = false;
};

DriverState& St() {
  static DriverState* s = new DriverState;  // outlives every static user
  return *s;
}

// SDL reports through its log (the disk driver announces itself); the program keeps quiet.
void NoSdlLog(void*, int, SDL_LogPriority, const char*) {}

// A process that forks while the device is open: its audio thread does not go with the child,
// and a lock that thread (or the watcher) held at the fork would stay taken there for good. So
// the device is closed for the fork and opened again in the parent; the child starts without
// one, and opens its own for its first sound.
bool g_openAtFork = false;

void CloseDevice();
bool OpenDevice(MssDigDriver* d);

void BeforeFork() {
  St().sdlStart.lock();
  St().device.lock();
  g_openAtFork = St().awake && St().dig;
  if (g_openAtFork) CloseDevice();
  MssMutex().lock();
}

void InParentAfterFork() {
  MssMutex().unlock();
  if (g_openAtFork && !OpenDevice(St().dig)) St().awake = false;
  St().device.unlock();
  St().sdlStart.unlock();
}

void InForkedChild() {
  // Locks taken by the parent's thread cannot be let go of by the child's: made anew.
  new (&MssMutex()) std::recursive_mutex();
  DriverState& st = St();
  new (&st.device) std::mutex();
  new (&st.watcher) std::thread();  // the watcher stayed behind
  new (&st.starter) std::thread();
  st.starting = false;
  new (&st.sdlStart) std::recursive_mutex();
  if (st.sdl != DriverState::Sdl::On) st.sdl = DriverState::Sdl::Off;
  st.awake = false;
  st.canSleep = false;
}

bool StartSdlAudio() {
  DriverState& st = St();
  std::lock_guard<std::recursive_mutex> starting(st.sdlStart);
  if (st.sdl == DriverState::Sdl::On) return true;
  if (st.sdl == DriverState::Sdl::Failed) return false;
  const SdlApi* sdl = Sdl();
  if (!sdl) {
    st.sdl = DriverState::Sdl::Failed;
    SetError("No audio device: SDL cannot be loaded");
    return false;
  }
  sdl->SDL_LogSetOutputFunction(NoSdlLog, nullptr);
  // SDL would otherwise take SIGINT/SIGTERM for itself and the program could not be stopped.
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!sdl->SDL_WasInit(SDL_INIT_AUDIO) && sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    st.sdl = DriverState::Sdl::Failed;
    SetError(std::string("No audio device: ") + sdl->SDL_GetError());
    return false;
  }
  st.sdl = DriverState::Sdl::On;
  return true;
}

void JoinStarter() {
  if (St().starter.joinable() && St().starter.get_id() != std::this_thread::get_id()) St().starter.join();
}

// The libraries are loaded and SDL started beside the program's own start, which does not wait
// for them: the first sound does, if they are not ready by then.
void StartSdlAudioSoon() {
  static std::once_flag forks;
  std::call_once(forks, [] { pthread_atfork(BeforeFork, InParentAfterFork, InForkedChild); });
  DriverState& st = St();
  if (st.starting) return;
  JoinStarter();  // one that has finished
  {
    std::lock_guard<std::recursive_mutex> starting(st.sdlStart);
    if (st.sdl != DriverState::Sdl::Off) return;
  }
  static std::once_flag atExit;
  std::call_once(atExit, [] { std::atexit(JoinStarter); });
  st.starting = true;
  st.starter = std::thread([] {
    StartSdlAudio();
    St().starting = false;
  });
}

// Largest power of two frames that lasts at most 25 ms.
int BufferFrames(int rate) {
  int limit = rate / 40;
  int frames = 64;
  while (frames * 2 <= limit) frames *= 2;
  return frames;
}

void Convert(const std::vector<std::int32_t>& acc, SDL_AudioFormat format, Uint8* out,
             size_t count) {
  if (format == AUDIO_U8) {
    for (size_t i = 0; i < count; ++i) {
      std::int32_t v = std::clamp<std::int32_t>(acc[i], -32768, 32767);
      out[i] = static_cast<Uint8>((v >> 8) + 128);
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      Sint16 v = static_cast<Sint16>(std::clamp<std::int32_t>(acc[i], -32768, 32767));
      std::memcpy(out + 2 * i, &v, 2);
    }
  }
}

// Adds count device-format values at src, scaled by volume (0..127).
void Accumulate(std::int32_t* acc, const std::uint8_t* src, size_t count, SDL_AudioFormat format,
                int volume) {
  if (format == AUDIO_U8) {
    if (volume == 127) {
      for (size_t i = 0; i < count; ++i) acc[i] += (static_cast<int>(src[i]) - 128) * 256;
    } else {
      for (size_t i = 0; i < count; ++i)
        acc[i] += (static_cast<int>(src[i]) - 128) * 256 * volume / 127;
    }
  } else {
    for (size_t i = 0; i < count; ++i) {
      Sint16 v;
      std::memcpy(&v, src + 2 * i, 2);
      acc[i] += volume == 127 ? v : v * volume / 127;
    }
  }
}

void PostMix(void* udata, Uint8* stream, int len) {
  auto* d = static_cast<MssDigDriver*>(udata);
  Lock lock(MssMutex());
  if (St().dig != d) return;  // closing: leave SDL's silence
  const int frameBytes = d->channels * d->bits / 8;
  const int frames = len / frameBytes;
  const size_t count = static_cast<size_t>(frames) * d->channels;
  d->acc.assign(count, 0);
  bool sounding = false;
  for (MssSample* s : d->samples)
    if (s->voice.status == SMP_PLAYING) {
      MixVoice(&s->voice, d, frames);
      sounding = true;
    }
  for (MssStream* s : d->streams)
    if (s->voice.status == SMP_PLAYING) {
      MixVoice(&s->voice, d, frames);
      sounding = true;
    }
  for (MssFeed* f : d->feeds) {
    sounding = sounding || f->queued.size() > f->head;
    MixFeed(f, d, frames);
  }
  sounding = MixMidi(d, frames) || sounding;
  Convert(d->acc, d->format, stream, count);
  if (sounding) St().lastSound = Clock::now();
}

bool Anything(const MssDigDriver* d) {
  for (const MssSample* s : d->samples)
    if (s->voice.status == SMP_PLAYING) return true;
  for (const MssStream* s : d->streams)
    if (s->voice.status == SMP_PLAYING) return true;
  for (const MssFeed* f : d->feeds)
    if (f->queued.size() > f->head) return true;
  return MidiPlaying(d);
}

// Under the device lock, SDL started.
bool OpenDevice(MssDigDriver* d) {
  const SdlApi* sdl = Sdl();
  if (sdl->Mix_OpenAudioDevice(d->rate, d->format, d->channels, d->bufferFrames, nullptr, 0) != 0) return false;
  sdl->Mix_AllocateChannels(0);
  sdl->Mix_SetPostMix(PostMix, d);
  return true;
}

// SDL's device lock is taken by these; never while holding ours (the callback takes both).
void CloseDevice() {
  const SdlApi* sdl = Sdl();
  sdl->Mix_SetPostMix(nullptr, nullptr);
  sdl->Mix_CloseAudio();
}

// Closes the device once nothing has sounded for a while; sleeps itself until then, and without
// a deadline while the device sleeps.
void Watch() {
  DriverState& st = St();
  std::unique_lock<std::recursive_mutex> lock(MssMutex());
  while (!st.stopWatcher) {
    if (!st.awake) {
      st.watch.wait(lock);
      continue;
    }
    Clock::time_point due = st.lastSound + kSleepAfter;
    if (Clock::now() < due || (st.dig && Anything(st.dig))) {
      if (Clock::now() >= due) st.lastSound = Clock::now();
      st.watch.wait_until(lock, st.lastSound + kSleepAfter);
      continue;
    }
    lock.unlock();
    {
      std::lock_guard<std::mutex> device(st.device);
      bool idle;
      {
        // Checked again under the device's lock: a sound may have started meanwhile. Wake
        // looks at awake under our lock too, so a sound starting now either keeps the device
        // open or waits for it to open again.
        Lock again(MssMutex());
        idle = st.awake && st.dig && !Anything(st.dig) && Clock::now() >= st.lastSound + kSleepAfter;
        if (idle) st.awake = false;
      }
      if (idle) CloseDevice();
    }
    lock.lock();
  }
}

void StopWatcher() {
  DriverState& st = St();
  {
    Lock lock(MssMutex());
    st.stopWatcher = true;
    st.watch.notify_all();
  }
  if (st.watcher.joinable()) st.watcher.join();
  st.stopWatcher = false;
}

}  // namespace

std::recursive_mutex& MssMutex() {
  static std::recursive_mutex* m = new std::recursive_mutex;
  return *m;
}

void SetError(const std::string& text) {
  Lock lock(MssMutex());
  St().error = text;
}

HDIGDRIVER OpenDriver() { return St().dig; }

bool Wake() {
  DriverState& st = St();
  if (st.awake.load()) {
    Lock lock(MssMutex());
    if (st.awake) {
      st.lastSound = Clock::now();  // keeps the watcher from closing it under the sound that starts
      return true;
    }
  }
  if (!StartSdlAudio()) return false;
  std::lock_guard<std::mutex> device(st.device);
  MssDigDriver* d;
  {
    Lock lock(MssMutex());
    d = st.dig;
    if (!d) return false;
    st.lastSound = Clock::now();
    if (st.awake) return true;
  }
  if (!OpenDevice(d)) {
    if (St().sdl == DriverState::Sdl::On) SetError(std::string("Cannot open the audio device: ") + Sdl()->SDL_GetError());
    return false;
  }
  Lock lock(MssMutex());
  st.lastSound = Clock::now();
  st.awake = true;
  st.watch.notify_all();
  return true;
}

void MixVoice(Voice* v, MssDigDriver* d, int frames) {
  const Pcm* pcm = v->pcm.get();
  if (!pcm || pcm->frames == 0) {
    v->status = SMP_DONE;
    return;
  }
  const size_t frameBytes = static_cast<size_t>(d->channels) * (d->bits / 8);
  std::int32_t* acc = d->acc.data();
  size_t left = static_cast<size_t>(frames);
  while (left > 0) {
    if (v->pos >= pcm->frames) {
      ++v->played;
      if (v->loops != 0 && v->played >= v->loops) {
        v->status = SMP_DONE;
        v->pos = 0;
        return;
      }
      v->pos = 0;
    }
    size_t take = std::min(left, pcm->frames - v->pos);
    Accumulate(acc, pcm->data.data() + v->pos * frameBytes, take * d->channels, d->format,
               v->volume);
    acc += take * d->channels;
    v->pos += take;
    left -= take;
  }
  // A sound that ends exactly with the buffer is done now, not one buffer later.
  if (v->pos >= pcm->frames && v->loops != 0 && v->played + 1 >= v->loops) {
    v->played = v->loops;
    v->status = SMP_DONE;
    v->pos = 0;
  }
}

}  // namespace mss

using namespace mss;

void MssLoadSoon() { StartSdlAudioSoon(); }

void AIL_startup() {
  {
    Lock lock(MssMutex());
    St().error.clear();
  }
  StartSdlAudioSoon();
}

void AIL_shutdown() {
  JoinStarter();
  HDIGDRIVER d;
  {
    Lock lock(MssMutex());
    d = St().dig;
  }
  if (d) AIL_waveOutClose(d);
  std::lock_guard<std::recursive_mutex> starting(St().sdlStart);
  Lock lock(MssMutex());
  ClearPcmCache();
  if (St().sdl == DriverState::Sdl::On) Sdl()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  St().sdl = DriverState::Sdl::Off;
}

S32 AIL_set_preference(U32 number, S32 value) {
  if (number >= MSS_PREFERENCE_COUNT) return 0;
  Lock lock(MssMutex());
  S32 old = St().prefs[number];
  St().prefs[number] = value;
  return old;
}

const char* AIL_last_error() {
  Lock lock(MssMutex());
  return St().error.c_str();
}

S32 AIL_waveOutOpen(HDIGDRIVER* driver, LPHWAVEOUT waveOut, S32 deviceId, LPWAVEFORMAT format) {
  if (driver) *driver = nullptr;
  if (waveOut) *waveOut = nullptr;
  if (!driver || !format) {
    SetError("No driver pointer or format");
    return MMSYSERR_INVALPARAM;
  }
  if (deviceId != WAVE_MAPPER && deviceId != 0) {
    SetError("No such wave device");
    return MMSYSERR_BADDEVICEID;
  }
  // The record is a PCM wave format: the common part followed by the sample size.
  const auto* pcm = reinterpret_cast<const PCMWAVEFORMAT*>(format);
  const int channels = pcm->wf.nChannels;
  const int rate = static_cast<int>(pcm->wf.nSamplesPerSec);
  const int bits = format->wFormatTag == WAVE_FORMAT_PCM ? pcm->wBitsPerSample : 0;
  if (format->wFormatTag != WAVE_FORMAT_PCM || (bits != 8 && bits != 16) || channels < 1 ||
      channels > 2 || rate < 4000 || rate > 192000 ||
      pcm->wf.nBlockAlign != channels * bits / 8 ||
      pcm->wf.nAvgBytesPerSec != static_cast<DWORD>(rate) * pcm->wf.nBlockAlign) {
    SetError("Unsupported wave format");
    return WAVERR_BADFORMAT;
  }
  {
    Lock lock(MssMutex());
    if (St().dig) {
      SetError("The digital driver is open already");
      return MMSYSERR_ALLOCATED;
    }
  }
  const SDL_AudioFormat sdlFormat = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  const int frames = BufferFrames(rate);
  auto* d = new MssDigDriver;
  d->rate = rate;
  d->bits = bits;
  d->channels = channels;
  d->bufferFrames = frames;
  d->format = sdlFormat;
  DriverState& st = St();
  if (!StartSdlAudio()) {
    delete d;
    return MMSYSERR_NODRIVER;
  }
  std::lock_guard<std::mutex> device(st.device);
  // The device itself opens for the first sound: a program starts without an audio thread.
  const char* name = Sdl()->SDL_GetCurrentAudioDriver();
  d->driverName = name ? name : "?";
  char text[MSS_CONFIGURATION_TEXT];
  std::snprintf(text, sizeof text, "SDL %s audio, %d Hz %d-bit %s, %d-frame buffer",
                name ? name : "?", rate, bits, channels == 2 ? "stereo" : "mono", frames);
  d->description = text;
  {
    Lock lock(MssMutex());
    st.dig = d;
    st.error.clear();
    st.awake = false;
    st.lastSound = Clock::now();
    // SDL's disk driver writes what plays into a file as it goes; opened again it would start
    // the file anew, so it stays open.
    st.canSleep = d->driverName != "disk";
  }
  if (st.canSleep) {
    // Stopped before the process ends, so it never closes the device while exit tears down.
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(StopWatcher); });
    st.watcher = std::thread(Watch);
  }
  *driver = d;
  return MMSYSERR_NOERROR;
}

void AIL_waveOutClose(HDIGDRIVER driver) {
  {
    Lock lock(MssMutex());
    if (!driver || St().dig != driver) return;
  }
  while (true) {
    MssMdiDriver* m = nullptr;
    {
      Lock lock(MssMutex());
      if (!driver->midi.empty()) m = driver->midi.front();
    }
    if (!m) break;
    CloseMidiDriver(m);
  }
  StopWatcher();
  DriverState& st = St();
  std::lock_guard<std::mutex> device(st.device);
  if (st.awake) CloseDevice();
  st.awake = false;
  Lock lock(MssMutex());
  st.dig = nullptr;
  for (MssSample* s : driver->samples) delete s;
  for (MssStream* s : driver->streams) delete s;
  for (MssFeed* f : driver->feeds) {
    f->driver = nullptr;
    f->queued.clear();
    f->head = 0;
  }
  ClearPcmCache();
  delete driver;
}

void AIL_digital_configuration(HDIGDRIVER driver, S32* rate, S32* format, char* text) {
  Lock lock(MssMutex());
  const bool open = driver && St().dig == driver;
  if (rate) *rate = open ? driver->rate : 0;
  if (format) {
    *format = !open ? 0
                    : (driver->channels == 2 ? (driver->bits == 16 ? DIG_F_STEREO_16 : DIG_F_STEREO_8)
                                             : (driver->bits == 16 ? DIG_F_MONO_16 : DIG_F_MONO_8));
  }
  if (text) {
    std::string t = open ? driver->description : std::string();
    t.resize(std::min<size_t>(t.size(), MSS_CONFIGURATION_TEXT - 1));
    std::memcpy(text, t.c_str(), t.size() + 1);
  }
}
