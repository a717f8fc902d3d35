/*
 * Implements the automation VARIANT calls and, on top of them, the COleVariant class and the OLE
 * exception. A conversion reads its source into a Scalar, which holds an integer, a real or a
 * text, and then narrows that to the target type. Results are built in a local variant and moved
 * into the destination once nothing more can fail, so a failed copy or conversion leaves the
 * destination as it was. COleVariant owns what its VARIANT base holds, releases the old value
 * before storing a new one, and turns failure codes into exceptions.
 */
#include <afxdisp.h>

#include <cerrno>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Overwrites without releasing, so it suits raw memory or a variant whose content has moved
// elsewhere. On a variant that still owns a string or an interface it would leak; VariantClear is
// the call for that.
void VariantInit(VARIANTARG* pvarg) {
  std::memset(pvarg, 0, sizeof *pvarg);
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  // The switch compares the whole type word. A by-reference type therefore lands in the default
  // case, and the storage it points to stays with its owner.
  switch (pvarg->vt) {
    case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
    case VT_DISPATCH:
      if (pvarg->pdispVal) pvarg->pdispVal->Release();
      break;
    case VT_UNKNOWN:
      if (pvarg->punkVal) pvarg->punkVal->Release();
      break;
    default: break;
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  // The copy is completed in tmp before the destination is touched. A failed string allocation
  // thus keeps the old value, and an interface held by both sides gets its AddRef before the
  // Release in VariantClear.
  VARIANT tmp = *pvargSrc;
  switch (tmp.vt) {
    case VT_BSTR:
      // Copies by length, so a string with embedded zero characters survives whole. A null string
      // stays null and does not count as a failed allocation.
      tmp.bstrVal = pvargSrc->bstrVal ? SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal)) : nullptr;
      if (pvargSrc->bstrVal && !tmp.bstrVal) return E_OUTOFMEMORY;
      break;
    case VT_DISPATCH:
      if (tmp.pdispVal) tmp.pdispVal->AddRef();
      break;
    case VT_UNKNOWN:
      if (tmp.punkVal) tmp.punkVal->AddRef();
      break;
    // Plain values are complete after the struct copy. A by-reference variant copies just its
    // pointer, so both variants then refer to the same storage.
    default: break;
  }
  VariantClear(pvargDest);
  *pvargDest = tmp;
  return S_OK;
}

