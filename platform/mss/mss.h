#pragma once
// The sound system's calls (AIL_*) over SDL2 audio and SDL2_mixer, MIDI through FluidSynth.
//
// Drivers: one digital driver at a time. AIL_waveOutOpen opens the SDL audio device at exactly
// the rate, bits (8 or 16) and channels (1 or 2) asked for; SDL converts for the hardware. The
// device buffer is the largest power of two that lasts at most 25 ms, so a sound started now is
// heard within one buffer. Samples, streams, MIDI sequences and the clip-audio feeds
// (mss_feed.h) are all mixed in that device's callback. A MIDI driver renders General MIDI with
// FluidSynth into the open digital driver, with Debian's General MIDI soundfont
// (/usr/share/sounds/sf2/FluidR3_GM.sf2, else the system's default-GM.sf2). Each sequence
// handle has a synth of its own; a sequence reports SEQ_DONE once its last notes have died
// away, about two seconds after its last event.
//
// Samples play a whole file image in memory: any WAV that SDL reads (PCM 8/16-bit, IMA and
// MS ADPCM, ...) or a VOC file; it is converted once to the driver's format and kept with
// the image until AIL_mem_free_lock. Streams open a file by name and play it the same way.
//
// Volumes are 0..127 (127 = as recorded). Loop counts: 1 plays once, n plays n times,
// 0 repeats until stopped. Statuses: SMP_DONE for a handle that is free to start (never
// started, finished or ended), SMP_PLAYING while it sounds, SMP_STOPPED while paused.
//
// File names are the system's paths (".\Audio\SFEX0011.Wav"), mapped with WinMapPath.
//
// The XMI image of this library (made by AIL_MIDI_to_XMI, played by AIL_init_sequence) is the
// standard MIDI file unchanged behind a 12-byte header:
//   bytes 0..3   "PXMI"
//   bytes 4..7   version, 1, little-endian
//   bytes 8..11  length n of the MIDI file that follows, little-endian
//   bytes 12..   the n bytes of the standard MIDI file
//
// Every call runs in the program's user-interface thread; the mixing runs in SDL's audio thread.
#include <cstdint>

#include "win_types.h"

typedef std::int32_t S32;
typedef std::uint32_t U32;

struct MssDigDriver;
struct MssMdiDriver;
struct MssSample;
struct MssStream;
struct MssSequence;
typedef MssDigDriver* HDIGDRIVER;
typedef MssMdiDriver* HMDIDRIVER;
typedef MssSample* HSAMPLE;
typedef MssStream* HSTREAM;
typedef MssSequence* HSEQUENCE;

// The wave and MIDI device records the open calls take.
typedef void* HWAVEOUT;
typedef HWAVEOUT* LPHWAVEOUT;
typedef void* HMIDIOUT;
typedef HMIDIOUT* LPHMIDIOUT;

#ifndef WAVE_FORMAT_PCM
#define WAVE_FORMAT_PCM 1
#endif
struct WAVEFORMAT {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
};
typedef WAVEFORMAT* LPWAVEFORMAT;
struct PCMWAVEFORMAT {
  WAVEFORMAT wf;
  WORD wBitsPerSample;
};

// Results of the open calls.
#ifndef MMSYSERR_NOERROR
#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_ALLOCATED 4
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_NOMEM 7
#define MMSYSERR_INVALPARAM 11
#define WAVERR_BADFORMAT 32
#endif

// Devices: the mapper or the first device.
#define WAVE_MAPPER (-1)
#define MIDI_MAPPER (-1)

// Statuses of samples and streams.
#define SMP_FREE 0x0001
#define SMP_DONE 0x0002
#define SMP_PLAYING 0x0004
#define SMP_STOPPED 0x0008
// Statuses of sequences.
#define SEQ_FREE 0x0001
#define SEQ_DONE 0x0002
#define SEQ_PLAYING 0x0004
#define SEQ_STOPPED 0x0008

// Preferences (AIL_set_preference). Both wave paths open the same SDL device here.
#define DIG_USE_WAVEOUT 15
#define MSS_PREFERENCE_COUNT 64

// Formats AIL_digital_configuration reports.
#define DIG_F_MONO_8 0
#define DIG_F_MONO_16 1
#define DIG_F_STEREO_8 2
#define DIG_F_STEREO_16 3

// AIL_file_type.
#define AILFILETYPE_UNKNOWN 0
#define AILFILETYPE_PCM_WAV 1
#define AILFILETYPE_ADPCM_WAV 2
#define AILFILETYPE_OTHER_WAV 3
#define AILFILETYPE_VOC 4
#define AILFILETYPE_MIDI 5
#define AILFILETYPE_XMIDI 6

// User-data words per sample, stream and sequence.
#define MSS_USER_DATA_WORDS 8
// Sample handles one digital driver hands out; sequence handles one MIDI driver hands out.
#define MSS_MAX_SAMPLES 64
#define MSS_MAX_SEQUENCES 16

// The text AIL_digital_configuration writes always fits a buffer of this size.
#define MSS_CONFIGURATION_TEXT 128

// ---- library ----
void AIL_startup();
// Closes every driver (their samples, streams and sequences go with them) and SDL's audio.
void AIL_shutdown();
// Returns the earlier value; numbers outside 0..MSS_PREFERENCE_COUNT-1 are ignored (result 0).
S32 AIL_set_preference(U32 number, S32 value);
// The reason of the last failure, "" when none.
const char* AIL_last_error();

