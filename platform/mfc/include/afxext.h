#pragma once
// The class library's extensions: common dialogs and the frame's bars and splitters.
#include <afxwin.h>
#include <afxdlgs.h>
