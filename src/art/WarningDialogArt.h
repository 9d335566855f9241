// The warning dialog shown after a store write failed: a short text and its OK button `okBtn`.
#pragma once

#include "platform/Button.h"
#include "platform/Container.h"

namespace tirvo {

inline constexpr double WARNING_DIALOG_W = 280;
inline constexpr double WARNING_DIALOG_H = 190;

struct WarningDialogArt {
  ContainerPtr dialog;  // "warningMc", origin at its centre
  ButtonPtr okBtn;      // frame 1 normal, 2 pressed
};

// The dialog in its authored state, centred on its origin; place it at (160, 284). Under the panel
// a veil covers the whole 320 x 568 view so nothing behind it takes taps while it shows.
WarningDialogArt MakeWarningDialogArt();

}  // namespace tirvo
