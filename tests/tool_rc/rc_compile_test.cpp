// The resource compiler: script snippets and the tables they must give.
#include <gtest/gtest.h>

#include <string>

#include "tests/tool_rc/rc_test_util.h"
#include "win_ctl.h"

using namespace rctest;

namespace {

const uint32_t kChild = WS_CHILD | WS_VISIBLE;

// One control statement and the dialog item it must compile to. The test puts the statement into a
// dialog of its own and compares the fields one by one, so a new row needs no new code.
struct ControlCase {
  const char* line;
  // The class in one fixed spelling, whatever the script wrote: "button" gives "Button",
  // "MSCTLS_TRACKBAR32" gives "msctls_trackbar32", and a lower-case class id comes back in
  // capitals.
  const char* className;
  const char* text;
  int id;
  // The complete style, compared for equality: the defaults of the keyword, plus the options of
  // the statement, less what NOT removes.
  uint32_t style;
  uint32_t exStyle;
  int x, y, cx, cy;
  // True where the class is a class id in braces, which marks an ActiveX control.
  bool isOcx;
};

// Defaults differ by keyword: the text statements add WS_GROUP, push buttons and check boxes add
// WS_TABSTOP, GROUPBOX adds neither, and CONTROL adds nothing beyond child and visible. A default
// type must give way to a stated one: CBS_SIMPLE is 1 and CBS_DROPDOWN is 2, so merging both would
// give 3, which is CBS_DROPDOWNLIST. The last row has arithmetic in its rectangle, where 10 + 5
// and 2 * 7 become 15 and 14.
const ControlCase kControlCases[] = {
    {"LTEXT \"Name:\", -1, 10, 20, 30, 8", "Static", "Name:", -1, kChild | SS_LEFT | WS_GROUP, 0, 10, 20, 30, 8, false},
    {"RTEXT \"Search String\", IDC_STATIC, 95, 53, 50, 8", "Static", "Search String", -1,
     kChild | SS_RIGHT | WS_GROUP, 0, 95, 53, 50, 8, false},
    {"CTEXT \"\", 1297, 60, 20, 154, 9, SS_NOPREFIX", "Static", "", 1297,
     kChild | SS_CENTER | WS_GROUP | SS_NOPREFIX, 0, 60, 20, 154, 9, false},
    {"PUSHBUTTON \"Cancel\", IDCANCEL, 166, 28, 50, 14", "Button", "Cancel", IDCANCEL,
     kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 166, 28, 50, 14, false},
    {"DEFPUSHBUTTON \"OK\", IDOK, 166, 7, 50, 14", "Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
     166, 7, 50, 14, false},
    {"CHECKBOX \"Case sensitive\", 1266, 228, 66, 60, 10", "Button", "Case sensitive", 1266,
     kChild | BS_CHECKBOX | WS_TABSTOP, 0, 228, 66, 60, 10, false},
    {"AUTOCHECKBOX \"Sound Off\", 1003, 33, 97, 99, 11, WS_TABSTOP", "Button", "Sound Off", 1003,
     kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 33, 97, 99, 11, false},
    {"RADIOBUTTON \"A\", 7, 1, 2, 3, 4", "Button", "A", 7, kChild | BS_RADIOBUTTON | WS_TABSTOP, 0, 1, 2, 3, 4, false},
    {"AUTORADIOBUTTON \"\", 1301, 282, 131, 15, 15, WS_GROUP", "Button", "", 1301,
     kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, 282, 131, 15, 15, false},
    {"GROUPBOX \"Select Screen Saver\", -1, 16, 11, 137, 28", "Button", "Select Screen Saver", -1,
     kChild | BS_GROUPBOX, 0, 16, 11, 137, 28, false},
    {"EDITTEXT 1057, 10, 10, 100, 14, ES_PASSWORD | ES_AUTOHSCROLL", "Edit", "", 1057,
     kChild | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 0, 10, 10, 100, 14, false},
    {"EDITTEXT 1296, 0, 0, 50, 50, ES_MULTILINE | ES_WANTRETURN | NOT WS_BORDER", "Edit", "", 1296,
     kChild | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0, 0, 0, 50, 50, false},
    {"EDITTEXT 1, 0, 0, 5, 5, NOT WS_VISIBLE | ES_READONLY, WS_EX_CLIENTEDGE", "Edit", "", 1,
     WS_CHILD | WS_BORDER | WS_TABSTOP | ES_READONLY, WS_EX_CLIENTEDGE, 0, 0, 5, 5, false},
    {"LISTBOX 1290, 9, 95, 268, 104, LBS_NOINTEGRALHEIGHT | WS_VSCROLL", "ListBox", "", 1290,
     kChild | LBS_NOTIFY | WS_BORDER | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 0, 9, 95, 268, 104, false},
    {"COMBOBOX 1001, 23, 20, 126, 76, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP", "ComboBox", "", 1001,
     kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, 23, 20, 126, 76, false},
    {"COMBOBOX 1002, 1, 2, 3, 4", "ComboBox", "", 1002, kChild | CBS_SIMPLE | WS_TABSTOP, 0, 1, 2, 3, 4, false},
    {"COMBOBOX 1003, 1, 2, 3, 4, CBS_DROPDOWNLIST", "ComboBox", "", 1003, kChild | CBS_DROPDOWNLIST | WS_TABSTOP, 0,
     1, 2, 3, 4, false},
    {"PUSHBUTTON \"P\", 9, 1, 2, 3, 4, BS_AUTOCHECKBOX | BS_PUSHLIKE", "Button", "P", 9,
     kChild | BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 0, 1, 2, 3, 4, false},
    {"CONTROL \"\", 1203, \"SysDateTimePick32\", DTS_RIGHTALIGN | DTS_UPDOWN | WS_TABSTOP | WS_DISABLED, 143, 22, "
     "78, 13",
     "SysDateTimePick32", "", 1203, kChild | DTS_RIGHTALIGN | DTS_UPDOWN | WS_TABSTOP | WS_DISABLED, 0, 143, 22, 78,
     13, false},
    {"CONTROL \"Slider1\", 1002, \"MSCTLS_TRACKBAR32\", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 24, 59, 122, 12",
     "msctls_trackbar32", "Slider1", 1002, kChild | TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 0, 24, 59, 122, 12, false},
    {"CONTROL \"x\", 8, \"button\", BS_AUTORADIOBUTTON, 1, 2, 3, 4, WS_EX_STATICEDGE", "Button", "x", 8,
     kChild | BS_AUTORADIOBUTTON, WS_EX_STATICEDGE, 1, 2, 3, 4, false},
    {"CONTROL \"\", -1, \"Static\", SS_BLACKFRAME, 7, 71, 415, 1", "Static", "", -1, kChild | SS_BLACKFRAME, 0, 7, 71,
     415, 1, false},
    {"CONTROL \"\", 1201, \"{4dbfb8ca-9ef9-11d0-8bc4-00aa00b42b7c}\", WS_TABSTOP, 11, 12, 70, 63",
     "{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}", "", 1201, kChild | WS_TABSTOP, 0, 11, 12, 70, 63, true},
    {"CONTROL \"\", 1197, \"{3DFEC5B1-029C-11D1-8D8E-0000C004958C}\", 0, 0, 0, 10 + 5, 2 * 7", "{3DFEC5B1-029C-11D1-8D8E-0000C004958C}",
     "", 1197, kChild, 0, 0, 0, 15, 14, true},
};

}  // namespace

