// The statements of a resource script, from the preprocessed tokens into a Script.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "tools/rc/rc_expr.h"
#include "tools/rc/rc_model.h"
#include "tools/rc/rc_preproc.h"

namespace rc {

// Linear scan; null when no dialog has the id. The pointer goes into the vector, so it holds only
// while dialogs is neither resized nor destroyed. The parser refuses duplicate ids, so the first
// match in a parsed script is the sole one.
const Dialog* Script::findDialog(int id) const {
  for (const Dialog& d : dialogs)
    if (d.id == id) return &d;
  return nullptr;
}
const Menu* Script::findMenu(int id) const {
  for (const Menu& m : menus)
    if (m.id == id) return &m;
  return nullptr;
}
// Besides serving users of a finished Script, this runs during parsing: stringTable() calls it
// before each push to catch an id already taken, also by an earlier STRINGTABLE block.
const StringEntry* Script::findString(uint32_t id) const {
  for (const StringEntry& s : strings)
    if (s.id == id) return &s;
  return nullptr;
}
const AccelTable* Script::findAccel(int id) const {
  for (const AccelTable& a : accels)
    if (a.id == id) return &a;
  return nullptr;
}
const Blob* Script::findBitmap(int id) const {
  for (const Blob& b : bitmaps)
    if (b.id == id) return &b;
  return nullptr;
}
const Blob* Script::findIcon(int id) const {
  for (const Blob& b : icons)
    if (b.id == id) return &b;
  return nullptr;
}

namespace {

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char above 127 can be.
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The window classes a template may name, as the dialog manager knows them.
const char* const kClasses[] = {"Button", "Edit", "Static", "ListBox", "ComboBox", "msctls_trackbar32",
                                "SysDateTimePick32"};

// The ActiveX controls the templates hold.
const char* const kClsids[] = {
    "{3DFEC5B1-029C-11D1-8D8E-0000C004958C}",  // picture button and toolbar
    "{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}",  // picture panel
    "{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D}",  // multi-column list
    "{8DDE622F-1BB0-11D0-81C3-0080C7A2EF7D}",  // combo box
    "{4DBFB8C0-9EF9-11D0-8BC4-00AA00B42B7C}",  // month calendar
    "{5DABD745-8E38-11D0-A724-0000C0FE948C}",  // day planner
    "{990AFBE0-7E6C-101C-A7FD-4A79242FD97B}",  // imprint
};

// One row per shorthand statement. hasText tells control() whether a text or resource id comes
// before the control id; the defaults string is split at single blanks by constants(), so names
// must be separated by exactly one.
struct ControlKind {
  const char* keyword;
  const char* className;
  bool hasText;
  const char* defaults;  // style names OR'ed into WS_CHILD | WS_VISIBLE
};
const ControlKind kControls[] = {
    {"LTEXT", "Static", true, "SS_LEFT WS_GROUP"},
    {"RTEXT", "Static", true, "SS_RIGHT WS_GROUP"},
    {"CTEXT", "Static", true, "SS_CENTER WS_GROUP"},
    {"PUSHBUTTON", "Button", true, "BS_PUSHBUTTON WS_TABSTOP"},
    {"DEFPUSHBUTTON", "Button", true, "BS_DEFPUSHBUTTON WS_TABSTOP"},
    {"CHECKBOX", "Button", true, "BS_CHECKBOX WS_TABSTOP"},
    {"AUTOCHECKBOX", "Button", true, "BS_AUTOCHECKBOX WS_TABSTOP"},
    {"RADIOBUTTON", "Button", true, "BS_RADIOBUTTON WS_TABSTOP"},
    {"AUTORADIOBUTTON", "Button", true, "BS_AUTORADIOBUTTON WS_TABSTOP"},
    {"GROUPBOX", "Button", true, "BS_GROUPBOX"},
    {"ICON", "Static", true, "SS_ICON"},
    {"EDITTEXT", "Edit", false, "ES_LEFT WS_BORDER WS_TABSTOP"},
    {"LISTBOX", "ListBox", false, "LBS_NOTIFY WS_BORDER"},
    {"COMBOBOX", "ComboBox", false, "CBS_SIMPLE WS_TABSTOP"},
};

// Accepted after a resource type in any number and order, then dropped by skipMemoryFlags().
const char* const kMemoryFlags[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "PURE", "IMPURE"};

bool isBmp(const std::vector<uint8_t>& d) {
  // 26 bytes are the 14-byte file header plus the smallest info header of 12. The size test comes
  // first because the bytes up to d[17] are read below.
  if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return false;
  // Little-endian: bytes 28 00 00 00 (hex) give 40. The top byte is widened to uint32_t before the
  // shift, since 128 or more shifted by 24 does not fit a signed int.
  uint32_t headerSize = d[14] | (d[15] << 8) | (d[16] << 16) | (uint32_t(d[17]) << 24);
  uint32_t offset = d[10] | (d[11] << 8) | (d[12] << 16) | (uint32_t(d[13]) << 24);
  return (headerSize == 12 || headerSize >= 40) && 14 + headerSize <= d.size() && offset <= d.size();
}

// Checks the directory but not the images themselves: reserved word 0, type 1 (a cursor file has
// 2), at least one entry, and each entry's data inside the file. With one image the header and
// directory take 6 + 16 = 22 bytes, hence the least size.
bool isIco(const std::vector<uint8_t>& d) {
  if (d.size() < 6 + 16 || d[0] != 0 || d[1] != 0 || d[2] != 1 || d[3] != 0) return false;
  size_t count = d[4] | (d[5] << 8);
  if (count == 0 || 6 + 16 * count > d.size()) return false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = &d[6 + 16 * i];
    uint32_t size = e[8] | (e[9] << 8) | (e[10] << 16) | (uint32_t(e[11]) << 24);
    uint32_t off = e[12] | (e[13] << 8) | (e[14] << 16) | (uint32_t(e[15]) << 24);
    // The sum is made in 64 bits so that a huge offset plus size cannot wrap round to a small
    // number and pass.
    if (uint64_t(off) + size > d.size()) return false;
  }
  return true;
}

// Recursive descent over the token list. statement() picks the resource type and hands over to one
// method for each, which reads its tokens, checks them and appends to script_. The methods share
// index_, which ExprParser also moves, and leave it on the first token after what they read. A
// fault throws CompileError, so no half-built Script gets out. An object serves one parse(), as
// the result is moved out of it.
class Parser {
 public:
  Parser(const std::vector<Token>& toks, Preprocessor& pp, const std::string& baseFile)
      : toks_(toks), pp_(pp), baseFile_(baseFile) {}

