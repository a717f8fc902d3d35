#pragma once
// The planner's engine started on SDL's disk driver in a test folder of its own.
#include <string>

#include "tests/support/audio_fixture.h"
#include "engine/sound/engine_sound.h"

namespace audiotest {

constexpr int kRate = 22050;

class EngineTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    g_bSoundOn = 1;
  }
  void TearDown() override {
    SndShutdown();
    g_bSoundOn = 1;
    AudioTest::TearDown();
  }
  // As the planner starts it: 22050 Hz, 8 bits, mono, 13 handles, 650 slots.
  int Start(int flags = 0) { return SndInit(22050, 8, 0, 13, 650, 2.5f, flags); }
  // A tone file below the working folder; returns its path as the system names it.
  std::string Tone(const std::string& rel, double freq, int ms) {
    Write(rel, ToneWav8(kRate, freq, ms));
    std::string p = ".\\" + rel;
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
  std::string Message() const {
    Bytes b = ReadBytes(Path("message.txt"));
    return std::string(b.begin(), b.end());
  }
  // Sample handles playing slot hSnd.
  int Voices(int hSnd) const {
    int n = 0;
    for (int i = 0; i < pSS->m_nSamples; ++i)
      if (AIL_sample_user_data(pSS->m_pSamples[i], 0) == hSnd &&
          AIL_sample_status(pSS->m_pSamples[i]) == SMP_PLAYING)
        ++n;
    return n;
  }
  // The first handle that carries slot hSnd.
  HSAMPLE HandleOf(int hSnd) const {
    for (int i = 0; i < pSS->m_nSamples; ++i)
      if (AIL_sample_user_data(pSS->m_pSamples[i], 0) == hSnd &&
          AIL_sample_status(pSS->m_pSamples[i]) == SMP_PLAYING)
        return pSS->m_pSamples[i];
    return nullptr;
  }
  int PositionMs(int hSnd) const {
    S32 at = -1;
    if (HSAMPLE h = HandleOf(hSnd)) AIL_sample_ms_position(h, nullptr, &at);
    return at;
  }
  bool WaitSilent(int hSnd, int ms = 3000) {
    return WaitFor([&] { return SndIsPlaying(hSnd) == 0; }, ms);
  }
  Bytes Finish() {
    SndShutdown();
    return Heard();
  }
};

}  // namespace audiotest
