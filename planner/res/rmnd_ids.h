#pragma once
// Ids of the reminder list and the reminder editor.

#define IDD_RMND_DILG 193       // the editor, "Reminder"
#define IDD_RMNDLIST_DILG 196   // the list: a planner page in a dialog
#define IDB_RMND_DAYMARK 200    // the mark on the days of the list's month that have a task

// The list
#define IDC_RMNDLIST_PLNR 1013    // the day planner of the chosen day
#define IDC_RMNDLIST_RMND 1022    // opens the editor for the selected task
#define IDC_RMNDLIST_CALD 1123    // the month calendar
#define IDC_RMNDLIST_SAVE 1124    // Save and Revert, enabled together after a change
#define IDC_RMNDLIST_REVERT 1126

// The editor
#define IDC_RMND_SOUND 1102
#define IDC_RMND_DAY 1105
#define IDC_RMND_TIME 1106
#define IDC_RMND_TEXT 1107
#define IDC_RMND_BROWSE 1110
#define IDC_RMND_TASK_PREV 1132
