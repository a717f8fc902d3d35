// GDI object wrappers and device contexts.
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/mfc/src/afx_impl.h"

// Wraps GDI handles and device contexts in objects that find each other by handle and release what
// they own. Attach enters a wrapper in a permanent map, and FromHandle looks there first, then
// among temporary wrappers, and makes a temporary one if both fail. Destroying an attached wrapper
// deletes its handle, while temporary ones let go of it first. CDC draws through m_hDC and reads
// attributes such as colours and text metrics through m_hAttribDC; Attach sets both to the same
// handle. The window DC classes give their handle back themselves and detach it before the CDC
// destructor runs. CRect's intersection and union close the file.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {
// Entries do not own the wrappers; Attach adds them and Detach removes them.
std::unordered_map<HGDIOBJ, CGdiObject*>& GdiPermanent() {
  static std::unordered_map<HGDIOBJ, CGdiObject*> map;
  return map;
}

// Clears the handle of a temporary wrapper, so that its destructor finds nothing to delete and the
// real owner keeps the GDI object.
void ReleaseGdi(CGdiObject* p) { p->m_hObject = nullptr; }

// Being a template, this gives each wrapper class a map of its own. The same handle asked for as
// CPen and as CGdiObject yields two temporary objects, each of the type its caller expects.
template <class T>
AfxTempMap<CGdiObject, HGDIOBJ>& GdiTemp() {
  static AfxTempMap<CGdiObject, HGDIOBJ> map(ReleaseGdi);
  return map;
}

// Finds or makes the wrapper for a handle. The result may be temporary and must not be kept beyond
// the next DeleteTempMap.
template <class T>
T* GdiFromHandle(HGDIOBJ h) {
  if (!h) return nullptr;
  auto it = GdiPermanent().find(h);
  // The cast is unchecked, so the caller has to ask for a type that fits the attached wrapper.
  if (it != GdiPermanent().end()) return static_cast<T*>(it->second);
  if (CGdiObject* p = GdiTemp<T>().Find(h)) return static_cast<T*>(p);
  T* p = new T;
  p->m_hObject = h;
  GdiTemp<T>().Add(h, p);
  return p;
}

std::unordered_map<HDC, CDC*>& DcPermanent() {
  static std::unordered_map<HDC, CDC*> map;
  return map;
}

AfxTempMap<CDC, HDC>& DcTemp() {
  // Clears both handles for the same reason as ReleaseGdi: the CDC destructor would otherwise
  // delete a context it does not own.
  static AfxTempMap<CDC, HDC> map([](CDC* p) { p->m_hDC = p->m_hAttribDC = nullptr; });
  return map;
}

// a * b / c rounded to the nearest integer.
int MulDivRound(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is formed in 64 bits, since two ints can overflow 32 bits before the division
  // brings the value back into range.
  long long p = (long long)a * b;
  long long q = p / c, r = p % c;
  // The remainder is at least half the divisor, so the truncated quotient moves one step further
  // from zero, in the direction of the true result's sign.
  if (2 * std::llabs(r) >= std::llabs((long long)c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  return (int)q;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiFromHandle<CGdiObject>(hObject); }

// Each wrapper class has its own temporary map, so a new class used with GdiFromHandle needs a
// line here, or its temporaries are left behind.
void PASCAL CGdiObject::DeleteTempMap() {
  GdiTemp<CGdiObject>().DeleteAll();
  GdiTemp<CPen>().DeleteAll();
  GdiTemp<CBrush>().DeleteAll();
  GdiTemp<CFont>().DeleteAll();
  GdiTemp<CBitmap>().DeleteAll();
  GdiTemp<CPalette>().DeleteAll();
  GdiTemp<CRgn>().DeleteAll();
}

// Takes over the handle, which the destructor will delete. Call it on an empty wrapper, because a
// handle already held is simply replaced. A null handle returns FALSE and changes nothing, so the
// Create methods can pass a failed GDI call straight in.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  m_hObject = hObject;
  GdiPermanent()[hObject] = this;
  return TRUE;
}

// Gives the handle back to the caller, who then has to delete it.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) {
    auto it = GdiPermanent().find(h);
    // The entry is removed only if it points to this object. Two wrappers of one stock object
    // share a handle, and the later Attach holds the entry, which the earlier one must leave in
    // place.
    if (it != GdiPermanent().end() && it->second == this) GdiPermanent().erase(it);
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach runs before the GDI call, so the map has already forgotten the handle when the system
  // becomes free to reuse its value.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }

UINT CGdiObject::GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

CPen* PASCAL CPen::FromHandle(HPEN hPen) { return GdiFromHandle<CPen>(hPen); }
// Constructors that create the object throw on failure, as they can't return a result; the default
// constructor followed by CreatePen reports FALSE instead.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
BOOL CPen::CreatePenIndirect(LOGPEN* lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush) { return GdiFromHandle<CBrush>(hBrush); }
CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}
CBrush::CBrush(int nIndex, COLORREF crColor) {
  if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}
