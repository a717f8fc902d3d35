#pragma once
// Ids of the address book's own dialogs: e-mail addresses, sort, notes and contact search.

// ---------------------------------------------------------------------------------------------
// The e-mail addresses

#define IDD_EMAL_DILG 260
#define IDC_EMAL_MAKE_DEFAULT 1023
#define IDC_EMAL_DELETE 1024
#define IDC_EMAL_OK 1025
#define IDC_EMAL_CANCEL 1026
#define IDC_EMAL_SEND 1027
#define IDC_EMAL_POSTER 1201
#define IDC_EMAL_NEW 1223
#define IDC_EMAL_LIST 1224
#define IDC_EMAL_DEFAULT 1231  // holds the default address; never shown
#define IDC_EMAL_ADD 1289

// ---------------------------------------------------------------------------------------------
// Sort by

#define IDD_SORT_DILG 268
#define IDC_SORT_POSTER 1201
#define IDC_SORT_LIST 1290

// ---------------------------------------------------------------------------------------------
// The notes

#define IDD_NOTS_DILG 256
#define IDC_NOTS_EDIT 1057
#define IDC_NOTS_POSTER 1219

// ---------------------------------------------------------------------------------------------
// Search for friends

#define IDD_ADRS_SRCH_DILG 301
#define IDC_ADRS_SRCH_EDIT 1057
#define IDC_ADRS_SRCH_LIST 1172
#define IDC_ADRS_SRCH_POSTER 1201
#define IDC_ADRS_SRCH_CASE 1266
