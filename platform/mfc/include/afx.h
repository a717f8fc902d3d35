/*
 * Gives code written for the MFC core its base types on top of the standard library. Classes
 * derived from CObject carry a static CRuntimeClass, filled in by the IMPLEMENT macros and
 * registered at start-up, for type tests and creation by name. Strings and arrays wrap std::string
 * and std::vector, while lists link nodes of their own, whose addresses serve as POSITION.
 * Exceptions are CObjects too, thrown as pointers, so the handler has to release them. Containers
 * of pointers never delete what the pointers lead to.
 */
#pragma once
// The class library's core: objects with runtime classes, strings, times, exceptions and
// collections. Everything here is usable without a window.
#include <windows.h>
#include <win_res.h>

#include <cstdarg>
#include <ctime>
#include <list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#define AFXAPI
#define AFX_CDECL
#define AFX_DATA
#define AFX_EXT_CLASS
#define AFX_INLINE inline
#define AFX_NOVTABLE
#define AFX_STATIC static

// Release-build checks: the original runs without its debug diagnostics.
#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
// Unlike ASSERT, this still evaluates its expression, so a call inside VERIFY takes place.
#define VERIFY(f) ((void)(f))
#endif
// The arguments of these macros vanish before compilation and are not evaluated, so they must not
// hold work the program needs.
#define ASSERT_VALID(p) ((void)0)
#define ASSERT_KINDOF(c, p) ((void)0)
#define TRACE(...) ((void)0)
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))
#define DEBUG_NEW new

#ifndef _T
// Literals stay as they are, so text is made of single bytes, matching the std::string inside
// CString.
#define _T(x) x
#endif
#ifndef _TEXT
#define _TEXT(x) x
#endif

// An empty base for the list nodes: a POSITION is a node's address with the element type hidden,
// and CList casts it back.
struct __POSITION {};
typedef __POSITION* POSITION;

class CObject;
class CArchive;
class CString;

// As a plain char*, it is not told apart from other char pointers by the compiler; the caller has
// to know which strings belong to SysFreeString.
typedef char* BSTR;  // automation strings are byte strings on this platform

// ---------------------------------------------------------------------------------------------
// Runtime classes

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  // Null for classes set up with IMPLEMENT_DYNAMIC, which can be tested for their type but not
  // created through this record.
  CObject* (*m_pfnCreateObject)();
  // Links to the record of the direct base, up to CObject at the root.
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // registration chain for FromName

  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
  static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
};

// Puts a runtime class on the chain FromName searches.
struct AFX_CLASSINIT {
  // The IMPLEMENT macros define a static object of this type for the class, so the registration
  // runs during start-up, before main in an ordinary program.
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

// Pastes the name after "class": RUNTIME_CLASS(CObject) is &CObject::classCObject. The name must
// therefore be unqualified, and the class needs its own DECLARE macro, or there is no such member.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public, so members written after the macro are public until the next access
// word.
#define DECLARE_DYNAMIC(class_name)            \
 public:                                       \
  static CRuntimeClass class##class_name;      \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The record is filled from constants, addresses included, so it is complete before the
// registering objects run, whatever the order of the source files. The values follow the field
// order of CRuntimeClass; a field added there has to be added here too. The macro defines the
// static member, so it belongs in one source file for a class.
#define AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, pfnNew)                  \
  CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name),     \
                                                 wSchema, pfnNew, RUNTIME_CLASS(base_class_name), \
                                                 nullptr};                                        \
  static AFX_CLASSINIT afx_init_##class_name(RUNTIME_CLASS(class_name));                             \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Schema 0xFFFF and no factory function.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, nullptr)

// CreateObject is a member, so new class_name works with a protected default constructor too, but
// a default constructor must exist.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }        \
  AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Differs from IMPLEMENT_DYNCREATE in keeping the schema number it is given.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                 \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }        \
  AFX_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, class_name::CreateObject)

