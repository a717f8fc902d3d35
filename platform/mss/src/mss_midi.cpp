// MIDI: each sequence handle plays its MIDI file on a FluidSynth synth of its own (so volume,
// loops and status are its own), rendered into the digital driver's mix.
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>

#include "platform/mss/src/mss_internal.h"
#include "platform/mss/src/mss_libs.h"

namespace mss {
namespace {

// Tried in this order; the first readable file is used.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};

void NoFluidLog(int, const char*, void*) {}

const char* SoundFont() {
  for (const char* f : kSoundFonts)
    if (::access(f, R_OK) == 0) return f;
  return nullptr;
}

// Returns a synth with its soundfont already loaded, or NULL when no font is readable or either
// step fails. A synth whose font fails to load is deleted here, so the caller has nothing to clean
// up.
fluid_synth_t* NewSynth(fluid_settings_t* settings) {
  const char* font = SoundFont();
  fluid_synth_t* synth = font ? Fluid()->new_fluid_synth(settings) : nullptr;
  // The 1 resets the channels' presets, so they pick their instruments from the font just loaded.
  if (synth && Fluid()->fluid_synth_sfload(synth, font, 1) == FLUID_FAILED) {
    Fluid()->delete_fluid_synth(synth);
    synth = nullptr;
  }
  return synth;
}

// Only compares the pointer with the open driver's list and does not read through it, so a closed
// driver can be asked about. Call it under the lock, which keeps the list still.
bool AliveDriver(HMDIDRIVER m) {
  HDIGDRIVER d = OpenDriver();
  return m && d && std::find(d->midi.begin(), d->midi.end(), m) != d->midi.end();
}

bool Alive(HSEQUENCE s) {
  return s && AliveDriver(s->driver) &&
         std::find(s->driver->sequences.begin(), s->driver->sequences.end(), s) !=
             s->driver->sequences.end();
}

// The player goes first so that it cannot start notes after the silence. The synth stays with the
// handle; -1 means all its channels.
void DropPlayer(MssSequence* s) {
  if (s->player) {
    Fluid()->fluid_player_stop(s->player);
    Fluid()->delete_fluid_player(s->player);
    s->player = nullptr;
  }
  Fluid()->fluid_synth_all_sounds_off(s->synth, -1);
}

// Here 0 means until stopped, while FluidSynth wants -1 for that; 3 stays 3.
int FluidLoops(int loops) { return loops == 0 ? -1 : loops; }

}  // namespace

bool MidiPlaying(const MssDigDriver* d) {
  for (const MssMdiDriver* m : d->midi)
    for (const MssSequence* s : m->sequences)
      if (s->status == SEQ_PLAYING) return true;
  return false;
}

bool MixMidi(MssDigDriver* d, int frames) {
  if (!MidiPlaying(d)) return false;
  // One pair of buffers serves all sequences in turn: each render overwrites it after the previous
  // one was added to acc.
  d->left.resize(frames);
  d->right.resize(frames);
  for (MssMdiDriver* m : d->midi) {
    for (MssSequence* s : m->sequences) {
      if (s->status != SEQ_PLAYING || !s->player) continue;
      // Rendering also moves the player forward, as it runs on the synth's sample clock. A
      // sequence that is not rendered therefore stands still.
      Fluid()->fluid_synth_write_float(s->synth, frames, d->left.data(), 0, 1, d->right.data(), 0, 1);
      std::int32_t* acc = d->acc.data();
      for (int i = 0; i < frames; ++i) {
        if (s->step != 0) {
          s->volume += s->step;
          // The sign of step tells from which side the target is reached. Setting the exact target
          // removes any overshoot left by rounding.
          if ((s->step > 0 && s->volume >= s->target) || (s->step < 0 && s->volume <= s->target)) {
            s->volume = s->target;
            s->step = 0;
          }
        }
        // Turns volume into a factor on the accumulator's 16-bit scale: at 127 it is 32767, so a
        // synth value of 0.5 adds 16383.
        const float g = static_cast<float>(s->volume / 127.0 * 32767.0);
        if (d->channels == 2) {
          acc[2 * i] += static_cast<std::int32_t>(d->left[i] * g);
          acc[2 * i + 1] += static_cast<std::int32_t>(d->right[i] * g);
        } else {
          // One output channel gets the average of left and right.
          acc[i] += static_cast<std::int32_t>((d->left[i] + d->right[i]) * 0.5f * g);
        }
      }
      // Checked after the block was added, so its sound is kept. The player object stays until the
      // handle is started, ended, initialised or released, or the driver closes.
      if (Fluid()->fluid_player_get_status(s->player) == FLUID_PLAYER_DONE) s->status = SEQ_DONE;
    }
  }
  // Also true when the last sequence ended in this very block, since it still added sound.
  return true;
}

void CloseMidiDriver(MssMdiDriver* m) {
  {
    Lock lock(MssMutex());
    // NULL or a driver already closed is not in the list, so a second close does nothing.
    if (!AliveDriver(m)) return;
    auto& list = m->dig->midi;
    list.erase(std::find(list.begin(), list.end(), m));
  }
  // No longer mixed: its synths can go without the lock.
  for (MssSequence* s : m->sequences) {
    // The player refers to the synth, so it is deleted before it.
    if (s->player) Fluid()->delete_fluid_player(s->player);
    Fluid()->delete_fluid_synth(s->synth);
    delete s;
  }
  for (fluid_synth_t* synth : m->idleSynths) Fluid()->delete_fluid_synth(synth);
  // The synths were made from these settings, so the settings go after the last of them.
  Fluid()->delete_fluid_settings(m->settings);
  delete m;
}

}  // namespace mss

