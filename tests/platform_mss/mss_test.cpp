// The sound system's calls, each pinned by what a caller can observe: results, statuses and
// what SDL's disk driver recorded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/platform_mss/adpcm.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/mapped.h"
#include "mss.h"
#include "platform/mss/mss_feed.h"
#include "platform/mss/mss_preload.h"

using namespace audiotest;

namespace {

// Rate of the driver that Open gives by default, and so of the recordings. At 8 bits mono one
// recorded byte is one frame, so the tests count time in bytes: 300 ms is 22050 * 300 / 1000 =
// 6615.
const int kRate = 22050;

// Fills in the derived fields so that they agree with each other. The division drops odd bits: 12
// bits mono gets a block alignment of 1, which leaves the depth itself as the reason to refuse it.
PCMWAVEFORMAT Format(int rate, int bits, int channels) {
  PCMWAVEFORMAT f{};
  f.wf.wFormatTag = WAVE_FORMAT_PCM;
  f.wf.nChannels = static_cast<WORD>(channels);
  f.wf.nSamplesPerSec = static_cast<DWORD>(rate);
  f.wf.nBlockAlign = static_cast<WORD>(bits / 8 * channels);
  f.wf.nAvgBytesPerSec = static_cast<DWORD>(rate) * f.wf.nBlockAlign;
  f.wBitsPerSample = static_cast<WORD>(bits);
  return f;
}

class MssTest : public AudioTest {
 protected:
  // Runs after tests that have already shut down through StopAndHear or by themselves, so
  // AIL_shutdown must bear being called twice. The driver is closed before the base fixture cleans
  // up.
  void TearDown() override {
    AIL_shutdown();
    AudioTest::TearDown();
  }
  // A failure is only recorded here, since a fatal assertion cannot be used in a function that
  // returns a value. The test then goes on with whatever the call left in d, which is why some
  // callers check it for null.
  HDIGDRIVER Open(int rate = kRate, int bits = 8, int channels = 1) {
    AIL_startup();
    PCMWAVEFORMAT f = Format(rate, bits, channels);
    HDIGDRIVER d = nullptr;
    EXPECT_EQ(AIL_waveOutOpen(&d, nullptr, WAVE_MAPPER, reinterpret_cast<LPWAVEFORMAT>(&f)), 0)
        << AIL_last_error();
    return d;
  }
  // A sample playing the named file image, started.
  HSAMPLE Play(HDIGDRIVER d, void* image, int loops = 1, int volume = 127) {
    HSAMPLE s = AIL_allocate_sample_handle(d);
    EXPECT_NE(s, nullptr);
    // The order matters: the handle is initialised first, then gets its file, volume and loop
    // count, and starts last, so that the first mixed sound already has its settings. The handle
    // stays allocated; the caller releases it or leaves it to the shutdown.
    AIL_init_sample(s);
    EXPECT_EQ(AIL_set_sample_file(s, image, 0), 1) << AIL_last_error();
    AIL_set_sample_volume(s, volume);
    AIL_set_sample_loop_count(s, loops);
    AIL_start_sample(s);
    return s;
  }
  // Goes through the disk so that the library itself allocates the image. The memory belongs to
  // the caller and is given back with AIL_mem_free_lock.
  void* Image(const std::string& name, const Bytes& b) {
    Write(name, b);
    void* p = AIL_file_read(name.c_str(), nullptr);
    EXPECT_NE(p, nullptr) << name;
    return p;
  }
  // The driver has to be closed before the recording is read, or its end could still be on the way
  // to the file. Sample and sequence handles are dead after this call, so statuses must be checked
  // before it.
  Bytes StopAndHear() {
    AIL_shutdown();
    return Heard();
  }
};

// ---------------------------------------------------------------- drivers

struct OpenCase {
  const char* what;
  int rate, bits, channels;
  WORD tag;
  int alignDelta;  // added to the block alignment
  S32 device;
  S32 expect;
};

// The cases start and shut down the system one by one, because a driver left open would make the
// next open fail with MMSYSERR_ALLOCATED instead of the result under test.
TEST_F(MssTest, WaveOutOpenTakesOnlyConsistentPcmFormats) {
  const OpenCase cases[] = {
      {"planner format", 22050, 8, 1, WAVE_FORMAT_PCM, 0, WAVE_MAPPER, MMSYSERR_NOERROR},
      {"16-bit stereo", 44100, 16, 2, WAVE_FORMAT_PCM, 0, WAVE_MAPPER, MMSYSERR_NOERROR},
      {"device 0", 11025, 8, 2, WAVE_FORMAT_PCM, 0, 0, MMSYSERR_NOERROR},
      {"12 bits", 22050, 12, 1, WAVE_FORMAT_PCM, 0, WAVE_MAPPER, WAVERR_BADFORMAT},
      {"3 channels", 22050, 8, 3, WAVE_FORMAT_PCM, 0, WAVE_MAPPER, WAVERR_BADFORMAT},
      {"not PCM", 22050, 8, 1, 2, 0, WAVE_MAPPER, WAVERR_BADFORMAT},
      {"wrong alignment", 22050, 16, 1, WAVE_FORMAT_PCM, 1, WAVE_MAPPER, WAVERR_BADFORMAT},
      {"rate 100", 100, 8, 1, WAVE_FORMAT_PCM, 0, WAVE_MAPPER, WAVERR_BADFORMAT},
      {"device 3", 22050, 8, 1, WAVE_FORMAT_PCM, 0, 3, MMSYSERR_BADDEVICEID},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    AIL_startup();
    PCMWAVEFORMAT f = Format(c.rate, c.bits, c.channels);
    f.wf.wFormatTag = c.tag;
    f.wf.nBlockAlign = static_cast<WORD>(f.wf.nBlockAlign + c.alignDelta);
    // Worked out again after the alignment was changed, so the byte rate agrees with it. In the
    // wrong-alignment case both follow 3 bytes per frame, and only the alignment contradicts the
    // 16-bit mono format.
    f.wf.nAvgBytesPerSec = static_cast<DWORD>(c.rate) * f.wf.nBlockAlign;
    // A value that is not null, so that a refused open is seen to have stored null and not merely
    // left the variable alone.
    HDIGDRIVER d = reinterpret_cast<HDIGDRIVER>(1);
    EXPECT_EQ(AIL_waveOutOpen(&d, nullptr, c.device, reinterpret_cast<LPWAVEFORMAT>(&f)), c.expect);
    if (c.expect == MMSYSERR_NOERROR) {
      ASSERT_NE(d, nullptr);
      S32 rate = 0, format = -1;
      char text[MSS_CONFIGURATION_TEXT];
      AIL_digital_configuration(d, &rate, &format, text);
      EXPECT_EQ(rate, c.rate);
      // The format number is a pair of bits: 2 for stereo and 1 for 16-bit samples. So 16-bit
      // stereo is 3, 8-bit stereo is 2 and 8-bit mono is 0.
      EXPECT_EQ(format, (c.channels == 2 ? 2 : 0) + (c.bits == 16 ? 1 : 0));
      EXPECT_NE(std::strstr(text, "disk"), nullptr) << text;
      EXPECT_NE(std::strstr(text, (std::to_string(c.rate) + " Hz").c_str()), nullptr) << text;
    } else {
      EXPECT_EQ(d, nullptr);
      EXPECT_STRNE(AIL_last_error(), "");
    }
    AIL_shutdown();
  }
}

TEST_F(MssTest, WaveOutOpenRefusesNullArgumentsAndASecondDriver) {
  AIL_startup();
  PCMWAVEFORMAT f = Format(kRate, 8, 1);
  HDIGDRIVER d = nullptr;
  EXPECT_EQ(AIL_waveOutOpen(&d, nullptr, WAVE_MAPPER, nullptr), MMSYSERR_INVALPARAM);
  EXPECT_EQ(AIL_waveOutOpen(nullptr, nullptr, WAVE_MAPPER, &f.wf), MMSYSERR_INVALPARAM);
  // The two refused calls above must not have taken the only driver slot, or this open would fail.
  ASSERT_EQ(AIL_waveOutOpen(&d, nullptr, WAVE_MAPPER, &f.wf), 0);
  HDIGDRIVER second = nullptr;
  EXPECT_EQ(AIL_waveOutOpen(&second, nullptr, WAVE_MAPPER, &f.wf), MMSYSERR_ALLOCATED);
  EXPECT_EQ(second, nullptr);
  // Closing frees the slot without a shutdown in between, so the same started system can open a
  // driver again.
  AIL_waveOutClose(d);
  EXPECT_EQ(AIL_waveOutOpen(&second, nullptr, WAVE_MAPPER, &f.wf), 0) << "open again after close";
}

TEST_F(MssTest, NoAudioDeviceFailsCleanly) {
  // Has to come before the sound system starts. SDL finds no driver of this name, which stands for
  // a machine without sound.
  setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
  AIL_startup();
  PCMWAVEFORMAT f = Format(kRate, 8, 1);
  HDIGDRIVER d = reinterpret_cast<HDIGDRIVER>(1);
  EXPECT_EQ(AIL_waveOutOpen(&d, nullptr, WAVE_MAPPER, &f.wf), MMSYSERR_NODRIVER);
  EXPECT_EQ(d, nullptr);
  EXPECT_STRNE(AIL_last_error(), "");
  // After a failed open a program may carry on with its null driver. Asking that driver for a
  // sample has to give null and not crash.
  EXPECT_EQ(AIL_allocate_sample_handle(nullptr), nullptr);
  HMDIDRIVER m = reinterpret_cast<HMDIDRIVER>(1);
  EXPECT_EQ(AIL_midiOutOpen(&m, nullptr, MIDI_MAPPER), MMSYSERR_NODRIVER);
  EXPECT_EQ(m, nullptr);
}

// The last index is one past the end of the table and must be refused with 0. The second call puts
// the value back to 0, so running the test again in the same process finds the same starting
// value.
TEST_F(MssTest, PreferencesReturnTheEarlierValue) {
  EXPECT_EQ(AIL_set_preference(DIG_USE_WAVEOUT, 1), 0);
  EXPECT_EQ(AIL_set_preference(DIG_USE_WAVEOUT, 0), 1);
  EXPECT_EQ(AIL_set_preference(MSS_PREFERENCE_COUNT, 5), 0);
}

// ---------------------------------------------------------------- samples

TEST_F(MssTest, EightBitToneIsHeardAtItsPitchForItsLength) {
  HDIGDRIVER d = Open();
  void* img = Image("tone.wav", ToneWav8(kRate, 441, 300));
  HSAMPLE s = Play(d, img);
  EXPECT_EQ(AIL_sample_status(s), static_cast<U32>(SMP_PLAYING));
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  // Lets the recording run on past the end of the tone, so the last frames are in it before the
  // shutdown closes it.
  SleepMs(60);
  Bytes out = StopAndHear();
  Span sp = Sounding(out);
  ASSERT_GT(sp.length(), 0);
  // The expected 6615 frames may be off by 10, less than half a millisecond, so a lost or repeated
  // mixing buffer would be noticed.
  EXPECT_NEAR(sp.length(), kRate * 300 / 1000, 10);
  // Here and below, last is the index of the last sounding byte itself, so the end of the range is
  // one more.
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), 441, 3);
  // The image is freed after the shutdown: memory from AIL_file_read outlives the driver, and by
  // now no sample can still be reading it.
  AIL_mem_free_lock(img);
}

