#pragma once
// Ids of the fact-of-the-day dialog.

#define IDD_VRELFACT_DILG 294
#define IDC_FACT_POSTER 1249         // its picture, stored with the template
#define IDC_FACT_QUICK_THOUGHT 1304  // "Quick Thought": the character's comment on the fact
#define IDC_FACT_TEXT 1305           // the fact
