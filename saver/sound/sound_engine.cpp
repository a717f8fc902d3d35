// The saver's edition of the sound engine: samples only, no MIDI, kept off by "Sound Off".
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/crt/crt_rand.h"
#include "saver/sound/saver_sound.h"
#include "saver/util/saver_state.h"
#include "saver/util/saver_util.h"
#include "smack.h"

// Plays samples through a table of slots and a pool of sample handles, both reached through pSS.
// SndInit opens the driver and fills the pool, SndLoad fills a slot, and a play takes a finished
// handle and writes the slot number into its user data. Stops and status checks find a sound again
// by that number, together with the handle's status.
SoundSystem* pSS;

namespace {

PCMWAVEFORMAT s_probeFormat;

// The slot a valid handle names, or NULL.
SndSlot* Slot(int hSnd) {
  if (!pSS || !pSS->m_pHSnds) return nullptr;
  // The cast turns -1 into 4294967295, so with 10 slots a single comparison against 9 rejects
  // negative and too large handles alike.
  if (static_cast<unsigned>(hSnd) > static_cast<unsigned>(pSS->m_nMaxSnds - 1)) return nullptr;
  return pSS->m_pHSnds[hSnd];
}

// The slot a sample's user data names, or NULL when it names none that exists.
SndSlot* SlotOfSample(HSAMPLE sample) { return Slot(AIL_sample_user_data(sample, 0)); }

bool ReadImage(SndSlot* slot) {
  slot->image = AIL_file_read(slot->name, nullptr);
  slot->size = slot->image ? AIL_file_size(slot->name) : 0;
  return slot->image != nullptr;
}

// Steps 1 to 6 of a play: a free handle set up with the slot's sound, or NULL.
HSAMPLE PrepareSample(int hSnd) {
  SndSlot* slot = Slot(hSnd);
  if (!slot || !pSS->m_hDriver) return nullptr;
  // A slot can be without its image after a failed read or after an unload that kept the record;
  // it is then read again from the stored name.
  if (!slot->image && !ReadImage(slot)) return nullptr;
  // The group's playing samples end before the search below, so their handles can be taken for the
  // new sound even when the pool was full.
  if (slot->group != 0) {
    for (int i = 0; i < pSS->m_nSamples; ++i) {
      HSAMPLE s = pSS->m_pSamples[i];
      if (!s) continue;
      SndSlot* other = SlotOfSample(s);
      if (other && other->group == slot->group && AIL_sample_status(s) == SMP_PLAYING) AIL_end_sample(s);
    }
  }
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE s = pSS->m_pSamples[i];
    // Handles still in use are passed over. When none is done the play fails, and sounds of other
    // groups are not cut off to make room.
    if (s && AIL_sample_status(s) == SMP_DONE) {
      AIL_init_sample(s);
      AIL_set_sample_file(s, slot->image, 0);
      AIL_set_sample_volume(s, slot->volume);
      AIL_set_sample_loop_count(s, slot->loops);
      AIL_set_sample_user_data(s, 0, hSnd);
      return s;
    }
  }
  return nullptr;
}

[[noreturn]] void AssertFailed(const char* expression, const char* file, int line) {
  FatalError("Expression: \n '%s' \n caused an assertion in \n File %s at line %d", expression, file, line);
}

// The check keeps its source text for the message.
#define SND_ASSERT(e)                            \
  do {                                           \
    if (!(e)) AssertFailed(#e, __FILE__, __LINE__); \
  } while (0)
#define BETWEEN(lo, x, hi) ((x) >= (lo) && (x) <= (hi))

}  // namespace

HDIGDRIVER SndProbeWaveOut(int rate, int bits, int channels) {
  s_probeFormat.wf.wFormatTag = WAVE_FORMAT_PCM;
  s_probeFormat.wf.nChannels = static_cast<WORD>(channels);
  s_probeFormat.wf.nSamplesPerSec = static_cast<DWORD>(rate);
  // For 22050 Hz, 16 bits and 2 channels this is 2 * 2 * 22050 = 88200 bytes a second, with a
  // block of 4 bytes.
  s_probeFormat.wf.nAvgBytesPerSec = static_cast<DWORD>((bits / 8) * channels * rate);
  s_probeFormat.wf.nBlockAlign = static_cast<WORD>((bits / 8) * channels);
  s_probeFormat.wBitsPerSample = static_cast<WORD>(bits);
  HDIGDRIVER driver = nullptr;
  if (AIL_waveOutOpen(&driver, nullptr, WAVE_MAPPER, reinterpret_cast<LPWAVEFORMAT>(&s_probeFormat)) == 0)
    return driver;
  return nullptr;
}