// One WAV format to play and the pitch and length expected of it. The image is held as a function,
// so it is built when its test runs and not while the test program registers its tests.
struct FormatCase {
  const char* name;
  Bytes (*make)();
  double freq;
  int ms;
};

Bytes Pcm8At11025() { return ToneWav8(11025, 441, 300); }
Bytes Pcm16Mono() { return ToneWav16(kRate, 441, 300); }
// Needs both a halved rate and a mix from two channels to one on the way to the 22050 Hz mono
// driver.
Bytes Pcm16Stereo44k() { return ToneWav16(44100, 441, 300, 2); }
Bytes Ima() { return ImaAdpcmWav(kRate, Sine(kRate, 441, 300)); }
Bytes MsAdpcm() { return MsAdpcmWav(kRate, Sine(kRate, 441, 300)); }

class MssFormatTest : public MssTest, public ::testing::WithParamInterface<FormatCase> {};

// Length and pitch are measured at the driver's rate, whatever the file's own rate was. An 11025
// Hz file played without conversion would last 3307 frames and sound at 882 Hz, far outside the
// limits of 441 frames and 1 percent.
TEST_P(MssFormatTest, PlaysAtThePitchItWasRecordedAt) {
  HDIGDRIVER d = Open();
  void* img = Image("sound.wav", GetParam().make());
  HSAMPLE s = Play(d, img);
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  SleepMs(60);
  Bytes out = StopAndHear();
  Span sp = Sounding(out);
  ASSERT_GT(sp.length(), 0);
  // ADPCM files are padded to whole blocks of silence; the tone itself is what sounds.
  EXPECT_NEAR(sp.length(), kRate * GetParam().ms / 1000, kRate * 0.02);
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), GetParam().freq, GetParam().freq * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Formats, MssFormatTest,
                         ::testing::Values(FormatCase{"Pcm8At11025", Pcm8At11025, 441, 300},
                                           FormatCase{"Pcm16Mono", Pcm16Mono, 441, 300},
                                           FormatCase{"Pcm16Stereo44k", Pcm16Stereo44k, 441, 300},
                                           FormatCase{"ImaAdpcm", Ima, 441, 300},
                                           FormatCase{"MsAdpcm", MsAdpcm, 441, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MssTest, LoopCountPlaysThatManyTimesAndZeroUntilEnded) {
  HDIGDRIVER d = Open();
  void* img = Image("tone.wav", ToneWav8(kRate, 441, 100));
  HSAMPLE three = Play(d, img, 3);
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(three) == SMP_DONE; }, 3000));
  // Makes a silence longer than the 100 ms by which the loop below tells the two sounds apart.
  SleepMs(150);
  HSAMPLE forever = Play(d, img, 0);
  SleepMs(500);
  EXPECT_EQ(AIL_sample_status(forever), static_cast<U32>(SMP_PLAYING));
  AIL_end_sample(forever);
  EXPECT_EQ(AIL_sample_status(forever), static_cast<U32>(SMP_DONE));
  SleepMs(100);
  Bytes out = StopAndHear();
  // Sounding gives one span from the first sound to the last, silence between them included. It
  // therefore covers both sounds here, and the loop has to find where the first one ends.
  Span first = Sounding(out);
  ASSERT_GT(first.length(), 0);
  // The three passes run together, then there is a gap before the endless one.
  long gapEnd = first.first;
  Span a = first;
  for (long i = first.first; i < static_cast<long>(out.size()); ++i) {
    // 128 is silence in unsigned 8-bit sound. Deviations up to 3 count as silent, which also
    // happens where the tone crosses zero, but with a period of 50 frames such a dip is far too
    // short to end the search.
    if (std::abs(out[i] - 128) > 3) {
      // gapEnd holds the last sounding frame, so this is the silence since then. More than 2205
      // frames, or 100 ms, means that the sound at i belongs to the endless sample, and a keeps
      // the end of the third pass.
      if (i - gapEnd > kRate / 10) break;
      a.last = i;
      gapEnd = i;
    }
  }
  // Three passes of 100 ms are 6615 frames. The narrow limit also rules out a pause between
  // passes, as even 1 ms at both joins would add 44.
  EXPECT_NEAR(a.length(), 3 * kRate / 10, 20);
  // Starts 50 ms behind the first sound, inside the silence, so the span begins with the endless
  // sample.
  Span b = Sounding(out, a.last + kRate / 20);
  // It ran for about 500 ms before being ended, so at least 400 ms, four passes of the file, must
  // be heard.
  EXPECT_GT(b.length(), kRate * 4 / 10) << "loop count 0 kept repeating";
  EXPECT_LT(b.last, static_cast<long>(out.size()) - kRate / 20) << "silent once ended";
}

