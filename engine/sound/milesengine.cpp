// The sound engine: slots, sample handles and groups over the sound system.
#include <strings.h>

#include <cstring>
#include <new>

#include "engine/log/engine_log.h"
#include "engine/sound/engine_sound.h"
#include "smack.h"

SoundSystem* pSS = nullptr;
int g_bSoundOn = 1;

namespace {

// The wave format being probed.
PCMWAVEFORMAT s_ProbeFormat;

// The guard for slot numbers: it also fails while the engine is not started, so callers need no
// check of pSS of their own.
bool InRange(int hSnd) { return pSS && pSS->m_pHSnds && hSnd >= 0 && hSnd < pSS->m_nMaxSnds; }

SndSlot* Slot(int hSnd) { return InRange(hSnd) ? pSS->m_pHSnds[hSnd] : nullptr; }

// The slot a sample's user data names, if it exists.
SndSlot* SlotOfSample(HSAMPLE h) { return Slot(AIL_sample_user_data(h, 0)); }

// Reads the slot's file whole (a MIDI file is turned into XMI); NULL image when it cannot.
void ReadImage(SndSlot* slot) {
  // The old image goes first, so a failed read leaves NULL and size 0 rather than stale data.
  if (slot->image) AIL_mem_free_lock(slot->image);
  slot->image = nullptr;
  slot->size = 0;
  if (slot->name[0] == 0) return;
  slot->image = AIL_file_read(slot->name, nullptr);
  if (!slot->image) return;
  slot->size = AIL_file_size(slot->name);
  // Replaces image and size together; if the conversion declines, the file's own bytes stay in
  // place.
  if (slot->flags & SNDF_MIDI) SndMidiToXmi(slot);
}

// Releases everything a state holds and the state itself; its drivers are closed.
void ReleaseState(bool closeDrivers) {
  // Slots go before the sample handles and drivers, because SndUnload still uses both to stop
  // sounds. For a slot without SNDF_KEEP it has already nulled the entry, and the delete then does
  // nothing.
  for (int i = 0; i < pSS->m_nMaxSnds && pSS->m_pHSnds; ++i) {
    SndUnload(i, 0);
    delete pSS->m_pHSnds[i];  // a kept record
    pSS->m_pHSnds[i] = nullptr;
  }
  for (int i = 0; i < pSS->m_nSamples; ++i) AIL_release_sample_handle(pSS->m_pSamples[i]);
  if (closeDrivers) {
    if (pSS->m_hMidi) AIL_midiOutClose(pSS->m_hMidi);
    if (pSS->m_hDriver) AIL_waveOutClose(pSS->m_hDriver);
  }
  delete[] pSS->m_pSamples;
  delete[] pSS->m_pHSnds;
  delete pSS;
  pSS = nullptr;
}

}  // namespace

// Returns an open driver that the caller must close, or NULL. The derived fields follow from the
// arguments: 22050 Hz, 16 bits and 2 channels give a block of 4 bytes and 88200 bytes a second.
HDIGDRIVER SndProbeWaveOut(int rate, int bits, int channels) {
  s_ProbeFormat.wf.wFormatTag = WAVE_FORMAT_PCM;
  s_ProbeFormat.wf.nChannels = static_cast<WORD>(channels);
  s_ProbeFormat.wf.nSamplesPerSec = static_cast<DWORD>(rate);
  s_ProbeFormat.wf.nAvgBytesPerSec = static_cast<DWORD>(bits / 8 * channels * rate);
  s_ProbeFormat.wf.nBlockAlign = static_cast<WORD>(bits / 8 * channels);
  s_ProbeFormat.wBitsPerSample = static_cast<WORD>(bits);
  HDIGDRIVER driver = nullptr;
  if (AIL_waveOutOpen(&driver, nullptr, WAVE_MAPPER, &s_ProbeFormat.wf) == 0) return driver;
  return nullptr;
}