CBrush::CBrush(CBitmap* pBitmap) {
  if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  // A null bitmap gives FALSE without calling GDI, which the CBrush constructor above turns into
  // an exception.
  return pBitmap && Attach(::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

CFont* PASCAL CFont::FromHandle(HFONT hFont) { return GdiFromHandle<CFont>(hFont); }
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                              nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}
// nPointSize is in tenths of a point and travels in lfHeight until CreatePointFontIndirect
// converts it.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so a name that is too
  // long is cut and still terminated.
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}
// Expects lfHeight in tenths of a point and turns it into logical units of the given context, or
// of the screen when pDC is null. It works on a copy, so the caller's structure keeps its value.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(nullptr);
  LOGFONT lf = *lpLogFont;
  // 720 is 72 points to the inch times ten. At 96 pixels per inch a 12 point font has lfHeight
  // 120, and 96 * 120 / 720 gives 16 pixels.
  POINT pt = {0, MulDivRound(::GetDeviceCaps(hDC, LOGPIXELSY), lf.lfHeight, 720)};
  ::DPtoLP(hDC, &pt, 1);
  // The origin is converted as well and subtracted, so that a shifted window or viewport origin
  // does not change the height.
  POINT ptOrg = {0, 0};
  ::DPtoLP(hDC, &ptOrg, 1);
  // A negative height asks for the character height rather than the cell height, so the 16 pixels
  // above become -16 under a one-to-one mapping.
  lf.lfHeight = -std::abs((int)(pt.y - ptOrg.y));
  // Just the screen context obtained here is released; the caller's stays in use.
  if (!pDC) ::ReleaseDC(nullptr, hDC);
  return CreateFontIndirect(&lf);
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap) { return GdiFromHandle<CBitmap>(hBitmap); }
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName)); }
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) {
  return Attach(::CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel,
                               lpBitmap->bmBits));
}
// Uses the output handle of pDC, and a null pDC passes a null handle on.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits);
}

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette) { return GdiFromHandle<CPalette>(hPalette); }
BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
  return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
  return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor);
}

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn) { return GdiFromHandle<CRgn>(hRgn); }
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) {
  return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
// Changes the region already held instead of creating one, so the handle and its map entry stay
// the same.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
// The result replaces this object's region, which must have been created beforehand. A source may
// be null for modes that don't read it, such as RGN_COPY for the second one.
int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn((HRGN)m_hObject, pRgn1 ? (HRGN)pRgn1->m_hObject : nullptr,
                      pRgn2 ? (HRGN)pRgn2->m_hObject : nullptr, nCombineMode);
}
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }

// ---------------------------------------------------------------------------------------------

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

