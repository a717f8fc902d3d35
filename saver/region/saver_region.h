#pragma once
// Polygon regions of a playfield (walkable areas and other marked zones) in a table of 100,
// loaded from and saved to a region file, with lookups of the region at a point and the
// crossings of lines with a region's edges.
//
// Region file: a 4-byte little-endian count n, then n records of 172 bytes: 16 x, y pairs, the
// point count, two reserved ints, the bounds (left, top, right, bottom), kind, key and two
// free ints, each a little-endian 32-bit integer.
#include "win_types.h"

constexpr int kRegionPoints = 16;
constexpr int kRegionTableSize = 100;
constexpr int kRegionRecordBytes = 172;

// Kinds.
enum { REGION_WALKABLE = 1, REGION_KIND2 = 2, REGION_KIND3 = 3 };

struct Region {
  POINT points[kRegionPoints];
  int count;  // points in use, at most 16 (more in a file counts as 16)
  int reserved[2];
  RECT bounds;  // as the file stores them
  int kind;
  int key;
  int value1;  // set by RegionDefine
  int value2;
};

struct RegionTable {
  Region regions[kRegionTableSize];
  int count;
};
extern RegionTable g_Regions;

// Previous and current region (table indices, -1 none) and the frames spent in the current one.
struct RegionHistory {
  int previous;
  int current;
  int frames;
};

int PointInPolygon(const POINT* points, int count, int x, int y);
Region* RegionAt(POINT p);
Region* RegionAtKind2(POINT p);
Region* RegionAtKind3(POINT p);
int RegionKeyContains(int key, POINT p);
// 1 and the crossing nearest to p1 of the line p1-p2 with the lines of the region's edges
// (distances of 32000 or more never), or 0 with out at (-1, -1) when there is none.
int RegionNearestCrossing(const Region* region, POINT p1, POINT p2, POINT* out);
int PointOnRegionEdge(const Region* region, POINT p);
// The crossing (a static point) of the first edge whose segment meets p1-p2, with the edge's
// two points written out, or NULL.
POINT* RegionEdgeCrossing(const Region* region, POINT p1, POINT p2, POINT* edgeStart, POINT* edgeEnd);
// 'T' (84) when y is nearer the top bound than the bottom, else 'B' (66).
int RegionNearerTopBottom(const Region* region, POINT p);
// 'L' (76) when x is nearer the left bound than the right, else 'R' (82).
int RegionNearerLeftRight(const Region* region, POINT p);
void RegionHistoryPush(RegionHistory* history, const Region* region);

// The file. At most 100 records are taken or kept; more are reported in the log.
void RegionsLoad(const char* path);
void RegionsSave(const char* path);
// Loads the file and writes it again with value after every record (176 bytes each).
void RegionsRewrite(const char* path, int value);

Region* RegionFind(int key);
int RegionIndex(int key);
// Overwrites the record of the same key, or appends it (not beyond 100: logged).
void RegionStore(const Region* record);
void RegionDefine(const POINT* points, int n, int kind, int key, int value1, int value2);
void RegionPlace(int key, const POINT* points, POINT offset);
void RegionSetPoints(int key, const POINT* points);
void RegionMove(int key, int dx, int dy);
