// Fonts: logical fonts to Qt fonts (the platform's faces map to the Liberation families),
// font resources, text metrics.
#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "platform/win/gdi/gdi_internal.h"
#include "win_file.h"

namespace wingdi {

namespace {

// Reads at most LF_FACESIZE characters, so a name that fills the array without a terminator is not
// overrun. Only ASCII letters are folded, which is enough to match the lower-case tables in
// FaceFor.
std::string LowerFace(const char* face) {
  std::string s;
  for (int i = 0; i < LF_FACESIZE && face[i]; ++i) {
    char c = face[i];
    s += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  return s;
}

// Both caches depend on which families are installed: a remembered miss, or a font built on a
// substitute face, goes stale once a font file is loaded. ForgetFamilies therefore empties them
// together.
std::map<QString, bool> g_familyCache;
std::map<std::string, QFont> g_fontCache;

// Misses are cached as well as hits, so an absent face costs only one walk through the font
// database until ForgetFamilies runs.
bool KnownFamily(const QString& family) {
  std::map<QString, bool>& cache = g_familyCache;
  auto it = cache.find(family.toLower());
  if (it != cache.end()) return it->second;
  bool found = false;
  for (const QString& f : QFontDatabase::families())
    if (f.compare(family, Qt::CaseInsensitive) == 0) found = true;
  cache[family.toLower()] = found;
  return found;
}

// Ascent plus descent per pixel of em for a family, to size fonts given by cell height.
double CellRatio(const QFont& f) {
  static std::map<QString, double> cache;
  QString key = f.family() + (f.bold() ? "/b" : "") + (f.italic() ? "/i" : "");
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont probe(f);
  // Measuring at a large size keeps rounding small in the ratio. Ascent 180 and descent 50 give
  // 230 / 200 = 1.15.
  probe.setPixelSize(200);
  QFontMetricsF fm(probe);
  double r = (fm.ascent() + fm.descent()) / 200.0;
  // MakeQFont divides by this ratio, so a font reporting no usable metrics gets a plausible value
  // instead of one near zero.
  if (r <= 0.1) r = 1.15;
  cache[key] = r;
  return r;
}

}  // namespace

void ForgetFamilies() {
  g_familyCache.clear();
  g_fontCache.clear();
}

// The alias tables are tried before the installed families, so "Arial" gives Liberation Sans even
// where a real Arial exists. An unlisted name is used if installed; otherwise the pitch and family
// bits decide.
QString FaceFor(const LOGFONTA& lf) {
  std::string face = LowerFace(lf.lfFaceName);
  static const char* const sans[] = {"arial", "ms sans serif", "ms shell dlg", "ms shell dlg 2", "helvetica",
                                     "tahoma", "verdana", "system", "microsoft sans serif", "segoe ui",
                                     "small fonts", "ms dialog", "arial black", "comic sans ms", "trebuchet ms"};
  static const char* const serif[] = {"times new roman", "times", "ms serif", "roman", "georgia", "book antiqua"};
  static const char* const mono[] = {"courier new", "courier", "fixedsys", "terminal", "lucida console",
                                     "consolas"};
  if (face == "arial narrow") return QStringLiteral("Liberation Sans Narrow");
  for (const char* s : sans)
    if (face == s) return QStringLiteral("Liberation Sans");
  for (const char* s : serif)
    if (face == s) return QStringLiteral("Liberation Serif");
  for (const char* s : mono)
    if (face == s) return QStringLiteral("Liberation Mono");
  if (face.empty()) {
    // The high four bits hold the family and the low two the pitch. FF_ROMAN is tested first, so a
    // fixed-pitch roman request still gets the serif face.
    int family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN) return QStringLiteral("Liberation Serif");
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Sans");
  }
  QString q = WinQString(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
  if (KnownFamily(q)) return q;
  int family = lf.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return QStringLiteral("Liberation Serif");
  if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) return QStringLiteral("Liberation Mono");
  return QStringLiteral("Liberation Sans");
}

// scaleY turns logical heights into pixels; defaultScale matters only when lfHeight is 0. Family,
// weight and italic must be set before the height is worked out, because CellRatio measures the
// font as built so far.
QFont MakeQFont(const LOGFONTA& lf, double scaleY, double defaultScale) {
  QFont f(FaceFor(lf));
  // Zero or negative means normal weight. Other values are clamped, so 50 becomes 100 and 1000
  // becomes 900.
  int w = lf.lfWeight <= 0 ? 400 : int(lf.lfWeight);
  if (w < 100) w = 100;
  if (w > 900) w = 900;
  f.setWeight(QFont::Weight(w));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  f.setKerning(false);
  if (lf.lfQuality == NONANTIALIASED_QUALITY) f.setStyleStrategy(QFont::NoAntialias);
  double h = std::fabs(double(lf.lfHeight) * scaleY);
  int px;
  // A negative height is the em size and is used directly; a positive one is the cell height and
  // is divided by the cell ratio. At scale 2 and ratio 1.2, -12 gives 24 pixels and +12 gives 20.
  // Zero asks for a default cell of 16 units.
  if (lf.lfHeight == 0)
    px = int(std::lround(16 * std::fabs(scaleY) * defaultScale / CellRatio(f)));
  else if (lf.lfHeight < 0)
    px = int(std::lround(h));
  else
    px = int(std::lround(h / CellRatio(f)));
  f.setPixelSize(px < 1 ? 1 : px);
  // The average width depends on the pixel size, so this must follow setPixelSize. A natural
  // average of 8 and a wanted 12 give a stretch of 150 percent.
  if (lf.lfWidth != 0) {
    QFontMetricsF fm(f);
    double avg = fm.averageCharWidth();
    double want = std::fabs(double(lf.lfWidth) * scaleY);
    if (avg > 0) {
      int stretch = int(std::lround(100.0 * want / avg));
      if (stretch < 1) stretch = 1;
      if (stretch > 4000) stretch = 4000;
      f.setStretch(stretch);
    }
  }
  return f;
}

// Falls back to the system font when the DC holds no valid font. The reference points into the
// Font object, so it must not outlive that object.
const LOGFONTA& DCLogFont(const DC* dc) {
  Font* f = GetAs<Font>(dc->st.font, Kind::Font);
  if (!f) f = GetAs<Font>(Stock(SYSTEM_FONT), Kind::Font);
  return f->lf;
}

QFont DCFont(const DC* dc) {
  std::map<std::string, QFont>& cache = g_fontCache;
  const LOGFONTA& lf = DCLogFont(dc);
  double sy = std::fabs(ScaleY(dc));
  // A printer realises the stock fonts and the font mapper's default height at its own
  // resolution, so its text keeps the size it has on the screen.
  double res = DeviceDpiY(dc) / 96.0;
  Font* font = GetAs<Font>(dc->st.font, Kind::Font);
  bool stock = !font || font->stock;
  // Resolution enters through only one of the two factors, or it would count twice. At 600 dpi and
  // sy 1, res is 6.25, and a zero height comes to a 100-pixel cell either way.
  double scale = stock ? sy * res : sy;
  double zero = stock ? 1.0 : res;
  // The key is the raw bytes of the LOGFONTA and both factors. Stray bytes after the face name's
  // terminator can only cause an extra entry, not a wrong match.
  std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
  key.append(reinterpret_cast<const char*>(&scale), sizeof scale);
  key.append(reinterpret_cast<const char*>(&zero), sizeof zero);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont f = MakeQFont(lf, scale, zero);
  // Bounds the cache by dropping everything before the insert; later calls simply rebuild their
  // fonts.
  if (cache.size() > 512) cache.clear();
  cache[key] = f;
  return f;
}

}  // namespace wingdi