class CObject {
 public:
  static CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  // Virtual, so deleting through a CObject* runs the destructor of the real class.
  virtual ~CObject() = default;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}

 protected:
  CObject() = default;

 private:
  // Derived classes lose the implicit copy as well. This protects CList, whose copied node
  // pointers would be deleted twice, and is why CArray offers Copy().
  CObject(const CObject&) = delete;
  void operator=(const CObject&) = delete;
};

// The document classes declare Serialize; nothing is ever stored through it.
class CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  explicit CArchive(Mode m = load) : m_nMode(m) {}
  BOOL IsLoading() const { return m_nMode == load; }
  BOOL IsStoring() const { return m_nMode == store; }

 private:
  Mode m_nMode;
};

// ---------------------------------------------------------------------------------------------
// CString: a byte string with the class library's operations.

class CString {
 public:
  CString() = default;
  CString(const CString& s) = default;
  CString(CString&& s) noexcept = default;
  // Null becomes the empty string, as std::string must not be built from a null pointer. Not
  // explicit, so a char pointer can be passed where a CString is expected.
  CString(LPCTSTR psz) : m_s(psz ? psz : "") {}
  // Takes exactly nLength bytes, zero bytes included: ("ab\0cd", 5) has length 5, though readers
  // of the plain pointer stop after "ab". The caller must have that many bytes to read.
  CString(LPCTSTR pch, int nLength) : m_s(pch && nLength > 0 ? std::string(pch, nLength) : std::string()) {}
  CString(const unsigned char* psz) : CString(reinterpret_cast<LPCTSTR>(psz)) {}
  // The character comes first, then the count: ('-', 3) gives "---", and a count of 0 or less
  // gives the empty string. Explicit, so a lone character does not turn into a string unasked.
  explicit CString(TCHAR ch, int nRepeat = 1) : m_s(nRepeat > 0 ? (size_t)nRepeat : 0, ch) {}