TEST(RcControls, EachStatementGivesItsClassStyleAndRectangle) {
  TempDir dir;
  for (const ControlCase& c : kControlCases) {
    SCOPED_TRACE(c.line);
    // IDC_STATIC is defined here because one of the rows uses it as its id.
    std::string script = "#define IDC_STATIC (-1)\n100 DIALOG 0, 0, 200, 100\nBEGIN\n    " + std::string(c.line) + "\nEND\n";
    rc::Script s = compile(dir, script);
    ASSERT_EQ(s.dialogs.size(), 1u);
    ASSERT_EQ(s.dialogs[0].items.size(), 1u);
    const rc::DialogItem& item = s.dialogs[0].items[0];
    EXPECT_EQ(item.className, c.className);
    EXPECT_EQ(item.text, c.text);
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.style, c.style) << std::hex << item.style << " vs " << c.style;
    EXPECT_EQ(item.exStyle, c.exStyle);
    EXPECT_EQ(item.x, c.x);
    EXPECT_EQ(item.y, c.y);
    EXPECT_EQ(item.cx, c.cx);
    EXPECT_EQ(item.cy, c.cy);
    EXPECT_EQ(item.isOcx, c.isOcx);
    // Counted from 1 in the script as written: define, DIALOG, BEGIN, then the control.
    EXPECT_EQ(item.pos.line, 4);
  }
}

