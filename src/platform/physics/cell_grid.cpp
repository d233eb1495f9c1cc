/*
 * Sorts boxes into square cells of growing size and stores them in two forms. CellsOf picks a
 * box's level and cells, and the resulting CellRange is what both grids are filled from. LooseGrid
 * changes in place: an id goes into each of its cells and must be taken out with the same range.
 * PackedGrid is rebuilt as a whole, with one sorted pass laying out the boxes cell by cell beside
 * the index that lookups use.
 */
#include "platform/physics/cell_grid.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace vel {
namespace {

// A region whose x1 is below x0 is empty and takes r's cells as they are; min and max against the
// default 0..-1 would stretch a first range of 5..6 to 0..6. The level is left alone.
void Grow(CellRange& region, const CellRange& r) {
  if (region.x1 < region.x0) {
    region.x0 = r.x0, region.y0 = r.y0, region.x1 = r.x1, region.y1 = r.y1;
    return;
  }
  region.x0 = std::min(region.x0, r.x0);
  region.y0 = std::min(region.y0, r.y0);
  region.x1 = std::max(region.x1, r.x1);
  region.y1 = std::max(region.y1, r.y1);
}

}  // namespace

// Tries the finest level first. A box from (0, 0) to (100, 100) covers 13 x 13 = 169 cells of 8
// units, too many, then 4 x 4 = 16 cells of 32 units, so it lives at level 1.
CellRange CellsOf(const Aabb& box) {
  for (int level = 0; level < kGridLevels; ++level) {
    CellRange r = CellsAtLevel(box, level);
    // Clamped coordinates can lie 2^29 apart, so the product needs 64 bits.
    const int64_t cells = (static_cast<int64_t>(r.x1) - r.x0 + 1) * (static_cast<int64_t>(r.y1) - r.y0 + 1);
    if (cells <= kMaxCellsPerBox) return r;
  }
  CellRange r;
  r.level = kOversizeLevel;
  return r;
}

void LooseGrid::Insert(int id, const CellRange& range) {
  if (range.level < 0) return;
  if (range.level == kOversizeLevel) {
    oversize_.push_back(id);
    return;
  }
  Level& l = levels_[range.level];
  for (int y = range.y0; y <= range.y1; ++y)
    for (int x = range.x0; x <= range.x1; ++x) l.cells[CellKey(x, y)].push_back(id);
  Grow(l.region, range);
  ++l.count;
}

// The range must be the one given to Insert: another would leave ids behind in cells, and the
// count drops whether or not the id was found.
void LooseGrid::Erase(int id, const CellRange& range) {
  if (range.level < 0) return;
  if (range.level == kOversizeLevel) {
    auto pos = std::find(oversize_.begin(), oversize_.end(), id);
    if (pos != oversize_.end()) oversize_.erase(pos);
    return;
  }
  Level& l = levels_[range.level];
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      auto it = l.cells.find(CellKey(x, y));
      if (it == l.cells.end()) continue;
      auto& ids = it->second;
      auto pos = std::find(ids.begin(), ids.end(), id);
      if (pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
      }
      if (ids.empty()) l.cells.erase(it);
    }
  }
  // The region does not shrink while the level still holds ids; it starts afresh once the last one
  // leaves.
  if (--l.count == 0) l.region = CellRange{};
}

void PackedGrid::Clear() {
  for (Level& l : levels_) l = Level{};
  cellStart_.clear();
  flats_.clear();
}

void PackedGrid::Build(std::vector<Item>& items) {
  Clear();
  // One record per (cell, collider), sorted so the layout is the same whatever order items came in.
  struct Placed {
    int level, x, y, item;
  };
  std::vector<Placed> placed;
  size_t total = 0;
  for (const Item& it : items)
    total += static_cast<size_t>(it.range.x1 - it.range.x0 + 1) * (it.range.y1 - it.range.y0 + 1);
  placed.reserve(total);
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.id < b.id; });
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const CellRange& r = items[i].range;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) placed.push_back({r.level, x, y, i});
  }
  // Row-by-row order matches the bit order of the occupied map, so the n-th set bit is the n-th
  // full cell, which FindCell's counting relies on.
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.level, a.y, a.x, a.item) < std::tie(b.level, b.y, b.x, b.item);
  });
  flats_.reserve(placed.size());
  size_t i = 0;
  while (i < placed.size()) {
    const int level = placed[i].level;
    Level& l = levels_[level];
    size_t end = i;
    size_t cells = 0;
    for (; end < placed.size() && placed[end].level == level; ++end) {
      if (end == i || placed[end].x != placed[end - 1].x || placed[end].y != placed[end - 1].y) ++cells;
      Grow(l.region, CellRange{level, placed[end].x, placed[end].y, placed[end].x, placed[end].y});
    }
    l.used = true;
    l.cellBase = static_cast<uint32_t>(cellStart_.size());
    // The bit map where the region is dense enough (a few bits per full cell at most), else the table.
    l.width = static_cast<size_t>(l.region.x1 - l.region.x0 + 1);
    const size_t area = l.width * static_cast<size_t>(l.region.y1 - l.region.y0 + 1);
    // 10 full cells spread over 50 x 50 get the bit map (2500 <= 4096); over 100 x 100 they get
    // the table.
    const bool dense = area <= std::max<size_t>(4096, 64 * cells);
    if (dense) {
      l.occupied.assign((area + 63) / 64, 0);
    } else {
      // At most half the slots fill, so a probe always meets an empty one. 100 cells give 256
      // slots and a shift of 56.
      const size_t slots = std::bit_ceil(cells * 2 + 2);
      l.slots.assign(slots, Slot{});
      l.mask = slots - 1;
      l.shift = 64 - std::countr_zero(slots);
    }
    for (size_t j = i; j < end;) {
      const int x = placed[j].x, y = placed[j].y;
      const uint32_t cell = static_cast<uint32_t>(cellStart_.size());
      cellStart_.push_back(static_cast<uint32_t>(flats_.size()));
      for (; j < end && placed[j].x == x && placed[j].y == y; ++j) {
        const Item& it = items[placed[j].item];
        flats_.push_back({it.box.min.x, it.box.min.y, it.box.max.x, it.box.max.y, it.id});
      }
      if (dense) {
        const size_t bit =
            static_cast<size_t>(y - l.region.y0) * l.width + static_cast<size_t>(x - l.region.x0);
        l.occupied[bit >> 6] |= uint64_t{1} << (bit & 63);
      } else {
        const uint64_t key = CellKey(x, y);
        size_t s = Hash(key, l.shift);
        while (l.slots[s].cell != 0) s = (s + 1) & l.mask;
        l.slots[s] = {key, cell + 1};
      }
    }
    if (dense) {
      l.rankBefore.resize(l.occupied.size());
      uint32_t full = 0;
      for (size_t w = 0; w < l.occupied.size(); ++w) {
        l.rankBefore[w] = full;
        full += static_cast<uint32_t>(std::popcount(l.occupied[w]));
      }
    }
    i = end;
  }
  // Closes the last cell: ForEachInCell reads the start after a cell's own as its end.
  cellStart_.push_back(static_cast<uint32_t>(flats_.size()));
}

}  // namespace vel
