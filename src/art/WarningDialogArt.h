// The warning dialog shown after a store write failed or a damaged save was mended: a short text and its OK button `okBtn`.
#pragma once

#include "platform/Button.h"
#include "platform/Container.h"

namespace tirvo {

inline constexpr double WARNING_DIALOG_W = 280;
inline constexpr double WARNING_DIALOG_H = 190;

// What the dialog tells: a write that failed (or cannot succeed this run), or what start-up did
// with a damaged save file.
enum class WarningReason { WriteFailed, SaveRepaired, SaveSetAside };

struct WarningDialogArt {
  ContainerPtr dialog;  // "warningMc", origin at its centre
  ButtonPtr okBtn;      // frame 1 normal, 2 pressed
};

// The dialog in its authored state, centred on its origin; place it at (160, 284). Under the panel
// a veil covers the whole 320 x 568 view so nothing behind it takes taps while it shows.
WarningDialogArt MakeWarningDialogArt(WarningReason reason = WarningReason::WriteFailed);

}  // namespace tirvo