namespace {
// The value of a variant in the widest form conversions go through.
struct Scalar {
  // The kind tells which of the other fields holds the value; the rest are not meaningful.
  enum Kind { kNone, kInt, kReal, kText } kind = kNone;
  long long i = 0;
  double r = 0;
  std::string text;
};

// Tries an integer first, then a real, allowing blanks around the number. "12" becomes the integer
// 12; for "12.5" strtoll stops at the point, so strtod reads it. Out is changed on success alone.
HRESULT ParseNumber(const char* s, Scalar& out) {
  while (*s == ' ' || *s == '\t') ++s;
  if (!*s) return DISP_E_TYPEMISMATCH;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it, so an old error would look like a new
  // one. Twenty nines overflow here and are then read as a real.
  errno = 0;
  long long v = std::strtoll(s, &end, 10);
  const char* rest = end;
  while (*rest == ' ' || *rest == '\t') ++rest;
  if (end != s && !*rest && errno == 0) {
    out.kind = Scalar::kInt;
    out.i = v;
    return S_OK;
  }
  errno = 0;
  double d = std::strtod(s, &end);
  rest = end;
  while (*rest == ' ' || *rest == '\t') ++rest;
  // The finite test refuses numbers too large for a double as well as the words "inf" and "nan",
  // which strtod accepts.
  if (end == s || *rest || !std::isfinite(d)) return DISP_E_TYPEMISMATCH;
  out.kind = Scalar::kReal;
  out.r = d;
  return S_OK;
}

// Reads a variant as a number or a text; by-reference variants are read through.
HRESULT ReadScalar(const VARIANT& v, Scalar& out, bool& isBool, bool& isDate) {
  isBool = isDate = false;
  VARTYPE vt = v.vt;
  // The by-reference bit is split off so that the switch needs one case per base type; the cases
  // use it to choose between the pointer and the value.
  bool byref = (vt & VT_BYREF) != 0;
  vt &= (VARTYPE)~VT_BYREF;
  if (byref && !v.byref) return E_INVALIDARG;
  switch (vt) {
    case VT_EMPTY: out.kind = Scalar::kInt; out.i = 0; return S_OK;
    case VT_I1: out.kind = Scalar::kInt; out.i = byref ? *(const signed char*)v.byref : (signed char)v.cVal; return S_OK;
    case VT_UI1: out.kind = Scalar::kInt; out.i = byref ? *v.pbVal : v.bVal; return S_OK;
    case VT_I2: out.kind = Scalar::kInt; out.i = byref ? *v.piVal : v.iVal; return S_OK;
    case VT_UI2: out.kind = Scalar::kInt; out.i = byref ? *(const USHORT*)v.byref : v.uiVal; return S_OK;
    case VT_I4:
    case VT_INT: out.kind = Scalar::kInt; out.i = byref ? *v.plVal : v.lVal; return S_OK;
    case VT_UI4:
    case VT_UINT: out.kind = Scalar::kInt; out.i = byref ? *(const ULONG*)v.byref : v.ulVal; return S_OK;
    case VT_ERROR: out.kind = Scalar::kInt; out.i = byref ? *v.pscode : v.scode; return S_OK;
    case VT_BOOL:
      isBool = true;
      out.kind = Scalar::kInt;
      // Whatever nonzero value is stored, true reads as -1, the automation value for it.
      out.i = (byref ? *v.pboolVal : v.boolVal) ? -1 : 0;
      return S_OK;
    case VT_R4: out.kind = Scalar::kReal; out.r = byref ? *v.pfltVal : v.fltVal; return S_OK;
    case VT_R8: out.kind = Scalar::kReal; out.r = byref ? *v.pdblVal : v.dblVal; return S_OK;
    case VT_DATE:
      isDate = true;
      out.kind = Scalar::kReal;
      out.r = byref ? *v.pdate : v.date;
      return S_OK;
    case VT_BSTR: {
      BSTR b = byref ? *v.pbstrVal : v.bstrVal;
      out.kind = Scalar::kText;
      // A null BSTR reads as the empty text, and the length keeps embedded zeros.
      out.text = b ? std::string(b, SysStringLen(b)) : std::string();
      return S_OK;
    }
    case VT_VARIANT:
      // Follows the pointer to the inner variant. The nested call sets both flags anew, so they
      // describe the innermost value.
      if (byref) return ReadScalar(*v.pvarVal, out, isBool, isDate);
      return DISP_E_BADVARTYPE;
    case VT_NULL: return DISP_E_TYPEMISMATCH;
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Rounds to the nearest integer, halves to even, as automation does.
HRESULT ToInteger(const Scalar& s, long long lo, long long hi, long long& out) {
  if (s.kind == Scalar::kInt) {
    out = s.i;
  } else if (s.kind == Scalar::kReal) {
    if (!std::isfinite(s.r)) return DISP_E_OVERFLOW;
    // nearbyint obeys the thread's current rounding mode, so the mode is set for this one call and
    // then put back. 2.5 gives 2 and 3.5 gives 4.
    int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(s.r);
    std::fesetround(saved);
    if (r < (double)LLONG_MIN || r > (double)LLONG_MAX) return DISP_E_OVERFLOW;
    out = (long long)r;
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  // The range is tested after rounding: for a BYTE, 255.4 gives 255, while 255.5 rounds to 256 and
  // overflows.
  if (out < lo || out > hi) return DISP_E_OVERFLOW;
  return S_OK;
}

// Expects a number. VariantChangeType has already parsed text by the time it calls this.
double ToReal(const Scalar& s) { return s.kind == Scalar::kInt ? (double)s.i : s.r; }

// The digits are significant digits, not decimals, and %g drops trailing zeros: 2.50 prints as
// "2.5".
std::string RealText(double d, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, d);
  return buf;
}
}  // namespace

// Source and destination may be the same variant, because the source is read in full before the
// destination is cleared. Equal types are a plain copy; empty, null and interface targets are
// settled first, since they do not go through a Scalar.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  if (pvarSrc->vt == vt) return VariantCopy(pvargDest, pvarSrc);

  VARIANT result;
  VariantInit(&result);
  result.vt = vt;

  if (vt == VT_EMPTY) {
    VariantClear(pvargDest);
    return S_OK;
  }
  if (vt == VT_NULL) {
    // An empty variant is the one source that can become null here; a source that is already null
    // took the copy path above.
    if (pvarSrc->vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    VariantClear(pvargDest);
    pvargDest->vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    if (pvarSrc->vt == VT_DISPATCH && vt == VT_UNKNOWN) {
      // An IDispatch is also an IUnknown, so the pointer is reused without a query. AddRef must
      // come before the clear, which may release the last other reference when source and
      // destination are the same.
      result.punkVal = pvarSrc->pdispVal;
      if (result.punkVal) result.punkVal->AddRef();
      VariantClear(pvargDest);
      *pvargDest = result;
      return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
  }

  Scalar s;
  bool isBool = false, isDate = false;
  HRESULT hr = ReadScalar(*pvarSrc, s, isBool, isDate);
  if (FAILED(hr)) return hr;

  if (vt == VT_BSTR) {
    std::string text;
    // ReadScalar reports an empty variant as the integer 0, so this test has to come before the
    // integer branch, or the text would be "0".
    if (pvarSrc->vt == VT_EMPTY) {
      text.clear();
    } else if (s.kind == Scalar::kText) {
      text = s.text;
    } else if (isBool) {
      text = (wFlags & VARIANT_ALPHABOOL) ? (s.i ? "True" : "False") : (s.i ? "-1" : "0");
    } else if (isDate) {
      text = (LPCTSTR)COleDateTime(s.r).Format();
    } else if (s.kind == Scalar::kInt) {
      text = std::to_string(s.i);
    } else {
      // A float carries about seven significant digits. With 15, a float 0.1 would show as
      // 0.100000001490116; with 7 it shows as 0.1.
      text = RealText(s.r, (pvarSrc->vt & VT_TYPEMASK) == VT_R4 ? 7 : 15);
    }
    result.bstrVal = SysAllocStringLen(text.data(), (UINT)text.size());
    if (!result.bstrVal) return E_OUTOFMEMORY;
    VariantClear(pvargDest);
    *pvargDest = result;
    return S_OK;
  }

  // Text is turned into a number here, so the switch below meets integers and reals alone.
  if (s.kind == Scalar::kText) {
    if (vt == VT_BOOL) {
      const char* t = s.text.c_str();
      while (*t == ' ') ++t;
      // The word must fill the rest of the text, in upper or lower case. " TRUE" is accepted, but
      // "true " goes on to ParseNumber and fails as a type mismatch.
      if (strncasecmp(t, "true", 4) == 0 && !t[4]) s = Scalar{Scalar::kInt, -1, 0, {}};
      else if (strncasecmp(t, "false", 5) == 0 && !t[5]) s = Scalar{Scalar::kInt, 0, 0, {}};
      else if (FAILED(hr = ParseNumber(t, s))) return hr;
    } else if (vt == VT_DATE) {
      COleDateTime d;
      // Text that does not parse as a date gets a second chance as a plain number, taken as the
      // date's day count.
      if (!d.ParseDateTime(s.text.c_str())) {
        if (FAILED(ParseNumber(s.text.c_str(), s))) return DISP_E_TYPEMISMATCH;
      } else {
        s = Scalar{Scalar::kReal, 0, d.m_dt, {}};
      }
    } else if (FAILED(hr = ParseNumber(s.text.c_str(), s))) {
      return hr;
    }
  }

  long long n = 0;
  switch (vt) {
    case VT_BOOL:
      // Tests for nonzero without rounding, so 0.4 becomes true.
      result.boolVal = (s.kind == Scalar::kInt ? s.i != 0 : s.r != 0.0) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_I1:
      if (FAILED(hr = ToInteger(s, SCHAR_MIN, SCHAR_MAX, n))) return hr;
      result.cVal = (CHAR)n;
      break;
    case VT_UI1:
      if (FAILED(hr = ToInteger(s, 0, UCHAR_MAX, n))) return hr;
      result.bVal = (BYTE)n;
      break;
    case VT_I2:
      if (FAILED(hr = ToInteger(s, SHRT_MIN, SHRT_MAX, n))) return hr;
      result.iVal = (SHORT)n;
      break;
    case VT_UI2:
      if (FAILED(hr = ToInteger(s, 0, USHRT_MAX, n))) return hr;
      result.uiVal = (USHORT)n;
      break;
    case VT_I4:
    case VT_INT:
    case VT_ERROR:
      if (FAILED(hr = ToInteger(s, INT32_MIN, INT32_MAX, n))) return hr;
      result.lVal = (LONG)n;
      break;
    case VT_UI4:
    case VT_UINT:
      if (FAILED(hr = ToInteger(s, 0, UINT32_MAX, n))) return hr;
      result.ulVal = (ULONG)n;
      break;
    case VT_R4: {
      double d = ToReal(s);
      // Without this test a double too large for a float could not be stored as a finite value.
      if (std::fabs(d) > 3.402823466e38) return DISP_E_OVERFLOW;
      result.fltVal = (FLOAT)d;
      break;
    }
    case VT_R8: result.dblVal = ToReal(s); break;
    case VT_DATE: {
      double d = ToReal(s);
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // too. The lower bound is included and the upper one is not.
      if (!(d >= -657434.0 && d < 2958466.0)) return DISP_E_OVERFLOW;
      result.date = d;
      break;
    }
    default: return DISP_E_BADVARTYPE;
  }
  VariantClear(pvargDest);
  *pvargDest = result;
  return S_OK;
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COleException, CException)

SCODE PASCAL COleException::Process(const CException* pAnyException) {
  // Maps a caught exception to a status code: an OLE exception gives its own code, memory and
  // not-supported exceptions their standard ones, and the rest, null included, E_FAIL.
  if (!pAnyException) return E_FAIL;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
    return static_cast<const COleException*>(pAnyException)->m_sc;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) return E_OUTOFMEMORY;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return E_NOTIMPL;
  return E_FAIL;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  const char* text = "An unexpected automation error occurred.";
  // Going through ULONG first keeps a negative code from being sign-extended where unsigned long
  // is wider, which would stop it matching the labels.
  switch ((unsigned long)(ULONG)m_sc) {
    case 0x80020005UL: text = "Type mismatch."; break;
    case 0x8002000AUL: text = "Out of present range."; break;
    case 0x8007000EUL: text = "Out of memory."; break;
    case 0x80070057UL: text = "Invalid argument."; break;
    default: break;
  }
  if (lpszError && nMaxError) {
    // strncpy writes no terminator when it cuts the text, hence the next line. With a buffer of 5,
    // "Type mismatch." becomes "Type".
    std::strncpy(lpszError, text, nMaxError - 1);
    lpszError[nMaxError - 1] = '\0';
  }
  return TRUE;
}

// Thrown as a pointer to a heap object, so whoever catches it has to dispose of it with Delete().
void AFXAPI AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

// ---------------------------------------------------------------------------------------------

COleVariant::COleVariant(const VARIANT& varSrc) {
  // VariantCopy clears its destination, so the base must hold a valid empty value first; a random
  // type word could make it free a random pointer.
  VariantInit(this);
  if (FAILED(VariantCopy(this, &varSrc))) AfxThrowMemoryException();
}

COleVariant::COleVariant(LPCVARIANT pSrc) {
  VariantInit(this);
  // A null pointer is allowed and leaves the variant empty.
  if (pSrc && FAILED(VariantCopy(this, pSrc))) AfxThrowMemoryException();
}

COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

// Takes over the bits and then blanks the source without releasing anything, so a string or
// interface keeps exactly one owner.
COleVariant::COleVariant(COleVariant&& varSrc) noexcept : VARIANT(varSrc) { VariantInit(&varSrc); }

COleVariant::COleVariant(LPCTSTR lpszSrc) {
  VariantInit(this);
  SetString(lpszSrc, VT_BSTR);
}

COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = strSrc.AllocSysString();
}

COleVariant::COleVariant(BYTE nSrc) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) {
  VariantInit(this);
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    // Any nonzero number is stored as VARIANT_TRUE. That matters because operator== compares the
    // stored boolean values directly.
    boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I2;
    iVal = nSrc;
  }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vtSrc == VT_ERROR) {
    vt = VT_ERROR;
    scode = lSrc;
  } else {
    vt = VT_I4;
    lVal = lSrc;
  }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc) : COleVariant((LONG)lSrc, vtSrc) {}

