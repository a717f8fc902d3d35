// The control host: control classes by CLSID, their windows, dispatch calls from windows of
// the class library, and events to the parents' sink maps.
#include <QApplication>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/ocx/src/ocx_control.h"

namespace ocx {
namespace {

// Turns a class id into a live control and carries calls both ways between it and its parent
// window. RegisterControl fills two maps; CreateFromRecord looks up the class id and makes the
// window, while MakeWidget builds the Control and enters it under its handle, where FromHwnd finds
// it for messages and calls. The CWnd helpers pack arguments as VARIANTs, call Invoke and unpack
// the result; Fire goes the other way, to the parent's event sink map. Registration has to come
// before the first control, because window classes are registered just once.
struct ControlClass {
  std::string windowClass;
  ControlMaker make;
  LPCSTR cursor;
};

std::map<std::string, ControlClass>& ByClsid() {
  static std::map<std::string, ControlClass> m;
  return m;
}

std::map<std::string, ControlMaker>& ByWindowClass() {
  static std::map<std::string, ControlMaker> m;
  return m;
}

// The QPointer turns null when Qt deletes the widget, so FromHwnd then gives null instead of a
// dangling pointer, even while the entry is still in the map.
std::unordered_map<HWND, QPointer<Control>>& Controls() {
  static std::unordered_map<HWND, QPointer<Control>> m;
  return m;
}

std::string Upper(const char* s) {
  std::string r(s ? s : "");
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : r) c = char(std::toupper((unsigned char)c));
  return r;
}

QWidget* MakeWidget(HWND hwnd, QWidget* parent, const CREATESTRUCTA* cs) {
  auto it = ByWindowClass().find(Upper(cs->lpszClass));
  if (it == ByWindowClass().end()) return nullptr;
  Control* c = it->second(hwnd, parent);
  // Entered before the widget is handed back, so ControlProc can route messages to it from then
  // on. Until then messages for this window go to DefWindowProcA.
  Controls()[hwnd] = c;
  return c;
}

LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* c = FromHwnd(hwnd);
  if (!c) return DefWindowProcA(hwnd, msg, wp, lp);
  // The last message of a window. The control handles it first, while it can still be found, and
  // is then detached and dropped from the map, so a later lookup of the same handle value can't
  // reach it.
  if (msg == WM_NCDESTROY) {
    LRESULT r = c->WndProc(msg, wp, lp);
    c->Detach();
    Controls().erase(hwnd);
    return r;
  }
  return c->WndProc(msg, wp, lp);
}

// Window classes are made when the first control is, once Qt runs.
void EnsureWindowClasses() {
  static bool done = false;
  if (done) return;
  // Set once for good: a class id registered after this point gets no window class, and creating
  // its control would fail.
  done = true;
  for (auto& kv : ByClsid()) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK; without it the second press of a
    // double click arrives as a plain WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ControlProc;
    wc.hCursor = LoadCursorA(nullptr, kv.second.cursor ? kv.second.cursor : IDC_ARROW);
    wc.lpszClassName = kv.second.windowClass.c_str();
    RegisterClassWidgetA(&wc, MakeWidget);
  }
}

HWND CreateFromRecord(const WinControlCreate* create) {
  EnsureWindowClasses();
  auto it = ByClsid().find(Upper(create->clsid));
  if (it == ByClsid().end()) return nullptr;
  const RECT& r = create->rect;
  // The record holds edges, the call wants a size: left 10 and right 110 give a width of 100.
  HWND h = CreateWindowExA(create->exStyle, it->second.windowClass.c_str(), create->text ? create->text : "",
                           create->style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, create->parent,
                           reinterpret_cast<HMENU>(INT_PTR(create->id)), create->inst, nullptr);
  if (!h) return nullptr;
  // Settings go in only now, since the Control has to exist and be in the map before its Invoke
  // can be called.
  if (Control* c = FromHwnd(h)) c->ApplySettings(create->props, create->propCount);
  return h;
}

}  // namespace

std::string FromQ(const QString& s) { return WinString(s); }

