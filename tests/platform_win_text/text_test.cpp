// UTF-8 text as characters: sequences, counts and cuts, letter case, typed bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win_text.h"

using namespace wintext;

TEST(Utf8, SequencesAndStrayBytes) {
  struct Case {
    std::string s;
    size_t at, bytes;
  } cases[] = {
      {"A", 0, 1},
      {"\xD0\x98", 0, 2},              // И
      {"\xE6\x9D\x8E", 0, 3},          // 李
      {"\xF0\x9F\x98\x80", 0, 4},      // an emoji beyond the 16-bit plane
      {"\xD0", 0, 0},                  // cut
      {"\xE6\x9D", 0, 0},              // cut
      {"\x98", 0, 0},                  // continuation alone
      {"\xC0\x80", 0, 0},              // overlong zero
      {"\xE0\x80\xAF", 0, 0},          // overlong slash
      {"\xED\xA0\x80", 0, 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},      // beyond U+10FFFF
      {"\xE9t\xE9", 0, 0},             // Latin-1 text
      {"a\xD0\x98", 1, 2},
      {"a", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SequenceAt(c.s, c.at), c.bytes) << c.s;
  EXPECT_TRUE(IsValid("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE6\x9D\x8E"));
  EXPECT_FALSE(IsValid("caf\xE9"));
}

TEST(Utf8, CountsAndCutsBetweenCharacters) {
  const std::string ivan = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD";  // Иван
  const std::string li = "\xE6\x9D\x8E";                        // 李
  const std::string smile = "\xF0\x9F\x98\x80";
  EXPECT_EQ(CharCount(ivan), 4u);
  EXPECT_EQ(CharCount(li + "x" + smile), 3u);
  EXPECT_EQ(CharCount("caf\xE9"), 4u);  // a stray byte counts as one
  EXPECT_EQ(CharsToBytes(ivan, 2), 4u);
  EXPECT_EQ(CharsToBytes(ivan, 10), ivan.size());
  EXPECT_EQ(CharsToBytes(li + smile, 2), 7u);
  for (size_t max = 0; max <= ivan.size() + 1; ++max) EXPECT_EQ(FitBytes(ivan, max), std::min(max / 2 * 2, ivan.size())) << max;
  EXPECT_EQ(FitBytes(li + li, 5), 3u);
  EXPECT_EQ(FitBytes(smile, 3), 0u);
  EXPECT_EQ(FitBytes("ab\xE9", 3), 3u);
  struct Cut {
    std::string s;
    size_t whole;
  } cuts[] = {{"ab", 2}, {"\xD0\x98\xD0", 2}, {"\xE6\x9D", 0}, {"x\xF0\x9F\x98", 1}, {"\xE6\x9D\x8E", 3},
              {"ab\xE9", 2} /* a lead byte at the end cannot be told from a cut one */, {"\x98\x98", 2}, {"", 0}};
  for (const Cut& c : cuts) EXPECT_EQ(WithoutCutEnd(c.s), c.whole) << c.s;
}

TEST(Utf8, LetterCaseTheUnicodeWay) {
  struct Case {
    std::string text, folded, upper, lower;
  } cases[] = {
      {"Anne-Marie 42", "anne-marie 42", "ANNE-MARIE 42", "anne-marie 42"},
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D",
       "\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD"},                                               // Иван
      {"\xC3\x84rger", "\xC3\xA4rger", "\xC3\x84RGER", "\xC3\xA4rger"},                   // Ärger
      {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
       "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1"},  // Σοφία
      {"\xE6\x9D\x8E", "\xE6\x9D\x8E", "\xE6\x9D\x8E", "\xE6\x9D\x8E"},                   // 李 has no case
      {"Caf\xE9 \xD0\x94\xD0\xB0", "caf\xE9 \xD0\xB4\xD0\xB0", "CAF\xE9 \xD0\x94\xD0\x90", "caf\xE9 \xD0\xB4\xD0\xB0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Folded(c.text), c.folded) << c.text;
    EXPECT_EQ(Upper(c.text), c.upper) << c.text;
    EXPECT_EQ(Lower(c.text), c.lower) << c.text;
  }
}

TEST(Utf8, ComparesAndFindsCaseAside) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"ann", "ANN", 0},
      {"Ann", "bob", -1},
      {"_x", "ax", -1},  // as the C runtime compares: lower case letters
      {"\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D", 0},  // иван, ИВАН
      {"\xD0\x90", "\xD0\x91", -1},                                                 // А before Б
      {"zed", "\xD0\x90", -1},                                                      // Latin before Cyrillic
      {"\xE6\x9D\x8E", "\xD0\xAF", 1},
      {"abc", "ab", 1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareNoCase(c.a, c.b), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(CompareNoCase(c.b, c.a), -c.sign) << c.b << " / " << c.a;
  }
  EXPECT_TRUE(ContainsNoCase("\xD0\x9F\xD0\x90\xD0\xA0\xD0\x9E\xD0\x9B\xD0\xAC", "\xD1\x80\xD0\xBE\xD0\xBB"));  // ПАРОЛЬ, рол
  EXPECT_TRUE(ContainsNoCase("anything", ""));
  EXPECT_FALSE(ContainsNoCase("", "a"));
  EXPECT_FALSE(ContainsNoCase("Ann", "x"));
}

TEST(Utf8, TypedBytesGatherIntoCharacters) {
  struct Case {
    std::string bytes;
    std::vector<std::string> out;  // what each byte gives
  } cases[] = {
      {"a", {"a"}},
      {"\xD0\x98", {"", "\xD0\x98"}},
      {"\xE6\x9D\x8E!", {"", "", "\xE6\x9D\x8E", "!"}},
      {"\xF0\x9F\x98\x80", {"", "", "", "\xF0\x9F\x98\x80"}},
      {"\x98x", {"", "x"}},                 // a continuation alone is dropped
      {"\xD0z", {"", "z"}},                 // a character cut short is dropped
      {"\xE0\x80\xAF", {"", "", ""}},       // overlong
      {"\xFF\xD1\x8F", {"", "", "\xD1\x8F"}},
  };
  for (const Case& c : cases) {
    CharGatherer g;
    ASSERT_EQ(c.bytes.size(), c.out.size());
    for (size_t i = 0; i < c.bytes.size(); ++i)
      EXPECT_EQ(g.add(static_cast<unsigned char>(c.bytes[i])), c.out[i]) << c.bytes << " byte " << i;
  }
}