int SndInit(int rate, int bits, int stereo, int handles, int slots, float ignored, int flags) {
  // Started once per run; a second start begins afresh rather than reusing the old tables.
  if (pSS) ReleaseState(true);
  auto* s = new SoundSystem{};
  s->m_nMaxSnds = slots;
  s->m_nFlags = flags;
  // The trailing parentheses zero both tables, so unused handles and slots read as NULL; a
  // negative count gives an empty table.
  s->m_pSamples = new HSAMPLE[handles > 0 ? handles : 0]();
  s->m_pHSnds = new SndSlot*[slots > 0 ? slots : 0]();
  pSS = s;
  AIL_startup();
  const int channels = stereo ? 2 : 1;
  if (flags & 1) {
    AIL_set_preference(DIG_USE_WAVEOUT, 0);
    s->m_hDriver = SndProbeWaveOut(rate, bits, channels);
  }
  // Reached when DirectSound was not asked for as well as when it failed to open. The preference
  // has to be set before the open it is meant for.
  if (!s->m_hDriver) {
    AIL_set_preference(DIG_USE_WAVEOUT, 1);
    s->m_hDriver = SndProbeWaveOut(rate, bits, channels);
    if (!s->m_hDriver) {
      LogMessage("%-15.15s :: Cannot initialize sound driver at bits=%d frequency=%d stereo=%s",
                 "SOUND CHECK", bits, rate, stereo ? "YES" : "NO");
      // The state stays in place without a driver: slots can still be recorded, and SndShutdown or
      // the next SndInit releases it.
      return 1;
    }
  }
  if (flags & 2) {
    // The mapper is tried first, then device 0. Having neither is not an error of SndInit; MIDI
    // slots then fail to load and play.
    if (AIL_midiOutOpen(&s->m_hMidi, nullptr, MIDI_MAPPER) != 0 &&
        AIL_midiOutOpen(&s->m_hMidi, nullptr, 0) != 0)
      s->m_hMidi = nullptr;
  }
  // Lets Smacker play the sound of clips through this same driver, so it belongs before any clip
  // is opened.
  SmackSoundUseMSS(s->m_hDriver);
  // Stops at the first refusal: if 16 are asked for and 10 granted, m_nSamples is 10, and the
  // loops over samples never reach the NULL entries behind them.
  while (s->m_nSamples < handles) {
    HSAMPLE h = AIL_allocate_sample_handle(s->m_hDriver);
    if (!h) break;
    s->m_pSamples[s->m_nSamples++] = h;
  }
  char text[128];
  std::memset(text, 0, sizeof text);
  AIL_digital_configuration(s->m_hDriver, nullptr, nullptr, text);
  LogMessage("%-15.15s :: Initialized at Bits=%d Frequency=%d %s using", "SOUND CHECK", bits, rate,
             stereo ? "Stereo" : "Mono");
  LogMessage("%-20.20s %s", "", text);
  return 0;
}

void SndShutdown() {
  if (!pSS) return;
  // The releases call into the sound library, so they must run before it shuts down.
  ReleaseState(false);
  AIL_shutdown();  // closes the drivers
}

