// Block pieces and masks, drawing a cell's block, and making the standing places on its surfaces.
#include "engine/HexBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/BlockCodes.h"

namespace tirvo {

namespace {

using C = Connection;

// The twelve cube edges as face pairs, in the order their places are made.
constexpr int EDGE_PAIRS[12][2] = {
    {C::DIR_U, C::DIR_L}, {C::DIR_U, C::DIR_R}, {C::DIR_U, C::DIR_F}, {C::DIR_U, C::DIR_B},
    {C::DIR_D, C::DIR_L}, {C::DIR_D, C::DIR_R}, {C::DIR_D, C::DIR_F}, {C::DIR_D, C::DIR_B},
    {C::DIR_L, C::DIR_F}, {C::DIR_F, C::DIR_R}, {C::DIR_R, C::DIR_B}, {C::DIR_B, C::DIR_L},
};

// Cross codes 64..69: front bar's viewer-facing end a, back bar's far end b, third axis's near end c.
constexpr int CROSS_ABC[6][3] = {
    {C::DIR_F, C::DIR_L, C::DIR_U},  // xFB_LR
    {C::DIR_F, C::DIR_D, C::DIR_R},  // xFB_UD
    {C::DIR_R, C::DIR_B, C::DIR_U},  // xLR_FB
    {C::DIR_R, C::DIR_D, C::DIR_F},  // xLR_UD
    {C::DIR_U, C::DIR_B, C::DIR_R},  // xUD_FB
    {C::DIR_U, C::DIR_L, C::DIR_F},  // xUD_LR
};

constexpr int CROSS_PLACES = 42;

bool Open(unsigned code, int dir) { return (code & DIR_FLAG[dir]) != 0; }

StepCounts Steps(int d1, int n1, int d2 = DIR_NONE, int n2 = 0, int d3 = DIR_NONE, int n3 = 0) {
  StepCounts s{};
  s[d1] = static_cast<std::int8_t>(s[d1] + n1);
  if (d2 != DIR_NONE) s[d2] = static_cast<std::int8_t>(s[d2] + n2);
  if (d3 != DIR_NONE) s[d3] = static_cast<std::int8_t>(s[d3] + n3);
  return s;
}

BlockLayer PairLayer(int d1, int d2) {
  int front = int(IsFrontFacing(d1)) + int(IsFrontFacing(d2));
  return front == 2 ? BlockLayer::Front : front == 1 ? BlockLayer::Centre : BlockLayer::Back;
}

constexpr double PIECE_CX = 240;
constexpr double PIECE_CY = 240;

void Quad(Picture& pic, unsigned colour, std::vector<Point> corners) {
  Canvas canvas(pic);
  canvas.FillPolygon(corners, colour);
}

struct Stroke {
  unsigned colour;
  double x0, y0, x1, y1;
};

void Lines(Picture& pic, std::initializer_list<Stroke> strokes) {
  Canvas canvas(pic);
  for (const Stroke& l : strokes) canvas.Line(l.x0, l.y0, l.x1, l.y1, l.colour, 1);
}

}  // namespace

Picture HexBlock::MakeHexMask(int blockW) {
  blockW = std::clamp(blockW, 1, BMD_W);
  const double s = blockW * std::sqrt(3.0) / 2.0;
  const int offsetX = static_cast<int>(6 * s);
  const int cx = static_cast<int>(PIECE_CX), cy = static_cast<int>(PIECE_CY);
  const int threeW = 3 * blockW;
  Picture mask(BMD_W, BMD_H);
  uint32_t* px = mask.Data();
  const int stride = mask.StridePixels();
  auto set = [&](int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < BMD_W && y < BMD_H) px[y * stride + x] = 0xFFFFFFFF;
  };
  // Side triangles: each lower one is the exact complement of the upper one of the cell across
  // that side, shifted by that cell's whole-pixel offset, so the rounding of OFFSET_X leaves no gap.
  const int64_t w = static_cast<int64_t>(std::floor(2 * s));
  const int64_t h = threeW;
  const int64_t upperLeftX = static_cast<int64_t>(std::floor(cx - 4 * s + 1));
  const int64_t upperRightX = static_cast<int64_t>(std::floor(cx + 4 * s - 1));
  const int64_t lowerRightX = static_cast<int64_t>(std::floor(cx - 4 * s + 1 + offsetX));
  const int64_t lowerLeftX = static_cast<int64_t>(std::floor(cx + 4 * s - 1 - offsetX));
  // Central band, from cx - 2s to cx + 2s, but with each half's edges put exactly where its
  // triangles' columns end: at some widths the rounded edges overlap a neighbour's triangle by a
  // pixel at the hexagon's corners, and that pixel would be drawn twice.
  auto band = [&](int64_t y0, int64_t y1, int64_t x0, int64_t x1) {
    for (int64_t y = std::max<int64_t>(0, y0); y < std::min<int64_t>(BMD_H, y1); ++y)
      for (int64_t x = std::max<int64_t>(0, x0); x <= std::min<int64_t>(BMD_W - 1, x1); ++x) set(x, y);
  };
  band(cy - h, cy, upperLeftX + w, upperRightX - w);
  band(cy, cy + h, lowerLeftX + 1, lowerRightX - 1);
  // Only rows that land inside the picture are visited.
  const int64_t lyUpperEnd = std::min<int64_t>(h, cy);
  const int64_t lyLowerBegin = std::max<int64_t>(0, cy - 1 + h - (BMD_H - 1));
  for (int64_t ly = 0; ly < h; ++ly) {
    const bool upperRow = ly < lyUpperEnd, lowerRow = ly >= lyLowerBegin && cy - 1 + h - ly >= 0;
    if (!upperRow && !lowerRow) continue;
    for (int64_t lx = 0; lx < w; ++lx) {
      if (ly * w < lx * h) {
        if (!upperRow) continue;
        set(upperLeftX + lx, cy - 1 - ly);
        set(upperRightX - lx, cy - 1 - ly);
      } else {
        if (!lowerRow) continue;
        set(lowerRightX + lx, cy - 1 + h - ly);
        set(lowerLeftX - lx, cy - 1 + h - ly);
      }
    }
  }
  mask.MarkDirty();
  return mask;
}

