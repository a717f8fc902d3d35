// The engine's input and font state (g_szCdRoot and g_szDataPath live with the lookup).
#include "engine/util/engine_util.h"

HWND g_hEngineWnd;
MSG g_EngineMsg;
int g_nLastKey;
int g_nLastMouseMsg;
int g_nLastClick;
HFONT g_hOldFont;
HFONT g_hNewFont;
