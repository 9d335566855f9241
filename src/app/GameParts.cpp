// The one list of screens and hooks: each screen's owner adds its line here when the screen exists.
#include "app/GameParts.h"

#include "editor/EditorMenuScreen.h"
#include "editor/EditorScreen.h"
#include "random/RandomModeScreen.h"
#include "sharing/CardReaderScreen.h"
#include "sharing/IncomingLevelPanel.h"
#include "sharing/PlayByCodeScreen.h"
#include "shell/AppShell.h"
#include "shell/CampaignScreen.h"
#include "shell/LevelSelectScreen.h"
#include "shell/MainMenuScreen.h"

namespace tirvo {

void PlugGameParts(AppShell& shell) {
  // Nothing is built here: each factory makes its screen only when called, and hands it over as a
  // unique_ptr that the caller owns. The factories capture nothing and work on the shell passed to
  // them.
  shell.SetScreenFactory(ScreenId::MainMenu, [](AppShell& s) { return std::make_unique<MainMenuScreen>(s); });
  shell.SetScreenFactory(ScreenId::LevelSelect, [](AppShell& s) { return std::make_unique<LevelSelectScreen>(s); });
  shell.SetScreenFactory(ScreenId::Campaign, [](AppShell& s) { return std::make_unique<CampaignScreen>(s); });
  shell.SetScreenFactory(ScreenId::Editor, [](AppShell& s) { return std::make_unique<EditorScreen>(s); });
  shell.SetScreenFactory(ScreenId::EditorMenu, [](AppShell& s) { return std::make_unique<EditorMenuScreen>(s); });
  shell.SetScreenFactory(ScreenId::PlayByCode, [](AppShell& s) { return std::make_unique<PlayByCodeScreen>(s); });
  shell.SetScreenFactory(ScreenId::CardReader, [](AppShell& s) { return std::make_unique<CardReaderScreen>(s); });
  shell.SetScreenFactory(ScreenId::RandomMode, [](AppShell& s) { return std::make_unique<RandomModeScreen>(s); });
  // Unlike the factories, this hook and the next two take no shell as argument and capture it by
  // reference, so they must not be called once that shell is gone or from a copy meant for another
  // one.
  shell.startSignIn = [&shell] { shell.StartPlayServices(); };
  shell.onSignInEvent = [&shell](const SignInEvent& event) { shell.HandleSignInEvent(event); };
  // addFromOutside is looked up when the hook runs, not when it is set here.
  shell.openIncomingLevel = [&shell] { shell.addFromOutside(); };
  shell.makeIncomingPanel = [](AppShell& s) { return std::make_unique<IncomingLevelPanel>(s); };
}

}  // namespace tirvo