// Red sits in the low byte: 0xFF8000 gives red 0, green 128, blue 255. FromColor packs the same
// order and drops alpha.
QColor ToColor(long c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
long FromColor(const QColor& c) { return long(c.red() | (c.green() << 8) | (c.blue() << 16)); }

Control* FromHwnd(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& m = Controls();
  auto it = m.find(hwnd);
  return it == m.end() ? nullptr : it->second.data();
}

bool IsControlClsid(const char* clsid) {
  // Fills the maps on first use, so the answer doesn't depend on whether the container was enabled
  // before.
  RegisterAllControls();
  return ByClsid().count(Upper(clsid)) != 0;
}

void RegisterControl(const char* clsid, const char* windowClass, ControlMaker make, LPCSTR cursor) {
  // Both keys are upper case because the lookups upper-case theirs too. Registering the same id
  // again replaces the earlier entry.
  ByClsid()[Upper(clsid)] = ControlClass{windowClass, make, cursor};
  ByWindowClass()[Upper(windowClass)] = make;
  WinRegisterControlClass(clsid, CreateFromRecord);
}

void RegisterAllControls() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPoster();
  RegisterButton();
  RegisterList();
  RegisterCombo();
  RegisterCalendar();
  RegisterPlanner();
  RegisterImprint();
}

// ---------------------------------------------------------------------------------------------
// Arguments and results

long ArgLong(const VARIANT* args, int count, int i, long fallback) {
  if (!HasArg(args, count, i)) return fallback;
  double d = afxocx::VariantNumber(args[i]);
  // Clamps to the 32-bit range before rounding, so 3000000000 gives 2147483647 rather than an
  // overflow. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (d > 2147483647.0) return 2147483647L;
  if (d < -2147483648.0) return -2147483647L - 1;
  return long(std::lround(d));
}

double ArgDouble(const VARIANT* args, int count, int i, double fallback) {
  if (!HasArg(args, count, i)) return fallback;
  return afxocx::VariantNumber(args[i]);
}

QString ArgText(const VARIANT* args, int count, int i) {
  if (!HasArg(args, count, i)) return QString();
  VARTYPE t = args[i].vt & ~VT_BYREF;
  if (t == VT_BSTR) return ToQ(afxocx::VariantText(args[i]));
  if (t == VT_EMPTY || t == VT_NULL || t == VT_DISPATCH || t == VT_UNKNOWN) return QString();
  double d = afxocx::VariantNumber(args[i]);
  // Whole numbers are printed as integers, because QString::number on a double keeps six digits:
  // 1234567 would come out as 1.23457e+06. Below 1e15 the cast to long long is exact.
  if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number((long long)d);
  return QString::number(d);
}

// Returns a borrowed pointer with no added reference; a caller that keeps it must take its own.
IDispatch* ArgDispatch(const VARIANT* args, int count, int i) {
  if (!HasArg(args, count, i)) return nullptr;
  return afxocx::VariantDispatch(args[i]);
}

bool HasArg(const VARIANT* args, int count, int i) {
  if (!args || i < 0 || i >= count) return false;
  VARTYPE t = args[i].vt;
  // An omitted optional argument counts as missing, whether it comes as empty or as an error code.
  // VT_NULL counts as present, and ArgLong reads it as 0 instead of the fallback.
  return t != VT_EMPTY && t != VT_ERROR;
}

// Like the other setters, it clears the old value first, so the variant passed in must have been
// initialised. A null pointer means the caller wants no result.
void SetShort(VARIANT* r, long v) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_I2;
  r->iVal = SHORT(v);
}

void SetLong(VARIANT* r, long v) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_I4;
  r->lVal = LONG(v);
}

void SetFloat(VARIANT* r, double v) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_R4;
  r->fltVal = float(v);
}

void SetBool(VARIANT* r, bool v) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_BOOL;
  r->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetText(VARIANT* r, const QString& s) {
  if (!r) return;
  VariantClear(r);
  std::string b = FromQ(s);
  r->vt = VT_BSTR;
  // The length is passed along, so text with a zero byte inside is kept whole.
  r->bstrVal = SysAllocStringLen(b.data(), UINT(b.size()));
}

