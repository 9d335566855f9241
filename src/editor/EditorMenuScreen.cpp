// The editor menu: its slide in, the three ways on and the way back, each leaving once the menu has slid away.
#include "editor/EditorMenuScreen.h"

#include "shell/AppShell.h"

namespace tirvo {

void EditorMenuScreen::Enter() {
  m_Art = MakeEditorMenuArt();
  m_Root->AddChild(m_Art.bg);
  m_Root->AddChild(m_Art.editorMenu);
  m_Root->AddChild(m_Art.quitBtn);

  // Coming back from one of the screens it leads to, the menu returns from the left, where it went.
  const ScreenId from = m_Shell.PreviousScreen();
  const bool back = from == ScreenId::Editor || from == ScreenId::PlayByCode || from == ScreenId::CardReader;
  m_Art.editorMenu->SetX(back ? EDITOR_MENU_LEFT_X : EDITOR_MENU_AUTHORED_X);
  m_Art.quitBtn->SetAlpha(0);
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 1.0}, QUIT_FADE_SECONDS);
  m_Scope.Tween(m_Art.editorMenu, DisplayProps{.x = EDITOR_MENU_CENTRE_X}, ENTRY_SECONDS,
                TweenOptions{.ease = Ease::ExpoOut});

  m_Live = true;
  m_Art.quitBtn->OnTap([this] { backtoHome33(); });
  for (const ButtonPtr& b : {m_Art.createLevelBtn, m_Art.playWithCodeBtn, m_Art.playWithCardBtn})
    b->OnTap([this, name = b->Name()] { backtoHome3(name); });
}

bool EditorMenuScreen::OnBack() {
  backtoHome33B();
  return true;
}

void EditorMenuScreen::backtoHome3(const std::string& name) { Leaving(name, EDITOR_MENU_LEFT_X); }

void EditorMenuScreen::backtoHome33() { Leaving("quitBtn", EDITOR_MENU_RIGHT_X); }

void EditorMenuScreen::backtoHome33B() { backtoHome33(); }

void EditorMenuScreen::Leaving(const std::string& name, double toX) {
  if (!m_Live) return;
  m_Live = false;
  m_Shell.PlayEffect(SoundId::Close);
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 0.0}, LEAVE_SECONDS);
  m_Scope.Tween(m_Art.editorMenu, DisplayProps{.x = toX}, LEAVE_SECONDS,
                TweenOptions{.ease = Ease::ExpoIn, .onComplete = [this, name] { backNoww(name); }});
}

void EditorMenuScreen::backNoww(const std::string& name) {
  if (name == "createLevelBtn") {
    m_Shell.MoveTo(ScreenId::Editor);
  } else if (name == "playWithCodeBtn") {
    m_Shell.MoveTo(ScreenId::PlayByCode);
  } else if (name == "playWithCardBtn") {
    m_Shell.MoveTo(ScreenId::CardReader);
  } else if (name == "quitBtn") {
    m_Shell.menuEntryX = MAIN_MENU_LEFT_X;
    m_Shell.MoveTo(ScreenId::MainMenu);
  }
}

}  // namespace tirvo
