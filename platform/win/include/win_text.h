#pragma once
// The platform's 8-bit text is UTF-8, as on its UTF-8 code page: every layer carries it
// unchanged. What the layers need to treat it as characters rather than bytes: counting and
// cutting between characters, gathering the bytes of typed characters, and letter case the
// Unicode way. A byte that starts no valid sequence (text from elsewhere) counts as one
// character of its own and is kept as it is; nothing here makes it into another byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace wintext {

// Bytes (1 to 4) of the valid sequence that begins at s[i]; 0 where none begins there: a
// continuation byte, a bad or cut sequence, an overlong form, a surrogate, beyond U+10FFFF.
size_t SequenceAt(std::string_view s, size_t i);
// Bytes of the character at s[i]: its sequence, or 1 for a byte that starts none.
inline size_t CharAt(std::string_view s, size_t i) {
  size_t n = SequenceAt(s, i);
  return n ? n : 1;
}
bool IsValid(std::string_view s);

// Characters in s.
size_t CharCount(std::string_view s);
// Bytes taken by the first `chars` characters of s (all of s when it has fewer).
size_t CharsToBytes(std::string_view s, size_t chars);
// The length of s less a character cut off at its end (the first bytes of a sequence whose
// others are missing), as when a text is measured or drawn a byte count at a time.
size_t WithoutCutEnd(std::string_view s);
// The longest length up to maxBytes at which s can be cut without cutting a character.
size_t FitBytes(std::string_view s, size_t maxBytes);

// Unicode case folding, upper and lower case (text of ASCII letters alone as the C runtime
// does it). Case folding is what comparisons without regard to case compare.
std::string Folded(std::string_view s);
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
// The folded texts compared, in the order of their characters' code points: <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);
// Whether part occurs in text, case aside (an empty part occurs in every text).
bool ContainsNoCase(std::string_view text, std::string_view part);

// Gathers the bytes of characters that come one at a time (WM_CHAR on the UTF-8 code page).
class CharGatherer {
 public:
  // Takes one byte; returns the character it completes ("" while one is still coming, and
  // for bytes that belong to no character, which are dropped).
  std::string add(unsigned char byte);
  void reset() { pending_.clear(); }

 private:
  std::string pending_;
};

}  // namespace wintext
