// The saver's sound engine and cues, heard through SDL's disk driver.
#include <algorithm>
#include <cstring>

#include "platform/crt/crt_rand.h"

#include "tests/saver_sound/sound_fixture.h"

namespace savertest {
namespace {

// The sound files exist, so the cues' refusals come from the setting and not from missing files.
// With sound off Start answers 1 and leaves pSS null; the calls that play something then answer 1,
// and the queries answer 0.
TEST_F(SoundTest, SoundOffStartsNothingAndEveryCueDoesNothing) {
  WriteTone("Ball/SFEX0011.Wav", 441, 500);
  WriteTone("Ball/CHAR0003.Wav", 441, 500);
  WriteTone("Ball/MUSI0005.Wav", 441, 500);
  g_bSoundOff = 1;
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(pSS, nullptr);
  EXPECT_EQ(PlaySfx("Ball", 11), 1);
  EXPECT_EQ(PlaySfxLoop("Ball", 11), 1);
  EXPECT_EQ(PlayVoice("Ball", 3, 1), 1);
  EXPECT_EQ(PlayMusic("Ball", 5), 1);
  EXPECT_EQ(PlayMusic("Ball", -1), 1);
  EXPECT_EQ(SndPlayRandomStart(11), 1);
  EXPECT_EQ(SndIsPlaying(11), 0);
  EXPECT_EQ(SndGroupPlaying(0), 0);
  int cur = -1, total = -1;
  EXPECT_EQ(SndGetPosition(11, &cur, &total), 0);
  SndPurge(1);
  SndShutdown();
  // Start gave up before writing even its first log entry.
  EXPECT_FALSE(install_.exists("message.txt"));
}

TEST_F(SoundTest, StartWritesTheSoundCheckEntriesOnePerLine) {
  ASSERT_EQ(Start(), 0);
  std::string log = install_.read("message.txt");
  // rfind with position 0 can only match at the very start, which makes it a test for a prefix.
  ASSERT_EQ(log.rfind("SOUND CHECK     :: Initialized at Bits=8 Frequency=22050 Mono using\n", 0), 0u) << log;
  std::string second = log.substr(log.find('\n') + 1);
  // The second entry has blanks in the columns where the first one has its heading.
  EXPECT_EQ(second.rfind(std::string(20, ' ') + " ", 0), 0u) << log;
  EXPECT_EQ(second.back(), '\n');
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  // Both numbers are the ones the fixture's Start passes to SndInit: 200 slots for loaded sounds
  // and 13 that can play at once.
  EXPECT_EQ(pSS->m_nMaxSnds, 200);
  EXPECT_EQ(pSS->m_nSamples, 13);
}

TEST_F(SoundTest, NoDeviceLogsTheDriverFailureOnALineOfItsOwn) {
  // Replaces the disk driver chosen in SetUp, and must come before Start, which opens the driver.
  // SetUp selects the disk driver again for the next test.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(install_.read("message.txt"),
            "SOUND CHECK     :: Cannot initialize sound driver at bits=8 frequency=22050 stereo=NO\n");
  WriteTone("Ball/SFEX0011.Wav", 441, 200);
  // The cue fails only at playing. Its record has already been put into slot 11 and stays there
  // with its flags.
  EXPECT_EQ(PlaySfx("Ball", 11), 1);
  ASSERT_NE(pSS->m_pHSnds[11], nullptr);  // the settings are stored before the driver is asked for
  EXPECT_EQ(pSS->m_pHSnds[11]->flags, SND_PURGE);
}

// A cue's number names both its file and its slot, so effect 11 reads SFEX0011 and fills slot 11.
// The cues here use different numbers because effects, voices and music share one table of slots.
TEST_F(SoundTest, CuesUseTheirFilesGroupsLoopsAndFlags) {
  WriteTone("Ball/SFEX0011.Wav", 441, 300);
  WriteTone("Ball/SFEX0012.Wav", 441, 300);
  WriteTone("Ball/CHAR0013.Wav", 441, 300);
  WriteTone("Ball/MUSI0014.Wav", 441, 300);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(PlaySfx("Ball", 11), 0);
  EXPECT_EQ(PlaySfxLoop("Ball", 12), 0);
  EXPECT_EQ(PlayVoice("Ball", 13, 1), 0);
  EXPECT_EQ(PlayMusic("Ball", 14), 0);
  struct Row {
    int slot;
    const char* name;
    int loops, group, flags;
  } rows[] = {{11, "Ball\\SFEX0011.Wav", 1, 0, SND_PURGE},
              {12, "Ball\\SFEX0012.Wav", 0, 0, SND_PURGE},
              {13, "Ball\\CHAR0013.Wav", 1, 1, 0},
              {14, "Ball\\MUSI0014.Wav", 0, 2, 0}};
  for (const Row& r : rows) {
    SndSlot* s = pSS->m_pHSnds[r.slot];
    ASSERT_NE(s, nullptr) << r.slot;
    EXPECT_STREQ(s->name, r.name);
    EXPECT_EQ(s->volume, 100);
    EXPECT_EQ(s->loops, r.loops) << r.slot;
    EXPECT_EQ(s->group, r.group) << r.slot;
    EXPECT_EQ(s->flags, r.flags) << r.slot;
  }
  // The looping effect and the music go on after one pass; the others end.
  SleepMs(600);
  // The wait of 600 ms is twice the length of the tones, so whatever still plays must be looping.
  EXPECT_EQ(SndIsPlaying(11), 0);
  EXPECT_EQ(SndIsPlaying(12), 1);
  EXPECT_EQ(SndIsPlaying(13), 0);
  EXPECT_EQ(SndIsPlaying(14), 1);
  SndStop(12);
  EXPECT_EQ(SndIsPlaying(12), 0);
}

TEST_F(SoundTest, GroupPlayingFollowsWhatIsHeard) {
  WriteTone("Ball/CHAR0003.Wav", 441, 3000);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(SndGroupPlaying(1), 0);
  ASSERT_EQ(PlayVoice("Ball", 3, 0), 0);
  EXPECT_EQ(SndGroupPlaying(1), 1);
  EXPECT_EQ(IsVoicePlaying(), 1);
  EXPECT_EQ(SndGroupPlaying(0), 0);
  EXPECT_EQ(SndGroupPlaying(2), 0);
  SleepMs(400);
  EXPECT_EQ(SndGroupPlaying(1), 1);
  SndStop(3);
  EXPECT_EQ(SndGroupPlaying(1), 0);
  EXPECT_EQ(IsVoicePlaying(), 0);
  // Records some silence after the stop. Runs shuts the engine down, which ends the recording, and
  // it drops stretches under 120 ms, so without this wait the final 0 would be missing.
  SleepMs(400);
  std::vector<Run> runs = Runs();
  ASSERT_TRUE(Tones(runs, {441, 0})) << Describe(runs);
  // The voice sounded for about 400 ms; the wide bounds leave room for buffering and the 40 ms
  // steps of the measurement.
  EXPECT_GE(runs[0].ms, 300);
  EXPECT_LE(runs[0].ms, 700);
}

// The sound in slot 0 plays and belongs to the voices, yet the group query does not count it, so
// voice number 0 does not make a voice seem busy.
TEST_F(SoundTest, GroupPlayingIgnoresSlotZero) {
  WriteTone("Ball/CHAR0000.Wav", 441, 3000);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlayVoice("Ball", 0, 1), 0);
  EXPECT_EQ(SndIsPlaying(0), 1);
  EXPECT_EQ(SndGroupPlaying(1), 0);
}