TEST_F(MssTest, VolumeScalesTheAmplitude) {
  HDIGDRIVER d = Open();
  void* img = Image("tone.wav", ToneWav8(kRate, 441, 150));
  HSAMPLE full = Play(d, img, 1, 127);
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(full) == SMP_DONE; }, 3000));
  SleepMs(100);
  HSAMPLE half = Play(d, img, 1, 64);
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(half) == SMP_DONE; }, 3000));
  SleepMs(60);
  Bytes out = StopAndHear();
  Span a = Sounding(out);
  // The first tone lasts 150 ms and the second starts at least 250 ms after it began, so a search
  // from 200 ms on begins in the silence between them.
  Span b = Sounding(out, a.first + kRate * 200 / 1000);
  ASSERT_GT(b.length(), 0);
  // Measures only the first 100 ms of the loud tone, because span a reaches to the end of the
  // quiet one.
  double p1 = Peak(out, a.first, a.first + kRate / 10), p2 = Peak(out, b.first, b.last + 1);
  // Volume is linear in amplitude: 64 of 127 has to give a peak ratio of about 0.504.
  EXPECT_NEAR(p2 / p1, 64.0 / 127.0, 0.05);
}

TEST_F(MssTest, StopPausesAndResumeGoesOn) {
  HDIGDRIVER d = Open();
  void* img = Image("tone.wav", ToneWav8(kRate, 441, 300));
  HSAMPLE s = Play(d, img);
  SleepMs(60);
  AIL_stop_sample(s);
  EXPECT_EQ(AIL_sample_status(s), static_cast<U32>(SMP_STOPPED));
  S32 total = 0, at = 0;
  // Read after the stop, so the position is already frozen. The second reading 200 ms later has to
  // match it to the millisecond.
  AIL_sample_ms_position(s, &total, &at);
  SleepMs(200);
  S32 later = 0;
  AIL_sample_ms_position(s, nullptr, &later);
  EXPECT_EQ(later, at) << "paused position holds";
  AIL_resume_sample(s);
  EXPECT_EQ(AIL_sample_status(s), static_cast<U32>(SMP_PLAYING));
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  Bytes out = StopAndHear();
  Span sp = Sounding(out);
  // 300 ms of tone plus a pause of about 200 ms in the middle.
  EXPECT_GT(sp.length(), kRate * 450 / 1000);
  // The upper limit is wide because the sleep can overrun on a busy machine. The lower one would
  // fail if the sample had played on through the pause, which gives only 300 ms.
  EXPECT_LT(sp.length(), kRate * 900 / 1000);
}

TEST_F(MssTest, MillisecondLengthAndPosition) {
  HDIGDRIVER d = Open();
  void* img = Image("tone.wav", ToneWav8(kRate, 441, 1000));
  HSAMPLE s = AIL_allocate_sample_handle(d);
  // Starting values that no position can have, so the zeros checked below must have been written
  // by the call.
  S32 total = -1, at = -1;
  AIL_sample_ms_position(s, &total, &at);
  EXPECT_EQ(total, 0) << "no file yet";
  ASSERT_EQ(AIL_set_sample_file(s, img, 0), 1);
  AIL_sample_ms_position(s, &total, &at);
  EXPECT_EQ(total, 1000);
  EXPECT_EQ(at, 0);
  AIL_start_sample(s);
  // Waits until the position moves, so that the jump below is made on a sample that is being mixed
  // and not on one still waiting to start.
  ASSERT_TRUE(WaitFor([&] {
    AIL_sample_ms_position(s, nullptr, &at);
    return at > 0;
  }, 1000));
  // Jumping has to take effect at once: the position is read back without waiting, and it may
  // already be a little past 900 because the sound goes on.
  AIL_set_sample_ms_position(s, 900);
  AIL_sample_ms_position(s, nullptr, &at);
  EXPECT_GE(at, 900);
  // The limit of 600 ms lies between the 100 ms left after the jump and the far longer time the
  // sample would need without it.
  EXPECT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 600))
      << "the last 100 ms play out quickly";
  // The sample is done by now, yet its position can still be set as long as it has its file.
  AIL_set_sample_ms_position(s, 5000);
  AIL_sample_ms_position(s, nullptr, &at);
  EXPECT_EQ(at, 1000) << "clamped to the end";
}

