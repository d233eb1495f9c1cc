#pragma once
// Square cells over x and y at several sizes, the broad phase of PhysicsWorld.
// Level L has cells of kBaseCellSize * 4^L units (8: four 2-unit tiles across, so a short probe mostly
// stays in one cell); a box lives at the finest level where it covers at most kMaxCellsPerBox cells.
// Boxes too big even for the top level go to an oversize list that every query reads (in practice:
// none, or a kill plane).
#include <bit>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/ray_box.h"

namespace vel {

constexpr int kGridLevels = 10;
constexpr int kOversizeLevel = kGridLevels;
constexpr float kBaseCellSize = 8.f;
constexpr int kMaxCellsPerBox = 32;

inline float CellSize(int level) { return kBaseCellSize * static_cast<float>(1 << (2 * level)); }

// Cell index of a coordinate at one cell size, clamped so that far or infinite values stay in range.
// (Written out rather than std::floor, which is a library call on the baseline instruction set.)
inline int CellCoord(float v, float inverseCellSize) {
  const float c = v * inverseCellSize;
  constexpr float kLimit = 1 << 28;
  if (!(c > -kLimit)) return -(1 << 28);
  if (!(c < kLimit)) return 1 << 28;
  const int i = static_cast<int>(c);  // toward zero
  return i - (static_cast<float>(i) > c ? 1 : 0);
}

// True when the coordinate lies exactly on a cell boundary (cell sizes are powers of two: exact).
inline bool OnCellBoundary(float v, float inverseCellSize) {
  const float c = v * inverseCellSize;
  return static_cast<float>(CellCoord(v, inverseCellSize)) == c;
}

// Set bits of a word, inline for the same reason.
inline int BitCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

struct CellRange {
  int level = -1;  // -1: in no grid; kOversizeLevel: in the oversize list
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool operator==(const CellRange&) const = default;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Cells are half-open, [k, k + 1) times the size: a box whose upper face lies on a boundary does not
// enter the next cell (tiles on the lattice then take no extra row or column). Queries make up for it,
// so that every cell whose closed square the segment touches is seen: a ray running exactly along a
// boundary also walks the cells below it, one starting on a boundary also looks at the cell below, one
// through an exact corner also visits both cells beside the corner, and an overlap query reaches one
// cell below a lower face that lies on a boundary.
//
// The last cell a box's upper face reaches: the one below when the face lies on a boundary.
inline int UpperCell(float lowerFace, float upperFace, float inv) {
  const int lowerCell = CellCoord(lowerFace, inv);
  const int c = CellCoord(upperFace, inv);
  return c > lowerCell && OnCellBoundary(upperFace, inv) ? c - 1 : c;
}

// The cells of a box with ordered, non-NaN corners at one level.
inline CellRange CellsAtLevel(const Aabb& box, int level) {
  const float inv = 1.f / CellSize(level);
  CellRange r;
  r.level = level;
  r.x0 = CellCoord(box.min.x, inv);
  r.y0 = CellCoord(box.min.y, inv);
  r.x1 = UpperCell(box.min.x, box.max.x, inv);
  r.y1 = UpperCell(box.min.y, box.max.y, inv);
  return r;
}

// The level and cells of such a box.
CellRange CellsOf(const Aabb& box);
// The cells that can hold a box overlapping (or touching) this one, at a given level.
inline CellRange CellsTouching(const Aabb& box, int level) {
  auto lowerTouching = [](float lowerFace, float inv) {
    const int c = CellCoord(lowerFace, inv);
    return OnCellBoundary(lowerFace, inv) ? c - 1 : c;
  };
  const float inv = 1.f / CellSize(level);
  CellRange r;
  r.level = level;
  r.x0 = lowerTouching(box.min.x, inv);
  r.y0 = lowerTouching(box.min.y, inv);
  r.x1 = CellCoord(box.max.x, inv);
  r.y1 = CellCoord(box.max.y, inv);
  return r;
}

inline uint64_t CellKey(int x, int y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

// The cells a ray visits at one level, nearest first, clipped to `region` (the occupied cells).
// visit(x, y) is called per cell; the walk stops once the next cell starts beyond `limit`, which the
// visitor may shrink as it finds hits (so equally near hits in the next cell are still seen).
template <class Visit>
void WalkRay(const PreparedRay& ray, int level, const CellRange& region, float& limit, Visit&& visit) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float size = CellSize(level);
  const float inv = 1.f / size;
  // Clip the ray to the region's rectangle.
  float t0 = 0.f, t1 = limit;
  const float lo[2] = {region.x0 * size, region.y0 * size};
  const float hi[2] = {(region.x1 + 1) * size, (region.y1 + 1) * size};
  for (int a = 0; a < 2; ++a) {
    if (ray.flat[a]) {
      if (!(ray.origin[a] >= lo[a] && ray.origin[a] <= hi[a])) return;
      continue;
    }
    float n = (lo[a] - ray.origin[a]) * ray.inverse[a];
    float f = (hi[a] - ray.origin[a]) * ray.inverse[a];
    if (n > f) std::swap(n, f);
    if (n > t0) t0 = n;
    if (f < t1) t1 = f;
  }
  if (!(t0 <= t1)) return;
  const Vector3 start = ray.origin + ray.direction * t0;
  int cell[2] = {CellCoord(start.x, inv), CellCoord(start.y, inv)};
  const int first[2] = {region.x0, region.y0};
  const int last[2] = {region.x1, region.y1};
  int step[2];
  float next[2];
  int below[2] = {0, 0};  // 1: the ray runs along a boundary of this axis, walk the cells below it too
  for (int a = 0; a < 2; ++a) {
    cell[a] = cell[a] < first[a] ? first[a] : (cell[a] > last[a] ? last[a] : cell[a]);
    step[a] = ray.flat[a] ? 0 : (ray.direction[a] > 0.f ? 1 : -1);
    next[a] = kInf;
    if (step[a] != 0)
      next[a] = ((cell[a] + (step[a] > 0 ? 1 : 0)) * size - ray.origin[a]) * ray.inverse[a];
    else
      below[a] = OnCellBoundary(ray.origin[a], inv) ? 1 : 0;
  }
  auto inRegion = [&](int x, int y) {
    return x >= first[0] && x <= last[0] && y >= first[1] && y <= last[1];
  };
  // A cell and, where `down` asks, the ones below it.
  auto visitAround = [&](int x, int y, const int(&down)[2]) {
    if (inRegion(x, y)) visit(x, y);
    if (down[0] | down[1]) {
      if (down[0] && inRegion(x - 1, y)) visit(x - 1, y);
      if (down[1] && inRegion(x, y - 1)) visit(x, y - 1);
      if (down[0] && down[1] && inRegion(x - 1, y - 1)) visit(x - 1, y - 1);
    }
  };
  // A start on a boundary, moving up that axis, touches the cell below at its first point (also after
  // steps taken at that same point, from a start on a corner).
  int startDown[2];
  for (int a = 0; a < 2; ++a)
    startDown[a] = below[a] | (step[a] > 0 && OnCellBoundary(start[a], inv) ? 1 : 0);
  for (float enterT = t0;;) {
    if (enterT == t0)
      visitAround(cell[0], cell[1], startDown);
    else if (below[0] | below[1])
      visitAround(cell[0], cell[1], below);
    else
      visit(cell[0], cell[1]);  // the common case: the walk keeps inside the region
    const int a = next[0] <= next[1] ? 0 : 1;
    const float exitT = next[a];
    if (exitT == kInf || !(exitT <= limit) || !(exitT <= t1)) return;
    if (next[0] == next[1]) {
      // Through a corner: the two cells beside it touch the ray there too.
      visitAround(cell[0] + step[0], cell[1], exitT == t0 ? startDown : below);
      visitAround(cell[0], cell[1] + step[1], exitT == t0 ? startDown : below);
      if (!(exitT <= limit)) return;
      cell[1] += step[1];
      if (cell[1] < first[1] || cell[1] > last[1]) return;
      next[1] = ((cell[1] + (step[1] > 0 ? 1 : 0)) * size - ray.origin[1]) * ray.inverse[1];
    }
    enterT = exitT;
    cell[a] += step[a];
    if (cell[a] < first[a] || cell[a] > last[a]) return;
    next[a] = ((cell[a] + (step[a] > 0 ? 1 : 0)) * size - ray.origin[a]) * ray.inverse[a];
  }
}

// A grid updated in place: ids per cell, for colliders that move.
class LooseGrid {
 public:
  void Insert(int id, const CellRange& range);
  void Erase(int id, const CellRange& range);
  // Ids in one cell (null when empty).
  const std::vector<int>* Cell(int level, int x, int y) const {
    const auto& cells = levels_[level].cells;
    if (cells.empty()) return nullptr;
    auto it = cells.find(CellKey(x, y));
    return it == cells.end() ? nullptr : &it->second;
  }
  const std::vector<int>& Oversize() const { return oversize_; }
  // Cells that hold anything at this level (possibly larger after removals); empty when none.
  const CellRange& Region(int level) const { return levels_[level].region; }
  bool Occupied(int level) const { return levels_[level].count > 0; }