void HexBlock::MakePieces(int blockW, BlockPieces& pieces) {
  pieces.blockW = std::clamp(blockW, 1, BMD_W);
  Picture& base = pieces.s_BasePicture;
  const double W = pieces.blockW, s = W * std::sqrt(3.0) / 2.0, cx = PIECE_CX, cy = PIECE_CY, H = BMD_H / 2.0;
  const unsigned T = TOP_COLOUR, F = F_COLOUR, R = R_COLOUR, K = OUTLINE_COLOUR, I = INNER_LINE_COLOUR;

  // Each picture is replaced one at a time, so the allocator hands the last one's memory on.
  base = Picture(BMD_W, BMD_H);
  Quad(base, T, {{cx, cy - W}, {cx - s, cy - W / 2}, {cx, cy}, {cx + s, cy - W / 2}});
  Quad(base, F, {{cx - s, cy - W / 2}, {cx - s, cy + W / 2}, {cx, cy + W}, {cx, cy}});
  Quad(base, R, {{cx, cy}, {cx, cy + W}, {cx + s, cy + W / 2}, {cx + s, cy - W / 2}});

  for (Picture& p : pieces.s_PiecePictures) p = Picture(BMD_W, BMD_H);
  Picture* P = pieces.s_PiecePictures;

  Lines(P[DIR_UL], {{K, cx, cy - W, cx - s, cy - W / 2}});
  Lines(P[DIR_UR], {{I, cx, cy, cx + s, cy - W / 2}});
  Lines(P[DIR_UF], {{I, cx, cy, cx - s, cy - W / 2}});
  Lines(P[DIR_UB], {{K, cx, cy - W, cx + s, cy - W / 2}});
  Lines(P[DIR_FL], {{K, cx - s, cy + W / 2, cx - s, cy - W / 2}});
  Lines(P[DIR_FR], {{I, cx, cy, cx, cy + W}});
  Lines(P[DIR_FD], {{K, cx - s, cy + W / 2, cx, cy + W}});
  Lines(P[DIR_RB], {{K, cx + s, cy + W / 2, cx + s, cy - W / 2}});
  Lines(P[DIR_RD], {{K, cx + s, cy + W / 2, cx, cy + W}});

  // Arms: two visible side faces, then the long edges (the mask cuts them at the hexagon).
  Quad(P[DIR_U], R, {{cx + s, cy - W / 2 + 2}, {cx + s, cy - H - 2}, {cx, cy - H - 2}, {cx, cy + 2}});
  Quad(P[DIR_U], F, {{cx, cy + 2}, {cx, cy - H - 2}, {cx - s, cy - H - 2}, {cx - s, cy - W / 2 + 2}});
  Lines(P[DIR_U], {{I, cx, cy + 2, cx, cy - H},
                   {K, cx + s, cy - W / 2 + 2, cx + s, cy - H},
                   {K, cx - s, cy - W / 2 + 2, cx - s, cy - H}});

  Quad(P[DIR_D], R, {{cx + s, cy + W / 2 - 2}, {cx + s, cy + H + 10}, {cx, cy + H + 10}, {cx, cy + W - 2}});
  Quad(P[DIR_D], F, {{cx - s, cy + W / 2 - 2}, {cx - s, cy + H + 10}, {cx, cy + H + 10}, {cx, cy + W - 2}});
  Lines(P[DIR_D], {{I, cx, cy + W, cx, cy + H},
                   {K, cx + s, cy + W / 2 - 2, cx + s, cy + H},
                   {K, cx - s, cy + W / 2 - 2, cx - s, cy + H}});

  Quad(P[DIR_L], T, {{cx, cy - W}, {cx - 4 * s, cy - 3 * W}, {cx - 4 * s, cy - 2 * W}, {cx - s + 2, cy - W / 2 + 2}});
  Quad(P[DIR_L], F,
       {{cx - s, cy + W / 2}, {cx - 4 * s, cy - W}, {cx - 4 * s, cy - 2 * W}, {cx - s + 2, cy - W / 2 + 2}});
  Lines(P[DIR_L], {{K, cx, cy - W, cx - 4 * s, cy - 3 * W - 0.5},
                   {I, cx - s, cy - W / 2, cx - 4 * s, cy - 2 * W - 0.5},
                   {K, cx - s, cy + W / 2, cx - 4 * s, cy - W - 0.5}});

  Quad(P[DIR_B], T, {{cx, cy - W}, {cx + 4 * s, cy - 3 * W}, {cx + 4 * s, cy - 2 * W}, {cx + s, cy - W / 2}});
  Quad(P[DIR_B], R,
       {{cx + s, cy + W / 2}, {cx + 4 * s + 1, cy - W}, {cx + 4 * s + 1, cy - 2 * W - 2}, {cx + s - 1, cy - W / 2 + 1}});
  Lines(P[DIR_B], {{K, cx, cy - W, cx + 4 * s, cy - 3 * W},
                   {I, cx + s, cy - W / 2, cx + 4 * s, cy - 2 * W},
                   {K, cx + s, cy + W / 2, cx + 4 * s, cy - W}});

  Quad(P[DIR_R], T, {{cx + s, cy - W / 2 - 1}, {cx + 4 * s, cy + W}, {cx + 4 * s, cy + 2 * W}, {cx, cy - 1}});
  Quad(P[DIR_R], F, {{cx, cy}, {cx + 4 * s, cy + 2 * W}, {cx + 4 * s, cy + 3 * W}, {cx, cy + W}});
  Lines(P[DIR_R], {{K, cx + s, cy - W / 2, cx + 4 * s, cy + W},
                   {I, cx, cy, cx + 4 * s, cy + 2 * W},
                   {K, cx, cy + W, cx + 4 * s, cy + 3 * W}});

  Quad(P[DIR_F], T, {{cx - s + 3, cy - W / 2}, {cx - 4 * s, cy + W + 2}, {cx - 4 * s, cy + 2 * W + 2}, {cx + 3, cy}});
  Quad(P[DIR_F], R, {{cx + 1, cy + W}, {cx - 4 * s, cy + 3 * W + 2}, {cx - 4 * s, cy + 2 * W}, {cx + 1, cy}});
  Lines(P[DIR_F], {{K, cx - s, cy - W / 2, cx - 4 * s, cy + W + 0.5},
                   {I, cx, cy, cx - 4 * s, cy + 2 * W + 0.5},
                   {K, cx, cy + W, cx - 4 * s, cy + 3 * W + 0.5}});

  pieces.s_HexMask = MakeHexMask(pieces.blockW);
  pieces.s_HexNegaMask = Picture(BMD_W, BMD_H);
  const uint32_t* in = pieces.s_HexMask.Data();
  uint32_t* out = pieces.s_HexNegaMask.Data();
  const int inStride = pieces.s_HexMask.StridePixels(), outStride = pieces.s_HexNegaMask.StridePixels();
  for (int y = 0; y < BMD_H; ++y)
    for (int x = 0; x < BMD_W; ++x) {
      uint32_t a = 255 - (in[y * inStride + x] >> 24);
      out[y * outStride + x] = (a << 24) | (a << 16) | (a << 8) | a;
    }
  pieces.s_HexNegaMask.MarkDirty();

  // Everything outside the hexagon's box is masked away anyway.
  const IntRect crop = pieces.s_HexMask.BoundsOfVisible();
  for (int i = 0; i <= BASE_PIECE; ++i) {
    const Picture& piece = i == BASE_PIECE ? pieces.s_BasePicture : pieces.s_PiecePictures[i];
    pieces.s_CropRects[i] = crop;
    pieces.s_CroppedPieces[i] = crop.Empty() ? Picture() : Picture(crop.width, crop.height);
    if (!crop.Empty()) pieces.s_CroppedPieces[i].CopyPixels(piece, crop, 0, 0);
  }
}

