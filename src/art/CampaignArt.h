// The campaign game screen's artwork drawn in code: the drifting background, the level badge and
// its intro, the quit button, the creator line and the three tutorial cards.
#pragma once

#include <string>

#include "art/IntroClip.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/TextField.h"

namespace tirvo {

inline constexpr int BADGE_FRAMES = INTRO_CLIP_FRAMES;
// The background drifts as its frame goes up; it rests on frame 1.
inline constexpr int BG_FRAMES = 120;
inline constexpr int TUTORIAL_FRAMES = 90;  // each card loops over this many frames

// The badge is authored off to the right on the screen's middle line.
inline constexpr double BADGE_AUTHORED_X = 480;
inline constexpr double BADGE_Y = 320;

struct CampaignArt {
  ClipPtr bg;
  ClipPtr btnHexagon;     // frames 1..BADGE_FRAMES, holds levelTxt
  TextFieldPtr levelTxt;
  ButtonPtr quitBtn;
  TextFieldPtr nameTxt;   // the creator line, its box between the up-left and up-right indicators
};

// The controls in their authored state: background and badge on frame 1, texts empty.
CampaignArt MakeCampaignArt();

// Puts a creator line ("by NAME", "anonymous", or nothing) on nameTxt, cut with an ellipsis to
// its box so a long name never runs under the indicators beside it.
void SetCreatorLine(TextField& nameTxt, const std::string& line);

// Tutorial card n (1 swipe to roll, 2 stops at junctions, 3 surfaces that touch on screen are
// joined), named "tut1".."tut3", looping; it takes no input. Other n give nullptr.
ClipPtr MakeTutorial(int n);

}  // namespace tirvo