void SetDispatch(VARIANT* r, IDispatch* d) {
  if (!r) return;
  VariantClear(r);
  r->vt = VT_DISPATCH;
  r->pdispVal = d;
  // The variant holds its own reference, which VariantClear later gives back.
  if (d) d->AddRef();
}

// ---------------------------------------------------------------------------------------------
// The control base

Control::Control(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Qt's own focus is not used: TakeFocus moves the focus by window handle, and WM_SETFOCUS and
  // WM_KILLFOCUS trigger the repaint.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

Control::~Control() = default;

HRESULT Control::Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) {
  return Stored(id, flags, args, count, result);
}

// Fallback for properties a control doesn't handle itself: a put is remembered and a get returns
// it. Reading one that was never put still succeeds, with an empty result. A plain method call is
// refused.
HRESULT Control::Stored(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) {
  if (IsPut(flags)) {
    if (count < 1) return DISP_E_BADVARTYPE;
    stored_.Put(id, args[count - 1]);
    return S_OK;
  }
  if (IsGet(flags)) {
    if (result) stored_.Get(id, result);
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

PropertyBag::~PropertyBag() {
  for (auto& kv : values_) VariantClear(&kv.second);
}

PropertyBag::PropertyBag(const PropertyBag& o) { *this = o; }

PropertyBag& PropertyBag::operator=(const PropertyBag& o) {
  // Without this check, self-assignment would clear the values it is about to copy.
  if (this == &o) return *this;
  for (auto& kv : values_) VariantClear(&kv.second);
  values_.clear();
  for (const auto& kv : o.values_) Put(kv.first, kv.second);
  return *this;
}

void PropertyBag::Put(DISPID id, const VARIANT& value) {
  VARIANT& slot = values_[id];
  // The old value is set aside and released last, so an object held only by this slot survives
  // being stored into it again.
  VARIANT old = slot;
  VariantInit(&slot);
  if (value.vt & VT_BYREF) {
    // the value, not the caller's storage
    VARIANT plain;
    VariantInit(&plain);
    if (value.byref) {
      switch (value.vt & ~VT_BYREF) {
        case VT_I2: plain.vt = VT_I2; plain.iVal = *value.piVal; break;
        case VT_I4: plain.vt = VT_I4; plain.lVal = *value.plVal; break;
        case VT_R4: plain.vt = VT_R4; plain.fltVal = *value.pfltVal; break;
        case VT_R8: plain.vt = VT_R8; plain.dblVal = *value.pdblVal; break;
        case VT_BOOL: plain.vt = VT_BOOL; plain.boolVal = *value.pboolVal; break;
        case VT_UI1: plain.vt = VT_UI1; plain.bVal = *value.pbVal; break;
        case VT_BSTR:
          plain.vt = VT_BSTR;
          // A copy is made because the slot frees its string later, and the caller still owns the
          // one pointed to.
          plain.bstrVal = SysAllocString(*value.pbstrVal ? *value.pbstrVal : "");
          break;
        case VT_DISPATCH: SetDispatch(&plain, *value.ppdispVal); break;
        case VT_VARIANT: VariantCopy(&plain, value.pvarVal); break;
        default: break;
      }
    }
    slot = plain;
  } else {
    VariantCopy(&slot, &value);
  }
  VariantClear(&old);
}

bool PropertyBag::Get(DISPID id, VARIANT* result) const {
  if (result) VariantClear(result);
  auto it = values_.find(id);
  if (it == values_.end()) return false;
  if (result) VariantCopy(result, &it->second);
  return true;
}

LRESULT Control::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wp);
      if (lp) update();
      return 0;
    case WM_GETFONT:
      return LRESULT(font_);
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      update();
      break;
    case WM_ERASEBKGND:
      // Nonzero tells Windows the background is dealt with; painting happens in paintEvent.
      return 1;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

void Control::ApplySettings(const WinOcxProp* props, int count) {
  if (!props || count <= 0) return;
  // While the count is above zero the control is loading, and Fire stays silent, so restoring
  // stored properties doesn't reach the parent's handlers as if a user had changed them.
  ++loading_;
  for (int i = 0; i < count; ++i) {
    const WinOcxProp& p = props[i];
    VARIANT v;
    VariantInit(&v);
    // A setting of variant type names its real type in variantType; the switch then treats both
    // kinds alike.
    int type = p.type == WIN_OCX_VARIANT ? p.variantType : p.type;
    switch (type) {
      case WIN_OCX_SHORT:
        v.vt = VT_I2;
        v.iVal = SHORT(p.lVal);
        break;
      case WIN_OCX_LONG:
        v.vt = VT_I4;
        v.lVal = p.lVal;
        break;
      case WIN_OCX_FLOAT:
        v.vt = VT_R4;
        v.fltVal = p.fltVal;
        break;
      case WIN_OCX_BOOL:
        v.vt = VT_BOOL;
        v.boolVal = p.lVal ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case WIN_OCX_STRING:
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(p.text ? p.text : "");
        break;
      case WIN_OCX_PICTURE: {
        QImage img;
        // Stored as a BMP file; anything else is still read by what it is.
        if (p.data && p.size) img = WinReadBmp(p.data, p.size);
        if (img.isNull() && p.data && p.size) img.loadFromData(p.data, int(p.size));
        v.vt = VT_DISPATCH;
        v.pdispVal = NewPicture(img);
        break;
      }
      default:
        break;
    }
    // Stored settings take the same path as a put at run time, with the value as the sole
    // argument. The clear after it frees the string or releases the picture, so a control that
    // keeps either needs its own copy or reference.
    Invoke(p.dispid, DISPATCH_PROPERTYPUT, &v, 1, nullptr);
    VariantClear(&v);
  }
  --loading_;
  // Called after the count has dropped, once every setting is in, so it can rely on properties
  // that depend on each other.
  AfterSettings();
  update();
}

// Returns whether the control is still usable. A handler may destroy it, so after false the caller
// must not touch its members. When nothing is sent, because of loading or a missing window, the
// answer is true.
bool Control::Fire(DISPID id, VARIANT* args, int count) {
  if (Loading() || !hwnd_) return true;
  QPointer<Control> self(this);
  AfxFireControlEvent(hwnd_, id, args, count);
  // The order matters: self is tested first, because hwnd_ can't be read once the object is gone.
  return self && hwnd_ && FromHwnd(hwnd_) == this;
}

QFont Control::TextFont(double pointSize, bool bold) const {
  // With no font set the base is Arial at 8.25 points; a positive pointSize overrides the size in
  // both cases.
  QFont f = font_ ? WinQFont(font_) : QFont(QStringLiteral("Arial"));
  if (!font_) f.setPointSizeF(8.25);
  if (pointSize > 0) f.setPointSizeF(pointSize);
  if (bold) f.setBold(true);
  return f;
}

bool Control::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

void Control::TakeFocus() {
  if (hwnd_ && GetFocus() != hwnd_) SetFocus(hwnd_);
}

}  // namespace ocx

