// Region files: whatever the bytes, loading keeps the table within its 100 records, and every
// lookup over what was loaded stays inside the records.
#include <cstring>

#include "fuzz/fuzz_file.h"
#include "saver/region/saver_geo.h"
#include "saver/region/saver_region.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string& path = fuzzfile::Path("plov-regions");
  if (!fuzzfile::Write(path, data, size)) return 0;
  RegionsLoad(path.c_str());
  if (g_Regions.count < 0 || g_Regions.count > kRegionTableSize) __builtin_trap();
  for (int i = 0; i < g_Regions.count; ++i) {
    const Region* r = &g_Regions.regions[i];
    const POINT p = {r->bounds.left, r->bounds.top}, q = {r->bounds.right, r->bounds.bottom};
    POINT out;
    RegionNearestCrossing(r, p, q, &out);
    PointOnRegionEdge(r, p);
    RegionEdgeCrossing(r, p, q, nullptr, nullptr);
    RegionKeyContains(r->key, q);
  }
  RegionAt(POINT{10, 10});
  RegionAtKind2(POINT{0, 0});
  RegionAtKind3(POINT{-5, 300});
  return 0;
}
