// CString as the planner's code uses it: searching, cutting, case, trimming, buffers, Format.
#include <afx.h>
#include <gtest/gtest.h>

#include <cstring>

TEST(CString, ConstructAndCompare) {
  CString empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_STREQ((LPCTSTR)empty, "");

  // The cast selects the constructor that takes a character pointer; null gives an empty string.
  CString fromNull((LPCTSTR) nullptr);
  EXPECT_TRUE(fromNull.IsEmpty());

  CString s("Telvo");
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_TRUE(s == "Telvo");
  EXPECT_TRUE("Telvo" == s);
  EXPECT_FALSE(s != CString("Telvo"));
  EXPECT_EQ(s.Compare("Telvo"), 0);
  // Decided at the second letter, where e sorts before z; below, a sorts before e.
  EXPECT_LT(s.Compare("Tz"), 0);
  EXPECT_GT(s.Compare("Ta"), 0);
  EXPECT_EQ(s.CompareNoCase("TELVO"), 0);
  EXPECT_LT(s.CompareNoCase("telvz"), 0);
  EXPECT_TRUE(CString("abc") < CString("abd"));
  EXPECT_EQ(CString('x', 3), "xxx");
  EXPECT_EQ(CString("abcdef", 3), "abc");
}

TEST(CString, ConcatenateAndAssign) {
  CString a = "Last";
  CString b = a + ", " + "First";
  EXPECT_EQ(b, "Last, First");
  b += '!';
  b += CString("?");
  EXPECT_EQ(b, "Last, First!?");
  // Starts with a plain character, so this needs the operator with the character on the left of a
  // CString.
  CString c = 'x' + CString("yz") + 'w';
  EXPECT_EQ(c, "xyzw");
  c = "new";
  EXPECT_EQ(c, "new");
  c = 'q';
  EXPECT_EQ(c, "q");
  c.Empty();
  EXPECT_TRUE(c.IsEmpty());
}

struct CutCase {
  const char* text;
  int first;
  int count;
  const char* mid;
  const char* left;
  const char* right;
};

TEST(CString, MidLeftRightClampLikeTheLibrary) {
  const CutCase cases[] = {
      {"20000305", 0, 4, "2000", "2000", "0305"}, {"20000305", 4, 2, "03", "2000", "0305"},
      {"20000305", 6, 10, "05", "", ""},          {"abc", -2, 2, "ab", "ab", "bc"},
      {"abc", 5, 1, "", "abc", "abc"},            {"abc", 1, -1, "", "a", "c"},
      {"", 0, 3, "", "", ""},
  };
  for (const CutCase& c : cases) {
    CString s(c.text);
    EXPECT_EQ(s.Mid(c.first, c.count), c.mid) << c.text << " " << c.first << " " << c.count;
  }
  CString d("20000305");
  EXPECT_EQ(d.Left(4), "2000");
  EXPECT_EQ(d.Right(4), "0305");
  EXPECT_EQ(d.Left(-1), "");
  EXPECT_EQ(d.Left(100), "20000305");
  EXPECT_EQ(d.Right(100), "20000305");
  EXPECT_EQ(d.Mid(6), "05");
  EXPECT_EQ(d.Mid(9), "");
  EXPECT_EQ(CString("abc").Left(1), "a");
  EXPECT_EQ(CString("abc").Right(1), "c");
  EXPECT_EQ(CString("abc").Mid(1), "bc");
}

// The first colon is at 5, the line break at 14, "Work" at 15 and the last colon at 20. A search
// from 6 therefore finds 20, and one for "Work" from 16 has already passed its W.
TEST(CString, FindAndReverseFind) {
  CString s("Home :555-1234\nWork :");
  EXPECT_EQ(s.Find(':'), 5);
  EXPECT_EQ(s.Find(':', 6), 20);
  EXPECT_EQ(s.Find("Work"), 15);
  EXPECT_EQ(s.Find("Work", 16), -1);
  EXPECT_EQ(s.Find("zzz"), -1);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.Find(':', 100), -1);
  // An empty text is found at the place where the search starts.
  EXPECT_EQ(s.Find("", 0), 0);
  EXPECT_EQ(s.ReverseFind(':'), 20);
  EXPECT_EQ(s.ReverseFind('#'), -1);
  // Returns the first position holding one of the set's characters, here the 5 right after the
  // colon.
  EXPECT_EQ(s.FindOneOf("0123456789"), 6);
  EXPECT_EQ(CString("C:\\Dbas\\Mine.Tlx").ReverseFind('\\'), 7);
}

