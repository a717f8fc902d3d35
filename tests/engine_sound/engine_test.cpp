// The sound engine as the planner drives it, heard through SDL's disk driver.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/engine_sound/engine_test_support.h"

using namespace audiotest;

namespace {

// ---------------------------------------------------------------- start-up

TEST_F(EngineTest, StartupLogsTheDriverAndAllocatesThirteenHandles) {
  ASSERT_EQ(Start(), 0);
  ASSERT_NE(pSS, nullptr);
  EXPECT_NE(pSS->m_hDriver, nullptr);
  // Start() without an argument opens no MIDI driver; the MIDI test below asks for one with
  // Start(2).
  EXPECT_EQ(pSS->m_hMidi, nullptr);
  EXPECT_EQ(pSS->m_nSamples, 13);
  EXPECT_EQ(pSS->m_nMaxSnds, 650);
  EXPECT_EQ(pSS->m_nFlags, 0);
  // The slot table starts out empty; a record is created when a sound is first loaded into its
  // slot. ASSERT stops at the first wrong entry instead of reporting up to 650.
  for (int i = 0; i < 650; ++i) ASSERT_EQ(pSS->m_pHSnds[i], nullptr);
  // The log line ends with the driver's own description, so the expected text is asked for at run
  // time instead of being written out here.
  char text[MSS_CONFIGURATION_TEXT] = {};
  AIL_digital_configuration(pSS->m_hDriver, nullptr, nullptr, text);
  EXPECT_EQ(Message(), std::string("SOUND CHECK     :: Initialized at Bits=8 Frequency=22050 Mono using") +
                           std::string(20, ' ') + " " + text);
}

TEST_F(EngineTest, NoAudioDeviceLogsTheFailureAndEveryPlayFails) {
  // SDL picks its audio driver when audio is started, so the variable has to be set before
  // Start().
  setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
  Tone("Audio/SFEX0011.Wav", 441, 100);
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Message(), "SOUND CHECK     :: Cannot initialize sound driver at bits=8 frequency=22050 stereo=NO");
  ASSERT_NE(pSS, nullptr) << "the state stays, without a driver";
  EXPECT_EQ(pSS->m_hDriver, nullptr);
  EXPECT_EQ(pSS->m_nSamples, 0);
  EXPECT_EQ(SndLoad(".\\Audio\\SFEX0011.Wav", 11, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndPlay(11), 1);
  EXPECT_EQ(PlaySfx(".\\Audio", 11), 1);
  EXPECT_EQ(PlayCharSound(".\\audio", 570, 1), 1);
  // The results read in opposite ways: load and play return 1 for failure, while SndIsPlaying
  // returns 1 for a sound that plays.
  EXPECT_EQ(SndIsPlaying(11), 0);
  // A second attempt over the driverless state is allowed and fails in the same way. The log keeps
  // both messages, each with the settings of its own call.
  EXPECT_EQ(SndInit(44100, 16, 1, 13, 650, 2.5f, 1), 1);
  EXPECT_EQ(Message(), "SOUND CHECK     :: Cannot initialize sound driver at bits=8 frequency=22050 stereo=NO"
                       "SOUND CHECK     :: Cannot initialize sound driver at bits=16 frequency=44100 stereo=YES");
}

TEST_F(EngineTest, ShutdownClearsTheStateAndAllowsAnotherStart) {
  ASSERT_EQ(Start(), 0);
  Tone("Audio/SFEX0011.Wav", 441, 100);
  ASSERT_EQ(PlaySfx(".\\Audio", 11), 0);
  // The effect is still playing or only just started, so the shutdown has to cope with busy
  // handles.
  SndShutdown();
  EXPECT_EQ(pSS, nullptr);
  SndShutdown();  // twice is harmless
  // From here to the next Start() pSS is null. Each entry point must bear that: those with a
  // result report failure or not playing, and the others simply return.
  EXPECT_EQ(SndPlay(11), 1);
  EXPECT_EQ(SndLoad(".\\Audio\\SFEX0011.Wav", 11, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndIsPlaying(11), 0);
  SndStop(11);
  SndStopGroup(0);
  SndUnload(11, 0);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(PlaySfx(".\\Audio", 11), 0);
  // Starting again over a running state begins afresh.
  ASSERT_EQ(Start(), 0);
  // The slot table is new, so the record from the run before is gone and PlaySfx has to load the
  // file again.
  EXPECT_EQ(pSS->m_pHSnds[11], nullptr);
  EXPECT_EQ(pSS->m_nSamples, 13);
  EXPECT_EQ(PlaySfx(".\\Audio", 11), 0);
}

// ---------------------------------------------------------------- what is heard

TEST_F(EngineTest, ToneIsHeardAtItsPitchForItsLength) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/SFEX0001.Wav", 441, 300);
  ASSERT_EQ(SndLoad(p.c_str(), 1, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndPlay(1), 0);
  EXPECT_EQ(SndIsPlaying(1), 1);
  ASSERT_TRUE(WaitSilent(1));
  SleepMs(60);
  Bytes out = Finish();
  Span sp = Sounding(out);
  ASSERT_GT(sp.length(), 0);
  // Lengths are counted in samples, so kRate * 300 / 1000 stands for 300 ms and the tolerance is
  // 15 samples.
  EXPECT_NEAR(sp.length(), kRate * 300 / 1000, 15);
  // sp.last is the last sounding sample itself, hence the + 1 for an end that is not included.
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), 441, 3);
  // Volume 100 of 127.
  EXPECT_NEAR(Peak(out, sp.first, sp.last + 1), 0.8 * 127 * 100 / 127, 3);
}

