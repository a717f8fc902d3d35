#pragma once
// The password and the hint answer are kept only as salted, slow one-way hashes of the text
// folded to one letter case (Unicode's case folding of the UTF-8 text), so "Secret" and
// "SECRET", or "Пароль" and "пароль", give the same answer and the database holds nothing that
// reads back as the text.
#include <afx.h>

// The stored form of a text; empty when it could not be made (no memory for the hash).
CString HashSecret(const CString& text);

enum SecretCheck {
  SECRET_NO_MATCH = 0,
  SECRET_MATCH = 1,
  SECRET_CHECK_FAILED = 2,  // the hash could not be computed (no memory): neither yes nor no
};
// Whether a typed text is the one whose stored form this is. An empty stored form matches
// nothing, not even an empty text; a stored form that is no hash of ours matches nothing.
SecretCheck CheckSecret(const CString& typed, const CString& stored);
inline BOOL SecretMatches(const CString& typed, const CString& stored) {
  return CheckSecret(typed, stored) == SECRET_MATCH;
}
// The two texts are the same but for letter case.
BOOL SameButForCase(const CString& a, const CString& b);

// Fault injection for tests: while set, every hash fails as when memory runs out.
void SetSecretHashFailure(bool fail);
