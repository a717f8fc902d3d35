// The letterheads, one page each with its picture where its item places it, from the calendar's
// menu and the other pages'; the calendar again after one; pages whose picture is missing.
#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/planner_print/print_fixture.h"

using namespace printtest;

namespace {

const int kDpi = 100;  // pages are read back at this resolution

struct Head {
  UINT id;
  const char* picture;
  bool quarter;  // placed a quarter of the page in
};
const Head kHeads[] = {
    {ID_LETTERHEAD_TELVO, "Telvo.bmp", false},
    {ID_LETTERHEAD_MIRT, "Mirt.bmp", false},
    {ID_LETTERHEAD_QRB, "QRB.bmp", true},
    {ID_LETTERHEAD_GRELK, "Grelk.bmp", true},
};

class LetterHeads : public PrintTest {
 protected:
  // Shows a month (yyyymmdd of a day in it) on the calendar the other pages print through.
  void ShowMonth(long yyyymmdd) {
    Cald()->m_Calendar.SetProp24(std::to_string(yyyymmdd).c_str());
    PumpFor(10);
  }
  int Px(double pt) const { return int(pt * kDpi / 72 + 0.5); }
  // What is not white on a page above its footer line.
  Ink Picture(const PdfDoc& doc) {
    QImage img = RenderPdfPage(doc.path, 1, kDpi);
    const PdfWord* footer = doc.Find("Page", 1);
    int bottom = footer ? Px(footer->yMin) - 1 : img.height();
    return InkIn(img, 0, 0, img.width(), bottom, kWhite);
  }
  // The letterhead's picture at x (0 or a quarter of the page) at the top, as wide as it is at
  // 96 dots per inch or as the page from x lets it be: where what is not white in it falls.
  void ExpectPlaced(const PdfDoc& doc, const Head& h) {
    Ink ink = Picture(doc);
    ASSERT_FALSE(ink.empty()) << "the picture is on the page";
    QImage pic(QString::fromStdString(std::string(PLOV_MEDIA_DIR) + "/Elements/BMPs/Print/" + h.picture));
    ASSERT_FALSE(pic.isNull());
    Ink own = InkIn(pic, 0, 0, -1, -1, kWhite);
    int x = h.quarter ? paper.width / 4 : 0;
    double natural = pic.width() * paper.dpi / 96.0;
    double scale = std::min(1.0, (paper.width - x) / natural) * paper.dpi / 96.0;  // device px per picture px
    EXPECT_NEAR(ink.left, Px(paper.PtX(int(x + own.left * scale))), 2);
    EXPECT_NEAR(ink.right, Px(paper.PtX(int(x + (own.right + 1) * scale))), 2);
    EXPECT_NEAR(ink.top, Px(paper.PtY(int(own.top * scale))), 2);
    EXPECT_NEAR(ink.bottom, Px(paper.PtY(int((own.bottom + 1) * scale))), 2);
  }
  static constexpr int kWhite = 245;
  // Elements as the installation has it, but without the printed pages' pictures.
  void WithoutPrintPictures() {
    std::filesystem::remove(install().path("Elements"));
    const std::string media = std::string(PLOV_MEDIA_DIR) + "/Elements";
    for (const auto& e : std::filesystem::directory_iterator(media + "/BMPs")) {
      if (e.path().filename() == "Print") continue;
      install().mkdirs("Elements/BMPs");
      std::filesystem::create_symlink(e.path(), install().path("Elements/BMPs/" + e.path().filename().string()));
    }
    for (const auto& e : std::filesystem::directory_iterator(media))
      if (e.path().filename() != "BMPs")
        std::filesystem::create_symlink(e.path(), install().path("Elements/" + e.path().filename().string()));
    install().mkdirs("Elements/BMPs/Print");
  }
};

TEST_F(LetterHeads, EachPrintsOnePageWithItsPictureWhereItsItemPlacesIt) {
  Open();
  for (const Head& h : kHeads) {
    SCOPED_TRACE(h.picture);
    Command(h.id);
    PdfDoc doc = LastJob();
    ASSERT_EQ(doc.pages, 1);
    EXPECT_EQ(doc.Words(1), "Page 1");
    ExpectPlaced(doc, h);
  }
  // "Print Calendar" after a letterhead prints the calendar.
  ShowMonth(20000305);
  Command(ID_PRINT_CALD);
  PdfDoc doc = LastJob();
  EXPECT_NE(doc.pageText[0].find("Task Description"), std::string::npos);
  EXPECT_NE(doc.pageText[0].find("March"), std::string::npos);
}

// The address book's page names them differently; they print the same letterheads.
TEST_F(LetterHeads, TheOtherPagesPrintThemThroughTheCalendar) {
  Open();
  Command(ID_FRAME_ADBK);
  ASSERT_TRUE(Frame()->GetActiveView()->IsKindOf(RUNTIME_CLASS(VuskCntlAdBkView)));
  for (const Head& h : kHeads) {
    SCOPED_TRACE(h.picture);
    Command(h.id);
    PdfDoc doc = LastJob();
    ASSERT_EQ(doc.pages, 1);
    EXPECT_EQ(doc.Words(1), "Page 1");
    ExpectPlaced(doc, h);
  }
  Command(ID_PRINT_CALD);
  EXPECT_NE(LastJob().pageText[0].find("Due Date"), std::string::npos);
}

TEST_F(LetterHeads, AMissingPicturePrintsThePageWithoutIt) {
  WithoutPrintPictures();
  Open();
  Command(ID_LETTERHEAD_QRB);
  PdfDoc doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  EXPECT_EQ(doc.Words(1), "Page 1");
  EXPECT_TRUE(Picture(doc).empty());
  // The address book's heading likewise: its cards print without it.
  Exec("INSERT INTO [Address] ([Last Name], [First Name]) VALUES ('Brown', 'Ann')");
  Command(ID_FRAME_ADBK);
  Command(ID_PRINT_ADBK);
  doc = LastJob();
  ASSERT_EQ(doc.pages, 1);
  const PdfWord* name = doc.Find("Brown,", 1);
  ASSERT_NE(name, nullptr);
  QImage img = RenderPdfPage(doc.path, 1, kDpi);
  EXPECT_TRUE(InkIn(img, 0, 0, img.width(), Px(name->yMin) - 1).empty()) << "nothing above the first card";
}

}  // namespace