TEST_F(EngineTest, LoopCountZeroRepeatsUntilStopped) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/SFEX0002.Wav", 441, 100);
  ASSERT_EQ(SndLoad(p.c_str(), 2, 100, 0, 0, 0), 0);
  ASSERT_EQ(SndPlay(2), 0);
  // Five times the length of the file, so a sound still playing afterwards must have been
  // repeated.
  SleepMs(500);
  EXPECT_EQ(SndIsPlaying(2), 1) << "past its length, still playing";
  SndStop(2);
  EXPECT_EQ(SndIsPlaying(2), 0);
  // Longer than the tenth of a second examined at the end of the output, so that stretch lies
  // wholly after the stop.
  SleepMs(150);
  Bytes out = Finish();
  Span sp = Sounding(out);
  EXPECT_GT(sp.length(), kRate * 45 / 100);
  EXPECT_EQ(Sounding(out, static_cast<long>(out.size()) - kRate / 10).length(), 0) << "silent after the stop";
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), 441, 3);
}

TEST_F(EngineTest, SecondSampleOfGroupTwoEndsTheFirst) {
  ASSERT_EQ(Start(), 0);
  // Both slots get group 2. The first lasts 1 s, so it would still be playing long after the
  // second has ended if it were not cut.
  ASSERT_EQ(SndLoad(Tone("Audio/A.wav", 441, 1000).c_str(), 3, 100, 1, 2, 0), 0);
  ASSERT_EQ(SndLoad(Tone("Audio/B.wav", 882, 300).c_str(), 4, 100, 1, 2, 0), 0);
  ASSERT_EQ(SndPlay(3), 0);
  SleepMs(200);
  ASSERT_EQ(SndPlay(4), 0);
  EXPECT_EQ(SndIsPlaying(3), 0);
  EXPECT_EQ(SndIsPlaying(4), 1);
  ASSERT_TRUE(WaitSilent(4));
  SleepMs(150);
  Bytes out = Finish();
  Span sp = Sounding(out);
  // About 200 ms of the first, then the second whole; the first does not come back.
  EXPECT_GT(sp.length(), kRate * 45 / 100);
  EXPECT_LT(sp.length(), kRate * 80 / 100) << "the first (1 s) did not play on";
  // The pitch is measured where only one tone can be: the first 100 ms lie inside the roughly 200
  // ms of the first sound, and the last 200 ms inside the 300 ms of the second.
  EXPECT_NEAR(Frequency(out, sp.first, sp.first + kRate / 10, kRate), 441, 5);
  EXPECT_NEAR(Frequency(out, sp.last - kRate / 5, sp.last, kRate), 882, 8);
}

