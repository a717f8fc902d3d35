#pragma once
// ActiveX control hosting as programs see it: dispatch-call parameter lists, event-sink maps
// (handlers for the events of the controls a window contains, arguments by value or by
// reference) and picture objects made from bitmaps and icons.
//
// A control is created from a dialog template (by its CLSID, with the template's persisted
// settings) or by CWnd::CreateControl; a CWnd bound to it (DDX_Control) reaches its methods
// and properties with CWnd::InvokeHelper, GetProperty and SetProperty. When the control raises
// an event, the host looks it up in the event-sink map of the control's parent window and calls
// the handler at once, inside the call or the input message that raised it.
#include <afxdisp.h>
#include <afxwin.h>

#include <tuple>
#include <type_traits>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Dispatch calls

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

// Standard dispatch ids the controls answer.
#define DISPID_AUTOSIZE (-500)
#define DISPID_BACKCOLOR (-501)
#define DISPID_BACKSTYLE (-502)
#define DISPID_BORDERWIDTH (-505)
#define DISPID_FORECOLOR (-513)
#define DISPID_ENABLED (-514)
#define DISPID_TEXT (-517)
#define DISPID_CAPTION (-518)
#define DISPID_PICTURE (-523)
#define DISPID_REFRESH (-550)
#define DISPID_CLICK (-600)
#define DISPID_DBLCLICK (-601)
#define DISPID_MOUSEDOWN (-605)
#define DISPID_MOUSEMOVE (-606)
#define DISPID_MOUSEUP (-607)

// Parameter lists: one byte per parameter, the variant type; by reference with 0x40 added
// (the variant's by-reference flag, shifted into the byte). Written one after the other:
// VTS_I2 VTS_BSTR. In InvokeHelper and SetProperty the arguments follow as C values: VTS_I2 a
// short, VTS_I4 a long, VTS_R4 a float, VTS_BOOL a BOOL, VTS_BSTR a const char*, VTS_DISPATCH an
// IDispatch*, VTS_VARIANT a const VARIANT*, by reference a pointer to the value.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_COLOR VTS_I4
#define VTS_XPOS_PIXELS VTS_I4
#define VTS_YPOS_PIXELS VTS_I4
#define VTS_PICTURE VTS_DISPATCH
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_BYREF_FLAG 0x40

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" to a GUID and back (upper-case digits).
HRESULT CLSIDFromString(LPCSTR lpsz, CLSID* pclsid);
CString AfxStringFromCLSID(REFCLSID clsid);

// ---------------------------------------------------------------------------------------------
// Event-sink maps
//
//   class CMyView : public CFormView { ... DECLARE_EVENTSINK_MAP() };
//   BEGIN_EVENTSINK_MAP(CMyView, CFormView)
//     ON_EVENT(CMyView, IDC_LIST, 4, OnRowChange, VTS_PI4)
//     ON_EVENT(CMyView, IDC_BAR, -600, OnBarClick, VTS_NONE)
//   END_EVENTSINK_MAP()
//
// A handler takes the event's arguments in order: by value as short, long, float, BOOL, BSTR
// or LPCTSTR, LPDISPATCH, VARIANT*; by reference as a pointer (short*, long*, BSTR*, ...) whose
// value the control reads back after the handler. ON_EVENT_RANGE handlers get the control id
// first. The first entry that matches the control id and the event wins; a class's entries come
// before its base class's.

typedef void (*AFX_EVENT_THUNK)(CCmdTarget* pTarget, UINT nCtlId, VARIANT* pArgs, int nArgs);

struct AFX_EVENTSINKMAP_ENTRY {
  UINT nCtlIdFirst;
  UINT nCtlIdLast;
  DISPID dispid;
  const char* pbParams;
  AFX_EVENT_THUNK pfn;
};

struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

// The entry for this control and event along the map and its bases, NULL for none.
const AFX_EVENTSINKMAP_ENTRY* AFXAPI AfxFindEventSinkEntry(const AFX_EVENTSINKMAP* pMap, UINT nCtlId,
                                                           DISPID dispid);

