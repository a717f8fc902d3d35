// The frame's resources as the program holds them: every item of the five menus with its text
// and command, and the accelerators.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/res/resource.h"

namespace {

// One line an item: two blanks of indent a level, then the text and, for a command, its id;
// "-" for a separator; a checked item ends in " [x]".
void Dump(HMENU menu, int depth, std::vector<std::string>& out) {
  // Items are walked by position, because a separator or a popup has no command id of its own to
  // look it up by. An empty menu adds no lines, nor does a bad handle, for which the count is -1.
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    std::string line(2 * (size_t)depth, ' ');
    UINT state = ::GetMenuState(menu, (UINT)i, MF_BYPOSITION);
    // The submenu has to be known before the state bits are read. For a popup, GetMenuState puts
    // the item count in the high byte, so one with 8 items returns 0x800, the very bit of
    // MF_SEPARATOR, and would be dumped as "-" without the !sub test.
    HMENU sub = ::GetSubMenu(menu, i);
    if (!sub && (state & MF_SEPARATOR)) {
      out.push_back(line + "-");
      continue;
    }
    // Holds 127 characters and the closing zero; a longer text would be cut. The zero fill leaves
    // an empty text if the call gives nothing.
    char text[128] = {};
    ::GetMenuStringA(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
    line += text;
    if (sub) {
      out.push_back(line);
      // The popup's items follow its heading at once, one level deeper. The submenu belongs to its
      // parent, so it is not destroyed here.
      Dump(sub, depth + 1, out);
      continue;
    }
    // A tab inside the text is kept, so a line can read "  &Undo\tCtrl+Z 57643": two blanks for
    // depth 1, the text, then the id.
    line += " " + std::to_string(::GetMenuItemID(menu, i));
    if (state & MF_CHECKED) line += " [x]";
    out.push_back(line);
  }
}

std::vector<std::string> MenuLines(UINT id) {
  std::vector<std::string> lines;
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one. The next line therefore has to stop the null handle itself.
  EXPECT_NE(menu, nullptr) << id;
  if (!menu) return lines;
  Dump(menu, 0, lines);
  ::DestroyMenu(menu);
  return lines;
}

// Joins the pieces in the order given. The order matters, as the tests compare whole lists line by
// line.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Ends on the heading of an open popup, so the piece placed after it must hold that popup's items,
// indented by six blanks.
const std::vector<std::string> kFileTop = {
    "&File",
    "  &Restore 32902",
    "  &Backup 32903",
    "  -",
    "  &Print \tCtrl+P",
    "    Print Addressbook 32936",
    "    Print Calendar 32913",
    "    Print Planner 32906",
    "    Letter Heads",
};
const std::vector<std::string> kLetterHeads = {
    "      Mirt 32940",
    "      Telvo 32941",
    "      QRB 32942",
    "      Grelk 32943",
};
// Goes back to two blanks, which closes the letter heads popup. The [x] is the state stored in the
// resource, as the menu is loaded straight from it and no frame has updated it.
const std::vector<std::string> kFileEnd = {
    "  -",
    "  Password... 32907",
    "  -",
    "  Sound On 32937 [x]",
    "  -",
    "  E&xit 57665",
};
const std::vector<std::string> kHelp = {
    "&Help",
    "  &About Telvo... 57664",
    "  Help Topics 57670",
};
const std::vector<std::string> kGo = {"&Go"};

}  // namespace

// The Go items have ids of their own in each page's menu: Calendar is 32842 here, but 32880, 32823
// and 32861 in the next three.
TEST(FrameMenus, TheJournalMenu) {
  EXPECT_EQ(MenuLines(224), Concat({kFileTop, kLetterHeads, kFileEnd,
                                    {"&Journal Edit", "  Edit today's entry 32839", "&View", "  Search 'em 32908",
                                     "  Question of the day (QOD)... 32926", "&Go", "  &Calendar 32842",
                                     "  Address Book 32844", "  Planner 32845", "  &Journal 32846"},
                                    kHelp}));
}

TEST(FrameMenus, TheAddressBookMenu) {
  EXPECT_EQ(MenuLines(225),
            Concat({kFileTop, kLetterHeads, kFileEnd,
                    {"&Adress Book Edit", "  Add a new buddy... 32869", "  Edit an old friend... 32808", "  -",
                     "  Get rid of 'em 32891", "&View", "  Sort 'em... 32899", "  Search 'em... 32908", "&Go",
                     "  &Calendar 32880", "  Address Book 32882", "  Planner 32883", "  &Journal 32884", "&Tools",
                     "  Notes... 32886", "  Email Addresses... 32887"},
                    kHelp}));
}

// "Set Reminder..." under the edit menu and "Set a reminder..." under Tools are two commands,
// 32809 and 32916.
TEST(FrameMenus, ThePlannerMenu) {
  EXPECT_EQ(MenuLines(237), Concat({kFileTop, kLetterHeads, kFileEnd,
                                    {"&Planner Edit", "  Set Reminder... 32809", "  Delete plan 32895", "&Go",
                                     "  &Calendar 32823", "  Address Book 32825", "  Planner 32826",
                                     "  &Journal 32827", "&Tools", "  Set a reminder... 32916",
                                     "  Edit a reminder... 32917"},
                                    kHelp}));
}