// Settings are stored even when the result is 1 for want of a driver or a readable file, so the
// slot then exists. Naming the file it already has, in any letter case, changes the settings
// without reading it again.
int SndLoad(const char* path, int hSnd, int volume, int loops, int group, int flags) {
  if (!InRange(hSnd) || !g_bSoundOn) return 1;
  if (path && std::strlen(path) >= sizeof(SndSlot::name)) return 1;
  bool loaded = false;
  if (pSS->m_pHSnds[hSnd] && path) {
    if (strcasecmp(pSS->m_pHSnds[hSnd]->name, path) == 0)
      loaded = true;
    else
      SndUnload(hSnd, 0);
  }
  // Fetched afresh because SndUnload may have deleted the record; one with SNDF_KEEP survives and
  // is reused.
  SndSlot* slot = pSS->m_pHSnds[hSnd];
  if (!slot) {
    slot = new (std::nothrow) SndSlot{};
    if (!slot) return 1;
    pSS->m_pHSnds[hSnd] = slot;
  }
  // memmove also copes with a path that points at this slot's own name.
  if (path) std::memmove(slot->name, path, std::strlen(path) + 1);
  slot->volume = volume;
  slot->loops = loops;
  slot->group = group;
  slot->flags = flags;
  if (flags & SNDF_STREAM) slot->flags |= SNDF_STREAMING;
  if ((slot->flags & SNDF_MIDI) ? !pSS->m_hMidi : !pSS->m_hDriver) return 1;
  if (loaded) return 0;  // SndPlay reads an image that is missing
  if (slot->flags & SNDF_STREAMING) return 0;  // opened by name when played
  ReadImage(slot);
  return slot->image ? 0 : 1;
}

void SndUnload(int hSnd, int ignored) {
  SndSlot* slot = Slot(hSnd);
  if (!slot) return;
  // The stop has to precede the free, because samples and sequences play straight out of the
  // slot's image.
  SndStop(hSnd);
  if ((slot->flags & SNDF_MIDI) && slot->sequence) {
    AIL_release_sequence_handle(slot->sequence);
    slot->sequence = nullptr;
  }
  if (slot->image) AIL_mem_free_lock(slot->image);
  slot->image = nullptr;
  slot->size = 0;
  // A kept record still has its name, from which SndPlay can read the image again.
  if (!(slot->flags & SNDF_KEEP)) {
    delete slot;
    pSS->m_pHSnds[hSnd] = nullptr;
  }
}

int SndPlay(int hSnd) {
  if (!g_bSoundOn) return 1;
  SndSlot* slot = Slot(hSnd);
  if (!slot) return 1;
  if (slot->flags & SNDF_MIDI) {
    if (!pSS->m_hMidi) return 1;
    // Allocated on first play and reused while it lasts; SndStop gives it back, and the next play
    // allocates another.
    if (!slot->sequence) slot->sequence = AIL_allocate_sequence_handle(pSS->m_hMidi);
    if (!slot->sequence) return 1;
    if (AIL_sequence_status(slot->sequence) != SEQ_DONE) return 0;  // still playing
    if (!slot->image) ReadImage(slot);
    if (!slot->image) return 1;
    if (AIL_init_sequence(slot->sequence, slot->image, 0) <= 0) return 0;
    AIL_set_sequence_volume(slot->sequence, slot->volume, 0);
    AIL_set_sequence_loop_count(slot->sequence, slot->loops);
    AIL_set_sequence_user_data(slot->sequence, 0, hSnd);
    AIL_start_sequence(slot->sequence);
    return 0;
  }
  if (!pSS->m_hDriver) return 1;
  if (slot->flags & SNDF_STREAM) {
    // The handle stays until SndStop or SndUnload, so a stream that has run out also needs one of
    // them before it can play again.
    if (slot->stream) return 1;
    slot->stream = AIL_open_stream(pSS->m_hDriver, slot->name, 0);
    if (!slot->stream) return 1;
    AIL_set_stream_volume(slot->stream, slot->volume);
    AIL_set_stream_loop_count(slot->stream, slot->loops);
    AIL_set_stream_user_data(slot->stream, 0, hSnd);
    AIL_start_stream(slot->stream);
    return 0;
  }
  if (!slot->image) ReadImage(slot);
  if (!slot->image) return 1;
  // Ends whatever plays in the same group, an earlier play of this slot included. Doing so before
  // the search below frees those handles for it, so a group can replace its sound even with a
  // single handle. Group 0 skips this, and its sounds may overlap.
  if (slot->group != 0) {
    for (int i = 0; i < pSS->m_nSamples; ++i) {
      HSAMPLE h = pSS->m_pSamples[i];
      SndSlot* other = SlotOfSample(h);
      if (other && other->group == slot->group && AIL_sample_status(h) == SMP_PLAYING)
        AIL_end_sample(h);
    }
  }
  HSAMPLE free = nullptr;
  for (int i = 0; i < pSS->m_nSamples && !free; ++i)
    if (AIL_sample_status(pSS->m_pSamples[i]) == SMP_DONE) free = pSS->m_pSamples[i];
  // No playing sound is cut off to make room: with every handle busy the new one is dropped.
  if (!free) return 1;
  // Resets the handle to defaults, so file, volume and loops have to be set after it.
  AIL_init_sample(free);
  AIL_set_sample_file(free, slot->image, 0);
  AIL_set_sample_volume(free, slot->volume);
  AIL_set_sample_loop_count(free, slot->loops);
  // The only link from a handle back to its slot; stopping, querying and the group search all rely
  // on it.
  AIL_set_sample_user_data(free, 0, hSnd);
  AIL_start_sample(free);
  return 0;
}

