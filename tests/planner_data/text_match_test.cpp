// Texts compared with and without regard to case, in any script.
#include <gtest/gtest.h>

#include "planner/data/text_match.h"

namespace {

TEST(TextMatch, ContainsWithAndWithoutCase) {
  struct Case {
    const char* text;
    const char* part;
    bool anyCase;   // found when case does not matter
    bool sameCase;  // found when it does
  } cases[] = {
      {"Joanne", "ann", true, true},
      {"JOANNE", "ann", true, false},
      {"jOaNnE", "AnN", true, false},
      {"Ann", "ann", true, false},
      {"An", "ann", false, false},
      {"", "a", false, false},
      {"anything", "", true, true},
      {"", "", true, true},
      // Nothing is a pattern: SQL's and the shell's wild cards stand for themselves.
      {"100% sure", "%", true, true},
      {"abc", "%", false, false},
      {"a_c", "_", true, true},
      {"abc", "a_c", false, false},
      {"abc", "a*", false, false},
      {"x' OR 1=1 --", "' or 1=1 --", true, false},
      {"x' OR 1=1 --", "' OR 1=1 --", true, true},
      {"tab\there", "\th", true, true},
      {"line\r\nbreak", "\r\nB", true, false},
      // Other scripts fold their own capitals.
      {"ÄRGER", "ärg", true, false},
      {"ΣΟΦΊΑ", "σοφία", true, false},
      {"Ёлка", "Ёл", true, true},
      {"Ёлка", "ЁЛ", true, false},
      {"東京タワー", "タワ", true, true},
      // The Kelvin sign folds to a plain k, so it is found by one and finds one.
      {"\u212Aelvin", "kel", true, false},
      {"kelvin", "\u212A", true, false},
      {"plain", "\u00E9", false, false},
      // Bytes that are no UTF-8 stand for themselves; characters beyond the first plane fold too.
      {"ab\xff" "CD", "\xff" "c", true, false},
      {"x\xc3", "\xc3", true, true},
      {"\xF0\x90\x90\x80 Deseret", "\xF0\x90\x90\xA8", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextContains(c.text, c.part, FALSE), c.anyCase) << '"' << c.part << "\" in \"" << c.text << '"';
    EXPECT_EQ(TextContains(c.text, c.part, TRUE), c.sameCase) << '"' << c.part << "\" in \"" << c.text << "\", case";
    TextFinder finder(c.part, FALSE);
    EXPECT_EQ(finder.In(c.text), c.anyCase) << "prepared once";
  }
}

TEST(TextMatch, EqualIgnoringCase) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Ann@Example.org", "ann@example.ORG", true},
      {"ann@example.org", "ann@example.org ", false},
      {"", "", true},
      {"a", "", false},
      {"ÉLODIE@exemple.fr", "élodie@EXEMPLE.FR", true},
      {"ΣΟΦΊΑ", "σοφία", true},
      {"\u212A", "k", true},
      {"abc", "abd", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextEqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(TextEqualNoCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

TEST(TextMatch, ListCellsLoseOnlyTheirTabsAndLineBreaks) {
  EXPECT_STREQ((LPCTSTR)ListCellText("a\tb\r\nc\rd\ne 100% \"q\""), "a b  c d e 100% \"q\"");
  EXPECT_STREQ((LPCTSTR)ListCellText(""), "");
}

}  // namespace