TEST_F(EngineTest, GroupZeroEndsNothing) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad(Tone("Audio/A.wav", 441, 800).c_str(), 3, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndLoad(Tone("Audio/B.wav", 882, 200).c_str(), 4, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndPlay(3), 0);
  SleepMs(100);
  ASSERT_EQ(SndPlay(4), 0);
  EXPECT_EQ(SndIsPlaying(3), 1);
  EXPECT_EQ(SndIsPlaying(4), 1);
  ASSERT_TRUE(WaitSilent(3));
  EXPECT_EQ(SndIsPlaying(4), 0);
  SleepMs(60);
  Bytes out = Finish();
  Span sp = Sounding(out);
  // The second sound lies within the first, from about 100 to 300 ms, so the whole still lasts 800
  // ms.
  EXPECT_NEAR(sp.length(), kRate * 800 / 1000, 30) << "the first played to its end";
  EXPECT_NEAR(Frequency(out, sp.last - kRate / 5, sp.last, kRate), 441, 5);
}

TEST_F(EngineTest, AllThirteenHandlesBusyTheFourteenthPlayFails) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/LONG.wav", 441, 800);
  // Slots and handles are different things: a slot holds a loaded sound, and a handle is taken
  // only while one plays. Here 14 slots compete for 13 handles.
  for (int n = 10; n <= 23; ++n) ASSERT_EQ(SndLoad(p.c_str(), n, 100, 1, 0, 0), 0);
  // Same file, different slots: each slot reads its own image.
  for (int n = 10; n < 23; ++n) ASSERT_EQ(SndPlay(n), 0) << n;
  // The tone lasts 800 ms, so the earlier plays should still hold their handles. The extra play
  // has to fail rather than take a handle from one of them.
  EXPECT_EQ(SndPlay(23), 1);
  EXPECT_EQ(SndIsPlaying(23), 0);
  for (int n = 10; n < 23; ++n) EXPECT_EQ(SndIsPlaying(n), 1) << n << " was not cut";
  ASSERT_TRUE(WaitSilent(10));
  EXPECT_EQ(SndPlay(23), 0) << "a handle is free again";
}

TEST_F(EngineTest, SoundOffStopsLoadsAndPlaysButNotWhatPlays) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad(Tone("Audio/A.wav", 441, 600).c_str(), 1, 100, 1, 0, 0), 0);
  std::string b = Tone("Audio/B.wav", 882, 200);
  ASSERT_EQ(SndPlay(1), 0);
  SleepMs(100);
  // Switched off only after slot 1 has started, to show that the switch is checked when a load or
  // play is asked for and does not stop a running sound.
  g_bSoundOn = 0;
  EXPECT_EQ(SndLoad(b.c_str(), 2, 100, 1, 0, 0), 1);
  // A load refused by the switch leaves no record at all, whereas a load of a missing file does
  // leave one.
  EXPECT_EQ(pSS->m_pHSnds[2], nullptr);
  EXPECT_EQ(SndPlay(2), 1);
  // Slot 1 is loaded and was played a moment ago, so only the switch can refuse it.
  EXPECT_EQ(SndPlay(1), 1);
  EXPECT_EQ(PlaySfx(".\\Audio", 5), 1);
  EXPECT_EQ(SndIsPlaying(1), 1) << "goes on";
  ASSERT_TRUE(WaitSilent(1));
  Bytes out = Finish();
  EXPECT_NEAR(Sounding(out).length(), kRate * 600 / 1000, 30);
}

