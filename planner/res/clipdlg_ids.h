#pragma once
// Ids of the video-clip dialog.

#define IDD_VIDCLIP_DILG 305
// Its picture panel, the television set the clip plays in
#define IDC_VIDCLIP_POSTER 1192