int HexBlock::PlaceCount(unsigned code) {
  if (IsCrossCode(code)) return CROSS_PLACES;
  int count = 0;
  for (int d = 0; d < C::DIR_NUM; ++d) count += Open(code, d) ? 0 : 1;
  for (const auto& pair : EDGE_PAIRS) {
    int open = 0;
    for (int d : pair)
      if (Open(code, d)) {
        ++open;
        count += IsFrontFacing(d) ? 2 : 1;
      }
    if (open > 0) ++count;  // inner corner, or the step from the closed face's centre
  }
  return count;
}

Connection* HexBlock::AddPlace(int baseDir, int planeDir, BlockLayer layer, const StepCounts& steps) {
  Connection& place = m_Places.emplace_back(this, baseDir, planeDir, layer, steps);
  Point p = m_Geometry.CalcCenterPos(m_CenterX, m_CenterY, steps);
  place.SetPos(p.x, p.y);
  return &place;
}

void HexBlock::CopyPiece(Picture& target, int piece) const {
  const BlockPieces& pieces = m_Geometry.Pieces();
  const IntRect& crop = pieces.s_CropRects[piece];
  if (crop.Empty()) return;
  target.CopyMasked(pieces.s_CroppedPieces[piece], m_BaseX + crop.x, m_BaseY + crop.y, pieces.s_HexMask, m_BaseX,
                    m_BaseY);
}

