#pragma once
// A temporary installation folder with SDL's disk driver recording what the saver's sound
// engine plays, tone files in the scene folders, and readings of the recording.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/audio_fixture.h"
#include "saver/sound/saver_sound.h"
#include "saver/util/saver_state.h"
#include "tests/support/temp_install.h"

namespace savertest {

using audiotest::Bytes;
constexpr int kRate = 22050;

using audiotest::Put16;
using audiotest::Put32;
using audiotest::PutTag;
using audiotest::SleepMs;
using audiotest::WaitFor;

// 8-bit mono PCM at 22050 Hz: a square tone of the given frequency (0: silence), frames long.
inline Bytes ToneWav(int frequency, std::size_t frames) {
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, static_cast<std::uint32_t>(36 + frames));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, kRate);
  Put32(b, kRate);
  Put16(b, 1);
  Put16(b, 8);
  PutTag(b, "data");
  Put32(b, static_cast<std::uint32_t>(frames));
  for (std::size_t i = 0; i < frames; ++i) {
    if (frequency == 0) {
      b.push_back(128);
    } else {
      std::size_t half = kRate / (2 * frequency);
      b.push_back((i / half) % 2 ? 128 - 80 : 128 + 80);
    }
  }
  return b;
}

// Two tones one after the other: the first for firstMs, the second to the end.
inline Bytes TwoToneWav(int first, long long firstMs, int second, long long totalMs);

// Frames for a sound that the sound system reports as exactly ms long.
inline std::size_t FramesForMs(long long ms) { return static_cast<std::size_t>((ms * kRate + 999) / 1000); }

inline Bytes TwoToneWav(int first, long long firstMs, int second, long long totalMs) {
  Bytes a = ToneWav(first, FramesForMs(firstMs));
  Bytes b = ToneWav(second, FramesForMs(totalMs) - FramesForMs(firstMs));
  Bytes out(a.begin(), a.begin() + 44);
  out.insert(out.end(), a.begin() + 44, a.end());
  out.insert(out.end(), b.begin() + 44, b.end());
  std::uint32_t data = static_cast<std::uint32_t>(out.size() - 44);
  for (int i = 0; i < 4; ++i) {
    out[40 + i] = (data >> (8 * i)) & 0xff;
    out[4 + i] = ((data + 36) >> (8 * i)) & 0xff;
  }
  return out;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", install_.path("heard.raw").c_str(), 1);
    g_bSoundOff = 0;
    g_nPurgeCount = 0;
  }
  void TearDown() override { SndShutdown(); }

  int Start() { return SndInit(22050, 8, 0, 13, 200, 2.5f, 0); }

  void WriteTone(const std::string& relative, int frequency, int ms) {
    Bytes b = ToneWav(frequency, FramesForMs(ms));
    install_.write(relative, std::string(b.begin(), b.end()));
  }

  // Everything heard, once the engine has shut down and the recording is complete.
  Bytes Recording() {
    SndShutdown();
    std::ifstream f(install_.path("heard.raw"), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

  // Dominant frequency of a stretch of output by its crossings of the midpoint; 0 for silence.
  static int Frequency(const Bytes& s, std::size_t from, std::size_t n) {
    int loud = 0, crossings = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      loud += std::abs(int(s[i]) - 128) > 8;
      if (i > from) crossings += (s[i - 1] >= 128) != (s[i] >= 128);
    }
    if (loud < static_cast<int>(n) / 2) return 0;
    return static_cast<int>(std::lround(crossings / 2.0 * kRate / n));
  }

  struct Run {
    int frequency;
    int ms;
  };

  // The recording as runs of one tone (0 = silence) in 40 ms steps, from the first sound on;
  // steps where one tone gives way to another are left out.
  std::vector<Run> Runs() {
    Bytes rec = Recording();
    const std::size_t step = kRate / 25;
    std::vector<Run> runs;
    for (std::size_t at = 0; at + step <= rec.size(); at += step) {
      int f = Frequency(rec, at, step);
      if (runs.empty() && f == 0) continue;
      if (!runs.empty() && (f == runs.back().frequency || (f && runs.back().frequency && Near(f, runs.back().frequency))))
        runs.back().ms += 40;
      else
        runs.push_back({f, 40});
    }
    std::vector<Run> kept;
    for (const Run& r : runs) {
      if (r.ms < 120) continue;
      if (!kept.empty() && (kept.back().frequency == r.frequency ||
                            (r.frequency && kept.back().frequency && Near(r.frequency, kept.back().frequency))))
        kept.back().ms += r.ms;
      else
        kept.push_back(r);
    }
    return kept;
  }

  static std::string Describe(const std::vector<Run>& runs) {
    std::string s;
    for (const Run& r : runs) s += std::to_string(r.frequency) + " Hz " + std::to_string(r.ms) + " ms; ";
    return s;
  }

  // The runs' tones match the expected ones (each within a tenth).
  static bool Tones(const std::vector<Run>& runs, std::vector<int> want) {
    if (runs.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
      if (want[i] == 0 ? runs[i].frequency != 0 : !Near(runs[i].frequency, want[i])) return false;
    }
    return true;
  }

  static bool Near(int f, int want) { return std::abs(f - want) <= want / 10 + 5; }

  TempInstall install_;
};

}  // namespace savertest
