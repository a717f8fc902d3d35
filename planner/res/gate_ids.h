#pragma once
// Ids of the password dialog and the planner's message, question and confirmation dialogs.

// Dialog templates
#define IDD_PASSWORD_DILG 304
#define IDD_CNFM_DILG 306
#define IDD_MSG_DILG 332
#define IDD_ASK_DILG 343

// The picture panel of each of them; the password dialog has a second one
#define IDC_DILG_POSTER 1201
#define IDC_DILG_POSTER2 1202

// Message and question dialogs: their text
#define IDC_MSG_TEXT 1297
// Confirmation dialog: its text
#define IDC_CNFM_TEXT 1265

// Password dialog
#define IDC_PWD_HINT_BUTTON 1020
#define IDC_PWD_PASSWORD 1057
#define IDC_PWD_HINT_QUES_LABEL 1260
#define IDC_PWD_CONFIRM 1261
#define IDC_PWD_HINT_QUES 1262
#define IDC_PWD_PASSWORD_LABEL 1263
#define IDC_PWD_CONFIRM_LABEL 1264
#define IDC_PWD_HINT_ANSR 1265
#define IDC_PWD_HINT_ANSR_LABEL 1266
#define IDC_PWD_REMEMBER 1306
