/*
 * Wraps the platform's windows, drawing objects and menus in C++ objects and routes messages to
 * their member functions. Message-map macros turn a class's handlers into a static table linked to
 * the base class's table. The thread's loop takes a message, offers it for pre-translation and
 * dispatches it; the receiving CWnd searches its table chain, and commands travel on through
 * OnCmdMsg from view to document, frame and application. Requests to update menu items take that
 * route too, with a CCmdUI as payload. A wrapper and its handle have separate lifetimes, so
 * ownership has to be followed for both.
 */
#pragma once
// The class library's window side: geometry helpers, GDI objects and device contexts, menus,
// command targets with message maps and command routing, windows, dialogs and controls,
// documents and views, the frame's routing, threads and the application.
#include <afx.h>
#include <afxres.h>
#include <win_ctl.h>

// The declarations below use these names just as pointers or references, for which an incomplete
// type is enough.
class CWnd;
class CDC;
class CMenu;
class CCmdUI;
class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;
class CScrollBar;
class CDataExchange;
class CWinApp;
class CWinThread;
struct CCreateContext;
// Completed in afxext.h, which itself includes this header; including that one here instead would
// make the two depend on each other in a circle. Code that touches the fields of the print job
// therefore needs afxext.h as well.
struct CPrintInfo;
class CPrintDialog;
struct PRINTDLGA;
struct GUID;
struct AFX_EVENTSINKMAP;  // events of contained ActiveX controls (platform/ocx, afxocx.h)

#define afx_msg

// ---------------------------------------------------------------------------------------------
// Geometry

class CSize : public SIZE {
 public:
  // Zeroes both fields, unlike a plain SIZE, whose fields stay uninitialised in a local variable.
  CSize() { cx = cy = 0; }
  CSize(int initCX, int initCY) { cx = initCX, cy = initCY; }
  CSize(SIZE s) { cx = s.cx, cy = s.cy; }
  CSize(POINT p) { cx = p.x, cy = p.y; }
  // Unpacks two signed 16-bit halves. The casts to short keep negative values: 0xFFFE0003 gives cx
  // = 3 and cy = -2, where without them cy would be 65534. It is explicit so that an ordinary
  // number does not silently turn into a size.
  explicit CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize), cy = (short)HIWORD(dwSize); }
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
  void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
};

// A POINT with operators and no data of its own, so it has the same layout as POINT and can be
// laid over the corners of a rectangle, as CRect::TopLeft does. Adding a size or a point gives a
// point; the difference of two points gives a CSize.
class CPoint : public POINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int initX, int initY) { x = initX, y = initY; }
  CPoint(POINT p) { x = p.x, y = p.y; }
  CPoint(SIZE s) { x = s.cx, y = s.cy; }
  // Unpacks the position that mouse messages carry in lParam. Coordinates can be negative, for
  // example while the mouse is captured and outside the window, so both halves are sign-extended:
  // 0xFFF60014 gives x = 20 and y = -10.
  explicit CPoint(LPARAM dwPoint) { x = (short)LOWORD(dwPoint), y = (short)HIWORD(dwPoint); }
  void Offset(int xOffset, int yOffset) { x += xOffset, y += yOffset; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { x += s.cx, y += s.cy; }
  void operator-=(SIZE s) { x -= s.cx, y -= s.cy; }
  void operator+=(POINT p) { x += p.x, y += p.y; }
  void operator-=(POINT p) { x -= p.x, y -= p.y; }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // The distance between two positions is a size: (12, 9) - (10, 4) gives cx = 2, cy = 5.
  // Subtracting a SIZE instead moves the point and yields another CPoint.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

// A RECT with arithmetic and no data of its own, so it can be handed to platform functions
// unchanged. The right and bottom edges lie just outside the area, which is why the width is a
// plain right - left. Nothing keeps the edges in order: a rectangle dragged up or to the left has
// a negative width or height until NormalizeRect is called.
class CRect : public RECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& r) { left = r.left, top = r.top, right = r.right, bottom = r.bottom; }
  // The pointer is dereferenced at once, so it must not be null; CopyRect has the same
  // precondition.
  CRect(LPCRECT r) { *this = *r; }
  CRect(POINT p, SIZE s) { left = p.x, top = p.y, right = p.x + s.cx, bottom = p.y + s.cy; }
  CRect(POINT topLeft, POINT bottomRight) {
    left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
  }
  CRect& operator=(const RECT& r) {
    left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    return *this;
  }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // Lays a CPoint over left and top, relying on RECT storing left, top, right, bottom in that
  // order and on CPoint adding no members. The result is a reference into the rectangle, so
  // assigning to it moves that corner while the opposite one stays, which changes the size.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
  // Steps one CPoint past the start of the rectangle, which lands on right and bottom. Adding a
  // data member or a virtual function to CPoint or CRect would break this.
  CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
  const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
  // Integer division truncates toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2. The sum
  // is formed first, so both edges together have to fit into the coordinate type.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Edges in the wrong order count as empty too, so normalise a dragged rectangle before asking.
  // Empty is wider than null: (5, 5, 5, 9) is empty because its width is zero, but IsRectNull is
  // FALSE for it since its edges are not zero.
  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // Left and top belong to the rectangle, right and bottom do not: (0, 0, 10, 10) contains (9, 9)
  // but not (10, 10). Adjacent rectangles thus never both claim a point on their common edge. With
  // edges in the wrong order no point is inside.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  void CopyRect(LPCRECT r) { *this = *r; }
  BOOL EqualRect(LPCRECT r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }
  // Moves both opposite edges outward, so the width grows by twice x: (10, 10, 20, 20) inflated by
  // 2, 3 becomes (8, 7, 22, 23). Negative amounts shrink it, and shrinking past the middle leaves
  // the edges in the wrong order.
  void InflateRect(int x, int y) { left -= x, top -= y, right += x, bottom += y; }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // Here the argument is not an area: its four fields are separate margins, one for the edge of
  // the same name.
  void InflateRect(LPCRECT r) { left -= r->left, top -= r->top, right += r->right, bottom += r->bottom; }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(LPCRECT r) { left += r->left, top += r->top, right -= r->right, bottom -= r->bottom; }
  void DeflateRect(int l, int t, int r, int b) { left += l, top += t, right -= r, bottom -= b; }
  void OffsetRect(int x, int y) { left += x, right += x, top += y, bottom += y; }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // Swaps edges that are in the wrong order, so (20, 5, 10, 15) becomes (10, 5, 20, 15). Hit tests
  // and emptiness checks give useful answers for a mouse-dragged rectangle only after this step.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  BOOL IntersectRect(LPCRECT a, LPCRECT b);
  BOOL UnionRect(LPCRECT a, LPCRECT b);
  // The scope operator is needed: without it the name would find this member itself rather than
  // the platform function.
  BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

  bool operator==(const RECT& r) const { return EqualRect(&r) != FALSE; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  void operator+=(POINT p) { OffsetRect(p.x, p.y); }
  void operator+=(SIZE s) { OffsetRect(s.cx, s.cy); }
  void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
  void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
  // The destination is also the first source here and in the operator below, so IntersectRect and
  // UnionRect must compute from both inputs before they overwrite this rectangle.
  void operator&=(const RECT& r) { IntersectRect(this, &r); }
  void operator|=(const RECT& r) { UnionRect(this, &r); }
  // The binary operators work on a copy and leave both operands alone; the compound forms above
  // change this rectangle in place.
  CRect operator+(POINT p) const {
    CRect r(*this);
    r.OffsetRect(p);
    return r;
  }
  CRect operator-(POINT p) const {
    CRect r(*this);
    r.OffsetRect(-p.x, -p.y);
    return r;
  }
  CRect operator+(SIZE s) const {
    CRect r(*this);
    r.OffsetRect(s);
    return r;
  }
  CRect operator-(SIZE s) const {
    CRect r(*this);
    r.OffsetRect(-s.cx, -s.cy);
    return r;
  }
  CRect operator&(const RECT& other) const {
    CRect r;
    r.IntersectRect(this, &other);
    return r;
  }
  CRect operator|(const RECT& other) const {
    CRect r;
    r.UnionRect(this, &other);
    return r;
  }
};

// ---------------------------------------------------------------------------------------------
// GDI objects. Objects made by FromHandle are temporary: they wrap a handle they do not own and
// live until the library's idle time (or the end of the program).