  // References are checked after the last statement, so a dialog may name a menu, icon or bitmap
  // that the script defines further down.
  Script parse() {
    while (peek().kind != Tok::End) statement();
    checkReferences();
    return std::move(script_);
  }

 private:
  // --- tokens -------------------------------------------------------------------------------
  const Token& peek(size_t ahead = 0) const {
    // Looking past the end gives the last token again. The list must therefore not be empty, and
    // its last token must be End, or the loop in parse() would not stop.
    size_t i = std::min(index_ + ahead, toks_.size() - 1);
    return toks_[i];
  }
  // Stays on the last token once there, so repeated calls at the end keep returning it. The
  // reference points into toks_, not at a temporary, and stays good after further steps.
  const Token& next() {
    const Token& t = peek();
    if (index_ + 1 < toks_.size()) ++index_;
    return t;
  }
  // Keywords match in exact case and only as identifiers; a quoted "BEGIN" is a string and does
  // not count.
  bool isIdent(const char* kw, size_t ahead = 0) const {
    const Token& t = peek(ahead);
    return t.kind == Tok::Ident && t.text == kw;
  }
  bool isPunct(const char* p, size_t ahead = 0) const {
    const Token& t = peek(ahead);
    return t.kind == Tok::Punct && t.text == p;
  }
  static std::string describe(const Token& t) {
    switch (t.kind) {
      case Tok::End: return "end of file";
      case Tok::String: return "string \"" + t.text + "\"";
      case Tok::Number:
      case Tok::Float: return "number " + t.text;
      default: return "'" + t.text + "'";
    }
  }
  // Reports the token the parser stands on, so call it before stepping over the offending one.
  // Where the fault lies further back, callers save a position and throw CompileError themselves.
  [[noreturn]] void fail(const std::string& what) const {
    throw CompileError(peek().pos, what + ", found " + describe(peek()));
  }
  void expectComma(const char* context) {
    if (!isPunct(",")) fail(std::string("expected ',' ") + context);
    next();
  }
  bool acceptComma() {
    if (!isPunct(",")) return false;
    next();
    return true;
  }
  // ExprParser works on index_ through the pointer, so the parser stands after the expression when
  // this returns.
  int64_t expr() {
    ExprParser p(toks_, &index_, false);
    return p.parse();
  }
  int64_t styleExpr(int64_t defaults) {
    ExprParser p(toks_, &index_, false);
    return p.parseStyle(defaults);
  }
  // Both bounds are inclusive. The test is made on the 64-bit value, before callers narrow it: a
  // command id of 70000 would otherwise become 4464 in a uint16_t. The position is saved first
  // because expr() moves on.
  int64_t ranged(int64_t lo, int64_t hi, const char* what) {
    SourcePos pos = peek().pos;
    int64_t v = expr();
    if (v < lo || v > hi)
      throw CompileError(pos, std::string(what) + " " + std::to_string(v) + " is out of range");
    return v;
  }
  std::string str(const char* what) {
    if (peek().kind != Tok::String) fail(std::string("expected ") + what);
    return next().text;
  }
  // The word and brace forms are interchangeable, and nothing ties the closing form to the opening
  // one: a block begun with BEGIN may end with }.
  bool atBegin() const { return isIdent("BEGIN") || isPunct("{"); }
  bool atEnd() const { return isIdent("END") || isPunct("}"); }
  void expectBegin(const char* what) {
    if (!atBegin()) fail(std::string("expected BEGIN of ") + what);
    next();
  }
  void skipMemoryFlags() {
    for (;;) {
      bool found = false;
      for (const char* f : kMemoryFlags)
        if (isIdent(f)) found = true;
      if (!found) return;
      next();
    }
  }

