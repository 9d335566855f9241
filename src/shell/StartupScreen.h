// The start-up screen: the loading picture from the first frame while the shell gets ready.
#pragma once

#include "platform/Container.h"
#include "shell/Screen.h"

namespace tirvo {

class StartupScreen final : public Screen {
 public:
  using Screen::Screen;
  ScreenId Id() const override { return ScreenId::Startup; }
  // Shows `loadingMc` and starts the start-up sequence.
  void Enter() override;
  // Nothing to navigate back to: the back key leaves the app.
  bool OnBack() override { return false; }

  const ContainerPtr& LoadingPicture() const { return m_Loading; }

 private:
  ContainerPtr m_Loading;
};

}  // namespace tirvo
