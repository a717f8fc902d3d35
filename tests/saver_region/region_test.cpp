// The region table: point-in-polygon, lookups by point and key, crossings with edges, the
// history, editing records up to the table's 100, and the region file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "saver/region/saver_region.h"
#include "saver/util/saver_le.h"
#include "tests/support/temp_install.h"

namespace {

// Tests the global region table through its lookups, edits and file functions. Records are defined
// or stored by key, found again by key, index or the point they contain, and limited to 16 points
// each and 100 in the table. Saving writes a count followed by records of 172 bytes, and loading
// replaces the table with what the file yields. Refused or shortened data shows in the log, which
// the tests read back. The fixture zeroes the table around each of its tests, because it is shared
// by the whole process.
POINT P(int x, int y) { return POINT{x, y}; }

const POINT kSquare[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};

class RegionTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(&g_Regions, 0, sizeof g_Regions); }
  void TearDown() override { std::memset(&g_Regions, 0, sizeof g_Regions); }
  std::string Log() { return inst_.read("message.txt"); }
  TempInstall inst_;
};

TEST(PointInPolygon, Table) {
  const POINT triangle[] = {P(0, 0), P(20, 0), P(10, 20)};
  const POINT ell[] = {P(0, 0), P(10, 0), P(10, 5), P(5, 5), P(5, 10), P(0, 10)};  // concave
  const struct {
    const char* name;
    const POINT* pts;
    int n, x, y, inside;
  } cases[] = {
      {"square centre", kSquare, 4, 5, 5, 1},   {"square right edge", kSquare, 4, 10, 5, 0},
      {"square bottom edge", kSquare, 4, 5, 10, 0}, {"square left edge", kSquare, 4, 0, 5, 1},
      {"square top edge", kSquare, 4, 5, 0, 1},  {"outside", kSquare, 4, 15, 5, 0},
      {"triangle inside", triangle, 3, 10, 5, 1}, {"triangle outside its slope", triangle, 3, 2, 15, 0},
      {"concave notch", ell, 6, 8, 8, 0},         {"concave arm", ell, 6, 2, 8, 1},
      {"no points", kSquare, 0, 5, 5, 0},          {"one point", kSquare, 1, 0, 0, 0},
      {"two points", kSquare, 2, 5, 0, 0},
  };
  // The left and top edges belong to the polygon, the right and bottom ones do not, so two squares
  // side by side do not both claim a point on their common edge. Fewer than three points enclose
  // nothing.
  for (const auto& c : cases) EXPECT_EQ(PointInPolygon(c.pts, c.n, c.x, c.y), c.inside) << c.name;
  EXPECT_EQ(PointInPolygon(nullptr, 4, 1, 1), 0);
}

TEST_F(RegionTest, LookupsByPointKindAndKey) {
  const POINT far[] = {P(100, 100), P(200, 100), P(200, 200), P(100, 200)};
  // Regions 7 and 8 share one polygon, so only their kind decides which of the two a lookup
  // returns.
  RegionDefine(kSquare, 4, REGION_KIND2, 7, 0, 0);
  RegionDefine(kSquare, 4, REGION_WALKABLE, 8, 11, 12);
  RegionDefine(far, 4, REGION_WALKABLE, 9, 0, 0);
  RegionDefine(far, 4, REGION_KIND3, 10, 0, 0);
  EXPECT_EQ(g_Regions.count, 4);
  EXPECT_EQ(RegionAt(P(5, 5)), RegionFind(8));  // the first walkable one, kind 2 is skipped
  EXPECT_EQ(RegionAt(P(150, 150)), RegionFind(9));
  EXPECT_EQ(RegionAt(P(50, 50)), nullptr);
  EXPECT_EQ(RegionAtKind2(P(5, 5)), RegionFind(7));
  EXPECT_EQ(RegionAtKind2(P(150, 150)), nullptr);
  EXPECT_EQ(RegionAtKind3(P(150, 150)), RegionFind(10));
  EXPECT_EQ(RegionKeyContains(9, P(150, 150)), 1);
  EXPECT_EQ(RegionKeyContains(9, P(5, 5)), 0);
  EXPECT_EQ(RegionKeyContains(99, P(5, 5)), 0);
  // The index is the position in the table, not the key: key 9 was defined third.
  EXPECT_EQ(RegionIndex(9), 2);
  EXPECT_EQ(RegionIndex(99), -1);
  EXPECT_EQ(RegionFind(99), nullptr);
  const Region* r = RegionFind(8);
  EXPECT_EQ(r->count, 4);
  EXPECT_EQ(r->value1, 11);
  EXPECT_EQ(r->value2, 12);
  // Defining a key again replaces its record in place.
  RegionDefine(far, 3, REGION_KIND2, 8, 1, 2);
  // The record keeps its place, so indexes already handed out, such as those in a history, still
  // mean the same key.
  EXPECT_EQ(g_Regions.count, 4);
  EXPECT_EQ(RegionIndex(8), 1);
  EXPECT_EQ(RegionFind(8)->count, 3);
  EXPECT_EQ(RegionFind(8)->kind, REGION_KIND2);
}

