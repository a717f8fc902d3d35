// Pictures read from bitmap files are decoded once and shared while they are shown: the same
// pixels for every load of an unchanged file, a changed or replaced file read again, a
// picture drawn on changing nobody else's, and nothing kept once nobody shows it.
#include <fcntl.h>
#include <sys/stat.h>

#include <QImage>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/crt/crt_time.h"
#include "platform/win/gdi/gdi_picture_cache.h"
#include "tests/support/qt_fixture.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

class PictureCache : public QtFixture {
 protected:
  // A w x h BMP file of one colour, its time an hour ago (as an installed picture's is).
  void Write(const std::string& name, QRgb colour, int w = 6, int h = 4, bool aged = true) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    std::string path = install().path(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(img.save(QString::fromStdString(path), "BMP"));
    if (aged) Age(name);
  }
  void Age(const std::string& name) {
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    t[1] = t[0];
    ASSERT_EQ(utimensat(AT_FDCWD, install().path(name).c_str(), t, 0), 0);
  }
  static HBITMAP Load(const char* name) { return HBITMAP(LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)); }
  static COLORREF PixelOf(HBITMAP bm, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }
};

TEST_F(PictureCache, AnUnchangedFileGivesTheSamePixelsHeldOnce) {
  // Whatever day the program's clock was set to: files are dated by the system's.
  crt::set_time(crt::local_moment(2000, 3, 5));
  struct ClockBack {
    ~ClockBack() { crt::set_time_from_system(); }
  } back;
  const size_t before = wingdi::KeptPictureCount();
  Write("Elements/BMPs/ring.bmp", qRgb(200, 30, 40));
  HBITMAP a = Load(".\\elements\\bmps\\RING.bmp");
  ASSERT_TRUE(a);
  QImage first = WinBitmapImage(a);
  HBITMAP b = Load(".\\Elements\\BMPs\\ring.bmp");
  ASSERT_TRUE(b);
  QImage second = WinBitmapImage(b);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.constBits(), second.constBits()) << "one decoded copy";
  EXPECT_EQ(first.pixel(3, 2), qRgb(200, 30, 40));
  EXPECT_EQ(first.pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(PixelOf(b, 3, 2), RGB(200, 30, 40));
  // One taken for later, as the picture controls take theirs, shares it too.
  std::function<QImage()> later = WinBitmapImageLater(b);
  EXPECT_EQ(later().constBits(), first.constBits());
  EXPECT_EQ(wingdi::KeptPictureCount(), before + 1);

  // Nothing is kept once nobody shows it.
  DeleteObject(a);
  DeleteObject(b);
  first = second = QImage();
  EXPECT_EQ(wingdi::KeptPictureCount(), before + 1) << "still held for later";
  later = nullptr;
  EXPECT_EQ(wingdi::KeptPictureCount(), before);
}