  CString& operator=(const CString& s) = default;
  CString& operator=(CString&& s) noexcept = default;
  CString& operator=(LPCTSTR psz) {
    m_s = psz ? psz : "";
    return *this;
  }
  CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCTSTR>(psz); }
  CString& operator=(TCHAR ch) {
    m_s.assign(1, ch);
    return *this;
  }

  // Counts bytes, so a character that takes two bytes in the text's encoding counts as 2.
  int GetLength() const { return (int)m_s.size(); }
  BOOL IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  TCHAR GetAt(int nIndex) const;
  TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, TCHAR ch);
  // The pointer belongs to the string and is good until the string is changed or destroyed; do not
  // keep one taken from a temporary.
  operator LPCTSTR() const { return m_s.c_str(); }
  LPCTSTR GetString() const { return m_s.c_str(); }

  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(LPCTSTR psz) {
    // Null adds nothing; std::string's own += would need a real string.
    if (psz) m_s += psz;
    return *this;
  }
  CString& operator+=(TCHAR ch) {
    m_s += ch;
    return *this;
  }

  int Compare(LPCTSTR psz) const;
  int CompareNoCase(LPCTSTR psz) const;
  // Collating is the same as comparing here, with no language order of its own.
  int Collate(LPCTSTR psz) const { return Compare(psz); }
  int CollateNoCase(LPCTSTR psz) const { return CompareNoCase(psz); }

  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCTSTR lpszCharSet) const;
  CString SpanExcluding(LPCTSTR lpszCharSet) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  int Replace(TCHAR chOld, TCHAR chNew);
  int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
  int Remove(TCHAR ch);
  int Insert(int nIndex, TCHAR ch);
  int Insert(int nIndex, LPCTSTR psz);
  int Delete(int nIndex, int nCount = 1);

  void TrimLeft();
  void TrimLeft(TCHAR chTarget);
  void TrimLeft(LPCTSTR lpszTargets);
  void TrimRight();
  void TrimRight(TCHAR chTarget);
  void TrimRight(LPCTSTR lpszTargets);

  int Find(TCHAR ch) const { return Find(ch, 0); }
  int Find(TCHAR ch, int nStart) const;
  int Find(LPCTSTR lpszSub) const { return Find(lpszSub, 0); }
  int Find(LPCTSTR lpszSub, int nStart) const;
  int ReverseFind(TCHAR ch) const;
  int FindOneOf(LPCTSTR lpszCharSet) const;

  // Arguments that are CStrings are passed on as their text, so "%s" takes them as they are.
  template <class... Args>
  void Format(LPCTSTR lpszFormat, const Args&... args) {
    // C varargs cannot portably carry a class object, so FormatArg turns each CString into its
    // char pointer. The arguments are held by reference, which keeps those pointers good for the
    // whole call.
    FormatRaw(lpszFormat, FormatArg(args)...);
  }
  template <class... Args>
  void Format(UINT nFormatID, const Args&... args) {
    CString fmt;
    // When the string resource is not found, the text stays as it was.
    if (fmt.LoadString(nFormatID)) FormatRaw(fmt, FormatArg(args)...);
  }
  void FormatV(LPCTSTR lpszFormat, va_list argList);

  LPTSTR GetBuffer(int nMinBufLength);
  void ReleaseBuffer(int nNewLength = -1);
  LPTSTR GetBufferSetLength(int nNewLength);
  // A request the standard library may ignore; the text does not change.
  void FreeExtra() { m_s.shrink_to_fit(); }
  LPTSTR LockBuffer() { return GetBuffer(0); }
  void UnlockBuffer() {}

  BOOL LoadString(UINT nID);
  BSTR AllocSysString() const;
  BSTR SetSysString(BSTR* pbstr) const;

  // The library's own string, for code of ours that wants it.
  const std::string& str() const { return m_s; }

  template <class T>
  static decltype(auto) FormatArg(const T& v) {
    // Tests for exactly CString, so a class derived from it is stopped by the static_assert below.
    if constexpr (std::is_same_v<T, CString>) {
      return static_cast<LPCTSTR>(v);
    } else {
      // Turns a mistake such as passing a std::string into a compile error rather than undefined
      // behaviour in the varargs call.
      static_assert(std::is_scalar_v<T> || std::is_array_v<T>,
                    "only numbers, pointers and CStrings can be formatted");
      // The parentheses make decltype(auto) return a reference, so an array such as a literal is
      // passed on without a copy and becomes a pointer only at the call.
      return (v);
    }
  }

 private:
  void FormatRaw(LPCTSTR lpszFormat, ...);
  std::string m_s;
};

// At least one side has to be a CString or the operators are not considered; two char pointers
// cannot be added.
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
// The char pointer forms are needed: CString converts both to and from LPCTSTR, so with the
// CString form alone s == "x" would be ambiguous with the built-in pointer comparison.
inline bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCTSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCTSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
// With the pointer on the left the operands are swapped and the test is mirrored: "a" < b asks
// whether b compares greater than "a".
inline bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCTSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCTSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCTSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCTSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCTSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCTSTR a, const CString& b) { return b.Compare(a) <= 0; }

// Automation strings (BSTR) as counted byte strings.
BSTR SysAllocString(const char* psz);
BSTR SysAllocStringLen(const char* pch, UINT cch);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);

// ---------------------------------------------------------------------------------------------
// Times: CTime is a local time to the second, CTimeSpan a number of seconds.

class CTimeSpan {
 public:
  CTimeSpan() = default;
  // Implicit, so the arithmetic below can return a bare count of seconds as a CTimeSpan.
  CTimeSpan(time_t time) : m_timeSpan(time) {}
  // The days are widened to time_t before multiplying, so long spans do not overflow an int. (1,
  // 2, 3, 4) gives 86400 + 7200 + 180 + 4 = 93784. Parts may exceed their usual range: 25 hours
  // become one day and one hour.
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_timeSpan(((time_t)lDays * 24 * 3600) + nHours * 3600 + nMins * 60 + nSecs) {}