TEST_F(MssTest, SampleHandlesAreLimitedAndStartFree) {
  HDIGDRIVER d = Open();
  std::vector<HSAMPLE> all;
  for (int i = 0; i < MSS_MAX_SAMPLES; ++i) {
    HSAMPLE s = AIL_allocate_sample_handle(d);
    ASSERT_NE(s, nullptr) << i;
    // An allocated handle without a sound reports SMP_DONE. SMP_FREE is kept for handles that are
    // no longer valid, as checked after the shutdown below.
    EXPECT_EQ(AIL_sample_status(s), static_cast<U32>(SMP_DONE));
    EXPECT_EQ(AIL_sample_user_data(s, 0), 0);
    all.push_back(s);
  }
  EXPECT_EQ(AIL_allocate_sample_handle(d), nullptr);
  // Giving back one handle must make room for exactly the one asked for next.
  AIL_release_sample_handle(all.back());
  EXPECT_NE(AIL_allocate_sample_handle(d), nullptr);
  AIL_shutdown();
  // Handles of a closed driver are dead: calls on them do nothing.
  EXPECT_EQ(AIL_sample_status(all[0]), static_cast<U32>(SMP_FREE));
  AIL_start_sample(all[0]);
  AIL_set_sample_user_data(all[0], 0, 5);
  EXPECT_EQ(AIL_sample_user_data(all[0], 0), 0);
  AIL_release_sample_handle(all[0]);
}

TEST_F(MssTest, UserDataWords) {
  HDIGDRIVER d = Open();
  HSAMPLE s = AIL_allocate_sample_handle(d);
  // Different values in the words show whether two indexes share storage.
  for (U32 i = 0; i < MSS_USER_DATA_WORDS; ++i) AIL_set_sample_user_data(s, i, 100 + i);
  // The first index past the end: the write is dropped, must not touch the words checked next, and
  // reads back as 0.
  AIL_set_sample_user_data(s, MSS_USER_DATA_WORDS, 7);
  for (U32 i = 0; i < MSS_USER_DATA_WORDS; ++i) EXPECT_EQ(AIL_sample_user_data(s, i), S32(100 + i));
  EXPECT_EQ(AIL_sample_user_data(s, MSS_USER_DATA_WORDS), 0);
  AIL_init_sample(s);
  EXPECT_EQ(AIL_sample_user_data(s, 0), 100) << "init keeps the user's words";
}

struct BadImage {
  const char* what;
  Bytes bytes;
};

TEST_F(MssTest, ImagesThatAreNotSoundDoNotPlayAndDisturbNothing) {
  HDIGDRIVER d = Open();
  void* good = Image("tone.wav", ToneWav8(kRate, 441, 600));
  // Plays for 600 ms while the bad images are tried. Its status is checked after each of them, so
  // the whole loop has to fit into that time.
  HSAMPLE playing = Play(d, good);
  Bytes wav = ToneWav8(kRate, 441, 100);
  Bytes noFmt = wav;
  // Byte 12 follows the 12-byte RIFF header and is where the name of the first chunk stands, so
  // the format chunk can no longer be found.
  std::memcpy(noFmt.data() + 12, "junk", 4);
  // 16-bit sound is taken as the base, and its sample size in byte 34 is then changed, so the
  // sample size is the one field that makes the header invalid.
  Bytes badBits = ToneWav16(kRate, 441, 100);
  badBits[34] = 13;  // 13 bits per sample
  const BadImage cases[] = {
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
      {"RIFF but not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
      {"header cut in the fmt chunk", Bytes(wav.begin(), wav.begin() + 30)},
      {"no fmt chunk", noFmt},
      {"13-bit samples", badBits},
  };
  for (const BadImage& c : cases) {
    SCOPED_TRACE(c.what);
    void* img = Image("bad.wav", c.bytes);
    HSAMPLE s = AIL_allocate_sample_handle(d);
    EXPECT_EQ(AIL_set_sample_file(s, img, 0), 0);
    AIL_start_sample(s);
    // Starting a sample whose file was refused must leave it done. If it claimed to be playing, a
    // caller waiting for its end would wait for ever.
    EXPECT_EQ(AIL_sample_status(s), static_cast<U32>(SMP_DONE));
    EXPECT_EQ(AIL_sample_status(playing), static_cast<U32>(SMP_PLAYING));
    AIL_release_sample_handle(s);
    AIL_mem_free_lock(img);
  }
  HSAMPLE s = AIL_allocate_sample_handle(d);
  EXPECT_EQ(AIL_set_sample_file(s, nullptr, 0), 0);
  // Sound cut short in its data: what is there may play, nothing breaks.
  Bytes cut(wav.begin(), wav.begin() + wav.size() / 2);
  void* img = Image("cut.wav", cut);
  // The result is not checked, because either accepting or refusing a shortened file is allowed.
  // What counts is that the other sample plays on.
  AIL_set_sample_file(s, img, 0);
  AIL_start_sample(s);
  EXPECT_EQ(AIL_sample_status(playing), static_cast<U32>(SMP_PLAYING));
  // The sample has to be ended before its image is freed, or the mixer could read memory that is
  // gone.
  AIL_end_sample(s);
  AIL_mem_free_lock(img);
}

// ---------------------------------------------------------------- files

TEST_F(MssTest, FileReadMapsThePathAndReadsTheWholeFile) {
  Bytes content = ToneWav8(kRate, 300, 20);
  Write("Audio/SFEX0011.Wav", content);
  Write("empty.wav", {});
  // A folder can be opened like a file on Linux, so its name ending in .wav checks that the reader
  // looks at what it has opened.
  std::filesystem::create_directories(Path("folder.wav"));
  // Names in the style of the original platform, with backslashes and other letter case, have to
  // find the file on a file system that tells case apart. The digit in SFEX0012 makes a name that
  // must not be matched.
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{".\\Audio\\SFEX0011.Wav", true}, {".\\AUDIO\\sfex0011.wav", true},
               {"Audio/SFEX0011.Wav", true},     {".\\Audio\\SFEX0012.Wav", false},
               {"empty.wav", false},             {"folder.wav", false},
               {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* p = AIL_file_read(c.name, nullptr);
    EXPECT_EQ(p != nullptr, c.ok);
    // An empty file exists and has size 0, though reading it gives null. A missing file, a folder
    // and an empty name give -1.
    EXPECT_EQ(AIL_file_size(c.name), c.ok ? S32(content.size()) : (std::string(c.name) == "empty.wav" ? 0 : -1));
    if (p) {
      EXPECT_EQ(std::memcmp(p, content.data(), content.size()), 0);
    }
    // Null for the names that could not be read, so freeing null must do nothing.
    AIL_mem_free_lock(p);
  }
  EXPECT_EQ(AIL_file_read(nullptr, nullptr), nullptr);
  EXPECT_EQ(AIL_file_size(nullptr), -1);
  std::vector<std::uint8_t> dest(content.size());
  // With a buffer of the caller's the same pointer comes back. The call is given no length, so the
  // buffer must already be as large as the file.
  EXPECT_EQ(AIL_file_read(".\\Audio\\SFEX0011.Wav", dest.data()), dest.data());
  EXPECT_EQ(dest, content);
  int local = 0;
  AIL_mem_free_lock(&local);  // not an image of the library: left alone
  AIL_mem_free_lock(nullptr);
}

// Builds a MIDI file of one track with 96 ticks to the quarter note. It sets no tempo, so the
// standard 120 beats a minute apply, and 48 ticks last 250 ms. The tick count is written as a
// one-byte variable-length number and must stay below 128.
Bytes MidiFile(int notes = 1, int ticksPerNote = 48) {
  Bytes trk = {0x00, 0xC0, 0x00};
  // The notes follow one another without a gap, each starting at the tick where the one before is
  // released. The pitch climbs from 60 and starts over after 12 notes.
  for (int i = 0; i < notes; ++i) {
    Bytes ev = {0x00, 0x90, static_cast<std::uint8_t>(60 + i % 12), 100,
                static_cast<std::uint8_t>(ticksPerNote), 0x80, static_cast<std::uint8_t>(60 + i % 12), 0};
    trk.insert(trk.end(), ev.begin(), ev.end());
  }
  Bytes end = {0x00, 0xFF, 0x2F, 0x00};
  trk.insert(trk.end(), end.begin(), end.end());
  Bytes m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
  std::uint32_t n = static_cast<std::uint32_t>(trk.size());
  // MIDI lengths are big-endian, so the highest byte goes first. A single note gives a track of 3
  // + 8 + 4 = 15 bytes and a file of 37.
  for (int i = 3; i >= 0; --i) m.push_back((n >> (8 * i)) & 0xff);
  m.insert(m.end(), trk.begin(), trk.end());
  return m;
}

TEST_F(MssTest, FileTypes) {
  Bytes voc = {'C', 'r', 'e', 'a', 't', 'i', 'v', 'e', ' ', 'V', 'o', 'i', 'c', 'e', ' ',
               'F', 'i', 'l', 'e', 0x1a, 26, 0, 0x0a, 0x01, 0x29, 0x11};
  Bytes xmi = {'P', 'X', 'M', 'I', 1, 0, 0, 0, 0, 0, 0, 0};
  Bytes alaw = ToneWav8(kRate, 441, 10);
  // Byte 20 is the low byte of the format tag. 6 is A-law, a WAV that is neither PCM nor one of
  // the ADPCM kinds.
  alaw[20] = 6;
  struct Case {
    const char* what;
    Bytes bytes;
    S32 type;
  } cases[] = {
      {"PCM WAV", ToneWav8(kRate, 441, 10), AILFILETYPE_PCM_WAV},
      {"IMA ADPCM", ImaAdpcmWav(kRate, Sine(kRate, 441, 10)), AILFILETYPE_ADPCM_WAV},
      {"MS ADPCM", MsAdpcmWav(kRate, Sine(kRate, 441, 10)), AILFILETYPE_ADPCM_WAV},
      {"a-law WAV", alaw, AILFILETYPE_OTHER_WAV},
      {"VOC", voc, AILFILETYPE_VOC},
      {"MIDI", MidiFile(), AILFILETYPE_MIDI},
      {"XMI", xmi, AILFILETYPE_XMIDI},
      {"text", Bytes{'a', 'b', 'c', 'd', 'e'}, AILFILETYPE_UNKNOWN},
      {"three bytes", Bytes{'R', 'I', 'F'}, AILFILETYPE_UNKNOWN},
  };
  // The type comes from the bytes alone, as no name is passed. Three bytes are too few for a
  // four-letter signature, so they must be unknown and not read past their end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AIL_file_type(c.bytes.data(), static_cast<U32>(c.bytes.size())), c.type);
  }
  EXPECT_EQ(AIL_file_type(nullptr, 100), AILFILETYPE_UNKNOWN);
}

