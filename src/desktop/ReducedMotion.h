// Whether the desktop asks applications for less animation.
#pragma once

namespace tirvo::desktop {

// TIRVO_REDUCED_MOTION=1 (or =0) decides when set; otherwise GNOME's (and the freedesktop
// desktops' that share its schema) "enable-animations" switch being off means yes.
bool DesktopWantsReducedMotion();

}  // namespace tirvo::desktop
