#pragma once
// The password and the hint answer are kept only as salted, slow one-way hashes of the text
// folded to one letter case, so "Secret" and "SECRET" give the same answer and the database
// holds nothing that reads back as the text.
#include <afx.h>

// The stored form of a text; empty when it could not be made (no memory for the hash).
CString HashSecret(const CString& text);
// Whether a typed text is the one whose stored form this is. An empty stored form matches only
// an empty text; a stored form that is no hash of ours matches nothing else.
BOOL SecretMatches(const CString& typed, const CString& stored);
// The two texts are the same but for letter case.
BOOL SameButForCase(const CString& a, const CString& b);
