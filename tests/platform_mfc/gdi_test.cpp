// GDI wrappers and DCs: bitmaps from the program's resources, drawing on memory DCs, fonts in
// points, the objects SelectObject hands back; rectangles; file dialogs.
#include <afxdlgs.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <cstdlib>

#include "tests/platform_mfc/mfc_test_res.h"
#include "tests/support/qt_fixture.h"

using namespace qtest_support;

namespace {
// Adds nothing to QtFixture; it only gives these tests a suite name of their own.
class CGdiTest : public QtFixture {};
}  // namespace

TEST_F(CGdiTest, BitmapsFromResourcesDrawOnMemoryDCs) {
  CBitmap bmp;
  ASSERT_TRUE(bmp.LoadBitmap(IDB_TEST));
  BITMAP info = {};
  ASSERT_TRUE(bmp.GetBitmap(&info));
  EXPECT_EQ(info.bmWidth, 6);
  EXPECT_EQ(info.bmHeight, 4);
  CBitmap missing;
  // No bitmap has the id 299, so loading reports failure.
  EXPECT_FALSE(missing.LoadBitmap(299));

  // A client DC without a window covers the whole screen; here it serves only as the model for the
  // compatible objects.
  CClientDC screen(nullptr);
  CDC src, dst;
  ASSERT_TRUE(src.CreateCompatibleDC(&screen));
  ASSERT_TRUE(dst.CreateCompatibleDC(&screen));
  // A new memory DC holds a bitmap of a single pixel, so nothing can be drawn until a larger one
  // is selected into it.
  CBitmap canvas;
  ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 20, 10));
  // The previous bitmaps are kept to be selected back at the end, because a bitmap should not be
  // destroyed while a DC still holds it.
  CBitmap* oldSrc = src.SelectObject(&bmp);
  CBitmap* oldDst = dst.SelectObject(&canvas);
  ASSERT_NE(oldSrc, nullptr);
  dst.FillSolidRect(0, 0, 20, 10, RGB(1, 2, 3));
  EXPECT_EQ(dst.GetBkColor(), RGB(1, 2, 3));  // as the library leaves it
  EXPECT_TRUE(dst.BitBlt(2, 3, 6, 4, &src, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.GetPixel(2, 3), RGB(255, 0, 0));
  // Pixel (7, 6) is offset (5, 3) from the target corner (2, 3), the last pixel of the 6 x 4
  // source.
  EXPECT_EQ(dst.GetPixel(7, 6), RGB(0, 0, 255));
  EXPECT_EQ(dst.GetPixel(0, 0), RGB(1, 2, 3));
  // Doubles the picture from 6 x 4 to 12 x 8. The target reaches to x = 21, but the canvas is 20
  // wide, so the last two columns are cut off.
  EXPECT_TRUE(dst.StretchBlt(10, 0, 12, 8, &src, 0, 0, 6, 4, SRCCOPY));
  EXPECT_EQ(dst.GetPixel(11, 1), RGB(255, 0, 0));
  // Relative to x = 10 this is (9, 7), which halves to source pixel (4, 3).
  EXPECT_EQ(dst.GetPixel(19, 7), RGB(0, 0, 255));

  // the object selected before comes back, and it is the same wrapper for the same handle
  EXPECT_EQ(dst.SelectObject(oldDst), &canvas);
  // The lookup by handle finds the existing wrapper and doesn't create a second one.
  EXPECT_EQ(CBitmap::FromHandle((HBITMAP)bmp.m_hObject), &bmp);
  src.SelectObject(oldSrc);
}

TEST_F(CGdiTest, PointFontsFollowTheResolution) {
  CFont font;
  // The size is given in tenths of a point, so 120 means 12 points.
  ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
  LOGFONT lf = {};
  ASSERT_TRUE(font.GetLogFont(&lf));
  CClientDC screen(nullptr);
  int dpi = screen.GetDeviceCaps(LOGPIXELSY);
  // A point is 1/72 inch, so tenths of a point are divided by 720, and adding 360 rounds to the
  // nearest pixel. At 96 dpi this is (11520 + 360) / 720 = 16, giving -16. The minus sign marks a
  // character height, without the internal leading.
  EXPECT_EQ(lf.lfHeight, -((dpi * 120 + 360) / 720));
  EXPECT_STREQ(lf.lfFaceName, "Arial");

  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CFont* old = mem.SelectObject(&font);
  TEXTMETRIC tm = {};
  EXPECT_TRUE(mem.GetTextMetrics(&tm));
  EXPECT_GT(tm.tmHeight, 0);
  CSize a = mem.GetTextExtent("Telvo");
  CSize b = mem.GetTextExtent(CString("Telvo Telvo"));
  // Exact widths depend on the installed fonts, so only their order is checked.
  EXPECT_GT(b.cx, a.cx);
  // The font must leave the DC before its destructor deletes it.
  mem.SelectObject(old);
}