// ---- digital driver ----
// deviceId WAVE_MAPPER or 0; format a PCM record (PCMWAVEFORMAT) of 1 or 2 channels and 8 or
// 16 bits with consistent block alignment. 0 (MMSYSERR_NOERROR) and *driver set when open; else
// an MMSYSERR_ / WAVERR_ code and *driver NULL. waveOut, when given, receives NULL.
S32 AIL_waveOutOpen(HDIGDRIVER* driver, LPHWAVEOUT waveOut, S32 deviceId, LPWAVEFORMAT format);
void AIL_waveOutClose(HDIGDRIVER driver);
// Any output may be NULL. text receives a description of the device in use (see above).
void AIL_digital_configuration(HDIGDRIVER driver, S32* rate, S32* format, char* text);

// ---- samples ----
HSAMPLE AIL_allocate_sample_handle(HDIGDRIVER driver);  // NULL when no more can be had
void AIL_release_sample_handle(HSAMPLE sample);
// Ends the sample and sets the defaults: no file, volume 127, loop count 1, position 0.
void AIL_init_sample(HSAMPLE sample);
// image: a WAV or VOC file image; block is not used (pass 0). 1 when the sample can play it,
// else 0 (the sample then has no file and does not start).
S32 AIL_set_sample_file(HSAMPLE sample, const void* image, S32 block);
void AIL_start_sample(HSAMPLE sample);   // from the beginning
void AIL_stop_sample(HSAMPLE sample);    // pause
void AIL_resume_sample(HSAMPLE sample);  // go on after a pause
void AIL_end_sample(HSAMPLE sample);     // back to SMP_DONE
void AIL_set_sample_volume(HSAMPLE sample, S32 volume);
void AIL_set_sample_loop_count(HSAMPLE sample, S32 loopCount);
U32 AIL_sample_status(HSAMPLE sample);
void AIL_set_sample_user_data(HSAMPLE sample, U32 index, S32 value);
S32 AIL_sample_user_data(HSAMPLE sample, U32 index);
// Length of one pass and the current place within it, in milliseconds.
void AIL_sample_ms_position(HSAMPLE sample, S32* totalMs, S32* currentMs);
void AIL_set_sample_ms_position(HSAMPLE sample, S32 ms);

// ---- streams ----
// Opens and decodes the named file; streamMem is not used (pass 0). NULL when it cannot play.
HSTREAM AIL_open_stream(HDIGDRIVER driver, const char* fileName, S32 streamMem);
void AIL_close_stream(HSTREAM stream);
void AIL_start_stream(HSTREAM stream);  // from the beginning
void AIL_pause_stream(HSTREAM stream, S32 onOff);
void AIL_set_stream_volume(HSTREAM stream, S32 volume);
void AIL_set_stream_loop_count(HSTREAM stream, S32 loopCount);
S32 AIL_stream_status(HSTREAM stream);
void AIL_set_stream_user_data(HSTREAM stream, U32 index, S32 value);
S32 AIL_stream_user_data(HSTREAM stream, U32 index);

// ---- MIDI ----
// deviceId MIDI_MAPPER or 0. Needs an open digital driver and the GM soundfont.
S32 AIL_midiOutOpen(HMDIDRIVER* driver, LPHMIDIOUT midiOut, S32 deviceId);
void AIL_midiOutClose(HMDIDRIVER driver);
HSEQUENCE AIL_allocate_sequence_handle(HMDIDRIVER driver);  // status SEQ_DONE; NULL if none
void AIL_release_sequence_handle(HSEQUENCE sequence);
// image: an XMI image of this library; sequenceNum 0 (the one sequence it holds).
// 1 ready to start, 0 not a playable image.
S32 AIL_init_sequence(HSEQUENCE sequence, const void* image, S32 sequenceNum);
void AIL_start_sequence(HSEQUENCE sequence);
void AIL_stop_sequence(HSEQUENCE sequence);    // pause
void AIL_resume_sequence(HSEQUENCE sequence);
void AIL_end_sequence(HSEQUENCE sequence);     // silence it, back to SEQ_DONE
// Moves to volume over ms milliseconds (0: at once).
void AIL_set_sequence_volume(HSEQUENCE sequence, S32 volume, S32 ms);
void AIL_set_sequence_loop_count(HSEQUENCE sequence, S32 loopCount);
U32 AIL_sequence_status(HSEQUENCE sequence);
void AIL_set_sequence_user_data(HSEQUENCE sequence, U32 index, S32 value);
S32 AIL_sequence_user_data(HSEQUENCE sequence, U32 index);

// ---- files and memory ----
// The whole file. dest NULL: the library allocates (free with AIL_mem_free_lock); else dest
// must hold AIL_file_size bytes. NULL when the file is missing, empty or unreadable.
void* AIL_file_read(const char* fileName, void* dest);
S32 AIL_file_size(const char* fileName);  // -1 when it cannot be read
// Frees an image of AIL_file_read or AIL_MIDI_to_XMI; NULL and other pointers are ignored.
void AIL_mem_free_lock(void* ptr);
S32 AIL_file_type(const void* image, U32 size);  // AILFILETYPE_*
// A standard MIDI file into this library's XMI form (above); flags are not needed by that
// form and are not used. Non-zero on success, with *xmi to free with AIL_mem_free_lock.
S32 AIL_MIDI_to_XMI(const void* midi, U32 size, void** xmi, U32* xmiSize, S32 flags);