TEST(CString, CaseAndReplace) {
  CString s("Buy Milk at 5");
  s.MakeUpper();
  EXPECT_EQ(s, "BUY MILK AT 5");
  s.MakeLower();
  EXPECT_EQ(s, "buy milk at 5");
  EXPECT_EQ(s.Replace(' ', '_'), 3);
  EXPECT_EQ(s, "buy_milk_at_5");
  EXPECT_EQ(s.Replace("_", ", "), 3);
  EXPECT_EQ(s, "buy, milk, at, 5");
  EXPECT_EQ(s.Replace("nothing", "x"), 0);
  // Empty search text must replace nothing; it matches everywhere and could loop without end.
  EXPECT_EQ(s.Replace("", "x"), 0);
  CString t("aaa");
  // Inserted text is not searched again, so three letters become six and the call counts 3.
  EXPECT_EQ(t.Replace("a", "aa"), 3);
  EXPECT_EQ(t, "aaaaaa");
  EXPECT_EQ(t.Remove('a'), 6);
  EXPECT_TRUE(t.IsEmpty());
  CString r("abc");
  r.MakeReverse();
  EXPECT_EQ(r, "cba");
}

TEST(CString, CaseOfTextInAnyScript) {
  // Иван, 李, Ärger: UTF-8 text keeps every character whole and changes case the Unicode way.
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
    const char* reversed;
  } cases[] = {
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D", "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD",
       "\xD0\xBD\xD0\xB0\xD0\xB2\xD0\x98"},
      {"\xE6\x9D\x8E Li", "\xE6\x9D\x8E LI", "\xE6\x9D\x8E li", "iL \xE6\x9D\x8E"},
      {"\xC3\x84rger", "\xC3\x84RGER", "\xC3\xA4rger", "regr\xC3\x84"},
      {"caf\xE9!", "CAF\xE9!", "caf\xE9!", "!\xE9" "fac"},  // a stray byte stays as it is
  };
  // Each operation gets its own copy because all three change the string in place. Reversal goes
  // by characters: turning the bytes round would break the multi-byte ones.
  for (const Case& c : cases) {
    CString u(c.text), l(c.text), r(c.text);
    u.MakeUpper();
    l.MakeLower();
    r.MakeReverse();
    EXPECT_STREQ((LPCTSTR)u, c.upper) << c.text;
    EXPECT_STREQ((LPCTSTR)l, c.lower) << c.text;
    EXPECT_STREQ((LPCTSTR)r, c.reversed) << c.text;
    EXPECT_EQ(u.CompareNoCase(c.lower), 0) << c.text;
  }
  EXPECT_EQ(CString("\xD0\x90\xD0\xBD\xD1\x8F").CompareNoCase("\xD0\x91\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81"), -1);  // Аня before Борис
  // Shows that case is folded before comparing. By bytes the capital D0 91 would sort before the
  // small D0 B0; folded to D0 B1 it sorts after it, so the result is 1.
  EXPECT_EQ(CString("\xD0\x91\xD0\xBE\xD1\x80\xD0\xB8\xD1\x81").CompareNoCase("\xD0\xB0\xD0\xBD\xD1\x8F"), 1);
  EXPECT_EQ(CString("Zed").CompareNoCase("\xD0\xB0"), -1);
}

