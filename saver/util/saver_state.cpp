/*
 * Holds the storage of the shared run state, zero at start.
 */
#include "saver/util/saver_state.h"

int g_bSoundOff;
int g_nCanvasW;
int g_nCanvasH;
int g_nWindowW;
int g_nWindowH;
int g_bPreview;
int g_nFrame;