  // A constant of the platform's headers, which the compiler reads before the script.
  uint32_t constant(const std::string& name) {
    int64_t v;
    // Flag values come from the preprocessor's macros and not from this code, so a name missing in
    // the headers stops the compile, reported at the token the parser has reached.
    if (!pp_.evalMacro(name, &v))
      throw CompileError(peek().pos, "the platform headers do not define " + name);
    return uint32_t(v);
  }
  // ORs together names separated by single blanks. For "WS_CHILD WS_VISIBLE" the first name is
  // taken from 0 to 8, the second from 9 to 19, the end. Two blanks in a row would look up an
  // empty name.
  uint32_t constants(const char* names) {
    uint32_t v = 0;
    std::string all = names;
    size_t i = 0;
    while (i < all.size()) {
      size_t j = all.find(' ', i);
      if (j == std::string::npos) j = all.size();
      v |= constant(all.substr(i, j - i));
      i = j + 1;
    }
    return v;
  }

  // --- files --------------------------------------------------------------------------------
  std::vector<uint8_t> loadFile(const std::string& name, const SourcePos& pos, const char* kind,
                                std::string* resolved) {
    // The search starts from the file that holds the statement, which may be an included one, and
    // falls back on the main script's file.
    std::string path = pp_.resolve(name, pos.file, true);
    if (path.empty()) path = pp_.resolve(name, baseFile_, true);
    if (path.empty()) throw CompileError(pos, std::string(kind) + " file '" + name + "' not found");
    std::string text = readFile(path, pos);
    if (resolved) *resolved = path;
    // Collected here and added to filesRead in checkReferences(), so that a changed picture,
    // bitmap or icon also shows up as a dependency of the build.
    files_.push_back(path);
    return std::vector<uint8_t>(text.begin(), text.end());
  }

  // --- statements ---------------------------------------------------------------------------
  void statement() {
    SourcePos pos = peek().pos;
    if (isIdent("STRINGTABLE")) {
      next();
      stringTable();
      return;
    }
    // Both numbers are read to get past them, but the language is not kept.
    if (isIdent("LANGUAGE")) {
      next();
      expr();
      expectComma("in LANGUAGE");
      expr();
      return;
    }
    // STRINGTABLE and LANGUAGE must be handled before this test, since "STRINGTABLE DISCARDABLE"
    // is also two identifiers in a row. A defined name has become a number by now, so two
    // identifiers here mean the first was left unreplaced.
    if (peek().kind == Tok::Ident && peek(1).kind == Tok::Ident) {
      // A name that no #define gave a number.
      throw CompileError(pos, "undefined symbol '" + peek().text + "' as resource id");
    }
    // Zero is refused as an id; menuId and textOrdinal use it for "none".
    int id = int(ranged(1, 65535, "resource id"));
    if (peek().kind != Tok::Ident) fail("expected a resource type");
    std::string type = next().text;
    if (type == "DIALOG" || type == "DIALOGEX") dialog(id, type == "DIALOGEX", pos);
    else if (type == "MENU" || type == "MENUEX") menu(id, type == "MENUEX", pos);
    else if (type == "ACCELERATORS") accelerators(id, pos);
    else if (type == "BITMAP") blob(id, pos, true);
    else if (type == "ICON") blob(id, pos, false);
    else throw CompileError(pos, "unknown resource type '" + type + "'");
  }

  template <class T>
  void checkDuplicate(const std::vector<T>& list, int id, const char* type, const SourcePos& pos) {
    // Ids need to differ only within one list, so dialog 100 and menu 100 can stand side by side,
    // while a DIALOG and a DIALOGEX with the same id clash.
    for (const T& item : list)
      if (item.id == id)
        throw CompileError(pos, std::string("duplicate ") + type + " " + std::to_string(id) + " (first at " +
                                    item.pos.file + ":" + std::to_string(item.pos.line) + ")");
  }

  void blob(int id, const SourcePos& pos, bool bitmap) {
    // The duplicate test comes before the file is read, so a repeated id is reported even if its
    // file is missing.
    checkDuplicate(bitmap ? script_.bitmaps : script_.icons, id, bitmap ? "BITMAP" : "ICON", pos);
    skipMemoryFlags();
    SourcePos filePos = peek().pos;
    std::string name = str("a file name");
    Blob b;
    b.id = id;
    b.pos = pos;
    b.data = loadFile(name, filePos, bitmap ? "bitmap" : "icon", &b.file);
    if (bitmap && !isBmp(b.data)) throw CompileError(filePos, "'" + name + "' is not a BMP file");
    if (!bitmap && !isIco(b.data)) throw CompileError(filePos, "'" + name + "' is not an ICO file");
    (bitmap ? script_.bitmaps : script_.icons).push_back(std::move(b));
  }

