/*
 * Gives the program COM's basic vocabulary as plain C++ types and builds value classes on it. A
 * VARIANT is a union whose vt names the live member; the Variant functions work on it, and
 * COleVariant ties VariantInit and VariantClear to construction and destruction. COleDateTime and
 * COleDateTimeSpan each pair a double counted in days with a status that callers check separately.
 * Error codes are negative HRESULTs, and COleException carries one to the catcher.
 */
#pragma once
// Automation types: variants, automation strings (byte strings here), dispatch interfaces and the
// OLE date classes; and the switch that lets windows host ActiveX controls.
#include <afx.h>
#include <win_ctl.h>

// ---------------------------------------------------------------------------------------------
// Interface basics

#ifndef GUID_DEFINED
#define GUID_DEFINED
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
#endif
// IID and CLSID are the same type as GUID, so overloads cannot tell them apart and the one pair of
// comparison operators serves them all.
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

typedef LONG HRESULT;
typedef LONG SCODE;
typedef LONG DISPID;
typedef DWORD LCID;
typedef unsigned short VARTYPE;
// A short under another name, so a VARIANT_BOOL passed to COleVariant needs VT_BOOL beside it or
// it is taken as VT_I2.
typedef short VARIANT_BOOL;
// A plain double to the compiler: overloads cannot tell a date from a number, which is why
// COleVariant takes dates as COleDateTime.
typedef double DATE;

#ifndef S_OK
#define S_OK ((HRESULT)0L)
#endif
#ifndef S_FALSE
#define S_FALSE ((HRESULT)1L)
#endif
#ifndef E_FAIL
// The top bit marks failure. In a 32-bit LONG 0x80004005 becomes -2147467259, and the sign is what
// SUCCEEDED and FAILED test.
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef E_NOINTERFACE
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#endif
#ifndef E_NOTIMPL
#define E_NOTIMPL ((HRESULT)0x80004001L)
#endif
#ifndef E_POINTER
#define E_POINTER ((HRESULT)0x80004003L)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#endif
#ifndef DISP_E_BADVARTYPE
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
#endif
#ifndef DISP_E_TYPEMISMATCH
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005L)
#endif
#ifndef DISP_E_OVERFLOW
#define DISP_E_OVERFLOW ((HRESULT)0x8002000AL)
#endif
#ifndef DISP_E_MEMBERNOTFOUND
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#endif
#ifndef SUCCEEDED
// S_FALSE is 1 and so counts as success; compare with S_OK where the two must be told apart.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif
#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT ((LCID)0x0400)
#endif
#ifndef LANG_USER_DEFAULT
#define LANG_USER_DEFAULT ((LCID)0x0400)
#endif

// True is -1, not 1, so comparing a VARIANT_BOOL with TRUE fails; compare it with VARIANT_FALSE
// instead.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method

// Holders let go with Release rather than delete, since others may still hold references; the
// virtual destructor lets an implementation destroy itself through a base pointer.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual ~IUnknown() = default;
};
// Objects reached by dispatch identifiers; how they are invoked belongs to the control host.
struct IDispatch : IUnknown {};
typedef IUnknown* LPUNKNOWN;
typedef IDispatch* LPDISPATCH;

// ---------------------------------------------------------------------------------------------
// Variants

enum VARENUM : unsigned short {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_LPSTR = 30,
  // Flag bits combined with a base type, all above VT_TYPEMASK: a pointer to a LONG is VT_BYREF |
  // VT_I4 = 0x4003, and 0x4003 & 0x0fff gives back 3, VT_I4.
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0fff,
};
#define VT_BSTRT VT_BSTR

// Has no constructor, so vt of a local VARIANT is indeterminate until VariantInit or an assignment
// sets it. Write vt together with the matching union member, because readers choose the member by
// vt.
struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    LONGLONG cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    PVOID byref;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
  };
};
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;
typedef VARIANT* LPVARIANTARG;

#define V_VT(X) ((X)->vt)
// Yields the bit itself, 0x4000, so test it for nonzero and not against TRUE. The accessors below
// do not check vt; the caller does so first.
#define V_ISBYREF(X) (V_VT(X) & VT_BYREF)
#define V_I2(X) ((X)->iVal)
#define V_I4(X) ((X)->lVal)
#define V_R4(X) ((X)->fltVal)
#define V_R8(X) ((X)->dblVal)
#define V_BOOL(X) ((X)->boolVal)
#define V_BSTR(X) ((X)->bstrVal)
#define V_DATE(X) ((X)->date)
#define V_DISPATCH(X) ((X)->pdispVal)
#define V_UNKNOWN(X) ((X)->punkVal)
#define V_UI1(X) ((X)->bVal)
#define V_ERROR(X) ((X)->scode)

// Conversion flag: a boolean turned into text reads "True"/"False" rather than "-1"/"0".
#define VARIANT_ALPHABOOL 0x02