TEST_F(EngineTest, MidiSlotIsHeardAndNotRestartedWhilePlaying) {
  ASSERT_EQ(Start(2), 0);
  ASSERT_NE(pSS->m_hMidi, nullptr);
  // Four quarter notes at 120 beats a minute.
  Bytes trk = {0x00, 0xC0, 0x00};
  // Each note starts at once, sounds for 0x60 = 96 ticks and is then switched off. The header
  // below sets 96 ticks to a quarter note, so at 500 ms each the four notes last 2 s.
  for (int i = 0; i < 4; ++i) {
    Bytes ev = {0x00, 0x90, static_cast<std::uint8_t>(60 + 2 * i), 110, 0x60, 0x80,
                static_cast<std::uint8_t>(60 + 2 * i), 0};
    trk.insert(trk.end(), ev.begin(), ev.end());
  }
  Bytes eot = {0x00, 0xFF, 0x2F, 0x00};
  trk.insert(trk.end(), eot.begin(), eot.end());
  // Format 0 with one track. The track length is a four-byte field with the high byte first, and
  // only its lowest byte is filled in. The 39 bytes here fit; a track over 255 bytes would need
  // the others too.
  Bytes midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0,
                static_cast<std::uint8_t>(trk.size())};
  midi.insert(midi.end(), trk.begin(), trk.end());
  Write("Audio/MUSI0005.mid", midi);
  ASSERT_EQ(SndLoad(".\\Audio\\MUSI0005.mid", 5, 100, 1, 0, SNDF_MIDI), 0);
  SndSlot* slot = pSS->m_pHSnds[5];
  ASSERT_NE(slot->image, nullptr);
  // A MIDI file is converted to XMIDI when it is loaded, so the slot's size is that of the
  // converted image and not of the file: 61 bytes become 73 here.
  EXPECT_EQ(AIL_file_type(slot->image, static_cast<U32>(slot->size)), AILFILETYPE_XMIDI);
  EXPECT_EQ(slot->size, static_cast<int>(midi.size()) + 12);
  ASSERT_EQ(SndPlay(5), 0);
  EXPECT_EQ(SndIsPlaying(5), 1);
  // Remembered to show that the second play keeps the running sequence instead of opening another.
  HSEQUENCE seq = slot->sequence;
  SleepMs(300);
  EXPECT_EQ(SndPlay(5), 0) << "still playing: left alone";
  EXPECT_EQ(slot->sequence, seq);
  // The first user value of a sequence holds its slot number, which leads from the handle back to
  // the slot.
  EXPECT_EQ(AIL_sequence_user_data(seq, 0), 5);
  // About 900 ms of the 2 s tune have passed by now, so the stop below interrupts a sequence that
  // is still playing.
  SleepMs(600);
  SndStop(5);
  EXPECT_EQ(slot->sequence, nullptr);
  EXPECT_EQ(SndIsPlaying(5), 0);
  Bytes out = Finish();
  EXPECT_GT(Sounding(out).length(), kRate / 2) << "the MIDI notes were heard";
}

TEST_F(EngineTest, MidiSlotNeedsTheMidiDriver) {
  ASSERT_EQ(Start(), 0);
  // A well-formed tune holding nothing but the end of its track. The file gives no reason to fail,
  // so the missing MIDI driver must be the cause.
  Write("Audio/M.mid", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 4,
                             0x00, 0xFF, 0x2F, 0x00});
  EXPECT_EQ(SndLoad(".\\Audio\\M.mid", 5, 100, 1, 0, SNDF_MIDI), 1);
  EXPECT_EQ(SndPlay(5), 1);
}

