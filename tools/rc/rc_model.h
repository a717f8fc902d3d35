#pragma once
// What a resource script describes, as the compiler holds it before writing C++ tables.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct SourcePos {
  std::string file;
  int line = 0;
};

// A script fault. what() reads "file:line: error: message" so build logs point at the line.
class CompileError : public std::runtime_error {
 public:
  CompileError(const SourcePos& pos, const std::string& message);
  const SourcePos& pos() const { return pos_; }
  const std::string& message() const { return message_; }

 private:
  SourcePos pos_;
  std::string message_;
};

// Types of an ActiveX control's persisted property. Numbers match WinOcxType of win_res.h.
enum class OcxType { Empty = 0, Short = 1, Long = 2, Float = 3, Bool = 4, String = 5, Picture = 6, Variant = 7 };

struct OcxProp {
  int32_t dispid = 0;
  OcxType type = OcxType::Empty;
  OcxType variantType = OcxType::Empty;  // the type a VARIANT holds
  int32_t intValue = 0;                  // SHORT, LONG, BOOL
  float floatValue = 0;                  // FLOAT
  std::string text;                      // STRING; PICTURE: the file as the script names it
  std::vector<uint8_t> data;             // PICTURE: the BMP file's bytes
  SourcePos pos;
};

struct DialogItem {
  std::string className;  // "Button", "Edit", "Static", "ListBox", "ComboBox", ... or "{CLSID}"
  bool isOcx = false;
  std::string text;
  int textOrdinal = 0;  // resource id in place of a text (ICON, SS_ICON/SS_BITMAP statics); 0 = none
  int32_t id = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::vector<OcxProp> props;
  SourcePos pos;
};

struct Dialog {
  int id = 0;
  bool ex = false;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  int menuId = 0;
  std::string className;
  bool hasFont = false;
  int pointSize = 0;
  std::string faceName;
  int weight = 0;
  int italic = 0;
  int charset = 1;
  std::vector<DialogItem> items;
  SourcePos pos;
};

// A menu entry: flags in the MF_* form (MENUEX type and state bits coincide with it).
struct MenuItem {
  std::string text;
  uint32_t id = 0;
  uint32_t flags = 0;
  bool popup = false;
  bool separator = false;
  std::vector<MenuItem> children;
};

struct Menu {
  int id = 0;
  bool ex = false;
  std::vector<MenuItem> items;
  SourcePos pos;
};

struct StringEntry {
  uint32_t id = 0;
  std::string text;
  SourcePos pos;
};

struct Accel {
  uint8_t flags = 0;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
  uint16_t key = 0;
  uint16_t cmd = 0;
};

struct AccelTable {
  int id = 0;
  std::vector<Accel> entries;
  SourcePos pos;
};

// BITMAP and ICON resources: the file embedded whole.
struct Blob {
  int id = 0;
  std::string file;  // resolved path
  std::vector<uint8_t> data;
  SourcePos pos;
};

struct Script {
  std::vector<Dialog> dialogs;
  std::vector<Menu> menus;
  std::vector<StringEntry> strings;
  std::vector<AccelTable> accels;
  std::vector<Blob> bitmaps;
  std::vector<Blob> icons;
  std::vector<std::string> filesRead;  // every file the script pulled in, for the build's depfile

  const Dialog* findDialog(int id) const;
  const Menu* findMenu(int id) const;
  const StringEntry* findString(uint32_t id) const;
  const AccelTable* findAccel(int id) const;
  const Blob* findBitmap(int id) const;
  const Blob* findIcon(int id) const;
};

struct Options {
  std::vector<std::string> includeDirs;
  std::vector<std::string> preincludes;  // headers read before the script (the platform's constants)
};

// Reads, preprocesses and parses a script; throws CompileError.
Script compileScript(const std::string& path, const Options& options);
// Same, with the script's text given (tests); relative files resolve against baseDir.
Script compileText(const std::string& text, const std::string& name, const std::string& baseDir,
                   const Options& options);

// The generated C++ source registering the tables; symbol names the object for the linker.
std::string emitCpp(const Script& script, const std::string& symbol);

}  // namespace rc
