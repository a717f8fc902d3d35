// The planner's own script compiles and holds what start-up and the about box use.
#include <gtest/gtest.h>

#include "tests/tool_rc/rc_test_util.h"
#include "win_ctl.h"

namespace {

rc::Script PlovScript() {
  rc::Options o = rctest::platformOptions();
  o.includeDirs.push_back(PLOV_MEDIA_RES_DIR);  // the pictures the script stores are drawn at build time
  return rc::compileScript(std::string(PLOV_SOURCE_DIR) + "/planner/res/Plov.rc", o);
}

}  // namespace

TEST(PlovScript, AboutBoxSplashIconAndTitles) {
  rc::Script s = PlovScript();
  const rc::Dialog* about = s.findDialog(100);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->cx, 275);
  EXPECT_EQ(about->cy, 146);
  // Masked, so further style bits in the script do not fail the test; the three named styles must
  // be there in full.
  EXPECT_EQ(about->style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), uint32_t(WS_POPUP | WS_CAPTION | DS_MODALFRAME));
  bool ok = false;
  // The low bits of a button style hold one type number, not flags, so BS_TYPEMASK cuts it out
  // before comparing.
  for (const rc::DialogItem& item : about->items)
    if (item.id == IDOK && item.className == "Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) ok = true;
  EXPECT_TRUE(ok) << "the about box closes with its default OK button";

  ASSERT_NE(s.findString(128), nullptr);
  const std::string& doc = s.findString(128)->text;
  // Only the first line of the document string is compared; without a line break find gives npos
  // and substr returns the whole text.
  EXPECT_EQ(doc.substr(0, doc.find('\n')), "Telvo's Vrel, Dun Vize Dureraz");
  ASSERT_NE(s.findString(57344), nullptr);
  EXPECT_EQ(s.findString(57344)->text, "Telvo's Vrel,Dun Vize Dureraz");

  const rc::Blob* splash = s.findBitmap(299);
  ASSERT_NE(splash, nullptr);
  // A size above 1000 bytes tells a real picture from a bare header.
  EXPECT_GT(splash->data.size(), 1000u);
  EXPECT_NE(s.findIcon(128), nullptr);
}

// The saver's settings dialog as its script gives it.
TEST(SaverScript, SettingsDialogControls) {
  rc::Options o = rctest::platformOptions();
  o.includeDirs.push_back(std::string(PLOV_SOURCE_DIR) + "/saver/res");
  rc::Script s = rc::compileScript(std::string(PLOV_SOURCE_DIR) + "/saver/res/TelvoSS.rc", o);
  const rc::Dialog* d = s.findDialog(2003);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->cx, 223);
  EXPECT_EQ(d->cy, 130);
  EXPECT_EQ(d->caption, "Telvo's Screen Saver Setup");
  // Gives a null pointer for an id the dialog lacks, so each control is checked with ASSERT_NE
  // before it is dereferenced.
  auto find = [d](int id) -> const rc::DialogItem* {
    for (const rc::DialogItem& i : d->items)
      if (i.id == id) return &i;
    return nullptr;
  };
  ASSERT_NE(find(1001), nullptr);
  // CBS_DROPDOWNLIST is 3 and covers both type bits: CBS_DROPDOWN leaves 2, while a list without
  // an edit field would leave 3.
  EXPECT_EQ(find(1001)->style & CBS_DROPDOWNLIST, uint32_t(CBS_DROPDOWN)) << "an editable drop-down";
  EXPECT_TRUE(find(1001)->style & CBS_SORT);
  ASSERT_NE(find(1002), nullptr);
  EXPECT_EQ(find(1002)->className, "msctls_trackbar32");
  EXPECT_EQ(find(1002)->style & (TBS_BOTH | TBS_NOTICKS), uint32_t(TBS_BOTH | TBS_NOTICKS));
  ASSERT_NE(find(1003), nullptr);
  EXPECT_EQ(find(1003)->style & BS_TYPEMASK, uint32_t(BS_AUTOCHECKBOX));
  ASSERT_NE(s.findString(1), nullptr);
  EXPECT_EQ(s.findString(1)->text, "Screen Saver");
}
