#pragma once
// Run state of the saver that the shell sets and the scenes, layers and sound read.
extern int g_bSoundOff;  // "Sound Off": the sound engine stays off, layers open without audio
extern int g_nCanvasW;   // size of the canvas the scenes compose into
extern int g_nCanvasH;
extern int g_nWindowW;   // client size of the preview window (preview only)
extern int g_nWindowH;
extern int g_bPreview;   // 1 while running in the preview window
extern int g_nFrame;     // frames run since the scene started
