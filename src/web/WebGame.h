// The real game in the browser: the shell with the browser's services, run per animation frame.
#pragma once

namespace tirvo::web {

// Builds the game and hands it to the browser's main loop; returns only when that fails.
int StartWebGame();

}  // namespace tirvo::web