namespace afxocx {

// Reading a variant (by value or through its reference) as a number or a text.
double VariantNumber(const VARIANT& v);
const char* VariantText(const VARIANT& v);
IDispatch* VariantDispatch(const VARIANT& v);
// Stores a number into the variant, or into what it refers to, in the variant's own type.
void StoreNumber(VARIANT& v, double value);

// One handler parameter made from one event argument, and what goes back.
template <class T, class Enable = void>
struct Param;

template <class T>
struct Param<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  T value;
  Param(VARIANT* v) : value(v ? T(VariantNumber(*v)) : T(0)) {}
  T get() { return value; }
  void back() {}
};

template <class T>
struct Param<T*, std::enable_if_t<std::is_arithmetic_v<T>>> {
  VARIANT* var;
  T value;
  Param(VARIANT* v) : var(v), value(v ? T(VariantNumber(*v)) : T(0)) {}
  T* get() { return &value; }
  void back() {
    if (var) StoreNumber(*var, double(value));
  }
};

template <>
struct Param<const char*> {
  const char* value;
  Param(VARIANT* v) : value(v ? VariantText(*v) : "") {}
  const char* get() { return value; }
  void back() {}
};

template <>
struct Param<char*> {  // BSTR by value: the control keeps it
  char* value;
  Param(VARIANT* v) : value(const_cast<char*>(v ? VariantText(*v) : "")) {}
  char* get() { return value; }
  void back() {}
};

template <>
struct Param<char**> {  // BSTR by reference: the handler may put another string there
  char* local = nullptr;
  char** target;
  Param(VARIANT* v) {
    if (v && v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal)
      target = v->pbstrVal;
    else if (v && v->vt == VT_BSTR)
      target = &v->bstrVal;
    else
      target = &local;
  }
  char** get() { return target; }
  void back() {}
};

template <>
struct Param<IDispatch*> {
  IDispatch* value;
  Param(VARIANT* v) : value(v ? VariantDispatch(*v) : nullptr) {}
  IDispatch* get() { return value; }
  void back() {}
};

template <>
struct Param<VARIANT*> {
  VARIANT empty;
  VARIANT* value;
  Param(VARIANT* v) {
    VariantInit(&empty);
    value = v ? v : &empty;
  }
  VARIANT* get() { return value; }
  void back() {}
};

template <>
struct Param<const VARIANT*> : Param<VARIANT*> {
  using Param<VARIANT*>::Param;
};

template <>
struct Param<const VARIANT&> : Param<VARIANT*> {
  using Param<VARIANT*>::Param;
  const VARIANT& get() { return *value; }
};

template <class F, F f, bool Range>
struct Thunk;

template <class C, class R, class... A, R (C::*F)(A...), bool Range>
struct Thunk<R (C::*)(A...), F, Range> {
  // The parameters are made in place: some keep pointers into themselves.
  template <std::size_t... I>
  static void Call(C* target, UINT id, VARIANT* args, int n, std::index_sequence<I...>) {
    (void)args;
    (void)n;
    (void)id;
    if constexpr (Range) {
      using All = std::tuple<A...>;
      using First = std::tuple_element_t<0, All>;
      static_assert(std::is_integral_v<First>, "a range handler takes the control id first");
      std::tuple<Param<std::tuple_element_t<I + 1, All>>...> params{(int(I) < n ? &args[I] : nullptr)...};
      (target->*F)(First(id), std::get<I>(params).get()...);
      (std::get<I>(params).back(), ...);
    } else {
      std::tuple<Param<A>...> params{(int(I) < n ? &args[I] : nullptr)...};
      (target->*F)(std::get<I>(params).get()...);
      (std::get<I>(params).back(), ...);
    }
  }
  static void Run(CCmdTarget* target, UINT id, VARIANT* args, int n) {
    constexpr std::size_t count = sizeof...(A) - (Range ? 1 : 0);
    Call(static_cast<C*>(target), id, args, n, std::make_index_sequence<count>());
  }
};

}  // namespace afxocx

