#include "planner/dialogs/password_hash.h"

#include <QByteArray>
#include <QString>

#include <sodium.h>

#include <cerrno>

namespace {

bool g_bHashFails = false;

// Unicode case folding, locale-independent, so that a hash made under one locale still
// matches under another. The program's 8-bit text is UTF-8; ASCII folds as it always did.
QByteArray Folded(const CString& text) {
  return QString::fromUtf8(text.GetString(), text.GetLength()).toCaseFolded().toUtf8();
}

void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
}

bool Ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

void SetSecretHashFailure(bool fail) { g_bHashFails = fail; }

CString HashSecret(const CString& text) {
  if (g_bHashFails || !Ready()) return CString();
  QByteArray folded = Folded(text);
  char out[crypto_pwhash_STRBYTES];
  int rc = crypto_pwhash_str(out, folded.constData(), static_cast<unsigned long long>(folded.size()),
                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
  Wipe(folded);
  if (rc != 0) return CString();
  return CString(out);
}

SecretCheck CheckSecret(const CString& typed, const CString& stored) {
  if (stored.IsEmpty()) return SECRET_NO_MATCH;
  if (g_bHashFails || !Ready()) return SECRET_CHECK_FAILED;
  QByteArray folded = Folded(typed);
  errno = 0;
  int rc = crypto_pwhash_str_verify(stored.GetString(), folded.constData(),
                                    static_cast<unsigned long long>(folded.size()));
  int err = errno;
  Wipe(folded);
  if (rc == 0) return SECRET_MATCH;
  // A mismatch or a form that is no hash leaves EINVAL or nothing; only running out of
  // memory for the hash is a check that could not be made.
  return err == ENOMEM ? SECRET_CHECK_FAILED : SECRET_NO_MATCH;
}

BOOL SameButForCase(const CString& a, const CString& b) {
  QByteArray fa = Folded(a), fb = Folded(b);
  BOOL same = fa == fb;
  Wipe(fa);
  Wipe(fb);
  return same;
}
