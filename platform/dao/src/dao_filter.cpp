// The filter texts of Find, parsed into an SQL condition whose values are bound.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dao/dao_core.h"

namespace dao {

namespace {

// The keyword kinds come from unbracketed words alone, so [Not] in brackets is a Name and can
// still be a field.
enum class Tok { End, Name, Number, String, Op, LParen, RParen, And, Or, Not, Is, Null };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // the name, the number, the unquoted text or the operator
  // Counted from 0; at the end of the text it equals the text's length. fail() adds 1 for the
  // message.
  size_t at = 0;
};

// k must be in small letters: OR with 0x20 turns an ASCII capital small, 'A' (0x41) into 'a'
// (0x61). The last test refuses longer words: "order" matches both letters of "or", but its length
// 5 is not n = 2.
bool keyword(const std::string& w, const char* k) {
  size_t n = 0;
  for (; k[n]; ++n)
    if (n >= w.size() || (w[n] | 0x20) != k[n]) return false;
  return n == w.size();
}

// Recursive descent with one token in hand: tok_ is the next unused token, and a rule returns
// having moved past what it used. orExpr calls andExpr, that calls notExpr, and notExpr goes to a
// comparison or, at a parenthesis, back to orExpr, so the depth of the calls gives the precedence.
// Values are pushed to binds in the order their ? marks appear in the SQL.
class Parser {
 public:
  Parser(const std::string& text, const Table& table) : src_(text), table_(table) { next(); }

  Filter run() {
    Filter f;
    if (tok_.kind == Tok::End) fail("the filter is empty");
    // Whole in parentheses: the callers join it to conditions of their own with AND.
    f.where = "(" + orExpr(f).text + ")";
    // orExpr stops at the first token it cannot use, so "A = 1 )" arrives here with the RParen
    // still in hand.
    if (tok_.kind != Tok::End) fail("unexpected text");
    return f;
  }

 private:
  [[noreturn]] void fail(const std::string& why) {
    throw Error(kErrSyntax, "Syntax error in the filter \"" + src_ + "\": " + why + " at character " +
                                std::to_string(tok_.at + 1) + ".");
  }

  void next() {
    size_t& p = pos_;
    while (p < src_.size() && (src_[p] == ' ' || src_[p] == '\t' || src_[p] == '\r' || src_[p] == '\n')) ++p;
    // A fresh token is End, so running out of text needs no further work.
    tok_ = Token();
    tok_.at = p;
    if (p >= src_.size()) return;
    char c = src_[p];
    if (c == '[') {
      size_t e = src_.find(']', p + 1);
      if (e == std::string::npos) fail("a name in brackets is not closed");
      tok_.kind = Tok::Name;
      tok_.text = src_.substr(p + 1, e - p - 1);
      p = e + 1;
      return;
    }
    if (c == '\'' || c == '"') {
      std::string s;
      size_t i = p + 1;
      for (;;) {
        if (i >= src_.size()) fail("a quoted text is not closed");
        if (src_[i] == c) {
          // A doubled quote stands for one: 'It''s' gives It's. The other kind of quote is plain
          // text inside.
          if (i + 1 < src_.size() && src_[i + 1] == c) {
            s += c;
            i += 2;
            continue;
          }
          break;
        }
        s += src_[i++];
      }
      tok_.kind = Tok::String;
      tok_.text = s;
      p = i + 1;
      return;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && p + 1 < src_.size() && src_[p + 1] >= '0' && src_[p + 1] <= '9')) {
      size_t i = p;
      bool dot = false;
      // A second dot ends the number: 1.2.3 gives 1.2 and then .3, which no rule accepts after a
      // value.
      while (i < src_.size() && ((src_[i] >= '0' && src_[i] <= '9') || (src_[i] == '.' && !dot))) {
        if (src_[i] == '.') dot = true;
        ++i;
      }
      if (i < src_.size() && (std::isalpha((unsigned char)src_[i]) || src_[i] == '_')) {
        // Moves the reported place to the letter: a filter starting with 12ab fails at character
        // 3, not 1.
        tok_.at = i;
        fail("a number runs into a name");
      }
      tok_.kind = Tok::Number;
      tok_.text = src_.substr(p, i - p);
      p = i;
      return;
    }
    // The cast is needed for bytes above 127: isalpha is undefined for a negative char.
    if (std::isalpha((unsigned char)c) || c == '_') {
      size_t i = p;
      while (i < src_.size() && (std::isalnum((unsigned char)src_[i]) || src_[i] == '_')) ++i;
      std::string w = src_.substr(p, i - p);
      p = i;
      tok_.text = w;
      if (keyword(w, "and")) tok_.kind = Tok::And;
      else if (keyword(w, "or")) tok_.kind = Tok::Or;
      else if (keyword(w, "not")) tok_.kind = Tok::Not;
      else if (keyword(w, "is")) tok_.kind = Tok::Is;
      else if (keyword(w, "null")) tok_.kind = Tok::Null;
      else tok_.kind = Tok::Name;
      return;
    }
    if (c == '(' || c == ')') {
      tok_.kind = c == '(' ? Tok::LParen : Tok::RParen;
      ++p;
      return;
    }
    // The two-character operators come first; otherwise "<=" would be read as "<" followed by a
    // stray "=".
    static const char* ops[] = {"<>", "<=", ">=", "!=", "=", "<", ">"};
    for (const char* op : ops) {
      size_t n = std::char_traits<char>::length(op);
      if (src_.compare(p, n, op) == 0) {
        tok_.kind = Tok::Op;
        tok_.text = op;
        p += n;
        return;
      }
    }
    if (c == '-' || c == '+') {
      tok_.kind = Tok::Op;
      tok_.text = std::string(1, c);
      ++p;
      return;
    }
    fail("unexpected character");
  }