COleVariant::COleVariant(float fltSrc) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc) {
  VariantInit(this);
  vt = VT_R8;
  dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& timeSrc) {
  VariantInit(this);
  // A null date becomes VT_NULL; with another status the day value is taken over as it stands.
  if (timeSrc.GetStatus() == COleDateTime::null) {
    vt = VT_NULL;
  } else {
    vt = VT_DATE;
    date = timeSrc.m_dt;
  }
}

void COleVariant::SetString(LPCTSTR lpszSrc, VARTYPE) {
  // The old value is freed before the new text is read, so lpszSrc must not point into this
  // variant's own string. A null pointer gives an empty string.
  VariantClear(this);
  vt = VT_BSTR;
  bstrVal = SysAllocString(lpszSrc ? lpszSrc : "");
  if (!bstrVal) AfxThrowMemoryException();
}

// Converts pSrc into this variant, or this variant in place when pSrc is null. A failed conversion
// throws an OLE exception and leaves the old value intact, because the work is done in tmp.
void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc) {
  if (!pSrc) pSrc = this;
  if (pSrc == this && vt == vartype) return;
  VARIANT tmp;
  VariantInit(&tmp);
  HRESULT hr = VariantChangeType(&tmp, pSrc, 0, vartype);
  if (FAILED(hr)) AfxThrowOleException(hr);
  VariantClear(this);
  *static_cast<VARIANT*>(this) = tmp;
}

