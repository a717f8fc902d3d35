#pragma once
// The class library's extensions: common dialogs, scrolling and form views, the frame's bars and splitters.
#include <afxwin.h>
#include <afxdlgs.h>
#include <afxdocview.h>
