#include "planner/data/restore_guard.h"

#include <unistd.h>

#include <cstdio>

#include <windows.h>

#include "planner/data/PlovDbas.h"

const char kWorkJournal[] = ".\\Baks\\Telvo.jrn";
const char kSafetyDbas[] = ".\\Baks\\Telvo.bak";
const char kSafetyJournal[] = ".\\Baks\\TelvoJrnl.bak";

namespace {

const char kMarker[] = ".\\Baks\\Telvo.restoring";
void (*s_pfnStepHook)(int) = nullptr;

BOOL Exists(const char* path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// The marker says whether the journal had a safety copy: without one the working journal did
// not exist before the restore, and putting the pair back removes it.
BOOL JournalKept() {
  FILE* f = win_fopen(kMarker, "rb");
  if (!f) return TRUE;
  char c = 0;
  size_t n = std::fread(&c, 1, 1, f);
  std::fclose(f);
  return n != 1 || c != '0';
}

}  // namespace

BOOL CopyWorkPairToSafety() {
  if (!CopyDataFile(DbasFnam, kSafetyDbas, FALSE)) return FALSE;
  if (Exists(kWorkJournal)) return CopyDataFile(kWorkJournal, kSafetyJournal, FALSE);
  ::DeleteFileA(kSafetyJournal);  // an old one would pair another journal with this database
  return TRUE;
}

BOOL BeginRestore() {
  FILE* f = OpenDataFile(kMarker, "wb");
  if (!f) return FALSE;
  const char c = Exists(kSafetyJournal) ? '1' : '0';
  BOOL ok = std::fwrite(&c, 1, 1, f) == 1 && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  if (std::fclose(f) != 0) ok = FALSE;
  if (!ok) ::DeleteFileA(kMarker);
  return ok;
}

void EndRestore() { ::DeleteFileA(kMarker); }

BOOL PutSafetyPairBack() {
  if (!Exists(kSafetyDbas)) return FALSE;
  CString strRollback = DbasFnam + "-journal";
  ::DeleteFileA(strRollback);
  if (!CopyDataFile(kSafetyDbas, DbasFnam, FALSE)) return FALSE;
  if (JournalKept()) return !Exists(kSafetyJournal) || CopyDataFile(kSafetyJournal, kWorkJournal, FALSE);
  ::DeleteFileA(kWorkJournal);
  return TRUE;
}

BOOL RecoverInterruptedRestore() {
  if (!Exists(kMarker)) return FALSE;
  // Each copy replaces its file whole, so a start stopped here too tries again next time.
  if (!PutSafetyPairBack()) return FALSE;
  EndRestore();
  return TRUE;
}

void SetRestoreStepHook(void (*pfnHook)(int)) { s_pfnStepHook = pfnHook; }

void RestoreStep(int nStep) {
  if (s_pfnStepHook) s_pfnStepHook(nStep);
}
