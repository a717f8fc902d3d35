// What the saver's sound engine adds: group test, purge, position, random start.
#include "platform/crt/crt_rand.h"
#include "saver/sound/saver_sound.h"

// Walks the sample handles back to their slots to answer questions about groups and positions, and
// frees purgeable sounds at intervals. SndPurgeTick passes 720, so the SND_PURGE slots that are
// not playing are unloaded when the shared count reaches 720, and counting starts again from 0.
int g_nPurgeCount;

int SndGroupPlaying(int group) {
  if (!pSS || !pSS->m_pHSnds) return 0;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE s = pSS->m_pSamples[i];
    if (!s || AIL_sample_status(s) != SMP_PLAYING) continue;
    int hSnd = AIL_sample_user_data(s, 0);
    if (hSnd == 0 || hSnd < 0 || hSnd >= pSS->m_nMaxSnds) continue;
    SndSlot* slot = pSS->m_pHSnds[hSnd];
    if (slot && slot->group == group) return 1;
  }
  return 0;
}

void SndPurge(int n) {
  if (!pSS || !pSS->m_pHSnds) return;
  if (++g_nPurgeCount < n) return;
  g_nPurgeCount = 0;
  for (int i = 0; i < pSS->m_nMaxSnds; ++i) {
    SndSlot* slot = pSS->m_pHSnds[i];
    if (slot && (slot->flags & SND_PURGE) && SndIsPlaying(i) != 1) SndUnload(i, 0);
  }
}

void SndPurgeTick() { SndPurge(720); }

int SndGetPosition(int hSnd, int* current, int* total) {
  if (!pSS || !pSS->m_pHSnds) return 0;
  if (hSnd < 0 || hSnd >= pSS->m_nMaxSnds || !pSS->m_pHSnds[hSnd]) return 0;
  for (int i = 0; i < pSS->m_nSamples; ++i) {
    HSAMPLE s = pSS->m_pSamples[i];
    // The status is not tested, so a handle that still carries this number answers even after its
    // sound has ended.
    if (s && AIL_sample_user_data(s, 0) == hSnd) {
      S32 t = 0, c = 0;
      AIL_sample_ms_position(s, &t, &c);
      if (total) *total = t;
      if (current) *current = c;
      return 1;
    }
  }
  return 0;
}
