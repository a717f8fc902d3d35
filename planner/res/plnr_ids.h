#pragma once
// Ids of the planner page (template IDD_PLNR_VIEW) and its pop-up menus.

// ---------------------------------------------------------------------------------------------
// The planner page

#define IDC_PLNR_DAYPLNR 1013   // the day planner: the tasks of the shown day
#define IDC_PLNR_CALD 1273      // its calendar: the shown day
#define IDC_PLNR_WEEKDAY 1251   // the upper date banner
#define IDC_PLNR_DATE 1250      // the lower date banner
#define IDC_PLNR_TASKLIST 1000  // every task with its time left
#define IDC_PLNR_TOOLBAR 1272

// The side tabs: hot spots over the tab picture
#define IDC_PLNR_TAB_ADBK 1148
#define IDC_PLNR_TAB_PLNR 1149
#define IDC_PLNR_TAB_JRNL 1150
#define IDC_PLNR_TAB_FIRST 1151
#define IDC_PLNR_TAB_CALD 1152
#define IDC_PLNR_TAB_NOWHERE 1155

// The binder chrome
#define IDC_PLNR_TOP_LEFT_CORNER 1181
#define IDC_PLNR_SPINE1 1182
#define IDC_PLNR_RING2 1183
#define IDC_PLNR_SPINE2 1184
#define IDC_PLNR_BOTTOM_LEFT_CORNER 1185
#define IDC_PLNR_BOTTOM_EDGE 1186
#define IDC_PLNR_TOP_EDGE 1187
#define IDC_PLNR_RIGHT_EDGE 1188
#define IDC_PLNR_RIGHT_EDGE2 1189
#define IDC_PLNR_TOP_RIGHT_CORNER 1190
#define IDC_PLNR_CLASP 1191
#define IDC_PLNR_BOTTOM_RIGHT_CORNER 1192
#define IDC_PLNR_RING1 1193
#define IDC_PLNR_RING3 1194
#define IDC_PLNR_PAGE_TILE 1195
#define IDC_PLNR_TAB_PICTURE 1196

// The planner's legal pad
#define IDC_PLNR_PAD_TOP_LEFT 1197
#define IDC_PLNR_PAD_MIDDLE 1198
#define IDC_PLNR_PAD_BOTTOM_LEFT 1199
#define IDC_PLNR_PAD_TOP 1200
#define IDC_PLNR_PAD_BOTTOM 1201
#define IDC_PLNR_PAD_LEFT 1202
#define IDC_PLNR_PAD_TOP_RIGHT 1203
#define IDC_PLNR_PAD_RIGHT 1204
#define IDC_PLNR_PAD_BOTTOM_RIGHT 1205

// The edit pop-up of the page's background: cut, copy and paste, handled nowhere
#define IDR_PLNR_EDIT_POPUP 119

// The day planner's pop-up menu
#define IDR_PLNR_ITEM_POPUP 245
#define ID_PLNR_NEW_TASK 32888
#define ID_PLNR_DELETE_TASK 32889
#define ID_PLNR_ITEM_REMINDER 32890

// The toolbar's commands that no menu holds
#define ID_PLNR_SEARCH 33240
#define ID_PLNR_DAY_FACT 33241
#define ID_PLNR_VIDEO_CLIP 33242

// The month names of the task list's due dates: month n is IDS_PLNR_MONTH1 + n - 1
#define IDS_PLNR_MONTH1 105

// ---------------------------------------------------------------------------------------------
// The set-reminder dialog

#define IDD_SETRMND_DILG 185
#define IDC_SETRMND_PLAN_TIME 1202  // the task's start, shown only
#define IDC_SETRMND_PLAN_DATE 1203  // the task's day, shown only
#define IDC_SETRMND_TIME 1205       // the reminder's time
#define IDC_SETRMND_DATE 1209       // the reminder's day
#define IDC_SETRMND_POSTER 1275     // its picture, stored with the template
#define IDC_SETRMND_REMIND 1286     // "Remind me"

// ---------------------------------------------------------------------------------------------
// The plan search dialog

#define IDD_PLNRSRCH_DILG 334
#define IDC_PLNRSRCH_POSTER 1201  // its picture, stored with the template
#define IDC_PLNRSRCH_TEXT 1271
#define IDC_PLNRSRCH_LIST 1298
