#pragma once
// Ids of the journal's search and question-history dialogs.

#define IDD_JRNL_SRCH_DILG 310
#define IDD_QOD_HIST_DILG 318

#define IDC_JSRCH_CASE 1266
#define IDC_JSRCH_LIST 1270
#define IDC_JSRCH_TEXT 1271
#define IDC_JSRCH_POSTER 1201

#define IDC_QOD_LIST 1270
#define IDC_QOD_COMBO 1282
#define IDC_QOD_POSTER 1201