#define DECLARE_EVENTSINK_MAP()                           \
 protected:                                               \
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();   \
  const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); }   \
  const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                                    \
    typedef baseClass TheBaseClass;                                                             \
    static const AFX_EVENTSINKMAP_ENTRY _eventsinkEntries[] = {
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)                                 \
  {(UINT)(id), (UINT)(id), (DISPID)(dispid), vtsParams,                                       \
   &afxocx::Thunk<decltype(&theClass::pfnHandler), &theClass::pfnHandler, false>::Run},
#define ON_EVENT_RANGE(theClass, idFirst, idLast, dispid, pfnHandler, vtsParams)              \
  {(UINT)(idFirst), (UINT)(idLast), (DISPID)(dispid), vtsParams,                              \
   &afxocx::Thunk<decltype(&theClass::pfnHandler), &theClass::pfnHandler, true>::Run},
#define END_EVENTSINK_MAP()                                                                   \
  {0, 0, 0, nullptr, nullptr}                                                                 \
  }                                                                                           \
  ;                                                                                           \
  static const AFX_EVENTSINKMAP eventsinkMap = {&TheBaseClass::GetThisEventSinkMap, &_eventsinkEntries[0]}; \
  return &eventsinkMap;                                                                       \
  }

// Raises an event of the control window hwndControl: the handler in its parent's event-sink map
// runs now; by-reference arguments come back changed. FALSE when no handler took it.
BOOL AFXAPI AfxFireControlEvent(HWND hwndControl, DISPID dispid, VARIANT* pArgs, int nArgs);

// ---------------------------------------------------------------------------------------------
// Picture objects

#define PICTYPE_UNINITIALIZED (-1)
#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_METAFILE 2
#define PICTYPE_ICON 3
#define PICTYPE_ENHMETAFILE 4

struct PICTDESC {
  UINT cbSizeofstruct;
  UINT picType;
  union {
    struct {
      HBITMAP hbitmap;
      HPALETTE hpal;
    } bmp;
    struct {
      HICON hicon;
    } icon;
  };
};
typedef PICTDESC* LPPICTDESC;

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_IPicture;
extern const IID IID_IPictureDisp;

// A picture: a bitmap or an icon, shown by the controls. Its pixels are taken when it is made,
// so the handle may go away afterwards; it deletes the handle itself only when it owns it.
// Width and height are in pixels.
struct IPicture : IDispatch {
  virtual HRESULT get_Handle(HANDLE* pHandle) = 0;
  virtual HRESULT get_Type(SHORT* pType) = 0;
  virtual HRESULT get_Width(LONG* pWidth) = 0;
  virtual HRESULT get_Height(LONG* pHeight) = 0;
};
typedef IPicture* LPPICTURE;
typedef IDispatch IPictureDisp;
typedef IDispatch* LPPICTUREDISP;

// A new picture of the bitmap or icon (fOwn: it deletes the handle when released). A bitmap
// handle of NULL, or one that is no bitmap, gives an empty picture: the controls show nothing.
HRESULT OleCreatePictureIndirect(LPPICTDESC lpPictDesc, REFIID riid, BOOL fOwn, LPVOID* lplpvObj);

// Holds one picture object for a program.
class CPictureHolder {
 public:
  CPictureHolder();
  ~CPictureHolder();
  CPictureHolder(const CPictureHolder&) = delete;
  CPictureHolder& operator=(const CPictureHolder&) = delete;

  BOOL CreateEmpty();
  BOOL CreateFromBitmap(UINT idResource);
  BOOL CreateFromBitmap(CBitmap* pBitmap, CPalette* pPal = nullptr, BOOL bTransferOwnership = TRUE);
  BOOL CreateFromBitmap(HBITMAP hbm, HPALETTE hpal = nullptr, BOOL bTransferOwnership = FALSE);
  BOOL CreateFromIcon(HICON hIcon, BOOL bTransferOwnership = FALSE);
  short GetType();
  // A new reference for the caller (NULL for none).
  LPPICTUREDISP GetPictureDispatch();
  void SetPictureDispatch(LPPICTUREDISP pDisp);

  LPPICTURE m_pPict;
};