// ---------------------------------------------------------------------------------------------
// Variants as event arguments

namespace afxocx {

double VariantNumber(const VARIANT& v) {
  bool ref = (v.vt & VT_BYREF) != 0;
  if (ref && !v.byref) return 0;
  switch (v.vt & ~VT_BYREF) {
    case VT_I2: return ref ? *v.piVal : v.iVal;
    case VT_I4: return ref ? *v.plVal : v.lVal;
    case VT_R4: return ref ? *v.pfltVal : v.fltVal;
    case VT_R8: return ref ? *v.pdblVal : v.dblVal;
    case VT_DATE: return ref ? *v.pdate : v.date;
    // VARIANT_TRUE is -1, so it is brought to 1 here.
    case VT_BOOL: return (ref ? *v.pboolVal : v.boolVal) ? 1 : 0;
    case VT_UI1: return ref ? *v.pbVal : v.bVal;
    case VT_ERROR: return ref ? *v.pscode : v.scode;
    case VT_BSTR: {
      const char* s = ref ? *v.pbstrVal : v.bstrVal;
      // Leading digits count and the rest is ignored: "12abc" gives 12, and text with no number
      // gives 0.
      return s ? std::atof(s) : 0;
    }
    case VT_VARIANT: return ref && v.pvarVal ? VariantNumber(*v.pvarVal) : 0;
    default: return 0;
  }
}

// The pointer belongs to the variant and is good only until that changes. Anything but a string
// gives "", never null.
const char* VariantText(const VARIANT& v) {
  if (v.vt == VT_BSTR) return v.bstrVal ? v.bstrVal : "";
  if (v.vt == (VT_BSTR | VT_BYREF)) return v.pbstrVal && *v.pbstrVal ? *v.pbstrVal : "";
  if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return VariantText(*v.pvarVal);
  return "";
}

IDispatch* VariantDispatch(const VARIANT& v) {
  if (v.vt == VT_DISPATCH) return v.pdispVal;
  if (v.vt == (VT_DISPATCH | VT_BYREF)) return v.ppdispVal ? *v.ppdispVal : nullptr;
  if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return VariantDispatch(*v.pvarVal);
  return nullptr;
}

// Keeps the variant's type and, for a reference, writes into the caller's variable, so an event
// handler can hand a value back. Integers lose the fraction: 2.9 is stored as 2 in a VT_I2.
// Strings and objects are left alone.
void StoreNumber(VARIANT& v, double value) {
  bool ref = (v.vt & VT_BYREF) != 0;
  if (ref && !v.byref) return;
  switch (v.vt & ~VT_BYREF) {
    case VT_I2: (ref ? *v.piVal : v.iVal) = SHORT(value); break;
    case VT_I4: (ref ? *v.plVal : v.lVal) = LONG(value); break;
    case VT_R4: (ref ? *v.pfltVal : v.fltVal) = FLOAT(value); break;
    case VT_R8: (ref ? *v.pdblVal : v.dblVal) = value; break;
    case VT_BOOL: (ref ? *v.pboolVal : v.boolVal) = value != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_UI1: (ref ? *v.pbVal : v.bVal) = BYTE(value); break;
    case VT_VARIANT:
      if (ref && v.pvarVal) StoreNumber(*v.pvarVal, value);
      break;
    default: break;
  }
}

}  // namespace afxocx