TEST(CString, InsertDeleteAndTrim) {
  CString s("ac");
  EXPECT_EQ(s.Insert(1, 'b'), 3);
  EXPECT_EQ(s, "abc");
  // A position past the end appends, while a deletion starting past the end, further down, changes
  // nothing.
  s.Insert(100, "de");
  EXPECT_EQ(s, "abcde");
  s.Delete(1, 2);
  EXPECT_EQ(s, "ade");
  s.Delete(10, 2);
  EXPECT_EQ(s, "ade");

  CString t("  \t padded \r\n");
  t.TrimLeft();
  EXPECT_EQ(t, "padded \r\n");
  t.TrimRight();
  EXPECT_EQ(t, "padded");
  CString z("000120");
  z.TrimLeft('0');
  EXPECT_EQ(z, "120");
  // The argument is a set of characters, not a suffix: "120" loses its 0, then its 2, and stops at
  // 1.
  z.TrimRight("02");
  EXPECT_EQ(z, "1");
  CString blank("   ");
  blank.TrimRight();
  EXPECT_TRUE(blank.IsEmpty());
}

// Reading outside the text gives a zero character, and writing there is ignored without
// lengthening the string.
TEST(CString, GetAtSetAtOutOfRangeIsHarmless) {
  CString s("abc");
  EXPECT_EQ(s.GetAt(0), 'a');
  EXPECT_EQ(s[2], 'c');
  EXPECT_EQ(s.GetAt(3), '\0');
  EXPECT_EQ(s.GetAt(-1), '\0');
  s.SetAt(1, 'X');
  s.SetAt(7, 'Y');
  EXPECT_EQ(s, "aXc");
}

TEST(CString, BufferRoundTrip) {
  CString s("old");
  char* p = s.GetBuffer(64);
  std::strcpy(p, "written by a C call");
  // Without an argument the new length is measured up to the zero byte that strcpy wrote, here 19.
  s.ReleaseBuffer();
  EXPECT_EQ(s, "written by a C call");
  EXPECT_EQ(s.GetLength(), 19);

  // Asking for 0 characters keeps the present text, so it can be cut short in place.
  p = s.GetBuffer(0);
  p[3] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "wri");

  p = s.GetBufferSetLength(5);
  std::memcpy(p, "12345", 5);
  // memcpy wrote no terminator, so the length is stated: 2 of the 5 characters are kept.
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, "12");
}

TEST(CString, FormatTakesStringsAsText) {
  CString name("Vrel"), s;
  // name is passed as an object, without a cast, and must still print as its text.
  s.Format("%s%s\t%s", (LPCTSTR) "Doe, ", name, "555");
  EXPECT_EQ(s, "Doe, Vrel\t555");
  s.Format("%d%s%s", 2000, CString("0") + "3", "05");
  EXPECT_EQ(s, "20000305");
  // The precision in %4.4d pads 7 with zeros to 0007, and %-5s fills "ab" with blanks on the
  // right.
  s.Format("%4.4d|%-5s|%c|%.2f|%u", 7, "ab", 'z', 2.5, 3u);
  EXPECT_EQ(s, "0007|ab   |z|2.50|3");
  // The result must be built before the old text is given up, because the argument reads from it.
  s.Format("%s", s);  // its own text as the argument
  EXPECT_EQ(s, "0007|ab   |z|2.50|3");

  CString big;
  big.Format("%s-%s", CString('a', 400), CString('b', 300));
  // 400 + 1 + 300 = 701. Index 399 is the last a, 400 the dash and 401 the first b, so nothing was
  // lost at the seam.
  EXPECT_EQ(big.GetLength(), 701);
  EXPECT_EQ(big.Mid(399, 3), "a-b");
}

TEST(CString, SpanIncludingExcluding) {
  CString s("1234abc");
  EXPECT_EQ(s.SpanIncluding("0123456789"), "1234");
  // Stops at the first character from the set, the a at index 4, and returns what stands before
  // it.
  EXPECT_EQ(s.SpanExcluding("abc"), "1234");
  EXPECT_EQ(s.SpanIncluding("x"), "");
}

TEST(CString, SysStringsKeepTheirLength) {
  CString s("hello");
  // The caller owns the returned string and has to release it with SysFreeString.
  BSTR b = s.AllocSysString();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_STREQ(b, "hello");
  SysFreeString(b);
  // Null counts as an empty string of length 0, and freeing it does nothing.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}
