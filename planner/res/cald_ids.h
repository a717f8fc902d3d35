#pragma once
// Ids of the calendar page and the month picture.

// The calendar page (template IDD_CALD_VIEW): its month calendar, month list, header button,
// toolbar, side tabs (hot spots over the tab picture), binder chrome and page frame.
#define IDC_CALD_CALENDAR 1010
#define IDC_CALD_LIST 1287
#define IDC_CALD_HEADER 1022
#define IDC_CALD_TOOLBAR 1288
#define IDC_CALD_TAB_ADBK 1148
#define IDC_CALD_TAB_PLNR 1149
#define IDC_CALD_TAB_JRNL 1150
#define IDC_CALD_TAB_FIRST 1151
#define IDC_CALD_TAB_CALD 1152
#define IDC_CALD_TAB_NOWHERE 1155
#define IDC_CALD_TOP_LEFT_CORNER 1181
#define IDC_CALD_SPINE1 1182
#define IDC_CALD_RING1 1183
#define IDC_CALD_SPINE2 1184
#define IDC_CALD_BOTTOM_LEFT_CORNER 1185
#define IDC_CALD_BOTTOM_EDGE 1186
#define IDC_CALD_TOP_EDGE 1187
#define IDC_CALD_RIGHT_EDGE 1188
#define IDC_CALD_RIGHT_EDGE2 1189
#define IDC_CALD_TOP_RIGHT_CORNER 1190
#define IDC_CALD_RING3 1191
#define IDC_CALD_BOTTOM_RIGHT_CORNER 1192
#define IDC_CALD_RING2 1193
#define IDC_CALD_PAGE_TILE 1195
#define IDC_CALD_TAB_PICTURE 1201
#define IDC_CALD_PAGE_TOP_LEFT 1194
#define IDC_CALD_PAGE_LEFT 1196
#define IDC_CALD_PAGE_BOTTOM_LEFT 1197
#define IDC_CALD_PAGE_TOP 1198
#define IDC_CALD_PAGE_MIDDLE 1199
#define IDC_CALD_PAGE_BOTTOM 1200
#define IDC_CALD_PAGE_TOP_RIGHT 1202
#define IDC_CALD_PAGE_RIGHT 1203
#define IDC_CALD_PAGE_BOTTOM_RIGHT 1204

// The month picture: one picture over the whole popup
#define IDD_MNTH_PIC_DILG 288
#define IDC_MNTH_PICTURE 1248
