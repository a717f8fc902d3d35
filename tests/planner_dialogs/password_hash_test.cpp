// The stored form of the password and the hint answer.
#include <gtest/gtest.h>

#include "planner/dialogs/password_hash.h"

namespace {

TEST(PasswordHash, IsSaltedAndSlowAndHoldsNoTrace) {
  CString a = HashSecret("Marmalade"), b = HashSecret("Marmalade");
  EXPECT_EQ(a.Find("$argon2id$"), 0) << (LPCTSTR)a;
  EXPECT_NE(a, b) << "a fresh salt every time";
  for (const CString& h : {a, b}) {
    CString lower = h;
    lower.MakeLower();
    EXPECT_EQ(lower.Find("marmalade"), -1);
  }
}

TEST(PasswordHash, MatchesWithoutRegardToLetterCase) {
  CString stored = HashSecret("Marmalade Jar 7");
  struct Case {
    const char* typed;
    bool match;
  };
  const Case cases[] = {
      {"Marmalade Jar 7", true}, {"marmalade jar 7", true}, {"MARMALADE JAR 7", true}, {"mArMaLaDe jAr 7", true},
      {"Marmalade Jar 8", false}, {"Marmalade Jar 7 ", false}, {"MarmaladeJar7", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SecretMatches(c.typed, stored) != FALSE, c.match) << c.typed;
}

TEST(PasswordHash, FoldsAccentedLettersOfTheCodePage) {
  // "Ärger" and "äRGER" in the program's 8-bit code page.
  CString stored = HashSecret("\xC4rger");
  EXPECT_TRUE(SecretMatches("\xE4RGER", stored));
  EXPECT_FALSE(SecretMatches("Arger", stored));
  EXPECT_TRUE(SameButForCase("\xC9t\xE9", "\xE9T\xC9"));
  EXPECT_FALSE(SameButForCase("\xC9t\xE9", "Ete"));
}

TEST(PasswordHash, AnEmptyOrForeignStoredFormMatchesOnlyWhatItIs) {
  EXPECT_TRUE(SecretMatches("", ""));
  EXPECT_FALSE(SecretMatches("x", ""));
  // A password kept in the clear, or any text that is not a hash, lets nothing in.
  EXPECT_FALSE(SecretMatches("Marmalade", "Marmalade"));
  EXPECT_FALSE(SecretMatches("", "Marmalade"));
  EXPECT_FALSE(SecretMatches("x", "$argon2id$v=19$m=65536,t=2,p=1$broken"));
}

TEST(PasswordHash, ComparesConfirmationsWithoutRegardToCase) {
  EXPECT_TRUE(SameButForCase("Marmalade7", "mARMALADE7"));
  EXPECT_TRUE(SameButForCase("", ""));
  EXPECT_FALSE(SameButForCase("Marmalade7", "Marmalade8"));
  EXPECT_FALSE(SameButForCase("Marmalade7", "Marmalade7 "));
}

}  // namespace