TEST_F(SoundTest, AVoiceWaitsForTheOneThatPlaysUnlessForced) {
  WriteTone("Ball/CHAR0003.Wav", 441, 3000);
  WriteTone("Ball/CHAR0004.Wav", 1102, 3000);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlayVoice("Ball", 3, 0), 0);
  SleepMs(200);
  // The last argument forces the voice. With 0 the call answers 1 and changes nothing while
  // another voice plays; with 1 it stops that voice and takes its place.
  EXPECT_EQ(PlayVoice("Ball", 4, 0), 1);
  EXPECT_EQ(pSS->m_pHSnds[4], nullptr);  // nothing was loaded
  EXPECT_EQ(SndIsPlaying(3), 1);
  SleepMs(300);
  EXPECT_EQ(PlayVoice("Ball", 4, 1), 0);
  EXPECT_EQ(SndIsPlaying(3), 0);
  EXPECT_EQ(SndIsPlaying(4), 1);
  SleepMs(400);
  std::vector<Run> runs = Runs();
  // Voice 3 went on through the first try and gave way to voice 4 at the forced one.
  ASSERT_TRUE(Tones(runs, {441, 1102})) << Describe(runs);
  // Voice 3 should last about 500 ms, 200 before the refused try and 300 after it; a stop at the
  // refused try would leave only some 200.
  EXPECT_GE(runs[0].ms, 400);
}

