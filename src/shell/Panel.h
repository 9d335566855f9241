// A panel drawn over whatever screen shows (the incoming-level panel): made when it opens, removed
// when it closes, and the owner of everything it starts on the clock.
//
// The shell keeps at most one (AppShell::newLevelOutside). While it is open the screen beneath
// keeps its handlers, but its level is paused and the keys and the pointer stop at the panel; the
// panel's own stage takes the hex keys (AppShell::SendHexKeysTo), and a back-key listener in the
// panel's scope keeps the back key from the screen until the panel is removed.
#pragma once

#include "platform/Container.h"
#include "shell/ScreenScope.h"

namespace tirvo {

class AppShell;

class Panel {
 public:
  explicit Panel(AppShell& shell);
  virtual ~Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // Builds the controls and runs the panel's set-up; the root is on screen by then.
  virtual void Enter() = 0;
  // The close has begun (the panel fades out): nothing of it may act any more.
  virtual void Closing() {}
  // Just before the panel is removed: ends what it changed outside itself. Its scope is ended
  // right after.
  virtual void Leave() {}
  // Each tick, and when the frame's pixel size changes (for a stage's indicators).
  virtual void Sync() {}
  virtual void Redraw(double pixelScale) { (void)pixelScale; }

  const ContainerPtr& Root() const { return m_Root; }
  ScreenScope& Scope() { return m_Scope; }

 protected:
  AppShell& m_Shell;
  ContainerPtr m_Root;
  ScreenScope m_Scope;
};

}  // namespace tirvo