using namespace wingdi;

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  auto* f = new Font();
  f->lf = *lf;
  // Ensures the stored name is terminated whatever the caller passed.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return HFONT(Add(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Testing for nonzero matters: a bare cast to BYTE would turn 0x100 into 0.
  lf.lfItalic = BYTE(italic ? 1 : 0);
  lf.lfUnderline = BYTE(underline ? 1 : 0);
  lf.lfStrikeOut = BYTE(strikeOut ? 1 : 0);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  // The struct starts zeroed, so the copy stays terminated. A null face leaves the name empty, and
  // FaceFor then chooses by pitch and family.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// Converts without a DC, so heights are taken as pixels at scale 1. An invalid handle gives the
// default GUI font.
QFont WinQFont(HFONT font) {
  Font* f = GetAs<Font>(HGDIOBJ(font), Kind::Font);
  if (!f) f = GetAs<Font>(Stock(DEFAULT_GUI_FONT), Kind::Font);
  return MakeQFont(f->lf, 1.0);
}

// ---------------------------------------------------------------- font resources

namespace {
// One loaded font file: Qt's application font id and the number of adds not yet matched by a
// remove.
struct FontFile {
  int id;
  int refs;
};
std::map<std::string, FontFile>& FontFiles() {
  static std::map<std::string, FontFile> m;
  return m;
}
// Add and remove both build their key here, so the same name finds the same entry. A path with no
// mapping is used as given.
std::string MappedFontPath(LPCSTR file) {
  if (!file || !*file) return std::string();
  std::string mapped = WinMapPath(file);
  return mapped.empty() ? std::string(file) : mapped;
}
}  // namespace