TEST_F(EngineTest, StreamSlotPlaysByName) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/MUSI0006.Wav", 882, 300);
  ASSERT_EQ(SndLoad(p.c_str(), 6, 100, 1, 0, SNDF_STREAM), 0);
  SndSlot* slot = pSS->m_pHSnds[6];
  // The caller passes only SNDF_STREAM; the load adds SNDF_STREAMING to the record.
  EXPECT_EQ(slot->flags, SNDF_STREAM | SNDF_STREAMING);
  EXPECT_EQ(slot->image, nullptr) << "opened by name when played";
  ASSERT_EQ(SndPlay(6), 0);
  EXPECT_EQ(SndIsPlaying(6), 1);
  // A slot has a single stream, so a second play is refused. Sample slots differ by taking another
  // handle, and MIDI slots by returning 0 and playing on.
  EXPECT_EQ(SndPlay(6), 1) << "its stream is open";
  EXPECT_EQ(AIL_stream_user_data(slot->stream, 0), 6);
  ASSERT_TRUE(WaitSilent(6));
  // The stream has already run to its end here; the stop must still close it and clear the pointer
  // in the slot.
  SndStop(6);
  EXPECT_EQ(slot->stream, nullptr);
  SleepMs(60);
  Bytes out = Finish();
  Span sp = Sounding(out);
  EXPECT_NEAR(sp.length(), kRate * 300 / 1000, 30);
  EXPECT_NEAR(Frequency(out, sp.first, sp.last + 1, kRate), 882, 6);
}

// ---------------------------------------------------------------- load, unload, stop

TEST_F(EngineTest, LoadingAnotherFileIntoASlotStopsAndFreesTheFirst) {
  ASSERT_EQ(Start(), 0);
  std::string sfx = Tone("Audio/SFEX0011.Wav", 441, 800);
  std::string chr = Tone("Audio/CHAR0011.Wav", 882, 200);
  ASSERT_EQ(SndLoad(sfx.c_str(), 11, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndPlay(11), 0);
  // Same slot, other path: the running sound has to end before its image is freed, since playback
  // reads from that image.
  ASSERT_EQ(SndLoad(chr.c_str(), 11, 90, 1, 2, 0), 0);
  EXPECT_EQ(SndIsPlaying(11), 0) << "the effect was stopped";
  SndSlot* slot = pSS->m_pHSnds[11];
  EXPECT_STREQ(slot->name, chr.c_str());
  EXPECT_EQ(slot->group, 2);
  // The size is that of the whole new file, header included, so the expected value comes from
  // building the same tone again.
  EXPECT_EQ(slot->size, static_cast<int>(ToneWav8(kRate, 882, 200).size()));
}

TEST_F(EngineTest, SameNameIgnoringCaseReadsNothingButTakesTheSettings) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/SFEX0011.Wav", 441, 100);
  ASSERT_EQ(SndLoad(".\\Audio\\SFEX0011.Wav", 11, 100, 1, 0, 0), 0);
  void* image = pSS->m_pHSnds[11]->image;
  // With the file gone, a load that tried to read it again would fail. The 0 below and the
  // unchanged image pointer show that the names were compared without regard to case.
  std::filesystem::remove(Path("Audio/SFEX0011.Wav"));
  EXPECT_EQ(SndLoad(".\\audio\\sfex0011.wav", 11, 70, 0, 3, 0), 0);
  SndSlot* slot = pSS->m_pHSnds[11];
  EXPECT_EQ(slot->image, image) << "not read again";
  // The record takes over the new spelling along with the volume, loops and group.
  EXPECT_STREQ(slot->name, ".\\audio\\sfex0011.wav");
  EXPECT_EQ(slot->volume, 70);
  EXPECT_EQ(slot->loops, 0);
  EXPECT_EQ(slot->group, 3);
}

