// A grid's geometry for its block width, and the read-only piece sets shared between widths' users.
#include "engine/BlockGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/HexBlock.h"

namespace tirvo {

namespace {

std::shared_ptr<const BlockPieces> PiecesFor(int blockW) {
  // Grids at one width share its set; the latest set is kept even when no grid holds it, so the
  // next level at that width draws nothing again.
  static std::map<int, std::weak_ptr<BlockPieces>> s_Shared;
  static std::shared_ptr<BlockPieces> s_Latest;
  if (s_Latest && s_Latest->blockW == blockW) return s_Latest;
  std::weak_ptr<BlockPieces>& slot = s_Shared[blockW];
  std::shared_ptr<BlockPieces> pieces = slot.lock();
  if (!pieces) {
    // A set that only this cache still holds is drawn over, picture by picture: a whole set
    // freed at once would hand its pages back, and the next set would pay for fresh ones.
    if (s_Latest && s_Latest.use_count() == 1) {
      s_Shared.erase(s_Latest->blockW);
      pieces = std::move(s_Latest);
    } else {
      pieces = std::make_shared<BlockPieces>();
    }
    HexBlock::MakePieces(blockW, *pieces);
    slot = pieces;
  }
  s_Latest = pieces;
  return pieces;
}

}  // namespace

BlockGeometry::BlockGeometry() { StaticInitGeometry(20); }

void BlockGeometry::StaticInitGeometry(int blockW) {
  // Outside input may carry any width; keep the arithmetic finite and the loops short.
  blockW = std::clamp(blockW, 1, HexBlock::BMD_W);
  if (blockW != BLOCK_W) s_RotPictures.clear();
  BLOCK_W = blockW;
  s_StepS = BLOCK_W * std::sqrt(3.0) / 2.0;
  OFFSET_X = static_cast<int>(6 * s_StepS);
  OFFSET_Y = 3 * BLOCK_W;
  for (int d = 0; d < DIR_NUM; ++d) {
    s_StepX[d] = DIR_SCREEN_STEP[d].sx * s_StepS;
    s_StepY[d] = DIR_SCREEN_STEP[d].hw * BLOCK_W / 2.0;
  }
  BITMAP_W = 3 * BLOCK_W;
  if (m_Pieces && m_Pieces->blockW != BLOCK_W) m_Pieces.reset();
}

void BlockGeometry::StaticInit(int blockW) {
  StaticInitGeometry(blockW);
  if (!m_Pieces) m_Pieces = PiecesFor(BLOCK_W);
}

Point BlockGeometry::CalcCenterPos(double x, double y, const StepCounts& steps) const {
  for (int d = 0; d < DIR_NUM; ++d) {
    if (!steps[d]) continue;
    x += steps[d] * s_StepX[d];
    y += steps[d] * s_StepY[d];
  }
  return {x, y};
}

}  // namespace tirvo
