// The length of every level intro's clip: the intro runs it to this frame, so its art must have it.
#pragma once

namespace tirvo {

inline constexpr int INTRO_CLIP_FRAMES = 240;

}  // namespace tirvo