TEST_F(RegionTest, MovingAndPlacingPoints) {
  RegionDefine(kSquare, 4, REGION_WALKABLE, 1, 0, 0);
  RegionMove(1, 5, -2);
  // Point 2 was (10, 10); adding (5, -2) gives (15, 8).
  EXPECT_EQ(RegionFind(1)->points[2].x, 15);
  EXPECT_EQ(RegionFind(1)->points[2].y, 8);
  const POINT other[] = {P(1, 1), P(2, 2), P(3, 3), P(4, 4), P(5, 5)};
  RegionPlace(1, other, P(100, 0));
  // Placing replaces the points with the given shape plus the offset and does not add to the old
  // ones: (4, 4) + (100, 0) = (104, 4).
  EXPECT_EQ(RegionFind(1)->points[3].x, 104);
  EXPECT_EQ(RegionFind(1)->points[3].y, 4);
  RegionSetPoints(1, other);
  EXPECT_EQ(RegionFind(1)->points[0].x, 1);
  EXPECT_EQ(RegionFind(1)->points[4].x, 0);  // only its count of points
  RegionMove(2, 1, 1);  // no such key: nothing
  // More than 16 points are cut to 16.
  std::vector<POINT> many(40, P(3, 3));
  RegionDefine(many.data(), 40, REGION_WALKABLE, 2, 0, 0);
  EXPECT_EQ(RegionFind(2)->count, 16);
}

TEST_F(RegionTest, TheTableHoldsOneHundredAndSaysSo) {
  for (int k = 0; k < 100; ++k) RegionDefine(kSquare, 4, REGION_WALKABLE, k, 0, 0);
  EXPECT_EQ(g_Regions.count, 100);
  // The copy covers the whole table, so a write into any record would show in the comparison, not
  // just a changed count.
  const RegionTable before = g_Regions;
  RegionDefine(kSquare, 4, REGION_WALKABLE, 500, 0, 0);
  Region extra{};
  extra.key = 501;
  // A record can enter by RegionDefine or by RegionStore; both must refuse a new key once the
  // table is full.
  RegionStore(&extra);
  EXPECT_EQ(g_Regions.count, 100);
  EXPECT_EQ(std::memcmp(&before, &g_Regions, sizeof before), 0);  // nothing written anywhere
  EXPECT_EQ(RegionFind(500), nullptr);
  const std::string log = Log();
  EXPECT_NE(log.find("REGIONS         :: table full (100 records), region 500 not kept\n"), std::string::npos) << log;
  EXPECT_NE(log.find("region 501 not kept"), std::string::npos);
  // Storing a key that is there still works.
  Region again = g_Regions.regions[40];
  again.kind = 3;
  // Key 40 is found at index 40, so its record is overwritten and no free place is needed.
  RegionStore(&again);
  EXPECT_EQ(g_Regions.regions[40].kind, 3);
}

