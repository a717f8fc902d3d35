#pragma once
// Ids of the journal page (template IDD_JRNL_VIEW).

// The day's entry, its calendar and the two banners of its date
#define IDC_JRNL_EDITOR 1296
#define IDC_JRNL_CALENDAR 1177
#define IDC_JRNL_BANNER_DATE 1250  // month, day and year
#define IDC_JRNL_BANNER_DAY 1251   // the weekday

// The daily question: the question, its answer, "Make default" and the imprint behind them
#define IDC_JRNL_QUESTION 1282
#define IDC_JRNL_ANSWER 1283
#define IDC_JRNL_MAKE_DEFAULT 1285
#define IDC_JRNL_IMPRINT 1125

#define IDC_JRNL_TOOLBAR 1131

// The side tabs: hot spots over the tab picture and the spine
#define IDC_JRNL_TAB_ADBK 1148
#define IDC_JRNL_TAB_PLNR 1149
#define IDC_JRNL_TAB_JRNL 1150     // collapsed
#define IDC_JRNL_TAB_FIRST 1151    // collapsed
#define IDC_JRNL_TAB_CALD 1152
#define IDC_JRNL_TAB_NOWHERE 1155  // collapsed
#define IDC_JRNL_TAB_PREFS 1156    // on the spine, where the template puts it

// The binder chrome
#define IDC_JRNL_TOP_LEFT_CORNER 1181
#define IDC_JRNL_SPINE1 1182
#define IDC_JRNL_RING1 1183
#define IDC_JRNL_SPINE2 1184
#define IDC_JRNL_BOTTOM_LEFT_CORNER 1185
#define IDC_JRNL_BOTTOM_EDGE 1186
#define IDC_JRNL_TOP_EDGE 1187
#define IDC_JRNL_RIGHT_EDGE 1188
#define IDC_JRNL_RIGHT_EDGE2 1189  // collapsed
#define IDC_JRNL_TOP_RIGHT_CORNER 1190
#define IDC_JRNL_CLASP 1191        // collapsed
#define IDC_JRNL_BOTTOM_RIGHT_CORNER 1192
#define IDC_JRNL_RING2 1193
#define IDC_JRNL_RING3 1194
#define IDC_JRNL_PAGE_TILE 1195
#define IDC_JRNL_TAB_PICTURE 1196

// The journal page's sheet
#define IDC_JRNL_PAGE_TOP_LEFT 1238
#define IDC_JRNL_PAGE_LEFT 1239
#define IDC_JRNL_PAGE_BOTTOM_LEFT 1240
#define IDC_JRNL_PAGE_TOP 1241
#define IDC_JRNL_PAGE_CENTER 1242
#define IDC_JRNL_PAGE_BOTTOM 1243
#define IDC_JRNL_PAGE_TOP_RIGHT 1244
#define IDC_JRNL_PAGE_RIGHT 1245
#define IDC_JRNL_PAGE_BOTTOM_RIGHT 1246
#define IDC_JRNL_HIDDEN_POSTER 1247  // collapsed

