// Drawing the editor board with the engine's own block pieces, and the cells' hexagonal tap areas.
#include "editor/EditorBoardView.h"

#include <cmath>
#include <numbers>

#include "art/EditorArt.h"
#include "art/GoalMarkerArt.h"
#include "engine/BlockCodes.h"
#include "engine/Direction.h"
#include "engine/HexBlock.h"
#include "platform/Shape.h"

namespace tirvo {
namespace {

// Builds a container for each board cell, stacking a hexagonal tap pad, the block picture, a
// translucent plain cube, the start and goal markers and the arm toggles. The constructor lays
// these parts out once; Sync then brings them in line with an EditorBoard, redrawing a picture or
// marker when its value differs from the one last shown. Block pictures come from a cache that has
// the engine draw a code the first time it is needed. The view does not watch the board:
// EditorScreen attaches the tap handlers and calls Sync after each change it makes.
constexpr double GOAL_ART_BLOCK_W = 30;

// A cell's own area: exactly its hexagon, so neighbouring cells never take each other's taps.
class HexPad final : public DisplayObject {
 public:
  explicit HexPad(double innerRadius) : m_R(innerRadius) {}
  void SetSelected(bool selected) {
    if (selected == m_Selected) return;
    m_Selected = selected;
    Invalidate();
  }
  Rect ContentBounds() const override {
    // The corners lie farther out than the flat sides: an inner radius of 30 gives 30 / cos 30° =
    // 34.64. The 2 added on each side is a margin around the bare hexagon.
    const double outer = m_R / std::cos(std::numbers::pi / 6);
    return {-outer - 2, -m_R - 2, 2 * outer + 4, 2 * m_R + 4};
  }
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double, bool) const override {
    canvas.Save();
    canvas.NewPath();
    canvas.Transform(toTarget);
    DrawCellHexagon(canvas, m_R, m_Selected);
    canvas.NewPath();
    canvas.Restore();
  }

 protected:
  bool ContentHit(Point p) const override {
    // Flat-topped: |y| <= r, and inside the two slanted sides.
    const double ax = std::abs(p.x), ay = std::abs(p.y);
    const double outer = m_R / std::cos(std::numbers::pi / 6);
    // The width allowed shrinks as y moves away from the middle. With m_R = 30, a point at y = 0
    // may reach x = 34.64, but at y = 30 the limit is 34.64 - 17.32 = 17.32, where the flat side
    // ends.
    return ay <= m_R && ax <= outer - ay / std::sqrt(3.0);
  }

 private:
  double m_R;
  bool m_Selected = false;
};

int GoalVariant(int choice) {
  switch (choice) {
    case 1: return GOAL_VARIANT_U;
    case 2: return GOAL_VARIANT_R;
    case 3: return GOAL_VARIANT_F;
    default: return 0;
  }
}

}  // namespace

// ---- Block pictures ----------------------------------------------------------------------------

BlockPictures::BlockPictures(int blockW) : m_BlockW(blockW) {
  const double s = StepS(blockW);
  const double c = HexBlock::BMD_W / 2.0;
  // Rounding outwards to whole pixels keeps the slanted corners inside the box. With c = 50 and s
  // = 8.66 the box runs from floor(15.36) = 15 to ceil(84.64) = 85, so it is 70 wide and m_OffsetX
  // is -35.
  const int x0 = static_cast<int>(std::floor(c - 4 * s));
  const int x1 = static_cast<int>(std::ceil(c + 4 * s));
  const int y0 = static_cast<int>(c) - 3 * blockW;
  m_Box = {x0, y0, x1 - x0, 6 * blockW};
  m_OffsetX = x0 - c;
  m_OffsetY = y0 - c;
}