  // The parts are got by taking away the larger units. For 93784: 1 day; 26 total hours - 24 = 2;
  // 1563 total minutes - 1560 = 3; 93784 - 93780 = 4 seconds. Division cuts toward zero, so in a
  // negative span the parts are negative or zero: -90061 gives -1 for all four.
  LONG GetDays() const { return (LONG)(m_timeSpan / (24 * 3600)); }
  LONG GetTotalHours() const { return (LONG)(m_timeSpan / 3600); }
  int GetHours() const { return (int)(GetTotalHours() - GetDays() * 24); }
  LONG GetTotalMinutes() const { return (LONG)(m_timeSpan / 60); }
  int GetMinutes() const { return (int)(GetTotalMinutes() - GetTotalHours() * 60); }
  LONG GetTotalSeconds() const { return (LONG)m_timeSpan; }
  int GetSeconds() const { return (int)(GetTotalSeconds() - GetTotalMinutes() * 60); }
  // The full time_t, where GetTotalSeconds gives a LONG.
  time_t GetTimeSpan() const { return m_timeSpan; }

  // %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
  CString Format(LPCTSTR pFormat) const;

  CTimeSpan operator-(CTimeSpan t) const { return m_timeSpan - t.m_timeSpan; }
  CTimeSpan operator+(CTimeSpan t) const { return m_timeSpan + t.m_timeSpan; }
  CTimeSpan& operator+=(CTimeSpan t) {
    m_timeSpan += t.m_timeSpan;
    return *this;
  }
  CTimeSpan& operator-=(CTimeSpan t) {
    m_timeSpan -= t.m_timeSpan;
    return *this;
  }
  bool operator==(CTimeSpan t) const { return m_timeSpan == t.m_timeSpan; }
  bool operator!=(CTimeSpan t) const { return m_timeSpan != t.m_timeSpan; }
  bool operator<(CTimeSpan t) const { return m_timeSpan < t.m_timeSpan; }
  bool operator>(CTimeSpan t) const { return m_timeSpan > t.m_timeSpan; }
  bool operator<=(CTimeSpan t) const { return m_timeSpan <= t.m_timeSpan; }
  bool operator>=(CTimeSpan t) const { return m_timeSpan >= t.m_timeSpan; }

 private:
  time_t m_timeSpan = 0;
};

class CTime {
 public:
  static CTime PASCAL GetCurrentTime();

  CTime() = default;
  CTime(time_t time) : m_time(time) {}
  // Local time; nDST < 0 lets the library decide whether daylight saving applies.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

  time_t GetTime() const { return m_time; }
  struct tm* GetLocalTm(struct tm* ptm) const;
  struct tm* GetGmtTm(struct tm* ptm) const;
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday

  // strftime's conversions; "%#d" and the like drop leading zeros.
  CString Format(LPCTSTR pFormat) const;
  CString FormatGmt(LPCTSTR pFormat) const;

  // Two times give a span, a time and a span give a time. A bare number converts to either class,
  // so t - 60 does not compile; write t - CTimeSpan(60).
  CTimeSpan operator-(CTime t) const { return m_time - t.m_time; }
  CTime operator-(CTimeSpan s) const { return m_time - s.GetTimeSpan(); }
  // Adds elapsed seconds, not calendar days: a span of one day is 86400 seconds, so across a
  // daylight saving change the local hour shifts.
  CTime operator+(CTimeSpan s) const { return m_time + s.GetTimeSpan(); }
  CTime& operator+=(CTimeSpan s) {
    m_time += s.GetTimeSpan();
    return *this;
  }
  CTime& operator-=(CTimeSpan s) {
    m_time -= s.GetTimeSpan();
    return *this;
  }
  bool operator==(CTime t) const { return m_time == t.m_time; }
  bool operator!=(CTime t) const { return m_time != t.m_time; }
  bool operator<(CTime t) const { return m_time < t.m_time; }
  bool operator>(CTime t) const { return m_time > t.m_time; }
  bool operator<=(CTime t) const { return m_time <= t.m_time; }
  bool operator>=(CTime t) const { return m_time >= t.m_time; }

