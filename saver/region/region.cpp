// The region table: lookups by point and key, crossings with edges, and editing records.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "saver/region/saver_geo.h"
#include "saver/region/saver_region.h"
#include "saver/util/saver_util.h"

// Keeps the regions in one global table and answers questions about them by scanning its first
// count records. Point lookups use a polygon test, edge queries hand each pair of neighbouring
// points to the line geometry, and the editing functions find a record by key and change it in
// place. Returned Region pointers lead into the table itself, so writing through them changes it,
// and a later load replaces what they show.
RegionTable g_Regions;

namespace {

// A stored count may be negative or above 16; every loop over a region's points goes through this
// so as not to leave the array.
int Count(const Region* r) { return std::clamp(r->count, 0, kRegionPoints); }

bool Contains(const Region* r, POINT p) { return PointInPolygon(r->points, Count(r), p.x, p.y) == 1; }

Region* FirstOfKind(int kind, POINT p) {
  // Where regions of a kind overlap, the one earlier in the table is returned.
  for (int i = 0; i < g_Regions.count; ++i)
    if (g_Regions.regions[i].kind == kind && Contains(&g_Regions.regions[i], p)) return &g_Regions.regions[i];
  return nullptr;
}

// The next free record, or NULL (logged) when all 100 are in use.
Region* Append(int key) {
  if (g_Regions.count >= kRegionTableSize) {
    LogMessage("%-15.15s :: table full (%d records), region %d not kept", "REGIONS", kRegionTableSize, key);
    return nullptr;
  }
  Region* r = &g_Regions.regions[g_Regions.count++];
  // The slot may still hold a record from before the last load, since loading resets the count but
  // does not clear the whole table.
  std::memset(r, 0, sizeof *r);
  return r;
}

}  // namespace

int PointInPolygon(const POINT* points, int count, int x, int y) {
  if (!points || count <= 0) return 0;
  count = std::min(count, kRegionPoints);
  int inside = 0;
  // j trails i by one, so the first pair is the closing edge from the last point to the first.
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const POINT& a = points[i];
    const POINT& b = points[j];
    // An edge counts when exactly one of its ends lies below y. That skips horizontal edges, which
    // keeps the division below from dividing by zero, and counts a vertex shared by two edges
    // consistently.
    if ((a.y > y) == (b.y > y)) continue;
    // Wide enough for any coordinates a file may hold.
    using Wide = __int128;
    // Multiplying before dividing keeps the precision: from (0,0) to (10,10) at y = 4 the edge is
    // at 0 + 10 * 4 / 10 = 4, so x = 3 flips the result and x = 4 does not.
    const Wide edgeX = Wide{a.x} + (Wide{b.x} - a.x) * (Wide{y} - a.y) / (Wide{b.y} - a.y);
    if (x < edgeX) inside = !inside;
  }
  return inside;
}

Region* RegionAt(POINT p) { return FirstOfKind(REGION_WALKABLE, p); }
Region* RegionAtKind2(POINT p) { return FirstOfKind(REGION_KIND2, p); }
Region* RegionAtKind3(POINT p) { return FirstOfKind(REGION_KIND3, p); }

int RegionKeyContains(int key, POINT p) {
  for (int i = 0; i < g_Regions.count; ++i)
    if (g_Regions.regions[i].key == key && Contains(&g_Regions.regions[i], p)) return 1;
  return 0;
}

