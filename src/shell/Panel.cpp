// A panel's parts that need the shell.
#include "shell/Panel.h"

#include "shell/AppShell.h"

namespace tirvo {

Panel::Panel(AppShell& shell) : m_Shell(shell), m_Root(std::make_shared<Container>()), m_Scope(shell.GetRuntime()) {}

Panel::~Panel() = default;

}  // namespace tirvo
