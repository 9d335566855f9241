// The player cube: rolls along the standing-place graph and draws itself across cell borders.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/BlockGeometry.h"
#include "engine/Connection.h"
#include "platform/Picture.h"

namespace tirvo {

class Container;
class Bitmap;

// What the cube needs from the stage it stands in.
class PlayerStage {
 public:
  virtual ~PlayerStage() = default;
  // The cube layer for a place's BlockLayer (m_Layer_BlockB / C / F).
  virtual Container& CubeLayer(BlockLayer layer) = 0;
  // The all-blocks overlay sprGL3.
  virtual void SetOverlayVisible(bool visible) = 0;
  // btnAmount<indicator> = rotation.
  virtual void SetBtnAmount(int indicator, int rotation) = 0;
  virtual void startStopMove(bool moving) = 0;
  virtual void playStepSound() = 0;
};

// One of the 24 ways a rotation can leave a place: the link key tried and what it shows.
struct RollCase {
  int move;
  int plane;
  int indicator;  // screen direction of the move, 1..6
  int sequence;   // picture sequence, 0..17
};

class Player final {
 public:
  static constexpr int ROT_X_P = 0;
  static constexpr int ROT_X_M = 1;
  static constexpr int ROT_Y_P = 2;
  static constexpr int ROT_Y_M = 3;
  static constexpr int ROT_Z_P = 4;
  static constexpr int ROT_Z_M = 5;
  static constexpr int ROT_NUM = 6;
  static constexpr int TOTAL_ROT_FRAME = 10;
  static constexpr int CASES_PER_ROT = 4;
  static constexpr int SEQUENCE_NUM = 18;
  // A cube copy narrower or lower than this lies (almost) wholly in one cell.
  static constexpr int STRADDLE_MIN = 10;

  // Case numbers 1..24 are 4 * rotation + position; index 0 is unused.
  static const std::array<RollCase, 25> s_RollCases;
  static bool IsBackPlaneCase(int lolo);
  // The roll search itself: the first of the rotation's four cases with a link from place, or
  // nullptr (found is then nullptr too). Solvers use it to roll exactly as the cube does.
  static const RollCase* FindCase(const Connection* place, int rotation, Connection*& found);

  // Keeps in geometry the run of 180 pictures for its block width out of the 6 x 180 given. An
  // empty list leaves the cube invisible.
  static void StaticInit(BlockGeometry& geometry, const std::vector<PicturePtr>& pictures);

  // The cube draws with the pictures and masks of its level's geometry, which outlives it.
  Player(PlayerStage& stage, const BlockGeometry& geometry);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player();

  void Reset(Connection* place);
  void Update(double dt);

  // First link of the rotation's four cases from place, or nullptr; sets lolo when found.
  Connection* GetNextConnection(Connection* place, int rotation);
  // The same search; writes the found case's indicator into the found place's convertedDir and
  // remembers the rotation for that indicator on the stage. lolo is left alone.
  Connection* GetNextConnectionConverted(Connection* place, int rotation);

  void Update_Rotation(double dt);
  void SetPrevConnection(Connection* place);
  void SetNextConnection(Connection* place);
  void Update_Mask();

  // The target rotation, -1 for none.
  void SetTarget(int rotation) { m_RotateIndex_Trg = rotation; }
  int Target() const { return m_RotateIndex_Trg; }
  bool Rolling() const { return m_RotateIndex >= 0; }

  // Positions of the holders (whole pixels of the unscaled play layer).
  int HolderX() const { return m_HolderX; }
  int HolderY() const { return m_HolderY; }

  Connection* m_Connection_Prev = nullptr;
  Connection* m_Connection_Next = nullptr;
  int m_RotateIndex = -1;
  int m_RotateIndex_Trg = -1;
  int m_RotFrame = 0;
  int lolo = -1;
  bool moving = false;
  bool commandable = true;

  const Picture* m_Picture = nullptr;  // current frame, one of the shared cube pictures
  PicturePtr m_Picture_Prev;
  PicturePtr m_Picture_Next;
  std::shared_ptr<Container> m_Holder_Prev;
  std::shared_ptr<Container> m_Holder_Next;
  // Cell origins at which the two negative hex masks stand.
  int m_Mask_PrevX = 0;
  int m_Mask_PrevY = 0;
  int m_Mask_NextX = 0;
  int m_Mask_NextY = 0;

 private:
  const Picture& RotPicture(int sequence, int frame) const;
  void MoveHolders(int x, int y);
  void PutOnLayer(Container& holder, BlockLayer layer);
  void ContentChanged();

  // Everything the two copies and the overlay call are drawn from, with the copies as left.
  struct MaskInputs {
    const Picture* picture = nullptr;
    uint64_t pictureVersion = 0;
    const Picture* whole = nullptr;  // what a straddling cube shows in both copies
    uint64_t wholeVersion = 0;
    const Picture* mask = nullptr;
    uint64_t maskVersion = 0;
    const Container* prevLayer = nullptr;
    const Container* nextLayer = nullptr;
    int originX = 0, originY = 0;
    int maskPrevX = 0, maskPrevY = 0, maskNextX = 0, maskNextY = 0;
    int lolo = -1;
    const Picture* prevBuffer = nullptr;
    uint64_t prevVersion = 0;
    const Picture* nextBuffer = nullptr;
    uint64_t nextVersion = 0;
    bool operator==(const MaskInputs&) const = default;
  };
  enum class OverlayCall { None, Hide, Show };

  static inline const Picture s_NoPicture;

  PlayerStage& m_Stage;
  const BlockGeometry& m_Geometry;
  std::shared_ptr<Bitmap> m_Bitmap_Prev;
  std::shared_ptr<Bitmap> m_Bitmap_Next;
  int m_HolderX = 0;
  int m_HolderY = 0;
  // The last drawing's inputs and its overlay call, which a frame with the same inputs repeats.
  std::optional<MaskInputs> m_Drawn;
  OverlayCall m_DrawnOverlay = OverlayCall::None;
};

}  // namespace tirvo
