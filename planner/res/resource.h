#pragma once
// Resource ids of the planner's script. The class library's own ids keep its numbers.

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif

// Dialog templates
#define IDD_ABOUTBOX 100

// The document template: frame menu, accelerators, icon and title string
#define IDR_MAINFRAME 128

// Bitmaps
#define IDB_SPLASH 299

// Controls of the about box
#define IDC_ABOUT_TITLE 1000
#define IDC_ABOUT_VERSION 1001
#define IDC_ABOUT_NOTICE 1002

#include "planner/res/frame_ids.h"

#include "planner/res/gate_ids.h"
#include "planner/res/plnr_ids.h"
#include "planner/res/adbk_ids.h"
#include "planner/res/adbkdlg_ids.h"
#include "planner/res/cald_ids.h"
#include "planner/res/jrnldlg_ids.h"
#include "planner/res/clipdlg_ids.h"
#include "planner/res/factdilg_ids.h"
#include "planner/res/profwiz_ids.h"
#include "planner/res/jrnl_ids.h"
#include "planner/res/brwsview_ids.h"
#include "planner/res/timrdilg_ids.h"
#include "planner/res/rmnd_ids.h"
