// The editor board on screen: 29 cells lying where the test play's blocks will lie, each showing
// its block as the stage draws it, its markers and, while selected, its six arm toggles.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "editor/EditorBoard.h"
#include "engine/BlockGeometry.h"
#include "engine/LevelRecord.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Container.h"

namespace tirvo {

// Block pictures per code as the stage draws them, cut to the cell's hexagon box.
class BlockPictures final {
 public:
  explicit BlockPictures(int blockW);
  // The block of this code (0 gives a transparent picture); the same picture for the same code.
  const PicturePtr& Block(unsigned code);
  // The plain cube alone.
  const PicturePtr& PlainCube();
  // Where a picture's top-left lies relative to the block centre, in unscaled pixels.
  double OffsetX() const { return m_OffsetX; }
  double OffsetY() const { return m_OffsetY; }
  int BlockW() const { return m_BlockW; }

 private:
  PicturePtr Draw(unsigned code, bool plain);

  int m_BlockW;
  BlockGeometry m_Geometry;  // the stage's own pieces for this width
  IntRect m_Box;  // the hexagon's box inside a cell's drawing area
  double m_OffsetX = 0, m_OffsetY = 0;
  std::map<unsigned, PicturePtr> m_Blocks;
  PicturePtr m_Plain;
};

class EditorBoardView final {
 public:
  static constexpr double TOGGLE_RING = 21;   // arm toggles' distance from the centre (view units)
  static constexpr double TOGGLE_R = 7.5;

  // Cells are placed as the stage would place the record's blocks, the stage `stageTop` below the top.
  EditorBoardView(const LevelProperties& properties, double stageTop);

  static std::string CellName(int row, int column);  // "h_2_3"

  const ContainerPtr& Layer() const { return m_Layer; }
  const ContainerPtr& CellView(int index) const { return m_Cells[static_cast<size_t>(index)].root; }
  const ButtonPtr& Toggle(int index, int side) const { return m_Cells[static_cast<size_t>(index)].toggles[side - 1]; }
  // The block centre of a cell in the view.
  Point Centre(int index) const;

  // Redraws one cell (or all) from the board: block, selection, markers, toggles' looks.
  void Sync(const EditorBoard& board, int index);
  void SyncAll(const EditorBoard& board);
  void SetTogglesShown(int index, bool shown);
  void BringToFront(int index);

  BlockPictures& Pictures() { return m_Pictures; }

 private:
  struct CellParts {
    ContainerPtr root;
    DisplayObjectPtr pad;
    BitmapPtr block;
    BitmapPtr p0;
    DisplayObjectPtr redCube;
    BitmapPtr dest;
    std::array<ButtonPtr, EDITOR_SIDES> toggles;
    unsigned shownCode = ~0u;
    int shownCube = -1;
    int shownDest = -1;
  };

  LevelProperties m_Properties;
  double m_StageTop;
  BlockPictures m_Pictures;
  ContainerPtr m_Layer;
  std::array<CellParts, BOARD_CELL_COUNT> m_Cells;
};

}  // namespace tirvo