TEST_F(SoundTest, MusicGoesOnWhenAskedAgainAndStopsOnMinusOne) {
  WriteTone("Ball/MUSI0005.Wav", 441, 400);
  WriteTone("Ball/MUSI0006.Wav", 1102, 400);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlayMusic("Ball", 5), 0);
  SleepMs(250);
  int before = 0, total = 0;
  ASSERT_EQ(SndGetPosition(5, &before, &total), 1);
  EXPECT_EQ(PlayMusic("Ball", 5), 1);
  int after = 0;
  // At about 250 ms of the 400 ms file the loop has not come round yet, so a smaller position
  // could only mean a restart.
  ASSERT_EQ(SndGetPosition(5, &after, &total), 1);
  EXPECT_GE(after, before);  // not restarted
  SleepMs(400);               // past its end: it loops
  EXPECT_EQ(SndIsPlaying(5), 1);
  // Other music ends the first.
  EXPECT_EQ(PlayMusic("Ball", 6), 0);
  EXPECT_EQ(SndIsPlaying(5), 0);
  // Lets the second music sound long enough to count as a run of its own, at least 120 ms.
  SleepMs(300);
  // Number -1 stops the music without starting any, and answers 0 when the engine runs.
  EXPECT_EQ(PlayMusic("Ball", -1), 0);
  EXPECT_EQ(SndIsPlaying(6), 0);
  SleepMs(300);
  std::vector<Run> runs = Runs();
  ASSERT_TRUE(Tones(runs, {441, 1102, 0})) << Describe(runs);
  EXPECT_GE(runs[0].ms, 550);  // longer than one pass: not restarted, looping
}

TEST_F(SoundTest, PurgeRunsOnEveryNthCallAndSparesWhatStillPlays) {
  WriteTone("Ball/SFEX0011.Wav", 441, 100);
  WriteTone("Ball/SFEX0012.Wav", 441, 100);
  WriteTone("Ball/CHAR0013.Wav", 441, 100);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlaySfx("Ball", 11), 0);
  ASSERT_EQ(PlaySfxLoop("Ball", 12), 0);
  ASSERT_EQ(PlayVoice("Ball", 13, 1), 0);
  // Sounds 11 and 13 must have ended before the purge, so that their different fate depends on the
  // flag alone; 12 loops and never ends by itself.
  ASSERT_TRUE(WaitFor([] { return SndIsPlaying(11) == 0 && SndIsPlaying(13) == 0; }, 2000));
  // The first two calls only raise the shared count; the third frees the slots and sets the count
  // back to 0, so the fourth call brings it to 1.
  SndPurge(3);
  SndPurge(3);
  EXPECT_NE(pSS->m_pHSnds[11], nullptr);
  SndPurge(3);
  EXPECT_EQ(pSS->m_pHSnds[11], nullptr);  // finished and flagged
  EXPECT_NE(pSS->m_pHSnds[12], nullptr);  // flagged but still looping
  EXPECT_NE(pSS->m_pHSnds[13], nullptr);  // a voice is not flagged
  EXPECT_EQ(SndIsPlaying(12), 1);
  EXPECT_EQ(g_nPurgeCount, 0);
  SndPurge(3);
  EXPECT_EQ(g_nPurgeCount, 1);
}

