#pragma once
// The script's preprocessor: #include, #define, conditionals; yields the expanded tokens.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/rc_model.h"

namespace rc {

enum class Tok { Ident, Number, Float, String, Punct, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;   // identifier, punctuation, or a string's value with escapes resolved
  int64_t value = 0;  // Number
  double fvalue = 0;  // Float
  SourcePos pos;
};

struct Macro {
  bool functionLike = false;
  std::vector<Token> body;
  SourcePos pos;
};

class Preprocessor {
 public:
  explicit Preprocessor(const Options& options);

  // A header read for its definitions only.
  void preinclude(const std::string& name);
  // The script itself; returns its tokens with macros expanded.
  std::vector<Token> run(const std::string& path);
  std::vector<Token> runText(const std::string& text, const std::string& name);

  const std::map<std::string, Macro>& macros() const { return macros_; }
  // The value of an object-like macro as an integer expression; false when it is not one.
  bool evalMacro(const std::string& name, int64_t* value);
  const std::vector<std::string>& filesRead() const { return filesRead_; }
  // Looks a file up beside `fromFile`, then in the include folders; empty when not found.
  std::string resolve(const std::string& name, const std::string& fromFile, bool quoted) const;

 private:
  struct Line {
    int number;
    std::string text;
  };
  struct Cond {
    bool active;     // this branch is taken
    bool taken;      // some branch of this group was taken
    bool parentOn;   // the enclosing group is active
    SourcePos pos;
  };

  void processFile(const std::string& path, bool fullContent, std::vector<Token>* out);
  void processText(const std::string& text, const std::string& path, bool fullContent,
                   std::vector<Token>* out);
  void directive(const std::string& text, const SourcePos& pos, bool fullContent,
                 std::vector<Cond>& conds, std::vector<Token>* out);
  bool evalCondition(const std::vector<Token>& toks, const SourcePos& pos);
  void expand(const std::vector<Token>& in, std::vector<Token>* out, std::set<std::string>& active,
              const SourcePos* usePos);

  Options options_;
  std::map<std::string, Macro> macros_;
  std::set<std::string> onceFiles_;
  std::vector<std::string> filesRead_;
  int depth_ = 0;
};

// Splits one logical line into tokens (strings keep rc's "" and C escapes).
std::vector<Token> tokenizeLine(const std::string& text, const SourcePos& pos);

// Reads a whole file; throws CompileError with `pos` when it cannot.
std::string readFile(const std::string& path, const SourcePos& pos);
bool fileExists(const std::string& path);
std::string dirOf(const std::string& path);

}  // namespace rc