// A static that shows an icon or a bitmap names it by number, and the number must end up in
// textOrdinal instead of being turned into text. The picture files are written first because the
// ICON and BITMAP statements refer to them.
TEST(RcControls, IconAndBitmapStaticsNameTheirResources) {
  TempDir dir;
  dir.write("app.ico", makeIco(16, 1, 2, 3));
  dir.write("pic.bmp", makeBmp(3, 2, 9, 8, 7));
  rc::Script s = compile(dir,
                         "128 ICON \"app.ico\"\n"
                         "300 BITMAP \"pic.bmp\"\n"
                         "100 DIALOG 0, 0, 200, 100\nBEGIN\n"
                         "  ICON 128, -1, 11, 17\n"
                         "  ICON 128, -1, 11, 17, 20, 20\n"
                         "  CONTROL 300, 5, \"Static\", SS_BITMAP, 1, 2, 3, 4\n"
                         "END\n");
  const rc::Dialog& d = s.dialogs.at(0);
  ASSERT_EQ(d.items.size(), 3u);
  EXPECT_EQ(d.items[0].textOrdinal, 128);
  // Unlike LTEXT and its kin, ICON adds no WS_GROUP.
  EXPECT_EQ(d.items[0].style, kChild | SS_ICON);
  // A size left out stays 0 and is not filled in by the compiler; the second item states 20 and
  // keeps it.
  EXPECT_EQ(d.items[0].cx, 0);
  EXPECT_EQ(d.items[1].cx, 20);
  EXPECT_EQ(d.items[2].textOrdinal, 300);
  EXPECT_EQ(d.items[2].style, kChild | SS_BITMAP);
}

