#pragma once
// How the planner compares its texts, which are UTF-8: whether one holds another and whether
// two are the same, with or without regard to case. Case is folded the Unicode way, so "Ä" and
// "ä", "Σ" and "σ" count as one letter just as "A" and "a" do. Every search and comparison
// that ignores case goes through here.
#include <afx.h>

#include <string>

// A search text prepared once and tested against many texts.
class TextFinder {
 public:
  TextFinder(const CString& strPart, BOOL bMatchCase);
  // Whether strText holds the search text anywhere, as it is (no character is a pattern); an
  // empty search text is in every text.
  bool In(const CString& strText) const;

 private:
  bool m_bMatchCase;
  std::string m_strPart;  // folded when case does not matter
  bool m_bAsciiPart;      // the folded search text is plain ASCII
  mutable std::string m_strFolded;  // the folded text, its buffer kept from text to text
};

bool TextContains(const CString& strText, const CString& strPart, BOOL bMatchCase);
bool TextEqualNoCase(const CString& strA, const CString& strB);

// A text as one cell of a list row: tabs and line breaks would split or break the row, so they
// show as blanks.
CString ListCellText(CString str);
