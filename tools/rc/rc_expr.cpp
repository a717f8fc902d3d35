/*
 * Evaluates integer expressions straight from the token list by recursive descent in signed 64-bit
 * arithmetic, building no tree. parse() enters at the conditional operator, binary() works through
 * kLevels from loosest to tightest, and unary() and primary() take prefixes and operands, where a
 * parenthesis leads back to ternary(). The methods share the caller's index, so each one starts at
 * the token where the last one stopped. Syntax errors leave as CompileError.
 */
#include "tools/rc/rc_expr.h"

#include <cstring>
#include <string>

namespace rc {
namespace {

// Binary operators by precedence, loosest first.
const std::vector<std::vector<const char*>> kLevels = {
    {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"<<", ">>"},
    {"+", "-"}, {"*", "/", "%"}};

struct CastType {
  const char* name;
  int bits;
  bool isSigned;
};
const CastType kCasts[] = {
    {"BYTE", 8, false},   {"UCHAR", 8, false},  {"CHAR", 8, true},    {"char", 8, true},
    {"WORD", 16, false},  {"USHORT", 16, false}, {"SHORT", 16, true}, {"short", 16, true},
    {"DWORD", 32, false}, {"UINT", 32, false},  {"ULONG", 32, false}, {"unsigned", 32, false},
    {"LONG", 32, true},   {"INT", 32, true},    {"int", 32, true},    {"long", 32, true},
    {"BOOL", 32, true},   {"COLORREF", 32, false}, {"LONG_PTR", 64, true}, {"UINT_PTR", 64, false},
    {"INT_PTR", 64, true}, {"ULONG_PTR", 64, false}, {"DWORD_PTR", 64, false},
    {"WPARAM", 64, false}, {"LPARAM", 64, true},   {"LRESULT", 64, true}};

// The match is exact and case-sensitive; null means the name is no cast type, which primary() uses
// to tell a cast from a parenthesized expression.
const CastType* castType(const std::string& name) {
  for (const CastType& c : kCasts)
    if (name == c.name) return &c;
  return nullptr;
}

// Cuts v to the type's width, then copies the sign bit upward for signed types: 0x1FF as BYTE
// gives 255, 0xFF as CHAR gives -1. The early return for 64 bits also avoids an undefined shift by
// the full width.
int64_t applyCast(const CastType& c, int64_t v) {
  if (c.bits >= 64) return v;
  uint64_t mask = (uint64_t(1) << c.bits) - 1;
  uint64_t u = uint64_t(v) & mask;
  if (c.isSigned && (u >> (c.bits - 1)) & 1) return int64_t(u | ~mask);
  return int64_t(u);
}

}  // namespace

// Keeps a reference and a pointer, so the token list and the index must outlive the parser. The
// list must not be empty, since peek() falls back to its last token.
ExprParser::ExprParser(const std::vector<Token>& toks, size_t* index, bool undefinedIsZero)
    : toks_(toks), index_(index), undefinedIsZero_(undefinedIsZero) {}

const Token& ExprParser::peek() const {
  // Token lists always end with a Tok::End that carries the last line's position.
  if (*index_ >= toks_.size()) return toks_.back();
  return toks_[*index_];
}

// Stops at the last token instead of running past it, so the end token can be peeked at
// repeatedly.
const Token& ExprParser::next() {
  const Token& t = peek();
  if (*index_ + 1 < toks_.size()) ++*index_;
  return t;
}

bool ExprParser::isPunct(const char* p) const {
  const Token& t = peek();
  return t.kind == Tok::Punct && t.text == p;
}

void ExprParser::fail(const char* what) const {
  const Token& t = peek();
  SourcePos pos = t.pos;
  std::string found = t.kind == Tok::End ? "end of statement" : "'" + t.text + "'";
  if (t.kind == Tok::String) found = "string \"" + t.text + "\"";
  if (t.kind == Tok::Number || t.kind == Tok::Float) found = "number " + t.text;
  throw CompileError(pos, std::string(what) + ", found " + found);
}

int64_t ExprParser::parse() { return ternary(); }

int64_t ExprParser::parseStyle(int64_t defaults) {
  int64_t v = defaults;
  for (;;) {
    bool negate = false;
    if (peek().kind == Tok::Ident && peek().text == "NOT") {
      next();
      negate = true;
    }
    // Level 3 is '^', one above '|', so each term ends before the '|' this loop handles itself.
    // With defaults 0x50000000, "NOT 0x10000000 | 3" first clears to 0x40000000 and then gives
    // 0x40000003.
    int64_t term = binary(3);  // tighter than '|'
    if (negate)
      v &= ~term;
    else
      v |= term;
    if (!isPunct("|")) break;
    next();
  }
  return v;
}

// Both branches are parsed whichever is chosen, because the index has to end up after the whole
// expression. Recursing for the last branch makes a chain of conditionals group to the right.
int64_t ExprParser::ternary() {
  int64_t c = binary(0);
  if (!isPunct("?")) return c;
  next();
  int64_t a = ternary();
  if (!isPunct(":")) fail("expected ':' in conditional expression");
  next();
  int64_t b = ternary();
  return c ? a : b;
}

// The right operand is read one level tighter and the loop folds it into lhs, so equal operators
// group to the left: 10 - 4 - 3 becomes 6, then 3.
int64_t ExprParser::binary(int level) {
  if (level >= int(kLevels.size())) return unary();
  int64_t lhs = binary(level + 1);
  for (;;) {
    const Token& t = peek();
    if (t.kind != Tok::Punct) return lhs;
    const char* op = nullptr;
    for (const char* o : kLevels[level])
      if (t.text == o) op = o;
    if (!op) return lhs;
    next();
    int64_t rhs = binary(level + 1);
    // As a std::string the operator is compared by its text; comparing the char pointers would
    // compare addresses.
    std::string s = op;
    if (s == "||") lhs = lhs || rhs;
    else if (s == "&&") lhs = lhs && rhs;
    else if (s == "|") lhs |= rhs;
    else if (s == "^") lhs ^= rhs;
    else if (s == "&") lhs &= rhs;
    else if (s == "==") lhs = lhs == rhs;
    else if (s == "!=") lhs = lhs != rhs;
    else if (s == "<") lhs = lhs < rhs;
    else if (s == ">") lhs = lhs > rhs;
    else if (s == "<=") lhs = lhs <= rhs;
    else if (s == ">=") lhs = lhs >= rhs;
    else if (s == "<<") lhs = int64_t(uint64_t(lhs) << (rhs & 63));
    else if (s == ">>") lhs >>= (rhs & 63);
    else if (s == "+") lhs += rhs;
    else if (s == "-") lhs -= rhs;
    else if (s == "*") lhs *= rhs;
    else {
      // t still refers to the operator token after next(), so the error points at the operator,
      // not at the divisor.
      if (rhs == 0) throw CompileError(t.pos, "division by zero in expression");
      lhs = s == "/" ? lhs / rhs : lhs % rhs;
    }
  }
}

int64_t ExprParser::unary() {
  if (isPunct("-")) { next(); return -unary(); }
  if (isPunct("+")) { next(); return unary(); }
  if (isPunct("~")) { next(); return ~unary(); }
  if (isPunct("!")) { next(); return !unary(); }
  return primary();
}

int64_t ExprParser::primary() {
  const Token& t = peek();
  if (t.kind == Tok::Number) {
    next();
    return t.value;
  }
  if (t.kind == Tok::Punct && t.text == "(") {
    // A cast such as (DWORD) or (unsigned long) before an operand.
    size_t save = *index_;
    next();
    const CastType* cast = nullptr;
    while (peek().kind == Tok::Ident && castType(peek().text)) {
      cast = castType(next().text);
    }
    // The cast binds to one unary operand only: (BYTE)0x1FF + 1 is 255 + 1 = 256. Without a type
    // name and a closing parenthesis the index goes back, and the contents are read as an
    // expression.
    if (cast && isPunct(")")) {
      next();
      return applyCast(*cast, unary());
    }
    *index_ = save;
    next();
    int64_t v = ternary();
    if (!isPunct(")")) fail("expected ')'");
    next();
    return v;
  }
  if (t.kind == Tok::Ident) {
    if (t.text == "RGB" && *index_ + 1 < toks_.size() && toks_[*index_ + 1].kind == Tok::Punct &&
        toks_[*index_ + 1].text == "(") {
      next();
      next();
      int64_t c[3];
      for (int i = 0; i < 3; ++i) {
        // Masking keeps a component out of its neighbours' bytes; red is lowest, so RGB(255, 128,
        // 0) gives 255 + 32768 = 33023.
        c[i] = ternary() & 0xff;
        if (i < 2) {
          if (!isPunct(",")) fail("expected ',' in RGB(r, g, b)");
          next();
        }
      }
      if (!isPunct(")")) fail("expected ')' after RGB(r, g, b)");
      next();
      return c[0] | (c[1] << 8) | (c[2] << 16);
    }
    // Tested before TRUE and FALSE, so in this mode those names count 0 too.
    if (undefinedIsZero_) {
      next();
      return 0;
    }
    if (t.text == "TRUE") { next(); return 1; }
    if (t.text == "FALSE") { next(); return 0; }
    throw CompileError(t.pos, "undefined symbol '" + t.text + "'");
  }
  fail("expected a number");
}

}  // namespace rc