TEST_F(SoundTest, PurgeTickPurgesOnThe720thCall) {
  WriteTone("Ball/SFEX0011.Wav", 441, 50);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlaySfx("Ball", 11), 0);
  ASSERT_TRUE(WaitFor([] { return SndIsPlaying(11) == 0; }, 2000));
  // SetUp sets the purge count to 0, so these calls bring it to 719, one short of a purge; the
  // next call does the work.
  for (int i = 0; i < 719; ++i) SndPurgeTick();
  EXPECT_NE(pSS->m_pHSnds[11], nullptr);
  SndPurgeTick();
  EXPECT_EQ(pSS->m_pHSnds[11], nullptr);
}

TEST_F(SoundTest, PositionOfAPlayingSound) {
  WriteTone("Ball/SFEX0011.Wav", 441, 2000);
  ASSERT_EQ(Start(), 0);
  int cur = -1, total = -1;
  EXPECT_EQ(SndGetPosition(11, &cur, &total), 0);  // empty slot
  // SndLoad takes the path, slot, volume, loops, group and flags, in that order, and does not
  // start the sound.
  ASSERT_EQ(SndLoad("Ball\\SFEX0011.Wav", 11, 100, 1, 0, 0), 0);
  EXPECT_EQ(SndGetPosition(11, &cur, &total), 0);  // loaded, never played
  ASSERT_EQ(SndPlay(11), 0);
  SleepMs(400);
  ASSERT_EQ(SndGetPosition(11, &cur, &total), 1);
  EXPECT_EQ(total, 2000);
  // About 400 ms have passed; the bounds are wide because the driver's buffering and the scheduler
  // shift the position.
  EXPECT_GE(cur, 200);
  EXPECT_LE(cur, 1500);
  // A finished sound still has a handle that carries its slot.
  SndStop(11);
  EXPECT_EQ(SndGetPosition(11, &cur, &total), 1);
  EXPECT_EQ(total, 2000);
}

// Where a random start begins, worked out from the rule: a quarter in plus the first
// number of the generator seeded with 1 (41), reduced modulo (T - 60000 - T/4).
struct RandomStartCase {
  int ms;
  int start;
};

// Joins the sound fixture's engine helpers with the table of lengths, so each length runs as a
// test with a fresh installation and engine.
class RandomStartTest : public SoundTest, public ::testing::WithParamInterface<RandomStartCase> {};

TEST_P(RandomStartTest, StartsWhereTheRuleSays) {
  RandomStartCase c = GetParam();
  WriteTone("Ball/SFEX0020.Wav", 441, c.ms);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad("Ball\\SFEX0020.Wav", 20, 100, 1, 0, 0), 0);
  // Seeding right before the call makes 41 the first number drawn, which is what the expected
  // starts are built on.
  crt::srand(1);
  ASSERT_EQ(SndPlayRandomStart(20), 0);
  int cur = -1, total = -1;
  ASSERT_EQ(SndGetPosition(20, &cur, &total), 1);
  EXPECT_EQ(total, c.ms);
  // One millisecond below allows for rounding between time and samples; 300 above allows for what
  // plays before the position is read.
  EXPECT_GE(cur, c.start - 1);
  EXPECT_LE(cur, c.start + 300);
  EXPECT_EQ(SndIsPlaying(20), 1);
}

// T/4 is an integer division, and a remainder takes the sign of its left side, so a negative range
// still works: 61000 gives 61000 - 60000 - 15250 = -14250, and 41 % -14250 is 41. For 79999 and
// 80000 the range is exactly 0 (79999 - 60000 - 19999), where a remainder would divide by zero, so
// the start is the quarter itself.
INSTANTIATE_TEST_SUITE_P(Lengths, RandomStartTest,
                         ::testing::Values(RandomStartCase{50000, 0},        // short: from the start
                                           RandomStartCase{60000, 0},        // the limit itself
                                           RandomStartCase{61000, 15291},    // 15250 + 41 % -14250
                                           RandomStartCase{79998, 19999},    // 19999 + 41 % -1
                                           RandomStartCase{79999, 19999},    // empty range: a quarter in
                                           RandomStartCase{80000, 20000},    // empty range: a quarter in
                                           RandomStartCase{80001, 20000},    // 20000 + 41 % 1
                                           RandomStartCase{120000, 30041})); // 30000 + 41 % 30000

