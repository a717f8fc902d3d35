#include "planner/data/text_match.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace {

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiFold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string Fold(std::string_view s) {
  if (IsAscii(s)) {
    std::string out(s);
    for (char& c : out) c = AsciiFold(c);
    return out;
  }
  return QString::fromUtf8(s.data(), qsizetype(s.size())).toCaseFolded().toStdString();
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
  m_bAsciiPart = IsAscii(m_strPart);
}

bool TextFinder::In(const CString& strText) const {
  if (m_strPart.empty()) return true;
  std::string_view text(strText.GetString(), size_t(strText.GetLength()));
  if (m_bMatchCase) return text.find(m_strPart) != std::string_view::npos;
  // Most texts are plain ASCII: folding them is folding their letters A to Z, and a folded
  // search text with other characters cannot be in them.
  if (IsAscii(text)) return m_bAsciiPart && AsciiFoldedFind(text, m_strPart);
  return Fold(text).find(m_strPart) != std::string::npos;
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
  return Fold(a) == Fold(b);
}

CString ListCellText(CString str) {
  str.Replace('\t', ' ');
  str.Replace('\r', ' ');
  str.Replace('\n', ' ');
  return str;
}
