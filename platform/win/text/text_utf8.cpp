#include <QString>

#include <algorithm>

#include "win_text.h"

namespace wintext {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Expected sequence length for a lead byte, 0 for none.
size_t LeadLength(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

bool AllAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// s with each maximal run of valid UTF-8 converted by f (a QString operation); bytes that
// start no sequence stay as they are.
template <class F>
std::string MapValidRuns(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    while (i < s.size() && SequenceAt(s, i)) i += SequenceAt(s, i);
    if (i > start) {
      QByteArray b = f(QString::fromUtf8(s.data() + start, qsizetype(i - start))).toUtf8();
      out.append(b.constData(), size_t(b.size()));
    }
    while (i < s.size() && !SequenceAt(s, i)) out += s[i++];
  }
  return out;
}

std::string AsciiMapped(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

size_t SequenceAt(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = LeadLength(c);
  if (n <= 1) return n;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!Continuation(static_cast<unsigned char>(s[i + k]))) return 0;
  unsigned char d = static_cast<unsigned char>(s[i + 1]);
  if (c == 0xE0 && d < 0xA0) return 0;   // overlong
  if (c == 0xED && d >= 0xA0) return 0;  // a surrogate
  if (c == 0xF0 && d < 0x90) return 0;   // overlong
  if (c == 0xF4 && d >= 0x90) return 0;  // beyond U+10FFFF
  return n;
}

bool IsValid(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceAt(s, i);
    if (!n) return false;
    i += n;
  }
  return true;
}

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CharAt(s, i)) ++n;
  return n;
}

size_t CharsToBytes(std::string_view s, size_t chars) {
  size_t i = 0;
  for (size_t n = 0; n < chars && i < s.size(); ++n) i += CharAt(s, i);
  return i;
}

size_t WithoutCutEnd(std::string_view s) {
  size_t start = s.size();
  while (start > 0 && s.size() - start < 4 && Continuation(static_cast<unsigned char>(s[start - 1]))) --start;
  if (start == 0) return s.size();
  size_t lead = start - 1;
  size_t want = LeadLength(static_cast<unsigned char>(s[lead]));
  return want > 1 && lead + want > s.size() ? lead : s.size();
}

size_t FitBytes(std::string_view s, size_t maxBytes) {
  if (maxBytes >= s.size()) return s.size();
  size_t i = 0;
  while (i < s.size()) {
    size_t n = CharAt(s, i);
    if (i + n > maxBytes) break;
    i += n;
  }
  return i;
}

std::string Folded(std::string_view s) {
  if (AllAscii(s)) return AsciiMapped(s, false);
  return MapValidRuns(s, [](const QString& q) { return q.toCaseFolded(); });
}

std::string Upper(std::string_view s) {
  if (AllAscii(s)) return AsciiMapped(s, true);
  return MapValidRuns(s, [](const QString& q) { return q.toUpper(); });
}

std::string Lower(std::string_view s) {
  if (AllAscii(s)) return AsciiMapped(s, false);
  return MapValidRuns(s, [](const QString& q) { return q.toLower(); });
}

int CompareNoCase(std::string_view a, std::string_view b) {
  if (AllAscii(a) && AllAscii(b)) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
      if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }
  // Bytes of UTF-8 compare in the order of the code points they stand for.
  int c = Folded(a).compare(Folded(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  return Folded(text).find(Folded(part)) != std::string::npos;
}

std::string CharGatherer::add(unsigned char byte) {
  if (!pending_.empty()) {
    if (Continuation(byte)) {
      pending_ += char(byte);
      if (pending_.size() < LeadLength(static_cast<unsigned char>(pending_[0]))) return "";
      std::string done;
      done.swap(pending_);
      return SequenceAt(done, 0) == done.size() ? done : "";
    }
    pending_.clear();  // cut short: what came so far is no character
  }
  size_t n = LeadLength(byte);
  if (n == 1) return std::string(1, char(byte));
  if (n > 1) pending_ = std::string(1, char(byte));
  return "";
}

}  // namespace wintext
