/*
 * Numbers shared by the resources and the tests that load them or look up controls, so both sides
 * have to agree on each value.
 */
#pragma once
// Resource ids of the class library's test script.
#define IDD_TEST 200
#define IDM_TEST 300
#define IDS_TEST_TITLE 400
#define IDS_TEST_FORMAT 401
#define IDC_LABEL 1001
#define IDC_NAME 1002
#define IDC_COUNT 1003
#define IDC_AMOUNT 1004
#define IDC_CHECK 1005
#define IDC_ACTION 1006
#define IDC_RADIO1 1007
#define IDC_RADIO2 1008
#define IDC_RADIO3 1009
#define ID_CMD_HANDLED 32800
#define ID_CMD_UNHANDLED 32801
#define ID_CMD_UPDATED 32802
#define ID_CMD_DISABLED 32803
#define IDB_TEST 500
#ifndef AFX_IDS_APP_TITLE
// Defined only if an earlier header hasn't done so.
#define AFX_IDS_APP_TITLE 0xE000
#endif
#define IDR_TESTFRAME 600