using namespace mss;

S32 AIL_midiOutOpen(HMDIDRIVER* driver, LPHMIDIOUT midiOut, S32 deviceId) {
  // Cleared first so that every failure below leaves the caller with NULL.
  if (driver) *driver = nullptr;
  if (midiOut) *midiOut = nullptr;
  if (!driver) {
    SetError("No driver pointer");
    return MMSYSERR_INVALPARAM;
  }
  if (deviceId != MIDI_MAPPER && deviceId != 0) {
    SetError("No such MIDI device");
    return MMSYSERR_BADDEVICEID;
  }
  HDIGDRIVER dig;
  {
    // The lock is held only to read the driver. Loading the font below is slow, so the driver is
    // checked again before the new one is listed.
    Lock lock(MssMutex());
    dig = OpenDriver();
  }
  if (!dig) {
    SetError("MIDI needs an open digital driver");
    return MMSYSERR_NODRIVER;
  }
  // Checked before Fluid(), so a system without a soundfont does not load the library for nothing.
  if (!SoundFont()) {
    SetError("No General MIDI soundfont");
    return MMSYSERR_NODRIVER;
  }
  if (!Fluid()) {
    SetError("No MIDI synthesizer: FluidSynth cannot be loaded");
    return MMSYSERR_NODRIVER;
  }
  // Set before any settings or synth exist, so messages from making them are dropped too.
  for (int level = 0; level < LAST_LOG_LEVEL; ++level)
    Fluid()->fluid_set_log_function(level, NoFluidLog, nullptr);
  auto* m = new MssMdiDriver;
  m->dig = dig;
  m->settings = Fluid()->new_fluid_settings();
  // The output is added to the mix without resampling, so the synth must run at the device's rate.
  Fluid()->fluid_settings_setnum(m->settings, "synth.sample-rate", dig->rate);
  // Samples are loaded when a preset is selected rather than all with the font, which keeps each
  // synth's start and memory small.
  Fluid()->fluid_settings_setint(m->settings, "synth.dynamic-sample-loading", 1);
  Fluid()->fluid_settings_setint(m->settings, "synth.lock-memory", 0);
  Fluid()->fluid_settings_setnum(m->settings, "synth.gain", 0.5);
  // One synth at once proves the soundfont loads; it waits for the first sequence.
  fluid_synth_t* first = NewSynth(m->settings);
  if (!first) {
    Fluid()->delete_fluid_settings(m->settings);
    delete m;
    SetError("Cannot load the General MIDI soundfont");
    return MMSYSERR_NODRIVER;
  }
  m->idleSynths.push_back(first);
  Lock lock(MssMutex());
  // The digital driver may have closed while the font loaded. Nothing else knows the new objects
  // yet, so they are freed here.
  if (OpenDriver() != dig) {
    Fluid()->delete_fluid_synth(first);
    Fluid()->delete_fluid_settings(m->settings);
    delete m;
    SetError("The digital driver closed");
    return MMSYSERR_NODRIVER;
  }
  dig->midi.push_back(m);
  *driver = m;
  return MMSYSERR_NOERROR;
}