TEST_F(MssTest, MidiToXmiWrapsTheMidiFile) {
  Bytes midi = MidiFile();
  void* xmi = nullptr;
  U32 size = 0;
  ASSERT_NE(AIL_MIDI_to_XMI(midi.data(), static_cast<U32>(midi.size()), &xmi, &size, 2), 0);
  // The result is the MIDI file unchanged behind a header of 12 bytes: the letters PXMI, a 1 in
  // byte 4 and the length from byte 8 on, lowest byte first.
  ASSERT_EQ(size, midi.size() + 12);
  const auto* p = static_cast<const std::uint8_t*>(xmi);
  EXPECT_EQ(std::memcmp(p, "PXMI", 4), 0);
  EXPECT_EQ(p[4], 1);
  EXPECT_EQ(p[8] | (p[9] << 8), static_cast<int>(midi.size()));
  EXPECT_EQ(std::memcmp(p + 12, midi.data(), midi.size()), 0);
  EXPECT_EQ(AIL_file_type(xmi, size), AILFILETYPE_XMIDI);
  AIL_mem_free_lock(xmi);

  Bytes badLen = midi;
  // Byte 21 is the lowest byte of the track length, which becomes 127 where only 15 bytes follow.
  badLen[21] = 0x7f;  // track longer than the file
  Bytes format3 = midi;
  // Changes one header field for each bad file: the format in bytes 8 and 9, the track count in 10
  // and 11, the division in 12 and 13. MIDI knows only formats 0 to 2.
  format3[9] = 3;
  Bytes noTracks = midi;
  noTracks[11] = 0;
  Bytes noDivision = midi;
  noDivision[12] = noDivision[13] = 0;
  // Ends in the middle of the track's length field, which takes bytes 18 to 21.
  Bytes cut(midi.begin(), midi.begin() + 20);
  Bytes wav = ToneWav8(kRate, 441, 10);
  for (const Bytes* b : {&badLen, &format3, &noTracks, &noDivision, &cut, &wav}) {
    // Set to something other than null before each call, to show that a refusal clears the result.
    xmi = reinterpret_cast<void*>(1);
    EXPECT_EQ(AIL_MIDI_to_XMI(b->data(), static_cast<U32>(b->size()), &xmi, &size, 2), 0);
    EXPECT_EQ(xmi, nullptr);
  }
  EXPECT_EQ(AIL_MIDI_to_XMI(nullptr, 100, &xmi, &size, 2), 0);
  EXPECT_EQ(AIL_MIDI_to_XMI(midi.data(), static_cast<U32>(midi.size()), nullptr, &size, 2), 0);
}

// ---------------------------------------------------------------- MIDI

TEST_F(MssTest, MidiNeedsADigitalDriver) {
  AIL_startup();
  HMDIDRIVER m = reinterpret_cast<HMDIDRIVER>(1);
  EXPECT_EQ(AIL_midiOutOpen(&m, nullptr, MIDI_MAPPER), MMSYSERR_NODRIVER);
  EXPECT_EQ(m, nullptr);
  // Calls AIL_startup a second time on a started system, which has to be harmless. The digital
  // driver it opens is what the MIDI driver was lacking.
  Open();
  EXPECT_EQ(AIL_midiOutOpen(&m, nullptr, 7), MMSYSERR_BADDEVICEID);
  EXPECT_EQ(AIL_midiOutOpen(&m, nullptr, MIDI_MAPPER), 0) << AIL_last_error();
  EXPECT_NE(m, nullptr);
}

