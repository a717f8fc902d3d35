/*
 * Sets up a picture toolbar: first the control as a whole, then one pass of property calls for
 * each button. Each pass turns the button's file names into picture objects, hands them to the
 * control and releases its own references. A missing name or a failed load comes through as a null
 * picture, and the pass carries on.
 */
#include "planner/controls/ToolbarSetup.h"

#include <string>

const char kToolbarPictureFolder[] = ".\\Elements\\BMPs\\TBARBMPS\\";

LPDISPATCH LoadPictureFromFile(LPCTSTR path) {
  if (!path) return nullptr;
  // With LR_LOADFROMFILE the name is a file path, and the zero sizes keep the bitmap's own width
  // and height.
  HBITMAP bitmap = (HBITMAP)LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (!bitmap) return nullptr;
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  desc.picType = PICTYPE_BITMAP;
  desc.bmp.hbitmap = bitmap;
  desc.bmp.hpal = nullptr;
  LPDISPATCH picture = nullptr;
  // A failure ends in null, so the caller gets either nothing or one reference to release.
  if (FAILED(OleCreatePictureIndirect(&desc, IID_IDispatch, FALSE, (LPVOID*)&picture))) picture = nullptr;
  // The picture took the pixels; the bitmap itself is needed no more.
  DeleteObject(bitmap);
  return picture;
}

static LPDISPATCH ToolbarPicture(LPCTSTR name) {
  // An empty name would otherwise ask for the folder itself, and a null one cannot be appended to
  // a string.
  if (!name || !*name) return nullptr;
  std::string path = std::string(kToolbarPictureFolder) + name;
  return LoadPictureFromFile(path.c_str());
}

void SetupPictureToolbar(CfpBtn& bar, int width, const ToolbarButton* buttons, int count) {
  if (!bar.GetSafeHwnd()) return;
  bar.MoveWindow(0, 0, width, 56, TRUE);
  bar.SetAutoSize(1);
  bar.SetBackColor(RGB(90, 90, 90));
  bar.SetProp41(FALSE);
  bar.SetBorderWidth(0);
  bar.SetProp65(2);
  bar.SetProp72(1);
  bar.SetProp34(2);
  bar.SetText("");
  bar.SetProp42(0);
  bar.SetProp92(3);
  bar.SetProp67(0);
  bar.SetProp111(FALSE);
  bar.SetProp54(2.0f);
  bar.SetProp103(1);
  bar.SetProp86(1);
  bar.SetBorderWidth(0);
  bar.SetProp44(RGB(64, 64, 64));
  bar.SetProp43(RGB(255, 255, 255));
  for (int i = 0; buttons && i < count; ++i) {
    const ToolbarButton& b = buttons[i];
    // The setters take no button argument, so this number ties the calls below to a button and has
    // to come first: buttons[0] gives 1, buttons[1] gives 2. The control-wide calls above ran with
    // 0.
    bar.SetProp67(short(i + 1));
    bar.SetProp51(float(b.x));
    bar.SetProp52(2.0f);
    bar.SetProp53(52.0f);
    bar.SetProp54(54.0f);
    bar.SetProp57(2);
    bar.SetProp117(8.0f);
    bar.SetForeColor(RGB(255, 255, 255));
    bar.SetText(b.caption ? b.caption : "");
    LPDISPATCH picture = ToolbarPicture(b.picture);
    bar.SetPicture(picture);
    if (picture) picture->Release();
    LPDISPATCH rollOver = ToolbarPicture(b.rollOverPicture);
    bar.SetProp91(rollOver);
    if (rollOver) rollOver->Release();
    bar.SetProp59(3);
    bar.SetProp81(0);
    bar.SetProp34(1);
    bar.SetProp37(-2.0f);
    bar.SetProp36(-2.0f);
    bar.SetProp115(TRUE);
    bar.SetBackColor(RGB(90, 90, 90));
    bar.SetProp86(1);
    bar.SetProp34(2);
    // These two colours are the reverse of the pair set before the loop.
    bar.SetProp44(RGB(255, 255, 255));
    bar.SetProp43(RGB(64, 64, 64));
  }
}