// Returns the number of families in the file, or 0 on failure. Adding a loaded file again only
// raises its count.
int AddFontResourceA(LPCSTR file) {
  std::string path = MappedFontPath(file);
  if (path.empty()) return 0;
  auto& files = FontFiles();
  auto it = files.find(path);
  if (it != files.end()) {
    it->second.refs++;
    return int(QFontDatabase::applicationFontFamilies(it->second.id).size());
  }
  int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(path.c_str()));
  if (id < 0) return 0;
  files[path] = FontFile{id, 1};
  ForgetFamilies();
  return int(QFontDatabase::applicationFontFamilies(id).size());
}

BOOL RemoveFontResourceA(LPCSTR file) {
  std::string path = MappedFontPath(file);
  auto& files = FontFiles();
  auto it = files.find(path);
  if (it == files.end()) return FALSE;
  // Qt unloads the font only when the last reference goes, and the caches are dropped because they
  // may still name its families.
  if (--it->second.refs == 0) {
    QFontDatabase::removeApplicationFont(it->second.id);
    files.erase(it);
    ForgetFamilies();
  }
  return TRUE;
}

int AddFontResourceExA(LPCSTR file, DWORD, PVOID) { return AddFontResourceA(file); }
BOOL RemoveFontResourceExA(LPCSTR file, DWORD, PVOID) { return RemoveFontResourceA(file); }

// ---------------------------------------------------------------- metrics

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  // Qualified to reach the lookup that takes an HDC, not the Win32 GetDC that takes a window.
  DC* dc = wingdi::GetDC(hdc);
  if (!dc || !tm) return FALSE;
  const LOGFONTA& lf = DCLogFont(dc);
  QFont f = DCFont(dc);
  QFontMetricsF fm(f);
  // The font is measured in device pixels, while callers expect logical units, so results are
  // divided by these scales. A zero scale is replaced by 1 to avoid dividing by zero.
  double sy = std::fabs(ScaleY(dc)), sx = std::fabs(ScaleX(dc));
  if (sy == 0) sy = 1;
  if (sx == 0) sx = 1;
  double ascent = std::ceil(fm.ascent()), descent = std::ceil(fm.descent());
  *tm = TEXTMETRICA{};
  tm->tmAscent = LONG(std::lround(ascent / sy));
  tm->tmDescent = LONG(std::lround(descent / sy));
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  double em = f.pixelSize();
  // The part of the cell beyond the em: ascent 15, descent 4 and em 16 at scale 1 give 3.
  tm->tmInternalLeading = std::max<LONG>(0, LONG(std::lround((ascent + descent - em) / sy)));
  tm->tmExternalLeading = std::max<LONG>(0, LONG(std::lround(fm.leading() / sy)));
  tm->tmAveCharWidth = std::max<LONG>(1, LONG(std::lround(fm.averageCharWidth() / sx)));
  tm->tmMaxCharWidth = std::max<LONG>(1, LONG(std::lround(fm.maxWidth() / sx)));
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmOverhang = 0;
  tm->tmDigitizedAspectX = DeviceDpiX(dc);
  tm->tmDigitizedAspectY = DeviceDpiY(dc);
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic ? 0xFF : 0;
  tm->tmUnderlined = lf.lfUnderline ? 0xFF : 0;
  tm->tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
  // Pitch comes from the font Qt actually resolved, while the family bits below echo the request.
  bool fixed = QFontInfo(f).fixedPitch();
  // The pitch bit is set for variable pitch; TrueType and vector bits as for outline fonts.
  tm->tmPitchAndFamily = BYTE((fixed ? 0 : 1) | 0x02 | 0x04 | (lf.lfPitchAndFamily & 0xF0));
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

// Reports the requested face, not its substitute. With a null buffer the result counts the
// terminator, otherwise not: "Arial" gives 6 and 5. A count of 4 copies "Ari" and returns 3.
int GetTextFaceA(HDC hdc, int count, LPSTR face) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return 0;
  const LOGFONTA& lf = DCLogFont(dc);
  int n = int(strnlen(lf.lfFaceName, LF_FACESIZE));
  if (!face) return n + 1;
  if (count <= 0) return 0;
  if (n > count - 1) n = count - 1;
  std::memcpy(face, lf.lfFaceName, size_t(n));
  face[n] = 0;
  return n;
}
