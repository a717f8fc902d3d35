#pragma once
// The planner's sound engine: numbered sound slots played through the sound system as
// samples (or, for slots so flagged, as streams or MIDI sequences), sounds of one non-zero
// group exclusive, everything silenced by g_bSoundOn; and the cues that play an effect or a
// character's voice line by number. All calls run in the user-interface thread.
// Results: 0 done (or nothing to do), 1 nothing was done.
#include "mss.h"
#include "engine/sound/shuffle_bag.h"

// Slot flags.
enum {
  SNDF_STREAM = 0x10,     // play as a stream
  SNDF_STREAMING = 0x20,  // set by SndLoad whenever SNDF_STREAM is given; the file is not read
  SNDF_KEEP = 0x80,       // unloading keeps the record (name and settings), frees the image
  SNDF_MIDI = 0x100,      // a MIDI file, played as a sequence
};

// One loaded sound. A new record is all zero with an empty name.
struct SndSlot {
  char name[64];       // path given to SndLoad, at most 63 characters
  int flags;           // SNDF_*
  int volume;          // 0..127
  int loops;           // 1 once, 0 until stopped
  int group;           // 0 = none
  void* image;         // the whole file in memory (XMI for a MIDI slot); NULL when not read
  int size;            // bytes of the image
  HSTREAM stream;      // NULL unless a stream is open
  HSEQUENCE sequence;  // NULL unless allocated
};

// The engine state; exactly one exists between SndInit and SndShutdown.
struct SoundSystem {
  int m_nSamples;        // sample handles actually allocated
  HSAMPLE* m_pSamples;   // sized for the requested number; entries beyond the count NULL
  HDIGDRIVER m_hDriver;  // NULL when no driver could be opened
  int m_nMaxSnds;        // number of slots
  SndSlot** m_pHSnds;    // indexed by hSnd; NULL is an empty slot
  int m_nFlags;          // bit 0: try DirectSound first; bit 1: open a MIDI driver
  HMDIDRIVER m_hMidi;    // NULL unless bit 1 was given and a MIDI device opened
};

extern SoundSystem* pSS;  // NULL while the engine is not started
extern int g_bSoundOn;    // 1 at start; while 0, SndLoad and SndPlay do nothing

// stereo: 0 mono, else stereo. 0 started, 1 no digital driver (logged; every play then fails).
int SndInit(int rate, int bits, int stereo, int handles, int slots, float ignored, int flags);
void SndShutdown();
// path NULL: keep the slot's name and read that again. A path of 64 characters or more
// cannot be stored: result 1, nothing changes.
int SndLoad(const char* path, int hSnd, int volume, int loops, int group, int flags);
void SndUnload(int hSnd, int ignored);
int SndPlay(int hSnd);
void SndStop(int hSnd);
int SndIsPlaying(int hSnd);
void SndStopGroup(int group);
HDIGDRIVER SndProbeWaveOut(int rate, int bits, int channels);
int SndMidiToXmi(SndSlot* slot);

// Effect n ("SFEX%4.4d.Wav") into slot n, played once: 0 started, 1 not.
int PlaySfx(const char* folder, int n);
// Voice line n ("CHAR%4.4d.Wav") into slot n, group 2; stopOthers 1 first stops every
// voice line (so a playing line starts over). 0 started; 1 not loaded, still playing, or not
// played.
int PlayCharSound(const char* folder, int n, int stopOthers);
void StopCharSounds();
