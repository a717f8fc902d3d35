#include "tools/rc/rc_preproc.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/rc/rc_expr.h"

namespace rc {

// The what() text reads like a compiler's, for example "a.rc:12: error: bad #include", while the
// position and the bare message are also kept apart in their own fields.
CompileError::CompileError(const SourcePos& pos, const std::string& message)
    : std::runtime_error(pos.file + ":" + std::to_string(pos.line) + ": error: " + message),
      pos_(pos),
      message_(message) {}

// Only a regular file counts, so a folder that bears the name of a header is passed over in the
// search.
bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The result can be followed by "/" and a name in each case: "res/a.rc" gives "res", "a.rc" gives
// "." and "/a.rc" gives "/".
std::string dirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Binary mode leaves the bytes as they are stored, carriage returns included; splitLines deals
// with those.
std::string readFile(const std::string& path, const SourcePos& pos) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CompileError(pos, "cannot open file '" + path + "'");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Decides which included files may add tokens of their own. The case of the extension doesn't
// matter, and a dot in a folder name does no harm: for "v1.2/defs" the part after the dot is
// "2/defs", which matches nothing.
bool hasFullContent(const std::string& path) {
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == "rc" || ext == "rc2" || ext == "dlg";
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\f\v");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\f\v");
  return s.substr(a, b - a + 1);
}

// Joins continued lines and drops comments; string and character literals are kept intact.
struct LogicalLine {
  int number;
  std::string text;
};

std::vector<LogicalLine> splitLines(const std::string& text, bool charLiterals) {
  std::vector<LogicalLine> lines;
  std::string cur;
  int line = 1;
  int start = 1;
  bool inBlock = false;
  size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    char d = i + 1 < n ? text[i + 1] : '\0';
    if (inBlock) {
      if (c == '*' && d == '/') {
        inBlock = false;
        ++i;
        cur += ' ';
      } else if (c == '\n') {
        ++line;
      }
      continue;
    }
    // Skips the backslash together with LF or CRLF. The loop's own ++i takes the last of these
    // characters, hence 1 or 2 here rather than 2 or 3.
    if (c == '\\' && (d == '\n' || (d == '\r' && i + 2 < n && text[i + 2] == '\n'))) {
      i += d == '\r' ? 2 : 1;
      ++line;
      continue;
    }
    if (c == '\n') {
      lines.push_back({start, cur});
      cur.clear();
      start = ++line;
      continue;
    }
    if (c == '\r') continue;
    if (c == '"' || (c == '\'' && charLiterals)) {
      cur += c;
      size_t j = i + 1;
      for (; j < n && text[j] != '\n'; ++j) {
        if (text[j] == '\r') continue;
        cur += text[j];
        // The character after a backslash is copied along with it, so an escaped quote doesn't end
        // the literal.
        if (text[j] == '\\' && j + 1 < n && text[j + 1] != '\n') {
          cur += text[++j];
          continue;
        }
        if (text[j] == c) break;
      }
      // When the literal runs into the end of the line, i stops one short so that the main loop
      // still sees the newline and closes the entry.
      i = j < n && text[j] != '\n' ? j : j - 1;
      continue;
    }
    if (c == '/' && d == '/') {
      while (i + 1 < n && text[i + 1] != '\n') ++i;
      continue;
    }
    if (c == '/' && d == '*') {
      inBlock = true;
      ++i;
      continue;
    }
    cur += c;
  }
  // Keeps a last line that has no newline after it.
  if (!cur.empty()) lines.push_back({start, cur});
  return lines;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Every token gets the position passed in, and no End token is added; whoever hands the list to a