 private:
  // A default CTime is second 0 of the time_t count, not the current time.
  time_t m_time = 0;
};

// Formats a broken-down time with strftime's conversions (English names, the "C" locale) and
// the '#' flag that removes leading zeros. Shared by the time and date classes.
CString AfxFormatTm(LPCTSTR pFormat, const struct tm& t);

// ---------------------------------------------------------------------------------------------
// Exceptions are thrown as pointers and deleted with Delete() by whoever catches them.

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException() = default;
  explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override = default;

  void Delete();
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr);
  virtual int ReportError(UINT nType = 0 /* MB_OK */, UINT nMessageID = 0);

 protected:
  // The exception classes derived below use the default base constructor, so it is TRUE for them.
  BOOL m_bAutoDelete = TRUE;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
};

// Adds nothing but its own type, which lets a handler tell it from other exceptions.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};

class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  // A null file name is stored as an empty string; -1 stands for no system error given.
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

// noreturn tells the compiler that control does not come back, so a function may end in one of
// these calls without returning a value.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowUserException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

// try/catch spelled the class library's way.
#define TRY try
// Opens no block, and END_CATCH adds nothing, so the handler brings its own braces. Handlers are
// tried in order and also take derived classes, so a CFileException has to be listed before
// CException.
#define CATCH(class_name, e) catch (class_name * e)
#define AND_CATCH(class_name, e) catch (class_name * e)
#define END_CATCH
// Takes pointers to CException and its derived classes; exceptions thrown as objects, such as
// std::bad_alloc, pass by.
#define CATCH_ALL(e) catch (CException * e)
#define AND_CATCH_ALL(e) catch (CException * e)
#define END_CATCH_ALL
#define THROW(e) throw e
// Throws the exception being handled again, the same pointer, so the handler must not call
// Delete() on it first.
#define THROW_LAST() throw

// Shows a message box with the application's title (see afxwin.h for the window side).
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = 0 /* MB_OK */, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = 0 /* MB_OK */, UINT nIDHelp = (UINT)-1);

