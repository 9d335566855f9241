// A vector drawing kept as a picture at the target's scale, so art that does not change is only blended.
#pragma once

#include <functional>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

struct Rect;

class DrawingCache final {
 public:
  using DrawFn = std::function<void(Canvas&)>;
  enum class Moves {
    WholePixels,  // a move reuses the picture at the nearest whole pixel
    Exact,        // a move by a fraction of a pixel draws it again, so it looks as drawn directly
  };

  // Draws `draw` (local coordinates, all of it inside bounds) through m at alpha, from the kept
  // picture while m keeps its scale and rotation.
  void Draw(Canvas& canvas, const Matrix& m, double alpha, const Rect& bounds, const DrawFn& draw, Moves moves);
  // The next Draw draws again (into the same picture when the size allows).
  void Reset() { m_Stale = true; }

 private:
  PicturePtr m_Picture;
  bool m_Stale = true;
  Matrix m_Matrix;  // the target matrix the picture was drawn for
  Point m_Origin;   // where the picture's top-left pixel went under it
};

}  // namespace tirvo
