#pragma once
// Integer constant expressions of scripts and #if lines.
#include <cstdint>
#include <vector>

#include "tools/rc/rc_preproc.h"

namespace rc {

class ExprParser {
 public:
  // Reads from toks[*index] on and leaves *index after the expression. With undefinedIsZero
  // (as #if does) unknown names count 0; otherwise they are an error.
  ExprParser(const std::vector<Token>& toks, size_t* index, bool undefinedIsZero);

  int64_t parse();
  // A style: terms joined by '|', each may be "NOT x", which clears x from the defaults and
  // from what came before.
  int64_t parseStyle(int64_t defaults);

 private:
  int64_t ternary();
  int64_t binary(int level);
  int64_t unary();
  int64_t primary();
  const Token& peek() const;
  bool isPunct(const char* p) const;
  const Token& next();
  [[noreturn]] void fail(const char* what) const;

  const std::vector<Token>& toks_;
  size_t* index_;
  bool undefinedIsZero_;
};

}  // namespace rc
