// One cell's block: its place on screen, its picture pieces and the standing places on its surfaces.
#pragma once

#include <vector>

#include "art/UiStyle.h"
#include "engine/BlockGeometry.h"
#include "engine/Connection.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

class HexBlock final {
 public:
  // Picture pieces; a separate numbering from the Connection directions, never mixed with them.
  static constexpr int DIR_U = 0;
  static constexpr int DIR_D = 1;
  static constexpr int DIR_L = 2;
  static constexpr int DIR_R = 3;
  static constexpr int DIR_F = 4;
  static constexpr int DIR_B = 5;
  static constexpr int DIR_UL = 6;
  static constexpr int DIR_UR = 7;
  static constexpr int DIR_UF = 8;
  static constexpr int DIR_UB = 9;
  static constexpr int DIR_FL = 10;
  static constexpr int DIR_FR = 11;
  static constexpr int DIR_FD = 12;
  static constexpr int DIR_RB = 13;
  static constexpr int DIR_RD = 14;
  static constexpr int DIR_NUM = 15;

  static constexpr int BMD_W = 480;
  static constexpr int BMD_H = 480;
  // Most places any block code makes (a cross block makes 42).
  static constexpr int MAX_PLACES = 48;

  static constexpr unsigned TOP_COLOUR = art::CUBE_TOP;
  static constexpr unsigned F_COLOUR = art::CUBE_LEFT;
  static constexpr unsigned R_COLOUR = art::CUBE_RIGHT;
  static constexpr unsigned OUTLINE_COLOUR = 0xFF000000;
  static constexpr unsigned INNER_LINE_COLOUR = 0xFFFFFFFF;

  static_assert(DIR_NUM == BlockPieces::PIECE_NUM);

  // Draws the pieces and masks of one block width into pieces, over whatever they held
  // (BlockGeometry shares them).
  static void MakePieces(int blockW, BlockPieces& pieces);
  // The hex mask for any width, pixel by pixel.
  static Picture MakeHexMask(int blockW);

  // The block takes its sizes, steps and pieces from the grid's geometry, which outlives it.
  explicit HexBlock(const BlockGeometry& geometry) : m_Geometry(geometry) {}
  // Places link to each other by address, so a block never moves.
  HexBlock(const HexBlock&) = delete;
  HexBlock& operator=(const HexBlock&) = delete;

  // Places the block at column x, row y with this code. Draws into back/front when both are given
  // (the stage's two level pictures) and the geometry has its pieces; otherwise only the places
  // are made.
  void Reset(int x, int y, unsigned code, Picture* back, Picture* front);

  void Reset_Graphic_Normal(Picture& back, Picture& front);
  void Reset_Graphic_Cross(Picture& back, Picture& front);
  void Reset_Connection_Normal();
  void Reset_Connection_Normal_Pair(int d1, int d2);
  void Reset_Connection_Cross();
  void Reset_Connection_Cross_3Dir(int a, int b, int c);

  // Links this block's border places toward dir with the neighbour's border places facing back.
  void Connect(HexBlock& neighbour, int dir);

  // Every place of this block, in creation order.
  const std::vector<Connection>& Places() const { return m_Places; }
  std::vector<Connection>& Places() { return m_Places; }

  int posX = 0;
  int posY = 0;
  int m_BaseX = 0;
  int m_BaseY = 0;
  int m_CenterX = 0;  // block centre: cell origin + (240, 240)
  int m_CenterY = 0;
  unsigned m_MapVal = 0;
  // Indexed by Connection direction.
  Connection* m_BaseConnection[Connection::DIR_NUM] = {};
  Connection* m_EdgeConnection[Connection::DIR_NUM][Connection::DIR_NUM] = {};

 private:
  Connection* AddPlace(int baseDir, int planeDir, BlockLayer layer, const StepCounts& steps);
  // piece is a picture piece index, or BASE_PIECE for the plain cube.
  void CopyPiece(Picture& target, int piece) const;
  static int PlaceCount(unsigned code);

  static constexpr int BASE_PIECE = BlockPieces::BASE_PIECE;

  const BlockGeometry& m_Geometry;
  std::vector<Connection> m_Places;  // capacity reserved up front: addresses stay put
};

}  // namespace tirvo