// The generator is not seeded here, and need not be: for 120000 ms a start lies between 30000 and
// 59999, always past the change of tone at 29900. The 50000 ms sound is under the limit of 60000
// and starts at 0.
TEST_F(SoundTest, RandomStartIsHeardFromItsPoint) {
  // A long sound whose first part (before 30,000 ms) is another tone, and a short one.
  Bytes longSound = TwoToneWav(441, 29900, 1102, 120000);
  install_.write("Ball/SFEX0040.Wav", std::string(longSound.begin(), longSound.end()));
  Bytes shortSound = TwoToneWav(441, 600, 1102, 50000);
  install_.write("Ball/SFEX0041.Wav", std::string(shortSound.begin(), shortSound.end()));
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad("Ball\\SFEX0040.Wav", 40, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndLoad("Ball\\SFEX0041.Wav", 41, 100, 1, 0, 0), 0);
  ASSERT_EQ(SndPlayRandomStart(40), 0);
  SleepMs(400);
  SndStop(40);
  SleepMs(300);
  ASSERT_EQ(SndPlayRandomStart(41), 0);
  // Of this second, the first 600 ms are the low tone and the rest the high one, which gives the
  // last two runs; the bounds below allow a fifth either way around 600.
  SleepMs(1000);
  std::vector<Run> runs = Runs();
  // The long one is heard from past its first part; the short one from its beginning.
  ASSERT_TRUE(Tones(runs, {1102, 0, 441, 1102})) << Describe(runs);
  EXPECT_GE(runs[2].ms, 480);
  EXPECT_LE(runs[2].ms, 720);
}

TEST_F(SoundTest, RandomStartOfAFileWithoutALengthPlaysFromTheBeginning) {
  install_.write("Ball/SFEX0021.Wav", "RIFF\x04\0\0\0WAVEjunk that is no sound at all");
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad("Ball\\SFEX0021.Wav", 21, 100, 1, 0, 0), 0);
  crt::srand(1);
  // Loading and playing both report success although the file holds no sound; it shows only in the
  // length of 0 or less.
  EXPECT_EQ(SndPlayRandomStart(21), 0);
  EXPECT_EQ(crt::rand(), 41);  // no start point was drawn
  int cur = -1, total = -1;
  ASSERT_EQ(SndGetPosition(21, &cur, &total), 1);
  EXPECT_LE(total, 0);
  EXPECT_EQ(cur, 0);
}

TEST_F(SoundTest, RandomStartFailsLikeAPlay) {
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(SndPlayRandomStart(30), 1);  // empty slot
  EXPECT_EQ(SndLoad("Ball\\SFEX0030.Wav", 30, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndPlayRandomStart(30), 1);  // the file cannot be read
  WriteTone("Ball/SFEX0031.Wav", 441, 2000);
  ASSERT_EQ(SndLoad("Ball\\SFEX0031.Wav", 31, 100, 1, 0, 0), 0);
  // Uses up all 13 voices that Start asked for. The sound lasts 2000 ms so that none is free again
  // at the next call, and in group 0 repeated plays do not stop each other.
  for (int i = 0; i < 13; ++i) ASSERT_EQ(SndPlay(31), 0);
  EXPECT_EQ(SndPlayRandomStart(31), 1);  // every handle busy
}

TEST_F(SoundTest, RandomStartEndsTheSameGroupFirst) {
  WriteTone("Ball/CHAR0003.Wav", 441, 3000);
  WriteTone("Ball/CHAR0004.Wav", 1102, 3000);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlayVoice("Ball", 3, 1), 0);
  // The fifth argument puts sound 4 into group 1, the group of the playing voice, so starting it
  // has to stop slot 3. At 3000 ms it is short and plays from its beginning.
  ASSERT_EQ(SndLoad("Ball\\CHAR0004.Wav", 4, 100, 1, 1, 0), 0);
  SleepMs(300);
  EXPECT_EQ(SndPlayRandomStart(4), 0);
  EXPECT_EQ(SndIsPlaying(3), 0);
  SleepMs(300);
  std::vector<Run> runs = Runs();
  ASSERT_TRUE(Tones(runs, {441, 1102})) << Describe(runs);
}