// ---------------------------------------------------------------------------------------------
// CLSIDs

HRESULT CLSIDFromString(LPCSTR s, CLSID* out) {
  if (!s || !out) return E_INVALIDARG;
  unsigned d1 = 0, d2 = 0, d3 = 0, b[8] = {0};
  char close = 0;
  int n = std::sscanf(s, "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3], &b[4],
                      &b[5], &b[6], &b[7], &close);
  // Twelve fields must be read: eleven hex groups and the closing brace. The length check is
  // needed too, since sscanf accepts shorter groups and text after the brace; the full form has 38
  // characters. On failure the output is untouched.
  if (n != 12 || close != '}' || std::strlen(s) != 38) return E_INVALIDARG;
  out->Data1 = DWORD(d1);
  out->Data2 = WORD(d2);
  out->Data3 = WORD(d3);
  for (int i = 0; i < 8; ++i) out->Data4[i] = BYTE(b[i]);
  return S_OK;
}

CString AfxStringFromCLSID(REFCLSID c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(c.Data1),
                unsigned(c.Data2), unsigned(c.Data3), c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4],
                c.Data4[5], c.Data4[6], c.Data4[7]);
  return CString(buf);
}

// ---------------------------------------------------------------------------------------------
// Events

const AFX_EVENTSINKMAP_ENTRY* AFXAPI AfxFindEventSinkEntry(const AFX_EVENTSINKMAP* map, UINT id, DISPID dispid) {
  // The most derived class is searched first, then its bases, so a derived entry hides a base
  // entry for the same control and event. A null handler ends each table, and both ends of the id
  // range are included.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
      if (e->dispid == dispid && id >= e->nCtlIdFirst && id <= e->nCtlIdLast) return e;
  }
  return nullptr;
}

