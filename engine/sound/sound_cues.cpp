// Effects and character voice lines by number: the number names the file and the slot.
#include <cstdio>

#include "engine/sound/engine_sound.h"
#include "engine/util/engine_util.h"

int PlaySfx(const char* folder, int n) {
  static char s_szSfxName[32];
  std::snprintf(s_szSfxName, sizeof s_szSfxName, "SFEX%4.4d.Wav", n);
  const char* path = FindDataFile(folder, s_szSfxName);
  if (SndLoad(path, n, 100, 1, 0, 0) == 1) return 1;
  return SndPlay(n);
}

int PlayCharSound(const char* folder, int n, int stopOthers) {
  static char s_szCharName[32];
  std::snprintf(s_szCharName, sizeof s_szCharName, "CHAR%4.4d.Wav", n);
  const char* path = FindDataFile(folder, s_szCharName);
  if (SndLoad(path, n, 100, 1, 2, 0) == 1) return 1;
  if (stopOthers == 1) StopCharSounds();
  if (SndIsPlaying(n) == 1) return 1;
  return SndPlay(n);  // group 2: ends any other voice line still playing
}

void StopCharSounds() {
  SndStopGroup(1);
  SndStopGroup(2);
}
