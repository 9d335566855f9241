// Where the screens and services built in their own files are plugged into the shell.
#pragma once

namespace tirvo {

class AppShell;

// Registers the factories of the screens that exist (placeholders stand in for the rest) and
// sets the shell's hooks (sign-in, incoming level links). Called once by the shell's constructor.
void PlugShellParts(AppShell& shell);

}  // namespace tirvo