TEST(RcDialogs, HeaderOptions) {
  TempDir dir;
  struct Case {
    const char* header;
    uint32_t style;
    uint32_t exStyle;
    const char* caption;
    int pointSize;
    const char* face;
    int weight, italic, charset;
  };
  // Without STYLE a dialog gets WS_POPUP, WS_BORDER and WS_SYSMENU; a STYLE line replaces these,
  // so the third case has WS_CHILD but not WS_POPUP. CAPTION adds WS_CAPTION and FONT adds
  // DS_SETFONT. Where no font details are given, weight and italic are 0 and the charset is 1. The
  // last header has a fifth number after the rectangle, the help id of DIALOGEX, which must not
  // upset the fields that follow.
  const Case cases[] = {
      {"1 DIALOG 0, 0, 10, 10\n", WS_POPUP | WS_BORDER | WS_SYSMENU, 0, "", 0, "", 0, 0, 1},
      {"1 DIALOG 0, 0, 10, 10\nCAPTION \"Hang on a sec...\"\n", WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION, 0,
       "Hang on a sec...", 0, "", 0, 0, 1},
      {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_CHILD\nFONT 8, \"MS Sans Serif\"\n", WS_CHILD | DS_SETFONT, 0, "", 8,
       "MS Sans Serif", 0, 0, 1},
      {"1 DIALOGEX 0, 0, 10, 10\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nEXSTYLE "
       "WS_EX_TOOLWINDOW\nCAPTION \"Set Reminder\"\nFONT 8, \"Arial\", 700, 1, 0x1\n",
       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, WS_EX_TOOLWINDOW, "Set Reminder", 8, "Arial",
       700, 1, 1},
      {"1 DIALOGEX 0, 0, 10, 10, 0\nSTYLE DS_SETFONT | DS_CENTER | WS_POPUP\nFONT 12, \"Arial\"\n",
       DS_SETFONT | DS_CENTER | WS_POPUP, 0, "", 12, "Arial", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    rc::Script s = compile(dir, std::string(c.header) + "BEGIN\nEND\n");
    const rc::Dialog& d = s.dialogs.at(0);
    EXPECT_EQ(d.style, c.style) << std::hex << d.style;
    EXPECT_EQ(d.exStyle, c.exStyle);
    EXPECT_EQ(d.caption, c.caption);
    EXPECT_EQ(d.pointSize, c.pointSize);
    EXPECT_EQ(d.faceName, c.face);
    EXPECT_EQ(d.weight, c.weight);
    EXPECT_EQ(d.italic, c.italic);
    EXPECT_EQ(d.charset, c.charset);
    EXPECT_EQ(d.cx, 10);
  }
}

// The menu is named by number and the class by string, and they go to separate fields. The MENU
// resource is written on one line, so line breaks must not matter to the parser there.
TEST(RcDialogs, MenuAndClassOptions) {
  TempDir dir;
  rc::Script s = compile(dir,
                         "5 MENU BEGIN MENUITEM \"x\", 1 END\n"
                         "1 DIALOG 0, 0, 275, 146\nMENU 5\nCLASS \"MyDlg\"\nBEGIN\nEND\n");
  EXPECT_EQ(s.dialogs.at(0).menuId, 5);
  EXPECT_EQ(s.dialogs.at(0).className, "MyDlg");
  EXPECT_EQ(s.dialogs.at(0).cy, 146);
}

// Nests popups three deep and mixes the ways to write options. The flags are compared exactly, so
// an option that leaks from one item into the next shows up.
TEST(RcMenus, PopupsItemsAndOptions) {
  TempDir dir;
  rc::Script s = compile(dir,
                         "238 MENU\nBEGIN\n"
                         "  POPUP \"&File\"\n  BEGIN\n"
                         "    MENUITEM \"&Restore\", 32902\n"
                         "    MENUITEM SEPARATOR\n"
                         "    POPUP \"&Print \\tCtrl+P\"\n    BEGIN\n"
                         "      MENUITEM \"Print Addressbook\", 32936\n"
                         "      POPUP \"Letter Heads\"\n      BEGIN\n"
                         "        MENUITEM \"Mirt\", 32940, GRAYED\n"
                         "      END\n"
                         "    END\n"
                         "    MENUITEM \"Sound On\", 32937, CHECKED\n"
                         "    MENUITEM \"Both\", 2, CHECKED, GRAYED\n"
                         "    MENUITEM \"Blank separated\", 3, CHECKED INACTIVE MENUBARBREAK\n"
                         "  END\n"
                         "  MENUITEM \"&Help\", 57670, HELP\n"
                         "END\n");
  const rc::Menu& m = s.menus.at(0);
  EXPECT_EQ(m.id, 238);
  ASSERT_EQ(m.items.size(), 2u);
  const rc::MenuItem& file = m.items[0];
  EXPECT_TRUE(file.popup);
  EXPECT_EQ(file.text, "&File");
  EXPECT_EQ(file.flags, uint32_t(MF_POPUP));
  ASSERT_EQ(file.children.size(), 6u);
  EXPECT_EQ(file.children[0].id, 32902u);
  EXPECT_EQ(file.children[0].flags, 0u);
  EXPECT_TRUE(file.children[1].separator);
  EXPECT_EQ(file.children[1].flags, uint32_t(MF_SEPARATOR));
  // The script holds a backslash and a t here, which the compiler turns into a real tab between
  // text and key name.
  EXPECT_EQ(file.children[2].text, "&Print \tCtrl+P");
  ASSERT_EQ(file.children[2].children.size(), 2u);
  EXPECT_EQ(file.children[2].children[1].children.at(0).flags, uint32_t(MF_GRAYED));
  EXPECT_EQ(file.children[3].flags, uint32_t(MF_CHECKED));
  EXPECT_EQ(file.children[4].flags, uint32_t(MF_CHECKED | MF_GRAYED));
  // INACTIVE maps to MF_DISABLED, and options parted by blanks count the same as those parted by
  // commas.
  EXPECT_EQ(file.children[5].flags, uint32_t(MF_CHECKED | MF_DISABLED | MF_MENUBARBREAK));
  EXPECT_EQ(m.items[1].flags, uint32_t(MF_HELP));
  EXPECT_EQ(m.items[1].id, 57670u);
}

// MENUEX items give text, id, type and state by position, and an id left out counts as 0.
TEST(RcMenus, MenuExTypesAndStates) {
  TempDir dir;
  rc::Script s = compile(dir,
                         "245 MENUEX\nBEGIN\n"
                         "  POPUP \"Task\", 0, MFT_STRING, MFS_ENABLED, 0\n  BEGIN\n"
                         "    MENUITEM \"&Delete Task\", 32889, MFT_STRING, MFS_GRAYED\n"
                         "    MENUITEM \"\", 0, MFT_SEPARATOR\n"
                         "    MENUITEM \"&Set Reminder\", 32890, , MFS_CHECKED\n"
                         "    MENUITEM \"Plain\"\n"
                         "  END\n"
                         "END\n");
  const rc::Menu& m = s.menus.at(0);
  EXPECT_TRUE(m.ex);
  const rc::MenuItem& p = m.items.at(0);
  EXPECT_TRUE(p.popup);
  // MFT_STRING and MFS_ENABLED are both 0, so only the popup bit is left.
  EXPECT_EQ(p.flags, uint32_t(MF_POPUP));
  ASSERT_EQ(p.children.size(), 4u);
  EXPECT_EQ(p.children[0].flags, uint32_t(MFS_GRAYED));
  EXPECT_TRUE(p.children[1].separator);
  // The type field is empty between two commas; it still takes up its place, so MFS_CHECKED is
  // read as the state.
  EXPECT_EQ(p.children[2].id, 32890u);
  EXPECT_EQ(p.children[2].flags, uint32_t(MFS_CHECKED));
  EXPECT_EQ(p.children[3].id, 0u);
}

// Entries may have a comma after the id or just a blank, the id may be a define, and braces may
// stand in for BEGIN and END. Strings from separate tables end up in one list.
TEST(RcStrings, IdsTextsAndEscapes) {
  TempDir dir;
  rc::Script s = compile(dir,
                         "#define IDS_TITLE 128\n"
                         "STRINGTABLE DISCARDABLE\nBEGIN\n"
                         "  IDS_TITLE \"Telvo's Vrel, Dun Vize Dureraz\\n\\nPlov\"\n"
                         "  57344, \"Telvo's Vrel,Dun Vize Dureraz\"\n"
                         "  1 \"Say \"\"hi\"\"\\t\\x41\\101 C:\\\\x \\q\"\n"
                         "END\n"
                         "STRINGTABLE { 2 \"second table\" }\n");
  ASSERT_EQ(s.strings.size(), 4u);
  EXPECT_EQ(s.findString(128)->text, "Telvo's Vrel, Dun Vize Dureraz\n\nPlov");
  EXPECT_EQ(s.findString(57344)->text, "Telvo's Vrel,Dun Vize Dureraz");
  // A doubled quote gives one quote, \x41 and octal \101 both give A (65), a doubled backslash
  // gives one, and the unknown escape \q keeps its backslash.
  EXPECT_EQ(s.findString(1)->text, "Say \"hi\"\tAA C:\\x \\q");
  EXPECT_EQ(s.findString(2)->text, "second table");
}

TEST(RcAccelerators, KeysAndModifiers) {
  TempDir dir;
  rc::Script s = compile(dir,
                         "128 ACCELERATORS\nBEGIN\n"
                         "  \"P\", 57607, VIRTKEY, CONTROL, NOINVERT\n"
                         "  \"z\", 57643, VIRTKEY, CONTROL\n"
                         "  VK_BACK, 57643, VIRTKEY, ALT\n"
                         "  VK_DELETE, 57635, VIRTKEY, SHIFT\n"
                         "  VK_F6, 57616, VIRTKEY\n"
                         "  \"^C\", 100\n"
                         "  \"a\", 101\n"
                         "  65, 102, ASCII\n"
                         "END\n");
  const rc::AccelTable& t = s.accels.at(0);
  ASSERT_EQ(t.entries.size(), 8u);
  struct E {
    uint8_t flags;
    uint16_t key, cmd;
  };
  // With VIRTKEY the letter becomes a capital, as "z" gives 'Z'; without it "a" stays 'a'. A caret
  // makes a control character: "^C" is 67 - 64 = 3. Plain characters have flags 0, also when ASCII
  // is written out.
  const E want[] = {{FVIRTKEY | FCONTROL | FNOINVERT, 'P', 57607}, {FVIRTKEY | FCONTROL, 'Z', 57643},
                    {FVIRTKEY | FALT, VK_BACK, 57643},             {FVIRTKEY | FSHIFT, VK_DELETE, 57635},
                    {FVIRTKEY, VK_F6, 57616},                      {0, 3, 100},
                    {0, 'a', 101},                                 {0, 65, 102}};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.entries[i].flags, want[i].flags);
    EXPECT_EQ(t.entries[i].key, want[i].key);
    EXPECT_EQ(t.entries[i].cmd, want[i].cmd);
  }
}

