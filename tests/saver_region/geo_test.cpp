// Plane geometry: angles, folding and snapping, distances, polar offsets, lines and segments,
// and the point-list lookups.
#include <gtest/gtest.h>

#include "saver/region/saver_geo.h"

namespace {

// Checks the plane geometry helpers against small tables worked out by hand. Angles are in degrees
// from the positive x axis toward positive y, and folding and snapping reduce such an angle
// further. Line functions work on endless lines, while the segment test also asks whether the
// crossing lies within both pieces. Coordinates are whole numbers, so several results depend on
// where the fraction is cut off. Point lists end at the entry (-1, -1).
POINT P(int x, int y) { return POINT{x, y}; }

TEST(Geo, AngleTable) {
  const struct {
    POINT to;
    float angle;
  } cases[] = {{P(10, 10), 45.0f}, {P(0, 10), 90.0f}, {P(-10, 0), 180.0f}, {P(0, -10), 270.0f},
               {P(10, 0), 0.0f},   {P(-10, -10), 225.0f}, {P(10, -10), 315.0f}, {P(0, 0), 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(GeoAngle(P(0, 0), c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.y;
  EXPECT_NEAR(GeoAngle(P(5, 5), P(15, 15)), 45.0f, 1e-3f);  // from any origin
}

TEST(Geo, FoldTable) {
  // Folding gives the angle to the x axis whatever the quadrant: 225 becomes 45, 180 becomes 0 and
  // 270 becomes 90.
  const struct {
    POINT to;
    float folded;
  } cases[] = {{P(10, 10), 45.0f}, {P(-10, 10), 45.0f}, {P(-10, -10), 45.0f}, {P(10, -10), 45.0f},
               {P(0, 10), 90.0f},  {P(-10, 0), 0.0f},   {P(0, -10), 90.0f}, {P(10, 0), 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(GeoAngleFold(P(0, 0), c.to), c.folded, 1e-3f) << c.to.x << "," << c.to.y;
}

TEST(Geo, SnapTable) {
  // The bands are 45 degrees wide, but the diagonal ones answer 60, 120, 210 and 300 instead of
  // their middle. Around zero the answer is 360, not 0. An upper limit belongs to the band below
  // it, as 67.5 still gives 60, except that 22.5 already gives 60.
  const struct {
    float angle, snapped;
  } cases[] = {{0.0f, 360.0f},   {22.4f, 360.0f},  {22.5f, 60.0f},   {45.0f, 60.0f},   {67.5f, 60.0f},
               {67.6f, 90.0f},   {112.5f, 90.0f},  {112.6f, 120.0f}, {157.5f, 120.0f}, {180.0f, 180.0f},
               {202.5f, 180.0f}, {210.0f, 210.0f}, {247.5f, 210.0f}, {270.0f, 270.0f}, {292.5f, 270.0f},
               {300.0f, 300.0f}, {337.5f, 300.0f}, {337.6f, 360.0f}, {359.9f, 360.0f}};
  for (const auto& c : cases) EXPECT_EQ(GeoSnapDegrees(c.angle), c.snapped) << c.angle;
  EXPECT_EQ(GeoSnapAngle(P(0, 0), P(10, 10)), 60.0f);
  EXPECT_EQ(GeoSnapAngle(P(0, 0), P(0, -10)), 270.0f);
  EXPECT_EQ(GeoSnapAngle(P(0, 0), P(10, 1)), 360.0f);
}

TEST(Geo, DistanceAndPolarOffset) {
  EXPECT_EQ(GeoDistance(P(0, 0), P(3, 4)), 5);
  EXPECT_EQ(GeoDistance(P(0, 0), P(1, 1)), 1);  // 1.414 truncated
  EXPECT_EQ(GeoDistance(P(-2, -2), P(-2, -2)), 0);
  const struct {
    int radius;
    float angle;
    POINT at;
  } cases[] = {{10, 0.0f, P(110, 50)}, {10, 90.0f, P(100, 60)}, {10, 180.0f, P(90, 50)},
               {10, 45.0f, P(107, 57)}, {10, 270.0f, P(100, 40)}, {7, 135.0f, P(96, 54)}};
  for (const auto& c : cases) {
    // The offset is truncated toward zero before it is added: 7 at 135 degrees is (-4.95, 4.95),
    // cut to (-4, 4), which gives (96, 54). Truncating the sum instead would give 95.
    const POINT* p = GeoPolarOffset(P(100, 50), c.radius, c.angle);
    EXPECT_EQ(p->x, c.at.x) << c.angle;
    EXPECT_EQ(p->y, c.at.y) << c.angle;
  }
}

TEST(Geo, LineCoefficients) {
  float s = 9, i = 9;
  // The return value packs dx into the low 16 bits and dy into the high 16, here 4 and 8. The
  // slope is 8 / 4 = 2 and the intercept 1.
  EXPECT_EQ(GeoLineCoefficients(P(0, 1), P(4, 9), &s, &i), 4 | (8 << 16));
  EXPECT_EQ(s, 2.0f);
  EXPECT_EQ(i, 1.0f);
  const int packed = GeoLineCoefficients(P(5, 5), P(2, 1), &s, &i);  // dx -3, dy -4
  // A negative dx must be read as a signed 16-bit value: 0xFFFD is -3.
  EXPECT_EQ(packed & 0xFFFF, 0xFFFD);
  EXPECT_EQ(packed >> 16, -4);
  EXPECT_FLOAT_EQ(s, 4.0f / 3.0f);
  GeoLineCoefficients(P(3, 0), P(3, 9), &s, &i);  // vertical
  // A vertical line has no slope and gets 0 for both, the same pair as the line y = 0, so the
  // coefficients alone do not tell them apart.
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(i, 0.0f);
  EXPECT_EQ(GeoPointOnLine(P(3, 7), 2.0f, 1.0f), 1);
  EXPECT_EQ(GeoPointOnLine(P(3, 8), 2.0f, 1.0f), 0);
  EXPECT_EQ(GeoPointOnLine(P(3, 2), 0.5f, 0.6f), 1);  // 2.1 truncated
}

TEST(Geo, LineIntersectTable) {
  const struct {
    const char* name;
    POINT a1, a2, b1, b2;
    int crosses;
    POINT at;
  } cases[] = {
      {"diagonals", P(0, 0), P(10, 10), P(0, 10), P(10, 0), 1, P(5, 5)},
      {"beyond the segments", P(0, 0), P(1, 1), P(0, 10), P(1, 9), 1, P(5, 5)},
      {"vertical and horizontal", P(4, 0), P(4, 10), P(0, 6), P(10, 6), 1, P(4, 6)},
      {"horizontal and vertical", P(0, 6), P(10, 6), P(4, 0), P(4, 10), 1, P(4, 6)},
      {"vertical and sloped", P(4, 0), P(4, 10), P(0, 0), P(10, 20), 1, P(4, 8)},
      {"two verticals", P(4, 0), P(4, 10), P(6, 0), P(6, 10), 0, P(0, 0)},
      {"two horizontals", P(0, 1), P(9, 1), P(0, 3), P(9, 3), 0, P(0, 0)},
      {"parallel slopes", P(0, 0), P(2, 2), P(0, 3), P(2, 5), 0, P(0, 0)},
  };
  for (const auto& c : cases) {
    // Out starts at 99 so that the (0, 0) written for parallel lines can be told from no write at
    // all.
    POINT out{99, 99};
    EXPECT_EQ(GeoLineIntersect(c.a1, c.a2, c.b1, c.b2, &out), c.crosses) << c.name;
    EXPECT_EQ(out.x, c.at.x) << c.name;
    EXPECT_EQ(out.y, c.at.y) << c.name;
  }
}

TEST(Geo, SegmentIntersectTable) {
  const struct {
    const char* name;
    POINT a1, a2, b1, b2;
    int result;
    bool written;
    POINT at;
  } cases[] = {
      {"crossing inside both", P(0, 0), P(10, 10), P(0, 10), P(10, 0), 1, true, P(5, 5)},
      {"crossing beyond one", P(0, 0), P(2, 2), P(0, 10), P(10, 0), 0, true, P(5, 5)},
      {"reversed ends", P(10, 10), P(0, 0), P(10, 0), P(0, 10), 1, true, P(5, 5)},
      // An axis-parallel second segment has an empty box for the point test: never a crossing.
      {"horizontal second segment", P(0, 0), P(10, 10), P(0, 5), P(10, 5), 0, true, P(5, 5)},
      {"vertical second segment", P(0, 0), P(10, 10), P(5, 0), P(5, 10), 0, true, P(5, 5)},
      {"parallel", P(0, 0), P(4, 4), P(1, 0), P(5, 4), 0, false, P(0, 0)},
  };
  for (const auto& c : cases) {
    POINT out{99, 99};
    EXPECT_EQ(GeoSegmentIntersect(c.a1, c.a2, c.b1, c.b2, &out), c.result) << c.name;
    // The point is written whenever the endless lines cross, even if the result is 0; for
    // parallels it stays untouched. A caller must therefore go by the result and not by the point.
    if (c.written) {
      EXPECT_EQ(out.x, c.at.x) << c.name;
      EXPECT_EQ(out.y, c.at.y) << c.name;
    } else {
      EXPECT_EQ(out.x, 99) << c.name;
    }
    EXPECT_EQ(GeoSegmentIntersect(c.a1, c.a2, c.b1, c.b2, nullptr), c.result) << c.name;
  }
}

TEST(Geo, PointListLookups) {
  const POINT list[] = {P(10, 0), P(0, 3), P(40000, 0), P(0, 3), P(-5, 0), P(-1, -1), P(1, 1)};
  EXPECT_EQ(GeoFindPoint(P(0, 3), list, 1000), &list[1]);
  // The third argument limits how many entries are looked at, whether or not the end marker has
  // been reached.
  EXPECT_EQ(GeoFindPoint(P(0, 3), list, 1), nullptr);       // not within the first entry
  EXPECT_EQ(GeoFindPoint(P(1, 1), list, 1000), nullptr);    // past the end marker
  EXPECT_EQ(GeoFindPoint(P(-1, -1), list, 1000), nullptr);  // the marker is not an entry
  // (0, 3) is listed twice, and the first of equal distances is returned.
  EXPECT_EQ(GeoNearestPoint(P(0, 0), list, 200, 0), &list[1]);
  // The minimum of 4 rules out (0, 3) at distance 3, so (-5, 0) at 5 wins over (10, 0).
  EXPECT_EQ(GeoNearestPoint(P(0, 0), list, 200, 4), &list[4]);   // at least 4 away
  EXPECT_EQ(GeoNearestPoint(P(0, 0), list, 200, 11), nullptr);   // 40000 is never chosen
  EXPECT_EQ(GeoNearestPoint(P(0, 0), list, 1, 0), &list[0]);
  EXPECT_EQ(GeoFarthestPoint(P(0, 0), list), &list[2]);
  const POINT ties[] = {P(3, 0), P(0, 3), P(-1, -1)};
  EXPECT_EQ(GeoFarthestPoint(P(0, 0), ties), &ties[0]);
  const POINT empty[] = {P(-1, -1)};
  EXPECT_EQ(GeoFarthestPoint(P(0, 0), empty), nullptr);
  EXPECT_EQ(GeoNearestPoint(P(0, 0), empty, 10, 0), nullptr);
  EXPECT_EQ(GeoFindPoint(P(0, 0), nullptr, 10), nullptr);
}

}  // namespace