BOOL AFXAPI AfxFireControlEvent(HWND control, DISPID dispid, VARIANT* args, int count) {
  if (!control || !IsWindow(control)) return FALSE;
  // Only the direct parent is asked, and only if it has a permanent CWnd. An event without a
  // matching entry is dropped with FALSE.
  CWnd* sink = CWnd::FromHandlePermanent(GetParent(control));
  if (!sink) return FALSE;
  UINT id = UINT(GetDlgCtrlID(control));
  const AFX_EVENTSINKMAP_ENTRY* e = AfxFindEventSinkEntry(sink->GetEventSinkMap(), id, dispid);
  if (!e) return FALSE;
  e->pfn(sink, id, args, count);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Windows of the class library as control sites

BOOL CWnd::CreateControl(const GUID& clsid, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  CString text = AfxStringFromCLSID(clsid);
  return CreateControl((LPCTSTR)text, name, style, rect, parent, id);
}

BOOL CWnd::CreateControl(LPCTSTR clsid, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd || !clsid || !parent || !parent->m_hWnd) return FALSE;
  if (!ocx::IsControlClsid(clsid)) return FALSE;
  // The record only points at this string, so it has to live until WinCreateControl returns.
  std::string upper = ocx::FromQ(QString::fromLatin1(clsid).toUpper());
  WinControlCreate c{};
  c.clsid = upper.c_str();
  c.parent = parent->m_hWnd;
  c.id = int(id);
  c.style = style | WS_CHILD;
  c.rect = rect;
  c.text = name ? name : "";
  HWND h = WinCreateControl(&c);
  if (!h) return FALSE;
  // Ties the new window to this CWnd. If that fails the window is destroyed, or it would stay on
  // the parent with no object owning it.
  if (!SubclassWindow(h)) {
    ::DestroyWindow(h);
    return FALSE;
  }
  return TRUE;
}

namespace {

// One argument of a parameter list from the variable arguments.
bool TakeArg(BYTE code, va_list& ap, VARIANT* v) {
  VariantInit(v);
  bool ref = (code & VTS_BYREF_FLAG) != 0;
  VARTYPE t = VARTYPE(code & ~VTS_BYREF_FLAG);
  if (ref) {
    v->vt = VARTYPE(t | VT_BYREF);
    // A reference keeps the caller's pointer as it is; clearing such a variant later frees
    // nothing.
    v->byref = va_arg(ap, void*);
    return true;
  }
  switch (t) {
    case VT_I2:
      v->vt = VT_I2;
      // Variable arguments are promoted: short and BOOL arrive as int, float as double, so they
      // must be read in those types.
      v->iVal = SHORT(va_arg(ap, int));
      return true;
    case VT_I4:
      v->vt = VT_I4;
      v->lVal = LONG(va_arg(ap, long));
      return true;
    case VT_R4:
      v->vt = VT_R4;
      v->fltVal = float(va_arg(ap, double));
      return true;
    case VT_R8:
      v->vt = VT_R8;
      v->dblVal = va_arg(ap, double);
      return true;
    case VT_BOOL:
      v->vt = VT_BOOL;
      v->boolVal = va_arg(ap, int) ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    case VT_BSTR: {
      const char* s = va_arg(ap, const char*);
      v->vt = VT_BSTR;
      v->bstrVal = SysAllocString(s ? s : "");
      return true;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IDispatch* d = va_arg(ap, IDispatch*);
      v->vt = VT_DISPATCH;
      v->pdispVal = d;
      // The added reference balances the VariantClear that Dispatch runs on each argument.
      if (d) d->AddRef();
      return true;
    }
    case VT_VARIANT: {
      const VARIANT* src = va_arg(ap, const VARIANT*);
      if (src) VariantCopy(v, src);
      return true;
    }
    default:
      return false;
  }
}

// Writes the result in the C++ type that vt names, so out must point to exactly that type. A
// failed call gives zero, an empty string or null, not leftover memory.
void StoreResult(unsigned short vt, void* out, VARIANT* r, bool ok) {
  if (!out) return;
  switch (vt) {
    case VT_I2: *static_cast<short*>(out) = ok ? SHORT(afxocx::VariantNumber(*r)) : 0; break;
    case VT_I4: *static_cast<long*>(out) = ok ? long(LONG(std::llround(afxocx::VariantNumber(*r)))) : 0; break;
    case VT_R4: *static_cast<float*>(out) = ok ? float(afxocx::VariantNumber(*r)) : 0.0f; break;
    case VT_R8: *static_cast<double*>(out) = ok ? afxocx::VariantNumber(*r) : 0.0; break;
    case VT_BOOL: *static_cast<BOOL*>(out) = ok && afxocx::VariantNumber(*r) != 0; break;
    case VT_BSTR: {
      CString& s = *static_cast<CString*>(out);
      if (!ok) {
        s.Empty();
      } else if ((r->vt & ~VT_BYREF) == VT_BSTR) {
        s = afxocx::VariantText(*r);
      } else {
        s = ocx::FromQ(ocx::ArgText(r, 1, 0)).c_str();
      }
      break;
    }
    case VT_DISPATCH: {
      IDispatch* d = ok ? afxocx::VariantDispatch(*r) : nullptr;
      // Dispatch clears the result right after this, so the caller is given a reference of its own
      // to release.
      if (d) d->AddRef();
      *static_cast<IDispatch**>(out) = d;
      break;
    }
    case VT_VARIANT: {
      VARIANT* dst = static_cast<VARIANT*>(out);
      VariantClear(dst);
      if (ok) VariantCopy(dst, r);
      break;
    }
    default: break;
  }
}

// Takes over the arguments and clears them after the call. A window without a Control behaves as a
// failed call, so the output is still set.
void Dispatch(HWND hwnd, LONG id, WORD flags, unsigned short vtRet, void* pvRet, std::vector<VARIANT>& args) {
  VARIANT result;
  VariantInit(&result);
  ocx::Control* c = ocx::FromHwnd(hwnd);
  HRESULT hr = c ? c->Invoke(id, flags, args.data(), int(args.size()), &result) : E_FAIL;
  StoreResult(vtRet, pvRet, &result, SUCCEEDED(hr));
  VariantClear(&result);
  for (VARIANT& v : args) VariantClear(&v);
}

}  // namespace