void HexBlock::Reset(int x, int y, unsigned code, Picture* back, Picture* front) {
  // Codes past the cross blocks come only from bad input: an empty cell.
  if (code > BLOCK_CODE_MAX) code = n______;
  posX = x;
  posY = y;
  m_MapVal = code;
  m_BaseX = x * m_Geometry.OFFSET_X;
  m_BaseY = x * m_Geometry.OFFSET_Y + y * 6 * m_Geometry.BLOCK_W;
  m_CenterX = m_BaseX + BMD_W / 2;
  m_CenterY = m_BaseY + BMD_H / 2;
  std::fill(&m_BaseConnection[0], &m_BaseConnection[0] + C::DIR_NUM, nullptr);
  std::fill(&m_EdgeConnection[0][0], &m_EdgeConnection[0][0] + C::DIR_NUM * C::DIR_NUM, nullptr);
  m_Places.clear();
  // Links hold addresses: reserve everything before the first place is made.
  m_Places.reserve(PlaceCount(code));

  const bool draw = back && front && m_Geometry.HasPieces();
  if (IsCrossCode(code)) {
    if (draw) Reset_Graphic_Cross(*back, *front);
    Reset_Connection_Cross();
  } else {
    if (draw) Reset_Graphic_Normal(*back, *front);
    Reset_Connection_Normal();
  }
}