// Draws on full-size cell pictures, then cuts out m_Box, so every result has the same size and the
// same offsets fit them all. A plain cube is the base picture through the hexagon mask, and its
// code is ignored; any other block is drawn in two layers, the front one laid over the back.
PicturePtr BlockPictures::Draw(unsigned code, bool plain) {
  // The stage's own pieces, placed as cell (0, 0): its drawing area is the pictures' origin.
  if (!m_Geometry.HasPieces()) m_Geometry.StaticInit(m_BlockW);
  Picture back(HexBlock::BMD_W, HexBlock::BMD_H), front(HexBlock::BMD_W, HexBlock::BMD_H);
  if (plain) {
    const BlockPieces& pieces = m_Geometry.Pieces();
    back.CopyMasked(pieces.s_BasePicture, 0, 0, pieces.s_HexMask, 0, 0);
  } else {
    HexBlock block(m_Geometry);
    block.Reset(0, 0, code, &back, &front);
    back.DrawOver(front, 0, 0);
  }
  auto out = std::make_shared<Picture>(m_Box.width, m_Box.height);
  out->CopyPixels(back, m_Box, 0, 0);
  return out;
}

// The returned reference stays valid while further codes are added, because std::map does not move
// its entries.
const PicturePtr& BlockPictures::Block(unsigned code) {
  auto it = m_Blocks.find(code);
  if (it == m_Blocks.end()) it = m_Blocks.emplace(code, Draw(code, false)).first;
  return it->second;
}

const PicturePtr& BlockPictures::PlainCube() {
  if (!m_Plain) m_Plain = Draw(0, true);
  return m_Plain;
}

// ---- The board ---------------------------------------------------------------------------------

std::string EditorBoardView::CellName(int row, int column) {
  return "h_" + std::to_string(row) + "_" + std::to_string(column);
}

EditorBoardView::EditorBoardView(const LevelProperties& properties, double stageTop)
    : m_Properties(properties), m_StageTop(stageTop), m_Pictures(properties.block_w),
      m_Layer(std::make_shared<Container>()) {
  m_Layer->SetName("board");
  const double scale = properties.scale;
  const double W = properties.block_w;
  const double inner = 3 * W * scale;
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    CellParts& c = m_Cells[static_cast<size_t>(i)];
    c.root = std::make_shared<Container>();
    c.root->SetName(CellName(BOARD_ORDER[i].row, BOARD_ORDER[i].column));
    const Point centre = Centre(i);
    c.root->SetPosition(centre.x, centre.y);

    c.pad = std::make_shared<HexPad>(inner);
    c.pad->SetName("pad");
    // The order of adding is the drawing order, and Sync counts on it: the pad is child 0, so
    // index 1 lies just above the pad and below the block. The pictures and markers ignore the
    // mouse, which leaves a tap to the pad or a visible toggle.
    c.root->AddChild(c.pad);

    c.block = std::make_shared<Bitmap>();
    c.block->SetName("block");
    c.block->SetScale(scale);
    c.block->SetPosition(m_Pictures.OffsetX() * scale, m_Pictures.OffsetY() * scale);
    c.block->SetMouseEnabled(false);
    c.root->AddChild(c.block);

    c.p0 = std::make_shared<Bitmap>(m_Pictures.PlainCube());
    c.p0->SetName("p_0");
    c.p0->SetScale(scale);
    c.p0->SetPosition(m_Pictures.OffsetX() * scale, m_Pictures.OffsetY() * scale);
    c.p0->SetAlpha(0.45);
    c.p0->SetMouseEnabled(false);
    c.p0->SetVisible(false);
    c.root->AddChild(c.p0);

    auto cube = std::make_shared<Shape>();
    cube->SetName("redCube");
    cube->SetMouseEnabled(false);
    cube->SetVisible(false);
    c.redCube = cube;
    c.root->AddChild(c.redCube);

    c.dest = std::make_shared<Bitmap>();
    c.dest->SetName("dest");
    c.dest->SetScale(W / GOAL_ART_BLOCK_W * scale);
    c.dest->SetSmoothing(true);
    c.dest->SetMouseEnabled(false);
    c.dest->SetVisible(false);
    c.root->AddChild(c.dest);

    for (int k = 1; k <= EDITOR_SIDES; ++k) {
      ButtonPtr t = MakeArmToggle("btn_" + std::to_string(k), TOGGLE_R, false);
      // Side 1 sits straight above the centre and the rest follow clockwise, since y grows
      // downwards: k = 1 gives 270° and (0, -21), k = 2 gives 330° and about (18.2, -10.5).
      const double a = (270 + 60 * (k - 1)) * std::numbers::pi / 180;
      t->SetPosition(TOGGLE_RING * std::cos(a), TOGGLE_RING * std::sin(a));
      t->SetVisible(false);
      c.toggles[k - 1] = t;
      c.root->AddChild(t);
    }
    m_Layer->AddChild(c.root);
  }
}

