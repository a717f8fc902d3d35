#pragma once
// A restore replaces the working pair (database and journal text file) by a saved one. It
// first keeps a safety pair beside them and then writes a marker; the marker goes only once the
// restored pair is open and carries the password over. A start that finds the marker (the
// program was stopped in between) puts the safety pair back, so the user always has one whole
// pair: the old one or the restored one.
#include <afx.h>

// The working pair and its safety copies.
extern const char kWorkJournal[];   // ".\Baks\Telvo.jrn"
extern const char kSafetyDbas[];    // ".\Baks\Telvo.bak"
extern const char kSafetyJournal[]; // ".\Baks\TelvoJrnl.bak"

// Copies the working pair to the safety pair; FALSE when a copy that should exist could not
// be made (a missing working journal is no failure: there is none to keep).
BOOL CopyWorkPairToSafety();
// Writes the marker, flushed to the disk; FALSE when it could not be written.
BOOL BeginRestore();
// The restore is whole: the marker goes.
void EndRestore();
// At start, before anything opens the database: when a restore was stopped midway, puts the
// safety pair back and removes the marker. TRUE when it did.
BOOL RecoverInterruptedRestore();
// Puts the safety pair back over the working pair (the database's rollback journal first
// removed, so it cannot be played onto the other file); FALSE when a copy failed.
BOOL PutSafetyPairBack();

// For tests: called after each step of a restore with the step's number, so a test can stop
// the process there. Steps: 1 marker written, 2 recordsets closed, 3 database copied, 4 journal
// copied, 5 recordsets open again, 6 password carried over, 7 marker removed.
void SetRestoreStepHook(void (*pfnHook)(int nStep));
void RestoreStep(int nStep);
