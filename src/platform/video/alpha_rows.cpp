/*
 * Packs each row's alpha into two bitmaps, fully opaque and fully clear, and notes the span of
 * texels that break each property. Queries clip the run to that span before testing bits, so a row
 * must be added before it is asked about.
 */
#include "platform/video/alpha_rows.h"

#include <algorithm>

namespace vel {

void AlphaRows::Begin(int width, int height) {
  width_ = width;
  words_ = (static_cast<size_t>(width) + 63) / 64;
  opaque_.assign(words_ * height, 0);
  clear_.assign(words_ * height, 0);
  seeThrough_.clear();
  shown_.clear();
  seeThrough_.reserve(height);
  shown_.reserve(height);
}

void AlphaRows::AddRow(const uint8_t* alpha, int stride) {
  // Rows added so far give the next index, which must stay below Begin's height.
  const size_t y = seeThrough_.size();
  uint64_t* opaque = &opaque_[y * words_];
  uint64_t* clear = &clear_[y * words_];
  // An empty span starts as [width, -1], so the queries' `last < x0` test holds for any x0 from 0.
  Span see{width_, -1}, shown{width_, -1};
  for (int x = 0; x < width_; ++x) {
    const uint8_t a = alpha[static_cast<size_t>(x) * stride];
    const uint64_t bit = uint64_t(1) << (x & 63);
    if (a == 255) {
      opaque[x >> 6] |= bit;
    } else {
      see.first = std::min(see.first, x);
      see.last = x;
    }
    if (a == 0) {
      clear[x >> 6] |= bit;
    } else {
      shown.first = std::min(shown.first, x);
      shown.last = x;
    }
  }
  seeThrough_.push_back(see);
  shown_.push_back(shown);
}

void AlphaRows::ShrinkToFit() {
  opaque_.shrink_to_fit();
  clear_.shrink_to_fit();
  seeThrough_.shrink_to_fit();
  shown_.shrink_to_fit();
}

bool AlphaRows::AllSet(const std::vector<uint64_t>& bits, int y, int x0, int x1) const {
  const uint64_t* row = &bits[static_cast<size_t>(y) * words_];
  for (int wi = x0 >> 6; wi <= (x1 - 1) >> 6; ++wi) {
    const int lo = std::max(x0 - wi * 64, 0), hi = std::min(x1 - wi * 64, 64);
    // For x0 = 60, x1 = 70, word 0 tests bits 60 to 63 and word 1 bits 0 to 5. Shifting by 64 is
    // undefined, so hi == 64 is handled apart.
    const uint64_t mask = (hi == 64 ? ~uint64_t(0) : (uint64_t(1) << hi) - 1) & ~((uint64_t(1) << lo) - 1);
    if ((row[wi] & mask) != mask) return false;
  }
  return true;
}

bool AlphaRows::Opaque(int y, int x0, int x1) const {
  const Span see = seeThrough_[y];
  if (see.last < x0 || see.first >= x1) return true;  // the row's see-through texels lie outside
  // Texels outside the span are known opaque; `last` is inclusive, hence the + 1.
  return AllSet(opaque_, y, std::max(x0, see.first), std::min(x1, see.last + 1));
}

RowKind AlphaRows::Kind(int y, int x0, int x1) const {
  if (Opaque(y, x0, x1)) return RowKind::Opaque;
  const Span shown = shown_[y];
  if (shown.last < x0 || shown.first >= x1) return RowKind::Clear;
  return AllSet(clear_, y, std::max(x0, shown.first), std::min(x1, shown.last + 1)) ? RowKind::Clear
                                                                                    : RowKind::Mixed;
}

}  // namespace vel
