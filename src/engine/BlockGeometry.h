// Everything a level build sets up for its block width: sizes and screen steps, the block pieces
// and hex masks, and the cube pictures for that width. Each grid has its own, so two stages with
// levels of different widths never disturb each other.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Connection.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

// The pictures every block of one width is copied from. They depend on the width alone, so one
// read-only set serves every grid of that width.
struct BlockPieces {
  static constexpr int PIECE_NUM = 15;
  // Cropped pieces and their boxes also hold the plain cube, after the fifteen pieces.
  static constexpr int BASE_PIECE = PIECE_NUM;

  int blockW = 0;
  Picture s_BasePicture;
  Picture s_PiecePictures[PIECE_NUM];
  Picture s_HexMask;
  Picture s_HexNegaMask;
  // Each piece cut to the hexagon's box, and where that box lies in the piece: copying only the
  // cut gives the same pixels as copying the whole piece through the mask, at a tenth the work.
  Picture s_CroppedPieces[PIECE_NUM + 1];
  IntRect s_CropRects[PIECE_NUM + 1];
};

class BlockGeometry final {
 public:
  BlockGeometry();

  // Sizes, steps, and the pieces and masks for this width (drawn only when no grid holds them).
  void StaticInit(int blockW);
  // Sizes and steps only: enough for graph-only builds. Pieces of another width are let go.
  void StaticInitGeometry(int blockW);
  // Start at (x, y) and add one screen step of BLOCK_W for each counted direction.
  Point CalcCenterPos(double x, double y, const StepCounts& steps) const;

  bool HasPieces() const { return m_Pieces != nullptr; }
  // Only when HasPieces().
  const BlockPieces& Pieces() const { return *m_Pieces; }

  int BLOCK_W = 0;
  int OFFSET_X = 0;
  int OFFSET_Y = 0;
  double s_StepS = 0;  // W * sqrt(3) / 2, unrounded
  std::array<double, DIR_NUM> s_StepX{};  // screen step of each direction
  std::array<double, DIR_NUM> s_StepY{};

  // The cube's run of 180 pictures for this width (Player::StaticInit); empty when nothing is drawn.
  int BITMAP_W = 0;
  std::vector<PicturePtr> s_RotPictures;

 private:
  std::shared_ptr<const BlockPieces> m_Pieces;
};

}  // namespace tirvo