TEST(RcFiles, BitmapsAndIconsAreEmbeddedWhole) {
  TempDir dir;
  std::vector<uint8_t> bmp = makeBmp(5, 3, 200, 100, 50);
  std::vector<uint8_t> ico = makeIco(32, 0, 0, 255);
  dir.write("splash.bmp", bmp);
  system(("mkdir -p '" + dir.file("res") + "'").c_str());
  dir.write("res/Plov.ico", ico);
  // After C++ has read the literals, the first icon path has a doubled backslash and the second a
  // single one; both must lead to res/Plov.ico.
  rc::Script s = compile(dir,
                         "299 BITMAP \"splash.bmp\"\n"
                         "128 ICON DISCARDABLE \"res\\\\Plov.ico\"\n"
                         "129 ICON \"res\\Plov.ico\"\n");
  ASSERT_NE(s.findBitmap(299), nullptr);
  EXPECT_EQ(s.findBitmap(299)->data, bmp);
  ASSERT_NE(s.findIcon(128), nullptr);
  EXPECT_EQ(s.findIcon(128)->data, ico);
  EXPECT_EQ(s.findIcon(129)->data, ico);
  bool listed = false;
  for (const std::string& f : s.filesRead)
    if (f.find("splash.bmp") != std::string::npos) listed = true;
  EXPECT_TRUE(listed) << "the depfile must name the bitmap";
}

