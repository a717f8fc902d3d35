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