// ---------------------------------------------------------------------------------------------
// Collections

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  ~CArray() override = default;

  INT_PTR GetSize() const { return (INT_PTR)m_v.size(); }
  INT_PTR GetCount() const { return (INT_PTR)m_v.size(); }
  BOOL IsEmpty() const { return m_v.empty(); }
  // -1 for an empty array, so a loop from 0 up to and including it does not run.
  INT_PTR GetUpperBound() const { return (INT_PTR)m_v.size() - 1; }
  // A negative size counts as 0 and nGrowBy is ignored, as std::vector plans its own growth. Added
  // elements are value-initialised: numbers 0, pointers null, strings empty.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) { m_v.resize(nNewSize > 0 ? (size_t)nNewSize : 0); }
  void FreeExtra() { m_v.shrink_to_fit(); }
  void RemoveAll() { m_v.clear(); }

  // The index is not checked here or in the other element accessors; it must lie between 0 and
  // GetUpperBound().
  const TYPE& GetAt(INT_PTR nIndex) const { return m_v[(size_t)nIndex]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_v[(size_t)nIndex]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_v[(size_t)nIndex] = newElement; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_v[(size_t)nIndex]; }
  const TYPE* GetData() const { return m_v.data(); }
  // The pointer is lost when the array grows or is otherwise reallocated, so fetch it again after
  // adding elements.
  TYPE* GetData() { return m_v.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    // Fills the gap with value-initialised elements: index 5 in an array of 2 makes 6 elements,
    // with 2 to 4 blank.
    if (nIndex >= GetSize()) m_v.resize((size_t)nIndex + 1);
    m_v[(size_t)nIndex] = newElement;
  }
  INT_PTR Add(ARG_TYPE newElement) {
    m_v.push_back(newElement);
    return GetSize() - 1;
  }
  // Returns the index of the first element added, which is the old size.
  INT_PTR Append(const CArray& src) {
    INT_PTR n = GetSize();
    m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end());
    return n;
  }
  void Copy(const CArray& src) { m_v = src.m_v; }

  const TYPE& operator[](INT_PTR nIndex) const { return m_v[(size_t)nIndex]; }
  TYPE& operator[](INT_PTR nIndex) { return m_v[(size_t)nIndex]; }

  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    // An index past the end pads first: InsertAt(4, x) on 2 elements adds two blanks and then x,
    // for a size of 5.
    if (nIndex > GetSize()) m_v.resize((size_t)nIndex);
    TYPE copy = newElement;  // the argument may live in this array
    m_v.insert(m_v.begin() + nIndex, (size_t)nCount, copy);
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nIndex >= GetSize()) return;
    // Clips the count to what is there: RemoveAt(3, 10) on 5 elements removes 2.
    if (nIndex + nCount > GetSize()) nCount = GetSize() - nIndex;
    m_v.erase(m_v.begin() + nIndex, m_v.begin() + nIndex + nCount);
  }

 protected:
  std::vector<TYPE> m_v;
};

class CStringArray : public CArray<CString, const CString&> {
 public:
  // Declaring Add here hides the base's version, so both forms are given; a null pointer is stored
  // as an empty string.
  INT_PTR Add(LPCTSTR newElement) { return CArray::Add(CString(newElement)); }
  INT_PTR Add(const CString& newElement) { return CArray::Add(newElement); }
};
class CPtrArray : public CArray<void*, void*> {};
// Holds the pointers alone: removing elements or destroying the array leaves the objects alive for
// their owner.
class CObArray : public CArray<CObject*, CObject*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};