void SndStop(int hSnd) {
  SndSlot* slot = Slot(hSnd);
  if (!slot) return;
  if (slot->flags & SNDF_MIDI) {
    if (slot->sequence) {
      AIL_end_sequence(slot->sequence);
      AIL_release_sequence_handle(slot->sequence);
      slot->sequence = nullptr;
    }
    return;
  }
  if (slot->flags & SNDF_STREAM) {
    if (slot->stream) {
      AIL_close_stream(slot->stream);
      slot->stream = nullptr;
    }
    return;
  }
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE h = pSS->m_pSamples[i];
    // The slot number alone is not enough, since a handle may still carry it after its sound has
    // finished.
    if (AIL_sample_user_data(h, 0) == hSnd && AIL_sample_status(h) == SMP_PLAYING) {
      AIL_end_sample(h);
      return;
    }
  }
}

int SndIsPlaying(int hSnd) {
  SndSlot* slot = Slot(hSnd);
  if (!slot) return 0;
  if (slot->flags & SNDF_MIDI)
    return slot->sequence && AIL_sequence_status(slot->sequence) == SEQ_PLAYING ? 1 : 0;
  if (slot->flags & SNDF_STREAM)
    return slot->stream && AIL_stream_status(slot->stream) == SMP_PLAYING ? 1 : 0;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE h = pSS->m_pSamples[i];
    if (AIL_sample_user_data(h, 0) == hSnd && AIL_sample_status(h) == SMP_PLAYING) return 1;
  }
  return 0;
}

// Only sounds on sample handles are looked at, so streams and MIDI sequences play on. Slot 0 is
// passed over whatever its group, and group 0 means the ungrouped sounds.
void SndStopGroup(int group) {
  if (!pSS || !pSS->m_pHSnds) return;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE h = pSS->m_pSamples[i];
    if (!h || AIL_sample_status(h) != SMP_PLAYING) continue;
    int hSnd = AIL_sample_user_data(h, 0);
    SndSlot* slot = Slot(hSnd);
    if (hSnd != 0 && slot && slot->group == group) SndStop(hSnd);
  }
}

// Returns 1 only when the image was replaced. On 0 the slot is unchanged, as with an image that is
// already XMI.
int SndMidiToXmi(SndSlot* slot) {
  if (!slot || !slot->image) return 0;
  if (AIL_file_type(slot->image, static_cast<U32>(slot->size)) != AILFILETYPE_MIDI) return 0;
  void* xmi = nullptr;
  U32 size = 0;
  if (!AIL_MIDI_to_XMI(slot->image, static_cast<U32>(slot->size), &xmi, &size, 2)) return 0;
  // Freed only once the conversion has succeeded; the slot then owns the new block.
  AIL_mem_free_lock(slot->image);
  slot->image = xmi;
  slot->size = static_cast<int>(size);
  return 1;
}