// For raw storage: VariantClear has to read vt to know what to free, so it must not meet an
// uninitialised variant. Calling VariantInit on a variant that owns a string or an interface loses
// that resource.
void VariantInit(VARIANTARG* pvarg);
HRESULT VariantClear(VARIANTARG* pvarg);
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);

// ---------------------------------------------------------------------------------------------
// OLE dates: days since 30 December 1899 with the time as the fraction; before that day the
// fraction still counts forward from midnight (-1.25 is 29 December 1899, 6:00).

#define AFX_OLE_DATETIME_ERROR (-1)
// Half a second in days, 1 / 172800 or about 0.0000058: the margin for rounding a day fraction,
// rarely exact in binary, to the nearest second.
#define AFX_OLE_DATETIME_HALFSECOND (1.0 / (2.0 * (60.0 * 60.0 * 24.0)))

#ifndef VAR_TIMEVALUEONLY
#define VAR_TIMEVALUEONLY ((DWORD)0x00000001)
#endif
#ifndef VAR_DATEVALUEONLY
#define VAR_DATEVALUEONLY ((DWORD)0x00000002)
#endif

// Declared ahead because COleDateTime's operators name the span; a declaration may return an
// incomplete type.
class COleDateTimeSpan;

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  static COleDateTime PASCAL GetCurrentTime();

  // A default object is valid and stands at day 0, midnight; it is not null, so mark a missing
  // date with SetStatus(null).
  COleDateTime() : m_dt(0), m_status(valid) {}
  COleDateTime(const COleDateTime& src) = default;
  COleDateTime(const VARIANT& varSrc);
  COleDateTime(DATE dtSrc) : m_dt(dtSrc), m_status(valid) {}
  // The argument's type decides its meaning: a double is days, a time_t is seconds since 1970. An
  // int converts to either and is ambiguous, so cast it.
  COleDateTime(time_t timeSrc);
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  COleDateTime(const SYSTEMTIME& systimeSrc);

  COleDateTime& operator=(const COleDateTime& src) = default;
  COleDateTime& operator=(const VARIANT& varSrc);
  COleDateTime& operator=(DATE dtSrc);
  COleDateTime& operator=(const time_t& timeSrc);
  COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
  BOOL GetAsSystemTime(SYSTEMTIME& sysTime) const;

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = 1 January

  // 0 on success; an impossible date or time leaves the object invalid and returns 1.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  // Replaces the whole value, as SetDate does, so the two cannot be combined: SetDate(2000, 3, 5)
  // followed by SetTime(13, 30, 0) leaves day 0 at 0.5625, not 5 March. Use SetDateTime for both.
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  BOOL ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);
  // Without a format: "3/5/2000 1:30:00 PM", the date alone at midnight and the time alone on
  // day 0. With one: strftime's conversions.
  CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
  CString Format(LPCTSTR lpszFormat) const;

  // Hands out m_dt whatever the status, so check GetStatus before using the number.
  operator DATE() const { return m_dt; }

  // Exact comparison of the doubles: two dates computed by different routes can differ in the last
  // bits and be unequal though they show the same second.
  bool operator==(const COleDateTime& d) const { return m_status == d.m_status && m_dt == d.m_dt; }
  bool operator!=(const COleDateTime& d) const { return !(*this == d); }
  // Before day 0 the raw numbers do not sort by time: -1.25 is 6:00 and -1.75 is 18:00 on the same
  // day, so the later moment is the smaller number.
  bool operator<(const COleDateTime& d) const;
  bool operator>(const COleDateTime& d) const;
  bool operator<=(const COleDateTime& d) const;
  bool operator>=(const COleDateTime& d) const;

  // Plain addition to m_dt fails before day 0: half a day after -1.25 (6:00) is -1.75 (18:00), not
  // -0.75.
  COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
  COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
  COleDateTime& operator+=(const COleDateTimeSpan& dateSpan);
  COleDateTime& operator-=(const COleDateTimeSpan& dateSpan);
  COleDateTimeSpan operator-(const COleDateTime& date) const;

  DATE m_dt;
  DateTimeStatus m_status;

 private:
  bool GetParts(struct tm& t) const;
};