// A doubly linked list whose positions stay valid while other elements come and go.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  // Allocated one by one and never moved, so an address stays good as a POSITION until that node
  // is removed. The cast back from POSITION is unchecked, so a position must come from the same
  // list.
  struct Node : __POSITION {
    Node* pNext;
    Node* pPrev;
    TYPE data;
    explicit Node(ARG_TYPE d) : pNext(nullptr), pPrev(nullptr), data(d) {}
  };

 public:
  // The block size is accepted for callers' sake and has no effect.
  explicit CList(INT_PTR nBlockSize = 10) {}
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // The list must not be empty: the head and tail accessors and removers follow the pointer
  // without a test.
  TYPE& GetHead() { return m_pHead->data; }
  const TYPE& GetHead() const { return m_pHead->data; }
  TYPE& GetTail() { return m_pTail->data; }
  const TYPE& GetTail() const { return m_pTail->data; }

  TYPE RemoveHead() {
    Node* n = m_pHead;
    // Copied out first, since Unlink deletes the node that holds it.
    TYPE d = n->data;
    Unlink(n);
    return d;
  }
  TYPE RemoveTail() {
    Node* n = m_pTail;
    TYPE d = n->data;
    Unlink(n);
    return d;
  }
  POSITION AddHead(ARG_TYPE newElement) { return InsertNode(new Node(newElement), nullptr, m_pHead); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertNode(new Node(newElement), m_pTail, nullptr); }
  void AddTail(CList* pNewList) {
    for (POSITION p = pNewList->GetHeadPosition(); p;) AddTail(pNewList->GetNext(p));
  }
  void RemoveAll() {
    while (m_pHead) Unlink(m_pHead);
  }

  POSITION GetHeadPosition() const { return m_pHead; }
  POSITION GetTailPosition() const { return m_pTail; }
  // Returns the element at the position and moves the position on, to null after the last. In a
  // list of a and b, the first call gives a and leaves b's position, the second gives b and leaves
  // null, which ends the loop. The position must not be null on entry.
  TYPE& GetNext(POSITION& rPosition) {
    Node* n = static_cast<Node*>(rPosition);
    rPosition = n->pNext;
    return n->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    Node* n = static_cast<Node*>(rPosition);
    rPosition = n->pNext;
    return n->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    Node* n = static_cast<Node*>(rPosition);
    rPosition = n->pPrev;
    return n->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    Node* n = static_cast<Node*>(rPosition);
    rPosition = n->pPrev;
    return n->data;
  }
  TYPE& GetAt(POSITION position) { return static_cast<Node*>(position)->data; }
  const TYPE& GetAt(POSITION position) const { return static_cast<Node*>(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { static_cast<Node*>(pos)->data = newElement; }
  // The position is dead afterwards; a loop that removes has to step on with GetNext first and
  // remove by a saved copy of the old position.
  void RemoveAt(POSITION position) { Unlink(static_cast<Node*>(position)); }
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    // A null position means the head here, and the tail in InsertAfter.
    if (!position) return AddHead(newElement);
    Node* at = static_cast<Node*>(position);
    return InsertNode(new Node(newElement), at->pPrev, at);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    Node* at = static_cast<Node*>(position);
    return InsertNode(new Node(newElement), at, at->pNext);
  }
  // The search starts behind startAfter, so passing the last result back finds the next duplicate:
  // in a, b, a it yields the first a, then the third element, then null. Linear, and TYPE needs an
  // operator ==.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    Node* n = startAfter ? static_cast<Node*>(startAfter)->pNext : m_pHead;
    for (; n; n = n->pNext)
      if (n->data == searchValue) return n;
    return nullptr;
  }
  // Walks from the head, nIndex steps, so calling it in a loop over the whole list costs quadratic
  // time; GetNext does not.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    Node* n = m_pHead;
    while (nIndex-- > 0) n = n->pNext;
    return n;
  }

 private:
  // prev and next must be neighbours, with null standing for an end of the list. Into an empty
  // list both are null, so the node becomes head and tail at once. Insertions of every kind come
  // through here, which keeps the links and the count in step.
  POSITION InsertNode(Node* n, Node* prev, Node* next) {
    n->pPrev = prev;
    n->pNext = next;
    if (prev) prev->pNext = n; else m_pHead = n;
    if (next) next->pPrev = n; else m_pTail = n;
    ++m_nCount;
    return n;
  }
  // The counterpart of InsertNode: a missing neighbour means the head or tail moves, and removing
  // the last node sets both to null. Frees the node, but not what a pointer element leads to.
  void Unlink(Node* n) {
    if (n->pPrev) n->pPrev->pNext = n->pNext; else m_pHead = n->pNext;
    if (n->pNext) n->pNext->pPrev = n->pPrev; else m_pTail = n->pPrev;
    --m_nCount;
    delete n;
  }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
};

class CPtrList : public CList<void*, void*> {
 public:
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
// As with CObArray, the objects listed stay with their owner.
class CObList : public CList<CObject*, CObject*> {
 public:
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CStringList : public CList<CString, const CString&> {
 public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
  // Both forms are repeated here because a function of this name hides the ones in CList, the
  // AddTail that takes a whole list included.
  POSITION AddHead(LPCTSTR s) { return CList::AddHead(CString(s)); }
  POSITION AddHead(const CString& s) { return CList::AddHead(s); }
  POSITION AddTail(LPCTSTR s) { return CList::AddTail(CString(s)); }
  POSITION AddTail(const CString& s) { return CList::AddTail(s); }
};

// ---------------------------------------------------------------------------------------------
// Resources: the program's own tables, compiled into it.

HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
