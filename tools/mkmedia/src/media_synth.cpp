/*
 * Computes short sounds sample by sample as float buffers, from oscillators, seeded noise and
 * recursive filters. Voice makes one pass over a list of syllables; MakeEffect and Jingle mix
 * notes, bursts and thuds into a silent buffer, or take a finished engine loop. The helpers mix by
 * adding, so overlapping parts can pass the wanted level until Normalise scales the whole buffer,
 * which therefore has to come last. Oscillators and filters carry state from one sample to the
 * next, so they must be stepped in time order. Noise seeds are constants or come from the
 * arguments, so equal arguments give equal sounds.
 */
#include "tools/mkmedia/src/media_synth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/mkmedia/src/media.h"

namespace mkmedia {

namespace {

constexpr double kRate = kSoundRate;
constexpr double kPi = 3.14159265358979323846;

struct Rng {
  std::uint32_t s;
  explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
    // Xorshift maps zero to zero, so a zero state would give the same value for ever.
    if (!s) s = 1;
  }
  float next() {  // -1 .. 1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // s is never zero, so the quotient lies between 0 and 2, and taking away 1 centres the noise
    // on zero.
    return static_cast<float>(static_cast<double>(s) / 2147483648.0 - 1.0);
  }
};

// Two-pole resonator with about unit gain at its centre.
struct Resonator {
  double a1 = 0, a2 = 0, b0 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // Changes the coefficients but keeps the past samples, so a sounding filter can be retuned
  // without a restart. The poles sit at radius r, below 1 for a positive bandwidth, so the filter
  // rings down instead of growing; 80 Hz gives r of about 0.989, and a wider band a smaller r.
  void set(double freq, double bandwidth) {
    freq = std::clamp(freq, 30.0, kRate * 0.45);
    const double r = std::exp(-kPi * bandwidth / kRate);
    a1 = -2 * r * std::cos(2 * kPi * freq / kRate);
    a2 = r * r;
    b0 = (1 - r * r) / 2;
  }
  double step(double x) {
    // Once settled, x - x2 cancels a constant input as well as one at half the sample rate.
    const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct OnePole {
  double a, y = 0;
  explicit OnePole(double cutoff) : a(std::exp(-2 * kPi * cutoff / kRate)) {}
  void setCutoff(double cutoff) { a = std::exp(-2 * kPi * cutoff / kRate); }
  double step(double x) {
    // Moves y towards x by the fraction 1 - a. At a cutoff of 1800 Hz a is about 0.6, so each
    // sample closes some 40% of the gap.
    y = x + a * (y - x);
    return y;
  }
};

// Band-limited sawtooth.
double PolyBlep(double t, double dt) {
  // t is the phase from 0 to 1 and dt its advance per sample. The correction is -1 at t = 0, nears
  // 1 just before t = 1 and is 0 farther than dt from the wrap, so Saw's jump from 1 to -1 is bent
  // through 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Saw {
  double phase = 0;
  double step(double freq) {
    const double dt = freq / kRate;
    double v = 2 * phase - 1 - PolyBlep(phase, dt);
    phase += dt;
    // Keeping the remainder instead of resetting to zero holds the pitch exact; one subtraction is
    // enough while freq is below the sample rate.
    if (phase >= 1) phase -= 1;
    return v;
  }
};

// Trapezoid from 0 to 1: the lower of the two ramps wins, so a note shorter than attack plus
// release never reaches 1. A zero attack or release means no ramp at that end, and times outside
// the note give 0.
double Env(double t, double length, double attack, double release) {
  if (t < 0 || t > length) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  return std::max(0.0, std::min(a, r));
}

// ---------------------------------------------------------------- voices

struct Formants {
  double f1, f2, f3;
};

// One vowel and one consonant for every digit, so a number's syllables spell its digits.
const Formants kVowels[10] = {
    {730, 1090, 2440}, {270, 2290, 3010}, {300, 870, 2240}, {530, 1840, 2480}, {570, 840, 2410},
    {660, 1720, 2410}, {520, 1190, 2390}, {390, 1990, 2550}, {490, 1350, 1690}, {640, 920, 2300},
};
enum class Cons { B, T, K, M, N, S, Sh, F, L, D };
// Indexed by digit, like kVowels, so both tables need ten entries.
const Cons kCons[10] = {Cons::B, Cons::T, Cons::K, Cons::M, Cons::N, Cons::S, Cons::Sh, Cons::F, Cons::L, Cons::D};

// length covers the vowel alone and is already divided by the speaker's speed; the consonant's
// time is added separately from ConsLength, which answers for speed 1.
struct Syllable {
  Cons cons;
  int vowel;
  double length;  // seconds
  double accent;  // pitch factor
};

double ConsLength(Cons c) {
  switch (c) {
    case Cons::B: case Cons::T: case Cons::K: case Cons::D: return 0.055;
    case Cons::M: case Cons::N: case Cons::L: return 0.06;
    case Cons::S: case Cons::Sh: case Cons::F: return 0.08;
  }
  return 0.05;
}

}  // namespace

// Number 27 gives K with vowel 2, F with vowel 7, then the closing S with vowel 2, as (27 / 10 +
// 3) % 10 = 5 and (27 * 7 + 3) % 10 = 2. Its contour is 27 % 4 = 3, and at speed 1 it lasts about
// 0.725 s.
std::vector<float> Voice(int number, const Speaker& sp) {
  std::string digits = std::to_string(std::max(0, number));
  std::vector<Syllable> syl;
  for (size_t i = 0; i < digits.size(); ++i) {
    const int d = digits[i] - '0';
    syl.push_back({kCons[d], d, 0.11 / sp.speed, 1.0 + 0.06 * ((d % 3) - 1)});
  }
  // A closing syllable: its vowel and length come from the whole number.
  syl.push_back({kCons[(number / 10 + 3) % 10], (number * 7 + 3) % 10, 0.17 / sp.speed, 1.0});
  const int contour = number % 4;  // rising, falling, rise-fall, fall-rise
  double total = 0.03;
  // The 0.02 s gap must match the one skipped after each syllable below, or the last syllable is
  // cut or trailed by silence.
  for (const Syllable& s : syl) total += ConsLength(s.cons) / sp.speed + s.length + 0.02;
  total += 0.03;
  const size_t n = static_cast<size_t>(total * kRate);
  std::vector<float> out(n, 0.0f);
  Rng rng(static_cast<std::uint32_t>(number) * 31u + static_cast<std::uint32_t>(sp.pitch));
  // Declared outside the syllable loop so that phase and filter memory run on from one syllable to
  // the next.
  Resonator r1, r2, r3, fric;
  Saw saw;
  OnePole tilt(1800);
  double t0 = 0.03;
  size_t i = static_cast<size_t>(t0 * kRate);
  const double vib = 5.2 + (number % 5) * 0.3;
  for (size_t k = 0; k < syl.size(); ++k) {
    const Syllable& s = syl[k];
    const Formants& v = kVowels[s.vowel];
    const double cl = ConsLength(s.cons) / sp.speed;
    const double len = cl + s.length;
    const size_t count = static_cast<size_t>(len * kRate);
    // Consonants that set no locus keep the vowel's own formants, so nothing glides after S, Sh or
    // F. Those that leave fricFreq at 0 (M, N, L) are sounded as a voiced murmur further down.
    Formants locus = v;
    double fricFreq = 0, fricBw = 0;
    bool voicedCons = true, plosive = false;
    switch (s.cons) {
      case Cons::B: locus = {250, 800, 2200}; plosive = true; fricFreq = 700; fricBw = 600; break;
      case Cons::D: locus = {250, 1700, 2600}; plosive = true; fricFreq = 3200; fricBw = 1500; break;
      case Cons::T: locus = {300, 1800, 2700}; plosive = true; voicedCons = false; fricFreq = 4200; fricBw = 2000; break;
      case Cons::K: locus = {300, 2000, 2500}; plosive = true; voicedCons = false; fricFreq = 2100; fricBw = 900; break;
      case Cons::M: locus = {280, 1000, 2300}; break;
      case Cons::N: locus = {280, 1700, 2600}; break;
      case Cons::L: locus = {360, 1100, 2800}; break;
      case Cons::S: voicedCons = false; fricFreq = 5600; fricBw = 2200; break;
      case Cons::Sh: voicedCons = false; fricFreq = 2900; fricBw = 1400; break;
      case Cons::F: voicedCons = false; fricFreq = 4200; fricBw = 3500; break;
    }
    for (size_t j = 0; j < count && i < n; ++j, ++i) {
      const double t = j / kRate;
      // u runs over the whole line, not the syllable, so the pitch contour spans the number as one
      // phrase.
      const double u = static_cast<double>(i) / n;
      double contourF = 1.0;
      switch (contour) {
        case 0: contourF = 0.9 + 0.3 * u; break;
        case 1: contourF = 1.15 - 0.3 * u; break;
        case 2: contourF = 0.95 + 0.3 * std::sin(kPi * u); break;
        case 3: contourF = 1.1 - 0.25 * std::sin(kPi * u); break;
      }
      const double f0 = sp.pitch * contourF * s.accent * (1 + 0.012 * std::sin(2 * kPi * vib * i / kRate));
      // The filters are retuned every 32 samples, about 1.5 ms, to save the exp and cos calls. j =
      // 0 is included, so each syllable starts with its own settings. From B into vowel 0, f1
      // moves from 250 to 730 in the 50 ms after the consonant and is at 490 halfway.
      if ((j & 31) == 0) {
        // Formants glide from the consonant's locus into the vowel.
        const double g = std::clamp((t - cl) / 0.05, 0.0, 1.0);
        const double sc = sp.formantScale;
        r1.set((locus.f1 + (v.f1 - locus.f1) * g) * sc, 80);
        r2.set((locus.f2 + (v.f2 - locus.f2) * g) * sc, 110);
        r3.set((locus.f3 + (v.f3 - locus.f3) * g) * sc, 160);
        if (fricFreq > 0) fric.set(fricFreq, fricBw);
      }
      const double src = tilt.step(saw.step(f0));
      const double noise = rng.next();
      double voiced = 0, hiss = 0;
      if (t < cl) {
        const double ct = t / cl;
        if (plosive) {
          voiced = voicedCons ? 0.12 * ct : 0.0;
          // The first 72% of a plosive is the closure, silent or faintly voiced; the burst then
          // falls from 0.9 to 0. For 55 ms it starts at about 40 ms.
          if (ct > 0.72) hiss = 0.9 * (1 - (ct - 0.72) / 0.28);
        } else if (fricFreq > 0) {
          hiss = 0.7 * Env(t, cl, 0.015, 0.01);
        } else {
          // With no release the murmur holds its level to the end of the consonant.
          voiced = 0.55 * Env(t, cl + 0.02, 0.015, 0.0);
        }
      } else {
        voiced = Env(t - cl, s.length, 0.012, 0.05);
      }
      const double x = voiced * src + sp.breath * voiced * noise;
      double y = 1.0 * r1.step(x) + 0.55 * r2.step(x) + 0.3 * r3.step(x);
      if (hiss > 0 && fricFreq > 0) y += hiss * fric.step(noise) * 0.8;
      else if (fricFreq > 0) fric.step(0);
      out[i] += static_cast<float>(y);
    }
    i += static_cast<size_t>(0.02 * kRate);
  }
  Normalise(out, 0.85f);
  return out;
}

namespace {

std::vector<float> Seconds(double s) { return std::vector<float>(static_cast<size_t>(s * kRate), 0.0f); }

// A note with a soft square-ish timbre, its pitch sliding from f0 to f1.
void Bloop(std::vector<float>& out, double start, double len, double f0, double f1, double amp) {
  Saw a, b;
  OnePole lp(2500);
  const size_t s = static_cast<size_t>(start * kRate), count = static_cast<size_t>(len * kRate);
  for (size_t j = 0; j < count && s + j < out.size(); ++j) {
    const double t = j / kRate, u = t / len;
    const double f = f0 * std::pow(f1 / f0, u);
    const double v = 0.6 * a.step(f) - 0.6 * b.step(f * 1.003) * 0.5 + 0.4 * std::sin(2 * kPi * f * t);
    out[s + j] += static_cast<float>(amp * lp.step(v) * Env(t, len, 0.005, len * 0.6));
  }
}

void NoiseBurst(std::vector<float>& out, double start, double len, double fStart, double fEnd, double amp, std::uint32_t seed) {
  Rng rng(seed);
  Resonator r;
  const size_t s = static_cast<size_t>(start * kRate), count = static_cast<size_t>(len * kRate);
  for (size_t j = 0; j < count && s + j < out.size(); ++j) {
    const double t = j / kRate, u = t / len;
    // Centre and bandwidth both shrink as the burst dies: from 3200 to 300 Hz the centre is near
    // 980 halfway, while the band narrows from 1800 to 300 Hz.
    if ((j & 15) == 0) r.set(fStart * std::pow(fEnd / fStart, u), 300 + 1500 * (1 - u));
    const double e = std::exp(-5.0 * u) * Env(t, len, 0.002, 0.02);
    out[s + j] += static_cast<float>(amp * e * r.step(rng.next()) * 3.0);
  }
}

void Thud(std::vector<float>& out, double start, double len, double f0, double amp) {
  const size_t s = static_cast<size_t>(start * kRate), count = static_cast<size_t>(len * kRate);
  double phase = 0;
  for (size_t j = 0; j < count && s + j < out.size(); ++j) {
    const double t = j / kRate;
    const double f = f0 * (1 + 1.5 * std::exp(-t * 30));
    // The pitch drops from 2.5 * f0 towards f0, so the phase is summed step by step; sin(2 * kPi *
    // f * t) would bend the pitch further.
    phase += 2 * kPi * f / kRate;
    out[s + j] += static_cast<float>(amp * std::sin(phase) * std::exp(-t * 12) * Env(t, len, 0.002, 0.02));
  }
}

// An engine: a buzz at `hz` (a whole number, so one second holds whole periods), pulsing at
// `pulse` Hz, with some rumble noise; one second that repeats without a seam.
std::vector<float> EngineLoop(int hz, int pulse, double buzz, double rumble, int whine, std::uint32_t seed) {
  const size_t n = static_cast<size_t>(kRate), fade = static_cast<size_t>(0.08 * kRate);
  std::vector<float> tmp(n + fade, 0.0f);
  Rng rng(seed);
  Resonator body;
  body.set(hz * 3.0, hz * 2.0);
  OnePole lp(900);
  for (size_t i = 0; i < tmp.size(); ++i) {
    const double t = i / kRate;
    double v = 0;
    for (int h = 1; h <= 8; ++h) v += std::sin(2 * kPi * hz * h * t) / h * (h % 2 ? 1.0 : 0.6);
    const double pul = 0.65 + 0.35 * std::sin(2 * kPi * pulse * t);
    v = buzz * lp.step(v) * pul + rumble * body.step(rng.next()) * 2.0;
    if (whine) v += 0.12 * std::sin(2 * kPi * whine * t) * (0.8 + 0.2 * std::sin(2 * kPi * 2 * t));
    tmp[i] = static_cast<float>(v);
  }
  std::vector<float> out(tmp.begin(), tmp.begin() + static_cast<long>(n));
  // The extra 0.08 s rendered past one second is faded into the start. out[0] is tmp[n], the
  // sample that follows the last one, so a repeat carries straight on; the tones are in the same
  // phase on both sides and only noise and filter state are blended.
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / fade;
    out[i] = out[i] * w + tmp[n + i] * (1 - w);
  }
  return out;
}

}  // namespace

std::vector<float> MakeEffect(Effect e) {
  std::vector<float> out;
  switch (e) {
    case Effect::Open:  // three notes up
      out = Seconds(0.42);
      Bloop(out, 0.00, 0.13, 440, 560, 0.8);
      Bloop(out, 0.10, 0.13, 554, 700, 0.8);
      Bloop(out, 0.20, 0.20, 659, 880, 0.9);
      break;
    case Effect::Close:  // two notes down and a soft thump
      out = Seconds(0.40);
      Bloop(out, 0.00, 0.14, 784, 700, 0.8);
      Bloop(out, 0.12, 0.18, 523, 400, 0.8);
      Thud(out, 0.26, 0.12, 90, 0.7);
      break;
    case Effect::Splat:  // a wet slap
      out = Seconds(0.36);
      NoiseBurst(out, 0.0, 0.30, 3200, 300, 1.0, 30);
      Thud(out, 0.0, 0.2, 80, 0.8);
      break;
    case Effect::Splosh:  // two quick splashes, higher
      out = Seconds(0.44);
      NoiseBurst(out, 0.0, 0.18, 1800, 900, 0.9, 31);
      NoiseBurst(out, 0.16, 0.26, 2600, 500, 1.0, 131);
      Bloop(out, 0.02, 0.12, 900, 300, 0.35);
      break;
    case Effect::Cab: out = EngineLoop(52, 13, 0.9, 0.25, 0, 35); break;
    case Effect::Van: out = EngineLoop(38, 8, 1.0, 0.45, 0, 36); break;
    case Effect::Car: out = EngineLoop(74, 18, 0.8, 0.2, 620, 38); break;
    case Effect::Steps: {  // footsteps twice a second and a hummed tune
      out = Seconds(1.0);
      // The steps end by 0.62 s and the last hummed note by 0.97 s, so the loop point falls in
      // silence.
      for (int k = 0; k < 2; ++k) {
        NoiseBurst(out, 0.02 + 0.5 * k, 0.08, 1400, 400, 0.9, 37 + k);
        Thud(out, 0.02 + 0.5 * k, 0.1, 110, 0.6);
      }
      const double notes[4] = {392, 440, 494, 440};
      for (int k = 0; k < 4; ++k) Bloop(out, 0.25 * k, 0.22, notes[k], notes[k], 0.18);
      break;
    }
  }
  Normalise(out, 0.85f);
  return out;
}

std::vector<float> Jingle(int number, int samples, int perFrame) {
  std::vector<float> out(static_cast<size_t>(samples), 0.0f);
  const double scale[5] = {0, 2, 4, 7, 9};  // pentatonic steps
  const double root = 220.0 * std::pow(2.0, (number % 7) / 12.0);
  const int notes = std::max(1, samples / perFrame);
  for (int k = 0; k < notes; k += 2) {
    // step is 0 to 9: five scale steps over two octaves. For number 3 the root is about 261.6 Hz;
    // k = 0 gives step 9, 21 semitones up, or 880 Hz, and k = 2 gives step 7, about 659 Hz. Notes
    // start on every second frame and last two.
    const int step = (number * 3 + k * (1 + number % 4) + (k / 4) * (number % 5)) % 10;
    const double f = root * std::pow(2.0, (scale[step % 5] + 12 * (step / 5)) / 12.0);
    Bloop(out, static_cast<double>(k) * perFrame / kRate, 2.0 * perFrame / kRate, f, f, 0.5);
  }
  // A drum tick every four frames.
  for (int k = 0; k < notes; k += 4) Thud(out, static_cast<double>(k) * perFrame / kRate, 0.08, 70 + number % 30, 0.5);
  Normalise(out, 0.7f);
  return out;
}

void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // An empty or silent buffer is left as it is, which also avoids dividing by zero.
  if (m <= 1e-6f) return;
  const float g = peak / m;
  for (float& v : s) v *= g;
}

}  // namespace mkmedia
