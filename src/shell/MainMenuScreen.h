// The main menu screen: the panel, its cube and buttons, the two pages and the news flag.
#pragma once

#include <string>

#include "art/MenuArt.h"
#include "platform/WebService.h"
#include "shell/Screen.h"

namespace tirvo {

class MainMenuScreen final : public Screen {
 public:
  using Screen::Screen;
  ScreenId Id() const override { return ScreenId::MainMenu; }
  void Enter() override;
  // With a page open the back key closes it; otherwise it is not used (the app leaves).
  bool OnBack() override;
  void Leave() override;

  // The opening sequence.
  void animateMenu();
  void buttonsVisible();
  void btnContainerAvailable();
  // A tap on a menu button or the panel; `name` is the tapped control's.
  void openMenuClick(const std::string& name);
  void menuClosed(const std::string& name);
  void leaveIt(const std::string& where);
  void closeMenuClick();
  void closeMenuClickB(KeyEvent& key);
  void reOpenMenu();
  void controlSound();
  void controlFx();
  // The news check.
  void checkNews(const WebEvent& report);
  void loaderComplete(const WebEvent& file);
  // The play games page.
  void checkGPSButtons();
  void signInP();
  void signOutP();
  void showAchivement();
  void showNormalLeader();
  // The page's signed-in (true) or signed-out controls.
  void ShowPlayGamesControls(bool signedIn);

  const MainMenuArt& Art() const { return m_Art; }
  bool MenuTapsLive() const { return m_MenuTaps; }
  bool PageOpen() const { return m_PageTaps; }
  // Whether the news check has had its last answer (no network, or the file's answer).
  bool NewsChecked() const { return m_NewsChecked; }

 private:
  // The control a tap inside the panel names: one of the five buttons, else the panel itself.
  std::string TappedName(const DisplayObject* target) const;

  MainMenuArt m_Art;
  bool m_MenuTaps = false;
  bool m_PageTaps = false;      // closeBtn and the back key
  bool m_SettingsTaps = false;  // the two toggles
  bool m_PlayGamesTaps = false; // the page's four buttons
  bool m_SettingsShowing = false;
  bool m_NewsChecked = false;
};

}  // namespace tirvo
