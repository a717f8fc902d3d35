// The planner's own script compiles and holds what start-up and the about box use.
#include <gtest/gtest.h>

#include "rc_test_util.h"
#include "win_ctl.h"

namespace {

rc::Script PlovScript() {
  rc::Options o = rctest::platformOptions();
  return rc::compileScript(std::string(PLOV_SOURCE_DIR) + "/planner/res/Plov.rc", o);
}

}  // namespace

TEST(PlovScript, AboutBoxSplashIconAndTitles) {
  rc::Script s = PlovScript();
  const rc::Dialog* about = s.findDialog(100);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->cx, 275);
  EXPECT_EQ(about->cy, 146);
  EXPECT_EQ(about->style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), uint32_t(WS_POPUP | WS_CAPTION | DS_MODALFRAME));
  bool ok = false;
  for (const rc::DialogItem& item : about->items)
    if (item.id == IDOK && item.className == "Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) ok = true;
  EXPECT_TRUE(ok) << "the about box closes with its default OK button";

  ASSERT_NE(s.findString(128), nullptr);
  const std::string& doc = s.findString(128)->text;
  EXPECT_EQ(doc.substr(0, doc.find('\n')), "Telvo's Vrel, Dun Vize Dureraz");
  ASSERT_NE(s.findString(57344), nullptr);
  EXPECT_EQ(s.findString(57344)->text, "Telvo's Vrel,Dun Vize Dureraz");

  const rc::Blob* splash = s.findBitmap(299);
  ASSERT_NE(splash, nullptr);
  EXPECT_GT(splash->data.size(), 1000u);
  EXPECT_NE(s.findIcon(128), nullptr);
}