// The letter heads keep ids 32940 to 32943 but have other texts and another order, with Page Setup
// after them, so kLetterHeads cannot be used. Screen Savers and Desktop Icons show no id because
// they open popups.
TEST(FrameMenus, TheCalendarMenu) {
  EXPECT_EQ(MenuLines(238),
            Concat({kFileTop,
                    {"      Telvo's Memo of Misery 32941", "      Mirt Postmodern Post 32940",
                     "      Vornhill High School 32942", "      Vornhill Grelk 32943", "  Page Setup 32871"},
                    kFileEnd,
                    {"&Go", "  &Calendar 32861", "  Address Book 32863", "  Planner 32864", "  &Journal 32865",
                     "&Rorido Zeviz", "  Screen Savers", "    &School 32928", "    Pelletrun 32929",
                     "    &None 32932", "  Desktop Icons", "    &Telvo 32930", "    &Mirt 32931", "    &Halsk 32933",
                     "    &Primp Circle 32934", "    &Windows Default 32935"},
                    kHelp}));
}

TEST(FrameMenus, TheFramesOwnMenu) {
  std::vector<std::string> lines = MenuLines(128);
  // Written out in full, since this File menu shares too little with the pages' menus. The key
  // names after the tabs are only label text; the keys really bound are checked in the next test.
  std::vector<std::string> expected = {
      "&File", "  Open...\tCtrl+A 57601", "  &Save As...\tCtrl+A 32900", "  E&xit 57665",
      "&Edit", "  &Undo\tCtrl+Z 57643", "  Cu&t\tCtrl+X 57635", "  &Copy\tCtrl+C 57634", "  &Paste\tCtrl+V 57637",
      "&View", "  &Toolbar 59392", "  &Status Bar 59393",
      "&Go", "  &Calendar 32795", "  Adress Book 32797", "  Planner 32798", "  &Journal 32805",
      "&Tools", "  Contact Editor 32799", "  Task Editor 32800", "  Journal Editor 32801",
      "&Help", "  &About Plov... 57664",
  };
  EXPECT_EQ(lines, expected);
}

TEST(FrameMenus, TheFramesAccelerators) {
  HRSRC res = ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(128), RT_ACCELERATOR);
  ASSERT_NE(res, nullptr);
  // The table is read in place from the module's resource, so there is nothing to free.
  auto* table = static_cast<const WinAccelTableTemplate*>(::LockResource(::LoadResource(AfxGetResourceHandle(), res)));
  ASSERT_NE(table, nullptr);
  struct Key {
    BYTE mods;
    WORD key;
    WORD cmd;
  };
  // In the resource's own order, because entries are compared by index. A command may appear
  // twice: Undo has both Ctrl+Z and Alt+Backspace.
  std::vector<Key> expected = {
      {FCONTROL, 'P', ID_FILE_PRINT},  {FCONTROL, 'Z', ID_EDIT_UNDO},   {FCONTROL, 'X', ID_EDIT_CUT},
      {FCONTROL, 'C', ID_EDIT_COPY},   {FCONTROL, 'V', ID_EDIT_PASTE},  {FALT, VK_BACK, ID_EDIT_UNDO},
      {FSHIFT, VK_DELETE, ID_EDIT_CUT}, {FCONTROL, VK_INSERT, ID_EDIT_COPY}, {FSHIFT, VK_INSERT, ID_EDIT_PASTE},
      {0, VK_F6, ID_NEXT_PANE},         {FSHIFT, VK_F6, ID_PREV_PANE},
  };
  // Stops the test on a different count, so the loop cannot index past the end of expected.
  ASSERT_EQ(table->count, (int)expected.size());
  for (int i = 0; i < table->count; ++i) {
    const WinAccelTemplate& a = table->entries[i];
    // With FVIRTKEY the key is a virtual key code, not a character, so 'P' means the P key with or
    // without Caps Lock.
    EXPECT_TRUE(a.fVirt & FVIRTKEY) << i;
    // The mask leaves only the modifiers, so an extra one fails too. For Ctrl+P, 0x09 & 0x1C gives
    // 0x08, which is FCONTROL alone.
    EXPECT_EQ(a.fVirt & (FCONTROL | FSHIFT | FALT), expected[(size_t)i].mods) << i;
    EXPECT_EQ(a.key, expected[(size_t)i].key) << i;
    EXPECT_EQ(a.cmd, expected[(size_t)i].cmd) << i;
  }
}

TEST(FrameMenus, TheStatusBarsIndicatorTexts) {
  CString caps, num, scrl;
  EXPECT_TRUE(caps.LoadString(59137));
  EXPECT_TRUE(num.LoadString(59138));
  EXPECT_TRUE(scrl.LoadString(59139));
  EXPECT_EQ(std::string(caps), "CAP");
  EXPECT_EQ(std::string(num), "NUM");
  EXPECT_EQ(std::string(scrl), "SCRL");
  CString title;
  EXPECT_TRUE(title.LoadString(128));
  // Only the part before the first line break is compared. Without a break, find returns npos and
  // substr takes the whole string.
  EXPECT_EQ(std::string(title).substr(0, std::string(title).find('\n')), "Telvo's Vrel, Dun Vize Dureraz");
}
