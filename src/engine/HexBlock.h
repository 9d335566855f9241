// One cell's block: its place on screen, its picture pieces and the standing places on its surfaces.
#pragma once

#include <vector>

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

  static constexpr unsigned TOP_COLOUR = 0xFF999999;
  static constexpr unsigned F_COLOUR = 0xFF494949;
  static constexpr unsigned R_COLOUR = 0xFF666666;
  static constexpr unsigned OUTLINE_COLOUR = 0xFF000000;
  static constexpr unsigned INNER_LINE_COLOUR = 0xFFFFFFFF;

  // Level-wide geometry of the current block width.
  static inline int BLOCK_W = 20;
  static inline int OFFSET_X = 103;
  static inline int OFFSET_Y = 60;
  static inline double s_StepS = 0;  // W * sqrt(3) / 2, unrounded

  static inline Picture s_BasePicture;
  static inline Picture s_PiecePictures[DIR_NUM];
  static inline Picture s_HexMask;
  static inline Picture s_HexNegaMask;

  // Geometry and all pieces and masks for this block width. Drawing is skipped when the pieces
  // for this width already exist, since they depend on nothing else.
  static void StaticInit(int blockW);
  // Only the sizes and offsets: enough for graph-only builds.
  static void StaticInitGeometry(int blockW);
  // Start at (x, y) and add one screen step of BLOCK_W for each counted direction.
  static Point CalcCenterPos(double x, double y, const StepCounts& steps);
  // The hex mask for any width, pixel by pixel (StaticInit keeps the current one in s_HexMask).
  static Picture MakeHexMask(int blockW);

  HexBlock() = default;
  // Places link to each other by address, so a block never moves.
  HexBlock(const HexBlock&) = delete;
  HexBlock& operator=(const HexBlock&) = delete;

  // Places the block at column x, row y with this code. Draws into back/front when both are given
  // (the stage's two level pictures); with both nullptr only the places are made.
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
  static void CropPieces();

  static constexpr int BASE_PIECE = DIR_NUM;
  // Each piece cut to the hexagon's box, and where that box lies in the piece: copying only the
  // cut gives the same pixels as copying the whole piece through the mask, at a tenth the work.
  static inline Picture s_CroppedPieces[DIR_NUM + 1];
  static inline IntRect s_CropRects[DIR_NUM + 1];

  static inline int s_PicturesBlockW = 0;
  static inline double s_StepX[Connection::DIR_NUM] = {};  // screen step of each direction
  static inline double s_StepY[Connection::DIR_NUM] = {};  // width the pieces and masks were drawn for; 0 = none

  std::vector<Connection> m_Places;  // capacity reserved up front: addresses stay put
};

}  // namespace tirvo
