#pragma once
// The saver's sound engine: numbered slots of digital samples played through the sound
// system, exclusive by group, kept off entirely by the "Sound Off" setting; and the
// saver's cues for effects, looping effects, voices that wait for each other, and music.
#include "mss.h"

// One loaded sound.
struct SndSlot {
  char name[64];  // path given to SndLoad, at most 63 characters
  int flags;      // SND_PURGE, SND_KEEP
  int volume;     // 0..127
  int loops;      // 1 once, 0 until stopped
  int group;      // 0 = none
  void* image;    // the whole file in memory, NULL when not read
  int size;       // bytes of the image
};

// Slot flags.
enum { SND_PURGE = 4, SND_KEEP = 8 };

// The engine state between SndInit and SndShutdown.
struct SoundSystem {
  int m_nSamples;         // sample handles actually allocated
  HSAMPLE* m_pSamples;    // sized for the requested number; entries beyond the count NULL
  HDIGDRIVER m_hDriver;   // NULL when no driver could be opened
  int m_nMaxSnds;         // number of slots
  SndSlot** m_pHSnds;     // indexed by hSnd; NULL is an empty slot
  int m_nFlags;           // bit 0: try DirectSound first
};

extern SoundSystem* pSS;   // NULL while the engine is not started
extern int g_nPurgeCount;  // calls of SndPurge since its last purge

int SndInit(int rate, int bits, int stereo, int handles, int slots, float ignored, int flags);
void SndShutdown();
int SndLoad(const char* path, int hSnd, int volume, int loops, int group, int flags);
void SndUnload(int hSnd, int ignored);
int SndPlay(int hSnd);
void SndStop(int hSnd);
int SndIsPlaying(int hSnd);
void SndStopGroup(int group);
HDIGDRIVER SndProbeWaveOut(int rate, int bits, int channels);

int SndGroupPlaying(int group);
void SndPurge(int n);
void SndPurgeTick();
int SndGetPosition(int hSnd, int* current, int* total);
int SndPlayRandomStart(int hSnd);

int PlaySfx(const char* folder, int n);
int PlaySfxLoop(const char* folder, int n);
int PlayVoice(const char* folder, int n, int force);
int PlayMusic(const char* folder, int n);
void StopMusic();
void StopVoices();
int IsVoicePlaying();