void AIL_midiOutClose(HMDIDRIVER driver) { CloseMidiDriver(driver); }

HSEQUENCE AIL_allocate_sequence_handle(HMDIDRIVER driver) {
  fluid_synth_t* synth = nullptr;
  {
    Lock lock(MssMutex());
    if (!AliveDriver(driver)) {
      SetError("No MIDI driver");
      return nullptr;
    }
    if (driver->sequences.size() >= MSS_MAX_SEQUENCES) {
      SetError("No sequence handle left");
      return nullptr;
    }
    // Reusing a released synth saves loading the soundfont again.
    if (!driver->idleSynths.empty()) {
      synth = driver->idleSynths.back();
      driver->idleSynths.pop_back();
    }
  }
  if (!synth) synth = NewSynth(driver->settings);  // loading takes a while: not under the lock
  if (!synth) {
    SetError("Cannot load the General MIDI soundfont");
    return nullptr;
  }
  Lock lock(MssMutex());
  // The lock was free during the load, so the driver may have closed. The synth is in neither of
  // its lists and must be deleted here.
  if (!AliveDriver(driver)) {
    Fluid()->delete_fluid_synth(synth);
    return nullptr;
  }
  auto* s = new MssSequence;
  s->driver = driver;
  s->synth = synth;
  driver->sequences.push_back(s);
  return s;
}

void AIL_release_sequence_handle(HSEQUENCE sequence) {
  Lock lock(MssMutex());
  if (!Alive(sequence)) return;
  MssMdiDriver* m = sequence->driver;
  DropPlayer(sequence);
  // Clears programs and controllers, so the next handle to get this synth starts from defaults.
  Fluid()->fluid_synth_system_reset(sequence->synth);
  m->idleSynths.push_back(sequence->synth);
  m->sequences.erase(std::find(m->sequences.begin(), m->sequences.end(), sequence));
  delete sequence;
}

S32 AIL_init_sequence(HSEQUENCE sequence, const void* image, S32 sequenceNum) {
  Lock lock(MssMutex());
  if (!Alive(sequence)) return 0;
  // Playback ends before the data is replaced. If the image is refused, midi stays empty and
  // AIL_start_sequence does nothing.
  DropPlayer(sequence);
  sequence->status = SEQ_DONE;
  sequence->midi.clear();
  size_t n = 0;
  const std::uint8_t* midi = sequenceNum == 0 ? XmiMidi(image, &n) : nullptr;
  if (!midi) {
    SetError("Not an XMI image of this library");
    return 0;
  }
  // The sequence keeps its own copy, so it does not depend on the image afterwards.
  sequence->midi.assign(midi, midi + n);
  sequence->volume = sequence->target = 127;
  sequence->step = 0;
  sequence->loops = 1;
  return 1;
}