// Follows the same order as GdiFromHandle, but with one temporary map, as the wrappers made here
// are plain CDC objects.
CDC* PASCAL CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  auto it = DcPermanent().find(hDC);
  if (it != DcPermanent().end()) return it->second;
  if (CDC* p = DcTemp().Find(hDC)) return p;
  CDC* p = new CDC;
  p->m_hDC = p->m_hAttribDC = hDC;
  DcTemp().Add(hDC, p);
  return p;
}

void PASCAL CDC::DeleteTempMap() { DcTemp().DeleteAll(); }

// Sets the output and the attribute handle together, so that queries answer for the context being
// drawn on. A null handle returns FALSE and leaves the object as it was.
BOOL CDC::Attach(HDC hDC) {
  if (!hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  DcPermanent()[hDC] = this;
  return TRUE;
}

// Clears both handles, so neither drawing nor queries can reach the context through this object
// afterwards.
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) {
    auto it = DcPermanent().find(h);
    if (it != DcPermanent().end() && it->second == this) DcPermanent().erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}
BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}
// A null pDC asks for a memory context that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// Returns the pen that was selected before, so the caller can select it back before deleting its
// own. That wrapper may be temporary, so restore it before temporary objects are dropped.
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pPen ? pPen->m_hObject : nullptr)); }
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, pBrush ? pBrush->m_hObject : nullptr));
}
CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle((HFONT)::SelectObject(m_hDC, pFont ? pFont->m_hObject : nullptr));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, pBitmap ? pBitmap->m_hObject : nullptr));
}
// A region becomes the clip region, so the result is a region type code and not the previous
// object. A null region removes the clipping.
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? (HRGN)pRgn->m_hObject : nullptr); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject ? pObject->m_hObject : nullptr));
}
// Works on raw handles and makes no wrapper, so the returned handle doesn't depend on the
// temporary maps.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CGdiObject* CDC::SelectStockObject(int nIndex) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return CPalette::FromHandle(::SelectPalette(m_hDC, pPalette ? (HPALETTE)pPalette->m_hObject : nullptr, bForceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
// The old origin starts as (0, 0), which is also what the caller gets if the call fails. The other
// origin and extent methods below follow this pattern.
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old = {0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT old = {0, 0};
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  POINT p = {0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &p);
  return p;
}
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old = {0, 0};
  ::SetViewportExtEx(m_hDC, cx, cy, &old);
  return old;
}
CSize CDC::GetViewportExt() const {
  SIZE s = {0, 0};
  ::GetViewportExtEx(m_hAttribDC, &s);
  return s;
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
  SIZE old = {0, 0};
  ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &old);
  return old;
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old = {0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  POINT old = {0, 0};
  ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &old);
  return old;
}
CPoint CDC::GetWindowOrg() const {
  POINT p = {0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &p);
  return p;
}
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old = {0, 0};
  ::SetWindowExtEx(m_hDC, cx, cy, &old);
  return old;
}
CSize CDC::GetWindowExt() const {
  SIZE s = {0, 0};
  ::GetWindowExtEx(m_hAttribDC, &s);
  return s;
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
  SIZE old = {0, 0};
  ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &old);
  return old;
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
// A RECT is four LONGs in the order left, top, right, bottom, so it can be converted in place as
// two points.
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
// Converts the origin and the far corner and takes their difference, so origin shifts cancel out.
// With a viewport origin of (10, 10) in MM_TEXT, a width of 50 maps to -10 and 40, which is 50
// again. The sign is kept, so a mode whose y axis points up gives a negative cy.
void CDC::DPtoLP(LPSIZE lpSize) const {
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
// Mirrors DPtoLP for sizes: with the same viewport origin, 0 and 50 map to 10 and 60, and the
// width stays 50.
void CDC::LPtoDP(LPSIZE lpSize) const {
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
  return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}
// Measures with the font of the attribute context and gives (0, 0) if the call fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE s = {0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &s);
  return s;
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }
int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename); }
int CDC::GetTextFace(CString& rString) const {
  int n = ::GetTextFaceA(m_hAttribDC, 256, rString.GetBuffer(256));
  // The name was written straight into the buffer, so the string has to find its length again from
  // the terminator.
  rString.ReleaseBuffer();
  return n;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, pBrush ? (HBRUSH)pBrush->m_hObject : nullptr); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, pBrush ? (HBRUSH)pBrush->m_hObject : nullptr); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
