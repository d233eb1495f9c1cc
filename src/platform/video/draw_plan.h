#pragma once
// A frame's drawing worked out before SDL gets any of it: the clears, copies and triangles of every
// camera in order, then looked at from the front back, so that what later opaque pixels paint over is
// not drawn at all. A clear under opaque pictures that cover the whole target is left out, and so is
// a picture that later opaque ones hide entirely. On a renderer that draws on the CPU a large picture
// copied one texel to one pixel goes in bands of rows: its opaque rows copied without blending, its
// clear rows and the rows hidden in front left out, only the rest blended; and a tinted picture (the
// half-transparent on-screen controls) is blended from a copy with its tint multiplied in, while the
// tint stays the same, instead of on SDL's slow path for tinted pictures (with the same pixels).
#include <cstdint>
#include <vector>

#include "platform/video/draw_list.h"
#include "platform/video/rect_copy.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace vel {

class Texture;

class DrawPlan {
 public:
  // A new frame into the renderer's current target. `plain`: every picture drawn whole as it comes,
  // nothing banded or tinted ahead, and only what lies behind an opaque picture over the whole target
  // left out (what the lean drawing is checked against).
  void Begin(SDL_Renderer* renderer, bool plain = false);
  void Clear(Color32 color);
  // Appends a built list, drawn after what came before.
  void Add(const DrawList& list);
  // Draws the frame; returns how many quads it left out whole because later opaque pixels cover them.
  int Draw();

 private:
  enum class OpKind : uint8_t { Clear, Copy, Triangles };
  struct Op {
    OpKind kind = OpKind::Copy;
    Color32 color{255, 255, 255, 255};
    Texture* texture = nullptr;
    RectCopy copy;  // Copy: the quad as a copy, not yet cut to the target
    int quad = 0;   // Triangles: how many quads
    int firstVertex = 0, firstIndex = 0, indexCount = 0;  // Triangles
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;                   // Triangles: bounds in the target
    int firstPiece = 0, pieceCount = 0;                   // what goes to SDL, after the look back
    bool shown = false;
    SDL_Texture* tex = nullptr;        // Copy: the picture's
    SDL_Texture* prepared = nullptr;   // Copy: its scaled copy, when ready
    const uint32_t* tinted = nullptr;  // Copy: its tinted copy, when ready
  };
  struct Piece {
    SDL_Texture* from = nullptr;
    const uint32_t* tinted = nullptr;  // instead of `from`: blended here (tint_blend.h), rows sw apart
    int blend = 0;                     // an SDL_BlendMode
    Color32 color{255, 255, 255, 255};
    int sx, sy, sw, sh, dx, dy, dw, dh;
  };
  // What later opaque drawing paints over, row by row of the target: for each row one run of columns
  // [from, to), the widest known (a run that meets or overlaps it joins it): never more than the truth.
  struct Covered {
    std::vector<int32_t> from, to;
    void Reset(int height);
    bool Row(int y, int x0, int x1) const { return from[y] <= x0 && x1 <= to[y]; }
    bool Rect(int x0, int y0, int x1, int y1) const;
    void Add(int y, int x0, int x1);
  };

  bool FillsTarget(const Op& op) const;
  // Uploads what the copy draws from, asks for its scaled or tinted copy.
  void Prepare(Op& op);
  void PlanCopy(Op& op);
  void PlanTriangles(Op& op);
  // The copy drawn one texel to one pixel from (sx, sy) of `from` onto dw × dh pixels at (dx, dy), in
  // bands of rows; `from` is `scaledFrom` of the picture scaled to scaledWidth × scaledHeight.
  void AddBands(const Op& op, SDL_Texture* from, Color32 color, int sx, int sy, int dx, int dy, int dw,
                int dh, const PixelRect& scaledFrom, int scaledWidth, int scaledHeight, bool mirrored);
  void AddPiece(SDL_Texture* from, int blend, Color32 color, int sx, int sy, int sw, int sh, int dx, int dy,
                int dw, int dh);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the target's own pixels, when tinted pictures can be blended into them
  bool surfaceAlpha_ = false;
  bool plain_ = false;
  bool cpu_ = false;
  int width_ = 0, height_ = 0;
  std::vector<Op> ops_;
  std::vector<Piece> pieces_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  Covered covered_;
  std::vector<uint8_t> rowActions_;
};

}  // namespace vel
