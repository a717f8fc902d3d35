// The stored form of the password and the hint answer.
#include <gtest/gtest.h>

#include "planner/dialogs/password_hash.h"

namespace {

TEST(PasswordHash, IsSaltedAndSlowAndHoldsNoTrace) {
  CString a = HashSecret("Marmalade"), b = HashSecret("Marmalade");
  EXPECT_EQ(a.Find("$argon2id$"), 0) << (LPCTSTR)a;
  // Since equal secrets give different texts, two stored forms cannot be compared directly; a
  // check has to go through SecretMatches.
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
  // SecretMatches is compared with FALSE to turn its result into a bool. Spaces count: a trailing
  // one, or missing ones, make a different secret.
  for (const Case& c : cases) EXPECT_EQ(SecretMatches(c.typed, stored) != FALSE, c.match) << c.typed;
}

// Here the case of a letter lies in its UTF-8 bytes: C3 84 is the capital and C3 A4 the small one.
// Folding only A to Z would refuse the second spelling.
TEST(PasswordHash, FoldsLettersOfEveryScript) {
  // The program's 8-bit text is UTF-8.
  CString stored = HashSecret("\xC3\x84rger");  // "Ärger"
  EXPECT_TRUE(SecretMatches("\xC3\xA4RGER", stored));  // "äRGER"
  EXPECT_FALSE(SecretMatches("Arger", stored));
  CString cyrillic = HashSecret("\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C");  // "Пароль"
  EXPECT_TRUE(SecretMatches("\xD0\xBF\xD0\x90\xD0\xA0\xD0\x9E\xD0\x9B\xD0\xAC", cyrillic));  // "пАРОЛЬ"
  // Stands for text whose six letters were each lost to a question mark on conversion.
  EXPECT_FALSE(SecretMatches("??????", cyrillic));
  EXPECT_FALSE(SecretMatches("\xD0\x9F\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8F", cyrillic));  // "Пароля"
  EXPECT_TRUE(SameButForCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));  // "Été", "éTÉ"
  EXPECT_FALSE(SameButForCase("\xC3\x89t\xC3\xA9", "Ete"));
}

TEST(PasswordHash, AnEmptyOrForeignStoredFormMatchesNothing) {
  EXPECT_FALSE(SecretMatches("", "")) << "an empty stored secret never opens the gate";
  EXPECT_FALSE(SecretMatches("x", ""));
  // A password kept in the clear, or any text that is not a hash, lets nothing in.
  EXPECT_FALSE(SecretMatches("Marmalade", "Marmalade"));
  EXPECT_FALSE(SecretMatches("", "Marmalade"));
  // The prefix and parameters look right but the rest is damaged, which must count as no match and
  // not as a failed check.
  EXPECT_EQ(CheckSecret("x", "$argon2id$v=19$m=65536,t=2,p=1$broken"), SECRET_NO_MATCH);
}

TEST(PasswordHash, AFailedHashIsNeitherYesNorNo) {
  // Hashed before the failure is switched on, as HashSecret gives an empty string from then on.
  CString stored = HashSecret("Marmalade");
  SetSecretHashFailure(true);
  EXPECT_TRUE(HashSecret("Marmalade").IsEmpty());
  EXPECT_EQ(CheckSecret("Marmalade", stored), SECRET_CHECK_FAILED);
  EXPECT_EQ(CheckSecret("x", ""), SECRET_NO_MATCH) << "nothing to compute against an empty form";
  // The switch is global, so it is put back for the tests that follow.
  SetSecretHashFailure(false);
  EXPECT_EQ(CheckSecret("Marmalade", stored), SECRET_MATCH);
}

TEST(PasswordHash, ComparesConfirmationsWithoutRegardToCase) {
  EXPECT_TRUE(SameButForCase("Marmalade7", "mARMALADE7"));
  EXPECT_TRUE(SameButForCase("", ""));
  EXPECT_FALSE(SameButForCase("Marmalade7", "Marmalade8"));
  EXPECT_FALSE(SameButForCase("Marmalade7", "Marmalade7 "));
}

}  // namespace