Point EditorBoardView::Centre(int index) const {
  const BoardCell cell = BOARD_ORDER[static_cast<size_t>(index)];
  const int W = m_Properties.block_w;
  // Each column lies half a cell lower than the one before. With block_w = 10, column 3 of row 2
  // starts 3 * 30 + 2 * 60 = 210 below the origin, before scaling. The column step is cut to a
  // whole number first; scaling first would shift the columns.
  const int offsetX = static_cast<int>(6 * StepS(W));
  const double half = HexBlock::BMD_W / 2.0;
  const double s = m_Properties.scale;
  return {m_Properties.x + s * (cell.column * offsetX + half),
          m_StageTop + m_Properties.y + s * (cell.column * 3 * W + cell.row * 6 * W + half)};
}

void EditorBoardView::Sync(const EditorBoard& board, int index) {
  CellParts& c = m_Cells[static_cast<size_t>(index)];
  const EditorCell& cell = board.Cell(index);
  const bool selected = board.clickIndexNum == index;
  const unsigned code = cell.Code();
  // The shown values start at ~0u and -1 so that the first Sync draws even an empty cell.
  if (code != c.shownCode) {
    c.block->SetPicture(m_Pictures.Block(code));
    c.shownCode = code;
  }
  static_cast<HexPad&>(*c.pad).SetSelected(selected);
  c.p0->SetVisible(selected && !cell.HasArm());
  for (int k = 1; k <= EDITOR_SIDES; ++k) SetArmToggleLook(*c.toggles[k - 1], cell.Arm(k));

  const double unit = m_Properties.block_w * m_Properties.scale;
  if (cell.redCube != c.shownCube) {
    c.shownCube = cell.redCube;
    c.redCube->SetVisible(cell.redCube > 0);
    if (cell.redCube > 0) {
      const int dir = EDITOR_SIDE[cell.redCube - 1].dir;
      // The marker shape has no scale of its own, so its step and size already include the board's
      // scale. The lambda copies them because it runs later, when the shape is drawn.
      const double x = StepX(dir, unit), y = StepY(dir, unit);
      static_cast<Shape&>(*c.redCube)
          .SetDraw([x, y, unit](Canvas& canvas) { DrawStartCube(canvas, x, y, unit); },
                   Rect{x - unit - 1, y - unit - 1, 2 * unit + 2, 2 * unit + 2});
      // A cube on a hidden face lies behind the block.
      c.root->SetChildIndex(*c.redCube, IsFrontFacing(dir) ? c.root->ChildIndex(*c.p0) + 1 : 1);
    }
  }
  if (cell.dest != c.shownDest) {
    c.shownDest = cell.dest;
    c.dest->SetVisible(cell.dest > 0);
    if (cell.dest > 0) {
      const int dir = EDITOR_SIDE[GOAL_CHOICE_SIDE[cell.dest - 1] - 1].dir;
      c.dest->SetPicture(std::make_shared<Picture>(DrawGoalMarker(GoalVariant(cell.dest), 0)));
      const double k = c.dest->ScaleX();
      // A bitmap is placed by its top-left corner, so half the scaled picture size is taken off to
      // centre the marker on the face.
      c.dest->SetPosition(StepX(dir, unit) - GOAL_ART_SIZE / 2.0 * k, StepY(dir, unit) - GOAL_ART_SIZE / 2.0 * k);
    }
  }
}

void EditorBoardView::SyncAll(const EditorBoard& board) {
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) Sync(board, i);
}

void EditorBoardView::SetTogglesShown(int index, bool shown) {
  for (const ButtonPtr& t : m_Cells[static_cast<size_t>(index)].toggles) t->SetVisible(shown);
}

void EditorBoardView::BringToFront(int index) { m_Layer->BringToFront(*m_Cells[static_cast<size_t>(index)].root); }

}  // namespace tirvo
