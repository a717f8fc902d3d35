// GDI handles: the object table, stock objects, selection and deletion, pens, brushes,
// system colours and palettes.
#include <cstring>
#include <unordered_map>

#include "platform/win/gdi/gdi_internal.h"

namespace wingdi {

namespace {

// Gives out GDI handles as plain numbers and looks them up in one process-wide table that owns the
// objects behind them. Stock objects and system brushes are made on first need and flagged, so
// that deletion and palette edits pass them by. A DC holds handles rather than pointers; selecting
// raises an object's selected count and lowers that of the one it replaces, and DeleteObject
// relies on that count to refuse an object in use. Palettes have a second shared state, the
// emulated system palette, which RealizePalette fills from a DC's palette and
// GetSystemPaletteEntries reads back.
struct Table {
  std::unordered_map<ULONG_PTR, std::unique_ptr<Object>> objects;
  ULONG_PTR next = 0x40000;
  HGDIOBJ stock[20] = {};
  HBRUSH sysBrushes[25] = {};
};

Table& T() {
  static Table t;
  return t;
}

// Indexed directly by the COLOR_x constants, so the order is fixed. The length 25 is repeated in
// the bounds of GetSysColor, GetSysColorBrush and BrushArg and in the loop of MakeStock; change
// them together.
const COLORREF kSysColors[25] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(192, 192, 192),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(223, 223, 223),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

// The flag makes DeleteObject report success without removing the object, and exempts a bitmap
// from the rule of one DC at a time.
HGDIOBJ AddStock(Object* o) {
  o->stock = true;
  return Add(o);
}

HGDIOBJ StockBrush(int style, COLORREF c) {
  auto* b = new Brush();
  b->style = style;
  b->color = c;
  return AddStock(b);
}

HGDIOBJ StockPen(int style, COLORREF c) {
  auto* p = new Pen();
  p->style = style;
  p->color = c;
  return AddStock(p);
}

// The name is cut at LF_FACESIZE - 1 characters; lf starts zeroed, so the last byte stays a
// terminator. As usual for a LOGFONT, a positive height is that of the cell and a negative one
// that of the characters.
HGDIOBJ StockFont(const char* face, int height, int weight, int pitch) {
  auto* f = new Font();
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  f->lf.lfCharSet = ANSI_CHARSET;
  f->lf.lfPitchAndFamily = BYTE(pitch);
  std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
  return AddStock(f);
}

// Runs once: the white brush is the mark that the work is done and is set first, so a nested call
// through Get or Stock returns at once. It uses Add, which does not look anything up, and so needs
// no stock object itself.
void MakeStock() {
  Table& t = T();
  if (t.stock[WHITE_BRUSH]) return;
  t.stock[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
  t.stock[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
  t.stock[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
  t.stock[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
  t.stock[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
  t.stock[NULL_BRUSH] = StockBrush(BS_NULL, 0);
  t.stock[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
  t.stock[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
  t.stock[NULL_PEN] = StockPen(PS_NULL, 0);
  t.stock[OEM_FIXED_FONT] = StockFont("Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  t.stock[ANSI_FIXED_FONT] = StockFont("Courier New", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  t.stock[ANSI_VAR_FONT] = StockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  t.stock[SYSTEM_FONT] = StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
  t.stock[DEVICE_DEFAULT_FONT] = StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
  t.stock[SYSTEM_FIXED_FONT] = StockFont("Courier New", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  t.stock[DEFAULT_GUI_FONT] = StockFont("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  {
    auto* pal = new Palette();
    // The twenty static colours of the platform's default palette.
    static const BYTE c[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                  {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                  {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    for (auto& e : c) pal->entries.push_back(PALETTEENTRY{e[0], e[1], e[2], 0});
    t.stock[DEFAULT_PALETTE] = AddStock(pal);
  }
  t.stock[DC_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
  t.stock[DC_PEN] = StockPen(PS_SOLID, 0);
  {
    auto* bmp = NewBitmap(1, 1, 1);
    bmp->image.fill(0xFFFFFFFF);
    // Slot 9 is internal: InitDC selects it into memory DCs, while GetStockObject refuses the
    // index. A caller meets this handle as the old bitmap returned by its first SelectObject.
    t.stock[9] = AddStock(bmp);  // the 1x1 monochrome bitmap of a new memory DC
  }
  // Made through StockBrush, so a program that deletes a system brush it was given does not take
  // it from the others that share it.
  for (int i = 0; i < 25; ++i) t.sysBrushes[i] = HBRUSH(StockBrush(BS_SOLID, kSysColors[i]));
}

}  // namespace

// Takes ownership of o. Handles start at 0x40000 and go up by 4, so they stay clear of the small
// values BrushArg reads as system colours, and the handle of a removed object is not given to the
// next one.
HGDIOBJ Add(Object* o) {
  Table& t = T();
  HGDIOBJ h = HGDIOBJ(t.next);
  t.next += 4;
  t.objects[ULONG_PTR(h)].reset(o);
  return h;
}

// The pointer belongs to the table and is good only until Remove is called for the handle. Null
// and unknown handles give nullptr, which callers use as their validity check.
Object* Get(HGDIOBJ h) {
  if (!h) return nullptr;
  Table& t = T();
  if (!t.stock[WHITE_BRUSH]) MakeStock();
  auto it = t.objects.find(ULONG_PTR(h));
  return it == t.objects.end() ? nullptr : it->second.get();
}

DC* GetDC(HDC h) { return GetAs<DC>(HGDIOBJ(h), Kind::DC); }

// Destroys the object without looking at its stock flag or selected count; DeleteObject makes
// those checks first.
void Remove(HGDIOBJ h) { T().objects.erase(ULONG_PTR(h)); }

HGDIOBJ Stock(int index) {
  MakeStock();
  if (index < 0 || index >= 20) return nullptr;
  return T().stock[index];
}

// Window classes may pass COLOR_x + 1 in place of a brush. For example 6 becomes index 5, the
// white window brush. Null and real handles come back unchanged.
HBRUSH BrushArg(HBRUSH b) {
  ULONG_PTR v = ULONG_PTR(b);
  if (v >= 1 && v <= 25) return GetSysColorBrush(int(v - 1));
  return b;
}

QColor Color(COLORREF c) {
  // A high byte of 1 marks a palette index in the low 16 bits, not a colour. 0x01000009 gives
  // entry 9, (166, 202, 240); an index of 20 or more falls outside the default palette and gives
  // black. Other high bytes are ignored.
  if ((c & 0xFF000000) == 0x01000000) {
    // A palette index: the default palette's entry.
    Palette* p = GetAs<Palette>(Stock(DEFAULT_PALETTE), Kind::Palette);
    size_t i = c & 0xFFFF;
    if (p && i < p->entries.size()) return QColor(p->entries[i].peRed, p->entries[i].peGreen, p->entries[i].peBlue);
    return QColor(0, 0, 0);
  }
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF Ref(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// dc->type must be set before this call, as only a memory DC is given a bitmap. For the other
// types the bitmap stays null, and the counting loop skips it because Get returns nullptr.
void InitDC(DC* dc) {
  MakeStock();
  dc->st.pen = Stock(BLACK_PEN);
  dc->st.brush = Stock(WHITE_BRUSH);
  dc->st.font = Stock(SYSTEM_FONT);
  dc->st.palette = Stock(DEFAULT_PALETTE);
  if (dc->type == DC::MemoryDC) {
    dc->st.bitmap = Stock(9);
  }
  // These counts balance the decrement SelectObject and SelectPalette make when they replace a
  // default object.
  for (HGDIOBJ h : {dc->st.pen, dc->st.brush, dc->st.font, dc->st.palette, dc->st.bitmap})
    if (Object* o = Get(h)) o->selected++;
}

}  // namespace wingdi

using namespace wingdi;

QColor WinColor(COLORREF color) { return Color(color); }
COLORREF WinColorRef(const QColor& color) { return Ref(color); }

HGDIOBJ GetStockObject(int index) {
  if (index == 9) return nullptr;
  return Stock(index);
}

int GetObjectType(HGDIOBJ obj) {
  Object* o = Get(obj);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Region: return OBJ_REGION;
    case Kind::DC: return static_cast<DC*>(o)->type == DC::MemoryDC ? OBJ_MEMDC : OBJ_DC;
    case Kind::Icon: return 0;
  }
  return 0;
}

// Returns the handle replaced, which the caller keeps to select back later. Palettes end in the
// default case and are refused; they go through SelectPalette.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  DC* dc = wingdi::GetDC(hdc);
  Object* o = Get(obj);
  if (!dc || !o) return nullptr;
  HGDIOBJ* slot = nullptr;
  switch (o->kind) {
    case Kind::Pen: slot = &dc->st.pen; break;
    case Kind::Brush: slot = &dc->st.brush; break;
    case Kind::Font: slot = &dc->st.font; break;
    case Kind::Bitmap:
      // The stock bitmap is exempt because each new memory DC starts with it. Selecting the bitmap
      // this DC already holds is let through and returns early below.
      if (dc->type != DC::MemoryDC) return nullptr;
      // A bitmap lives in one memory DC at a time.
      if (o->selected > 0 && !o->stock && dc->st.bitmap != obj) return nullptr;
      slot = &dc->st.bitmap;
      break;
    case Kind::Region: {
      // A region fills no slot and its count is not raised: it becomes the clip, and the result is
      // the region's complexity code dressed as a handle, not an old object.
      int r = SelectClipRgn(hdc, HRGN(obj));
      return HGDIOBJ(LONG_PTR(r));
    }
    default: return nullptr;
  }
  HGDIOBJ old = *slot;
  // Nothing changes hands, so the count must stay as it is.
  if (old == obj) return old;
  if (Object* oo = Get(old)) oo->selected--;
  *slot = obj;
  o->selected++;
  return old;
}

// An object still selected into a DC is kept and FALSE returned, so the caller must select another
// in its place first. DCs are refused here whatever their state.
BOOL DeleteObject(HGDIOBJ obj) {
  Object* o = Get(obj);
  if (!o || o->kind == Kind::DC) return FALSE;
  if (o->stock) return TRUE;
  if (o->selected > 0) return FALSE;
  Remove(obj);
  return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT kind) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_PAL: return dc->st.palette;
    case OBJ_BITMAP: return dc->type == DC::MemoryDC ? dc->st.bitmap : nullptr;
  }
  return nullptr;
}

// A null out asks for the size needed. Pens and brushes want room for the whole structure or
// return 0, while a font is cut to the size given.
int GetObjectA(HGDIOBJ obj, int size, LPVOID out) {
  Object* o = Get(obj);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: {
      auto* p = static_cast<Pen*>(o);
      if (!out) return sizeof(LOGPEN);
      if (size < int(sizeof(LOGPEN))) return 0;
      LOGPEN lp{UINT(p->style), POINT{p->width, 0}, p->color};
      std::memcpy(out, &lp, sizeof lp);
      return sizeof lp;
    }
    case Kind::Brush: {
      auto* b = static_cast<Brush*>(o);
      if (!out) return sizeof(LOGBRUSH);
      if (size < int(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{UINT(b->style), b->color, ULONG_PTR(b->hatch)};
      std::memcpy(out, &lb, sizeof lb);
      return sizeof lb;
    }
    case Kind::Font: {
      auto* f = static_cast<Font*>(o);
      if (!out) return sizeof(LOGFONTA);
      int n = size < int(sizeof(LOGFONTA)) ? size : int(sizeof(LOGFONTA));
      std::memcpy(out, &f->lf, size_t(n));
      return n;
    }
    case Kind::Bitmap: {
      // The object comes from Get, not GetAs, so asking for a bitmap's dimensions does not decode
      // a picture that is still pending.
      auto* b = static_cast<Bitmap*>(o);
      BITMAP bm{};
      bm.bmType = 0;
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      // Rows are rounded up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 = 2
      // words, 4 bytes. A DIB section reports its own stride instead.
      bm.bmWidthBytes = ((b->width * b->bpp + 15) / 16) * 2;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = WORD(b->bpp);
      bm.bmBits = b->dib ? b->memory.get() : nullptr;
      if (b->dib) bm.bmWidthBytes = b->stride;
      if (!out) return b->dib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
      // A buffer too small for a DIBSECTION but large enough for a BITMAP gets just the BITMAP
      // part.
      if (b->dib && size >= int(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        // In a BITMAPINFOHEADER a positive height means bottom-up rows, a negative one top-down.
        ds.dsBmih.biHeight = b->flipped ? b->height : -b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = WORD(b->bpp);
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = DWORD(b->stride * b->height);
        ds.dsBmih.biClrUsed = DWORD(b->colors.size());
        std::memcpy(out, &ds, sizeof ds);
        return sizeof ds;
      }
      if (size < int(sizeof(BITMAP))) return 0;
      std::memcpy(out, &bm, sizeof bm);
      return sizeof bm;
    }
    case Kind::Palette: {
      auto* p = static_cast<Palette*>(o);
      // A palette reports only its number of entries, as one WORD. With no buffer, or one too
      // small, nothing is written and the size needed is returned.
      if (!out || size < int(sizeof(WORD))) return sizeof(WORD);
      WORD n = WORD(p->entries.size());
      std::memcpy(out, &n, sizeof n);
      return sizeof n;
    }
    default: return 0;
  }
}

// ---------------------------------------------------------------- pens and brushes

HPEN CreatePen(int style, int width, COLORREF color) {
  auto* p = new Pen();
  // The mask keeps the line style and drops the end cap, join and type bits that may be combined
  // with it.
  p->style = style & PS_STYLE_MASK;
  p->width = width < 0 ? 0 : width;
  p->color = color;
  return HPEN(Add(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  // Only x of lopnWidth carries the width; y is unused in a LOGPEN.
  return CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new Brush();
  b->style = BS_SOLID;
  b->color = color;
  return HBRUSH(Add(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  auto* b = new Brush();
  b->style = BS_HATCHED;
  b->color = color;
  b->hatch = hatch;
  return HBRUSH(Add(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  // GetAs also decodes a pending picture. The brush then keeps an image, not the bitmap's handle,
  // and leaves the bitmap's selected count alone.
  Bitmap* bm = GetAs<Bitmap>(HGDIOBJ(bitmap), Kind::Bitmap);
  if (!bm) return nullptr;
  auto* b = new Brush();
  b->style = BS_PATTERN;
  b->pattern = WinBitmapImage(bitmap);
  // Recorded now because a monochrome pattern is painted in the DC's text and background colours,
  // not its own.
  b->monoPattern = IsMono(bm);
  return HBRUSH(Add(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // No new object is made: the shared stock brush serves for all such requests.
    case BS_NULL: return HBRUSH(Stock(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    // For a pattern, lbHatch carries the bitmap's handle instead of a hatch style.
    case BS_PATTERN: return CreatePatternBrush(HBITMAP(lb->lbHatch));
  }
  return nullptr;
}

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= 25) return 0;
  return kSysColors[index];
}

HBRUSH GetSysColorBrush(int index) {
  MakeStock();
  if (index < 0 || index >= 25) return nullptr;
  return T().sysBrushes[index];
}

// One colour to stand for a brush: the top left pixel of a pattern, the line colour of a hatch. An
// invalid QColor means there is nothing to paint with, from a null brush or an unknown handle.
// COLOR_x + 1 values are accepted too.
QColor WinBrushColor(HBRUSH brush) {
  Brush* b = GetAs<Brush>(HGDIOBJ(BrushArg(brush)), Kind::Brush);
  if (!b || b->style == BS_NULL) return QColor();
  if (b->style == BS_PATTERN && !b->pattern.isNull()) return b->pattern.pixelColor(0, 0);
  return Color(b->color);
}

// ---------------------------------------------------------------- palettes

HPALETTE CreatePalette(const LOGPALETTE* lp) {
  if (!lp || lp->palNumEntries == 0) return nullptr;
  auto* p = new Palette();
  p->entries.assign(lp->palPalEntry, lp->palPalEntry + lp->palNumEntries);
  return HPALETTE(Add(p));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL) {
  DC* dc = wingdi::GetDC(hdc);
  Palette* p = GetAs<Palette>(HGDIOBJ(pal), Kind::Palette);
  if (!dc || !p) return nullptr;
  HGDIOBJ old = dc->st.palette;
  // Lowered before the new one is raised, so selecting the same palette again leaves its count as
  // it was.
  if (Object* o = Get(old)) o->selected--;
  dc->st.palette = HGDIOBJ(pal);
  p->selected++;
  return HPALETTE(old);
}

namespace {
// What the display shows for palette requests: the last palette realized.
std::vector<PALETTEENTRY>& SystemPalette() {
  static std::vector<PALETTEENTRY> sys;
  if (sys.empty()) {
    Palette* def = GetAs<Palette>(Stock(DEFAULT_PALETTE), Kind::Palette);
    sys.assign(256, PALETTEENTRY{0, 0, 0, 0});
    // The twenty static colours sit at both ends of the 256: default entries 0 to 9 keep their
    // index, 10 to 19 go to 246 to 255. The slots between stay black until a palette is realized.
    for (int i = 0; i < 10; ++i) {
      sys[size_t(i)] = def->entries[size_t(i)];
      sys[size_t(246 + i)] = def->entries[size_t(10 + i)];
    }
  }
  return sys;
}
}  // namespace

UINT RealizePalette(HDC hdc) {
  DC* dc = wingdi::GetDC(hdc);
  if (!dc) return GDI_ERROR;
  Palette* p = GetAs<Palette>(dc->st.palette, Kind::Palette);
  if (!p || p->stock) return 0;
  std::vector<PALETTEENTRY>& sys = SystemPalette();
  size_t n = p->entries.size() < 256 ? p->entries.size() : 256;
  for (size_t i = 0; i < n; ++i) {
    // Entries are copied index for index. A full palette of 256 replaces everything; a smaller one
    // leaves the static colours at both ends alone. One of 100 entries writes slots 10 to 99, yet
    // the result is 100.
    if (n == 256 || (i >= 10 && i < 246)) sys[i] = p->entries[i];
  }
  return UINT(n);
}

UINT GetPaletteEntries(HPALETTE pal, UINT start, UINT count, LPPALETTEENTRY entries) {
  Palette* p = GetAs<Palette>(HGDIOBJ(pal), Kind::Palette);
  if (!p) return 0;
  if (!entries) return UINT(p->entries.size());
  UINT n = 0;
  // Stops at the end of the palette or of the caller's count, whichever comes first: from 20
  // entries, start 18 and count 5 copy 2. A start past the end copies none.
  for (UINT i = start; i < p->entries.size() && n < count; ++i, ++n) entries[n] = p->entries[i];
  return n;
}

// Overwrites existing entries and never adds any. The system palette does not follow until the
// palette is realized again. Stock palettes are refused, since Color and SystemPalette read the
// default one.
UINT SetPaletteEntries(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries) {
  Palette* p = GetAs<Palette>(HGDIOBJ(pal), Kind::Palette);
  if (!p || !entries || p->stock) return 0;
  UINT n = 0;
  for (UINT i = start; i < p->entries.size() && n < count; ++i, ++n) p->entries[i] = entries[n];
  return n;
}

BOOL AnimatePalette(HPALETTE pal, UINT start, UINT count, const PALETTEENTRY* entries) {
  return SetPaletteEntries(pal, start, count, entries) ? TRUE : FALSE;
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY entries) {
  std::vector<PALETTEENTRY>& sys = SystemPalette();
  if (!entries) return 256;
  UINT n = 0;
  for (UINT i = start; i < 256 && n < count; ++i, ++n) entries[n] = sys[i];
  return n;
}

UINT GetSystemPaletteUse(HDC) { return SYSPAL_STATIC; }
UINT SetSystemPaletteUse(HDC, UINT) { return SYSPAL_STATIC; }

// Finds the smallest squared distance in red, green and blue. With the default palette, (130, 130,
// 130) gives index 12, (128, 128, 128), at distance 4 + 4 + 4 = 12.
UINT GetNearestPaletteIndex(HPALETTE pal, COLORREF color) {
  Palette* p = GetAs<Palette>(HGDIOBJ(pal), Kind::Palette);
  if (!p || p->entries.empty()) return CLR_INVALID;
  UINT best = 0;
  long bestD = -1;
  for (UINT i = 0; i < p->entries.size(); ++i) {
    long dr = long(p->entries[i].peRed) - GetRValue(color);
    long dg = long(p->entries[i].peGreen) - GetGValue(color);
    long db = long(p->entries[i].peBlue) - GetBValue(color);
    long d = dr * dr + dg * dg + db * db;
    // A negative bestD means no entry was taken yet. The strict comparison lets the lowest index
    // win among equal distances, as with duplicate entries.
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

BOOL GdiFlush() { return TRUE; }