  void stringTable() {
    skipMemoryFlags();
    // These optional lines may repeat in any order. LANGUAGE takes two values and the others one;
    // all are dropped.
    while (isIdent("LANGUAGE") || isIdent("CHARACTERISTICS") || isIdent("VERSION")) {
      bool language = isIdent("LANGUAGE");
      next();
      expr();
      if (language) {
        expectComma("in LANGUAGE");
        expr();
      }
    }
    expectBegin("STRINGTABLE");
    while (!atEnd()) {
      // Without this test a missing END would surface as a complaint about the next string id.
      if (peek().kind == Tok::End) fail("expected END of STRINGTABLE");
      SourcePos pos = peek().pos;
      StringEntry e;
      // Unlike resource ids, a string id may be 0. The comma after it is optional.
      e.id = uint32_t(ranged(0, 65535, "string id"));
      e.pos = pos;
      acceptComma();
      e.text = str("the string's text");
      if (const StringEntry* old = script_.findString(e.id))
        throw CompileError(pos, "duplicate string " + std::to_string(e.id) + " (first at " + old->pos.file + ":" +
                                    std::to_string(old->pos.line) + ")");
      script_.strings.push_back(e);
    }
    next();
  }

  void accelerators(int id, const SourcePos& pos) {
    checkDuplicate(script_.accels, id, "ACCELERATORS", pos);
    AccelTable table;
    table.id = id;
    table.pos = pos;
    skipMemoryFlags();
    expectBegin("ACCELERATORS");
    while (!atEnd()) {
      if (peek().kind == Tok::End) fail("expected END of ACCELERATORS");
      Accel a;
      SourcePos keyPos = peek().pos;
      std::string keyText;
      bool isString = peek().kind == Tok::String;
      int64_t key = 0;
      if (isString) {
        keyText = next().text;
        // "^C" becomes the control code 3: 'C' is 67 and '@' is 64. Lower case gives the same
        // result because the letter is raised first.
        if (keyText.size() == 2 && keyText[0] == '^' && std::isalpha(static_cast<unsigned char>(keyText[1]))) {
          key = std::toupper(static_cast<unsigned char>(keyText[1])) - '@';
          keyText.clear();
        } else if (keyText.size() == 1) {
          // Going through unsigned char keeps a character above 127 positive.
          key = static_cast<unsigned char>(keyText[0]);
        } else {
          throw CompileError(keyPos, "accelerator key \"" + keyText + "\" must be one character or ^letter");
        }
      } else {
        key = ranged(0, 65535, "accelerator key");
      }
      expectComma("after the accelerator key");
      a.cmd = uint16_t(ranged(0, 65535, "command id"));
      bool virtkey = false, ascii = false;
      uint32_t flags = 0;
      static const char* const kOptions[] = {"VIRTKEY", "ASCII", "NOINVERT", "SHIFT", "CONTROL", "ALT"};
      auto isOption = [&](const Token& t) {
        if (t.kind != Tok::Ident) return false;
        for (const char* o : kOptions)
          if (t.text == o) return true;
        return false;
      };
      // Commas between options are optional, but one that is there must be followed by an option.
      // Without a comma, a token that is no option ends the entry, as it belongs to the next entry
      // or is the END.
      for (;;) {
        if (isPunct(",")) {
          next();
          if (!isOption(peek())) {
            if (peek().kind == Tok::Ident)
              throw CompileError(peek().pos, "unknown accelerator option '" + peek().text + "'");
            fail("expected an accelerator option");
          }
        } else if (!isOption(peek())) {
          break;
        }
        std::string o = next().text;
        if (o == "VIRTKEY") virtkey = true;
        else if (o == "ASCII") ascii = true;
        else if (o == "NOINVERT") flags |= constant("FNOINVERT");
        else if (o == "SHIFT") flags |= constant("FSHIFT");
        else if (o == "CONTROL") flags |= constant("FCONTROL");
        else flags |= constant("FALT");
      }
      // ASCII sets no flag of its own; it is the absence of FVIRTKEY. It is remembered only to
      // catch the contradiction.
      if (virtkey && ascii) throw CompileError(keyPos, "an accelerator is VIRTKEY or ASCII, not both");
      if (virtkey) {
        flags |= constant("FVIRTKEY");
        // Virtual-key codes of letters equal their capitals, so "a" with VIRTKEY becomes 65. A key
        // given as a number must stay as it is: VK_F1 is 112, the code of 'p', and would turn into
        // 80.
        if (isString) key = std::toupper(int(key));
      }
      a.key = uint16_t(key);
      a.flags = uint8_t(flags);
      table.entries.push_back(a);
    }
    next();
    script_.accels.push_back(std::move(table));
  }