class CGdiObject : public CObject {
  // DYNCREATE gives the class run-time type information plus creation through its CRuntimeClass;
  // the derived GDI classes use DYNAMIC, which gives the type information alone. Creation needs a
  // default constructor.
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;

  // Null until a Create, Load or Attach call succeeds, so a default-constructed object is an empty
  // shell that must be filled before it is selected or drawn with.
  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }
  // Yields null for an object that has no handle yet. The member is read directly, so the call has
  // to go through a pointer to a real object.
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // Because the result can be temporary, do not store it in a member or keep it across turns of
  // the message loop. Keep the handle and wrap it again when needed. The derived classes hide this
  // with versions that return their own type.
  static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HGDIOBJ hObject);
  // Hands the handle to the caller and leaves this object empty. From then on the caller has to
  // delete the GDI object. Use it when the handle must outlive the C++ object.
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int nCount, LPVOID lpObject) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int nIndex);
  // Does nothing and reports success, so callers written around palette changes keep working.
  BOOL UnrealizeObject() { return TRUE; }
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  static CPen* PASCAL FromHandle(HPEN hPen);
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePenIndirect(LOGPEN* lpLogPen);
  operator HPEN() const { return (HPEN)m_hObject; }
  // Asks for exactly the size of a LOGPEN, so this works for pens whose description has that form.
  // The similar helpers for brushes, fonts and bitmaps follow the same pattern with their own
  // structures.
  int GetLogPen(LOGPEN* pLogPen) { return GetObject(sizeof(LOGPEN), pLogPen); }
};

// The pattern-brush members of CBrush take a bitmap pointer before that class is defined.
class CBitmap;

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  static CBrush* PASCAL FromHandle(HBRUSH hBrush);
  CBrush() = default;
  // Explicit, because a COLORREF is just a number and would otherwise turn into a brush wherever a
  // CBrush is accepted. The two-argument form makes a hatched brush, its first argument being the
  // hatch style.
  explicit CBrush(COLORREF crColor);
  CBrush(int nIndex, COLORREF crColor);
  explicit CBrush(CBitmap* pBitmap);
  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  BOOL CreateSysColorBrush(int nIndex);
  operator HBRUSH() const { return (HBRUSH)m_hObject; }
  int GetLogBrush(LOGBRUSH* pLogBrush) { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  static CFont* PASCAL FromHandle(HFONT hFont);
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  // Size in tenths of a point, converted with the DC's (or the screen's) vertical resolution.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  // Here lfHeight itself holds the tenths of a point, so the structure has a different meaning
  // than for CreateFontIndirect. At 96 dots per inch a value of 90 becomes 90 * 96 / 720 = 12
  // device units. The argument is const, so the converted height has to go into a copy.
  BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
  operator HFONT() const { return (HFONT)m_hObject; }
  int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  BOOL LoadBitmap(UINT nIDResource);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  // An ordinary compatible bitmap under another name: its contents are not dropped by the system,
  // and the caller deletes it like any other.
  BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
  int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
  DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
  operator HBITMAP() const { return (HBITMAP)m_hObject; }
};

class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  static CPalette* PASCAL FromHandle(HPALETTE hPalette);
  BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
  UINT GetNearestPaletteIndex(COLORREF crColor) const;
  operator HPALETTE() const { return (HPALETTE)m_hObject; }
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  static CRgn* PASCAL FromHandle(HRGN hRgn);
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode);
  void SetRectRgn(int x1, int y1, int x2, int y2);
  // Stores the combination of the two arguments in this region, which must already exist, for
  // example as an empty rectangle region. The result tells the kind of region that came out, or
  // ERROR, so it is not a plain success flag.
  int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
  int OffsetRgn(int x, int y);
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const;
  operator HRGN() const { return (HRGN)m_hObject; }
};

// ---------------------------------------------------------------------------------------------
// Device contexts

class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC() = default;
  ~CDC() override;

  // Drawing goes to this handle, while m_hAttribDC is meant for questions about the device.
  // SetOutputDC and SetAttribDC change them one at a time, so code must not assume the two are
  // equal, and a class that redirects output has to keep both in step.
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  // Lets drawing code that is shared by screen and printer tell the two apart through IsPrinting,
  // for instance to leave out a background or a selection.
  BOOL m_bPrinting = FALSE;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  CWnd* GetWindow() const;

  static CDC* PASCAL FromHandle(HDC hDC);
  static void PASCAL DeleteTempMap();
  BOOL Attach(HDC hDC);
  HDC Detach();
  virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
  virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }

  BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
  BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  // Returns a number for the saved state, to be given to RestoreDC. Restoring brings back the
  // selected objects, colours, clipping and mapping together, so it is a simple way to undo a
  // series of changes. Restoring an older level discards the levels saved after it.
  virtual int SaveDC();
  virtual BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;
  BOOL IsPrinting() const { return m_bPrinting; }

  // Returns the object selected before. Keep that pointer and select it back before the new pen is
  // destroyed, because a GDI object must not be deleted while a context still uses it. The same
  // holds for the brush, font and bitmap overloads.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  virtual CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // Selecting a region sets the clip area from a copy of it, so there is no previous region to
  // give back. The number returned tells how complex the clip area is, and the region may be
  // deleted right afterwards.
  int SelectObject(CRgn* pRgn);
  CGdiObject* SelectObject(CGdiObject* pObject);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  virtual CGdiObject* SelectStockObject(int nIndex);
  // Selecting a palette does not yet map its colours to the device; RealizePalette does that and
  // has to follow before drawing.
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette();
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  virtual COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  virtual COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const;
  int SetROP2(int nDrawMode);
  int SetStretchBltMode(int nStretchMode);

  virtual int SetMapMode(int nMapMode);
  int GetMapMode() const;
  virtual CPoint SetViewportOrg(int x, int y);
  // The POINT form forwards to the virtual one, so an override of the two-integer form covers
  // both. A derived class that declares one overload hides the others by name unless it brings
  // them in with a using declaration.
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetViewportOrg() const;
  virtual CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
  CSize GetViewportExt() const;
  virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const;
  virtual CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
  CSize GetWindowExt() const;
  virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  // Converts the points in place with the context's current mapping, so the mapping mode, origins
  // and extents must be set first. LPtoDP goes the other way, as when a logical rectangle has to
  // be invalidated in a window.
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
  // Where the mapping mode makes y grow upward, the converted rectangle can have top greater than
  // bottom. Normalise it before using hit tests or emptiness checks.
  void DPtoLP(LPRECT lpRect) const;
  void DPtoLP(LPSIZE lpSize) const;
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
  void LPtoDP(LPRECT lpRect) const;
  void LPtoDP(LPSIZE lpSize) const;

  virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  // Passes the string's stored length rather than searching for a terminator. The raw-pointer form
  // needs the count from its caller.
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                          LPINT lpDxWidths);
  // Forwards to the virtual overload with the string's own length, so an override of that one sees
  // this text as well. The other CString forms of the text functions work alike.
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, (UINT)str.GetLength(), lpDxWidths);
  }
  virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText((LPCTSTR)str, str.GetLength(), lpRect, nFormat);
  }
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  // Forwards to GetTextExtent, so both names give one answer and there is no separate measurement
  // on the output context.
  CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
  CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }
  int GetTextFace(int nCount, LPTSTR lpszFacename) const;
  int GetTextFace(CString& rString) const;

  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  // Draws by inverting pixels, so a second call with the same rectangle removes the frame. Calls
  // must therefore come in pairs, with the rectangle unchanged between them.
  void DrawFocusRect(LPCRECT lpRect);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // Joins the last point to the first and fills the inside with the current brush. Polyline draws
  // just the segments given and fills nothing.
  BOOL Polygon(LPPOINT lpPoints, int nCount);
  BOOL Polyline(LPPOINT lpPoints, int nCount);
  // Returns the position before the move, so that a caller can put it back. LineTo starts from
  // this position and makes its end point the new one.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // The end point itself is not drawn, so that connected segments do not paint their joints twice.
  // A line from 0 to 10 covers 0 to 9.
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  CPoint GetCurrentPosition() const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, DWORD dwRop);
  // Has no source: it fills the area from the brush currently selected, combined as the raster
  // operation says.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

  int GetClipBox(LPRECT lpRect) const;
  int SelectClipRgn(CRgn* pRgn);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  virtual BOOL PtVisible(int x, int y) const;
  virtual BOOL RectVisible(LPCRECT lpRect) const;

  // A print job needs these calls in order: StartDoc, then StartPage, drawing and EndPage for each
  // page, then EndDoc. AbortDoc ends the job in place of EndDoc. A result of zero or less from
  // StartDoc means that no job was begun, so no page may follow.
  int StartDoc(LPDOCINFO lpDocInfo);
  int StartDoc(LPCTSTR lpszDocName);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();
};