 private:
  struct Level {
    std::unordered_map<uint64_t, std::vector<int>> cells;
    CellRange region;
    int count = 0;  // ids placed at this level
  };
  Level levels_[kGridLevels];
  std::vector<int> oversize_;
};

// A grid built once from boxes that do not move, laid out for a big level: the index that finds a cell
// (a bit map of full cells per level, counted to number them row by row, and a start per full cell)
// stays small enough for the core's own cache, and a cell's boxes are one short run of x-y rectangles
// with their ids (20 bytes each), so a ray usually costs one read of shared memory. The depth and the
// collider's own record are read only for boxes the ray crosses in x-y. Over a sparse region a hash table
// replaces the bit map.
class PackedGrid {
 public:
  struct Flat {
    float x0, y0, x1, y1;
    int id;
  };
  struct Item {
    int id;
    Aabb box;
    CellRange range;  // level below kGridLevels
  };
  // Items in any order; the layout depends only on their content.
  void Build(std::vector<Item>& items);
  void Clear();

  // visit(const Flat&) for each box of one cell.
  template <class Visit>
  void ForEachInCell(int level, int x, int y, Visit&& visit) const {
    const int cell = FindCell(level, x, y);
    if (cell < 0) return;
    for (uint32_t i = cellStart_[cell], end = cellStart_[cell + 1]; i < end; ++i) visit(flats_[i]);
  }
  const CellRange& Region(int level) const { return levels_[level].region; }
  bool Occupied(int level) const { return levels_[level].used; }
  size_t EntryCount() const { return flats_.size(); }