void HexBlock::Reset_Graphic_Normal(Picture& back, Picture& front) {
  if (m_MapVal == n______ || m_MapVal > nFBLRUD) return;
  const bool u = Open(m_MapVal, C::DIR_U), d = Open(m_MapVal, C::DIR_D), l = Open(m_MapVal, C::DIR_L);
  const bool r = Open(m_MapVal, C::DIR_R), f = Open(m_MapVal, C::DIR_F), b = Open(m_MapVal, C::DIR_B);
  CopyPiece(back, BASE_PIECE);
  if (!(u || l)) CopyPiece(back, DIR_UL);
  if (!(u || b)) CopyPiece(back, DIR_UB);
  if (!(f || l)) CopyPiece(back, DIR_FL);
  if (!(f || d)) CopyPiece(back, DIR_FD);
  if (!(r || b)) CopyPiece(back, DIR_RB);
  if (!(r || d)) CopyPiece(back, DIR_RD);
  // Arms toward the viewer lie over everything in the back picture; the others behind.
  if (u) CopyPiece(front, DIR_U);
  if (r) CopyPiece(front, DIR_R);
  if (f) CopyPiece(front, DIR_F);
  if (d) CopyPiece(back, DIR_D);
  if (l) CopyPiece(back, DIR_L);
  if (b) CopyPiece(back, DIR_B);
  if (r == f) CopyPiece(back, DIR_FR);
  if (r == u) CopyPiece(back, DIR_UR);
  if (u == f) CopyPiece(back, DIR_UF);
}

void HexBlock::Reset_Graphic_Cross(Picture& back, Picture& front) {
  struct CrossPieces {
    int frontArms[2];
    int lines[3];
    int backArms[2];
  };
  static constexpr CrossPieces TABLE[6] = {
      {{DIR_F, DIR_B}, {DIR_UL, DIR_RD, DIR_UR}, {DIR_R, DIR_L}},  // xFB_LR
      {{DIR_F, DIR_B}, {DIR_UL, DIR_RD, DIR_UR}, {DIR_U, DIR_D}},  // xFB_UD
      {{DIR_R, DIR_L}, {DIR_UB, DIR_FD, DIR_UF}, {DIR_F, DIR_B}},  // xLR_FB
      {{DIR_R, DIR_L}, {DIR_UB, DIR_FD, DIR_UF}, {DIR_U, DIR_D}},  // xLR_UD
      {{DIR_U, DIR_D}, {DIR_FL, DIR_RB, DIR_FR}, {DIR_F, DIR_B}},  // xUD_FB
      {{DIR_U, DIR_D}, {DIR_FL, DIR_RB, DIR_FR}, {DIR_R, DIR_L}},  // xUD_LR
  };
  if (!IsCrossCode(m_MapVal)) return;
  const CrossPieces& t = TABLE[m_MapVal - xFB_LR];
  CopyPiece(front, BASE_PIECE);
  for (int piece : t.frontArms) CopyPiece(front, piece);
  for (int piece : t.lines) CopyPiece(front, piece);
  for (int piece : t.backArms) CopyPiece(back, piece);
}