TEST_F(PictureCache, AChangedOrReplacedFileIsReadAgain) {
  Write("pic.bmp", qRgb(10, 200, 10));
  HBITMAP old = Load("pic.bmp");
  ASSERT_TRUE(old);
  EXPECT_EQ(PixelOf(old, 2, 2), RGB(10, 200, 10));

  // Rewritten in place, the same size.
  Write("pic.bmp", qRgb(10, 10, 200), 6, 4, /*aged=*/false);
  HBITMAP now = Load("pic.bmp");
  ASSERT_TRUE(now);
  EXPECT_EQ(PixelOf(now, 2, 2), RGB(10, 10, 200));
  EXPECT_EQ(PixelOf(old, 2, 2), RGB(10, 200, 10)) << "a picture keeps what it showed";
  // Written again at once: no stale pixels even within one tick of the clock.
  Write("pic.bmp", qRgb(90, 90, 90), 6, 4, /*aged=*/false);
  HBITMAP again = Load("pic.bmp");
  EXPECT_EQ(PixelOf(again, 2, 2), RGB(90, 90, 90));
  DeleteObject(again);

  // Another file put in its place, with the same size and time.
  Age("pic.bmp");
  HBITMAP kept = Load("pic.bmp");
  EXPECT_EQ(PixelOf(kept, 2, 2), RGB(90, 90, 90));
  // Written over in place and given back its old time, as a copy that keeps times does.
  {
    struct stat was;
    ASSERT_EQ(stat(install().path("pic.bmp").c_str(), &was), 0);
    Write("pic.bmp", qRgb(70, 0, 70), 6, 4, /*aged=*/false);
    struct timespec back[2] = {was.st_mtim, was.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, install().path("pic.bmp").c_str(), back, 0), 0);
    HBITMAP copied = Load("pic.bmp");
    EXPECT_EQ(PixelOf(copied, 2, 2), RGB(70, 0, 70));
    DeleteObject(copied);
    Write("pic.bmp", qRgb(90, 90, 90));
  }
  Write("other.bmp", qRgb(250, 250, 0));
  struct stat st;
  ASSERT_EQ(stat(install().path("pic.bmp").c_str(), &st), 0);
  struct timespec same[2] = {st.st_mtim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, install().path("other.bmp").c_str(), same, 0), 0);
  ASSERT_EQ(std::rename(install().path("other.bmp").c_str(), install().path("pic.bmp").c_str()), 0);
  HBITMAP replaced = Load("pic.bmp");
  EXPECT_EQ(PixelOf(replaced, 2, 2), RGB(250, 250, 0));
  EXPECT_EQ(PixelOf(kept, 2, 2), RGB(90, 90, 90));

  // Another size, and a file gone.
  Write("pic.bmp", qRgb(1, 1, 1), 9, 5);
  HBITMAP bigger = Load("pic.bmp");
  BITMAP info;
  ASSERT_NE(GetObjectA(bigger, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 9);
  std::filesystem::remove(install().path("pic.bmp"));
  EXPECT_EQ(Load("pic.bmp"), nullptr);
  for (HBITMAP bm : {old, now, kept, replaced, bigger}) DeleteObject(bm);
}

TEST_F(PictureCache, DrawingOnAPictureChangesOnlyThatOne) {
  Write("tile.bmp", qRgb(0, 120, 0));
  HBITMAP drawn = Load("tile.bmp");
  HBITMAP other = Load("tile.bmp");
  QImage shown = WinBitmapImage(other);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, drawn);
  RECT r{0, 0, 6, 4};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &r, red);
  SetPixel(dc, 5, 3, RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(red);
  EXPECT_EQ(PixelOf(other, 2, 2), RGB(0, 120, 0));
  EXPECT_EQ(shown.pixel(5, 3), qRgb(0, 120, 0));
  HBITMAP fresh = Load("tile.bmp");
  EXPECT_EQ(PixelOf(fresh, 2, 2), RGB(0, 120, 0));
  EXPECT_EQ(PixelOf(fresh, 5, 3), RGB(0, 120, 0));

  // Changing a picture's own pixels, as a copy of its image, leaves the file's alone.
  QImage mine = WinBitmapImage(fresh);
  mine.setPixel(1, 1, qRgb(9, 9, 9));
  EXPECT_EQ(PixelOf(fresh, 1, 1), RGB(0, 120, 0));
  HBITMAP last = Load("tile.bmp");
  EXPECT_EQ(WinBitmapImage(last).pixel(1, 1), qRgb(0, 120, 0));
  for (HBITMAP bm : {drawn, other, fresh, last}) DeleteObject(bm);
}

// A shared picture handed in to be kept for another file is copied, not shared twice.
TEST_F(PictureCache, ASharedPictureKeptForAnotherFileIsCopied) {
  Write("a.bmp", qRgb(5, 6, 7));
  Write("b.bmp", qRgb(5, 6, 7));
  HBITMAP a = Load("a.bmp");
  QImage shown = WinBitmapImage(a);
  wingdi::FileStamp stampA, stamp;
  // Kept by the path it was loaded by, here below the working folder.
  ASSERT_TRUE(wingdi::StampOfFile("a.bmp", &stampA));
  ASSERT_TRUE(wingdi::StampOfFile("b.bmp", &stamp));
  // Handed over as the only holder of its view, which goes while it is kept.
  QImage kept = wingdi::KeepPicture("b.bmp", stamp, wingdi::KeptPicture("a.bmp", stampA));
  EXPECT_EQ(kept, shown);
  EXPECT_NE(kept.constBits(), shown.constBits());
  EXPECT_EQ(wingdi::KeptPicture("b.bmp", stamp).constBits(), kept.constBits());
  HBITMAP b = Load("b.bmp");
  EXPECT_EQ(WinBitmapImage(b).constBits(), kept.constBits());
  DeleteObject(b);
  DeleteObject(a);
}

}  // namespace