// Pairs BeginPaint with EndPaint through its lifetime, so it belongs in a paint handler as a local
// variable. BeginPaint also marks the damaged area as painted; a handler that neither creates this
// object nor passes the message on is called for the same area again and again.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  // Filled by BeginPaint: rcPaint is the area that needs drawing. EndPaint needs the same
  // structure, which is why it is kept as long as the object lives.
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

// Borrows the context of the window's client area for drawing outside a paint message. Make it a
// local variable, since the context goes back with the destructor. What is drawn this way is lost
// at the next repaint unless the paint code draws it too.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// Covers the whole window with its caption and borders, so the origin is the window's top left
// corner and not that of the client area.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

// ---------------------------------------------------------------------------------------------
// Menus

class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  CMenu() = default;
  ~CMenu() override;

  // Null until a menu is created, loaded or attached.
  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }

  static CMenu* PASCAL FromHandle(HMENU hMenu);
  // Idle time drops the wrappers of menus that are gone.
  static void PASCAL DeleteTempMap();
  BOOL Attach(HMENU hMenu);
  // Releases the handle without destroying the menu. This is needed when a window has taken the
  // menu over, since a menu attached to a window is destroyed along with that window.
  HMENU Detach();

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(LPCTSTR lpszResourceName);
  BOOL LoadMenu(UINT nIDResource);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  // Destroys a submenu hanging on the item along with it; RemoveMenu takes the item out and leaves
  // the submenu usable. Use RemoveMenu when the popup is kept for later. With both, the flags
  // decide whether the first argument is a command id or a zero-based position.
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  UINT GetMenuItemCount() const;
  // An item that opens a submenu has no command id and yields (UINT)-1, so test for that before
  // treating the result as a command.
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;
  // The position is in screen coordinates, so a client position has to go through ClientToScreen
  // first. The window given receives the menu's messages, including the command chosen.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};

// ---------------------------------------------------------------------------------------------
// Command targets and message maps

#define CN_COMMAND 0
// Lies outside the range of real notification codes: the map macros cut those to 16 bits, at most
// 0xFFFF, while this is 0xFFFFFFFF. One table can thus hold a command's handler and its update
// handler under the same id. CN_EVENT keeps clear of both in the same way.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))

// What a handler of a map entry is called with.
struct AFX_MSG_CALL {
  // One structure serves handlers of every signature: the lambda in each table entry picks out and
  // casts the fields its handler needs. For plain window messages the parameters matter; for
  // commands and notifications the id, the code and pExtra do.
  UINT message;  // window message, or WM_COMMAND / WM_NOTIFY for commands
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;      // commands: the command id
  UINT nCode;    // commands: the notification code
  // Untyped, so the sender and the map macro must agree on what it points to. The update macros
  // cast it to CCmdUI* and the notify macros to AFX_NOTIFY*, without a check.
  void* pExtra;  // CCmdUI* for updates, AFX_NOTIFY* for notifications
};
class CCmdTarget;
// A plain function pointer taking the base class, so handlers of all classes fit into one table
// type. A lambda without captures converts to it, which is why the entries can be static data.
typedef LRESULT (*AFX_MSG_HANDLER)(CCmdTarget* pTarget, const AFX_MSG_CALL& call);

// One row of a message map. Rows are searched as plain data, so a row must be complete in itself:
// the message, the code and the id range say when it applies, and pfn says what to run.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;            // window message; 0 ends the table
  UINT nCode;               // command or notification code
  UINT nID;                 // first command id, 0 for window messages
  // The range includes both ends. Macros for one command store the same id twice, so a lookup can
  // test nID <= id && id <= nLastID without a special case.
  UINT nLastID;             // last command id of a range
  const UINT* pnRegistered; // registered messages: the variable holding the number
  AFX_MSG_HANDLER pfn;
};

// A class's own rows plus the way to its base class's map. The link is a function and not a
// pointer to data, because the maps are static variables inside functions and come into being on
// first use; this avoids any dependence on the order in which source files are initialised.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Bundles the notification header and the place for the answer, so that both fit through the
// single pExtra pointer of command routing.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Filled in when a caller merely asks who would handle a command. Passing a non-null pointer to
// OnCmdMsg means that the handler itself must not run.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// Put this last in a class, or follow it with an access label: it switches to protected, and
// members declared after it would be protected too. The static function lets a derived map name
// its base's map, and the virtual one finds the map of the object's actual class.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and a static table that END_MESSAGE_MAP closes, so nothing but entry macros may
// stand between the two. ThisClass is the name by which the entries refer to the class. The base
// class named here decides where the search goes on: naming a more distant ancestor skips the
// handlers of the classes in between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }           \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                          \
    typedef theClass ThisClass;                                                               \
    typedef baseClass TheBaseClass;                                                           \
    (void)sizeof(ThisClass);                                                                  \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Adds the row whose message is 0, which stops the search, and then closes the table. It links the
// class's map to the function of the base class without calling it.
#define END_MESSAGE_MAP()                                                                     \
  {0, 0, 0, 0, nullptr, nullptr}                                                              \
  }                                                                                           \
  ;                                                                                           \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                         \
  }

// The CTLCOLOR_* kind of a WM_CTLCOLOR* message, for OnCtlColor.
UINT AFXAPI AfxCtlColorKind(UINT message);

// Builds one row, with the handler call wrapped in a lambda. The lambda is written inside a member
// function of the class, so it may call protected handlers, and a handler with the wrong
// parameters fails to compile. ON_COMMAND(5, OnX) becomes {WM_COMMAND, 0, 5, 5, nullptr, a lambda
// that calls p->OnX() and returns TRUE}. The two void casts keep quiet about parameters a body
// does not use.
#define AFX_ENTRY_(msg, code, id, lastId, reg, body) \
  {msg, code, id, lastId, reg, [](CCmdTarget* pT, const AFX_MSG_CALL& c) -> LRESULT { \
     ThisClass* p = static_cast<ThisClass*>(pT); (void)p; (void)c; body }},

// Commands
#define ON_COMMAND(id, memberFxn) AFX_ENTRY_(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, p->memberFxn(); return TRUE;)
// One handler serves all ids from first to last and is told which one arrived. With ids 100 to
// 103, a click on 102 calls the handler with 102.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, p->memberFxn(c.nID); return TRUE;)
// Returns what the handler returns, unlike ON_COMMAND, which reports TRUE regardless. A handler
// that gives FALSE declares the command unhandled, so routing can go on to another target.
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, return p->memberFxn(c.nID);)
// Shares message and id with the command's own row and differs in the code. The handler changes
// the item through the CCmdUI it gets and must not keep the pointer, which serves one update call.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr, p->memberFxn((CCmdUI*)c.pExtra); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), nullptr, p->memberFxn((CCmdUI*)c.pExtra); return TRUE;)

// Control notifications (WM_COMMAND with a code)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr, p->memberFxn(); return TRUE;)
// The id is passed to the handler because several controls share it. The code is cut to 16 bits,
// as WM_COMMAND carries it in one word.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_ENTRY_(WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr, p->memberFxn(c.nID); return TRUE;)
// BN_CLICKED is 0, the same value as CN_COMMAND, so this row equals that of ON_COMMAND. A button
// and a menu item with the same id therefore reach the same handler, and listing both macros for
// one id gives two rows of which the first is found.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// EN_CHANGE arrives after the new text has been displayed, EN_UPDATE before it is drawn. Both can
// also be caused by a program setting the text, so a handler that writes to its own control needs
// a guard against calling itself.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                            \
  AFX_ENTRY_(WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), nullptr,      \
             p->memberFxn(((AFX_NOTIFY*)c.pExtra)->pNMHDR, ((AFX_NOTIFY*)c.pExtra)->pResult); return TRUE;)
// Notification codes from common controls and property sheets are small negative numbers, and the
// cast keeps their low 16 bits: PSN_SETACTIVE, 0U - 200U or 0xFFFFFF38, is stored as 0xFF38. The
// code being looked up must be cut the same way or the row does not match.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                              \
  AFX_ENTRY_(WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), nullptr,  \
             p->memberFxn(c.nID, ((AFX_NOTIFY*)c.pExtra)->pNMHDR, ((AFX_NOTIFY*)c.pExtra)->pResult); return TRUE;)