int RegionNearestCrossing(const Region* region, POINT p1, POINT p2, POINT* out) {
  POINT best = {-1, -1};
  int bestDistance = 32000;
  const int n = region ? Count(region) : 0;
  for (int i = 0; i < n; ++i) {
    POINT c;
    // The modulo joins the last point to the first; with no points the loop does not run, so n is
    // never 0 here.
    if (!GeoLineIntersect(p1, p2, region->points[i], region->points[(i + 1) % n], &c)) continue;
    const int d = GeoDistance(p1, c);
    // Of two crossings equally far away, the one on the earlier edge stays.
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  if (out) *out = best;
  return bestDistance < 32000 ? 1 : 0;
}

int PointOnRegionEdge(const Region* region, POINT p) {
  if (!region) return 0;
  const int n = Count(region);
  for (int i = 0; i < n; ++i) {
    float slope, intercept;
    // Each edge is taken as its whole line, so its end points do not limit the match.
    GeoLineCoefficients(region->points[i], region->points[(i + 1) % n], &slope, &intercept);
    if (GeoPointOnLine(p, slope, intercept)) return 1;
  }
  return 0;
}

POINT* RegionEdgeCrossing(const Region* region, POINT p1, POINT p2, POINT* edgeStart, POINT* edgeEnd) {
  static POINT crossing;
  if (!region) return nullptr;
  const int n = Count(region);
  // Edges are tried in stored order, so the result is not necessarily the crossing nearest p1;
  // RegionNearestCrossing compares distances.
  for (int i = 0; i < n; ++i) {
    const POINT a = region->points[i], b = region->points[(i + 1) % n];
    POINT c;
    if (GeoSegmentIntersect(p1, p2, a, b, &c)) {
      crossing = c;
      if (edgeStart) *edgeStart = a;
      if (edgeEnd) *edgeEnd = b;
      return &crossing;
    }
  }
  return nullptr;
}

namespace {
// Widened before subtracting so that extreme coordinates do not overflow.
std::int64_t Gap(int a, int b) { return std::llabs(std::int64_t{a} - b); }
}  // namespace

int RegionNearerTopBottom(const Region* region, POINT p) {
  // A tie answers 'B', and a tie in the left-right version answers 'R'.
  return Gap(p.y, region->bounds.top) < Gap(p.y, region->bounds.bottom) ? 'T' : 'B';
}

int RegionNearerLeftRight(const Region* region, POINT p) {
  return Gap(p.x, region->bounds.left) < Gap(p.x, region->bounds.right) ? 'L' : 'R';
}

void RegionHistoryPush(RegionHistory* history, const Region* region) {
  if (!history) return;
  // The index comes from pointer subtraction, so region must point into g_Regions and not at a
  // copy.
  const int index = region ? static_cast<int>(region - g_Regions.regions) : -1;
  if (index == history->current) {
    ++history->frames;
    return;
  }
  history->previous = history->current;
  history->current = index;
  // The call that enters a region counts 0, and each repeat adds 1: going from 2 to 4 gives
  // previous 2, current 4, frames 0.
  history->frames = 0;
}

Region* RegionFind(int key) {
  const int i = RegionIndex(key);
  return i < 0 ? nullptr : &g_Regions.regions[i];
}

int RegionIndex(int key) {
  for (int i = 0; i < g_Regions.count; ++i)
    if (g_Regions.regions[i].key == key) return i;
  return -1;
}

void RegionStore(const Region* record) {
  if (!record) return;
  Region* r = RegionFind(record->key);
  if (!r) r = Append(record->key);
  // Copies the whole record, including the key that Append leaves at 0.
  if (r) *r = *record;
}

void RegionDefine(const POINT* points, int n, int kind, int key, int value1, int value2) {
  Region* r = RegionFind(key);
  if (!r) r = Append(key);
  if (!r) return;
  n = std::clamp(n, 0, kRegionPoints);
  // With null points the record keeps the points it had, or zeros when new, while the count still
  // changes.
  if (points) std::memcpy(r->points, points, sizeof(POINT) * static_cast<std::size_t>(n));
  r->count = n;
  r->kind = kind;
  r->key = key;
  r->value1 = value1;
  r->value2 = value2;
}

void RegionPlace(int key, const POINT* points, POINT offset) {
  Region* r = RegionFind(key);
  if (!r || !points) return;
  // Reads as many points as the region already has, so the caller's array must be at least that
  // long; the old positions are replaced, not shifted.
  for (int i = 0; i < Count(r); ++i) r->points[i] = POINT{points[i].x + offset.x, points[i].y + offset.y};
}

void RegionSetPoints(int key, const POINT* points) { RegionPlace(key, points, POINT{0, 0}); }

void RegionMove(int key, int dx, int dy) {
  Region* r = RegionFind(key);
  if (!r) return;
  for (int i = 0; i < Count(r); ++i) {
    r->points[i].x += dx;
    r->points[i].y += dy;
  }
}
