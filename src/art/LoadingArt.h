// The loading picture `loadingMc` shown on the start-up screen until the game is ready.
#pragma once

#include "platform/Container.h"

namespace tirvo {

// A full-view (320 x 568) opaque picture in its authored state: fully visible.
ContainerPtr MakeLoadingArt();

}  // namespace tirvo
