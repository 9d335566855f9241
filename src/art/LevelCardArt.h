// The level card's banner `editorBanner`: a band across the card's top with the creator line.
#pragma once

#include <string>

#include "platform/Container.h"

namespace tirvo {

inline constexpr double CARD_BANNER_W = 320;
inline constexpr double CARD_BANNER_H = 64;
// The creator line's room inside the banner, right of the emblem.
inline constexpr double CARD_BANNER_TEXT_X = 58;
inline constexpr double CARD_BANNER_TEXT_W = 246;
inline constexpr double CARD_BANNER_TEXT_SIZE = 15;
inline constexpr double CARD_BANNER_MIN_TEXT_SIZE = 10;

// The banner at its authored place (0, 0), its text field `creatorNameTxt` empty.
ContainerPtr MakeEditorBanner();

// Puts text into the banner's `creatorNameTxt`: a line too long for the band is set smaller,
// down to the least size, and cut with an ellipsis beyond that; it never leaves the band.
void SetBannerText(Container& banner, const std::string& text);

}  // namespace tirvo
