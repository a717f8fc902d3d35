/*
 * Searches and compares UTF-8 texts, taking a quick way for plain ASCII and folding whole texts
 * only when other characters occur. TextFinder folds its search text once in the constructor, and
 * In then folds each tested text the same way, so both sides can be compared byte by byte. Folding
 * decodes a character, folds its code point and encodes it again.
 */
#include "planner/data/text_match.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

bool IsAscii(std::string_view s) {
  const char* p = s.data();
  size_t n = s.size(), i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    // The mask holds the top bit of each of the eight bytes, so one test finds a byte of 0x80 or
    // more among them; the loop below takes the last 0 to 7 bytes.
    if (w & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

char AsciiFold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The code point of the UTF-8 sequence at s[i] and its length; 0 for a malformed one.
size_t Decode(std::string_view s, size_t i, char32_t* cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // Keeps the payload bits of the lead byte. For C3 A4 the mask is 0x1F, which leaves 3; the next
  // byte adds 0x24, giving 0xE4, "ä".
  char32_t v = c & (0xFF >> (len + 1));
  for (size_t k = 1; k < len; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    v = (v << 6) | (d & 0x3F);
  }
  static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past the Unicode range: E0 80 80 yields 0, less
  // than the 0x800 a three-byte form must reach.
  if (v < kLeast[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return len;
}

void Encode(std::string& out, char32_t v) {
  if (v < 0x80) {
    out += char(v);
  } else if (v < 0x800) {
    out += char(0xC0 | (v >> 6));
    out += char(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    out += char(0xE0 | (v >> 12));
    out += char(0x80 | ((v >> 6) & 0x3F));
    out += char(0x80 | (v & 0x3F));
  } else {
    out += char(0xF0 | (v >> 18));
    out += char(0x80 | ((v >> 12) & 0x3F));
    out += char(0x80 | ((v >> 6) & 0x3F));
    out += char(0x80 | (v & 0x3F));
  }
}

// Each character folded the Unicode way; bytes that are no UTF-8 stay as they are, on both
// sides of a comparison alike.
void Fold(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out += AsciiFold(c);
      ++i;
      continue;
    }
    char32_t cp;
    size_t n = Decode(s, i, &cp);
    if (n == 0) {
      out += c;
      // One byte only, so that a good sequence right behind a bad byte is still decoded.
      ++i;
      continue;
    }
    Encode(out, QChar::toCaseFolded(cp));
    i += n;
  }
}

std::string Fold(std::string_view s) {
  std::string out;
  Fold(s, out);
  return out;
}

// part is folded ASCII; text is ASCII.
bool AsciiFoldedFind(std::string_view text, std::string_view part) {
  auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                        [](char a, char b) { return AsciiFold(a) == b; });
  return it != text.end();
}

}  // namespace

TextFinder::TextFinder(const CString& strPart, BOOL bMatchCase) : m_bMatchCase(bMatchCase != FALSE) {
  std::string_view part(strPart.GetString(), size_t(strPart.GetLength()));
  m_strPart = m_bMatchCase ? std::string(part) : Fold(part);
  // Tested after folding, because a character outside ASCII can fold into it: the Kelvin sign
  // becomes "k" and must then be found in plain texts.
  m_bAsciiPart = IsAscii(m_strPart);
}

bool TextFinder::In(const CString& strText) const {
  if (m_strPart.empty()) return true;
  std::string_view text(strText.GetString(), size_t(strText.GetLength()));
  // A shorter text can be ruled out only if folding keeps its length, which is sure for ASCII;
  // some other characters grow, such as U+023A from two bytes to three.
  if (text.size() < m_strPart.size() && (m_bMatchCase || IsAscii(text))) return false;
  if (m_bMatchCase) return text.find(m_strPart) != std::string_view::npos;
  // Most texts are plain ASCII: folding them is folding their letters A to Z, and a folded
  // search text with other characters cannot be in them.
  if (IsAscii(text)) return m_bAsciiPart && AsciiFoldedFind(text, m_strPart);
  // Writes the shared buffer although In is const, so one finder must not serve two threads at
  // once.
  Fold(text, m_strFolded);
  return m_strFolded.find(m_strPart) != std::string::npos;
}

bool TextContains(const CString& strText, const CString& strPart, BOOL bMatchCase) {
  return TextFinder(strPart, bMatchCase).In(strText);
}

bool TextEqualNoCase(const CString& strA, const CString& strB) {
  std::string_view a(strA.GetString(), size_t(strA.GetLength()));
  std::string_view b(strB.GetString(), size_t(strB.GetLength()));
  if (IsAscii(a) && IsAscii(b))
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return AsciiFold(x) == AsciiFold(y);
           });
  // One ASCII side is not enough for the quick way, since the other may still fold to the same
  // letters.
  return Fold(a) == Fold(b);
}

CString ListCellText(CString str) {
  // Each character is replaced singly, so a CR LF pair becomes two blanks; str is a copy and the
  // caller's text stays as it was.
  str.Replace('\t', ' ');
  str.Replace('\r', ' ');
  str.Replace('\n', ' ');
  return str;
}