void HexBlock::Reset_Connection_Normal() {
  static constexpr int FACE_ORDER[6] = {C::DIR_U, C::DIR_D, C::DIR_L, C::DIR_R, C::DIR_F, C::DIR_B};
  for (int face : FACE_ORDER)
    if (!Open(m_MapVal, face))
      m_BaseConnection[face] = AddPlace(DIR_NONE, DIR_NONE,
                                        IsFrontFacing(face) ? BlockLayer::Front : BlockLayer::Back,
                                        Steps(face, 1));
  for (const auto& pair : EDGE_PAIRS) Reset_Connection_Normal_Pair(pair[0], pair[1]);
}

void HexBlock::Reset_Connection_Normal_Pair(int d1, int d2) {
  const BlockLayer layer = PairLayer(d1, d2);
  // The line along arm `arm` on its `side` surface, out to the border; returns its inner end.
  auto armLine = [&](int arm, int side) -> Connection* {
    if (!Open(m_MapVal, arm)) return nullptr;
    Connection* inner = AddPlace(arm, side, layer, Steps(arm, 2, side, 1));
    Connection* border = inner;
    if (IsFrontFacing(arm)) {
      border = AddPlace(arm, side, layer, Steps(arm, 3, side, 1));
      inner->Link(border, arm, side);
    }
    m_EdgeConnection[arm][side] = border;
    return inner;
  };
  Connection* a1 = armLine(d1, d2);
  Connection* a2 = armLine(d2, d1);
  if (!a1 && !a2) return;  // the cube never rolls over an outer edge
  if (a1 && a2) {
    Connection* corner = AddPlace(DIR_NONE, DIR_NONE, layer, Steps(d1, 1, d2, 1));
    corner->Link(a1, d1, d2);
    corner->Link(a2, d2, d1);
    return;
  }
  const int arm = a1 ? d1 : d2, face = a1 ? d2 : d1;
  Connection* armPlace = a1 ? a1 : a2;
  BlockLayer nLayer = layer;
  if (layer == BlockLayer::Centre && !IsFrontFacing(face)) nLayer = BlockLayer::Back;
  Connection* step = AddPlace(arm, face, nLayer, Steps(arm, 1, face, 1));
  m_BaseConnection[face]->Link(step, arm, face);
  step->Link(armPlace, arm, face);
}

void HexBlock::Reset_Connection_Cross() {
  if (!IsCrossCode(m_MapVal)) return;
  const int* abc = CROSS_ABC[m_MapVal - xFB_LR];
  Reset_Connection_Cross_3Dir(abc[0], abc[1], abc[2]);
}

