#pragma once
// What the pages' layout tests share: a control's place by the page's size, the placeholder
// picture it shows, and the check that a grab of the page shows each picture in its place
// wherever no control above it covers it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace plovtest {

struct PagePlace {
  int id;
  const char* file;  // below Elements/BMPs of the placeholder media, or nullptr
  std::function<CRect(int W, int H)> rect;
  bool stretched = false;  // the layout's size differs from the picture's
};

inline CRect PlaceRect(int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); }

inline QImage MediaPicture(const std::string& mediaDir, const char* file) {
  QImage img(QString::fromStdString(mediaDir + "/Elements/BMPs/" + file));
  return img.convertToFormat(QImage::Format_RGB32);
}

inline bool NearColor(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A control's rectangle in the page's client coordinates.
inline CRect ControlRect(CWnd* page, int id) {
  CRect r;
  HWND h = ::GetDlgItem(page->m_hWnd, id);
  EXPECT_NE(h, nullptr) << id;
  ::GetWindowRect(h, &r);
  page->ScreenToClient(&r);
  return r;
}

// The places in the template's order from the top control down, so a control is covered only
// by those before it and by the rectangles in above (the toolbar's band, say).
inline void ExpectPicturesInPlace(const QImage& page, const std::string& mediaDir, const std::vector<PagePlace>& places,
                                  int W, int H, std::vector<CRect> above) {
  for (const PagePlace& p : places) {
    CRect r = p.rect(W, H);
    if (p.file && !r.IsRectEmpty()) {
      SCOPED_TRACE(p.file);
      QImage want = MediaPicture(mediaDir, p.file);
      ASSERT_FALSE(want.isNull());
      if (p.stretched) want = want.scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      ASSERT_EQ(want.size(), QSize(r.Width(), r.Height())) << "the picture is made for its place";
      int seen = 0, same = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          bool covered = false;
          for (const CRect& a : above) covered = covered || a.PtInRect(CPoint(x, y));
          if (covered) continue;
          ++seen;
          if (NearColor(page.pixel(x, y), want.pixel(x - r.left, y - r.top), p.stretched ? 40 : 6)) ++same;
        }
      if (seen > 0) EXPECT_GE(same, seen * (p.stretched ? 85 : 97) / 100) << same << " of " << seen << " pixels";
    }
    above.push_back(r);
  }
}

}  // namespace plovtest
