#include "planner/dialogs/password_hash.h"

#include <QByteArray>
#include <QString>

#include <sodium.h>

namespace {

// Unicode case folding, locale-independent, so that a hash made under one locale still
// matches under another. The typed text is in the program's 8-bit code page.
QByteArray Folded(const CString& text) {
  return QString::fromLatin1(text.GetString(), text.GetLength()).toCaseFolded().toUtf8();
}

void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

bool Ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

CString HashSecret(const CString& text) {
  if (!Ready()) return CString();
  QByteArray folded = Folded(text);
  char out[crypto_pwhash_STRBYTES];
  int rc = crypto_pwhash_str(out, folded.constData(), static_cast<unsigned long long>(folded.size()),
                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
  Wipe(folded);
  if (rc != 0) return CString();
  return CString(out);
}

BOOL SecretMatches(const CString& typed, const CString& stored) {
  if (stored.IsEmpty()) return typed.IsEmpty();
  if (!Ready()) return FALSE;
  QByteArray folded = Folded(typed);
  int rc = crypto_pwhash_str_verify(stored.GetString(), folded.constData(),
                                    static_cast<unsigned long long>(folded.size()));
  Wipe(folded);
  return rc == 0;
}

BOOL SameButForCase(const CString& a, const CString& b) {
  QByteArray fa = Folded(a), fb = Folded(b);
  BOOL same = fa == fb;
  Wipe(fa);
  Wipe(fb);
  return same;
}
