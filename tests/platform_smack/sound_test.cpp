// A clip's sound plays through the digital driver handed over with SmackSoundUseMSS: SDL's
// disk driver records what the mixer played.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/platform_smack/clips.h"
#include "mss.h"
#include "smack.h"
#include "tests/support/temp_install.h"

namespace {

// Plays generated clips through the mixer and judges the result from the bytes SDL's disk driver
// wrote. SetUp opens an 8-bit mono device at this rate and hands it to the codec; Play runs a clip
// to its end, and Loud shuts the library down and counts recorded samples far from silence. Loud
// must come after Play, because it ends the audio session. The count works on single bytes, so the
// device format and Loud have to change together.
constexpr int kDeviceRate = 22050;

// 441 Hz square wave, amplitude 60 (8-bit) or 60 * 256 (16-bit), for one frame of 50 ms.
std::vector<std::uint8_t> Tone(int bits, int channels, int rate, int frame) {
  std::vector<std::uint8_t> out;
  const int samples = rate / 20;
  for (int i = 0; i < samples; ++i) {
    // Counting samples from the start of the clip keeps the wave in phase across frames. At 22050
    // Hz the level flips every 25 samples, since 25 * 882 / 22050 is 1.
    const long n = static_cast<long>(frame) * samples + i;
    const bool high = (n * 441 * 2 / rate) % 2 == 0;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        // Unsigned 8-bit samples rest at 128, so these are 128 + 60 and 128 - 60.
        out.push_back(static_cast<std::uint8_t>(high ? 188 : 68));
      } else {
        const std::int16_t v = static_cast<std::int16_t>(high ? 60 * 256 : -60 * 256);
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
      }
    }
  }
  return out;
}

class SmackSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when its audio starts, so they are set before AIL_startup.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", inst_.path("heard.raw").c_str(), 1);
    AIL_startup();
    PCMWAVEFORMAT fmt{};
    fmt.wf.wFormatTag = WAVE_FORMAT_PCM;
    fmt.wf.nChannels = 1;
    fmt.wf.nSamplesPerSec = kDeviceRate;
    fmt.wf.nAvgBytesPerSec = kDeviceRate;
    fmt.wf.nBlockAlign = 1;
    fmt.wBitsPerSample = 8;
    ASSERT_EQ(AIL_waveOutOpen(&driver_, nullptr, WAVE_MAPPER, &fmt.wf), 0) << AIL_last_error();
    SmackSoundUseMSS(driver_);
  }
  void TearDown() override {
    // Detaches the codec from the driver before the shutdown that ends it; in a test that called
    // Loud() this shutdown is the second one.
    SmackSoundUseMSS(nullptr);
    AIL_shutdown();
  }

  // Plays every frame at the clip's pace, then waits for its sound to drain.
  void Play(const std::string& path, unsigned flags) {
    Smack* smk = SmackOpen(path.c_str(), flags, 256);
    ASSERT_NE(smk, nullptr);
    for (int f = 0; f < smk->Frames; ++f) {
      SmackDoFrame(smk);
      while (SmackWait(smk)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      SmackNextFrame(smk);
    }
    // The five-second limit keeps a sound that never ends from hanging the test; the check after
    // the loop then reports it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (SmackSoundCheck() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(SmackSoundCheck(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SmackClose(smk);
  }

  // Recorded bytes (8-bit mono at the device rate) far from silence.
  long Loud() {
    AIL_shutdown();  // closes the device, so the recording is complete
    std::ifstream f(inst_.path("heard.raw"), std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    long loud = 0;
    // The tone lies 60 away from 128 and passes the limit of 40; silence does not.
    for (char c : b)
      if (std::abs(static_cast<int>(static_cast<unsigned char>(c)) - 128) > 40) ++loud;
    return loud;
  }

  TempInstall inst_;
  HDIGDRIVER driver_ = nullptr;
};

struct Format {
  int bits, channels, rate;
};

class SmackSoundFormats : public SmackSound, public ::testing::WithParamInterface<Format> {};

TEST_P(SmackSoundFormats, TrackOneIsHeardThroughTheMixer) {
  const Format fmt = GetParam();
  // The 50 is the frame time in ms, matching the rate / 20 samples that Tone gives each frame.
  smkwrite::Clip clip = clips::Make(16, 16, 10, {0}, 50);
  clip.audioRate = static_cast<std::uint32_t>(fmt.rate);
  clip.audioBits = fmt.bits;
  clip.audioChannels = fmt.channels;
  for (int f = 0; f < 10; ++f) clip.frames[f].audio = Tone(fmt.bits, fmt.channels, fmt.rate, f);
  std::string path = inst_.path("tone.smk");
  ASSERT_TRUE(smkwrite::WriteFile(clip, path));
  Play(path, SMACKTRACKS);
  // 10 frames of 50 ms: half a second of tone at the device rate.
  EXPECT_GT(Loud(), kDeviceRate / 2 * 8 / 10);
}

INSTANTIATE_TEST_SUITE_P(Formats, SmackSoundFormats,
                         ::testing::Values(Format{8, 1, 22050}, Format{8, 2, 11025}, Format{16, 2, 22050},
                                           Format{16, 1, 44100}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           const Format& f = info.param;
                           return std::to_string(f.bits) + "bit" + (f.channels == 2 ? "Stereo" : "Mono") +
                                  std::to_string(f.rate);
                         });

TEST_F(SmackSound, NoTrackFlagsPlaysSilent) {
  smkwrite::Clip clip = clips::Make(16, 16, 6, {0}, 50);
  clip.audioRate = 22050;
  for (int f = 0; f < 6; ++f) clip.frames[f].audio = Tone(8, 1, 22050, f);
  std::string path = inst_.path("quiet.smk");
  ASSERT_TRUE(smkwrite::WriteFile(clip, path));
  // The clip carries a loud tone, so a zero count shows that playing without the track flag kept
  // it silent.
  Play(path, 0);
  EXPECT_EQ(Loud(), 0);
}

}  // namespace
