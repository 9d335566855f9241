// The goal marker: placement, variant by face, the goal test and the arrival animation.
#include "engine/Goal.h"

#include "art/GoalMarkerArt.h"
#include "engine/Player.h"
#include "engine/PuzzleStage.h"

namespace tirvo {

Goal::Goal(PuzzleStage& stage, bool drawPictures)
    : m_Stage(stage), m_DrawPictures(drawPictures), m_Clip(std::make_shared<Clip>(GOAL_ARRIVAL_FRAMES + 1)) {
  m_Bitmap = std::make_shared<Bitmap>(std::make_shared<Picture>(), true);
  // Shifts the picture by half its size, so the clip's own position and scale act about the
  // marker's centre.
  m_Bitmap->SetPosition(-GOAL_ART_SIZE / 2, -GOAL_ART_SIZE / 2);
  m_Bitmap->SetMouseEnabled(false);
  m_Clip->AddChild(m_Bitmap);
  m_Clip->SetLoop(false);
  m_Clip->SetMouseEnabled(false);
}

Goal::~Goal() {
  // The script captures this goal, while the clip is shared and may outlive it.
  m_Clip->SetFrameScript(nullptr);
  m_Clip->RemoveFromParent();
}

void Goal::InitConnection(Connection* place, int plane, int block_w, int, int) {
  m_Connection = place;
  m_Arrived = false;
  if (place) m_Clip->SetPosition(place->m_CenterX, place->m_CenterY);
  // Art is drawn for 30-pixel blocks, so a block_w of 45 gives a scale of 1.5.
  m_Clip->SetScale(static_cast<double>(block_w) / ART_BLOCK_W);
  m_Variant = plane == DIR_F ? GOAL_VARIANT_F : plane == DIR_U ? GOAL_VARIANT_U : plane == DIR_R ? GOAL_VARIANT_R : 0;
  m_Clip->SetFrameScript([this](Clip&, int frame) { ShowFrame(frame); });
  m_Clip->GotoAndStop(1);
}

void Goal::ShowFrame(int frame) {
  if (!m_DrawPictures || m_Variant == 0) {
    if (!m_Bitmap->GetPicture()->IsEmpty()) m_Bitmap->SetPicture(std::make_shared<Picture>());
    return;
  }
  // Clip frames count from 1 and marker pictures from 0: frame 1 draws picture 0.
  m_Bitmap->SetPicture(std::make_shared<Picture>(DrawGoalMarker(m_Variant, frame - 1)));
}

void Goal::Update() {
  if (m_Arrived || !m_Connection) return;
  const Player* player = m_Stage.m_Player.get();
  if (!player || player->Rolling() || player->m_Connection_Next != m_Connection) return;
  // Set before OnGoal, so the arrival is reported once until InitConnection clears it.
  m_Arrived = true;
  m_Stage.OnGoal();
  m_Clip->GotoAndPlay(2);
}

}  // namespace tirvo