TEST_F(RegionTest, CrossingsWithEdges) {
  RegionDefine(kSquare, 4, REGION_WALKABLE, 1, 0, 0);
  const Region* sq = RegionFind(1);
  POINT out;
  // The horizontal line y = 5 from the left meets the left edge first.
  EXPECT_EQ(RegionNearestCrossing(sq, P(-20, 5), P(-10, 5), &out), 1);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 5);
  // The two points only fix a line: this piece ends at x = 20 and does not touch the square. The
  // line meets x = 0 and x = 10, and the crossing nearer to the given points is returned.
  EXPECT_EQ(RegionNearestCrossing(sq, P(30, 5), P(20, 5), &out), 1);
  EXPECT_EQ(out.x, 10);
  // No edge line crosses: a defined none.
  RegionDefine(kSquare, 0, REGION_WALKABLE, 2, 0, 0);
  // Out is preset so that the (-1, -1) for no crossing is known to be written by the call.
  out = P(7, 7);
  EXPECT_EQ(RegionNearestCrossing(RegionFind(2), P(0, 0), P(5, 5), &out), 0);
  EXPECT_EQ(out.x, -1);
  EXPECT_EQ(out.y, -1);
  const POINT flat[] = {P(0, 0), P(10, 0)};
  RegionDefine(flat, 2, REGION_WALKABLE, 3, 0, 0);
  EXPECT_EQ(RegionNearestCrossing(RegionFind(3), P(0, 5), P(9, 5), &out), 0);  // parallel to both
  EXPECT_EQ(RegionNearestCrossing(nullptr, P(0, 5), P(9, 5), &out), 0);

  EXPECT_EQ(PointOnRegionEdge(sq, P(4, 0)), 1);  // on the top edge's line
  EXPECT_EQ(PointOnRegionEdge(sq, P(40, 0)), 1);  // the line, not the segment
  EXPECT_EQ(PointOnRegionEdge(sq, P(4, 4)), 0);
  EXPECT_EQ(PointOnRegionEdge(nullptr, P(4, 0)), 0);

  // The square's edges are axis-parallel, so their segments never report a crossing.
  POINT a, b;
  EXPECT_EQ(RegionEdgeCrossing(sq, P(-5, 5), P(15, 5), &a, &b), nullptr);
  const POINT diamond[] = {P(10, 0), P(20, 10), P(10, 20), P(0, 10)};
  RegionDefine(diamond, 4, REGION_WALKABLE, 4, 0, 0);
  // The line also meets the last edge at (5, 5), nearer to its start, but the edges are tried in
  // their stored order and the first one crossed is returned. The edge from (20, 10) to (10, 20)
  // is x + y = 30, which meets x = y at 15; a and b receive its ends.
  const POINT* c = RegionEdgeCrossing(RegionFind(4), P(0, 0), P(20, 20), &a, &b);
  ASSERT_NE(c, nullptr);  // the first edge is parallel; the second, (20, 10)-(10, 20), is met
  EXPECT_EQ(c->x, 15);
  EXPECT_EQ(c->y, 15);
  EXPECT_EQ(a.x, 20);
  EXPECT_EQ(a.y, 10);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 20);
}

TEST_F(RegionTest, NearerBoundsAndHistory) {
  Region r{};
  r.bounds = RECT{0, 0, 100, 50};
  // The answer comes from the stored bounds alone, since this region has no points: y = 10 is 10
  // from the top and 40 from the bottom.
  EXPECT_EQ(RegionNearerTopBottom(&r, P(0, 10)), 'T');
  EXPECT_EQ(RegionNearerTopBottom(&r, P(0, 25)), 'B');  // a tie is not nearer the top
  EXPECT_EQ(RegionNearerTopBottom(&r, P(0, 40)), 'B');
  EXPECT_EQ(RegionNearerLeftRight(&r, P(10, 0)), 'L');
  EXPECT_EQ(RegionNearerLeftRight(&r, P(90, 0)), 'R');
  RegionDefine(kSquare, 4, REGION_WALKABLE, 1, 0, 0);
  RegionDefine(kSquare, 4, REGION_WALKABLE, 2, 0, 0);
  // The history holds table indexes, not keys, and -1 stands for no region.
  RegionHistory h{-1, -1, 0};
  RegionHistoryPush(&h, RegionFind(1));
  EXPECT_EQ(h.previous, -1);
  EXPECT_EQ(h.current, 0);
  EXPECT_EQ(h.frames, 0);
  RegionHistoryPush(&h, RegionFind(1));
  RegionHistoryPush(&h, RegionFind(1));
  // The push that changes the region sets the count to 0; each repeat adds one, so three pushes of
  // one region give 2.
  EXPECT_EQ(h.frames, 2);
  RegionHistoryPush(&h, RegionFind(2));
  EXPECT_EQ(h.previous, 0);
  EXPECT_EQ(h.current, 1);
  EXPECT_EQ(h.frames, 0);
  RegionHistoryPush(&h, nullptr);
  // Leaving all regions counts as a change too: the old index moves to previous and current
  // becomes -1.
  EXPECT_EQ(h.previous, 1);
  EXPECT_EQ(h.current, -1);
}

