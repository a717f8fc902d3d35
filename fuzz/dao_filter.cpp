// The find filters' parser over a table like the planner's: any text gives bound SQL or the
// engine's error, never a crash, however deep or long.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/dao/dao_core.h"

namespace {

dao::Table MakeTable() {
  dao::Table t;
  t.name = "Address";
  for (const char* n : {"ID", "SortValu ", "StartDate", "TaskIden", "Posi"})
    t.columns.push_back({n, std::string(n) == "Posi" ? dao::ColType::BigInt : dao::ColType::Long});
  for (const char* n : {"First Name", "Last Name", "Entry Preview"}) t.columns.push_back({n, dao::ColType::Text});
  t.columns.push_back({"Score", dao::ColType::Double});
  t.rowidAlias = 0;
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const dao::Table table = MakeTable();
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    dao::Filter f = dao::parseFilter(text, table);
    // Every value is bound: one placeholder per value, and nothing of the text spliced in.
    size_t marks = 0;
    for (char c : f.where) marks += c == '?';
    if (marks != f.binds.size()) std::abort();
  } catch (const dao::Error&) {
  }
  return 0;
}