  // SQL for a part of the filter and how loosely it binds: the SQL gets parentheses only
  // where its precedence needs them, as the engine's parser has a small stack of its own.
  enum Binding { kOr, kAnd, kNot, kTerm };
  struct Sql {
    std::string text;
    Binding binding;
  };
  // Parentheses appear when the part binds looser than its place: A OR B within kAnd becomes (A OR
  // B), while A AND B within kAnd stays flat.
  static std::string operand(const Sql& s, Binding within) {
    return s.binding < within ? "(" + s.text + ")" : s.text;
  }

  // Terms of one level are joined, not nested, so a long chain costs its length only.
  Sql orExpr(Filter& f) {
    Sql s = andExpr(f);
    // Without an OR the part keeps its own binding, so a lone comparison stays kTerm and gets no
    // parentheses further up.
    if (tok_.kind != Tok::Or) return s;
    std::string text = s.text;
    while (tok_.kind == Tok::Or) {
      next();
      // No operand() here: nothing binds looser than OR, so a part can be joined as it is.
      text += " OR " + andExpr(f).text;
    }
    return {text, kOr};
  }

  Sql andExpr(Filter& f) {
    Sql s = notExpr(f);
    if (tok_.kind != Tok::And) return s;
    std::string text = operand(s, kAnd);
    while (tok_.kind == Tok::And) {
      next();
      text += " AND " + operand(notExpr(f), kAnd);
    }
    return {text, kAnd};
  }

  // Each parenthesis and NOT is one level deeper in the parser's own stack.
  struct Deeper {
    explicit Deeper(Parser* p) : p_(p) {
      if (++p_->depth_ > kMaxFilterDepth) p_->fail("the filter is nested too deeply");
    }
    // Gives the level back on return, so the limit is on nesting, not on the number of
    // parentheses: (A = 1) AND (B = 2) reaches depth 1.
    ~Deeper() { --p_->depth_; }
    Parser* p_;
  };

  Sql notExpr(Filter& f) {
    if (tok_.kind == Tok::Not) {
      Deeper level(this);
      next();
      return {"NOT " + operand(notExpr(f), kNot), kNot};
    }
    if (tok_.kind == Tok::LParen) {
      Deeper level(this);
      next();
      // The user's parentheses are dropped; the binding returned with the text lets the caller put
      // them back where needed.
      Sql s = orExpr(f);
      if (tok_.kind != Tok::RParen) fail("a parenthesis is not closed");
      next();
      return s;
    }
    return {comparison(f), kTerm};
  }

  std::string comparison(Filter& f) {
    if (tok_.kind != Tok::Name) fail("a field name is expected");
    int col = table_.find(tok_.text);
    if (col < 0)
      throw Error(kErrItemNotFound,
                  "The filter \"" + src_ + "\" names '" + tok_.text + "', which is no field of the table '" +
                      table_.name + "'.");
    const Column& c = table_.columns[col];
    std::string lhs = sqlName(c.name);
    next();
    if (tok_.kind == Tok::Is) {
      next();
      bool neg = false;
      if (tok_.kind == Tok::Not) {
        neg = true;
        next();
      }
      if (tok_.kind != Tok::Null) fail("NULL is expected");
      next();
      return lhs + (neg ? " IS NOT NULL" : " IS NULL");
    }
    if (tok_.kind != Tok::Op || tok_.text == "-" || tok_.text == "+") fail("a comparison is expected");
    std::string op = tok_.text == "!=" ? "<>" : tok_.text;
    next();
    f.binds.push_back(literal());
    // An explicit COLLATE on one operand decides how both are compared, so text fields ignore case
    // by this collation and other types are left alone.
    std::string collate = c.type == ColType::Text ? std::string(" COLLATE ") + kNoCaseCollation : "";
    return lhs + " " + op + " ?" + collate;
  }

  Value literal() {
    bool negative = false;
    if (tok_.kind == Tok::Op && (tok_.text == "-" || tok_.text == "+")) {
      negative = tok_.text == "-";
      next();
      if (tok_.kind != Tok::Number) fail("a number is expected");
    }
    Value v;
    if (tok_.kind == Tok::Number) {
      const std::string& t = tok_.text;
      if (t.find('.') == std::string::npos) {
        // strtoll sets errno on failure but does not clear it on success, so an old ERANGE would
        // be taken for this number's.
        errno = 0;
        char* end = nullptr;
        long long n = std::strtoll(t.c_str(), &end, 10);
        if (errno == ERANGE) fail("a number is too large");
        v = Value::integer(negative ? -n : n);
      } else {
        double d = std::strtod(t.c_str(), nullptr);
        v = Value::real(negative ? -d : d);
      }
    } else if (tok_.kind == Tok::String) {
      v = Value::text(tok_.text);
    } else if (tok_.kind == Tok::Null) {
      // Field = NULL binds a null, which SQL compares as unknown; IS NULL is the form that finds
      // empty fields.
      v = Value::null();
    } else {
      fail("a value is expected");
    }
    // Moves on after the conversion, as next() replaces the token whose text was being read.
    next();
    return v;
  }

  // Both are references, so the text and the table must outlive the parser; parseFilter uses it
  // within one expression.
  const std::string& src_;
  const Table& table_;
  size_t pos_ = 0;
  int depth_ = 0;
  Token tok_;
};

}  // namespace

Filter parseFilter(const std::string& text, const Table& table) { return Parser(text, table).run(); }

}  // namespace dao