// A signed length of time on a straight scale, unlike a DATE: a span of -1.25 is 30 hours
// backwards.
class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() : m_span(0), m_status(valid) {}
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc), m_status(valid) {}
  // Has no initialisers, so SetDateTimeSpan must set both m_span and m_status.
  COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  double GetTotalDays() const { return m_span; }
  // The totals give the whole span in one unit: 1.5 days is 36 total hours, while GetDays gives 1
  // and GetHours the remaining 12.
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;
  // Parts of the span rounded to the second, each with the span's sign.
  LONG GetDays() const;
  LONG GetHours() const;
  LONG GetMinutes() const;
  LONG GetSeconds() const;

  void SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);
  // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent sign.
  CString Format(LPCTSTR pFormat) const;

  operator double() const { return m_span; }

  bool operator==(const COleDateTimeSpan& s) const { return m_status == s.m_status && m_span == s.m_span; }
  bool operator!=(const COleDateTimeSpan& s) const { return !(*this == s); }
  // The straight scale lets m_span be ordered directly. The status is not looked at, so check it
  // first when a span may be null or invalid.
  bool operator<(const COleDateTimeSpan& s) const { return m_span < s.m_span; }
  bool operator>(const COleDateTimeSpan& s) const { return m_span > s.m_span; }
  bool operator<=(const COleDateTimeSpan& s) const { return m_span <= s.m_span; }
  bool operator>=(const COleDateTimeSpan& s) const { return m_span >= s.m_span; }

  COleDateTimeSpan operator+(const COleDateTimeSpan& s) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& s) const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& s) { return *this = *this + s; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& s) { return *this = *this - s; }
  COleDateTimeSpan operator-() const;

  double m_span;
  DateTimeSpanStatus m_status;

 private:
  // Rounding once, before the split into parts, keeps an hour stored as 0.041666... from reading
  // 0:59:59. The wide type matters because 32-bit seconds run out after 24855 days.
  long long RoundedSeconds() const;
};

// ---------------------------------------------------------------------------------------------

class COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  // Explicit because SCODE is a plain LONG, which would otherwise turn silently into an exception
  // object.
  explicit COleException(SCODE sc = E_FAIL) : m_sc(sc) {}
  static SCODE PASCAL Process(const CException* pAnyException);
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
  SCODE m_sc;
};
[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);

// Adds no data to VARIANT, so it can be passed wherever one is expected. Copying it into a plain
// VARIANT by assignment copies just the bits: both then point to the same string or interface, and
// only one may clear it.
class COleVariant : public VARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& varSrc);
  COleVariant(LPCVARIANT pSrc);
  COleVariant(const COleVariant& varSrc);
  // The source's destructor still runs VariantClear, so a move must leave it a variant that no
  // longer owns the moved content.
  COleVariant(COleVariant&& varSrc) noexcept;
  COleVariant(LPCTSTR lpszSrc);
  COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc);  // VT_BSTR
  COleVariant(const CString& strSrc);
  COleVariant(BYTE nSrc);
  COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);  // VT_I2 or VT_BOOL
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);   // VT_I4, VT_ERROR or VT_BOOL
  // Overloads both LONG and long, which compiles only while they are distinct types; a long
  // argument would otherwise be ambiguous among the numeric constructors.
  COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);
  COleVariant(float fltSrc);
  COleVariant(double dblSrc);
  COleVariant(const COleDateTime& timeSrc);
  ~COleVariant() { VariantClear(this); }

  void Clear() { VariantClear(this); }
  // Converts in place (or from pSrc); a conversion that cannot be made throws COleException.
  void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
  void Attach(VARIANT& varSrc);
  // Ownership passes to the caller: the returned VARIANT has no destructor, so it must be given to
  // Attach or VariantClear.
  VARIANT Detach();
  void SetString(LPCTSTR lpszSrc, VARTYPE vtSrc);

  COleVariant& operator=(const VARIANT& varSrc);
  COleVariant& operator=(LPCVARIANT pSrc);
  COleVariant& operator=(const COleVariant& varSrc);
  COleVariant& operator=(COleVariant&& varSrc) noexcept;
  COleVariant& operator=(LPCTSTR lpszSrc);
  COleVariant& operator=(const CString& strSrc);
  COleVariant& operator=(BYTE nSrc);
  COleVariant& operator=(short nSrc);
  COleVariant& operator=(LONG lSrc);
  COleVariant& operator=(float fltSrc);
  COleVariant& operator=(double dblSrc);
  COleVariant& operator=(const COleDateTime& dateSrc);

  bool operator==(const VARIANT& varSrc) const;
  // A null pointer equals nothing, not even an empty variant.
  bool operator==(LPCVARIANT pSrc) const { return pSrc && *this == *pSrc; }
  bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

  // Exposes the live variant for writing. Call Clear before passing it to a function that fills it
  // without freeing the old content.
  operator LPVARIANT() { return this; }
  operator LPCVARIANT() const { return this; }
};

// ---------------------------------------------------------------------------------------------
// Control hosting: windows of this program hold ActiveX controls once the application has
// called AfxEnableControlContainer, which registers the controls. The container is the control
// host's (platform/ocx, afxocx.h): a program that enables it links platform_ocx.

class COccManager;
// The manager class is only declared here, so callers can rely on the default null pointer without
// including the control host's header.
void AFXAPI AfxEnableControlContainer(COccManager* pOccManager = nullptr);
BOOL AFXAPI AfxControlContainerEnabled();

BOOL AFXAPI AfxOleInit();
