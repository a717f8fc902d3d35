/*
 * Implements the text class on one std::string, m_s, plus the BSTR functions it hands text out
 * with. Positions and lengths count bytes of m_s, so one UTF-8 character can take several, and
 * out-of-range positions are clamped, ignored or answered with an empty result, 0 or -1. Trimming,
 * replacing and inserting change m_s in place, while extracting returns new strings. GetBuffer
 * exposes m_s for direct writing and has to be followed by ReleaseBuffer, which settles the length
 * again. AllocSysString copies the text into a block that SysFreeString must release.
 */
#include <afx.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "win_text.h"

TCHAR CString::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLength()) return 0;
  return m_s[(size_t)nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch) {
  if (nIndex < 0 || nIndex >= GetLength()) return;
  m_s[(size_t)nIndex] = ch;
}

int CString::Compare(LPCTSTR psz) const {
  int r = std::strcmp(m_s.c_str(), psz ? psz : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// The text is UTF-8: case is folded the Unicode way.
int CString::CompareNoCase(LPCTSTR psz) const { return wintext::CompareNoCase(m_s, psz ? psz : ""); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  int len = GetLength();
  if (nFirst >= len) return CString();
  // The room left is found by subtraction because nFirst + nCount could overflow an int. With 5
  // bytes, Mid(3, 10) is cut to 2.
  if (nCount > len - nFirst) nCount = len - nFirst;
  return CString(m_s.c_str() + nFirst, nCount);
}

CString CString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > GetLength()) nCount = GetLength();
  return CString(m_s.c_str(), nCount);
}

CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  int len = GetLength();
  if (nCount > len) nCount = len;
  return CString(m_s.c_str() + (len - nCount), nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const {
  return Left((int)std::strspn(m_s.c_str(), lpszCharSet ? lpszCharSet : ""));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const {
  return Left((int)std::strcspn(m_s.c_str(), lpszCharSet ? lpszCharSet : ""));
}

void CString::MakeUpper() { m_s = wintext::Upper(m_s); }

void CString::MakeLower() { m_s = wintext::Lower(m_s); }

// Characters in reverse order, each keeping its bytes.
void CString::MakeReverse() {
  std::string out;
  out.reserve(m_s.size());
  // Walks from the end: start steps back over continuation bytes to a lead byte, at most 4 bytes
  // in all. For the bytes 61 C3 A9, C3 A9 is copied as a pair first, then 61.
  for (size_t i = m_s.size(); i > 0;) {
    size_t start = i - 1;
    while (start > 0 && (static_cast<unsigned char>(m_s[start]) & 0xC0) == 0x80 && i - start < 4) --start;
    if (wintext::SequenceAt(m_s, start) != i - start) start = i - 1;  // a stray byte alone
    out.append(m_s, start, i - start);
    i = start;
  }
  m_s.swap(out);
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
  int n = 0;
  for (char& c : m_s)
    if (c == chOld) {
      c = chNew;
      ++n;
    }
  return n;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew) {
  // An empty search text would match at pos again and again without moving on, so it is refused
  // here.
  if (!lpszOld || !*lpszOld) return 0;
  std::string from(lpszOld), to(lpszNew ? lpszNew : "");
  std::string out;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = m_s.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(m_s, pos, hit - pos);
    out += to;
    // Resuming after the match keeps matches from overlapping and never rescans inserted text:
    // "aa" to "a" in "aaa" gives "aa" and a count of 1.
    pos = hit + from.size();
    ++n;
  }
  if (n) {
    out.append(m_s, pos, std::string::npos);
    m_s.swap(out);
  }
  return n;
}

int CString::Remove(TCHAR ch) {
  size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return (int)(before - m_s.size());
}

int CString::Insert(int nIndex, TCHAR ch) {
  if (nIndex < 0) nIndex = 0;
  if (nIndex > GetLength()) nIndex = GetLength();
  m_s.insert((size_t)nIndex, 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz) {
  if (nIndex < 0) nIndex = 0;
  if (nIndex > GetLength()) nIndex = GetLength();
  if (psz) m_s.insert((size_t)nIndex, psz);
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  if (nCount > 0 && nIndex < GetLength()) m_s.erase((size_t)nIndex, (size_t)nCount);
  return GetLength();
}

// isspace is undefined for negative values, which bytes from 0x80 up would be where char is
// signed; hence the cast.
static bool IsBlank(char c) { return std::isspace((unsigned char)c) != 0; }

void CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsBlank(m_s[i])) ++i;
  m_s.erase(0, i);
}

void CString::TrimLeft(TCHAR chTarget) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == chTarget) ++i;
  m_s.erase(0, i);
}

void CString::TrimLeft(LPCTSTR lpszTargets) {
  if (!lpszTargets) return;
  m_s.erase(0, std::strspn(m_s.c_str(), lpszTargets));
}