// Covers the property types of an OCXPROPS block, where a dispatch id is followed by its value.
// The block belongs to the control before it, and the properties keep the order of the script,
// which the indexes below rely on.
TEST(RcOcx, PersistedPropertiesOfEveryType) {
  TempDir dir;
  std::vector<uint8_t> pic = makeBmp(4, 4, 1, 2, 3);
  system(("mkdir -p '" + dir.file("pictures") + "'").c_str());
  dir.write("pictures/poster.bmp", pic);
  rc::Script s = compile(dir,
                         "#define IDC_POSTER 1201\n"
                         "332 DIALOGEX 0, 0, 226, 106\nBEGIN\n"
                         "  CONTROL \"\", IDC_POSTER, \"{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}\", WS_TABSTOP, 7, 7, 66, 59\n"
                         "  OCXPROPS\n  BEGIN\n"
                         "    PICTURE 24, \"pictures\\\\poster.bmp\"\n"
                         "    LONG    -501, RGB(90, 90, 90)\n"
                         "    SHORT   67, -3\n"
                         "    FLOAT   36, -2.0\n"
                         "    FLOAT   53, 52\n"
                         "    BOOL    41, FALSE\n"
                         "    BOOL    115, TRUE\n"
                         "    STRING  -517, \"Caption\"\n"
                         "    VARIANT 301, SHORT, -1\n"
                         "    VARIANT 302, STRING, \"v\"\n"
                         "    VARIANT 303, EMPTY\n"
                         "    LONG    43, 0xFFFFFFFF\n"
                         "  END\n"
                         "  DEFPUSHBUTTON \"OK\", IDOK, 80, 80, 50, 14\n"
                         "END\n");
  const rc::Dialog& d = s.dialogs.at(0);
  ASSERT_EQ(d.items.size(), 2u);
  const std::vector<rc::OcxProp>& p = d.items[0].props;
  ASSERT_EQ(p.size(), 12u);
  EXPECT_EQ(p[0].type, rc::OcxType::Picture);
  EXPECT_EQ(p[0].dispid, 24);
  EXPECT_EQ(p[0].data, pic);
  EXPECT_EQ(p[1].type, rc::OcxType::Long);
  EXPECT_EQ(p[1].dispid, -501);
  // RGB is worked out in the script: 90 in the three low bytes is 0x5A5A5A.
  EXPECT_EQ(p[1].intValue, int32_t(RGB(90, 90, 90)));
  EXPECT_EQ(p[2].type, rc::OcxType::Short);
  EXPECT_EQ(p[2].intValue, -3);
  EXPECT_EQ(p[3].type, rc::OcxType::Float);
  EXPECT_FLOAT_EQ(p[3].floatValue, -2.0f);
  // Written as the whole number 52 in the script, which must be accepted for a FLOAT.
  EXPECT_FLOAT_EQ(p[4].floatValue, 52.0f);
  EXPECT_EQ(p[5].type, rc::OcxType::Bool);
  EXPECT_EQ(p[5].intValue, 0);
  EXPECT_EQ(p[6].intValue, 1);
  EXPECT_EQ(p[7].type, rc::OcxType::String);
  EXPECT_EQ(p[7].text, "Caption");
  EXPECT_EQ(p[8].type, rc::OcxType::Variant);
  // For a VARIANT the outer type stays Variant and the inner one goes to variantType, while the
  // value uses the same field as a plain property.
  EXPECT_EQ(p[8].variantType, rc::OcxType::Short);
  EXPECT_EQ(p[8].intValue, -1);
  EXPECT_EQ(p[9].variantType, rc::OcxType::String);
  EXPECT_EQ(p[9].text, "v");
  EXPECT_EQ(p[10].variantType, rc::OcxType::Empty);
  // 0xFFFFFFFF does not fit a signed 32-bit value and wraps to -1.
  EXPECT_EQ(p[11].intValue, -1);
  EXPECT_TRUE(d.items[1].props.empty());
}

