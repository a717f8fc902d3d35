#pragma once
// Ids of the personal-profile wizard's seven pages.

#define IDD_PERSPROF_PAG1 127  // the introduction
#define IDD_PERSPROF_PAG2 130  // the five questions, one type each
#define IDD_PERSPROF_PAG3 131
#define IDD_PERSPROF_PAG4 133
#define IDD_PERSPROF_PAG5 134
#define IDD_PERSPROF_PAG6 135
#define IDD_PERSPROF_PAG7 136  // the closing page
#define IDC_PERSPROF_PICTURE 1201  // the page's picture, the question on pages 2 to 6
#define IDC_PERSPROF_ANSWER1 1301  // the two answers of a question
#define IDC_PERSPROF_ANSWER2 1302