  // --- menus --------------------------------------------------------------------------------
  void menu(int id, bool ex, const SourcePos& pos) {
    checkDuplicate(script_.menus, id, ex ? "MENUEX" : "MENU", pos);
    Menu m;
    m.id = id;
    m.ex = ex;
    m.pos = pos;
    skipMemoryFlags();
    expectBegin("MENU");
    m.items = menuItems(ex);
    script_.menus.push_back(std::move(m));
  }

  // Called with the opening BEGIN already consumed; consumes the matching END itself. A POPUP
  // recurses after its own line and BEGIN, so nesting depth follows the script. An empty block
  // gives an empty list.
  std::vector<MenuItem> menuItems(bool ex) {
    std::vector<MenuItem> items;
    while (!atEnd()) {
      if (peek().kind == Tok::End) fail("expected END of menu");
      if (isIdent("MENUITEM")) {
        next();
        items.push_back(ex ? menuItemEx(false) : menuItem(false));
      } else if (isIdent("POPUP")) {
        next();
        MenuItem p = ex ? menuItemEx(true) : menuItem(true);
        expectBegin("POPUP");
        p.children = menuItems(ex);
        items.push_back(std::move(p));
      } else {
        fail("expected MENUITEM or POPUP");
      }
    }
    next();
    return items;
  }

  MenuItem menuItem(bool popup) {
    MenuItem item;
    item.popup = popup;
    if (popup) item.flags |= constant("MF_POPUP");
    // A separator ends here with id 0, an empty text and no options.
    if (!popup && isIdent("SEPARATOR")) {
      next();
      item.separator = true;
      item.flags |= constant("MF_SEPARATOR");
      return item;
    }
    item.text = str("the item's text");
    // A popup in a plain MENU has no id, so its text is followed directly by options or BEGIN.
    if (!popup) {
      expectComma("after the item's text");
      item.id = uint32_t(ranged(0, 65535, "menu item id"));
    }
    // Options, separated by commas or blanks.
    for (;;) {
      // Looks past the comma without taking it. For ", GRAYED" the option is at distance 1, and
      // comma and word are then consumed together; for a bare GRAYED it is at distance 0.
      bool comma = isPunct(",");
      const Token& o = peek(comma ? 1 : 0);
      const char* flag = nullptr;
      if (o.kind == Tok::Ident) {
        if (o.text == "CHECKED") flag = "MF_CHECKED";
        else if (o.text == "GRAYED") flag = "MF_GRAYED";
        else if (o.text == "INACTIVE") flag = "MF_DISABLED";
        else if (o.text == "MENUBARBREAK") flag = "MF_MENUBARBREAK";
        else if (o.text == "MENUBREAK") flag = "MF_MENUBREAK";
        else if (o.text == "HELP") flag = "MF_HELP";
      }
      if (!flag) {
        if (!comma) break;
        if (o.kind == Tok::Ident) throw CompileError(o.pos, "unknown menu item option '" + o.text + "'");
        // Steps over the comma so that the message names the token after it.
        next();
        fail("expected a menu item option after ','");
      }
      if (comma) next();
      next();
      item.flags |= constant(flag);
    }
    return item;
  }

  // Fields after the text are optional from the right, and one in the middle may be left empty.
  // For "Cut", 5, , 8 the id is 5, the type stays 0 because a comma follows at once, and the state
  // is 8, so flags is 8. Only a popup may add a help id, which is read and dropped.
  MenuItem menuItemEx(bool popup) {
    MenuItem item;
    item.popup = popup;
    if (!popup && isIdent("SEPARATOR")) {
      next();
      item.separator = true;
      item.flags = constant("MF_SEPARATOR");
      return item;
    }
    item.text = str("the item's text");
    uint32_t type = 0, state = 0;
    if (acceptComma()) {
      if (!isPunct(",")) item.id = uint32_t(ranged(0, 65535, "menu item id"));
      if (acceptComma()) {
        if (!isPunct(",")) type = uint32_t(expr());
        if (acceptComma()) {
          if (!isPunct(",")) state = uint32_t(expr());
          if (popup && acceptComma()) expr();  // help id
        }
      }
    }
    item.flags = type | state;
    if (popup) item.flags |= constant("MF_POPUP");
    // An item can also be a separator through its type bits, without the SEPARATOR keyword.
    item.separator = (type & constant("MFT_SEPARATOR")) != 0;
    return item;
  }

