#pragma once
// What the sound tests share: a temporary working folder per test with SDL's disk driver
// recording into it, synthetic sound files, and readings of what was heard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace audiotest {

using Bytes = std::vector<std::uint8_t>;

inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls cond every 5 ms for up to ms milliseconds.
template <typename F>
bool WaitFor(F cond, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    SleepMs(5);
  }
  return cond();
}

inline void WriteBytes(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
inline void PutTag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A RIFF WAVE file: fmt chunk (tag, channels, rate, block align, bits, extra bytes), an
// optional fact chunk, and data.
inline Bytes Wav(unsigned tag, int channels, int rate, int bits, unsigned blockAlign,
                 std::uint32_t avgBytes, const Bytes& extra, const Bytes& data,
                 std::uint32_t factFrames = 0) {
  Bytes fmt;
  Put16(fmt, tag);
  Put16(fmt, channels);
  Put32(fmt, rate);
  Put32(fmt, avgBytes);
  Put16(fmt, blockAlign);
  Put16(fmt, bits);
  if (tag != 1) {
    Put16(fmt, static_cast<unsigned>(extra.size()));
    fmt.insert(fmt.end(), extra.begin(), extra.end());
  }
  Bytes body;
  PutTag(body, "WAVE");
  PutTag(body, "fmt ");
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body.insert(body.end(), fmt.begin(), fmt.end());
  if (factFrames) {
    PutTag(body, "fact");
    Put32(body, 4);
    Put32(body, factFrames);
  }
  PutTag(body, "data");
  Put32(body, static_cast<std::uint32_t>(data.size()));
  body.insert(body.end(), data.begin(), data.end());
  if (data.size() & 1) body.push_back(0);
  Bytes out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Sine samples in -1..1 scaled by amp (0..1).
inline std::vector<double> Sine(int rate, double freq, int ms, double amp = 0.8) {
  std::vector<double> s(static_cast<size_t>(rate) * ms / 1000);
  for (size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(2 * M_PI * freq * i / rate);
  return s;
}

inline Bytes Pcm8(const std::vector<double>& s) {
  Bytes b;
  for (double v : s) b.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
  return b;
}

inline Bytes Pcm16(const std::vector<double>& s, int channels = 1) {
  Bytes b;
  for (double v : s) {
    int x = static_cast<int>(std::lround(v * 32767));
    for (int c = 0; c < channels; ++c) Put16(b, static_cast<unsigned>(x) & 0xffff);
  }
  return b;
}

// 8-bit mono PCM WAV of a tone.
inline Bytes ToneWav8(int rate, double freq, int ms, double amp = 0.8) {
  return Wav(1, 1, rate, 8, 1, rate, {}, Pcm8(Sine(rate, freq, ms, amp)));
}

inline Bytes ToneWav16(int rate, double freq, int ms, int channels = 1, double amp = 0.8) {
  return Wav(1, channels, rate, 16, 2 * channels, rate * 2 * channels, {},
             Pcm16(Sine(rate, freq, ms, amp), channels));
}

// The span of an 8-bit unsigned mono recording that is not silent, [first, last].
struct Span {
  long first = -1;
  long last = -1;
  long length() const { return first < 0 ? 0 : last - first + 1; }
};

inline Span Sounding(const Bytes& out, long from = 0, long to = -1, int threshold = 3) {
  Span s;
  if (to < 0 || to > static_cast<long>(out.size())) to = static_cast<long>(out.size());
  for (long i = from; i < to; ++i) {
    if (std::abs(static_cast<int>(out[i]) - 128) > threshold) {
      if (s.first < 0) s.first = i;
      s.last = i;
    }
  }
  return s;
}

// Frequency of a tone in out[from, to) from its rising crossings of the midpoint, with a
// little hysteresis so noise near the midpoint does not count.
inline double Frequency(const Bytes& out, long from, long to, int rate) {
  int crossings = 0;
  long firstCross = -1, lastCross = -1;
  bool low = true;
  for (long i = from; i < to; ++i) {
    int v = static_cast<int>(out[i]) - 128;
    if (low && v > 4) {
      low = false;
      ++crossings;
      if (firstCross < 0) firstCross = i;
      lastCross = i;
    } else if (!low && v < -4) {
      low = true;
    }
  }
  if (crossings < 2) return 0;
  return static_cast<double>(crossings - 1) * rate / static_cast<double>(lastCross - firstCross);
}

inline int Peak(const Bytes& out, long from, long to) {
  int p = 0;
  for (long i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(out[i]) - 128));
  return p;
}

// Each test in a folder of its own, made current; SDL's disk driver writes what is heard to
// out.raw there.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/plov_sound_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    UseDiskAudio();
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void UseDiskAudio() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", OutPath().c_str(), 1);
  }
  std::string OutPath() const { return dir_ + "/out.raw"; }
  Bytes Heard() const { return ReadBytes(OutPath()); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Write(const std::string& name, const Bytes& b) const {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    WriteBytes(Path(name), b);
  }

  std::string dir_;
  std::filesystem::path old_;
};

}  // namespace audiotest