// parser has to append one.
std::vector<Token> tokenizeLine(const std::string& text, const SourcePos& pos) {
  std::vector<Token> out;
  size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.pos = pos;
    // Drops the prefix of a wide string, so L"x" and "x" give the same token. An L with no quote
    // right after it goes on as an identifier.
    if (c == 'L' && i + 1 < n && text[i + 1] == '"') {
      ++i;
      c = '"';
    }
    if (isIdentStart(c)) {
      size_t j = i;
      while (j < n && isIdentChar(text[j])) ++j;
      t.kind = Tok::Ident;
      t.text = text.substr(i, j - i);
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      size_t j = i;
      if (c == '0' && j + 1 < n && (text[j + 1] == 'x' || text[j + 1] == 'X')) {
        j += 2;
        size_t digits = j;
        while (j < n && hexDigit(text[j]) >= 0) ++j;
        if (j == digits) throw CompileError(pos, "bad hexadecimal number '" + text.substr(i, j - i) + "'");
        t.kind = Tok::Number;
        // The digits are read as unsigned 64-bit, so 0xFFFFFFFF is 4294967295 and not -1.
        t.value = int64_t(std::strtoull(text.substr(digits, j - digits).c_str(), nullptr, 16));
      } else {
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        bool isFloat = false;
        if (j < n && text[j] == '.') {
          isFloat = true;
          ++j;
          while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        // The exponent is taken only if a digit follows, with or without a sign: "1e5" is a float.
        // In "1e" the letter is left over and the check after the suffixes rejects the number.
        if (j < n && (text[j] == 'e' || text[j] == 'E')) {
          size_t k = j + 1;
          if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
          if (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) {
            isFloat = true;
            j = k;
            while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
          }
        }
        std::string digits = text.substr(i, j - i);
        if (isFloat) {
          t.kind = Tok::Float;
          t.fvalue = std::strtod(digits.c_str(), nullptr);
          if (j < n && (text[j] == 'f' || text[j] == 'F')) ++j;
        } else {
          t.kind = Tok::Number;
          t.value = int64_t(std::strtoull(digits.c_str(), nullptr, 10));
        }
      }
      size_t numEnd = j;
      while (j < n && (text[j] == 'u' || text[j] == 'U' || text[j] == 'l' || text[j] == 'L')) ++j;
      // Once the suffixes are consumed, a further identifier character means a malformed number:
      // "10UL" passes, "12ab" throws. Without this, "12ab" would quietly split into a number and a
      // name.
      if (j < n && isIdentChar(text[j]))
        throw CompileError(pos, "bad number '" + text.substr(i, j + 1 - i) + "'");
      (void)numEnd;
      t.text = text.substr(i, j - i);
      i = j;
    } else if (c == '"') {
      t.kind = Tok::String;
      size_t j = i + 1;
      bool closed = false;
      while (j < n) {
        char ch = text[j];
        if (ch == '"') {
          if (j + 1 < n && text[j + 1] == '"') {  // "" stands for one quote
            t.text += '"';
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        if (ch == '\\' && j + 1 < n) {
          char e = text[j + 1];
          // Steps past the backslash and the escape letter first, so the \x and octal cases can go
          // on reading digits from j.
          j += 2;
          switch (e) {
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            case 'r': t.text += '\r'; break;
            case 'a': t.text += '\a'; break;
            case 'b': t.text += '\b'; break;
            case 'f': t.text += '\f'; break;
            case 'v': t.text += '\v'; break;
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            case '\'': t.text += '\''; break;
            case 'x': {
              int v = 0, digits = 0;
              while (j < n && digits < 2 && hexDigit(text[j]) >= 0) v = v * 16 + hexDigit(text[j++]), ++digits;
              if (digits == 0) throw CompileError(pos, "bad \\x escape in string");
              t.text += char(v);
              break;
            }
            default:
              // Octal escapes take up to three digits, the first already in e: "\101" is 65, or
              // 'A', and "\0" is a zero byte, which std::string holds like any other.
              if (e >= '0' && e <= '7') {
                int v = e - '0', digits = 1;
                while (j < n && digits < 3 && text[j] >= '0' && text[j] <= '7') v = v * 8 + (text[j++] - '0'), ++digits;
                t.text += char(v);
              } else {
                // rc keeps unknown escapes as written, which lets paths use single backslashes.
                t.text += '\\';
                t.text += e;
              }
          }
          continue;
        }
        t.text += ch;
        ++j;
      }
      if (!closed) throw CompileError(pos, "unterminated string");
      i = j;
    } else if (c == '\'') {
      // A character constant (headers only): its value as a number, its characters filling an
      // int from the high byte down, as the C compiler reads them.
      size_t j = i + 1;
      int64_t v = 0;
      int chars = 0;
      while (j < n && text[j] != '\'') {
        unsigned char ch = static_cast<unsigned char>(text[j]);
        if (ch == '\\' && j + 1 < n) {
          ch = static_cast<unsigned char>(text[++j]);
          switch (ch) {
            case 'n': ch = '\n'; break;
            case 't': ch = '\t'; break;
            case 'r': ch = '\r'; break;
            case 'a': ch = '\a'; break;
            case 'b': ch = '\b'; break;
            case 'f': ch = '\f'; break;
            case 'v': ch = '\v'; break;
            case '0': ch = 0; break;
            default: break;  // \\, \', \" and the rest stand for themselves
          }
        }
        if (++chars > 4) throw CompileError(pos, "character constant " + text.substr(i, j + 1 - i) + "... is longer than an int");
        // Each byte pushes the earlier ones up by eight bits: 'AB' is 0x41 * 256 + 0x42 = 16706.
        // The bytes are unsigned, so the value doesn't go negative.
        v = (v << 8) | ch;
        ++j;
      }
      if (j >= n) throw CompileError(pos, "unterminated character constant");
      if (chars == 0) throw CompileError(pos, "empty character constant");
      t.kind = Tok::Number;
      t.value = v;
      t.text = text.substr(i, j + 1 - i);
      i = j + 1;
    } else {
      // All of these are two characters long, so their order is of no account. Anything else
      // becomes a one-character token, even a character no grammar knows; rejecting it is left to
      // the consumer of the tokens.
      static const char* multi[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##", "::"};
      t.kind = Tok::Punct;
      t.text = std::string(1, c);
      for (const char* m : multi)
        if (text.compare(i, 2, m) == 0) t.text = m;
      i += t.text.size();
    }
    out.push_back(t);
  }
  return out;
}

Preprocessor::Preprocessor(const Options& options) : options_(options) {}

namespace {
std::string canonical(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string s = real;
  std::free(real);
  return s;
}
}  // namespace

// Backslashes become slashes first, so scripts may write Windows paths. An absolute name is tried
// as it stands and not searched for. Otherwise a quoted name is looked for beside the including
// file, and then the include folders are tried in their given order, the first hit winning.
std::string Preprocessor::resolve(const std::string& rawName, const std::string& fromFile, bool quoted) const {
  std::string name = rawName;
  for (char& c : name)
    if (c == '\\') c = '/';
  if (!name.empty() && name[0] == '/') return fileExists(name) ? canonical(name) : "";
  if (quoted && !fromFile.empty()) {
    std::string p = dirOf(fromFile) + "/" + name;
    if (fileExists(p)) return canonical(p);
  }
  for (const std::string& dir : options_.includeDirs) {
    std::string p = dir + "/" + name;
    if (fileExists(p)) return canonical(p);
  }
  return "";
}

// Tries the include folders first, then the name as a path of its own. The null output and false
// flag mean that only the header's directives count, and the same holds for headers it includes.
void Preprocessor::preinclude(const std::string& name) {
  std::string path = resolve(name, "", false);
  if (path.empty()) path = fileExists(name) ? canonical(name) : "";
  if (path.empty()) throw CompileError({name, 0}, "cannot find the platform header '" + name + "'");
  processFile(path, false, nullptr);
}

std::vector<Token> Preprocessor::run(const std::string& path) {
  std::vector<Token> out;
  processFile(path, true, &out);
  Token end;
  end.pos = out.empty() ? SourcePos{path, 1} : out.back().pos;
  out.push_back(end);
  return out;
}

std::vector<Token> Preprocessor::runText(const std::string& text, const std::string& name) {
  std::vector<Token> out;
  processText(text, name, true, &out);
  Token end;
  end.pos = out.empty() ? SourcePos{name, 1} : out.back().pos;
  out.push_back(end);
  return out;
}

void Preprocessor::processFile(const std::string& path, bool fullContent, std::vector<Token>* out) {
  if (onceFiles_.count(path)) return;
  if (depth_ > 64) throw CompileError({path, 1}, "#include nested too deeply");
  std::string text = readFile(path, {path, 0});
  filesRead_.push_back(path);
  ++depth_;
  processText(text, path, fullContent, out);
  --depth_;
}

// With fullContent false, lines without a '#' are dropped before they are tokenized, so C
// declarations in a header can't raise token errors. Character literals are recognised only in
// that mode.
void Preprocessor::processText(const std::string& text, const std::string& path, bool fullContent,
                               std::vector<Token>* out) {
  std::vector<Cond> conds;
  for (const LogicalLine& line : splitLines(text, !fullContent)) {
    SourcePos pos{path, line.number};
    std::string t = trim(line.text);
    if (t.empty()) continue;
    bool active = conds.empty() || conds.back().active;
    // Directives are passed on even inside a skipped group, since nested #if and #endif lines must
    // still be paired there.
    if (t[0] == '#') {
      directive(trim(t.substr(1)), pos, fullContent, conds, out);
      continue;
    }
    if (!active || !fullContent || !out) continue;
    std::vector<Token> toks = tokenizeLine(t, pos);
    std::set<std::string> activeMacros;
    expand(toks, out, activeMacros, nullptr);
  }
  if (!conds.empty()) throw CompileError(conds.back().pos, "#if without #endif");
}

// The set holds the macros now being replaced. With A defined as B and B as A, using A gives B,
// then A again, which is already in the set and is put out as a plain name instead of recursing
// for ever. usePos stamps tokens from a macro body with the place of use, so errors point at the
// script and not at the #define. Names of function-like macros pass through untouched.
void Preprocessor::expand(const std::vector<Token>& in, std::vector<Token>* out,
                          std::set<std::string>& active, const SourcePos* usePos) {
  for (const Token& tok : in) {
    Token t = tok;
    if (usePos) t.pos = *usePos;
    if (t.kind == Tok::Ident) {
      auto it = macros_.find(t.text);
      if (it != macros_.end() && !it->second.functionLike && !active.count(t.text)) {
        active.insert(t.text);
        expand(it->second.body, out, active, &t.pos);
        // The name leaves the set once its body is done, so a second use on the same line is
        // replaced as well.
        active.erase(t.text);
        continue;
      }
    }
    out->push_back(t);
  }
}

// Returns false rather than throwing for an unknown or function-like macro, an empty body or one
// that doesn't parse. *value may already have been written when trailing tokens make the result
// false, so callers must go by the return value.
bool Preprocessor::evalMacro(const std::string& name, int64_t* value) {
  auto it = macros_.find(name);
  if (it == macros_.end() || it->second.functionLike) return false;
  std::vector<Token> toks;
  std::set<std::string> active{name};
  expand(it->second.body, &toks, active, nullptr);
  if (toks.empty()) return false;
  Token end;
  end.pos = it->second.pos;
  toks.push_back(end);
  size_t index = 0;
  try {
    ExprParser p(toks, &index, false);
    *value = p.parse();
  } catch (const CompileError&) {
    return false;
  }
  return toks[index].kind == Tok::End;
}

bool Preprocessor::evalCondition(const std::vector<Token>& raw, const SourcePos& pos) {
  std::vector<Token> toks;
  for (size_t i = 0; i < raw.size(); ++i) {
    // 'defined' has to be settled before macros are replaced. With X defined as 5, expanding first
    // would turn "defined(X)" into "defined(5)" and lose the name being asked about.
    if (raw[i].kind == Tok::Ident && raw[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < raw.size() && raw[j].kind == Tok::Punct && raw[j].text == "(";
      if (paren) ++j;
      if (j >= raw.size() || raw[j].kind != Tok::Ident) throw CompileError(pos, "bad 'defined' in #if");
      Token v;
      v.kind = Tok::Number;
      v.value = macros_.count(raw[j].text) ? 1 : 0;
      v.text = v.value ? "1" : "0";
      v.pos = pos;
      if (paren) {
        ++j;
        if (j >= raw.size() || raw[j].text != ")") throw CompileError(pos, "missing ')' after 'defined'");
      }
      toks.push_back(v);
      // Resumes after the name or the closing bracket; the loop's ++i moves on from there.
      i = j;
      continue;
    }
    std::set<std::string> active;
    expand({raw[i]}, &toks, active, nullptr);
  }
  // Also reached when the condition is a macro with an empty body, since that expands to no
  // tokens.
  if (toks.empty()) throw CompileError(pos, "#if with no expression");
  Token end;
  end.pos = pos;
  toks.push_back(end);
  size_t index = 0;
  ExprParser p(toks, &index, true);
  int64_t v = p.parse();
  if (toks[index].kind != Tok::End) throw CompileError(pos, "junk after #if expression: '" + toks[index].text + "'");
  return v != 0;
}

// The name ends at the first character that can't be in an identifier, so "#include<a.h>" and
// "#if(A)" need no space. Conditionals are handled first because they must act in skipped groups
// too.
void Preprocessor::directive(const std::string& text, const SourcePos& pos, bool fullContent,
                             std::vector<Cond>& conds, std::vector<Token>* out) {
  size_t k = 0;
  while (k < text.size() && isIdentChar(text[k])) ++k;
  std::string name = text.substr(0, k);
  std::string rest = trim(text.substr(k));
  bool active = conds.empty() || conds.back().active;

  if (name == "if" || name == "ifdef" || name == "ifndef") {
    bool v = false;
    // A condition inside a skipped group isn't evaluated, so its contents can't raise errors
    // there.
    if (active) {
      if (name == "if") {
        v = evalCondition(tokenizeLine(rest, pos), pos);
      } else {
        std::vector<Token> toks = tokenizeLine(rest, pos);
        if (toks.empty() || toks[0].kind != Tok::Ident) throw CompileError(pos, "#" + name + " needs a name");
        v = macros_.count(toks[0].text) != 0;
        if (name == "ifndef") v = !v;
      }
    }
    // The group is pushed even when skipped so that its #endif has something to pop. parentOn then
    // stays false, which keeps its #elif and #else off as well.
    conds.push_back({active && v, active && v, active, pos});
    return;
  }
  if (name == "elif") {
    if (conds.empty()) throw CompileError(pos, "#elif without #if");
    Cond& c = conds.back();
    // The condition is evaluated only while no earlier branch was taken. After "#if 1", an "#elif
    // 1" is turned off without being looked at.
    if (c.parentOn && !c.taken && evalCondition(tokenizeLine(rest, pos), pos)) {
      c.active = c.taken = true;
    } else {
      c.active = false;
    }
    return;
  }
  if (name == "else") {
    if (conds.empty()) throw CompileError(pos, "#else without #if");
    Cond& c = conds.back();
    c.active = c.parentOn && !c.taken;
    // Marks the group as used up, so nothing after #else can switch on again.
    c.taken = true;
    return;
  }
  if (name == "endif") {
    if (conds.empty()) throw CompileError(pos, "#endif without #if");
    conds.pop_back();
    return;
  }
  // The directives below change macros, read files or throw, so a skipped group must not reach
  // them.
  if (!active) return;

  if (name == "define") {
    size_t j = 0;
    while (j < rest.size() && isIdentChar(rest[j])) ++j;
    if (j == 0 || !isIdentStart(rest[0])) throw CompileError(pos, "#define needs a name");
    Macro m;
    m.pos = pos;
    std::string mname = rest.substr(0, j);
    std::string body = rest.substr(j);
    // Only a bracket directly after the name makes a macro function-like: "#define A(x) x" is one,
    // "#define A (1)" is not. Its parameters are thrown away. The entry lets #ifdef and 'defined'
    // find the name, while expand and evalMacro leave it alone.
    if (!body.empty() && body[0] == '(') {
      m.functionLike = true;
      size_t close = body.find(')');
      body = close == std::string::npos ? "" : body.substr(close + 1);
    }
    // The body is split into tokens now but replaced only on use, so it may name macros that are
    // defined later. A second #define of the same name replaces the first.
    m.body = tokenizeLine(body, pos);
    macros_[mname] = m;
    return;
  }
  if (name == "undef") {
    std::vector<Token> toks = tokenizeLine(rest, pos);
    if (!toks.empty()) macros_.erase(toks[0].text);
    return;
  }
  if (name == "include") {
    bool quoted;
    std::string file;
    if (!rest.empty() && rest[0] == '"') {
      size_t close = rest.find('"', 1);
      if (close == std::string::npos) throw CompileError(pos, "bad #include");
      // The name is cut from the raw line instead of going through tokenizeLine, so the
      // backslashes in "res\new.rc" aren't read as escapes.
      file = rest.substr(1, close - 1);
      quoted = true;
    } else if (!rest.empty() && rest[0] == '<') {
      size_t close = rest.find('>', 1);
      if (close == std::string::npos) throw CompileError(pos, "bad #include");
      file = rest.substr(1, close - 1);
      quoted = false;
    } else {
      throw CompileError(pos, "bad #include: expected \"file\" or <file>");
    }
    std::string path = resolve(file, pos.file, quoted);
    if (path.empty()) {
      // <...> headers outside our include folders are the C++ library's: nothing for a script.
      if (!quoted) return;
      throw CompileError(pos, "cannot open include file '" + file + "'");
    }
    // Once a file is read for definitions only, whatever it includes is too. From a script,
    // "ids.h" adds just its macros while "main.dlg" adds tokens.
    processFile(path, fullContent && hasFullContent(path), out);
    return;
  }
  if (name == "pragma") {
    // pos.file is the same string processFile checks against the set. The file being read
    // continues to its end; only later attempts to include it are dropped.
    if (rest == "once") onceFiles_.insert(pos.file);
    return;
  }
  if (name == "error") throw CompileError(pos, "#error " + rest);
  // #line, #warning and anything else carry nothing for a script.
}

}  // namespace rc
