#pragma once
// Which texels of a picture are fully opaque and which fully clear: a bit each, rows of whole 64-bit
// words, and for each row the span of its texels that are not fully opaque and the span of those
// that are not fully clear, so that most runs are answered without looking at their bits. Built once
// per picture (and again when its pixels change), it says for any run of a row whether the run is
// all opaque (it can be copied without blending), all clear (nothing to draw) or mixed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel {

enum class RowKind : uint8_t { Opaque, Clear, Mixed };

class AlphaRows {
 public:
  // Forgets every row; the picture is `width` texels wide.
  void Begin(int width, int height);
  // Adds the next row (top to bottom) from its texels' alpha, `stride` bytes apart.
  void AddRow(const uint8_t* alpha, int stride);
  void ShrinkToFit();

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(seeThrough_.size()); }
  // Texels [x0, x1) of row y (inside the picture).
  RowKind Kind(int y, int x0, int x1) const;
  bool Opaque(int y, int x0, int x1) const;

 private:
  struct Span {
    int32_t first, last;  // first > last: no such texel in the row
  };
  bool AllSet(const std::vector<uint64_t>& bits, int y, int x0, int x1) const;
  int width_ = 0;
  size_t words_ = 0;  // a row's
  std::vector<uint64_t> opaque_, clear_;
  std::vector<Span> seeThrough_;  // alpha < 255
  std::vector<Span> shown_;       // alpha > 0
};

}  // namespace vel