int SndInit(int rate, int bits, int stereo, int handles, int slots, float, int flags) {
  if (g_bSoundOff == 1) return 1;
  if (pSS) {
    // Started once per run; an earlier state's tables are not reused.
    delete[] pSS->m_pSamples;
    delete[] pSS->m_pHSnds;
    delete pSS;
    pSS = nullptr;
  }
  if (handles < 0) handles = 0;
  if (slots < 0) slots = 0;
  pSS = new SoundSystem();
  pSS->m_hDriver = nullptr;
  pSS->m_nMaxSnds = slots;
  pSS->m_nSamples = 0;
  pSS->m_nFlags = flags;
  // The empty parentheses set the entries to NULL, which those past m_nSamples must stay.
  pSS->m_pSamples = new HSAMPLE[handles > 0 ? handles : 1]();
  pSS->m_pHSnds = new SndSlot*[slots > 0 ? slots : 1]();
  AIL_startup();
  if (flags & 1) {
    AIL_set_preference(DIG_USE_WAVEOUT, 0);
    // The stereo flag, 0 or 1, plus 1 gives the channel count.
    pSS->m_hDriver = SndProbeWaveOut(rate, bits, stereo + 1);
  }
  // Reached both when bit 0 of the flags is clear and when the first try failed, so waveOut is the
  // fallback in either case.
  if (!pSS->m_hDriver) {
    AIL_set_preference(DIG_USE_WAVEOUT, 1);
    pSS->m_hDriver = SndProbeWaveOut(rate, bits, stereo + 1);
    if (!pSS->m_hDriver) {
      LogMessage("%-15.15s :: Cannot initialize sound driver at bits=%d frequency=%d stereo=%s",
                 "SOUND CHECK", bits, rate, stereo ? "YES" : "NO");
      // The state stays in place without a driver: SndLoad still records a slot but returns 1,
      // plays fail, and SndShutdown has the state to free.
      return 1;
    }
  }
  SmackSoundUseMSS(pSS->m_hDriver);
  // The driver may grant fewer handles than were asked for; m_nSamples counts those granted and
  // bounds the later searches.
  while (pSS->m_nSamples < handles) {
    HSAMPLE s = AIL_allocate_sample_handle(pSS->m_hDriver);
    if (!s) break;
    pSS->m_pSamples[pSS->m_nSamples++] = s;
  }
  char description[128];
  std::memset(description, 0, sizeof description);
  AIL_digital_configuration(pSS->m_hDriver, nullptr, nullptr, description);
  LogMessage("%-15.15s :: Initialized at Bits=%d Frequency=%d %s using", "SOUND CHECK", bits, rate,
             stereo ? "Stereo" : "Mono");
  LogMessage("%-20.20s %s", "", description);
  return 0;
}

void SndShutdown() {
  if (!pSS) return;
  for (int i = 0; i < pSS->m_nMaxSnds; ++i) {
    // Slots go before the handles are released, because unloading stops a playing sound through
    // its handle.
    SndUnload(i, 0);
    // A kept record has no image left; it goes with the state.
    delete pSS->m_pHSnds[i];
    pSS->m_pHSnds[i] = nullptr;
  }
  for (int i = 0; i < pSS->m_nSamples; ++i)
    if (pSS->m_pSamples[i]) AIL_release_sample_handle(pSS->m_pSamples[i]);
  delete[] pSS->m_pHSnds;
  delete[] pSS->m_pSamples;
  delete pSS;
  pSS = nullptr;
  AIL_shutdown();
}

