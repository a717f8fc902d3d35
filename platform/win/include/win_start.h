#pragma once
// What a program may set going first thing in main, to run beside Qt's own start.
//
// WinLoadFontsSoon: the system's font configuration (fontconfig reads and parses its XML files
// and font caches, which takes longer than Qt's whole start) is loaded on a thread of its own,
// so that it is ready by the time the first window draws text instead of that window waiting
// for it. Harmless to call more than once, or not at all.
void WinLoadFontsSoon();
