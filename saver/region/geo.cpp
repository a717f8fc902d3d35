// Plane geometry on integer points.
#include <cmath>
#include <cstdint>

#include "saver/region/saver_geo.h"
#include "saver/util/saver_util.h"
#include "windows.h"

namespace {

// Computes lines, crossings, distances and angles on integer points, working in float and
// returning to int through one clamping conversion. Coordinate differences are taken in 64 bits
// first, so far-apart points do not overflow. The segment test builds on the line crossing, which
// builds on slope and intercept; the list searches build on the distance. Point lists end at (-1,
// -1), so that point cannot be an entry.
bool IsEnd(const POINT& p) { return p.x == -1 && p.y == -1; }

// A difference of coordinates, which may leave the int range for points from a file.
std::int64_t Diff(int a, int b) { return std::int64_t{a} - b; }

// Truncated toward zero like a cast, held to the int range (and NaN to 0) for points from a
// file.
int Truncate(float v) {
  // NaN is the one value unequal to itself, and it would pass both range tests below.
  if (!(v == v)) return 0;
  // This is the largest float below 2^31; the next one up no longer fits an int, and casting it
  // would be undefined.
  if (v >= 2147483520.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(v);
}

float DistanceF(POINT a, POINT b) {
  const float dx = static_cast<float>(Diff(b.x, a.x)), dy = static_cast<float>(Diff(b.y, a.y));
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

int GeoLineCoefficients(POINT p1, POINT p2, float* slope, float* intercept) {
  const std::int64_t dx = Diff(p2.x, p1.x), dy = Diff(p2.y, p1.y);
  float s = 0.0f, i = 0.0f;
  if (dx != 0) {
    s = static_cast<float>(dy) / static_cast<float>(dx);
    i = static_cast<float>(p1.y) - static_cast<float>(p1.x) * s;
  }
  if (slope) *slope = s;
  if (intercept) *intercept = i;
  // For example dx 3 and dy 2 give 0x00020003; a negative dx keeps just its low 16 bits and does
  // not spill into dy.
  return static_cast<int>((static_cast<std::uint32_t>(dx) & 0xFFFFu) | (static_cast<std::uint32_t>(dy) << 16));
}

int GeoLineIntersect(POINT a1, POINT a2, POINT b1, POINT b2, POINT* out) {
  float sa, ia, sb, ib;
  GeoLineCoefficients(a1, a2, &sa, &ia);
  GeoLineCoefficients(b1, b2, &sb, &ib);
  const std::int64_t adx = Diff(a2.x, a1.x), ady = Diff(a2.y, a1.y), bdx = Diff(b2.x, b1.x), bdy = Diff(b2.y, b1.y);
  POINT p = {0, 0};
  // Slope 0 stands for both vertical and horizontal lines, so equal slopes alone would call a
  // vertical and a horizontal parallel; the two bracketed tests exempt that pair.
  if ((adx != 0 || bdy != 0) && (bdx != 0 || ady != 0) && sa == sb) {
    if (out) *out = p;
    return 0;
  }
  const bool aVertical = adx == 0, bVertical = bdx == 0, aHorizontal = ady == 0, bHorizontal = bdy == 0;
  // The lines (0,0)-(10,10) and (0,10)-(10,0) have slopes 1 and -1 and intercepts 0 and 10, so x
  // is (10 - 0) / (1 + 1) = 5 and y below also becomes 5.
  if (aVertical) p.x = a1.x;
  else if (!bVertical) p.x = Truncate((ib - ia) / (sa - sb));
  else p.x = b1.x;
  if (aHorizontal) {
    p.y = a1.y;
  } else if (!bHorizontal) {
    // A vertical line has no usable slope, so y then comes from the other line.
    const float s = aVertical ? sb : sa, i = aVertical ? ib : ia;
    p.y = Truncate(static_cast<float>(p.x) * s + i);
  } else {
    p.y = b1.y;
  }
  if (out) *out = p;
  return 1;
}

int GeoSegmentIntersect(POINT a1, POINT a2, POINT b1, POINT b2, POINT* out) {
  POINT p;
  if (!GeoLineIntersect(a1, a2, b1, b2, &p)) return 0;
  if (out) *out = p;
  RECT ra = {a1.x, a1.y, a2.x, a2.y}, rb = {b1.x, b1.y, b2.x, b2.y}, both;
  // Segments may run in either direction, but PtInRect needs left and top to be the smaller
  // values.
  RectNormalize(&ra);
  RectNormalize(&rb);
  return PtInRect(&ra, p) && PtInRect(&rb, p) && IntersectRect(&both, &ra, &rb) ? 1 : 0;
}

int GeoPointOnLine(POINT p, float slope, float intercept) {
  // Just one y per x matches: with slope 3 and intercept 0, x = 1 accepts y = 3 and not 4.
  return p.y == Truncate(static_cast<float>(p.x) * slope + intercept) ? 1 : 0;
}

int GeoDistance(POINT p1, POINT p2) { return Truncate(DistanceF(p1, p2)); }

float GeoAngle(POINT p1, POINT p2) {
  float a = std::atan2(static_cast<float>(Diff(p2.y, p1.y)), static_cast<float>(Diff(p2.x, p1.x))) * 57.29579f;
  // atan2 answers from -180 to 180; a point straight up gives -90, which becomes 270.
  if (a < 0.0f) a += 360.0f;
  return a;
}

float GeoAngleFold(POINT p1, POINT p2) {
  const float a = GeoAngle(p1, p2);
  // Neighbouring cases agree at their shared ends, so their order does not matter there: 200 folds
  // to 20 and 300 to 60.
  if (a >= 90.0f && a <= 180.0f) return 180.0f - a;
  if (a >= 180.0f && a <= 270.0f) return a - 180.0f;
  if (a >= 270.0f && a <= 360.0f) return 360.0f - a;
  return a;
}

float GeoSnapDegrees(float a) {
  static const struct {
    float from, to, snapped;
  } steps[] = {{22.5f, 67.5f, 60.0f},    {67.5f, 112.5f, 90.0f},  {112.5f, 157.5f, 120.0f}, {157.5f, 202.5f, 180.0f},
               {202.5f, 247.5f, 210.0f}, {247.5f, 292.5f, 270.0f}, {292.5f, 337.5f, 300.0f}};
  for (const auto& s : steps)
    if (a >= s.from && a <= s.to) return s.snapped;
  // Angles on both sides of the positive x axis end here: 10 and 350 both give 360, not 0.
  return 360.0f;
}

float GeoSnapAngle(POINT p1, POINT p2) {
  const float a = GeoAngle(p1, p2);
  const float snapped = GeoSnapDegrees(a);
  if (g_hEngineDC) {
    DrawTextFmt(g_hEngineDC, 0, 400, 640, 20, 0, "angl = %3.0f", static_cast<double>(a));
    DrawTextFmt(g_hEngineDC, 0, 420, 640, 20, 0, "angl = %3.0f", static_cast<double>(snapped));
  }
  return snapped;
}

POINT* GeoPolarOffset(POINT origin, int radius, float angle) {
  // Each call overwrites the same point, so a caller must copy it before asking for another.
  static POINT result;
  const float r = angle * kGeoRadians;
  result.x = origin.x + Truncate(std::cos(r) * static_cast<float>(radius));
  result.y = origin.y + Truncate(std::sin(r) * static_cast<float>(radius));
  return &result;
}

const POINT* GeoFindPoint(POINT p, const POINT* list, int n) {
  if (!list) return nullptr;
  for (int i = 0; i < n && !IsEnd(list[i]); ++i)
    if (list[i].x == p.x && list[i].y == p.y) return &list[i];
  return nullptr;
}

const POINT* GeoNearestPoint(POINT p, const POINT* list, int n, int minimum) {
  if (!list) return nullptr;
  const POINT* best = nullptr;
  int bestDistance = 32000;
  for (int i = 0; i < n && !IsEnd(list[i]); ++i) {
    const int d = GeoDistance(p, list[i]);
    // A minimum of 1 skips entries equal to the point itself; among equal distances the first
    // stays.
    if (d >= minimum && d < bestDistance) {
      best = &list[i];
      bestDistance = d;
    }
  }
  return best;
}

// Takes no length, so the list must carry its (-1, -1) end mark.
const POINT* GeoFarthestPoint(POINT p, const POINT* list) {
  if (!list) return nullptr;
  const POINT* best = nullptr;
  // Starting below 0 lets an entry at distance 0 be chosen.
  int bestDistance = -1;
  for (int i = 0; !IsEnd(list[i]); ++i) {
    const int d = GeoDistance(p, list[i]);
    if (d > bestDistance) {
      best = &list[i];
      bestDistance = d;
    }
  }
  return best;
}
