#pragma once
// The picture toolbar every view puts across the top of its page, and pictures of bitmap
// files for the picture controls.
#include "planner/controls/CfpBtn.h"

// One button of a toolbar: its caption, its picture and the picture shown while the mouse is
// over it (file names in the toolbar picture folder), and its left edge in pixels.
struct ToolbarButton {
  LPCTSTR caption;
  LPCTSTR picture;
  LPCTSTR rollOverPicture;
  int x;
};

// The folder of the toolbar pictures, below the working folder.
extern const char kToolbarPictureFolder[];

// Moves the toolbar to the page's top-left corner, width pixels wide and 56 high (repainted),
// and sets the control and then each of the buttons up, in order. Nothing happens while the
// toolbar has no window. A picture that cannot be read leaves its button without it.
void SetupPictureToolbar(CfpBtn& toolbar, int width, const ToolbarButton* buttons, int count);

// A picture object of a bitmap file read from disk, for the picture properties; the caller
// releases it. NULL when the file cannot be read (the control is then left without a picture).
// The object holds the bitmap's pixels and does not own the bitmap, which is freed here.
LPDISPATCH LoadPictureFromFile(LPCTSTR path);
