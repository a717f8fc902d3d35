#pragma once
// Starts loading the sound libraries and SDL's audio on a thread of their own, to be ready by
// the time the sound system starts. A program that will start it calls this first thing, so
// its own start (Qt's, its windows') runs beside the loading instead of after it. Harmless to
// call more than once, or not at all.
void MssLoadSoon();