int SndLoad(const char* path, int hSnd, int volume, int loops, int group, int flags) {
  if (!pSS || !pSS->m_pHSnds) return 1;
  if (static_cast<unsigned>(hSnd) > static_cast<unsigned>(pSS->m_nMaxSnds - 1)) return 1;
  // The name field holds 63 characters; a cut path would name some other file.
  if (path && std::strlen(path) >= sizeof(SndSlot::name)) return 1;
  bool loaded = false;
  SndSlot* slot = pSS->m_pHSnds[hSnd];
  if (slot && path) {
    // The same path, ignoring case, keeps the image. Only the settings change, and a sample takes
    // them up at its next play.
    if (strcasecmp(slot->name, path) == 0) loaded = true;
    else SndUnload(hSnd, 0);
  }
  // Fetched again because SndUnload may have deleted the record; with SND_KEEP it is still there
  // and is filled anew.
  slot = pSS->m_pHSnds[hSnd];
  if (!slot) {
    slot = new SndSlot();
    pSS->m_pHSnds[hSnd] = slot;
  }
  if (path) std::snprintf(slot->name, sizeof slot->name, "%s", path);
  slot->volume = volume;
  slot->loops = loops;
  slot->group = group;
  slot->flags = flags;
  if (!pSS->m_hDriver) return 1;
  if (loaded) return 0;
  AIL_mem_free_lock(slot->image);
  slot->image = nullptr;
  slot->size = 0;
  return ReadImage(slot) ? 0 : 1;
}

void SndUnload(int hSnd, int) {
  SndSlot* slot = Slot(hSnd);
  if (!slot) return;
  // The stop has to come before the free, since a sample plays straight from the image in memory.
  SndStop(hSnd);
  AIL_mem_free_lock(slot->image);
  slot->image = nullptr;
  slot->size = 0;
  if (!(slot->flags & SND_KEEP)) {
    delete slot;
    pSS->m_pHSnds[hSnd] = nullptr;
  }
}

int SndPlay(int hSnd) {
  HSAMPLE s = PrepareSample(hSnd);
  if (!s) return 1;
  AIL_start_sample(s);
  return 0;
}

void SndStop(int hSnd) {
  if (!Slot(hSnd)) return;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE s = pSS->m_pSamples[i];
    if (s && AIL_sample_user_data(s, 0) == hSnd && AIL_sample_status(s) == SMP_PLAYING) {
      AIL_end_sample(s);
      return;
    }
  }
}

int SndIsPlaying(int hSnd) {
  if (!pSS) return 0;
  SND_ASSERT(pSS->m_pHSnds);
  // A number outside the table is a fatal error here, while SndPlay and SndStop merely return.
  SND_ASSERT(BETWEEN(0,hSnd,pSS->m_nMaxSnds-1));
  if (!pSS->m_pHSnds[hSnd]) return 0;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE s = pSS->m_pSamples[i];
    if (s && AIL_sample_user_data(s, 0) == hSnd && AIL_sample_status(s) == SMP_PLAYING) return 1;
  }
  return 0;
}

void SndStopGroup(int group) {
  if (!pSS || !pSS->m_pHSnds) return;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE s = pSS->m_pSamples[i];
    if (!s || AIL_sample_status(s) != SMP_PLAYING) continue;
    int hSnd = AIL_sample_user_data(s, 0);
    // Slot 0 takes no part in group stops, just as SndGroupPlaying passes over it.
    if (hSnd == 0) continue;
    SndSlot* slot = Slot(hSnd);
    // SndStop ends one sample a call, but this loop comes to each playing handle, so two running
    // copies of a sound both end.
    if (slot && slot->group == group) SndStop(hSnd);
  }
}

int SndPlayRandomStart(int hSnd) {
  HSAMPLE s = PrepareSample(hSnd);
  if (!s) return 1;
  S32 total = 0, current = 0;
  AIL_sample_ms_position(s, &total, &current);
  AIL_start_sample(s);
  if (total <= 60000) return 0;
  int q = total / 4;
  // For 120000 ms, q and d are both 30000, so the start lies within 30000..59999 and more than a
  // minute remains. For 70000 ms d is -7500; a remainder takes the sign of r, so an r of 8000
  // gives 500 and a start at 18000.
  int d = total - 60000 - q;
  int r = crt::rand();
  // 79,999 and 80,000 ms leave no range (d = 0): such a sound starts at its quarter, where
  // the neighbouring lengths start at the earliest.
  int start = d != 0 ? q + r % d : q;
  // AIL_start_sample plays from the beginning, so the position is set after it.
  AIL_set_sample_ms_position(s, start);
  return 0;
}
