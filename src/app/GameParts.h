// The composition root: which screen each place in the screen order gets, and the shell's hooks.
#pragma once

namespace tirvo {

class AppShell;

// Registers every screen that exists (placeholders stand in for the rest) and sets the shell's
// hooks (sign-in, incoming level links). Given to the shell's constructor.
void PlugGameParts(AppShell& shell);

}  // namespace tirvo