// Strings 1 and 3 are defined in two branches with different texts, so the text found tells which
// branch was taken; strings 2 and 4 exist only if their condition held.
TEST(RcPreprocessor, ConditionalsDefinesIncludesAndComments) {
  TempDir dir;
  // From a header only the directives count: the declaration must be passed over, and the #define
  // inside its string must not take effect. IDC_NEXT runs over a continued line and gives 1000 + 1
  // = 1001.
  dir.write("resource.h",
            "// ids\n#define IDD_ABOUTBOX 100\n#define IDB_SPLASH 299 /* the splash */\n"
            "#define IDC_BASE 1000\n#define IDC_NEXT (IDC_BASE + \\\n 1)\n#define LEVEL 3\n"
            "int ignoredDeclaration(const char* s = \"#define NOT_A_DEFINE 1\");\n");
  // Inside #if 0 the nested #if 1 must be counted though its text is skipped, or its #endif would
  // close the outer block and the #elif would stand alone. The condition on LEVEL holds because 3
  // > 2 and UNSET has no define. Two slashes within a string do not begin a comment.
  rc::Script s = compile(dir,
                         "#include \"resource.h\"\n"
                         "#include <cstdint>\n"
                         "#ifdef IDD_ABOUTBOX\n"
                         "STRINGTABLE BEGIN 1 \"ifdef taken\" END\n"
                         "#else\n"
                         "STRINGTABLE BEGIN 1 \"ifdef else\" END\n"
                         "#endif\n"
                         "#ifndef NOT_A_DEFINE\n"
                         "STRINGTABLE BEGIN 2 \"not defined by a declaration\" END\n"
                         "#endif\n"
                         "#if 0\n"
                         "this is not parsed at all {\n"
                         "#if 1\n"
                         "nor this\n"
                         "#endif\n"
                         "#elif 1\n"
                         "STRINGTABLE BEGIN 3 \"elif after if 0\" END\n"
                         "#else\n"
                         "STRINGTABLE BEGIN 3 \"wrong\" END\n"
                         "#endif\n"
                         "#if defined(LEVEL) && LEVEL > 2 && !defined UNSET\n"
                         "STRINGTABLE BEGIN 4 \"expression\" END\n"
                         "#endif\n"
                         "/* a comment\n spanning lines */ STRINGTABLE BEGIN 5 \"after // comment\" END // tail\n"
                         "STRINGTABLE BEGIN IDC_NEXT \"continued define\" END\n");
  EXPECT_EQ(s.findString(1)->text, "ifdef taken");
  ASSERT_NE(s.findString(2), nullptr);
  EXPECT_EQ(s.findString(3)->text, "elif after if 0");
  ASSERT_NE(s.findString(4), nullptr);
  EXPECT_EQ(s.findString(5)->text, "after // comment");
  ASSERT_NE(s.findString(1001), nullptr);
}