 private:
  struct Slot {
    uint64_t key = 0;
    uint32_t cell = 0;  // 1 + full-cell number (0: empty slot)
  };
  struct Level {
    bool used = false;
    CellRange region;
    size_t width = 0;                  // region width in cells
    std::vector<uint64_t> occupied;    // one bit per region cell, or empty when the hash table serves
    std::vector<uint32_t> rankBefore;  // full cells before each word of `occupied`
    uint32_t cellBase = 0;             // number of this level's first full cell
    std::vector<Slot> slots;
    size_t mask = 0;
    int shift = 63;  // 64 - log2(slot count): the hash keeps the product's top bits
  };
  static size_t Hash(uint64_t key, int shift) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
  }

  int FindCell(int level, int x, int y) const {
    const Level& l = levels_[level];
    if (!l.used) return -1;
    if (!l.occupied.empty()) {
      const size_t bit =
          static_cast<size_t>(y - l.region.y0) * l.width + static_cast<size_t>(x - l.region.x0);
      const uint64_t word = l.occupied[bit >> 6];
      if (!((word >> (bit & 63)) & 1u)) return -1;
      return static_cast<int>(l.cellBase + l.rankBefore[bit >> 6] +
                              BitCount(word & ((uint64_t{1} << (bit & 63)) - 1)));
    }
    const uint64_t key = CellKey(x, y);
    for (size_t i = Hash(key, l.shift);; i = (i + 1) & l.mask) {
      const Slot& s = l.slots[i];
      if (s.cell == 0) return -1;
      if (s.key == key) return static_cast<int>(s.cell - 1);
    }
  }

  Level levels_[kGridLevels];
  std::vector<uint32_t> cellStart_;  // per full cell its first entry, and one past the last entry
  std::vector<Flat> flats_;
};

}  // namespace vel