  // --- dialogs ------------------------------------------------------------------------------
  void dialog(int id, bool ex, const SourcePos& pos) {
    checkDuplicate(script_.dialogs, id, ex ? "DIALOGEX" : "DIALOG", pos);
    Dialog d;
    d.id = id;
    d.ex = ex;
    d.pos = pos;
    skipMemoryFlags();
    // Coordinates fit signed 16 bits; only the position may be negative.
    d.x = int(ranged(-32768, 32767, "x"));
    expectComma("in the dialog's rectangle");
    d.y = int(ranged(-32768, 32767, "y"));
    expectComma("in the dialog's rectangle");
    d.cx = int(ranged(0, 32767, "width"));
    expectComma("in the dialog's rectangle");
    d.cy = int(ranged(0, 32767, "height"));
    if (ex && acceptComma()) expr();  // help id
    bool styleGiven = false;
    bool captionGiven = false;
    uint32_t style = 0;
    // Options come in any order up to BEGIN, and a repeated one overrides the earlier.
    while (!atBegin()) {
      if (peek().kind != Tok::Ident) fail("expected a dialog option or BEGIN");
      SourcePos optPos = peek().pos;
      std::string opt = next().text;
      if (opt == "STYLE") {
        style = uint32_t(styleExpr(0));
        styleGiven = true;
      } else if (opt == "EXSTYLE") {
        d.exStyle = uint32_t(styleExpr(0));
      } else if (opt == "CAPTION") {
        d.caption = str("the caption text");
        captionGiven = true;
      } else if (opt == "FONT") {
        d.hasFont = true;
        d.pointSize = int(ranged(1, 255, "font size"));
        expectComma("after the font size");
        d.faceName = str("the font's face name");
        // Weight, italic and character set belong to DIALOGEX only, and each can be given only if
        // the one before it is. What is left out keeps the Dialog defaults: 0, 0 and 1.
        if (ex && acceptComma()) {
          d.weight = int(ranged(0, 1000, "font weight"));
          if (acceptComma()) {
            d.italic = expr() ? 1 : 0;
            if (acceptComma()) d.charset = int(ranged(0, 255, "character set"));
          }
        }
      } else if (opt == "MENU") {
        d.menuId = int(ranged(1, 65535, "menu id"));
      } else if (opt == "CLASS") {
        d.className = str("the class name");
      } else if (opt == "LANGUAGE") {
        expr();
        expectComma("in LANGUAGE");
        expr();
      } else if (opt == "CHARACTERISTICS" || opt == "VERSION") {
        expr();
      } else {
        throw CompileError(optPos, "unknown dialog option '" + opt + "'");
      }
    }
    next();
    // A flag, not the value, decides on the defaults, so an explicit STYLE 0 is kept. The caption
    // and font bits are added after the loop because a STYLE line that follows CAPTION or FONT
    // would overwrite them.
    if (!styleGiven) style = constants("WS_POPUP WS_BORDER WS_SYSMENU");
    if (captionGiven) style |= constant("WS_CAPTION");
    if (d.hasFont) style |= constant("DS_SETFONT");
    d.style = style;
    while (!atEnd()) {
      if (peek().kind == Tok::End) fail("expected END of dialog");
      // A property block belongs to the item parsed just before it, so it must come straight after
      // that control and before the next.
      if (isIdent("OCXPROPS")) {
        SourcePos p = next().pos;
        if (d.items.empty() || !d.items.back().isOcx)
          throw CompileError(p, "OCXPROPS must follow the CONTROL line of an ActiveX control");
        if (!d.items.back().props.empty())
          throw CompileError(p, "the control already has its OCXPROPS");
        ocxProps(&d.items.back());
        continue;
      }
      d.items.push_back(control(ex));
    }
    next();
    script_.dialogs.push_back(std::move(d));
  }

  // An ordinal must be at least 1, since 0 in textOrdinal means the control has a text or nothing.
  void controlText(DialogItem* item) {
    if (peek().kind == Tok::String) {
      item->text = next().text;
    } else {
      item->textOrdinal = int(ranged(1, 65535, "resource id as control text"));
    }
  }

  // Returns the table's spelling and not the script's. Later code compares className exactly, as
  // with "Static" in checkReferences(), so "STATIC" from a CONTROL line has to arrive there in the
  // table's form.
  std::string className(const SourcePos& pos, const std::string& name, bool* isOcx) {
    *isOcx = false;
    if (!name.empty() && name[0] == '{') {
      std::string u = upper(name);
      // Only the script's name is raised to capitals, so new entries in kClsids must be written in
      // capitals to match.
      for (const char* c : kClsids)
        if (u == c) {
          *isOcx = true;
          return c;
        }
      throw CompileError(pos, "unknown ActiveX control " + name);
    }
    for (const char* c : kClasses)
      if (lower(name) == lower(c)) return c;
    throw CompileError(pos, "unknown control class \"" + name + "\"");
  }

  void rect(DialogItem* item, bool sizeOptional) {
    item->x = int(ranged(-32768, 32767, "x"));
    expectComma("in the control's rectangle");
    item->y = int(ranged(-32768, 32767, "y"));
    // When no comma follows y, the width and height stay 0.
    if (sizeOptional && !isPunct(",")) return;  // ICON may leave its size to the icon
    expectComma("in the control's rectangle");
    item->cx = int(ranged(0, 32767, "width"));
    expectComma("in the control's rectangle");
    item->cy = int(ranged(0, 32767, "height"));
  }

