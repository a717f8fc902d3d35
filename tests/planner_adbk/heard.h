#pragma once
// What the address book played, as heard: every effect and voice line the tests give the page
// is a short tone of a pitch of its own, SDL's disk driver records the engine's output, and the
// recording is read back as how many times each pitch started to sound.
#include <cmath>
#include <map>
#include <vector>

#include "tests/support/audio_fixture.h"

namespace adbktest {

constexpr int kHeardRate = 22050;
constexpr int kToneMs = 60;
constexpr double kToneAmp = 0.3;  // three at once still do not clip

// The sounds the page and its dialogs play, each given its pitch by its place here.
inline const std::vector<int>& KnownSounds() {
  static const std::vector<int> sounds = {
      10,  11,                                                               // effects
      116, 117, 118, 119, 120, 121, 124,                                     // voices
      174, 175, 176, 178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189, 190, 191, 192,
      566, 567, 568, 569, 575, 576, 577, 591,
  };
  return sounds;
}

inline double ToneOf(int n) {
  const std::vector<int>& s = KnownSounds();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == n) return 300.0 + 140.0 * double(i);
  return 0;
}

// The strength of frequency f in out[from, from + n), Hann-windowed, as the amplitude of a
// tone of that frequency in 8-bit steps.
inline double Strength(const audiotest::Bytes& out, size_t from, size_t n, double f) {
  const double w = 2 * M_PI * f / kHeardRate;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < n; ++i) {
    double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1));
    double x = (double(out[from + i]) - 128.0) * hann;
    double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return 4.0 * std::sqrt(std::max(power, 0.0)) / double(n);
}

// How many times each known sound began to sound in the recording.
inline std::map<int, int> Onsets(const audiotest::Bytes& out) {
  const size_t window = kHeardRate / 50, hop = window / 2;
  const double threshold = kToneAmp * 127 * 0.3;
  std::map<int, int> counts;
  for (int n : KnownSounds()) {
    double f = ToneOf(n);
    // A start is two loud windows in a row after at least two quiet ones.
    int on = 0, off = 0, starts = 0;
    bool quietBefore = true;
    for (size_t at = 0; at + window <= out.size(); at += hop) {
      if (Strength(out, at, window, f) > threshold) {
        off = 0;
        if (++on == 2 && quietBefore) {
          ++starts;
          quietBefore = false;
        }
      } else {
        on = 0;
        if (++off >= 2) quietBefore = true;
      }
    }
    if (starts) counts[n] = starts;
  }
  return counts;
}

}  // namespace adbktest
