#pragma once
// The figures bench/run gathers into one table at the end: each a measure, the figure of this
// program, its anchor measured in the same run (a bare Qt program, a bare library call or the
// desktop's own programs), their ratio and the aim. A benchmark program adds its rows to the
// file PLOV_BENCH_TABLE names and prints them too.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchtable {

inline std::string Fmt(double v, const char* unit, int digits = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f %s", digits, v, unit);
  return buf;
}

// A ratio of now to its anchor; "-" where the anchor is nothing.
inline std::string Ratio(double now, double anchor) {
  if (!(anchor > 0)) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", now / anchor);
  return buf;
}

inline void Row(const std::string& measure, const std::string& now, const std::string& anchor,
                const std::string& anchorName, const std::string& ratio, const std::string& aim) {
  std::printf("  %-58s %-14s %-14s %-7s %s  (anchor: %s)\n", measure.c_str(), now.c_str(), anchor.c_str(),
              ratio.c_str(), aim.c_str(), anchorName.c_str());
  std::fflush(stdout);
  if (const char* path = std::getenv("PLOV_BENCH_TABLE")) {
    if (std::FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s\t%s\t%s\t%s\t%s\t%s\n", measure.c_str(), now.c_str(), anchor.c_str(), ratio.c_str(),
                   aim.c_str(), anchorName.c_str());
      std::fclose(f);
    }
  }
}

}  // namespace benchtable
