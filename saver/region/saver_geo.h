#pragma once
// Plane geometry on integer points (y grows downward): lines and segments, distances, angles
// in degrees from the positive x axis toward the positive y axis (0 up to 360), snapping,
// polar offsets, and lookups in point lists ended by (-1, -1).
#include "win_types.h"

// dx in the low 16 bits of the result and dy in the high 16; slope dy / dx and intercept
// p1.y - p1.x * slope, both 0 when dx is 0.
int GeoLineCoefficients(POINT p1, POINT p2, float* slope, float* intercept);
// 1 and the crossing point of the two lines, or 0 and (0, 0) when they count as parallel
// (a vertical line has slope 0, so two verticals are parallel and a vertical always crosses a
// horizontal).
int GeoLineIntersect(POINT a1, POINT a2, POINT b1, POINT b2, POINT* out);
// 1 when the lines cross at a point inside both segments' bounding rectangles (right and
// bottom edges excluded) and those rectangles meet; the point goes to out whenever the
// lines cross. A vertical or horizontal segment's rectangle holds no point.
int GeoSegmentIntersect(POINT a1, POINT a2, POINT b1, POINT b2, POINT* out);
int GeoPointOnLine(POINT p, float slope, float intercept);
int GeoDistance(POINT p1, POINT p2);
float GeoAngle(POINT p1, POINT p2);
// The angle folded to 0..90 from the horizontal.
float GeoAngleFold(POINT p1, POINT p2);
// The angle snapped to a step (see GeoSnapDegrees); also writes the raw and the snapped angle
// on g_hEngineDC at (0, 400) and (0, 420).
float GeoSnapAngle(POINT p1, POINT p2);
// 22.5..67.5 gives 60, 67.5..112.5 90, 112.5..157.5 120, 157.5..202.5 180, 202.5..247.5 210,
// 247.5..292.5 270, 292.5..337.5 300, anything else 360; both ends included, the first wins.
float GeoSnapDegrees(float angle);
// origin + (cos, sin) of the angle in degrees times the radius, each product truncated; a
// static point.
POINT* GeoPolarOffset(POINT origin, int radius, float angle);
// The first entry equal to the point among at most n entries, or NULL.
const POINT* GeoFindPoint(POINT p, const POINT* list, int n);
// The entry with the smallest distance that is at least minimum (32000 or more never), or NULL.
const POINT* GeoNearestPoint(POINT p, const POINT* list, int n, int minimum);
// The entry with the greatest distance (the first of equals), or NULL for an empty list.
const POINT* GeoFarthestPoint(POINT p, const POINT* list);

// 0.017453289: degrees to radians.
constexpr float kGeoRadians = 0.017453289f;