void AIL_start_sequence(HSEQUENCE sequence) {
  // Must come before the lock, because Wake may not be called under it.
  if (!Wake()) return;  // nothing can play
  Lock lock(MssMutex());
  if (!Alive(sequence) || sequence->midi.empty()) return;
  DropPlayer(sequence);
  // Without the reset, programs and controllers from the previous run would colour the new one.
  Fluid()->fluid_synth_system_reset(sequence->synth);
  fluid_player_t* p = Fluid()->new_fluid_player(sequence->synth);
  if (!p) return;
  // The calls run in this order and stop at the first failure; the player is then deleted and not
  // attached to the handle.
  if (Fluid()->fluid_player_add_mem(p, sequence->midi.data(), sequence->midi.size()) != FLUID_OK ||
      Fluid()->fluid_player_set_loop(p, FluidLoops(sequence->loops)) != FLUID_OK ||
      Fluid()->fluid_player_play(p) != FLUID_OK) {
    Fluid()->delete_fluid_player(p);
    return;
  }
  sequence->player = p;
  sequence->status = SEQ_PLAYING;
}

void AIL_stop_sequence(HSEQUENCE sequence) {
  Lock lock(MssMutex());
  if (!Alive(sequence) || sequence->status != SEQ_PLAYING) return;
  // The player is kept, with its position, for AIL_resume_sequence. Once the status changes, the
  // mixer no longer renders this synth.
  Fluid()->fluid_player_stop(sequence->player);
  Fluid()->fluid_synth_all_notes_off(sequence->synth, -1);
  sequence->status = SEQ_STOPPED;
}

void AIL_resume_sequence(HSEQUENCE sequence) {
  if (!Wake()) return;  // nothing can play
  Lock lock(MssMutex());
  if (!Alive(sequence) || sequence->status != SEQ_STOPPED || !sequence->player) return;
  // FluidSynth continues from where the player was stopped, not from the beginning.
  Fluid()->fluid_player_play(sequence->player);
  sequence->status = SEQ_PLAYING;
}

void AIL_end_sequence(HSEQUENCE sequence) {
  Lock lock(MssMutex());
  if (!Alive(sequence)) return;
  // Unlike a stop, this removes the player, so resuming is impossible; the MIDI data stays for
  // another start.
  DropPlayer(sequence);
  sequence->status = SEQ_DONE;
}

void AIL_set_sequence_volume(HSEQUENCE sequence, S32 volume, S32 ms) {
  Lock lock(MssMutex());
  if (!Alive(sequence)) return;
  sequence->target = std::clamp<S32>(volume, 0, 127);
  // The ramp is counted in output frames: 500 ms at 44100 Hz is 22050. Under one frame the volume
  // jumps at once.
  const double frames = ms > 0 ? static_cast<double>(ms) * sequence->driver->dig->rate / 1000 : 0;
  if (frames < 1) {
    sequence->volume = sequence->target;
    sequence->step = 0;
  } else {
    // From 127 to 0 over 22050 frames the step is about -0.00576. MixMidi applies it, so the ramp
    // advances only while the sequence plays.
    sequence->step = (sequence->target - sequence->volume) / frames;
    if (sequence->step == 0) sequence->volume = sequence->target;
  }
}

void AIL_set_sequence_loop_count(HSEQUENCE sequence, S32 loopCount) {
  Lock lock(MssMutex());
  if (!Alive(sequence)) return;
  sequence->loops = loopCount < 0 ? 1 : loopCount;
  // A running player takes the new count at once; otherwise AIL_start_sequence passes it on.
  if (sequence->player) Fluid()->fluid_player_set_loop(sequence->player, FluidLoops(sequence->loops));
}

U32 AIL_sequence_status(HSEQUENCE sequence) {
  Lock lock(MssMutex());
  return Alive(sequence) ? sequence->status : SEQ_FREE;
}

void AIL_set_sequence_user_data(HSEQUENCE sequence, U32 index, S32 value) {
  Lock lock(MssMutex());
  // index is unsigned, so a negative value arrives as a huge one and is ignored.
  if (Alive(sequence) && index < MSS_USER_DATA_WORDS) sequence->user[index] = value;
}

S32 AIL_sequence_user_data(HSEQUENCE sequence, U32 index) {
  Lock lock(MssMutex());
  return Alive(sequence) && index < MSS_USER_DATA_WORDS ? sequence->user[index] : 0;
}