void HexBlock::Reset_Connection_Cross_3Dir(int a, int b, int c) {
  const int na = OppositeDir(a), nb = OppositeDir(b), nc = OppositeDir(c);
  // A straight run of six places: two and one steps toward `firstHalf`, the middle at `base`,
  // then one to three steps toward `move`; each place linked to the next by (move, plane).
  struct Run {
    Connection* place[6];
  };
  auto run6 = [&](int plane, BlockLayer layer, int firstHalf, int move, StepCounts base) {
    Run r{};
    for (int i = 0; i < 6; ++i) {
      StepCounts steps = base;
      const int k = i - 2;  // -2 .. 3: steps toward `move`
      const int dir = k < 0 ? firstHalf : move;
      steps[dir] = static_cast<std::int8_t>(steps[dir] + (k < 0 ? -k : k));
      r.place[i] = AddPlace(i < 3 ? firstHalf : move, plane, layer, steps);
      if (i > 0) r.place[i - 1]->Link(r.place[i], move, plane);
    }
    return r;
  };
  // Run 1, the front bar's c face, starts at the a end (three out, a faces the viewer) and runs
  // toward a-bar, so it is the mirror of the other runs.
  {
    Run r1{};
    const int ks[6] = {3, 2, 1, 0, -1, -2};  // steps along a (negative: along a-bar)
    for (int i = 0; i < 6; ++i) {
      StepCounts steps = Steps(c, 1);
      if (ks[i] > 0) steps[a] = static_cast<std::int8_t>(ks[i]);
      if (ks[i] < 0) steps[na] = static_cast<std::int8_t>(-ks[i]);
      r1.place[i] = AddPlace(i < 3 ? a : na, c, BlockLayer::Front, steps);
      if (i > 0) r1.place[i - 1]->Link(r1.place[i], na, c);
    }
    m_EdgeConnection[a][c] = r1.place[0];
    m_EdgeConnection[na][c] = r1.place[5];
  }
  Run r2 = run6(b, BlockLayer::Centre, na, a, Steps(b, 1));
  m_EdgeConnection[na][b] = r2.place[0];
  m_EdgeConnection[a][b] = r2.place[5];
  Connection* j1 = r2.place[1];

  Run r3 = run6(nb, BlockLayer::Front, na, a, Steps(nb, 1));
  m_EdgeConnection[na][nb] = r3.place[0];
  m_EdgeConnection[a][nb] = r3.place[5];
  Connection* j2 = r3.place[1];

  // Run 4: the back bar's c face on its b arm leaves the front bar's b face at J1.
  {
    Connection* p1 = AddPlace(b, c, BlockLayer::Centre, Steps(na, 1, b, 2));
    Connection* p2 = AddPlace(b, c, BlockLayer::Centre, Steps(na, 1, b, 3));
    j1->Link(p1, b, c);
    p1->Link(p2, b, c);
    m_EdgeConnection[b][c] = p2;
  }
  // Run 5: the same face on the b-bar arm, ending at J2.
  {
    Connection* p = AddPlace(nb, c, BlockLayer::Front, Steps(na, 1, nb, 2));
    p->Link(j2, b, c);
    m_EdgeConnection[nb][c] = p;
  }
  Run r6 = run6(a, BlockLayer::Centre, nb, b, Steps(nc, 1));
  m_EdgeConnection[nb][a] = r6.place[0];
  m_EdgeConnection[b][a] = r6.place[5];
  Connection* j3 = r6.place[2];

  Run r7 = run6(na, BlockLayer::Back, nb, b, Steps(nc, 1, na, 2));
  m_EdgeConnection[nb][na] = r7.place[0];
  m_EdgeConnection[b][na] = r7.place[5];
  Connection* j4 = r7.place[2];

  // Run 8: the front bar's c-bar face on its a arm, from J3 out.
  {
    Connection* prev = j3;
    for (int k = 1; k <= 3; ++k) {
      Connection* p = AddPlace(a, nc, BlockLayer::Centre, Steps(nc, 1, a, k));
      prev->Link(p, a, nc);
      prev = p;
    }
    m_EdgeConnection[a][nc] = prev;
  }
  Run r9 = run6(nc, BlockLayer::Back, nb, b, Steps(na, 1, nc, 2));
  m_EdgeConnection[nb][nc] = r9.place[0];
  m_EdgeConnection[b][nc] = r9.place[5];
  // The front bar's c-bar face on its a-bar arm enters the cell and ends on the back bar at J4.
  m_EdgeConnection[na][nc] = j4;
}

void HexBlock::Connect(HexBlock& neighbour, int dir) {
  if (dir < 0 || dir >= C::DIR_NUM) return;
  const int back = OppositeDir(dir);
  for (int p = 0; p < C::DIR_NUM; ++p) {
    Connection* mine = m_EdgeConnection[dir][p];
    Connection* theirs = neighbour.m_EdgeConnection[back][p];
    if (mine && theirs) mine->Link(theirs, dir, p);
  }
}

}  // namespace tirvo
