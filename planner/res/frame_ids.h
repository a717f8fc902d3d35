#pragma once
// Ids of the main frame, its four page menus and the pages' form templates.

// The class library's ids the frame's resources use (the script does not read its headers)
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN 0xE101
#define ID_FILE_PRINT 0xE107
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_UNDO 0xE12B
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP 0xE146
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#endif

// Page menus
#define IDR_JRNL_MENU 224
#define IDR_ADBK_MENU 225
#define IDR_PLNR_MENU 237
#define IDR_CALD_MENU 238

// The pages' form templates
#define IDD_CALD_VIEW 204
#define IDD_ADBK_VIEW 228
#define IDD_JRNL_VIEW 230
#define IDD_PLNR_VIEW 232

// The frame's page switches: in no menu, and menu 128's Go items
#define ID_FRAME_ADBK 32779
#define ID_FRAME_JRNL 32781
#define ID_FRAME_CALD 32782
#define ID_FRAME_PLNR 32783
#define ID_FRAME_FIRSTVIEW 32785
#define ID_GO_CALENDAR 32795
#define ID_FRAME_FIRSTVIEW2 32796
#define ID_GO_ADDRESSBOOK 32797
#define ID_GO_PLANNER 32798
#define ID_GO_JOURNAL 32805

// Menu 128's other items
#define ID_TOOLS_CONTACT_EDITOR 32799
#define ID_TOOLS_TASK_EDITOR 32800
#define ID_TOOLS_JOURNAL_EDITOR 32801
#define ID_FILE_SAVEAS_DBAS 32900

// The File menu every page shares
#define ID_FILE_RESTORE 32902
#define ID_FILE_BACKUP 32903
#define ID_PRINT_ADBK 32936
#define ID_PRINT_CALD 32913
#define ID_PRINT_PLNR 32906
#define ID_LETTERHEAD_MIRT 32940
#define ID_LETTERHEAD_TELVO 32941
#define ID_LETTERHEAD_QRB 32942
#define ID_LETTERHEAD_GRELK 32943
#define ID_PAGE_SETUP 32871
#define ID_FILE_PASSWORD 32907
#define ID_SOUND_ON 32937

// Each page's Go items: the other three pages switch, the page's own is disabled
#define ID_JRNL_GO_CALD 32842
#define ID_JRNL_GO_ADBK 32844
#define ID_JRNL_GO_PLNR 32845
#define ID_JRNL_GO_JRNL 32846
#define ID_ADBK_GO_CALD 32880
#define ID_ADBK_GO_FIRST 32881
#define ID_ADBK_GO_ADBK 32882
#define ID_ADBK_GO_PLNR 32883
#define ID_ADBK_GO_JRNL 32884
#define ID_PLNR_GO_CALD 32823
#define ID_PLNR_GO_ADBK 32825
#define ID_PLNR_GO_PLNR 32826
#define ID_PLNR_GO_JRNL 32827
#define ID_CALD_GO_CALD 32861
#define ID_CALD_GO_FIRST 32862
#define ID_CALD_GO_ADBK 32863
#define ID_CALD_GO_PLNR 32864
#define ID_CALD_GO_JRNL 32865

// Journal menu 224
#define ID_JRNL_EDIT_TODAY 32839
#define ID_VIEW_SEARCH 32908
#define ID_JRNL_QOD 32926

// Address-book menu 225
#define ID_ADBK_ADD 32869
#define ID_ADBK_EDIT 32808
#define ID_ADBK_DELETE 32891
#define ID_ADBK_SORT 32899
#define ID_ADBK_NOTES 32886
#define ID_ADBK_EMAIL 32887

// Planner menu 237
#define ID_PLNR_SET_REMINDER 32809
#define ID_PLNR_DELETE 32895
#define ID_PLNR_SET_A_REMINDER 32916
#define ID_PLNR_EDIT_REMINDER 32917

// Calendar menu 238: screen savers and desktop icons
#define ID_SAVER_SCHOOL 32928
#define ID_SAVER_PELLETRUN 32929
#define ID_SAVER_NONE 32932
#define ID_ICONS_TELVO 32930
#define ID_ICONS_MIRT 32931
#define ID_ICONS_HALSK 32933
#define ID_ICONS_PRIMP 32934
#define ID_ICONS_WINDOWS 32935