// Ownership moves here without a copy or an AddRef; the caller's variant ends up empty and must
// not be expected to hold the value.
void COleVariant::Attach(VARIANT& varSrc) {
  VariantClear(this);
  *static_cast<VARIANT*>(this) = varSrc;
  VariantInit(&varSrc);
}

// The caller becomes the owner of the returned value and has to clear it.
VARIANT COleVariant::Detach() {
  VARIANT r = *this;
  VariantInit(this);
  return r;
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
  if (FAILED(VariantCopy(this, &varSrc))) AfxThrowMemoryException();
  return *this;
}
COleVariant& COleVariant::operator=(LPCVARIANT pSrc) {
  // Forwards to the copying overload; a null pointer empties the variant instead.
  if (pSrc) return *this = *pSrc;
  Clear();
  return *this;
}
COleVariant& COleVariant::operator=(const COleVariant& varSrc) { return *this = static_cast<const VARIANT&>(varSrc); }
COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept {
  // Without this guard a self-move would free the value and then keep the emptied variant.
  if (this != &varSrc) {
    VariantClear(this);
    *static_cast<VARIANT*>(this) = varSrc;
    VariantInit(&varSrc);
  }
  return *this;
}
COleVariant& COleVariant::operator=(LPCTSTR lpszSrc) {
  SetString(lpszSrc, VT_BSTR);
  return *this;
}
COleVariant& COleVariant::operator=(const CString& strSrc) {
  SetString(strSrc, VT_BSTR);
  return *this;
}
COleVariant& COleVariant::operator=(BYTE nSrc) {
  VariantClear(this);
  vt = VT_UI1;
  bVal = nSrc;
  return *this;
}
COleVariant& COleVariant::operator=(short nSrc) {
  VariantClear(this);
  vt = VT_I2;
  iVal = nSrc;
  return *this;
}
COleVariant& COleVariant::operator=(LONG lSrc) {
  VariantClear(this);
  vt = VT_I4;
  lVal = lSrc;
  return *this;
}
COleVariant& COleVariant::operator=(float fltSrc) {
  VariantClear(this);
  vt = VT_R4;
  fltVal = fltSrc;
  return *this;
}
COleVariant& COleVariant::operator=(double dblSrc) {
  VariantClear(this);
  vt = VT_R8;
  dblVal = dblSrc;
  return *this;
}
COleVariant& COleVariant::operator=(const COleDateTime& dateSrc) {
  VariantClear(this);
  if (dateSrc.GetStatus() == COleDateTime::null) {
    vt = VT_NULL;
  } else {
    vt = VT_DATE;
    date = dateSrc.m_dt;
  }
  return *this;
}