void CString::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && IsBlank(m_s[n - 1])) --n;
  m_s.resize(n);
}

void CString::TrimRight(TCHAR chTarget) {
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == chTarget) --n;
  m_s.resize(n);
}

void CString::TrimRight(LPCTSTR lpszTargets) {
  if (!lpszTargets) return;
  // strchr also finds the terminating zero of lpszTargets, so a zero byte at the end is tested for
  // first and stops the trim.
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] && std::strchr(lpszTargets, m_s[n - 1])) --n;
  m_s.resize(n);
}

int CString::Find(TCHAR ch, int nStart) const {
  if (nStart < 0) nStart = 0;
  if (nStart >= GetLength()) return -1;
  size_t r = m_s.find(ch, (size_t)nStart);
  return r == std::string::npos ? -1 : (int)r;
}

int CString::Find(LPCTSTR lpszSub, int nStart) const {
  if (!lpszSub) return -1;
  if (nStart < 0) nStart = 0;
  // A start equal to the length is allowed, unlike in the single-character search, so an empty
  // lpszSub can be found at the very end.
  if (nStart > GetLength()) return -1;
  size_t r = m_s.find(lpszSub, (size_t)nStart);
  return r == std::string::npos ? -1 : (int)r;
}

int CString::ReverseFind(TCHAR ch) const {
  size_t r = m_s.rfind(ch);
  return r == std::string::npos ? -1 : (int)r;
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const {
  if (!lpszCharSet) return -1;
  size_t r = m_s.find_first_of(lpszCharSet);
  return r == std::string::npos ? -1 : (int)r;
}

void CString::FormatRaw(LPCTSTR lpszFormat, ...) {
  va_list ap;
  va_start(ap, lpszFormat);
  FormatV(lpszFormat, ap);
  va_end(ap);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  if (!lpszFormat) {
    m_s.clear();
    return;
  }
  va_list again;
  // The first vsnprintf uses up argList, so a second pass needs its own copy.
  va_copy(again, argList);
  char small[256];
  // n excludes the terminator: 255 still fits in small, 256 needs a second pass into 257 bytes.
  // m_s is changed only after formatting, so arguments may point into its own text.
  int n = std::vsnprintf(small, sizeof small, lpszFormat, argList);
  if (n < 0) {
    m_s.clear();
  } else if ((size_t)n < sizeof small) {
    m_s.assign(small, (size_t)n);
  } else {
    std::string big((size_t)n + 1, '\0');
    std::vsnprintf(&big[0], big.size(), lpszFormat, again);
    big.resize((size_t)n);
    m_s.swap(big);
  }
  va_end(again);
}

// Grows m_s but never shrinks it. The zero padding counts as text until ReleaseBuffer runs.
LPTSTR CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) m_s.resize((size_t)nMinBufLength, '\0');
  return &m_s[0];
}

// A negative length means up to the first zero byte: after GetBuffer(10), writing "hello" with its
// terminator leaves 5. A length beyond m_s is cut back, so this never grows the text.
void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) nNewLength = (int)std::strlen(m_s.c_str());
  if ((size_t)nNewLength > m_s.size()) nNewLength = (int)m_s.size();
  m_s.resize((size_t)nNewLength);
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  m_s.resize((size_t)nNewLength, '\0');
  return &m_s[0];
}

BSTR CString::AllocSysString() const { return SysAllocStringLen(m_s.data(), (UINT)m_s.size()); }

// Frees the old value first, so *pbstr must be null or a BSTR from these functions. The caller
// owns the new one.
BSTR CString::SetSysString(BSTR* pbstr) const {
  SysFreeString(*pbstr);
  *pbstr = AllocSysString();
  return *pbstr;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, LPCTSTR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCTSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, TCHAR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(TCHAR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

// A BSTR points just past its 32-bit byte count and is always zero-terminated.
BSTR SysAllocStringLen(const char* pch, UINT cch) {
  // Room for the count, the text and the zero: 3 bytes of text take 4 + 3 + 1 = 8, and the pointer
  // returned is block + 4.
  auto* block = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + cch + 1));
  if (!block) return nullptr;
  std::uint32_t n = cch;
  std::memcpy(block, &n, sizeof n);
  char* s = block + sizeof n;
  if (pch) std::memcpy(s, pch, cch);
  else std::memset(s, 0, cch);
  s[cch] = '\0';
  return s;
}

BSTR SysAllocString(const char* psz) {
  if (!psz) return nullptr;
  return SysAllocStringLen(psz, (UINT)std::strlen(psz));
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(bstr - sizeof(std::uint32_t));
}

UINT SysStringLen(BSTR bstr) {
  if (!bstr) return 0;
  std::uint32_t n;
  std::memcpy(&n, bstr - sizeof n, sizeof n);
  return n;
}