// Messages reflected back to the control that sent them
#define WM_REFLECT_BASE 0xBC00
// A reflected message gets a number of its own by adding the base: WM_COMMAND, 0x0111, becomes
// 0xBD11. A control's reflected rows therefore cannot be mistaken for rows about its own children.
// The id is 0, since the control is handling its own notification.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  AFX_ENTRY_(WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr, p->memberFxn(); return TRUE;)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                         \
  AFX_ENTRY_(WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,       \
             p->memberFxn(((AFX_NOTIFY*)c.pExtra)->pNMHDR, ((AFX_NOTIFY*)c.pExtra)->pResult); return TRUE;)
// The handler returns the background brush for the control itself. In this reflected form lParam
// already holds the CTLCOLOR kind, whereas ON_WM_CTLCOLOR derives the kind from the message number
// and has the control's window in lParam.
#define ON_WM_CTLCOLOR_REFLECT()                                                          \
  AFX_ENTRY_(WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0, nullptr,                             \
             return (LRESULT)p->CtlColor(CDC::FromHandle((HDC)c.wParam), (UINT)c.lParam);)

// Any message
#define ON_MESSAGE(message, memberFxn) \
  AFX_ENTRY_((UINT)(message), 0, 0, 0, nullptr, return (LRESULT)p->memberFxn(c.wParam, c.lParam);)
// The number of a registered message is known only at run time, so the row stores the address of
// the variable that holds it. 0xC000, where the range of registered messages begins, marks such a
// row. The variable has to be set before the message arrives and must live as long as the table.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  AFX_ENTRY_(0xC000, 0, 0, 0, &(nMessageVariable), return (LRESULT)p->memberFxn(c.wParam, c.lParam);)

// Window messages with the class library's handler signatures
#define ON_WM_CREATE() AFX_ENTRY_(WM_CREATE, 0, 0, 0, nullptr, return (LRESULT)p->OnCreate((LPCREATESTRUCT)c.lParam);)
// Reports 0, so the handler has no say in the result. The window and its children still exist at
// this point; WM_NCDESTROY is the later one, when the children are gone.
#define ON_WM_DESTROY() AFX_ENTRY_(WM_DESTROY, 0, 0, 0, nullptr, p->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_ENTRY_(WM_NCDESTROY, 0, 0, 0, nullptr, p->OnNcDestroy(); return 0;)
#define ON_WM_PAINT() AFX_ENTRY_(WM_PAINT, 0, 0, 0, nullptr, p->OnPaint(); return 0;)
// A nonzero result says that the background is done. Returning TRUE without painting leaves the
// old pixels, which is useful when the paint handler covers the whole area and flicker is to be
// avoided.
#define ON_WM_ERASEBKGND() \
  AFX_ENTRY_(WM_ERASEBKGND, 0, 0, 0, nullptr, return (LRESULT)p->OnEraseBkgnd(CDC::FromHandle((HDC)c.wParam));)