// ------------------------------------------------------------------ the file

std::string Int(std::int32_t v) {
  unsigned char b[4];
  saverle::PutInt(b, v);
  // The length is passed because small numbers contain zero bytes, at which a plain C string would
  // end.
  return std::string(reinterpret_cast<char*>(b), 4);
}

// A record as the file stores it: points, count, reserved, bounds, kind, key, values.
std::string Record(int key, int count, int kind = REGION_WALKABLE, int firstX = 0) {
  std::string s;
  // All 16 places are written, zeros after the fourth, whatever count says. The tests can thus
  // store a count that does not match the points.
  for (int i = 0; i < 16; ++i) s += Int(i < 4 ? kSquare[i].x + firstX : 0) + Int(i < 4 ? kSquare[i].y : 0);
  // The points take 16 · 8 = 128 bytes and these 11 fields 44 more, which makes 172. Count
  // therefore lies at offset 128, the bounds at 140, kind at 156 and key at 160.
  s += Int(count) + Int(0) + Int(0) + Int(0) + Int(0) + Int(10) + Int(10) + Int(kind) + Int(key) + Int(5) + Int(6);
  return s;
}

TEST_F(RegionTest, FileRoundTripIsLittleEndianField) {
  // The four bytes of this key all differ, so any other byte order in the file would be noticed.
  RegionDefine(kSquare, 4, REGION_WALKABLE, 0x01020304, -7, 8);
  RegionDefine(kSquare, 3, REGION_KIND3, 9, 0, 0);
  g_Regions.regions[0].bounds = RECT{1, 2, 3, 4};
  RegionsSave("regions.dat");
  const std::string bytes = inst_.read("regions.dat");
  ASSERT_EQ(bytes.size(), 4u + 2 * 172);
  EXPECT_EQ(bytes.substr(0, 4), Int(2));
  // Offsets are 4 for the leading count plus the place in the record; a point takes 8 bytes, so
  // point 1 starts at 8.
  EXPECT_EQ(bytes.substr(4 + 8, 4), Int(10));      // point 1 x
  EXPECT_EQ(bytes.substr(4 + 128, 4), Int(4));     // count
  EXPECT_EQ(bytes.substr(4 + 140, 4), Int(1));     // bounds left
  EXPECT_EQ(bytes.substr(4 + 156, 4), Int(1));     // kind
  EXPECT_EQ(bytes.substr(4 + 160, 4), std::string("\x04\x03\x02\x01", 4));  // key
  EXPECT_EQ(bytes.substr(4 + 164, 4), Int(-7));
  const RegionTable saved = g_Regions;
  // Without clearing the table first, a load that did nothing would pass the comparison below.
  std::memset(&g_Regions, 0, sizeof g_Regions);
  RegionsLoad("regions.dat");
  EXPECT_EQ(g_Regions.count, 2);
  EXPECT_EQ(std::memcmp(g_Regions.regions, saved.regions, 2 * sizeof(Region)), 0);
}

// A record whose four points are given.
std::string RecordAt(const POINT (&pts)[4]) {
  std::string s;
  for (int i = 0; i < 16; ++i) s += Int(i < 4 ? pts[i].x : 0) + Int(i < 4 ? pts[i].y : 0);
  // The bounds run from the smallest to the largest int, so right minus left does not fit into an
  // int.
  s += Int(4) + Int(0) + Int(0) + Int(INT32_MIN) + Int(INT32_MAX) + Int(INT32_MAX) + Int(INT32_MIN) + Int(1) + Int(1) + Int(0) + Int(0);
  return s;
}