TEST_F(EngineTest, HandlesOutsideTheTableAndOverlongPathsAreRefused) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/SFEX0011.Wav", 441, 100);
  // 650 slots are numbered 0 to 649, so 650 is the first number past the end.
  EXPECT_EQ(SndLoad(p.c_str(), 650, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndLoad(p.c_str(), -1, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndPlay(650), 1);
  EXPECT_EQ(SndPlay(-1), 1);
  EXPECT_EQ(SndIsPlaying(650), 0);
  // These two calls have no result to check; with numbers outside the table they only have to
  // return.
  SndStop(-5);
  SndUnload(1000, 0);
  // 8 + 60 + 4 = 72 characters, too long for the record's name. Such a path is refused before a
  // record is made, not cut short.
  std::string longPath = ".\\Audio\\" + std::string(60, 'x') + ".Wav";
  EXPECT_EQ(SndLoad(longPath.c_str(), 12, 100, 1, 0, 0), 1);
  EXPECT_EQ(pSS->m_pHSnds[12], nullptr);
  // 63 characters are still accepted. The load returns 1 only because there is no such file, and
  // the record keeps the full name.
  std::string exactly63 = ".\\Audio\\" + std::string(63 - 8, 'y');
  EXPECT_EQ(SndLoad(exactly63.c_str(), 12, 100, 1, 0, 0), 1) << "fits but does not exist";
  ASSERT_NE(pSS->m_pHSnds[12], nullptr);
  EXPECT_STREQ(pSS->m_pHSnds[12]->name, exactly63.c_str());
}

TEST_F(EngineTest, MissingFileKeepsTheRecordAndIsReadWhenItAppears) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(SndLoad(".\\Audio\\SFEX0020.Wav", 20, 100, 1, 0, 0), 1);
  SndSlot* slot = pSS->m_pHSnds[20];
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot->name, ".\\Audio\\SFEX0020.Wav");
  EXPECT_EQ(slot->image, nullptr);
  // So 0 from SndLoad does not prove that an image is in memory: for a name the slot already has,
  // it reports success without looking at the file.
  EXPECT_EQ(SndLoad(".\\Audio\\SFEX0020.Wav", 20, 100, 1, 0, 0), 0) << "same name: not read";
  EXPECT_EQ(SndPlay(20), 1) << "still missing";
  Tone("Audio/SFEX0020.Wav", 441, 100);
  EXPECT_EQ(SndPlay(20), 0) << "read when played";
  EXPECT_NE(slot->image, nullptr);
  // Without a path a new record has no name to read; an old one reads its own again.
  EXPECT_EQ(SndLoad(nullptr, 21, 100, 1, 0, 0), 1);
  EXPECT_STREQ(pSS->m_pHSnds[21]->name, "");
  ASSERT_TRUE(WaitSilent(20));
  // With a null path the slot's stored name is used, which is why this succeeds for slot 20 and
  // fails for the new slot 21.
  EXPECT_EQ(SndLoad(nullptr, 20, 100, 1, 0, 0), 0);
}

TEST_F(EngineTest, KeptRecordLosesOnlyItsImageOnUnload) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/SFEX0030.Wav", 441, 150);
  ASSERT_EQ(SndLoad(p.c_str(), 30, 90, 1, 4, SNDF_KEEP), 0);
  ASSERT_EQ(SndPlay(30), 0);
  // Unloading stops the sound and frees the image. SNDF_KEEP preserves the record with its name
  // and settings, and that is what lets the next play read the file again.
  SndUnload(30, 0);
  EXPECT_EQ(SndIsPlaying(30), 0);
  SndSlot* slot = pSS->m_pHSnds[30];
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->image, nullptr);
  EXPECT_STREQ(slot->name, p.c_str());
  EXPECT_EQ(slot->volume, 90);
  EXPECT_EQ(SndPlay(30), 0) << "reads the file again";
  EXPECT_NE(slot->image, nullptr);
  // The same load without SNDF_KEEP, for contrast: here the unload removes the record too.
  ASSERT_EQ(SndLoad(p.c_str(), 31, 90, 1, 4, 0), 0);
  SndUnload(31, 0);
  EXPECT_EQ(pSS->m_pHSnds[31], nullptr);
}

