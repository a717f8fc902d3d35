// Each dialog's picture panel shows the picture its template stores.
#include <afxwin.h>

#include "AskDilg.h"
#include "CnfmDilg.h"
#include "MsgDilg.h"
#include "PassWordDilg.h"
#include "dilg_fixture.h"
#include "resource.h"

using namespace dilgtest;

namespace {

class Pictures : public DilgTest {
 protected:
  // The colour a panel shows a little in from its top-left corner, where the fixture pictures
  // have their fill.
  static COLORREF FillOf(HWND dlg, const QImage& img, int panelId) {
    RECT r = RectIn(dlg, Item(dlg, panelId));
    return PixelAt(img, r.left + (r.right - r.left) * 15 / 100, r.top + (r.bottom - r.top) * 15 / 100);
  }
  std::vector<COLORREF> Shown(CDialog& dlg, const char* caption, const std::vector<int>& panels) {
    std::vector<COLORREF> out;
    WhenShown act(caption, [&](HWND h) {
      PumpFor(100);
      QImage img = Grab(h);
      SavePng(img, "dialog.png");
      if (const char* keep = std::getenv("PLOV_KEEP_GRABS")) img.save(QString(keep) + "/" + caption + ".png");
      for (int id : panels) out.push_back(FillOf(h, img, id));
      ::EndDialog(h, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(act.ran);
    return out;
  }
};

TEST_F(Pictures, EachPanelShowsItsTemplatesPicture) {
  MsgDilg msg;
  msg.SetText("That's not my kind of file!");
  EXPECT_EQ(Shown(msg, "Hang on a sec...", {IDC_DILG_POSTER}), std::vector<COLORREF>{RGB(236, 200, 120)});
  AskDilg ask;
  ask.SetText("This will overwrite your current data!\nDo you wish to save it first?");
  EXPECT_EQ(Shown(ask, "Hang on a sec...", {IDC_DILG_POSTER}), std::vector<COLORREF>{RGB(150, 200, 236)});
  CnfmDilg cnfm;
  cnfm.SetText("You really wanna delete this plan?");
  EXPECT_EQ(Shown(cnfm, "Just checking", {IDC_DILG_POSTER}), std::vector<COLORREF>{RGB(236, 150, 150)});
  PassWordDilg pwd;
  EXPECT_EQ(Shown(pwd, "Telvo's Vrel, Dun Vize Dureraz", {IDC_DILG_POSTER, IDC_DILG_POSTER2}),
            (std::vector<COLORREF>{RGB(170, 220, 170), RGB(220, 200, 240)}));
}

}  // namespace
