#pragma once
// Shared state of the sound system. Everything the audio thread reads is guarded by
// MssLock(); decoding and file reading happen outside it so the callback never waits long.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mss.h"

struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_hashtable_t;

namespace mss {

// A sound converted to the driver's format, shared by every handle that plays it.
struct Pcm {
  std::vector<std::uint8_t> data;
  size_t frames = 0;
  SDL_AudioFormat format = 0;
  int channels = 0;
  int rate = 0;
};
using PcmPtr = std::shared_ptr<const Pcm>;

// One voice of the mixer: a sample or a stream.
struct Voice {
  PcmPtr pcm;
  size_t pos = 0;  // frame
  int volume = 127;
  int loops = 1;  // 0 = until stopped
  int played = 0;
  U32 status = SMP_DONE;
};

}  // namespace mss

struct MssSample {
  MssDigDriver* driver = nullptr;
  mss::Voice voice;
  std::array<S32, MSS_USER_DATA_WORDS> user{};
};

struct MssStream {
  MssDigDriver* driver = nullptr;
  mss::Voice voice;
  std::array<S32, MSS_USER_DATA_WORDS> user{};
};

struct MssFeed {
  MssDigDriver* driver = nullptr;  // NULL once the driver closed
  int bits = 0;
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> queued;  // interleaved frames of the feed's channels
  size_t head = 0;                    // first unplayed value in queued
  double phase = 0;                   // position between the first two unplayed frames
};

struct MssSequence {
  MssMdiDriver* driver = nullptr;
  _fluid_synth_t* synth = nullptr;
  _fluid_player_t* player = nullptr;
  std::vector<std::uint8_t> midi;  // the standard MIDI file of the sequence
  U32 status = SEQ_DONE;
  int loops = 1;
  double volume = 127;  // current, moves towards target over the ramp
  double target = 127;
  double step = 0;  // per frame while ramping
  std::array<S32, MSS_USER_DATA_WORDS> user{};
};

struct MssMdiDriver {
  MssDigDriver* dig = nullptr;
  _fluid_hashtable_t* settings = nullptr;  // shared by its synths  // the digital driver it renders into
  std::vector<MssSequence*> sequences;
  std::vector<_fluid_synth_t*> idleSynths;  // synths of released handles, ready again
};

struct MssDigDriver {
  int rate = 0;
  int bits = 0;
  int channels = 0;
  int bufferFrames = 0;
  SDL_AudioFormat format = 0;
  std::string description;
  std::string driverName;  // SDL's, as it started
  std::vector<MssSample*> samples;
  std::vector<MssStream*> streams;
  std::vector<MssFeed*> feeds;
  std::vector<MssMdiDriver*> midi;
  std::vector<std::int32_t> acc;  // mix accumulator, 16-bit scale
  std::vector<float> left, right;
};

namespace mss {

std::recursive_mutex& MssMutex();
using Lock = std::lock_guard<std::recursive_mutex>;

void SetError(const std::string& text);
HDIGDRIVER OpenDriver();  // the open digital driver or NULL (under the lock)
// Opens the sleeping device again before a sound starts (never under the lock); false when
// there is no driver or the device cannot be opened.
bool Wake();

// Images of AIL_file_read and the converter: their sizes and decoded forms.
void RegisterImage(void* image, size_t size);
bool ImageSize(const void* image, size_t* size);
PcmPtr CachedPcm(const void* image, const MssDigDriver* driver);
void CachePcm(const void* image, PcmPtr pcm);
void ForgetImage(void* image);
void ClearPcmCache();

// Decodes a WAV or VOC image into the driver's format; NULL when it cannot.
PcmPtr Decode(const void* image, size_t size, const MssDigDriver* driver);
// Reads a file of the system by its path, whole, into memory from malloc; NULL on failure
// (missing, empty, unreadable or over 2 GB), with the error set.
void* ReadWholeFile(const char* fileName, size_t* size);
// Checks the structure of a standard MIDI file: header and every chunk within the image.
bool ValidMidiFile(const std::uint8_t* p, size_t n);
// The standard MIDI file inside an XMI image of this library, or NULL.
const std::uint8_t* XmiMidi(const void* image, size_t* n);

// Adds a voice into the accumulator for frames frames (audio thread, under the lock).
void MixVoice(Voice* v, MssDigDriver* d, int frames);
// Adds what a feed has queued, resampled to the driver's rate.
void MixFeed(MssFeed* f, MssDigDriver* d, int frames);
// Adds the driver's MIDI sequences; true when one is playing.
bool MixMidi(MssDigDriver* d, int frames);
bool MidiPlaying(const MssDigDriver* d);
void CloseMidiDriver(MssMdiDriver* m);

}  // namespace mss
