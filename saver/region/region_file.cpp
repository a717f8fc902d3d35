// The region file: a count and 172-byte records of little-endian 32-bit fields.
#include <cstdio>
#include <cstring>

#include "saver/region/saver_region.h"
#include "saver/util/saver_le.h"
#include "saver/util/saver_util.h"
#include "win_file.h"

namespace {

// Moves the region table to and from disk, one fixed-size record at a time. Fields lists pointers
// to a record's integers in file order, and both Encode and Decode walk that list, so reading and
// writing cannot disagree on the layout. Loading replaces the global table, and saving writes what
// it currently holds.
constexpr int kFields = kRegionRecordBytes / 4;
// Fails the build if the structure gains a field or padding that the record does not have.
static_assert(sizeof(Region) == kRegionRecordBytes, "a region is its record");

// The record's fields in file order.
void Fields(Region* r, std::int32_t* out[kFields]) {
  // This order is the file format: 32 coordinates and 11 further integers fill the 43 entries, and
  // moving a line would change the meaning of existing files.
  int k = 0;
  for (POINT& p : r->points) {
    out[k++] = &p.x;
    out[k++] = &p.y;
  }
  out[k++] = &r->count;
  out[k++] = &r->reserved[0];
  out[k++] = &r->reserved[1];
  out[k++] = &r->bounds.left;
  out[k++] = &r->bounds.top;
  out[k++] = &r->bounds.right;
  out[k++] = &r->bounds.bottom;
  out[k++] = &r->kind;
  out[k++] = &r->key;
  out[k++] = &r->value1;
  out[k++] = &r->value2;
}

void Encode(const Region& region, unsigned char* bytes) {
  // Fields hands out writable pointers, so it works on a copy of the const region.
  Region r = region;
  std::int32_t* f[kFields];
  Fields(&r, f);
  for (int k = 0; k < kFields; ++k) saverle::PutInt(bytes + 4 * k, *f[k]);
}

void Decode(const unsigned char* bytes, Region* r) {
  std::int32_t* f[kFields];
  Fields(r, f);
  for (int k = 0; k < kFields; ++k) *f[k] = saverle::GetInt(bytes + 4 * k);
}

bool WriteInt(std::FILE* file, std::int32_t v) {
  unsigned char b[4];
  saverle::PutInt(b, v);
  return std::fwrite(b, 1, 4, file) == 4;
}

}  // namespace

void RegionsLoad(const char* path) {
  // Emptied first, so a null path, a file that does not open or a short header leaves no regions.
  g_Regions.count = 0;
  std::memset(&g_Regions.regions[0], 0, sizeof g_Regions.regions[0]);
  std::FILE* file = path ? win_fopen(path, "rb") : nullptr;
  if (!file) return;
  unsigned char head[4];
  if (std::fread(head, 1, 4, file) != 4) {
    std::fclose(file);
    return;
  }
  const std::int32_t stored = saverle::GetInt(head);
  int wanted = stored < 0 ? 0 : stored;
  if (wanted > kRegionTableSize) {
    LogMessage("%-15.15s :: %s holds %d regions, %d taken", "REGIONS", path, stored, kRegionTableSize);
    wanted = kRegionTableSize;
  }
  unsigned char bytes[kRegionRecordBytes];
  int n = 0;
  while (n < wanted && std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes) Decode(bytes, &g_Regions.regions[n++]);
  if (n < wanted) LogMessage("%-15.15s :: %s ends after %d of %d regions", "REGIONS", path, n, wanted);
  // Just the records read in full count: a header of 5 followed by three whole records and a
  // fragment gives 3.
  g_Regions.count = n;
  std::fclose(file);
}

void RegionsSave(const char* path) {
  std::FILE* file = path ? win_fopen(path, "wb") : nullptr;
  if (!file) return;
  WriteInt(file, g_Regions.count);
  unsigned char bytes[kRegionRecordBytes];
  for (int i = 0; i < g_Regions.count; ++i) {
    Encode(g_Regions.regions[i], bytes);
    std::fwrite(bytes, 1, sizeof bytes, file);
  }
  std::fclose(file);
}

void RegionsRewrite(const char* path, int value) {
  // Must come before the open below, because opening with "wb" empties the file. It also replaces
  // whatever the table held.
  RegionsLoad(path);
  std::FILE* file = path ? win_fopen(path, "wb") : nullptr;
  if (!file) return;
  WriteInt(file, g_Regions.count);
  unsigned char bytes[kRegionRecordBytes];
  for (int i = 0; i < g_Regions.count; ++i) {
    Encode(g_Regions.regions[i], bytes);
    std::fwrite(bytes, 1, sizeof bytes, file);
    WriteInt(file, value);
  }
  std::fclose(file);
}