#define ON_WM_SIZE() \
  AFX_ENTRY_(WM_SIZE, 0, 0, 0, nullptr, p->OnSize((UINT)c.wParam, (short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); return 0;)
#define ON_WM_MOVE() \
  AFX_ENTRY_(WM_MOVE, 0, 0, 0, nullptr, p->OnMove((short)LOWORD(c.lParam), (short)HIWORD(c.lParam)); return 0;)
// Narrows the timer's id to UINT, so ids given to SetTimer should fit into 32 bits.
#define ON_WM_TIMER() AFX_ENTRY_(WM_TIMER, 0, 0, 0, nullptr, p->OnTimer((UINT)c.wParam); return 0;)
#define ON_WM_CLOSE() AFX_ENTRY_(WM_CLOSE, 0, 0, 0, nullptr, p->OnClose(); return 0;)
// A single row stands for the whole family of control colour messages, and the kind comes from the
// number of the message that actually arrived. The call record must therefore keep the original
// message and not the number stored in the row.
#define ON_WM_CTLCOLOR()                                                                        \
  AFX_ENTRY_(WM_CTLCOLOR, 0, 0, 0, nullptr,                                                     \
             return (LRESULT)p->OnCtlColor(CDC::FromHandle((HDC)c.wParam), CWnd::FromHandle((HWND)c.lParam), \
                                           AfxCtlColorKind(c.message));)
// The low word of lParam is the repeat count and the high word holds the scan code and the state
// flags. A held key can arrive as one message with a count above 1.
#define AFX_KEY_ENTRY_(msg, fn) \
  AFX_ENTRY_(msg, 0, 0, 0, nullptr, p->fn((UINT)c.wParam, LOWORD(c.lParam), HIWORD(c.lParam)); return 0;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY_(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY_(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY_(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY_(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY_(WM_SYSCHAR, OnSysChar)
// Sign-extends both halves of the position, because a window holding the capture gets positions
// left of or above its client area. 0xFFFB in the low word means x = -5, not 65531.
#define AFX_MOUSE_ENTRY_(msg, fn) \
  AFX_ENTRY_(msg, 0, 0, 0, nullptr, p->fn((UINT)c.wParam, CPoint((short)LOWORD(c.lParam), (short)HIWORD(c.lParam))); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY_(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY_(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY_(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY_(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY_(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY_(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY_(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY_(WM_MOUSEMOVE, OnMouseMove)
// Fits the mouse pattern but with other meanings: the first argument is a hit-test code such as
// HTCAPTION instead of key flags, and the point is in screen coordinates.
#define ON_WM_NCLBUTTONDOWN() AFX_MOUSE_ENTRY_(WM_NCLBUTTONDOWN, OnNcLButtonDown)
// The wheel delta is signed, positive when turned away from the user, with 120 for one notch: a
// high word of 0xFF88 gives -120. The point is in screen coordinates, unlike that of the button
// messages.
#define ON_WM_MOUSEWHEEL()                                                                          \
  AFX_ENTRY_(WM_MOUSEWHEEL, 0, 0, 0, nullptr,                                                       \
             return (LRESULT)p->OnMouseWheel(LOWORD(c.wParam), (short)HIWORD(c.wParam),             \
                                             CPoint((short)LOWORD(c.lParam), (short)HIWORD(c.lParam)));)
#define ON_WM_SETFOCUS() AFX_ENTRY_(WM_SETFOCUS, 0, 0, 0, nullptr, p->OnSetFocus(CWnd::FromHandle((HWND)c.wParam)); return 0;)
#define ON_WM_KILLFOCUS() AFX_ENTRY_(WM_KILLFOCUS, 0, 0, 0, nullptr, p->OnKillFocus(CWnd::FromHandle((HWND)c.wParam)); return 0;)
#define ON_WM_SHOWWINDOW() AFX_ENTRY_(WM_SHOWWINDOW, 0, 0, 0, nullptr, p->OnShowWindow((BOOL)c.wParam, (UINT)c.lParam); return 0;)
#define ON_WM_ACTIVATE()                                                                     \
  AFX_ENTRY_(WM_ACTIVATE, 0, 0, 0, nullptr,                                                  \
             p->OnActivate(LOWORD(c.wParam), CWnd::FromHandle((HWND)c.lParam), (BOOL)HIWORD(c.wParam)); return 0;)
#define ON_WM_ACTIVATEAPP() \
  AFX_ENTRY_(WM_ACTIVATEAPP, 0, 0, 0, nullptr, p->OnActivateApp((BOOL)c.wParam, (DWORD)c.lParam); return 0;)
#define ON_WM_ENABLE() AFX_ENTRY_(WM_ENABLE, 0, 0, 0, nullptr, p->OnEnable((BOOL)c.wParam); return 0;)
// The handler changes the structure in place, so its edits are the answer. Fields it leaves alone
// keep the values the system put there.
#define ON_WM_GETMINMAXINFO() AFX_ENTRY_(WM_GETMINMAXINFO, 0, 0, 0, nullptr, p->OnGetMinMaxInfo((MINMAXINFO*)c.lParam); return 0;)
// The cast to int comes before the one to LRESULT because the handler returns an unsigned value.
// HTTRANSPARENT is -1, held as 0xFFFFFFFF; widened directly to 64 bits it would become 4294967295,
// while through int it stays -1.
#define ON_WM_NCHITTEST() \
  AFX_ENTRY_(WM_NCHITTEST, 0, 0, 0, nullptr, return (LRESULT)(int)p->OnNcHitTest(CPoint((short)LOWORD(c.lParam), (short)HIWORD(c.lParam)));)
#define ON_WM_SETCURSOR()                                                                     \
  AFX_ENTRY_(WM_SETCURSOR, 0, 0, 0, nullptr,                                                  \
             return (LRESULT)p->OnSetCursor(CWnd::FromHandle((HWND)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));)
// lParam names the scroll bar control, or is null when the window's own bar was used. The position
// is meaningful for thumb codes and has just 16 bits here, so a larger range needs the full
// position read from the bar.
#define ON_WM_HSCROLL()                                                                                 \
  AFX_ENTRY_(WM_HSCROLL, 0, 0, 0, nullptr,                                                              \
             p->OnHScroll(LOWORD(c.wParam), (short)HIWORD(c.wParam), (CScrollBar*)CWnd::FromHandle((HWND)c.lParam)); return 0;)
#define ON_WM_VSCROLL()                                                                                 \
  AFX_ENTRY_(WM_VSCROLL, 0, 0, 0, nullptr,                                                              \
             p->OnVScroll(LOWORD(c.wParam), (short)HIWORD(c.wParam), (CScrollBar*)CWnd::FromHandle((HWND)c.lParam)); return 0;)
// A menu asked for by keyboard arrives with the position -1, -1. The sign extension keeps that
// value, so a handler can test for it and choose a place of its own.
#define ON_WM_CONTEXTMENU()                                                                   \
  AFX_ENTRY_(WM_CONTEXTMENU, 0, 0, 0, nullptr,                                                \
             p->OnContextMenu(CWnd::FromHandle((HWND)c.wParam), CPoint((short)LOWORD(c.lParam), (short)HIWORD(c.lParam))); return 0;)
// The system uses the low four bits of the command itself, so mask with 0xFFF0 before comparing to
// an SC_ value. Commands the handler does not treat have to go on to the base class, or moving,
// sizing and closing stop working.
#define ON_WM_SYSCOMMAND() AFX_ENTRY_(WM_SYSCOMMAND, 0, 0, 0, nullptr, p->OnSysCommand((UINT)c.wParam, c.lParam); return 0;)
#define ON_WM_INITMENUPOPUP()                                                          \
  AFX_ENTRY_(WM_INITMENUPOPUP, 0, 0, 0, nullptr,                                       \
             p->OnInitMenuPopup(CMenu::FromHandle((HMENU)c.wParam), LOWORD(c.lParam), (BOOL)HIWORD(c.lParam)); return 0;)
#define ON_WM_MOUSEACTIVATE()                                                                  \
  AFX_ENTRY_(WM_MOUSEACTIVATE, 0, 0, 0, nullptr,                                               \
             return (LRESULT)p->OnMouseActivate(CWnd::FromHandle((HWND)c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));)
// WM_SIZE and WM_MOVE are produced by the default processing of this message. A handler that does
// not pass it on to the base class therefore also cuts off OnSize and OnMove.
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_ENTRY_(WM_WINDOWPOSCHANGED, 0, 0, 0, nullptr, p->OnWindowPosChanged((WINDOWPOS*)c.lParam); return 0;)
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_ENTRY_(WM_WINDOWPOSCHANGING, 0, 0, 0, nullptr, p->OnWindowPosChanging((WINDOWPOS*)c.lParam); return 0;)
#define ON_WM_CANCELMODE() AFX_ENTRY_(WM_CANCELMODE, 0, 0, 0, nullptr, p->OnCancelMode(); return 0;)
#define ON_WM_DISPLAYCHANGE() AFX_ENTRY_(WM_DISPLAYCHANGE, 0, 0, 0, nullptr, return (LRESULT)p->OnDisplayChange(c.wParam, c.lParam);)
#define ON_WM_QUERYNEWPALETTE() AFX_ENTRY_(WM_QUERYNEWPALETTE, 0, 0, 0, nullptr, return (LRESULT)p->OnQueryNewPalette();)
#define ON_WM_PALETTECHANGED() \
  AFX_ENTRY_(WM_PALETTECHANGED, 0, 0, 0, nullptr, p->OnPaletteChanged(CWnd::FromHandle((HWND)c.wParam)); return 0;)

// The base of the objects that can receive commands: windows, documents, templates and the
// application. It adds no data, just the map search and hooks, and the routing classes override
// OnCmdMsg to try several targets in turn.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks for a handler of the command (or its update, or a notification) in this object's
  // message map and its bases, and calls it; pHandlerInfo only asks whether there is one.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  // The event-sink map for the ActiveX controls this object contains; none unless a class
  // declares one (DECLARE_EVENTSINK_MAP).
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const { return nullptr; }
  // Ends the chain of event-sink maps, as a class without one of its own has no contained controls
  // to listen to.
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap() { return nullptr; }

  // Has to be matched by EndWaitCursor on all paths, early returns included. RestoreWaitCursor is
  // for showing the wait cursor again after something in between, such as a message box, has
  // changed it.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Where a chain of message maps arrives in the end: a map naming CCmdTarget as its base links
  // here.
  static const AFX_MSGMAP* GetThisMessageMap();

 protected:
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // CWnd needs the protected map of targets that are not itself, which ordinary protected access
  // would not allow.
  friend class CWnd;
};

// Finds the entry for a window message (registered messages included) along the map chain.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);

// Stands for one user-interface item while its state is being worked out. DoUpdate sends it along
// the command route as pExtra of an update request; a handler calls Enable, SetCheck or SetText on
// it without knowing whether a menu item or a control is behind it, since those functions are
// virtual.
class CCmdUI {
 public:
  CCmdUI();
  virtual ~CCmdUI() = default;

  UINT m_nID;
  // The position of the item in the menu, with m_nIndexMax as the number of positions. A handler
  // that inserts or removes items has to adjust both, or the walk over the menu skips items or
  // visits some twice.
  UINT m_nIndex;
  CMenu* m_pMenu;
  CMenu* m_pSubMenu;
  CMenu* m_pParentMenu;
  // The window behind the item when it is a control rather than a menu entry.
  CWnd* m_pOther;
  // Tells DoUpdate that a handler has decided the enabled state, so that the automatic disabling
  // of items without a command handler does not override that decision.
  BOOL m_bEnableChanged;
  BOOL m_bContinueRouting;
  UINT m_nIndexMax;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  // Called from inside an update handler, whose map row reports TRUE by itself, to let further
  // targets on the route update the item as well.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks the target to update this item; an item nobody updates is enabled exactly when some
  // target along the route has a command handler for it (when bDisableIfNoHndler).
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Updates every item of a popup menu through the targets' update handlers.
void AFXAPI AfxUpdateMenuCmdUI(CCmdTarget* pTarget, CMenu* pPopupMenu, BOOL bDisableIfNoHndler);

// ---------------------------------------------------------------------------------------------
// Windows

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window class of the library's own (windows of it are routed through message maps);
// the name stays valid for the whole run.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                   HICON hIcon = nullptr);
// Takes a class filled in by the caller, whereas AfxRegisterWndClass builds one and makes up its
// name.
BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
#define AFX_WND_CLASS "AfxWnd"
#define AFX_WNDFRAMEORVIEW_CLASS "AfxFrameOrView"

// The C++ side of a window. Incoming messages pass WindowProc, then OnWndMsg, which searches the
// message map, and what no handler takes goes to DefWindowProc. Object and window do not begin or
// end together: the object exists before Create and can outlive the window, so m_hWnd may be null
// while the object is in use.
class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  explicit CWnd(HWND hWnd);
  ~CWnd() override;

  HWND m_hWnd;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // Two wrappers are equal when they hold the same handle, so a temporary one compares equal to
  // the permanent one, and two without a window are equal as well.
  bool operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
  bool operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

  // Makes a wrapper when no object belongs to the window, so the result may be a plain CWnd and
  // not the class expected. FromHandlePermanent gives null in that case, which makes it the one to
  // use when asking whether a window has a C++ object of its own.
  static CWnd* PASCAL FromHandle(HWND hWnd);
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
  // Idle time drops the wrappers of windows that are gone; pointers to live windows stay good.
  static void PASCAL DeleteTempMap();
  BOOL Attach(HWND hWndNew);
  // Breaks the link without destroying the window. Needed when the C++ object goes away first and
  // the window is to stay.
  HWND Detach();
  // Puts this object in front of an existing window: messages come here first, and the former
  // procedure is kept in m_pfnSuper for what is not handled. The object must have no window yet,
  // must outlive the subclassing, and can be taken off again with UnsubclassWindow.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  // Takes a raw parent handle, and one argument that is a menu handle for a top-level window but
  // the child id for a child. The overload below takes the parent object and the id separately.
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  // Destroys the window, not the C++ object, unless the class deletes itself in PostNcDestroy.
  // After the call, treat a pointer to a self-deleting window as gone.
  virtual BOOL DestroyWindow();
  // ActiveX controls (platform/ocx): this object becomes the control of the CLSID ("{...}" or the
  // GUID); its methods and properties are reached by dispatch id with VTS_* parameter lists.
  BOOL CreateControl(LPCTSTR pszClass, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID);
  BOOL CreateControl(const GUID& clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID);
  // The variable arguments are read according to the type bytes in pbParamInfo, so number, order
  // and types must match exactly; the compiler cannot check them. vtRet says what pvRet points to,
  // and the caller's variable has to be of that type.
  void InvokeHelper(LONG dwDispID, WORD wFlags, unsigned short vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
  void GetProperty(LONG dwDispID, unsigned short vtProp, void* pvProp) const;
  void SetProperty(LONG dwDispID, unsigned short vtProp, ...);

  // Window procedure, as the library's windows run it
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Its return value says whether the message was handled, while the answer for the sender goes
  // through pResult. The two are separate because an answer of 0 is a valid one.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called before the window exists, so the override may change styles, size and class in cs but
  // must not use m_hWnd. FALSE abandons the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // The last call the object gets for its window, and the place where a class made with new may
  // delete itself. Nothing may touch the object after such a delete; an object on the stack or
  // inside another must not do it.
  virtual void PostNcDestroy();
  // TRUE means that the message is used up and is neither translated nor dispatched. Because
  // parents are asked as well, an override sees messages meant for its children.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The control's own chance at a message it caused: the parent hands it over through the
  // reflection functions below. TRUE says that the control has dealt with it, and the parent's
  // handler is then passed by.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
  virtual BOOL IsFrameWnd() const { return FALSE; }
  // Lists the links between controls and members. One function serves both directions, the
  // direction being in pDX, so it should contain exchange and validation calls and no work of its
  // own. It is run by UpdateData, not called directly.
  virtual void DoDataExchange(CDataExchange* pDX) {}
  virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
  // Repeats the message being handled, with its original parameters, through the default
  // processing. Changed arguments of a handler therefore have no effect on it, and it makes sense
  // only while a message is being handled.
  LRESULT Default();
  static const MSG* PASCAL GetCurrentMessage();
  // Calls PreTranslateMessage of the message's window and its parents up to hWndStop.
  static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  // Relatives
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  CWnd* GetTopLevelParent() const;
  CWnd* GetTopLevelOwner() const;
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  CWnd* GetTopWindow() const;
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  BOOL IsChild(const CWnd* pWnd) const;
  static CWnd* PASCAL GetDesktopWindow();
  static CWnd* PASCAL GetActiveWindow();
  CWnd* SetActiveWindow();
  static CWnd* PASCAL GetForegroundWindow();
  BOOL SetForegroundWindow();
  static CWnd* PASCAL GetFocus();
  CWnd* SetFocus();
  static CWnd* PASCAL GetCapture();
  CWnd* SetCapture();
  static CWnd* PASCAL WindowFromPoint(POINT point);
  CWnd* ChildWindowFromPoint(POINT point) const;
  static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
  // bDeep goes on to the children of children. bOnlyPerm limits the delivery to windows that have
  // a C++ object of their own.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);

  // Text, style, state
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // The bits of dwAdd win over those of dwRemove when a bit is in both. Many styles take effect
  // only after the frame is recalculated, so pass SWP_FRAMECHANGED in nFlags for borders and
  // captions; with 0 the window is not repositioned or redrawn.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // Geometry
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
  // Centres over the owner (or the alternate), or the screen when the owner is not visible.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void BringWindowToTop();

  // Painting
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  // Paints now, before returning, if some area is waiting. Without it the paint message comes once
  // the queue has nothing else, so several Invalidate calls are drawn in one go.
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // The context is borrowed and has to go back through ReleaseDC of this window. CClientDC does
  // the same with its lifetime and also covers early returns.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(LPPAINTSTRUCT lpPaint);

  // Timers and messages
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
  BOOL KillTimer(UINT_PTR nIDEvent);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Returns at once; the message is handled later, in the loop. A pointer in the parameters must
  // therefore still be valid then, so the address of a local variable is fit for SendMessage,
  // which waits, but not for this.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Dialog items
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  // A result of 0 is ambiguous: lpTrans tells the number zero from text that is not a number.
  // bSigned decides whether a minus sign is accepted.
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks one button and clears the others between the first and last id, so the ids of a group
  // have to be consecutive.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
  // Dialog data exchange: FALSE puts the members into the controls, TRUE reads them back
  // (FALSE when a validation failed).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  // Enables/checks the dialog's controls through the target's update handlers.
  void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

  // Menus
  CMenu* GetMenu() const;
  // The menu replaced is not destroyed and belongs to the caller again. The new one belongs to the
  // window, so detach it from a CMenu that is about to go out of scope.
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();

  // Handlers: each does what the window would do without the library (Default).
 protected:
  // These handlers are not virtual. The map row calls the function through the class that declares
  // the row, so a derived class needs both the function and its ON_WM_ macro; the function alone
  // is not called. Here -1 makes the creation fail, and an override calls the base version first
  // so that the window is ready.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnTimer(UINT nIDEvent);
  afx_msg void OnClose();
  // The brush returned must stay alive after the call, as it is used for painting later. Keep it
  // in a member, not in a local variable. Text colours are set on pDC in the same call.
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg UINT OnNcHitTest(CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnCancelMode();
  afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd);

  WNDPROC m_pfnSuper;  // the procedure a subclassed window had before
  friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  // The dialog class reaches the protected parts of windows other than itself.
  friend class CDialog;

  DECLARE_MESSAGE_MAP()
};

// The window the library is creating right now: its first message attaches it.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
// Closes what AfxHookWindowCreate opened and belongs right after the creating call, also when that
// failed, so that a later unrelated window is not attached to the wrong object.
BOOL AFXAPI AfxUnhookWindowCreate();

// ---------------------------------------------------------------------------------------------
// Dialog data exchange

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  // The control prepared last. A validation call names no control, so this is how Fail knows where
  // the focus goes, and it is why a DDV_ line must directly follow the DDX_ line of its control.
  HWND m_hWndLastControl;
  // Distinguishes an edit control, where a failure can select the text for retyping, from other
  // controls that just get the focus.
  BOOL m_bEditLastControl;

  HWND PrepareCtrl(int nIDC);
  // Use this one for controls with text, so that a later failure is treated as one in an edit
  // control.
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus back on the failing control and abandons the exchange.
  [[noreturn]] void Fail();
};

// Binds the member to the control by subclassing it, which can happen once, so it takes effect
// when the member has no window yet. List these lines before exchanges that use the member.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Reading a number can fail on text that is not one; the exchange is then abandoned through Fail.
// Members listed earlier have already been changed by that time, so a failed UpdateData can leave
// a mixture of new and old values.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first button of the group, and the value is the position within it, not an id: the
// third button gives 2, and -1 means none is checked. The group's extent comes from the WS_GROUP
// style, so a missing style on the control after it makes the group run on.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// Exchanges the position, -1 for no selection. In a sorted list the position depends on the other
// entries, so the string form is better for values that are stored.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// The validations matter when saving and receive the member already read, so they stand after its
// exchange. Limits are inclusive: with 1 and 10, both 1 and 10 pass and 11 fails.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);

// ---------------------------------------------------------------------------------------------
// Dialogs

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  // Leaves the template open, for a dialog created later by Create or set up with
  // InitModalIndirect.
  CDialog();
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // Returns as soon as the dialog exists, so the object has to live on after the calling function,
  // which a local variable does not. Such a dialog ends with DestroyWindow and not with EndDialog.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Modal: runs the dialog from the program's template and returns what EndDialog was given
  // (also from OnInitDialog), or -1 when the dialog could not be made.
  virtual int DoModal();
  // Just remembers the template; DoModal uses it later, so the memory must remain valid until
  // DoModal returns.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Asks the modal loop to stop and records the result. The code after it in the handler still
  // runs, with the window still there, so return soon after the call.
  void EndDialog(int nResult);

  // TRUE lets the system set the focus to the first control; return FALSE after setting it
  // elsewhere. Call the base version before touching control members, as they are bound to their
  // windows by the data exchange there.
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont) {}
  // Reads the controls back and closes when that succeeds, so invalid input keeps the dialog open.
  // A modeless dialog has to override this and OnCancel to destroy its window, since ending a
  // modal loop does not apply to it.
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  // Converts dialog units to pixels in place. The units depend on the dialog's font, so the window
  // must exist and the result holds for this dialog alone.
  void MapDialogRect(LPRECT lpRect) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Can hold a resource number in place of a string pointer, as the platform allows for resource
  // names. Do not print or copy it as text without checking for that.
  LPCTSTR m_lpszTemplateName;
  LPCDLGTEMPLATE m_lpDialogTemplate;
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;
  BOOL m_bModal;

 protected:
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------------
// Standard controls

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  // The default id is 0xffff, for labels nobody refers to. A static control whose clicks or text
  // matter needs an id of its own, and SS_NOTIFY in its style for the clicks.
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  // 0 is unchecked, 1 checked and 2 the undetermined state of a three-state button, so compare to
  // 1 rather than testing for nonzero where that state can occur.
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  void GetRect(LPRECT lpRect) const;
  // Packs start and end into 16 bits each, so positions above 65535 do not fit. The overload with
  // two references has no such limit.
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  // The range 0 to -1 selects the whole text, and a start of -1 removes the selection. ReplaceSel
  // acts on the selection, so an empty one at the end makes it append.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  int GetLine(int nIndex, LPTSTR lpszBuffer) const;
  // The control copies the line without a terminating zero. Use the returned length to end the
  // string, and leave room for it in the buffer.
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  int LineFromChar(int nIndex = -1) const;
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText((int)nMax); }
  UINT GetLimitText() const;
  void SetPasswordChar(TCHAR ch);
  TCHAR GetPasswordChar() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  // Changes the selection without sending LBN_SELCHANGE, so code that reacts to a choice has to be
  // called separately. An index of -1 clears the selection and returns LB_ERR although nothing
  // went wrong.
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  // One value per item for the program's own use, often a pointer. The list does not own it, so
  // whatever it points to must be freed before the item or the list goes away. A stored -1 cannot
  // be told from the error result.
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  // Puts the item in its sorted place when the list has the sorting style, so use the returned
  // index instead of assuming the end. InsertString places it exactly where told and can break the
  // order.
  int AddString(LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  void ResetContent();
  // Finds items that begin with the text, starting after the given index and wrapping round to the
  // top; -1 searches from the first item. FindStringExact wants the whole text to match. Both
  // ignore case.
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  // Sends no CBN_SELCHANGE, just as in a list box. It also changes the text shown in the edit
  // part.
  int SetCurSel(int nSelect);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  BOOL LimitText(int nMaxChars);
  DWORD GetEditSel() const;
  BOOL SetEditSel(int nStartChar, int nEndChar);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  int AddString(LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  int InsertString(int nIndex, LPCTSTR lpszString);
  void ResetContent();
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);
};

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};

// ---------------------------------------------------------------------------------------------
// Documents, views and the frame's command routing

struct CCreateContext {
  // Carries what a frame needs to make its first view: the view's class and the document to bind
  // it to. It travels as the creation parameter and is valid during the creation, so nothing
  // should keep a pointer to it.
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// Holds the data that one or more views show. The views are in a list and are told of changes
// through UpdateAllViews; the document's own changes must go with SetModifiedFlag, or closing does
// not ask to save.
class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // Views, in the order they were added
  virtual POSITION GetFirstViewPosition() const;
  // Returns the view at the position and moves the position on, to null after the last one. Fetch
  // the next before removing the current view.
  virtual CView* GetNextView(POSITION& rPosition) const;
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  // Calls OnUpdate of every view but the sender, in order.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

  // Empties the data but not the object. A single-document program uses the same document object
  // again and again, so clean-up has to be here and not just in the destructor, and has to cope
  // with an already empty document.
  virtual void DeleteContents() {}
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  virtual void OnCloseDocument();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Asks whether changes should be kept. FALSE means the user cancelled, and the caller must then
  // give up closing or replacing the document.
  virtual BOOL SaveModified();
  virtual void OnChangedViewList();
  virtual void PreCloseFrame(CFrameWnd* pFrame) {}
  // Empty here: a document that is loaded or saved through an archive overrides it and reads the
  // fields in the order in which it writes them.
  void Serialize(CArchive& ar) override {}

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate;
  CPtrList m_viewList;
  BOOL m_bModified;
  // Lets the document delete itself when its last view is closed. It is switched off where the
  // object is to be used again, as in a single-document program.
  BOOL m_bAutoDelete;
  BOOL m_bEmbedded;

  DECLARE_MESSAGE_MAP()
};

// The base of every view: a child window bound to one document. Commands reach the view first,
// then its document.
class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // Runs once the view is attached to its document and before it is first shown, so set-up that
  // needs the document belongs here and not in OnCreate.
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnDraw(CDC* pDC) {}
  // Printing (the print loop belongs to the printing support): the page loop asks these.
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  // This default accepts the job without showing a dialog or making a printer context. A view that
  // prints overrides it to set the page range in pInfo and to return the result of
  // DoPreparePrinting.
  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return TRUE; }
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  // Printing draws through OnDraw by default, so screen and paper share their code. A view with
  // several pages overrides this, or shifts the origin in OnPrepareDC according to m_nCurPage;
  // otherwise each page shows the same content.
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnDraw(pDC); }
  // Also the place to free fonts and other objects made in OnBeginPrinting, where they are created
  // for the printer's resolution.
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
  // The print command: the print dialog (OnPreparePrinting), then the page loop on the
  // printer DC (OnBeginPrinting; per page OnPrepareDC, OnPrint; OnEndPrinting) while
  // m_bContinuePrinting holds. Pages before a chosen range are laid out without being drawn.
  afx_msg void OnFilePrint();
  // Called for the view losing and for the view gaining activation, told apart by bActivate. The
  // two view pointers can be the same, for instance when the whole frame is activated.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual BOOL IsSelected(const CObject* pDocItem) const { return FALSE; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Views are made with new by the frame and delete themselves here, so they must not be declared
  // as local variables or deleted by hand.
  void PostNcDestroy() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Set when the view is added to its document, so it is null in the constructor. Derived views
  // usually offer a GetDocument that casts it to their own document class.
  CDocument* m_pDocument;

 protected:
  // Protected, since a view is made through its CRuntimeClass by the frame or as a base of a
  // derived class.
  CView();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
  // The print dialog for OnPreparePrinting (none for a direct print): FALSE prints nothing.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  friend class CDocument;
  DECLARE_MESSAGE_MAP()
};

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#define FWS_ADDTOTITLE 0x00008000L  // the frame's title shows the document's

// A top-level window holding views. Commands go to the active view (and its document), then to
// the frame, then to the application.
class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  static const CRect rectDefault;
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // Title from string nIDResource (text before the first '\n'), menu nIDResource when there is
  // one, then the client (views) made by OnCreateClient.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                         CCreateContext* pContext = nullptr);
  // Makes the contents of the frame, one view by default. An override can build splitters or other
  // windows instead; FALSE makes the creation of the frame fail.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // Makes the view from the class in pContext. The default id matters: the layout gives the window
  // with that id the space left over by the bars.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  // Null when no view is active, so callers have to test it. Command routing starts from this
  // view, which is why a view that never becomes active gets no commands.
  virtual CView* GetActiveView() const { return m_pViewActive; }
  // Does not move the keyboard focus by itself being called with a view; it records the view and,
  // with bNotify, tells the old and the new one through OnActivateView.
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame is its own active frame here. Frames that contain other frames override this to
  // return the inner one.
  virtual CFrameWnd* GetActiveFrame() { return this; }

  BOOL IsFrameWnd() const override { return TRUE; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Overrides the plain map search to try several targets in turn. The first target that reports
  // TRUE ends the search, so a command handled in the view does not reach the frame's handler.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

  HMENU m_hMenuDefault;
  HACCEL m_hAccelTable;
  UINT m_nIDHelp;
  CString m_strTitle;
  BOOL m_bAutoMenuEnable;  // menu items without handlers are shown disabled

 protected:
  CView* m_pViewActive;
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
  // Holds the creation data while the frame is being created, and is null by default, so it has no
  // use once the views exist.
  CCreateContext* m_pCreateContext = nullptr;
  DECLARE_MESSAGE_MAP()
};

// Makes documents and frames of one kind; the single- and multi-document templates derive.
class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // Numbers the parts of one resource string that are separated by '\n'. With "Editor\nText\n",
  // windowTitle (0) is "Editor" and docName (1) is "Text". The order of the names is the order in
  // the string, so do not insert or reorder them.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  ~CDocTemplate() override;

  // Walks the template's documents like other POSITION loops: start here, then call GetNextDoc
  // until the position is null. How documents are stored is left to the derived template.
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  // A null path means a new, untitled document. The derived class decides whether an existing
  // document and frame are used again.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual void SetDefaultTitle(CDocument* pDocument);
  virtual void LoadTemplate();
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  virtual void CloseAllDocuments(BOOL bEndSession);
  virtual BOOL SaveAllModified();

  UINT m_nIDResource;
  // The three classes are made by name of their CRuntimeClass, so each must be declared with
  // DYNCREATE support and have a default constructor.
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;

 protected:
  // Protected, because a template with pure virtual functions exists only as the base of a
  // concrete kind.
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
};

// One document at a time in one frame.
class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                     CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

 protected:
  // The document open now, or null; it takes the place of a list, so the position functions have
  // at most one document to report.
  CDocument* m_pOnlyDoc;
};

// ---------------------------------------------------------------------------------------------
// Threads and the application

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  ~CWinThread() override;

  // The window whose end means the end of the program. InitInstance has to set it, as message
  // boxes and the end of the loop refer to it.
  CWnd* m_pMainWnd;
  CWnd* m_pActiveWnd;
  BOOL m_bAutoDelete;
  // The message being processed. A nested loop writes to it as well, so do not rely on its
  // contents after running a dialog or a menu.
  MSG m_msgCur;

  virtual CWnd* GetMainWnd();
  // Where a program does its set-up. FALSE ends the program without running the loop, which is the
  // normal way out for a program that is just one dialog.
  virtual BOOL InitInstance();
  // The message loop: idle processing while the queue is empty, then pre-translation and
  // dispatch of each message until WM_QUIT.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Waits for one message and processes it; FALSE means that WM_QUIT was taken. A nested loop that
  // gets FALSE has to stop and must post the quit message again, or the outer loop goes on
  // waiting.
  virtual BOOL PumpMessage();
  // Called with a count that rises from 0 while the queue stays empty. Return TRUE to be called
  // again, FALSE when there is no more to do; keep each call short, since input waits meanwhile.
  // An override calls the base version, which also drops the temporary wrappers.
  virtual BOOL OnIdle(LONG lCount);
  // Keeps messages that change nothing, such as repeated mouse moves, from starting a new round of
  // idle work.
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  // The dialog manager's and menus' modal loops hand their messages here first.
  virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
};

// Collects what the command line asks for. ParseCommandLine feeds it one word at a time through
// ParseParam, and ProcessShellCommand acts on the result; a program with options of its own
// derives from it and passes the words it does not know to the base version.
class CCommandLineInfo : public CObject {
 public:
  CCommandLineInfo();
  ~CCommandLineInfo() override = default;
  // One word of the command line: bFlag when it started with '/' or '-' (which is removed).
  virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash;
  BOOL m_bRunEmbedded;
  BOOL m_bRunAutomated;
  // FileNothing is -1, outside the run from 0, for a program that should start without opening a
  // document. Set it before ProcessShellCommand to suppress the empty new document.
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;
};

class CRecentFileList {
 public:
  // lpszEntryFormat is a format for the names of the saved entries and contains a number, such as
  // "File%d". nStart shifts the numbers shown in the menu.
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 0);
  virtual ~CRecentFileList() = default;
  int GetSize() const { return m_nSize; }
  // The index is not checked against the size. Unused places hold empty strings, so test the name
  // before using it.
  const CString& operator[](int nIndex) const { return m_arrNames[nIndex]; }
  virtual void Remove(int nIndex);
  virtual void Add(LPCTSTR lpszPathName);
  virtual void ReadList();
  virtual void WriteList();

  int m_nSize;
  CStringArray m_arrNames;
  CString m_strSectionName;
  CString m_strEntryFormat;
  UINT m_nStart;
};

class CWinApp : public CWinThread {
  // One object of this class exists for the whole program, usually as a global variable. Its
  // constructor runs before main, when the module handle and the command line are not yet set, so
  // real set-up belongs in InitInstance.
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance;
  HINSTANCE m_hPrevInstance;
  LPTSTR m_lpCmdLine;  // the command line after the program name
  int m_nCmdShow;
  // A bare pointer, like the names below it: the text it points to has to stay valid for as long
  // as the application uses it.
  LPCTSTR m_pszAppName;      // title: the constructor's, else string AFX_IDS_APP_TITLE, else the program's name
  LPCTSTR m_pszRegistryKey;  // below HKEY_CURRENT_USER\Software
  LPCTSTR m_pszExeName;
  LPCTSTR m_pszHelpFilePath;
  LPCTSTR m_pszProfileName;
  CRecentFileList* m_pRecentFileList;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  BOOL OnIdle(LONG lCount) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  // Profile settings, in the registry below the registry key (or in the program's ini file
  // when no key is set)
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  // Takes the key's name from a string resource. Choose the key before reading any setting,
  // LoadStdProfileSettings included, or the settings come from the ini file.
  void SetRegistryKey(UINT nIDRegistryKey);
  // Creates the list of recent files with room for nMaxMRU names; 0 leaves the program without
  // one.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  // A NULL entry removes the whole section, a NULL value the entry.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  // Opens the key anew for the caller, who has to close it. The same holds for GetSectionKey; null
  // means that no key could be opened.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);

  // Command line and documents
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // Carries out the request found by ParseCommandLine. The document templates have to be added
  // before this, since opening or creating a document goes through them. FALSE means the program
  // should end.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  // The application keeps the template and deletes it at the end, so create it with new and do not
  // delete it yourself.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  virtual BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);

  // Does nothing and reports success, so that start-up code calling it works unchanged; the same
  // goes for the static variant.
  BOOL Enable3dControls() { return TRUE; }
  BOOL Enable3dControlsStatic() { return TRUE; }
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

  // Ready-made handlers for standard menu commands. They run only if the program's own message map
  // connects them to its command ids.
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();
  // Closes the main window as the user would, so unsaved documents can still stop the exit.
  afx_msg void OnAppExit();

  // The print dialog of every print command, on the application's printer.
  virtual int DoPrintDialog(CPrintDialog* pPD);
  // The application's printer without a dialog: TRUE with pPrintDlg->hDC made.
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);

 protected:
  CPtrList m_templateList;
  CString m_strAppName;
  CString m_strRegistryKey;
  CString m_strExeName;
  CString m_strCmdLine;
  DECLARE_MESSAGE_MAP()
};

// Can be null before the application object has been constructed. The main window from
// AfxGetMainWnd can likewise be missing during start-up, so test it there.
CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
LPCTSTR AFXAPI AfxGetAppName();
// Puts the exit code into a quit message and returns; the loop ends when it takes that message,
// and the rest of the current handler still runs.
void AFXAPI AfxPostQuitMessage(int nExitCode);
// Sets up the program: module handle, command line and the title. Called by AfxWinMain.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Runs the application object: InitInstance, then the message loop, then ExitInstance; returns
// the exit code. A program's main() passes its arguments.
int AFXAPI AfxWinMain(int argc, char** argv);
void AFXAPI AfxWinTerm();

// The program's arguments as AfxWinMain received them.
extern int __argc;
extern char** __argv;

// Gives null both for a null object and for one of another class, so the result must be tested.
// The object expression appears three times, so it must have no side effects: passing a call such
// as GetNextView(pos) would advance the position more than once.
#define DYNAMIC_DOWNCAST(class_name, object) \
  ((object) && (object)->IsKindOf(RUNTIME_CLASS(class_name)) ? static_cast<class_name*>(object) : nullptr)
// An unchecked cast: the caller has to know the actual class. Use it where a wrong type is
// impossible, and DYNAMIC_DOWNCAST where it must be found out.
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