TEST_F(MssTest, SequencePlaysItsMidiFileAndEnds) {
  Open();
  HMDIDRIVER m = nullptr;
  ASSERT_EQ(AIL_midiOutOpen(&m, nullptr, MIDI_MAPPER), 0) << AIL_last_error();
  HSEQUENCE q = AIL_allocate_sequence_handle(m);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(AIL_sequence_status(q), static_cast<U32>(SEQ_DONE));
  Bytes midi = MidiFile(4, 24);  // four notes of 125 ms
  // The caller has to convert with AIL_MIDI_to_XMI first; the refusal must leave the sequence
  // usable for the good file below.
  EXPECT_EQ(AIL_init_sequence(q, midi.data(), 0), 0) << "a plain MIDI file is not XMI";
  void* xmi = nullptr;
  U32 size = 0;
  ASSERT_NE(AIL_MIDI_to_XMI(midi.data(), static_cast<U32>(midi.size()), &xmi, &size, 2), 0);
  EXPECT_EQ(AIL_init_sequence(q, xmi, 1), 0) << "one sequence only";
  ASSERT_EQ(AIL_init_sequence(q, xmi, 0), 1);
  AIL_set_sequence_volume(q, 127, 0);
  AIL_set_sequence_loop_count(q, 1);
  AIL_set_sequence_user_data(q, 0, 42);
  EXPECT_EQ(AIL_sequence_user_data(q, 0), 42);
  AIL_start_sequence(q);
  EXPECT_EQ(AIL_sequence_status(q), static_cast<U32>(SEQ_PLAYING));
  // The notes take 500 ms together, so after 400 ms the sequence is still in the middle of them
  // and can be stopped while playing.
  SleepMs(400);
  AIL_stop_sequence(q);
  EXPECT_EQ(AIL_sequence_status(q), static_cast<U32>(SEQ_STOPPED));
  AIL_resume_sequence(q);
  EXPECT_EQ(AIL_sequence_status(q), static_cast<U32>(SEQ_PLAYING));
  // The player reports the end once the last notes have died away.
  EXPECT_TRUE(WaitFor([&] { return AIL_sequence_status(q) == SEQ_DONE; }, 6000));
  AIL_release_sequence_handle(q);
  Bytes out = StopAndHear();
  // The span reaches over the pause as well, so this asks only that sound was heard for more than
  // 250 ms, not for an exact length.
  Span sp = Sounding(out);
  EXPECT_GT(sp.length(), kRate / 4) << "the notes were heard";
  AIL_mem_free_lock(xmi);
}

TEST_F(MssTest, SequenceLoopCountZeroRepeatsUntilEnded) {
  Open();
  HMDIDRIVER m = nullptr;
  ASSERT_EQ(AIL_midiOutOpen(&m, nullptr, MIDI_MAPPER), 0);
  HSEQUENCE q = AIL_allocate_sequence_handle(m);
  Bytes midi = MidiFile(2, 24);  // 250 ms
  void* xmi = nullptr;
  U32 size = 0;
  ASSERT_NE(AIL_MIDI_to_XMI(midi.data(), static_cast<U32>(midi.size()), &xmi, &size, 2), 0);
  ASSERT_EQ(AIL_init_sequence(q, xmi, 0), 1);
  AIL_set_sequence_loop_count(q, 0);
  AIL_start_sequence(q);
  // Four times the length of the file. With a loop count of 1 the notes would be over after a
  // quarter of this time.
  SleepMs(1000);
  EXPECT_EQ(AIL_sequence_status(q), static_cast<U32>(SEQ_PLAYING));
  AIL_end_sequence(q);
  EXPECT_EQ(AIL_sequence_status(q), static_cast<U32>(SEQ_DONE));
  SleepMs(200);
  Bytes out = StopAndHear();
  Span sp = Sounding(out);
  EXPECT_GT(sp.length(), kRate * 8 / 10) << "still sounding after several passes";
  // The sequence was ended 200 ms before the shutdown, so the last 100 ms of the recording must be
  // silent. Sounding gives a span of length 0 when it finds no sound.
  long tail = static_cast<long>(out.size()) - kRate / 10;
  EXPECT_EQ(Sounding(out, tail).length(), 0) << "silent once ended";
  AIL_mem_free_lock(xmi);
}

// ---------------------------------------------------------------- streams

TEST_F(MssTest, StreamPlaysAFileByName) {
  HDIGDRIVER d = Open();
  EXPECT_EQ(AIL_open_stream(d, ".\\Audio\\missing.wav", 0), nullptr);
  Write("Audio/MUSI0001.Wav", ToneWav16(kRate, 882, 300));
  // Opened with backslashes and in lower case although the file was written in mixed case, so
  // streams must map names just as AIL_file_read does.
  HSTREAM st = AIL_open_stream(d, ".\\audio\\musi0001.wav", 0);
  ASSERT_NE(st, nullptr) << AIL_last_error();
  EXPECT_EQ(AIL_stream_status(st), SMP_DONE);
  AIL_set_stream_volume(st, 127);
  AIL_set_stream_loop_count(st, 1);
  AIL_set_stream_user_data(st, 0, 9);
  EXPECT_EQ(AIL_stream_user_data(st, 0), 9);
  AIL_start_stream(st);
  EXPECT_EQ(AIL_stream_status(st), SMP_PLAYING);
  // 1 pauses and 0 goes on. Both calls are made right after the start, and the length check below
  // lets them add or lose no more than 30 frames.
  AIL_pause_stream(st, 1);
  EXPECT_EQ(AIL_stream_status(st), SMP_STOPPED);
  AIL_pause_stream(st, 0);
  EXPECT_EQ(AIL_stream_status(st), SMP_PLAYING);
  ASSERT_TRUE(WaitFor([&] { return AIL_stream_status(st) == SMP_DONE; }, 3000));
  AIL_close_stream(st);
  // Asking a closed stream for its status must still be possible and gives SMP_FREE.
  EXPECT_EQ(AIL_stream_status(st), SMP_FREE);
  Bytes out = StopAndHear();
  Span sp = Sounding(out);
  EXPECT_NEAR(sp.length(), kRate * 300 / 1000, 30);
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), 882, 5);
}

// ---------------------------------------------------------------- clip-audio feed

