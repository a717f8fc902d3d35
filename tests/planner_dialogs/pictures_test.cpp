// Each dialog's picture panel shows the picture its template stores.
#include <afxwin.h>

#include <QImage>

#include <cstdlib>
#include <utility>

#include "planner/dialogs/AskDilg.h"
#include "planner/dialogs/CnfmDilg.h"
#include "planner/dialogs/MsgDilg.h"
#include "planner/dialogs/PassWordDilg.h"
#include "tests/planner_dialogs/dilg_fixture.h"
#include "planner/res/resource.h"

using namespace dilgtest;

namespace {

// Opens each dialog for real, grabs its window and measures every picture panel against the bitmap
// file it is meant to show. Shown gathers one distance per panel from inside the modal loop, and
// the test holds each against a single limit.
class Pictures : public DilgTest {
 protected:
  // How far, on average per colour channel, a panel's pixels lie from the picture file stretched
  // to the panel: the panel shows that picture when this is small (another picture is far off).
  static double DistanceFrom(HWND dlg, const QImage& img, int panelId, const char* file) {
    RECT r = RectIn(dlg, Item(dlg, panelId));
    QImage shown = img.copy(r.left, r.top, r.right - r.left, r.bottom - r.top).convertToFormat(QImage::Format_RGB32);
    QImage want(QString(PLOV_MEDIA_RES_DIR) + "/" + file);
    EXPECT_FALSE(want.isNull()) << file;
    // Far above the limit, so a missing file or an empty panel fails, and the division below never
    // meets a size of zero.
    if (want.isNull() || shown.isNull()) return 1e9;
    // Stretched without keeping its proportions, and to the panel's exact size, so that the pixels
    // can be compared one to one.
    want = want.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        QRgb a = shown.pixel(x, y), b = want.pixel(x, y);
        sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      }
    // Three channels per pixel: equal pictures give 0, and black against white gives 255.
    return sum / (3.0 * shown.width() * shown.height());
  }
  std::vector<double> Shown(CDialog& dlg, const char* caption, const std::vector<std::pair<int, const char*>>& panels) {
    std::vector<double> out;
    WhenShown act(caption, [&](HWND h) {
      PumpFor(100);
      QImage img = Grab(h);
      SavePng(img, "dialog.png");
      if (const char* keep = std::getenv("PLOV_KEEP_GRABS")) img.save(QString(keep) + "/" + caption + ".png");
      for (const auto& p : panels) out.push_back(DistanceFrom(h, img, p.first, p.second));
      ::EndDialog(h, IDCANCEL);
    });
    dlg.DoModal();
    // If the callback did not run, the list is empty and the caller's loop checks nothing, so the
    // failure has to be raised here.
    EXPECT_TRUE(act.ran);
    return out;
  }
};

// Above zero because the dialog's own stretching need not give the same pixels as Qt's smooth
// scaling.
constexpr double kSamePicture = 12.0;

TEST_F(Pictures, EachPanelShowsItsTemplatesPicture) {
  MsgDilg msg;
  msg.SetText("That's not my kind of file!");
  for (double d : Shown(msg, "Hang on a sec...", {{IDC_DILG_POSTER, "gate/msg_poster.bmp"}})) EXPECT_LT(d, kSamePicture);
  AskDilg ask;
  ask.SetText("This will overwrite your current data!\nDo you wish to save it first?");
  for (double d : Shown(ask, "Hang on a sec...", {{IDC_DILG_POSTER, "gate/ask_poster.bmp"}})) EXPECT_LT(d, kSamePicture);
  CnfmDilg cnfm;
  cnfm.SetText("You really wanna delete this plan?");
  for (double d : Shown(cnfm, "Just checking", {{IDC_DILG_POSTER, "gate/cnfm_poster.bmp"}})) EXPECT_LT(d, kSamePicture);
  PassWordDilg pwd;
  for (double d : Shown(pwd, "Telvo's Vrel, Dun Vize Dureraz",
                        {{IDC_DILG_POSTER, "gate/password_left.bmp"}, {IDC_DILG_POSTER2, "gate/password_right.bmp"}}))
    EXPECT_LT(d, kSamePicture);
}

}  // namespace