  DialogItem control(bool ex) {
    DialogItem item;
    item.pos = peek().pos;
    if (peek().kind != Tok::Ident) fail("expected a control statement");
    std::string kw = next().text;
    uint32_t base = constants("WS_CHILD WS_VISIBLE");
    // The general form has the style before the rectangle and requires it; the shorthand
    // statements below have it after the rectangle, where it may be left out.
    if (kw == "CONTROL") {
      controlText(&item);
      expectComma("after the control's text");
      // The range takes in both signed and unsigned 16-bit ids. -1, the usual id of static
      // controls, is stored as -1 and not as 65535.
      item.id = int32_t(ranged(-32768, 65535, "control id"));
      expectComma("after the control id");
      SourcePos classPos = peek().pos;
      std::string cls = str("the control's class name");
      item.className = className(classPos, cls, &item.isOcx);
      expectComma("after the class name");
      item.style = uint32_t(styleExpr(base));
      expectComma("after the style");
      rect(&item, false);
      if (acceptComma()) {
        item.exStyle = uint32_t(styleExpr(0));
        if (ex && acceptComma()) expr();  // help id
      }
    } else {
      const ControlKind* kind = nullptr;
      for (const ControlKind& k : kControls)
        if (kw == k.keyword) kind = &k;
      if (!kind) throw CompileError(item.pos, "unknown control statement '" + kw + "'");
      item.className = kind->className;
      // ICON shares the text path of the other statics, which would take a string, so a string is
      // turned away first.
      if (kw == "ICON" && peek().kind == Tok::String)
        fail("expected the icon's resource id");
      if (kind->hasText) {
        controlText(&item);
        expectComma("after the control's text");
      }
      item.id = int32_t(ranged(-32768, 65535, "control id"));
      expectComma("after the control id");
      rect(&item, kw == "ICON");
      uint32_t defaults = base | constants(kind->defaults);
      item.style = defaults;
      if (acceptComma()) {
        // The style is parsed twice from the same start: once on top of the defaults for the
        // result, once from 0 to learn which bits the script itself set. index_ is put back to the
        // end afterwards so that parsing goes on behind the expression.
        size_t start = index_;
        item.style = uint32_t(styleExpr(defaults));
        // A type the script names (CBS_DROPDOWN, SS_CENTER, ...) replaces the default type
        // instead of mixing bits with it.
        size_t end = index_;
        index_ = start;
        uint32_t given = uint32_t(styleExpr(0));
        index_ = end;
        const char* typeMask = item.className == "ComboBox" ? "CBS_DROPDOWNLIST"
                               : item.className == "Button" ? "BS_TYPEMASK"
                               : item.className == "Static" ? "SS_TYPEMASK"
                                                            : nullptr;
        if (typeMask) {
          uint32_t mask = constant(typeMask);
          // CBS_SIMPLE is 1 and CBS_DROPDOWN 2; mixed they would make 3, which is
          // CBS_DROPDOWNLIST. With mask 3 and 2 given, the type bits become 2. If the script sets
          // no bit under the mask, the default type stays. Edit and ListBox have no type field to
          // replace.
          if (given & mask) item.style = (item.style & ~mask) | (given & mask);
        }
        if (acceptComma()) {
          item.exStyle = uint32_t(styleExpr(0));
          if (ex && acceptComma()) expr();  // help id
        }
      }
    }
    return item;
  }

  // Each entry is a type, a dispatch id, a comma and a value. A VARIANT names a second type before
  // its value, except that EMPTY has none.
  void ocxProps(DialogItem* item) {
    expectBegin("OCXPROPS");
    while (!atEnd()) {
      if (peek().kind == Tok::End) fail("expected END of OCXPROPS");
      OcxProp p;
      p.pos = peek().pos;
      if (peek().kind != Tok::Ident) fail("expected a property type (SHORT, LONG, FLOAT, BOOL, STRING, PICTURE, VARIANT)");
      std::string type = next().text;
      // The full signed range is allowed because stock properties have negative dispatch ids.
      p.dispid = int32_t(ranged(INT32_MIN, INT32_MAX, "dispatch id"));
      expectComma("after the dispatch id");
      if (type == "VARIANT") {
        p.type = OcxType::Variant;
        if (peek().kind != Tok::Ident) fail("expected the VARIANT's type");
        SourcePos vpos = peek().pos;
        std::string vt = next().text;
        if (vt == "EMPTY") {
          p.variantType = OcxType::Empty;
        } else {
          expectComma("after the VARIANT's type");
          // The VARIANT's inner type goes through the same reader with pictures barred. A VARIANT
          // inside a VARIANT fails too, as value() knows no such type.
          p.variantType = value(vt, vpos, &p, false);
        }
      } else {
        p.type = value(type, p.pos, &p, true);
      }
      item->props.push_back(std::move(p));
    }
    next();
  }

