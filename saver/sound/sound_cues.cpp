// The saver's cues: effects (once or looping), voices that wait for each other, music.
#include <cstdio>

#include "engine/util/engine_util.h"
#include "saver/sound/saver_sound.h"

namespace {

// Builds a cue's file name from its number and loads it at volume 100 into the slot of that same
// number, so effect 5 and voice 5 replace each other there. Effects have no group and may be
// purged; voices share group 1 and looping music group 2, where starting one ends the one before.
int LoadCue(char* name, size_t size, const char* pattern, const char* folder, int n, int loops,
            int group, int flags) {
  std::snprintf(name, size, pattern, n);
  return SndLoad(FindDataFile(folder, name), n, 100, loops, group, flags);
}

}  // namespace

int PlaySfx(const char* folder, int n) {
  static char name[32];
  if (LoadCue(name, sizeof name, "SFEX%4.4d.Wav", folder, n, 1, 0, SND_PURGE)) return 1;
  return SndPlay(n);
}

int PlaySfxLoop(const char* folder, int n) {
  static char name[32];
  if (LoadCue(name, sizeof name, "SFEX%4.4d.Wav", folder, n, 0, 0, SND_PURGE)) return 1;
  return SndPlay(n);
}

int PlayVoice(const char* folder, int n, int force) {
  static char name[32];
  if (force == 0 && SndGroupPlaying(1) == 1) return 1;
  if (LoadCue(name, sizeof name, "CHAR%4.4d.Wav", folder, n, 1, 1, 0)) return 1;
  StopVoices();
  return SndPlay(n);
}

int PlayMusic(const char* folder, int n) {
  static char name[32];
  if (n == -1) {
    StopMusic();
    return pSS ? 0 : 1;
  }
  // SndIsPlaying raises a fatal error for a number outside the slot table, so -1 has to be handled
  // before this call.
  if (SndIsPlaying(n) == 1) return 1;
  if (LoadCue(name, sizeof name, "MUSI%4.4d.Wav", folder, n, 0, 2, 0)) return 1;
  return SndPlay(n);
}

void StopMusic() { SndStopGroup(2); }
void StopVoices() { SndStopGroup(1); }
int IsVoicePlaying() { return SndGroupPlaying(1) == 1; }