TEST_F(EngineTest, StopEndsOnlyTheFirstOfTwoPlays) {
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad(Tone("Audio/SFEX0011.Wav", 441, 800).c_str(), 11, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndPlay(11), 0);
  ASSERT_EQ(SndPlay(11), 0);
  EXPECT_EQ(Voices(11), 2);
  // The two plays took the first two handles in order, so the sample array shows which copy was
  // stopped.
  HSAMPLE first = pSS->m_pSamples[0], second = pSS->m_pSamples[1];
  // One call ends one copy. An effect started twice therefore still counts as playing afterwards.
  SndStop(11);
  EXPECT_EQ(AIL_sample_status(first), static_cast<U32>(SMP_DONE));
  EXPECT_EQ(AIL_sample_status(second), static_cast<U32>(SMP_PLAYING));
  EXPECT_EQ(SndIsPlaying(11), 1);
}

TEST_F(EngineTest, StopGroupNeverStopsSlotZero) {
  ASSERT_EQ(Start(), 0);
  std::string p = Tone("Audio/T.wav", 441, 800);
  ASSERT_EQ(SndLoad(p.c_str(), 0, 100, 1, 3, 0), 0);
  ASSERT_EQ(SndLoad(p.c_str(), 8, 100, 1, 3, 0), 0);
  ASSERT_EQ(SndLoad(p.c_str(), 9, 100, 1, 5, 0), 0);
  ASSERT_EQ(SndPlay(0), 0);
  // Slot 0 belongs to group 3 and is playing, yet the group stop passes it by. Starting another
  // sound of the group does end it, as the play of slot 8 shows.
  SndStopGroup(3);
  EXPECT_EQ(SndIsPlaying(0), 1);
  ASSERT_EQ(SndPlay(8), 0);  // same group: ends slot 0
  EXPECT_EQ(SndIsPlaying(0), 0);
  // Group 5, so it does not end slot 8; both are playing when the group is stopped.
  ASSERT_EQ(SndPlay(9), 0);
  SndStopGroup(3);
  EXPECT_EQ(SndIsPlaying(8), 0);
  EXPECT_EQ(SndIsPlaying(9), 1) << "other groups go on";
}

// ---------------------------------------------------------------- bad input

struct BadFile {
  const char* what;
  Bytes bytes;
  int load;  // SndLoad's result
  int play;  // SndPlay's result
};

TEST_F(EngineTest, BadFilesFailAsDocumentedAndDisturbNothing) {
  ASSERT_EQ(Start(), 0);
  // The good sound is in group 2 and the bad files are loaded into group 0, so none of them ends
  // it by the group rule. If it stops early, a bad file has disturbed it.
  ASSERT_EQ(SndLoad(Tone("Audio/GOOD.wav", 441, 1500).c_str(), 1, 100, 1, 2, 0), 0);
  ASSERT_EQ(SndPlay(1), 0);
  Bytes wav = ToneWav8(kRate, 441, 200);
  const BadFile cases[] = {
      {"zero bytes", {}, 1, 1},
      // Read whole; the sound system will not play it, which SndPlay does not report.
      {"not audio", Bytes{'P', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't', '\n'}, 0, 0},
      {"cut in the header", Bytes(wav.begin(), wav.begin() + 20), 0, 0},
      {"cut in the data", Bytes(wav.begin(), wav.begin() + wav.size() / 3), 0, 0},
  };
  // The four cases use slots 40 to 43, which leaves n at 44 for the file that does not exist.
  int n = 40;
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = "Audio/BAD" + std::to_string(n) + ".wav";
    Write(name, c.bytes);
    std::string p = ".\\" + name;
    EXPECT_EQ(SndLoad(p.c_str(), n, 100, 1, 0, 0), c.load);
    EXPECT_EQ(SndPlay(n), c.play);
    EXPECT_EQ(SndIsPlaying(1), 1) << "the earlier sound goes on";
    ++n;
  }
  EXPECT_EQ(SndLoad(".\\Audio\\NONE.wav", n, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndPlay(n), 1);
  EXPECT_EQ(PlaySfx(".\\Audio", 99), 1) << "missing effect";
  // Slot 44 is included: its load failed, so this also unloads a slot whose file was never read.
  for (int k = 40; k <= n; ++k) SndUnload(k, 0);
  EXPECT_EQ(SndIsPlaying(1), 1);
  ASSERT_TRUE(WaitSilent(1));
  Bytes out = Finish();
  Span sp = Sounding(out);
  // The good sound played whole; what else sounded (the half-file) lies within it.
  EXPECT_NEAR(sp.length(), kRate * 1500 / 1000, 40);
}

