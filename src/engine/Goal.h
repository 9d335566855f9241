// The goal marker: stands on the goal place, notices the resting cube and plays its arrival.
#pragma once

#include <memory>

#include "engine/Connection.h"
#include "platform/Bitmap.h"
#include "platform/Clip.h"

namespace tirvo {

class PuzzleStage;

class Goal final {
 public:
  // Frame 1 of `ani` is the resting marker, the rest the arrival.
  static constexpr int ART_BLOCK_W = 30;

  // drawPictures false: a marker with no picture (headless runs).
  Goal(PuzzleStage& stage, bool drawPictures);
  Goal(const Goal&) = delete;
  Goal& operator=(const Goal&) = delete;
  ~Goal();

  // x and y are not used; they belong to the call as the hosts make it.
  void InitConnection(Connection* place, int plane, int block_w, int x, int y);
  // The goal test: a cube at rest on the goal place ends the level.
  void Update();

  // 1 F, 2 U, 3 R; 0 for a hidden face (no marker shown).
  int Variant() const { return m_Variant; }
  bool Arrived() const { return m_Arrived; }
  // Holds the marker; the stage puts it on the back picture layer.
  const ClipPtr& ani() const { return m_Clip; }

  Connection* m_Connection = nullptr;

 private:
  void ShowFrame(int frame);

  PuzzleStage& m_Stage;
  bool m_DrawPictures;
  int m_Variant = 0;
  bool m_Arrived = false;
  ClipPtr m_Clip;
  BitmapPtr m_Bitmap;
};

}  // namespace tirvo
