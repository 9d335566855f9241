// The play-by-code screen's artwork drawn in code: the code box with its field, message and play
// button, the shared level's intro clip, and the like panel.
#pragma once

#include "art/IntroClip.h"
#include "platform/Button.h"
#include "platform/Clip.h"
#include "platform/Container.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace tirvo {

// The code box is authored off to the right and rests on the centre line; origin (x, CODE_BOX_Y).
inline constexpr double CODE_BOX_AUTHORED_X = 480;
inline constexpr double CODE_BOX_CENTRE_X = 160;
inline constexpr double CODE_BOX_Y = 284;
// Longest text the code field holds: far beyond any level code, short enough to stay quick.
inline constexpr int CODE_FIELD_MAX_CHARS = 1000;

inline constexpr int SHARED_CHECKING_FRAMES = INTRO_CLIP_FRAMES;
inline constexpr double SHARED_CHECKING_X = 160;
inline constexpr double SHARED_CHECKING_Y = 284;
inline constexpr double SHARED_CHECKING_TOP_Y = 43;  // settled above the creator line
// The badge's words stay inside its progress ring, whose inner edge lies this far from the centre.
inline constexpr double SHARED_CHECKING_WORDS_R = 40.5;

struct PlayByCodeArt {
  ClipPtr bg;                  // the drifting background the levels share
  ContainerPtr levelCodeMc;    // holds the five below
  ShapePtr codeWell;           // the field's inset; a tap on it focuses the field
  TextFieldPtr levelCodeTxt;   // editable, one line
  TextFieldPtr codeHintTxt;    // in the empty field's place
  TextFieldPtr messageTxt;     // empty until a code fails
  ButtonPtr playThisLevelBtn;
  ClipPtr checking;            // the level intro's clip, frames 1..SHARED_CHECKING_FRAMES
  TextFieldPtr originTxt;      // in the clip: where the level came from ("from a code")
  TextFieldPtr nameTxt;        // the creator line
  ContainerPtr likePanel;      // holds the two below
  ButtonPtr likeBtn;
  ButtonPtr dislikeBtn;
  ButtonPtr quitBtn;
};

// The controls in their authored state: all visible and opaque, texts empty, the code box at its
// authored place, the clip on frame 1, the background on frame 1.
PlayByCodeArt MakePlayByCodeArt();

// The intro clip as a shared level's intro starts it: shown, full size, first frame, mid-screen.
void ShowCheckingAtStart(Clip& checking);

}  // namespace tirvo