TEST_F(MssTest, FeedPlaysPushedPcmThroughTheMixer) {
  HDIGDRIVER d = Open();
  // A feed needs a driver, 8 or 16 bits and one or two channels. These three calls break one rule
  // each.
  EXPECT_EQ(MssFeedOpen(nullptr, 44100, 16, 2), nullptr);
  EXPECT_EQ(MssFeedOpen(d, 44100, 12, 2), nullptr);
  EXPECT_EQ(MssFeedOpen(d, 44100, 16, 3), nullptr);
  MssFeed* f = MssFeedOpen(d, 44100, 16, 2);
  ASSERT_NE(f, nullptr);
  Bytes pcm = Pcm16(Sine(44100, 441, 300), 2);
  // A frame is two channels of two bytes, so 3 bytes make none and nothing is queued.
  EXPECT_EQ(MssFeedWrite(f, pcm.data(), 3), 0) << "less than a frame";
  // Only whole frames are taken. The count returned leaves out the odd byte, so a caller knows how
  // much it still has to offer.
  EXPECT_EQ(MssFeedWrite(f, pcm.data(), pcm.size() + 1), static_cast<int>(pcm.size()));
  size_t queued = MssFeedQueued(f);
  // The mixer may have taken some of the sound already, so the queue need not be full, but 300 ms
  // cannot have half drained between two calls.
  EXPECT_GT(queued, pcm.size() / 2);
  EXPECT_LE(queued, pcm.size());
  EXPECT_TRUE(WaitFor([&] { return MssFeedQueued(f) == 0; }, 3000));
  SleepMs(60);
  // The driver goes first here, while the feed is still open. The feed must notice this, refuse
  // writes with -1 and report an empty queue, and its owner still has to close it.
  AIL_waveOutClose(d);
  EXPECT_EQ(MssFeedWrite(f, pcm.data(), pcm.size()), -1) << "the driver is gone";
  EXPECT_EQ(MssFeedQueued(f), 0u);
  MssFeedClose(f);
  Bytes out = StopAndHear();
  Span sp = Sounding(out);
  EXPECT_NEAR(sp.length(), kRate * 300 / 1000, kRate / 50);
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), 441, 4);
}

}  // namespace

// ---------------------------------------------------------------- the device's sleep

namespace {

// Whether SDL's playback thread runs in this process.
bool AudioThreadRuns() {
  // Linux lists the threads of a process here, with their names in comm. SDL puts a number after
  // SDLAudioP, so only the start is compared. A thread that ends during the search cannot be read
  // and is passed over.
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(e.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("SDLAudioP", 0) == 0) return true;
  }
  return false;
}

}  // namespace

// The device opens for the first sound; once nothing has sounded on it for a few seconds it is
// closed, so no audio thread wakes; each kind of sound opens it again and is played whole, and a
// sound going on keeps it open.
TEST_F(MssTest, TheDeviceSleepsWhenQuietAndWakesForEachSound) {
  // SDL's silent driver, in place of the disk driver that is kept open through quiet. It must be
  // set before the device is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  HDIGDRIVER d = Open();
  ASSERT_NE(d, nullptr);
  SleepMs(100);
  EXPECT_FALSE(AudioThreadRuns()) << "the device opens for the first sound, not before";
  void* tone = Image("tone.wav", ToneWav8(kRate, 440, 150));
  auto played = [&](HSAMPLE s) { return WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000); };

  HSAMPLE s = Play(d, tone);
  EXPECT_TRUE(WaitFor(AudioThreadRuns, 1000));
  EXPECT_TRUE(played(s));
  // Waits longer than the quiet before sleep, as the exact moment is not fixed. The waits below do
  // the same, so that every kind of sound starts from a closed device.
  ASSERT_TRUE(WaitFor([] { return !AudioThreadRuns(); }, 6000)) << "still awake after the sound ended";

  // a sample
  AIL_start_sample(s);
  EXPECT_TRUE(WaitFor(AudioThreadRuns, 1000));
  EXPECT_TRUE(played(s));

  // a sound that lasts longer than the quiet before sleep keeps it awake
  ASSERT_TRUE(WaitFor([] { return !AudioThreadRuns(); }, 6000));
  AIL_set_sample_loop_count(s, 0);
  AIL_start_sample(s);
  // Without the endless loop this would be long enough for the device to close, so a running
  // thread shows that sound keeps it open.
  SleepMs(4000);
  EXPECT_TRUE(AudioThreadRuns());
  EXPECT_EQ(AIL_sample_status(s), U32(SMP_PLAYING));
  // Has to be ended here, since the device would never go to sleep below while the loop plays on.
  AIL_end_sample(s);

  // a stream, and a new file set on a sample while the device sleeps
  ASSERT_TRUE(WaitFor([] { return !AudioThreadRuns(); }, 6000));
  Write("stream.wav", ToneWav8(kRate, 660, 100));
  HSTREAM st = AIL_open_stream(d, "stream.wav", 0);
  ASSERT_NE(st, nullptr) << AIL_last_error();
  AIL_start_stream(st);
  EXPECT_TRUE(WaitFor([&] { return AIL_stream_status(st) == SMP_DONE; }, 3000));
  AIL_close_stream(st);
  ASSERT_TRUE(WaitFor([] { return !AudioThreadRuns(); }, 6000));
  AIL_init_sample(s);
  // The file is set while no device is open, so whatever setting it needs from the device has to
  // work by waking it.
  ASSERT_EQ(AIL_set_sample_file(s, Image("other.wav", ToneWav8(kRate, 880, 80)), 0), 1) << AIL_last_error();
  AIL_start_sample(s);
  EXPECT_TRUE(played(s));

  // clip audio pushed through a feed
  ASSERT_TRUE(WaitFor([] { return !AudioThreadRuns(); }, 6000));
  MssFeed* feed = MssFeedOpen(d, kRate, 8, 1);
  ASSERT_NE(feed, nullptr);
  Bytes pcm = Pcm8(Sine(kRate, 500, 100));
  ASSERT_EQ(MssFeedWrite(feed, pcm.data(), pcm.size()), static_cast<int>(pcm.size()));
  EXPECT_TRUE(WaitFor(AudioThreadRuns, 1000));
  EXPECT_TRUE(WaitFor([&] { return MssFeedQueued(feed) == 0; }, 3000));
  MssFeedClose(feed);
  AIL_release_sample_handle(s);
  AIL_mem_free_lock(tone);
}

// SDL's disk driver records what plays as it goes; it is never closed for quiet, so a recording
// holds sounds that have seconds of silence between them.
TEST_F(MssTest, TheDiskDriverKeepsRecordingThroughTheQuiet) {
  HDIGDRIVER d = Open();
  ASSERT_NE(d, nullptr);
  void* tone = Image("tone.wav", ToneWav8(kRate, 440, 100));
  HSAMPLE s = Play(d, tone);
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  // As long as the time that the test above holds the device awake with sound, but here with
  // silence.
  SleepMs(4000);
  EXPECT_TRUE(WaitFor(AudioThreadRuns, 1000));
  AIL_start_sample(s);
  ASSERT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  SleepMs(100);
  AIL_release_sample_handle(s);
  AIL_mem_free_lock(tone);
  Bytes out = StopAndHear();
  // Looks only at the first second, since without a limit the span would run on to the second
  // sound.
  Span first = Sounding(out, 0, kRate);
  ASSERT_GT(first.length(), 0);
  // Starts 3 seconds after the first sound, still inside the 4 seconds of quiet. If the recording
  // had stopped for the quiet, the second sound would lie before this point.
  Span second = Sounding(out, first.last + kRate * 3);
  EXPECT_GT(second.length(), kRate / 20) << "the second sound is missing from the recording";
}

