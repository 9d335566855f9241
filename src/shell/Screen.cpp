// A screen's parts that need the shell.
#include "shell/Screen.h"

#include "shell/AppShell.h"

namespace tirvo {

Screen::Screen(AppShell& shell) : m_Shell(shell), m_Root(std::make_shared<Container>()), m_Scope(shell.GetRuntime()) {}

}  // namespace tirvo