bool COleVariant::operator==(const VARIANT& v) const {
  // No conversion takes place, so a VT_I2 holding 1 differs from a VT_I4 holding 1.
  if (vt != v.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I1: return cVal == v.cVal;
    case VT_UI1: return bVal == v.bVal;
    case VT_I2: return iVal == v.iVal;
    case VT_UI2: return uiVal == v.uiVal;
    case VT_BOOL: return boolVal == v.boolVal;
    case VT_I4:
    case VT_INT: return lVal == v.lVal;
    case VT_UI4:
    case VT_UINT: return ulVal == v.ulVal;
    case VT_ERROR: return scode == v.scode;
    case VT_R4: return fltVal == v.fltVal;
    case VT_R8: return dblVal == v.dblVal;
    case VT_DATE: return date == v.date;
    case VT_CY: return cyVal == v.cyVal;
    case VT_BSTR: {
      // A null BSTR has length 0 and so equals an empty one. The comparison is by bytes, which
      // makes it case-sensitive.
      UINT a = SysStringLen(bstrVal), b = SysStringLen(v.bstrVal);
      return a == b && (a == 0 || std::memcmp(bstrVal, v.bstrVal, a) == 0);
    }
    case VT_DISPATCH: return pdispVal == v.pdispVal;
    case VT_UNKNOWN: return punkVal == v.punkVal;
    // By-reference variants compare equal when they point to the same place; the values behind the
    // pointers are not read.
    default: return byref == v.byref;
  }
}

// ---------------------------------------------------------------------------------------------

BOOL AFXAPI AfxOleInit() { return TRUE; }
