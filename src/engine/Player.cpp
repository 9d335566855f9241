// The player cube: roll search, frame-by-frame movement and the two masked copies.
#include "engine/Player.h"

#include "art/CubeFrames.h"

#include "engine/HexBlock.h"
#include "engine/Util.h"
#include "platform/Bitmap.h"
#include "platform/Container.h"

namespace tirvo {

namespace {
constexpr int F = DIR_F, B = DIR_B, L = DIR_L, R = DIR_R, U = DIR_U, D = DIR_D;
// One block width takes 18 sequences of 10 frames.
constexpr int CUBE_RUN = 180;
}  // namespace

// The row number carries meaning: FindCase reads rows 4 * rotation + 1 to 4 * rotation + 4, and
// lolo stores the row found. ROT_Y_P, which is 2, therefore owns rows 9 to 12. Within a group the
// order is the priority, as the first row with a link wins.
const std::array<RollCase, 25> Player::s_RollCases = {{
    {-1, -1, 0, 0},
    // ROT_X_P
    {D, F, 5, 8}, {F, U, 6, 6}, {U, B, 2, 0}, {B, D, 3, 0},
    // ROT_X_M
    {D, B, 5, 1}, {F, D, 6, 1}, {U, F, 2, 9}, {B, U, 3, 7},
    // ROT_Y_P
    {B, R, 3, 12}, {R, F, 4, 10}, {F, L, 6, 2}, {L, B, 1, 2},
    // ROT_Y_M
    {B, L, 3, 3}, {R, B, 4, 3}, {F, R, 6, 11}, {L, F, 1, 13},
    // ROT_Z_P
    {L, U, 1, 14}, {U, R, 2, 16}, {R, D, 4, 4}, {D, L, 5, 4},
    // ROT_Z_M
    {L, D, 1, 5}, {U, L, 2, 5}, {R, U, 4, 15}, {D, R, 5, 17},
}};

// The plane of the case decides, not its move: case 3 is {U, B, 2, 0}, so it counts as a back
// plane. The range test covers lolo at -1, before any roll.
bool Player::IsBackPlaneCase(int lolo) {
  if (lolo < 1 || lolo > 24) return false;
  const int plane = s_RollCases[lolo].plane;
  return plane == DIR_B || plane == DIR_D || plane == DIR_L;
}

// Call this before building a Player for the geometry, since the constructor sizes its buffers
// from BITMAP_W. A width at index 2 of the table keeps pictures 360 to 539; a width not in the
// table falls back to the first run. A list too short for the run leaves the geometry without
// pictures.
void Player::StaticInit(BlockGeometry& geometry, const std::vector<PicturePtr>& pictures) {
  geometry.BITMAP_W = 3 * geometry.BLOCK_W;
  geometry.s_RotPictures.clear();
  int start = 0;
  for (int i = 0; i < 6; ++i)
    if (BLOCK_WIDTHS[i] == geometry.BLOCK_W) start = i * CUBE_RUN;
  if (static_cast<int>(pictures.size()) >= start + CUBE_RUN)
    geometry.s_RotPictures.assign(pictures.begin() + start, pictures.begin() + start + CUBE_RUN);
}

// Sequence 9, frame 4 is entry 94 of the run. A bad index or a null entry yields the shared empty
// picture, so callers can take the address of the result without a test.
const Picture& Player::RotPicture(int sequence, int frame) const {
  const std::vector<PicturePtr>& run = m_Geometry.s_RotPictures;
  const size_t i = static_cast<size_t>(sequence * TOTAL_ROT_FRAME + frame);
  if (sequence < 0 || frame < 0 || frame >= TOTAL_ROT_FRAME || i >= run.size() || !run[i]) return s_NoPicture;
  return *run[i];
}

Player::Player(PlayerStage& stage, const BlockGeometry& geometry) : m_Stage(stage), m_Geometry(geometry) {
  const int BITMAP_W = m_Geometry.BITMAP_W;
  m_Picture = &RotPicture(0, TOTAL_ROT_FRAME - 1);
  m_Picture_Prev = std::make_shared<Picture>(BITMAP_W, BITMAP_W);
  m_Picture_Next = std::make_shared<Picture>(BITMAP_W, BITMAP_W);
  m_Holder_Prev = std::make_shared<Container>();
  m_Holder_Next = std::make_shared<Container>();
  m_Bitmap_Prev = std::make_shared<Bitmap>(m_Picture_Prev);
  m_Bitmap_Next = std::make_shared<Bitmap>(m_Picture_Next);
  // Shifting each bitmap by half its size puts the cube's centre on the holder's position. For a
  // block width of 20 the buffer is 60 wide and the shift is -30.
  for (auto* b : {m_Bitmap_Prev.get(), m_Bitmap_Next.get()}) {
    b->SetX(-BITMAP_W / 2);
    b->SetY(-BITMAP_W / 2);
  }
  m_Holder_Prev->AddChild(m_Bitmap_Prev);
  m_Holder_Next->AddChild(m_Bitmap_Next);
}

// The layers belong to the stage, so the two copies have to be taken off them here.
Player::~Player() {
  m_Holder_Prev->RemoveFromParent();
  m_Holder_Next->RemoveFromParent();
}

void Player::Reset(Connection* place) {
  m_RotateIndex_Trg = -1;
  m_Picture = &RotPicture(0, TOTAL_ROT_FRAME - 1);
  // SetNextConnection can return early without choosing a layer, and a holder left on its old one
  // would make Update_Mask cut the cube with old mask origins.
  m_Holder_Next->RemoveFromParent();
  SetPrevConnection(place);
  SetNextConnection(place);
  Update_Mask();
}

// The rotation step sets the picture, holder position and mask origins that the mask step draws
// from, so it has to run first.
void Player::Update(double dt) {
  Update_Rotation(dt);
  Update_Mask();
}

// The search changes no player state. The returned pointer points into s_RollCases, which lets
// GetNextConnection work out the row number from it.
const RollCase* Player::FindCase(const Connection* place, int rotation, Connection*& found) {
  found = nullptr;
  if (!place || rotation < 0 || rotation >= ROT_NUM) return nullptr;
  for (int i = 1; i <= CASES_PER_ROT; ++i) {
    const RollCase& c = s_RollCases[rotation * CASES_PER_ROT + i];
    if (Connection* next = place->m_Link[c.move][c.plane]) {
      found = next;
      return &c;
    }
  }
  return nullptr;
}

Connection* Player::GetNextConnection(Connection* place, int rotation) {
  Connection* found = nullptr;
  // Without a link lolo keeps its old value, so a blocked cube still has the case of its last roll
  // for drawing.
  if (const RollCase* c = FindCase(place, rotation, found)) lolo = static_cast<int>(c - s_RollCases.data());
  return found;
}

// lolo must not change here because a roll in progress takes its picture sequence from it.
Connection* Player::GetNextConnectionConverted(Connection* place, int rotation) {
  Connection* found = nullptr;
  if (const RollCase* c = FindCase(place, rotation, found)) {
    found->convertedDir = c->indicator;
    m_Stage.SetBtnAmount(c->indicator, rotation);
  }
  return found;
}

// Each call during a roll advances one frame whatever the time passed, so a roll takes 10 calls,
// counting the one that starts it. A target still set when a roll ends starts the next one on the
// following call.
void Player::Update_Rotation(double) {
  if (m_RotateIndex_Trg < 0 && moving) {
    moving = false;
    commandable = true;
    m_Stage.startStopMove(false);
  }
  if (m_RotateIndex < 0) {
    if (m_RotateIndex_Trg < 0) return;
    // The search starts where the last roll ended and sets lolo, which the picture lookup below
    // needs. If the way is blocked, nothing has changed yet.
    Connection* next = GetNextConnection(m_Connection_Next, m_RotateIndex_Trg);
    if (!next) return;
    m_RotateIndex = m_RotateIndex_Trg;
    // The previous place goes first, because SetNextConnection compares the new place with it to
    // set the masks.
    SetPrevConnection(m_Connection_Next);
    SetNextConnection(next);
    m_RotFrame = 0;
  } else if (!moving) {
    moving = true;
    m_Stage.startStopMove(true);
  }

  m_Picture = &RotPicture(s_RollCases[lolo].sequence, m_RotFrame);
  ++m_RotFrame;
  // The frame is counted before the position is worked out, so t runs from 0.1 to 1.0 and the
  // tenth step lands exactly on the new centre.
  const double t = static_cast<double>(m_RotFrame) / TOTAL_ROT_FRAME;
  MoveHolders(static_cast<int>(Util::Lerp(m_Connection_Prev->m_CenterX, m_Connection_Next->m_CenterX, t)),
              static_cast<int>(Util::Lerp(m_Connection_Prev->m_CenterY, m_Connection_Next->m_CenterY, t)));
  // m_Picture keeps the last frame, which becomes the resting look, while the counter returns to 0
  // for the next roll.
  if (m_RotFrame == TOTAL_ROT_FRAME) {
    m_Stage.playStepSound();
    m_RotateIndex = -1;
    m_RotFrame = 0;
  }
}

void Player::MoveHolders(int x, int y) {
  m_HolderX = x;
  m_HolderY = y;
  for (auto* h : {m_Holder_Prev.get(), m_Holder_Next.get()}) {
    h->SetX(x);
    h->SetY(y);
  }
}

// shared_from_this requires the holder to be owned by a shared_ptr already, as both are from the
// constructor on.
void Player::PutOnLayer(Container& holder, BlockLayer layer) {
  Container& target = m_Stage.CubeLayer(layer);
  if (holder.Parent() != &target) target.AddChild(holder.shared_from_this());
}

// A null place is ignored, so the cube stays at its last place and on its last layer.
void Player::SetPrevConnection(Connection* place) {
  if (!place) return;
  m_Connection_Prev = place;
  PutOnLayer(*m_Holder_Prev, place->m_BlockLayer);
  MoveHolders(static_cast<int>(place->m_CenterX), static_cast<int>(place->m_CenterY));
}

// The place is recorded before the tests, even when null. An early return leaves the mask origins
// and the layer of the next copy as they were.
void Player::SetNextConnection(Connection* place) {
  m_Connection_Next = place;
  if (!place || place->m_BaseDir < 0 || place->m_PlaneDir < 0) return;
  const HexBlock* from = m_Connection_Prev ? m_Connection_Prev->m_HexMap : nullptr;
  const HexBlock* to = place->m_HexMap;
  const Connection* far = place;
  if (!from || !to) return;
  // Standing on plane U toward R, for example, the border place for [R][U] is looked up and its
  // link followed to the neighbour. Without a border place or a link there is no second cell to
  // share the cube with.
  if (from == to) {
    // Still inside one cell: the far side is whatever this surface continues into next door.
    const Connection* border = to->m_EdgeConnection[place->m_BaseDir][place->m_PlaneDir];
    if (!border) return;
    far = border->m_Link[place->m_BaseDir][place->m_PlaneDir];
    if (!far || !far->m_HexMap) return;
    to = far->m_HexMap;
  }
  // The origins are crossed on purpose: the masks are negatives, so the previous copy is cut by
  // the mask on the far cell and the next copy by the mask on the cell being left.
  m_Mask_PrevX = to->m_BaseX;
  m_Mask_PrevY = to->m_BaseY;
  m_Mask_NextX = from->m_BaseX;
  m_Mask_NextY = from->m_BaseY;
  PutOnLayer(*m_Holder_Next, far->m_BlockLayer);
}

void Player::Update_Mask() {
  // Dropping the remembered inputs makes the first call that has pictures again draw from scratch.
  if (m_Geometry.s_RotPictures.empty() || !m_Geometry.HasPieces()) {
    // Nothing is drawn (headless): both copies stay empty, so the cube never straddles.
    m_Drawn.reset();
    m_Stage.SetOverlayVisible(false);
    return;
  }
  // Buffers are cleared and then written whole or through the mask: no blending, no allocation.
  const bool masked = m_Holder_Next->Parent() != nullptr;
  const Picture& mask = m_Geometry.Pieces().s_HexNegaMask;
  // Buffer pixel (0, 0) lies at the holder position minus half the buffer.
  const int originX = m_HolderX - m_Geometry.BITMAP_W / 2;
  const int originY = m_HolderY - m_Geometry.BITMAP_W / 2;
  Picture& prev = *m_Picture_Prev;
  Picture& next = *m_Picture_Next;
  // At rest the resting look of the last roll, not the first frame of its sequence.
  const Picture* whole =
      lolo < 1 ? nullptr : Rolling() ? &RotPicture(s_RollCases[lolo].sequence, m_RotFrame) : m_Picture;

  // Versions are compared as well as addresses, because a picture can be redrawn in place. The two
  // buffers are included so that a write to them from elsewhere also forces a new drawing.
  MaskInputs inputs{m_Picture, m_Picture->Version(), whole, whole ? whole->Version() : 0, &mask, mask.Version(),
                    m_Holder_Prev->Parent(), m_Holder_Next->Parent(), originX, originY, m_Mask_PrevX, m_Mask_PrevY,
                    m_Mask_NextX, m_Mask_NextY, lolo, &prev, prev.Version(), &next, next.Version()};
  if (m_Drawn == inputs) {
    // A cube at rest: the copies already hold these pixels; only the overlay call is repeated,
    // since the stage may have changed the overlay since.
    if (m_DrawnOverlay != OverlayCall::None) m_Stage.SetOverlayVisible(m_DrawnOverlay == OverlayCall::Show);
    return;
  }

  prev.Clear();
  // The mask offset is the cell origin in buffer coordinates: a cell at 100 with the buffer
  // starting at 210 gives -110.
  if (masked)
    prev.CopyMasked(*m_Picture, 0, 0, mask, m_Mask_PrevX - originX, m_Mask_PrevY - originY);
  else
    prev.CopyPixels(*m_Picture, {0, 0, m_Picture->Width(), m_Picture->Height()}, 0, 0);
  next.Clear();
  if (masked) next.CopyMasked(*m_Picture, 0, 0, mask, m_Mask_NextX - originX, m_Mask_NextY - originY);

  // The masked copies are measured to see how the cube is shared out. Pieces of 40 x 40 and 8 x 30
  // count as one cell, since 8 is below STRADDLE_MIN.
  const IntRect a = prev.BoundsOfVisible();
  const IntRect b = next.BoundsOfVisible();
  if (a.width < STRADDLE_MIN || a.height < STRADDLE_MIN || b.width < STRADDLE_MIN || b.height < STRADDLE_MIN) {
    m_DrawnOverlay = OverlayCall::Hide;
    m_Stage.SetOverlayVisible(false);
  } else {
    // Over both cells: each copy shows the whole cube, ordered by its own layer.
    m_DrawnOverlay = IsBackPlaneCase(lolo) ? OverlayCall::Show : OverlayCall::None;
    // For the other planes no call is made, so the overlay stays as it was last set.
    if (m_DrawnOverlay == OverlayCall::Show) m_Stage.SetOverlayVisible(true);
    prev.Clear();
    next.Clear();
    // During a roll m_RotFrame has already moved on, so whole is the frame after m_Picture. On the
    // last step Rolling() is false and m_Picture is used, which keeps the frame index below 10.
    // Before the first roll whole is null and both copies stay clear.
    if (whole) {
      next.CopyPixels(*whole, {0, 0, whole->Width(), whole->Height()}, 0, 0);
      prev.CopyPixels(next, {0, 0, next.Width(), next.Height()}, 0, 0);
    }
  }
  ContentChanged();
  // Drawing has changed the buffers since the inputs were gathered, so their versions are read
  // again; with the old ones the next call could not match.
  inputs.prevVersion = prev.Version();
  inputs.nextVersion = next.Version();
  m_Drawn = inputs;
}

// The buffers are rewritten in place while the bitmaps keep the same picture pointers, so the
// bitmaps have to be told.
void Player::ContentChanged() {
  m_Bitmap_Prev->Invalidate();
  m_Bitmap_Next->Invalidate();
}

}  // namespace tirvo
