#pragma once
// Ids of the address-book page and the contact editor.

// ---------------------------------------------------------------------------------------------
// The contact editor

#define IDD_ADRS_EDIT_DILG 314

// Its sixteen fields
#define IDC_ADRS_NOTES 1220
#define IDC_ADRS_FIRST 1279
#define IDC_ADRS_LAST 1280
#define IDC_ADRS_HOME 1281
#define IDC_ADRS_PHONE3 1282
#define IDC_ADRS_PHONE4 1283
#define IDC_ADRS_WORK 1284
#define IDC_ADRS_CITY 1285
#define IDC_ADRS_MIDDLE 1287
#define IDC_ADRS_EMAIL 1288
#define IDC_ADRS_STATE 1289
#define IDC_ADRS_ZIP 1290
#define IDC_ADRS_POSITION 1291
#define IDC_ADRS_ORGANIZATION 1292
#define IDC_ADRS_STREET2 1293
#define IDC_ADRS_STREET1 1294

// Its five picture panels
#define IDC_ADRS_POSTER1 1200
#define IDC_ADRS_POSTER2 1201
#define IDC_ADRS_POSTER3 1202
#define IDC_ADRS_POSTER4 1203
#define IDC_ADRS_POSTER5 1204

// ---------------------------------------------------------------------------------------------
// The address-book page (template IDD_ADBK_VIEW)

#define IDC_ADBK_TOOLBAR 1130
#define IDC_ADBK_LIST 1172

// The side tabs: hot spots over the tab picture
#define IDC_ADBK_TAB_ADBK 1148
#define IDC_ADBK_TAB_PLNR 1149
#define IDC_ADBK_TAB_JRNL 1150
#define IDC_ADBK_TAB_FIRST 1151
#define IDC_ADBK_TAB_CALD 1152
#define IDC_ADBK_TAB_NOWHERE 1155

// The binder chrome
#define IDC_ADBK_TOP_LEFT_CORNER 1183
#define IDC_ADBK_SPINE1 1184
#define IDC_ADBK_RING1 1185
#define IDC_ADBK_SPINE2 1186
#define IDC_ADBK_BOTTOM_LEFT_CORNER 1187
#define IDC_ADBK_BOTTOM_EDGE 1188
#define IDC_ADBK_TOP_EDGE 1189
#define IDC_ADBK_RIGHT_EDGE 1190
#define IDC_ADBK_RIGHT_EDGE2 1191
#define IDC_ADBK_TOP_RIGHT_CORNER 1192
#define IDC_ADBK_CLASP 1193
#define IDC_ADBK_BOTTOM_RIGHT_CORNER 1194
#define IDC_ADBK_RING2 1195
#define IDC_ADBK_RING3 1196
#define IDC_ADBK_EMBLEM 1197
#define IDC_ADBK_TAB_PICTURE 1198
#define IDC_ADBK_PAGE_TILE 1200

// The address-book page's frame
#define IDC_ADBK_PAGE_TOP_LEFT 1199
#define IDC_ADBK_PAGE_LEFT1 1201
#define IDC_ADBK_PAGE_HOLE 1205
#define IDC_ADBK_PAGE_LEFT2 1208
#define IDC_ADBK_PAGE_BOTTOM_LEFT 1209
#define IDC_ADBK_PAGE_BOTTOM 1210
#define IDC_ADBK_PAGE_BOTTOM_RIGHT 1211
#define IDC_ADBK_PAGE_RIGHT 1212
#define IDC_ADBK_PAGE_TOP_RIGHT 1213
#define IDC_ADBK_PAGE_TOP 1216
#define IDC_ADBK_PAGE 1218

// Commands of the page beyond its menu's
#define ID_ADBK_NEW 32792          // the toolbar's "New"; the document's handler does nothing
#define ID_ADBK_EDIT2 32898
#define ID_ADBK_EDIT_DBLCLK 32885
#define ID_ADBK_SELECTED 32897     // enabled with a selected contact, handled nowhere
#define ID_ADBK_PRINT_MSG 32870
#define ID_ADBK_PREVIEW_MSG 32871
#define ID_ADBK_SETUP_MSG 32872
#define ID_ADBK_PREV 61453
#define ID_ADBK_NEXT 61454
#define ID_ADBK_DELETE2 61456
