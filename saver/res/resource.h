/*
 * Defines the saver's dialog, string and control ids, keeping earlier definitions of the first
 * three.
 */
#pragma once
// Resource ids of the saver.
#ifndef DLG_SCRNSAVECONFIGURE
#define DLG_SCRNSAVECONFIGURE 2003
#endif
#ifndef IDS_DESCRIPTION
#define IDS_DESCRIPTION 1
#endif
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDC_SAVER_SCENE 1001
#define IDC_SAVER_SPEED 1002
#define IDC_SAVER_SOUNDOFF 1003
