#pragma once
// The timer dialog: an empty box that closes on its fifth timer tick or a click.

#define IDD_TIMR_DILG 197