TEST(CRect, Arithmetic) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  // (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
  EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  // Left and top belong to the rectangle, right and bottom don't.
  EXPECT_FALSE(r.PtInRect(CPoint(110, 70)));
  r.OffsetRect(5, -5);
  EXPECT_EQ(r, CRect(15, 15, 115, 65));
  r.InflateRect(5, 5);
  EXPECT_EQ(r.TopLeft(), CPoint(10, 10));
  // Inflating gave (10, 10, 120, 70). Taking 10 off each side leaves (20, 20, 110, 60), which is
  // 90 x 40.
  r.DeflateRect(10, 10);
  EXPECT_EQ(r.Size(), CSize(90, 40));
  CRect i;
  EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
  EXPECT_EQ(i, CRect(5, 5, 10, 10));
  // The two share only the corner point (10, 10), and since right and bottom are exclusive the
  // intersection is empty.
  EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 10, 20, 20)));
  EXPECT_TRUE(i.IsRectEmpty());
  CRect u;
  u.UnionRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 30));
  EXPECT_EQ(u, CRect(0, 0, 20, 30));
  // Left and right as well as top and bottom are swapped, and NormalizeRect puts them in order.
  CRect n(30, 40, 10, 20);
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(10, 20, 30, 40));
  EXPECT_EQ(CPoint(3, 4) - CPoint(1, 1), CSize(2, 3));
}

namespace {
CString g_lastFilter;
DWORD g_lastIndex = 0;
// Stands in for the user: it records what the dialog was given, supplies a path and accepts with
// TRUE.
BOOL AnswerWith(CFileDialog* dlg, CString& path) {
  // the filter arrives as zero-separated pairs
  g_lastFilter.Empty();
  // Each string ends with a zero and an empty string ends the list, so p jumps over one string and
  // its terminator at a time. The condition also covers a null filter.
  for (const char* p = dlg->m_ofn.lpstrFilter; p && *p; p += std::strlen(p) + 1) {
    g_lastFilter += p;
    g_lastFilter += '|';
  }
  g_lastIndex = dlg->m_ofn.nFilterIndex;
  // Two dots in the name show that only the last part counts as the extension.
  path = "/somewhere/Dbas/Mine.Backup.Tlx";
  return TRUE;
}
// Plays the user who cancels.
BOOL Decline(CFileDialog*, CString&) { return FALSE; }
}  // namespace

TEST_F(CGdiTest, FileDialogAnsweredByTheTestHook) {
  AfxSetFileDialogHook(AnswerWith);
  CFileDialog dlg(FALSE, "Tlx", nullptr, OFN_OVERWRITEPROMPT, "Plov Files (*.Tlx)|*.Tlx|All Files (*.*)|*.*||");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The double bar at the end of the filter closes the list and is no entry, so four strings come
  // back, each followed by one bar.
  EXPECT_EQ(g_lastFilter, "Plov Files (*.Tlx)|*.Tlx|All Files (*.*)|*.*|");
  // Filter indices count from 1.
  EXPECT_EQ(g_lastIndex, 1u);
  EXPECT_EQ(dlg.GetPathName(), "/somewhere/Dbas/Mine.Backup.Tlx");
  EXPECT_EQ(dlg.GetFileName(), "Mine.Backup.Tlx");
  EXPECT_EQ(dlg.GetFileTitle(), "Mine.Backup");
  EXPECT_EQ(dlg.GetFileExt(), "Tlx");

  AfxSetFileDialogHook(Decline);
  CFileDialog open(TRUE);
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  // The hook is global and would otherwise answer the dialogs of later tests, such as the next
  // one, which needs the real dialog.
  AfxSetFileDialogHook(nullptr);
}

TEST_F(CGdiTest, FileDialogStartsInTheMappedFolder) {
  // OFN_FILEMUSTEXIST accepts only an existing file, so it is made first.
  install().write("Dbas/Old.Tlx", "x");
  std::string expected = WinMapPath(".\\Dbas");
  QString seenDir;
  QTimer timer;
  timer.setInterval(30);
  // DoModal blocks in the dialog's own loop, so the timer plays the user: it notes the folder,
  // selects the file and accepts.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* fd = qobject_cast<QFileDialog*>(w);
      if (fd && fd->isVisible()) {
        seenDir = fd->directory().absolutePath();
        fd->selectFile(fd->directory().absoluteFilePath("Old.Tlx"));
        // accept is a protected slot of QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(fd, "accept");
      }
    }
  });
  timer.start();
  CFileDialog dlg(TRUE, "Tlx", nullptr, OFN_FILEMUSTEXIST, "Plov Files (*.Tlx)|*.Tlx||");
  // The constructor has no parameter for the folder; it is set in m_ofn before DoModal reads it.
  dlg.m_ofn.lpstrInitialDir = ".\\Dbas";
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Both sides go through QDir, so a difference in the spelling of the path alone can't fail the
  // test.
  EXPECT_EQ(seenDir.toStdString(), QDir(QString::fromStdString(expected)).absolutePath().toStdString());
  EXPECT_EQ(dlg.GetFileName(), "Old.Tlx");
  EXPECT_EQ(std::string(dlg.GetPathName()), QDir(QString::fromStdString(expected)).absoluteFilePath("Old.Tlx").toStdString());
}
