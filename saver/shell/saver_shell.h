#pragma once
// The saver's top: its settings in the registry, the settings dialog, the saver window's
// procedure (the framework's contract, scrnsave.h) and the scene driver.
#include "saver/res/resource.h"
#include "scrnsave.h"

// Settings.
extern int g_nScene;    // 0 Paint Ball, 1 School, 2 the empty TV scene
extern int g_nFrameMs;  // milliseconds per frame
extern char g_szSaverDir[128];     // "DIR"
extern char g_szSceneText[16];     // "Screen Saver"
extern char g_szSpeedText[16];     // "Speed"
extern char g_szSoundOffText[16];  // "Sound Off"

// Run state (the canvas, preview and frame counter are in saver_state.h).
extern UINT_PTR g_uSaverTimer;  // the frame timer, 0 when none
extern int g_bSceneStarted;     // 0 until the first tick has set up the scene
extern int g_nSndInitFlags;     // flags passed to SndInit

// The settings key below HKEY_LOCAL_MACHINE (opened, never created).
extern const char kSaverMaker[];
extern const char kSaverTitle[];

LONG LoadSettings();
void SaveSettings();

void SceneInit();
void SceneFrame();
void SceneFree();
// 1 when the chosen scene's frames can change nothing on the screen.
int SceneStill();

