// The planner's log file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/log/engine_log.h"
#include "tests/support/temp_install.h"

namespace {

TEST(LogMessage, AppendsWithoutLineEnds) {
  TempInstall t;
  // The tag format both pads and cuts to 15 characters, so the second tag loses its end. The
  // second text follows the first directly, because a line end is written only if the caller's
  // format has one.
  LogMessage("%-15.15s :: Initialized at Bits=%d Frequency=%d %s using", "SndInit", 8, 22050, "mono");
  LogMessage("%-15.15s :: %s", "a tag that is far too long", "next");
  EXPECT_EQ(t.read("message.txt"),
            "SndInit         :: Initialized at Bits=8 Frequency=22050 mono using"
            "a tag that is f :: next");
}

TEST(LogMessage, KeepsWhatWasThere) {
  TempInstall t;
  t.write("message.txt", "old;");
  LogMessage("new");
  EXPECT_EQ(t.read("message.txt"), "old;new");
}

TEST(LogMessage, LongTextsAreWrittenWhole) {
  TempInstall t;
  // Long enough to show a text being cut to a small fixed buffer.
  std::string text(5000, 'q');
  LogMessage("%s", text.c_str());
  EXPECT_EQ(t.read("message.txt"), text);
}

TEST(LogMessage, UnopenableFileIsIgnored) {
  TempInstall t;
  t.mkdirs("message.txt");  // a folder where the file should be
  // With a folder in the way the file cannot be opened for writing. This call and the one with a
  // null format only have to return.
  LogMessage("lost %d", 1);
  LogMessage(nullptr);
  struct stat st;
  // The folder must still be there, neither removed nor replaced by a file.
  ASSERT_EQ(stat(t.path("message.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

}  // namespace