// A process that forks while its device plays: the parent's sound goes on, and the child, which
// has no audio thread of the parent's, plays sounds of its own on a device it opens.
TEST_F(MssTest, AChildForkedWhileSoundPlaysHasSoundOfItsOwn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  HDIGDRIVER d = Open();
  ASSERT_NE(d, nullptr);
  void* tone = Image("tone.wav", ToneWav8(kRate, 440, 400));
  HSAMPLE s = Play(d, tone);
  // Several rounds, because a hang would depend on what the audio thread was doing, and which
  // locks it held, at the moment of the fork.
  for (int round = 0; round < 5; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child uses the handle it inherited. Starting it again has to open a device in the
      // child, as threads other than the caller do not survive a fork.
      AIL_start_sample(s);
      bool done = WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 5000);
      // _exit skips the exit handlers and buffered output copied from the parent, which would
      // otherwise run or be printed twice. Code 3 means the sound did not end in time.
      _exit(done ? 0 : 3);
    }
    int status = -1;
    // Polls without blocking, so a child that hangs fails the test instead of hanging it too.
    bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
    if (!ended) {
      // Killed and then waited for, so that no process is left behind before the assertion leaves
      // the test.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the child hung in round " << round;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    SleepMs(30);
  }
  EXPECT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  // Played once more after the forks, to show that the children's use of sound has not harmed the
  // parent's device.
  AIL_start_sample(s);
  EXPECT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000)) << "the parent's device";
  AIL_release_sample_handle(s);
  AIL_mem_free_lock(tone);
}

// The device opens for the first sound; one that cannot be opened then plays nothing, and what
// was started is over at once rather than waited for.
TEST_F(MssTest, ADeviceThatCannotOpenPlaysNothing) {
  // The disk driver cannot create its file in a folder that does not exist. Opening still succeeds
  // below, because the device itself is not opened until a sound needs it.
  setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/out.raw", 1);
  HDIGDRIVER d = Open();
  ASSERT_NE(d, nullptr);
  void* tone = Image("tone.wav", ToneWav8(kRate, 440, 100));
  HSAMPLE s = AIL_allocate_sample_handle(d);
  ASSERT_NE(s, nullptr);
  AIL_init_sample(s);
  // This is where the failure first shows: setting the file needs the device, so a good WAV is
  // refused with 0.
  EXPECT_EQ(AIL_set_sample_file(s, tone, 0), 0);
  AIL_start_sample(s);
  EXPECT_EQ(AIL_sample_status(s), U32(SMP_DONE));
  EXPECT_NE(std::string(AIL_last_error()).find("audio device"), std::string::npos) << AIL_last_error();
  MssFeed* feed = MssFeedOpen(d, kRate, 8, 1);
  ASSERT_NE(feed, nullptr);
  Bytes pcm = Pcm8(Sine(kRate, 500, 50));
  // The feed itself could be made, but its first write needs the device and reports -1. Nothing
  // stays queued, so a caller waiting for the queue to drain is not held up.
  EXPECT_EQ(MssFeedWrite(feed, pcm.data(), pcm.size()), -1);
  EXPECT_EQ(MssFeedQueued(feed), 0u);
  MssFeedClose(feed);
  AIL_release_sample_handle(s);
  AIL_mem_free_lock(tone);
}

// A program starts without the sound libraries: they are mapped once it starts the sound system
// (or asks for them to load), and a sound plays on them as before. Run in a process of its own,
// as the test program may have loaded them already.
TEST(MssLoading, TheSoundLibrariesComeWithTheSoundSystemNotWithTheProgram) {
  // In this style the test program is run afresh for the statement below. A plain fork would
  // inherit the libraries already mapped here.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code tells what went wrong: 2 if a library was mapped too early, 3 if the driver did
  // not open, 4 if the libraries were missing afterwards. MssLoadSoon is called twice to show that
  // the second call does not disturb the first.
  EXPECT_EXIT(
      {
        using testsupport::Mapped;
        const bool before = Mapped("libSDL2_mixer") || Mapped("libSDL2-2.0") || Mapped("libfluidsynth");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MssLoadSoon();
        MssLoadSoon();  // a second call while the first loads
        AIL_startup();
        PCMWAVEFORMAT f = Format(kRate, 8, 1);
        HDIGDRIVER d = nullptr;
        const bool opened = AIL_waveOutOpen(&d, nullptr, WAVE_MAPPER, reinterpret_cast<LPWAVEFORMAT>(&f)) == 0;
        const bool after = Mapped("libSDL2_mixer") && Mapped("libSDL2-2.0");
        AIL_shutdown();
        std::_Exit(before ? 2 : !opened ? 3 : !after ? 4 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Started and shut down at once, before the libraries have loaded: nothing hangs, and the sound
// system starts again afterwards.
TEST_F(MssTest, ShutDownWhileTheLibrariesLoadThenStartedAgain) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Repeated because how far the loading has got when the shutdown comes differs from run to run.
  for (int i = 0; i < 3; ++i) {
    MssLoadSoon();
    AIL_startup();
    AIL_shutdown();
  }
  // Opened in the same process after the interrupted starts, so anything they left half done would
  // show here or in the sound that follows.
  HDIGDRIVER d = Open();
  ASSERT_NE(d, nullptr);
  void* tone = Image("tone.wav", ToneWav8(kRate, 440, 100));
  HSAMPLE s = Play(d, tone);
  EXPECT_TRUE(WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 3000));
  AIL_release_sample_handle(s);
  AIL_mem_free_lock(tone);
}

// A child forked while the libraries load on the starter thread, which the child does not have:
// it starts SDL itself and its sounds play.
TEST(MssLoading, AChildForkedWhileTheLibrariesLoadStartsItsOwn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's exit code is passed on: 3 for a driver that did not open, 4 for a refused file, 5
  // for a sound that did not end. The parent adds 6 for a child that hung and 7 for one that ended
  // by a signal.
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MssLoadSoon();
        SleepMs(3);  // the starter is inside the loading now
        pid_t pid = fork();
        if (pid == 0) {
          // The parent never called this, so the child inherits a load that was begun but has no
          // thread to finish it. Waiting for that thread would hang.
          AIL_startup();
          PCMWAVEFORMAT f = Format(kRate, 8, 1);
          HDIGDRIVER d = nullptr;
          if (AIL_waveOutOpen(&d, nullptr, WAVE_MAPPER, reinterpret_cast<LPWAVEFORMAT>(&f)) != 0) std::_Exit(3);
          // Built in memory and passed directly, without the fixture's files. The bytes must live
          // as long as the sample plays, which holds here as the process ends within this block.
          Bytes tone = ToneWav8(kRate, 440, 100);
          HSAMPLE s = AIL_allocate_sample_handle(d);
          AIL_init_sample(s);
          if (!AIL_set_sample_file(s, tone.data(), 0)) std::_Exit(4);
          AIL_start_sample(s);
          bool done = WaitFor([&] { return AIL_sample_status(s) == SMP_DONE; }, 5000);
          std::_Exit(done ? 0 : 5);
        }
        int status = -1;
        bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
        if (!ended) {
          kill(pid, SIGKILL);
          std::_Exit(6);
        }
        AIL_shutdown();
        std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 7);
      },
      ::testing::ExitedWithCode(0), "");
}