// Earlier characters go to higher bytes: 'AB' is 0x41 * 256 + 0x42 = 0x4142. The conditions are
// joined with &&, so one wrong value is enough to lose the string.
TEST(RcPreprocessor, CharacterConstantsFillAnIntFromTheHighByte) {
  TempDir dir;
  dir.write("resource.h", "#define KEY_A 'A'\n#define TWO 'AB'\n#define FOUR 'ABCD'\n");
  rc::Script s = compile(dir,
                         "#include \"resource.h\"\n"
                         "#if KEY_A == 65 && TWO == 0x4142 && FOUR == 0x41424344 && '\\n' == 10 && '\\'' == 39\n"
                         "STRINGTABLE BEGIN 1 \"values\" END\n"
                         "#endif\n");
  EXPECT_NE(s.findString(1), nullptr);
}

// The script defines none of these names itself, so they have to be known to the compiler; the sum
// in brackets shows that arithmetic works within a style.
TEST(RcPreprocessor, PlatformConstantsComeFromTheHeaders) {
  TempDir dir;
  rc::Script s = compile(dir,
                         "1 DIALOG 0, 0, 1, 1\nSTYLE WS_OVERLAPPEDWINDOW\nBEGIN\n"
                         "  CONTROL \"\", 1, \"Edit\", ES_NUMBER | (WS_HSCROLL + 0), 0, 0, 1, 1\nEND\n");
  EXPECT_EQ(s.dialogs.at(0).style, uint32_t(WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(s.dialogs.at(0).items.at(0).style, kChild | ES_NUMBER | WS_HSCROLL);
}

// Looks for pieces of the generated C++ source and does not compile it, so a change to the names
// or layout in the emitter has to be matched here.
TEST(RcEmit, TablesNameEveryResource) {
  TempDir dir;
  dir.write("b.bmp", makeBmp(1, 1, 255, 0, 0));
  rc::Script s = compile(dir,
                         "299 BITMAP \"b.bmp\"\n"
                         "STRINGTABLE BEGIN 128 \"Tab\\there \\\"q\\\" \\\\ \\001\" END\n"
                         "1 MENU BEGIN POPUP \"P\" BEGIN MENUITEM \"I\", 5 END END\n"
                         "100 DIALOG 0,0,10,10 BEGIN LTEXT \"t\", -1, 0, 0, 1, 1 END\n");
  std::string cpp = rc::emitCpp(s, "plov_rc_sym");
  EXPECT_NE(cpp.find("#include \"win_res.h\""), std::string::npos);
  EXPECT_NE(cpp.find("extern \"C\" void plov_rc_sym()"), std::string::npos);
  EXPECT_NE(cpp.find("WinRegisterResources(&kTables)"), std::string::npos);
  // The tab comes out as octal \011. An octal escape ends after three digits at most, so the
  // letters behind it cannot be taken into the number as they could after \x.
  EXPECT_NE(cpp.find("{128, \"Tab\\011here \\\"q\\\" \\\\ \\001\"}"), std::string::npos) << cpp;
  EXPECT_NE(cpp.find("kBitmap299[]"), std::string::npos);
  EXPECT_NE(cpp.find("kDialog100Items"), std::string::npos);
  EXPECT_NE(cpp.find("kMenu1_0"), std::string::npos);
}