// Unlike FillRect, this needs both a region and a brush, as neither pointer is tested.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  return ::FillRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject);
}
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  // As the library does it: the background colour is left set to the fill colour.
  ::SetBkColor(m_hDC, clr);
  // The brush lives for this one fill and is deleted right after it; it is never selected into the
  // context.
  HBRUSH brush = ::CreateSolidBrush(clr);
  ::FillRect(m_hDC, lpRect, brush);
  ::DeleteObject(brush);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT r = {x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}
// Draws four one-pixel edges. The first two stop one pixel short, which leaves the top right and
// bottom left corners to clrBottomRight. The background colour ends up as clrBottomRight, since
// each edge goes through FillSolidRect.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // The extent of -1 counts back from the outer edge: for x 0 and cx 10 the RECT has left 10 and
  // right 9, meant for column 9. This and the bottom edge therefore rely on ::FillRect taking
  // reversed rectangles.
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Polygon(LPPOINT lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::Polyline(LPPOINT lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
CPoint CDC::MoveTo(int x, int y) {
  POINT old = {0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
CPoint CDC::GetCurrentPosition() const {
  POINT p = {0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &p);
  return p;
}
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
// Reads from the output context, because the pixel lies on the surface being drawn on and is not
// an attribute.
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

// The source may be null for raster operations that use no source, such as BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                      nSrcHeight, dwRop);
}
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }

// Clipping is both set and queried on the output context, so the answer matches what drawing will
// be limited to.
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? (HRGN)pRgn->m_hObject : nullptr); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

int CDC::StartDoc(LPDOCINFO lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
// Fills in just the name and leaves the other fields zero, so the output goes to the device the
// context was created for. Pages are then bracketed by StartPage and EndPage, and the job ends
// with EndDoc or AbortDoc.
int CDC::StartDoc(LPCTSTR lpszDocName) {
  DOCINFO di = {};
  di.cbSize = sizeof di;
  di.lpszDocName = lpszDocName;
  return StartDoc(&di);
}
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }

// ---------------------------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd) {
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already given the context back, so the handle is dropped here to keep the CDC
  // destructor from deleting it.
  Detach();
}

// A null window gives a context for the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}
// Detach empties the object and passes the handle on in one step, so ReleaseDC gets it and the CDC
// destructor finds nothing left.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// Covers the whole window including its frame and caption, with the origin at the window's corner
// instead of the client area's.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// ---------------------------------------------------------------------------------------------

BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) {
  // Built in a local first, so a or b may point to this rectangle itself. (0, 0, 10, 10) and (5,
  // 5, 20, 20) give (5, 5, 10, 10).
  RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom)};
  // Rectangles that merely share an edge have no common area: the result is emptied and FALSE is
  // returned.
  if (r.left >= r.right || r.top >= r.bottom) {
    SetRectEmpty();
    return FALSE;
  }
  *this = r;
  return TRUE;
}

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
  // An empty rectangle adds nothing to the union, wherever it lies. Joining (0, 0, 0, 0) with (5,
  // 5, 10, 10) gives the second one unchanged, not a rectangle stretched to the origin.
  bool ea = a->left >= a->right || a->top >= a->bottom;
  bool eb = b->left >= b->right || b->top >= b->bottom;
  if (ea && eb) {
    SetRectEmpty();
    return FALSE;
  }
  if (ea) {
    *this = *b;
    return TRUE;
  }
  if (eb) {
    *this = *a;
    return TRUE;
  }
  // The result is the smallest rectangle around both, so it can also cover area that lies in
  // neither.
  RECT r = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  *this = r;
  return TRUE;
}
