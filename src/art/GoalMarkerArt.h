// The goal marker drawn in code: a flat ring lying on an F, U or R face, and its arrival animation.
#pragma once

#include "platform/Picture.h"

namespace tirvo {

inline constexpr int GOAL_ART_SIZE = 120;        // square picture, marker centred at (60, 60)
inline constexpr int GOAL_ARRIVAL_FRAMES = 24;   // arrival frames 1..24 at 30 Hz

// Variants by the face the marker lies on.
inline constexpr int GOAL_VARIANT_F = 1;
inline constexpr int GOAL_VARIANT_U = 2;
inline constexpr int GOAL_VARIANT_R = 3;

// The marker for block width 30 (the stage scales it by block_w / 30). The picture's centre is
// the goal place, i.e. the centre of a cube resting there; the ring lies on the face beneath,
// half a block width back along the face's normal. Frame 0 is the resting marker,
// 1..GOAL_ARRIVAL_FRAMES the arrival; frames beyond the last hold the last. A variant other
// than 1..3 (a goal on a hidden face) gives a transparent picture of the same size.
Picture DrawGoalMarker(int variant, int frame);

}  // namespace tirvo