  // Stores the value in the field of p that suits the type and returns the type for the caller to
  // record as type or variantType. pos is where the type name stood, for the error on an unknown
  // one.
  OcxType value(const std::string& type, const SourcePos& pos, OcxProp* p, bool pictureAllowed) {
    if (type == "SHORT") {
      // Accepts the signed and the unsigned way of writing 16 bits: 65535 is stored as -1, and
      // 40000 as -25536.
      p->intValue = int32_t(int16_t(ranged(-32768, 65535, "SHORT value")));
      return OcxType::Short;
    }
    if (type == "LONG") {
      // Same idea in 32 bits, so a colour or mask such as 0xFFFFFFFF is accepted and stored as -1.
      p->intValue = int32_t(uint32_t(ranged(INT32_MIN, UINT32_MAX, "LONG value")));
      return OcxType::Long;
    }
    if (type == "BOOL") {
      p->intValue = expr() ? 1 : 0;
      return OcxType::Bool;
    }
    if (type == "FLOAT") {
      // Floats do not go through expr(): the value is one literal, whole or fractional, with at
      // most one minus sign before it.
      bool negative = false;
      if (isPunct("-")) {
        next();
        negative = true;
      }
      if (peek().kind == Tok::Float) p->floatValue = float(next().fvalue);
      else if (peek().kind == Tok::Number) p->floatValue = float(next().value);
      else fail("expected a FLOAT value");
      if (negative) p->floatValue = -p->floatValue;
      return OcxType::Float;
    }
    if (type == "STRING") {
      p->text = str("a STRING value");
      return OcxType::String;
    }
    if (type == "PICTURE" && pictureAllowed) {
      SourcePos filePos = peek().pos;
      p->text = str("a picture file name");
      // text keeps the name as the script wrote it, so the resolved path is not asked for;
      // loadFile() still records it as a dependency.
      p->data = loadFile(p->text, filePos, "picture", nullptr);
      if (!isBmp(p->data)) throw CompileError(filePos, "picture '" + p->text + "' is not a BMP file");
      return OcxType::Picture;
    }
    throw CompileError(pos, "unknown property type '" + type + "'");
  }

  // --- cross references ---------------------------------------------------------------------
  void checkReferences() {
    // Runs once after all statements, when every list is complete, and then fills in filesRead.
    uint32_t typeMask = constant("SS_TYPEMASK");
    uint32_t ssIcon = constant("SS_ICON");
    uint32_t ssBitmap = constant("SS_BITMAP");
    for (const Dialog& d : script_.dialogs) {
      if (d.menuId && !script_.findMenu(d.menuId))
        throw CompileError(d.pos, "dialog " + std::to_string(d.id) + " names menu " + std::to_string(d.menuId) +
                                      ", which the script does not define");
      for (const DialogItem& item : d.items) {
        if (!item.textOrdinal || item.className != "Static") continue;
        // The type is a number within the style, so it is masked out and compared whole. SS_ICON
        // is 3 and SS_BITMAP 14; testing single bits would confuse them, as 3 & 14 is 2.
        uint32_t kind = item.style & typeMask;
        if (kind == ssIcon && !script_.findIcon(item.textOrdinal))
          throw CompileError(item.pos, "icon " + std::to_string(item.textOrdinal) + " is not defined");
        if (kind == ssBitmap && !script_.findBitmap(item.textOrdinal))
          throw CompileError(item.pos, "bitmap " + std::to_string(item.textOrdinal) + " is not defined");
      }
    }
    // The assignment replaces the whole list, so the embedded files have to be appended after it.
    script_.filesRead = pp_.filesRead();
    for (const std::string& f : files_) script_.filesRead.push_back(f);
  }

  // Held by reference, like pp_: the caller's token list and preprocessor must outlive the parser.
  const std::vector<Token>& toks_;
  size_t index_ = 0;
  Preprocessor& pp_;
  std::string baseFile_;
  Script script_;
  std::vector<std::string> files_;
};

// pp must be the preprocessor that produced toks, because the parser still asks it for macro
// values, file paths and the list of files read.
Script compile(Preprocessor& pp, const std::vector<Token>& toks, const std::string& baseFile) {
  Parser parser(toks, pp, baseFile);
  return parser.parse();
}

}  // namespace

// The preincludes go in before the script, in the order given, so that their constants are defined
// when the script's own lines and the parser's flag lookups need them.
Script compileScript(const std::string& path, const Options& options) {
  Preprocessor pp(options);
  for (const std::string& h : options.preincludes) pp.preinclude(h);
  std::vector<Token> toks = pp.run(path);
  return compile(pp, toks, path);
}

Script compileText(const std::string& text, const std::string& name, const std::string& baseDir,
                   const Options& options) {
  Preprocessor pp(options);
  for (const std::string& h : options.preincludes) pp.preinclude(h);
  // The text is treated as if it were a file in baseDir: "." and "a.rc" give "./a.rc". That path
  // need not exist; it is the starting point for finding the files the text names.
  std::string file = baseDir + "/" + name;
  std::vector<Token> toks = pp.runText(text, file);
  return compile(pp, toks, file);
}

}  // namespace rc
