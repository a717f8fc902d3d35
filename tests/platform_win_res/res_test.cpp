// The resource runtime over the tables the build compiled from fixture/tests.rc.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "tests/platform_win_dlg/fixture/ids.h"
#include "tests/support/qt_fixture.h"
#include "win_ctl.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {
// Checks that compiled strings, dialogs, bitmaps, icons and accelerators come out of the Win32
// resource calls as the fixture defines them. Lookups go by number and type, some are compared
// with the runtime's own WinFind functions, and pictures are turned into QImage to check size and
// pixels. The module handle is just a non-null number that the tests pass along and do not
// dereference.
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(1); }
}  // namespace

TEST(ResStrings, LoadStringCopiesCutsAndReportsMissing) {
  struct Case {
    UINT id;
    int max;
    const char* want;
    int result;
  };
  // The result counts characters without the terminator, and max includes it: with 6, "Telvo" and
  // a zero fit, and the result is 5. With 1 there is room for the zero alone.
  const Case cases[] = {
      {IDS_APP, 64, "Telvo's Vrel,Dun Vize Dureraz", 29},
      {IDS_APP, 6, "Telvo", 5},  // cut to max-1 and terminated
      {IDS_APP, 1, "", 0},
      {IDS_TITLE, 256, "Telvo's Vrel, Dun Vize Dureraz\n\nPlov", 36},
      {999, 16, "", 0},  // no such string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    char buf[256];
    // Filled with x so that a call that wrote no terminator, or left the buffer alone for a
    // missing string, would fail the comparison.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(LoadStringA(Module(), c.id, buf, c.max), c.result);
    EXPECT_STREQ(buf, c.want);
  }
  // A zero-sized buffer receives the read-only text itself.
  const char* direct = nullptr;
  // With size 0 the buffer argument is taken as the address of a pointer, hence the cast. The
  // returned length tells where the text ends, so the check compares a counted prefix.
  EXPECT_EQ(LoadStringA(nullptr, IDS_APP, reinterpret_cast<LPSTR>(&direct), 0), 29);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(std::strncmp(direct, "Telvo's", 7), 0);
}

TEST(ResFind, TemplatesAndBitmapsThroughFindResource) {
  HRSRC d = FindResourceA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), RT_DIALOG);
  ASSERT_NE(d, nullptr);
  auto* tmpl = static_cast<const WinDialogTemplate*>(LockResource(LoadResource(Module(), d)));
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->id, IDD_CONTROLS);
  EXPECT_EQ(tmpl->cx, 300);
  // The same address, so both routes lead to one table entry and not to a copy.
  EXPECT_EQ(tmpl, WinFindDialog(IDD_CONTROLS));
  EXPECT_EQ(FindResourceA(Module(), "#200", RT_DIALOG), d) << "a \"#id\" name is the number";

  HRSRC b = FindResourceA(Module(), MAKEINTRESOURCEA(IDB_RED), RT_BITMAP);
  ASSERT_NE(b, nullptr);
  auto* dib = static_cast<const BYTE*>(LockResource(LoadResource(Module(), b)));
  // The info header begins with its own size, 40, in little-endian order.
  EXPECT_EQ(dib[0], 40) << "a bitmap resource starts with its info header";
  // The 14 bytes are the file header of a BMP file, which the resource leaves out.
  EXPECT_EQ(SizeofResource(Module(), b), WinFindBitmap(IDB_RED)->size - 14);

  EXPECT_NE(FindResourceA(Module(), MAKEINTRESOURCEA(IDM_MAIN), RT_MENU), nullptr);
  EXPECT_NE(FindResourceA(Module(), MAKEINTRESOURCEA(IDA_MAIN), RT_ACCELERATOR), nullptr);
  EXPECT_EQ(FindResourceA(Module(), MAKEINTRESOURCEA(999), RT_DIALOG), nullptr);
  // The number exists, but as a dialog; type and number must both match.
  EXPECT_EQ(FindResourceA(Module(), MAKEINTRESOURCEA(IDD_CONTROLS), RT_MENU), nullptr);
}

TEST(ResFind, OcxSettingsTravelWithTheTemplate) {
  const WinDlgItemTemplate* poster = WinFindDialogItem(WinFindDialog(IDD_CONTROLS), IDC_POSTER);
  ASSERT_NE(poster, nullptr);
  EXPECT_STREQ(poster->className, "{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}");
  // Must stop here on a mismatch, since the lines below index three entries.
  ASSERT_EQ(poster->propCount, 3);
  EXPECT_EQ(poster->props[0].dispid, 24);
  EXPECT_EQ(poster->props[0].type, WIN_OCX_PICTURE);
  QImage pic = QImage::fromData(poster->props[0].data, int(poster->props[0].size), "BMP");
  EXPECT_EQ(pic.size(), QSize(4, 4));
  EXPECT_EQ(pic.pixelColor(1, 1), QColor(0, 128, 255));
  EXPECT_EQ(poster->props[1].type, WIN_OCX_LONG);
  EXPECT_EQ(COLORREF(poster->props[1].lVal), RGB(90, 90, 90));
  EXPECT_STREQ(poster->props[2].text, "Poster");
}

TEST(ResImages, BitmapAndIconsOfTheModule) {
  HBITMAP bmp = LoadBitmapA(Module(), MAKEINTRESOURCEA(IDB_RED));
  ASSERT_NE(bmp, nullptr);
  QImage img = WinBitmapImage(bmp);
  EXPECT_EQ(img.size(), QSize(12, 8));
  EXPECT_EQ(img.pixelColor(3, 3), QColor(255, 0, 0));
  DeleteObject(bmp);

  HICON icon = LoadIconA(Module(), MAKEINTRESOURCEA(IDI_APP));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(WinIconImage(icon).size(), QSize(32, 32));
  EXPECT_EQ(WinIconImage(icon).pixelColor(5, 5), QColor(0, 200, 0));

  // Asks for another size than the 32 by 32 that LoadIconA gave. The icon is loaded for the
  // caller, who destroys it.
  HANDLE small = LoadImageA(Module(), MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON, 16, 16, 0);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(WinIconImage(HICON(small)).size(), QSize(16, 16));
  DestroyIcon(HICON(small));

  EXPECT_EQ(LoadBitmapA(Module(), MAKEINTRESOURCEA(999)), nullptr);
}

TEST(ResAccel, TableEntriesAndSharing) {
  HACCEL a = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDA_MAIN));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDA_MAIN)), a) << "the module's table is shared";
  EXPECT_EQ(LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(999)), nullptr);
  ACCEL own[] = {{FVIRTKEY | FCONTROL, 'Q', 7}};
  HACCEL b = CreateAcceleratorTableA(own, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(DestroyAcceleratorTable(b));
  // The first call ended the table, so a second one must report failure.
  EXPECT_FALSE(DestroyAcceleratorTable(b));
}
