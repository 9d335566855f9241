// One standing place of the cube: where its centre rests, on which surface, and the rolls that leave it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Direction.h"

namespace tirvo {

class HexBlock;

// Display layer that holds the cube while it stands on a place, in drawing order.
enum class BlockLayer { Back, Centre, Front };

// Offset of a place from its block centre: how many screen steps along each direction.
using StepCounts = std::array<std::int8_t, DIR_NUM>;

class Connection final {
 public:
  static constexpr int DIR_F = tirvo::DIR_F;
  static constexpr int DIR_B = tirvo::DIR_B;
  static constexpr int DIR_L = tirvo::DIR_L;
  static constexpr int DIR_R = tirvo::DIR_R;
  static constexpr int DIR_U = tirvo::DIR_U;
  static constexpr int DIR_D = tirvo::DIR_D;
  static constexpr int DIR_NUM = tirvo::DIR_NUM;

  Connection() = default;
  Connection(HexBlock* block, int baseDir, int planeDir, BlockLayer layer, const StepCounts& steps)
      : m_HexMap(block), m_BaseDir(baseDir), m_PlaneDir(planeDir), m_BlockLayer(layer), m_Steps(steps) {}

  void SetPos(double x, double y) {
    m_CenterX = x;
    m_CenterY = y;
  }

  // Sets m_Link[move][plane] here and the way back, m_Link[move ^ 1][plane], on other.
  void Link(Connection* other, int move, int plane);

  // The offset from the block centre as letters, e.g. "RRRU" (grouped in the order F B L R U D).
  std::string StepLetters() const;

  HexBlock* m_HexMap = nullptr;
  int m_BaseDir = DIR_NONE;
  int m_PlaneDir = DIR_NONE;
  double m_CenterX = 0;
  double m_CenterY = 0;
  BlockLayer m_BlockLayer = BlockLayer::Back;
  Connection* m_Link[DIR_NUM][DIR_NUM] = {};
  int convertedDir = 0;
  StepCounts m_Steps{};
};

}  // namespace tirvo