void CWnd::InvokeHelper(LONG id, WORD flags, unsigned short vtRet, void* pvRet, const BYTE* params, ...) {
  std::vector<VARIANT> args;
  va_list ap;
  va_start(ap, params);
  // The zero-terminated list gives one type code per argument, and they are kept in call order. A
  // put therefore has its new value last, which is where controls look for it. An unknown code
  // ends the loop, because the position of the next argument can't be known.
  for (const BYTE* p = params; p && *p; ++p) {
    VARIANT v;
    if (!TakeArg(*p, ap, &v)) break;
    args.push_back(v);
  }
  va_end(ap);
  Dispatch(m_hWnd, id, flags, vtRet, pvRet, args);
}

void CWnd::GetProperty(LONG id, unsigned short vtProp, void* pvProp) const {
  std::vector<VARIANT> none;
  Dispatch(m_hWnd, id, DISPATCH_PROPERTYGET, vtProp, pvProp, none);
}

void CWnd::SetProperty(LONG id, unsigned short vtProp, ...) {
  std::vector<VARIANT> args(1);
  va_list ap;
  va_start(ap, vtProp);
  bool ok = TakeArg(BYTE(vtProp), ap, &args[0]);
  va_end(ap);
  if (!ok) return;
  // An object is put by reference, any other value by plain put.
  WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  Dispatch(m_hWnd, id, flags, VT_EMPTY, nullptr, args);
}

// ---------------------------------------------------------------------------------------------
// The container: the application switches it on, and from then on templates make the controls.

namespace {
bool& ContainerEnabled() {
  static bool on = false;
  return on;
}
}  // namespace

void AFXAPI AfxEnableControlContainer(COccManager*) {
  // Registered before the switch is set, so whoever sees the container enabled finds the classes
  // in place.
  ocx::RegisterAllControls();
  ContainerEnabled() = true;
}

BOOL AFXAPI AfxControlContainerEnabled() { return ContainerEnabled(); }