// Unloading frees the sound data of both slots, but the record with SND_KEEP stays with its name.
// That name is what lets a later SndPlay read the file again; slot 12 loses its record altogether.
TEST_F(SoundTest, UnloadKeepsARecordFlaggedEight) {
  WriteTone("Ball/SFEX0011.Wav", 441, 100);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(SndLoad("Ball\\SFEX0011.Wav", 11, 100, 1, 0, SND_KEEP), 0);
  ASSERT_EQ(SndLoad("Ball\\SFEX0011.Wav", 12, 100, 1, 0, 0), 0);
  SndUnload(11, 0);
  SndUnload(12, 0);
  ASSERT_NE(pSS->m_pHSnds[11], nullptr);
  EXPECT_EQ(pSS->m_pHSnds[11]->image, nullptr);
  EXPECT_STREQ(pSS->m_pHSnds[11]->name, "Ball\\SFEX0011.Wav");
  EXPECT_EQ(pSS->m_pHSnds[12], nullptr);
  EXPECT_EQ(SndPlay(11), 0);  // reads the file again
}

TEST_F(SoundTest, LoadRefusesHandlesOutsideTheSlotsAndOverlongPaths) {
  WriteTone("Ball/SFEX0011.Wav", 441, 100);
  ASSERT_EQ(Start(), 0);
  // Start makes 200 slots, so handles run from 0 to 199; 200 and -1 are the first ones outside.
  // Loading answers 1 for them, whereas SndIsPlaying on a running engine ends the program.
  EXPECT_EQ(SndLoad("Ball\\SFEX0011.Wav", 200, 100, 1, 0, 0), 1);
  EXPECT_EQ(SndLoad("Ball\\SFEX0011.Wav", -1, 100, 1, 0, 0), 1);
  // 5 + 70 + 4 makes 79 characters. The path is refused before the slot is touched, so slot 11 is
  // still empty afterwards.
  std::string longPath = "Ball\\" + std::string(70, 'x') + ".Wav";
  EXPECT_EQ(SndLoad(longPath.c_str(), 11, 100, 1, 0, 0), 1);
  EXPECT_EQ(pSS->m_pHSnds[11], nullptr);
  // The lower-case path finds the file written as Ball/SFEX0011.Wav, so looking up a file ignores
  // case too.
  EXPECT_EQ(SndLoad("ball\\sfex0011.wav", 11, 100, 1, 0, 0), 0);
  // Same name in another case: nothing is read again, the new settings are kept.
  void* image = pSS->m_pHSnds[11]->image;
  EXPECT_EQ(SndLoad("BALL\\SFEX0011.WAV", 11, 90, 0, 2, 0), 0);
  EXPECT_EQ(pSS->m_pHSnds[11]->image, image);
  EXPECT_EQ(pSS->m_pHSnds[11]->volume, 90);
  EXPECT_EQ(pSS->m_pHSnds[11]->group, 2);
}

TEST_F(SoundTest, StopGroupStopsOnlyThatGroup) {
  WriteTone("Ball/CHAR0003.Wav", 441, 3000);
  WriteTone("Ball/MUSI0005.Wav", 1102, 3000);
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(PlayVoice("Ball", 3, 1), 0);
  ASSERT_EQ(PlayMusic("Ball", 5), 0);
  // Voices are group 1 and music is group 2, so this must leave slot 5 playing; the recording is
  // not needed, as the slots tell enough.
  StopVoices();
  EXPECT_EQ(SndIsPlaying(3), 0);
  EXPECT_EQ(SndIsPlaying(5), 1);
  StopMusic();
  EXPECT_EQ(SndIsPlaying(5), 0);
}

TEST_F(SoundTest, NotStartedEverythingAnswersNothing) {
  EXPECT_EQ(SndIsPlaying(5), 0);
  // Without a started engine even a handle far outside the slots is answered with 0; the range is
  // enforced only once Start has succeeded.
  EXPECT_EQ(SndIsPlaying(100000), 0);
  EXPECT_EQ(SndPlay(5), 1);
  EXPECT_EQ(SndLoad("x", 5, 100, 1, 0, 0), 1);
  SndStop(5);
  SndUnload(5, 0);
  SndStopGroup(1);
  // Shutting down must work with nothing started and also twice in a row, because TearDown calls
  // it again after each test.
  SndShutdown();
}

}  // namespace
}  // namespace savertest