// Damaged WAV files of many kinds, each loaded and played while a good sound plays on.
TEST_F(EngineTest, FuzzedWavFilesNeitherCrashNorDisturb) {
  ASSERT_EQ(Start(), 0);
  // Loop count 0 keeps this short tone playing for the whole test, so it can be checked after
  // every case.
  ASSERT_EQ(SndLoad(Tone("Audio/GOOD.wav", 441, 200).c_str(), 1, 100, 0, 2, 0), 0);
  ASSERT_EQ(SndPlay(1), 0);
  // A fixed seed repeats the same damage in the same order on each run. How many cases are reached
  // can still vary, because the loop also ends after four seconds.
  std::mt19937 gen(20240611);
  const Bytes seeds[] = {ToneWav8(kRate, 441, 40), ToneWav16(kRate, 441, 40, 2),
                         ToneWav16(11025, 300, 30)};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int cases = 0;
  while (cases < 400 && std::chrono::steady_clock::now() < deadline) {
    Bytes b = seeds[gen() % 3];
    switch (gen() % 5) {
      case 0:  // cut anywhere
        // The remainder is always below the size, so the file gets shorter and may end up empty.
        b.resize(gen() % b.size());
        break;
      case 1:  // flip bytes in the header
        // The mask runs from 1 to 255 and is never 0, so each flip really changes its byte. The
        // places stay within the first 48 bytes.
        for (int k = 0; k < 4; ++k) b[gen() % std::min<size_t>(b.size(), 48)] ^= static_cast<std::uint8_t>(1 + gen() % 255);
        break;
      case 2: {  // lie about a chunk size
        // In a plain WAV file the size of the format chunk is at byte 16 and that of the data
        // chunk at byte 40.
        size_t at = (gen() % 2) ? 16 : 40;
        std::uint32_t v = gen();
        std::memcpy(b.data() + at, &v, 4);
        break;
      }
      case 3:  // extreme format fields
        b[22] = static_cast<std::uint8_t>(gen());  // channels
        b[34] = static_cast<std::uint8_t>(gen());  // bits
        b[32] = static_cast<std::uint8_t>(gen());  // block align
        break;
      default:  // random bytes behind a valid start
        // Starts at byte 12 to 43, behind the RIFF and WAVE marks, and then changes one byte in
        // every 1 to 7.
        for (size_t k = 12 + gen() % 32; k < b.size(); k += 1 + gen() % 7) b[k] = static_cast<std::uint8_t>(gen());
        break;
    }
    int slot = 100 + cases % 50;
    Write("Audio/FUZZ.wav", b);
    // The unload has to come first. Slots 100 to 149 are used again after 50 cases and the path
    // never changes, so without it SndLoad would find the same name, read nothing and keep the old
    // image.
    SndUnload(slot, 0);
    // The results of these calls are not checked, because damaged files may or may not load. What
    // counts is that the calls return and slot 1 plays on.
    SndLoad(".\\Audio\\FUZZ.wav", slot, 100, 1, 0, 0);
    SndPlay(slot);
    SndStop(slot);
    ASSERT_EQ(SndIsPlaying(1), 1) << "case " << cases;
    ++cases;
  }
  // Guards against a run so slow that the time limit leaves hardly anything tested.
  EXPECT_GT(cases, 20);
}

}  // namespace
