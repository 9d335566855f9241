// The start-up screen: puts up the loading picture and hands over to the shell's start-up sequence.
#include "shell/StartupScreen.h"

#include "art/LoadingArt.h"
#include "shell/AppShell.h"

namespace tirvo {

void StartupScreen::Enter() {
  m_Loading = MakeLoadingArt();
  m_Root->AddChild(m_Loading);
  m_Shell.Startup();
}

}  // namespace tirvo
