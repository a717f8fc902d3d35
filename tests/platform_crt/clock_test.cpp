// The one clock: a set moment holds until it is set again, and nothing else reads the time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/crt/crt_time.h"

namespace {

struct ClockReset {
  ~ClockReset() { crt::set_time_from_system(); }
};

TEST(Clock, SetMomentHoldsAndSystemTimeReturns) {
  ClockReset reset;
  std::time_t when = crt::local_moment(2000, 3, 5, 9, 30);
  crt::set_time(when);
  std::time_t out = 0;
  EXPECT_EQ(crt::time(&out), when);
  EXPECT_EQ(out, when);
  EXPECT_EQ(crt::time(), when) << "a stopped clock does not move";
  std::tm t{};
  localtime_r(&when, &t);
  EXPECT_EQ(t.tm_year + 1900, 2000);
  EXPECT_EQ(t.tm_mon + 1, 3);
  EXPECT_EQ(t.tm_mday, 5);
  EXPECT_EQ(t.tm_hour, 9);
  EXPECT_EQ(t.tm_min, 30);

  crt::set_time_from_system();
  std::time_t sys = std::time(nullptr);
  EXPECT_LE(std::llabs(static_cast<long long>(crt::time() - sys)), 2);
}

// Every "now" of the programs comes from crt::time(); a direct read of the system's clock
// anywhere in their sources would make a day or a seed untestable.
TEST(Clock, NoOtherReadOfTheTimeInTheSources) {
  namespace fs = std::filesystem;
  const std::regex direct(
      R"((std::time\s*\(|[^:\w.]time\s*\(\s*(nullptr|NULL|0)\s*\)|QDate::currentDate|QDateTime::current|QTime::current|gettimeofday|CLOCK_REALTIME|system_clock|GetSystemTimeAsFileTime))");
  std::vector<std::string> hits;
  for (const char* top : {"platform", "engine", "planner", "saver"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(PLOV_SOURCE_DIR) / top)) {
      if (!e.is_regular_file()) continue;
      std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      if (e.path().filename() == "crt_time.cpp") continue;
      std::ifstream in(e.path());
      std::string line;
      int n = 0;
      while (std::getline(in, line)) {
        ++n;
        if (std::regex_search(line, direct)) hits.push_back(e.path().string() + ":" + std::to_string(n) + ": " + line);
      }
    }
  }
  std::ostringstream all;
  for (const auto& h : hits) all << h << "\n";
  EXPECT_TRUE(hits.empty()) << all.str();
}

}  // namespace