TEST_F(RegionTest, BadFilesTable) {
  // Differences between these corners do not fit into an int either, which puts the edge and
  // containment arithmetic to the test.
  const POINT huge[4] = {P(INT32_MIN, INT32_MIN), P(INT32_MAX, INT32_MIN + 1), P(INT32_MAX - 1, INT32_MAX), P(INT32_MIN + 7, 3)};
  std::string many = Int(120);
  for (int k = 0; k < 120; ++k) many += Record(k, 4);
  // The count after loading is the number of complete records present, at most the file's own
  // count and at most 100. A file that claims 3 but breaks off 90 bytes into the third record
  // gives 2.
  const struct {
    const char* name;
    std::string content;
    int count;
    const char* logged;
  } cases[] = {
      {"empty", "", 0, nullptr},
      {"shorter than its count", std::string("\x02\x00", 2), 0, nullptr},
      {"count of none", Int(0) + Record(1, 4), 0, nullptr},
      {"negative count", Int(-3) + Record(1, 4), 0, nullptr},
      {"records cut short", Int(3) + Record(1, 4) + Record(2, 4) + Record(3, 4).substr(0, 90), 2, "ends after 2 of 3 regions"},
      {"more than 100", many, 100, "holds 120 regions, 100 taken"},
      {"count far too high", Int(0x7FFFFFFF) + Record(1, 4), 1, "holds 2147483647 regions, 100 taken"},
      {"polygons of 0 points", Int(2) + Record(1, 0) + Record(2, 0), 2, nullptr},
      {"more points than a region holds", Int(1) + Record(1, 4000), 1, nullptr},
      {"trailing bytes", Int(1) + Record(1, 4) + "junk", 1, nullptr},
      {"coordinates at the ends of the int range", Int(1) + RecordAt(huge), 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filling the table with a pattern makes sure that the count comes from the load and not from
    // a table that was already zero.
    std::memset(&g_Regions, 0x5A, sizeof g_Regions);
    inst_.write("bad.dat", c.content);
    // The log is removed so that a message from an earlier row cannot satisfy this one.
    std::remove(inst_.path("message.txt").c_str());
    RegionsLoad("bad.dat");
    EXPECT_EQ(g_Regions.count, c.count);
    if (c.logged) {
      EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    }
    // Whatever it held, the table answers lookups.
    RegionAt(P(5, 5));
    // The results are ignored here; what matters is that the calls return for any stored counts
    // and coordinates, also with null output pointers.
    RegionNearestCrossing(&g_Regions.regions[0], P(-5, 5), P(0, 5), nullptr);
    PointOnRegionEdge(&g_Regions.regions[0], P(3, 0));
    RegionEdgeCrossing(&g_Regions.regions[0], P(-5, 5), P(20, 7), nullptr, nullptr);
    RegionNearerTopBottom(&g_Regions.regions[0], P(INT32_MAX, INT32_MIN));
    RegionNearerLeftRight(&g_Regions.regions[0], P(INT32_MIN, INT32_MAX));
  }
  // Polygons of 0 points hold nothing; a count above 16 uses the 16 stored points.
  inst_.write("zero.dat", Int(1) + Record(1, 0));
  RegionsLoad("zero.dat");
  EXPECT_EQ(RegionAt(P(5, 5)), nullptr);
  inst_.write("big.dat", Int(1) + Record(1, 4000));
  RegionsLoad("big.dat");
  EXPECT_NE(RegionAt(P(5, 5)), nullptr);  // the 16 stored points: the square, then its corner again
  // The twelve unused points are all (0, 0), so they add only edges of no length and the area
  // stays that of the square.
  EXPECT_EQ(RegionAt(P(15, 5)), nullptr);
  // A file that does not open leaves the table empty and its first record cleared.
  RegionDefine(kSquare, 4, REGION_WALKABLE, 1, 0, 0);
  RegionsLoad("missing.dat");
  // One region was defined just before, so the 0 shows that a failed open discards the old table
  // and does not keep it.
  EXPECT_EQ(g_Regions.count, 0);
  EXPECT_EQ(g_Regions.regions[0].key, 0);
}

TEST_F(RegionTest, RewriteAddsAValueAfterEveryRecord) {
  inst_.write("r.dat", Int(2) + Record(1, 4) + Record(2, 3));
  // The file is rewritten under its own name: each record grows from 172 to 176 bytes while the
  // count in front stays 2. The second record therefore starts at 4 + 176 = 180.
  RegionsRewrite("r.dat", 0x11223344);
  const std::string bytes = inst_.read("r.dat");
  ASSERT_EQ(bytes.size(), 4u + 2 * 176);
  EXPECT_EQ(bytes.substr(0, 4), Int(2));
  EXPECT_EQ(bytes.substr(4, 172), Record(1, 4));
  EXPECT_EQ(bytes.substr(4 + 172, 4), Int(0x11223344));
  EXPECT_EQ(bytes.substr(4 + 176, 172), Record(2, 3));
  EXPECT_EQ(bytes.substr(4 + 176 + 172, 4), Int(0x11223344));
}

}  // namespace
