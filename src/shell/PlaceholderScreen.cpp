// Stands in for a screen until it is built, so every move of the screen order can already be made.
#include "shell/PlaceholderScreen.h"

#include "art/UiStyle.h"
#include "platform/Button.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "shell/AppShell.h"

namespace tirvo {
namespace {

ButtonPtr TextButton(const std::string& name, const std::string& label, double x, double y) {
  return MakeWideButton(name, label, false, x, y, 200, 44);
}

}  // namespace

// Both the back button and the back key rely on this one table: Enter draws the button only if
// there is a target, and OnBack moves to it. Repeated steps end at the main menu, for example
// Campaign, LevelSelect, MainMenu, then none.
std::optional<ScreenId> PlaceholderScreen::BackTarget(ScreenId id) {
  switch (id) {
    case ScreenId::LevelSelect:
    case ScreenId::EditorMenu:
    case ScreenId::RandomMode:
      return ScreenId::MainMenu;
    case ScreenId::Campaign:
      return ScreenId::LevelSelect;
    case ScreenId::Editor:
    case ScreenId::PlayByCode:
    case ScreenId::CardReader:
      return ScreenId::EditorMenu;
    // A newly added screen also lands here, and has no way back until it gets a case.
    default:
      return std::nullopt;
  }
}

const char* PlaceholderScreen::Title(ScreenId id) {
  switch (id) {
    case ScreenId::Startup: return "start-up";
    case ScreenId::MainMenu: return "main menu";
    case ScreenId::LevelSelect: return "levels";
    case ScreenId::Campaign: return "campaign";
    case ScreenId::Editor: return "editor";
    case ScreenId::EditorMenu: return "editor menu";
    case ScreenId::PlayByCode: return "play by code";
    case ScreenId::RandomMode: return "random";
    case ScreenId::CardReader: return "card reader";
  }
  // Reached only by a value outside the cases above, which then shows an empty title.
  return "";
}

void PlaceholderScreen::Enter() {
  TextStyle style;
  style.size = 20;
  style.colour = art::INK;
  style.align = TextAlign::Centre;
  auto title = std::make_shared<TextField>(Title(m_Id), style, 320);
  title->SetName("titleTxt");
  title->SetPosition(0, 110);
  title->SetMouseEnabled(false);
  m_Root->AddChild(title);
  TextStyle note = style;
  note.size = 12;
  note.colour = art::SOFT_INK;
  auto soon = std::make_shared<TextField>("this part of the game is on its way", note, 320);
  soon->SetName("noteTxt");
  soon->SetPosition(0, 146);
  soon->SetMouseEnabled(false);
  m_Root->AddChild(soon);

  // The next screens in the order, so each can be reached from here.
  std::vector<std::pair<ScreenId, const char*>> next;
  // Only these two screens lead on; for the others the list stays empty and the loop below adds
  // nothing.
  if (m_Id == ScreenId::MainMenu)
    next = {{ScreenId::LevelSelect, "levels"}, {ScreenId::EditorMenu, "editor"}, {ScreenId::RandomMode, "random"}};
  else if (m_Id == ScreenId::EditorMenu)
    next = {{ScreenId::Editor, "editor"}, {ScreenId::PlayByCode, "play by code"}, {ScreenId::CardReader, "card reader"}};
  // Rows are 56 apart, so three buttons sit at 220, 276 and 332, well above the back button at
  // 500.
  double y = 220;
  for (const auto& [id, label] : next) {
    auto button = TextButton(std::string("goto_") + std::to_string(static_cast<int>(id)), label, 160, y);
    // The handler keeps its own copy, because `id` refers into `next`, which is gone when Enter
    // returns.
    const ScreenId target = id;
    button->OnTap([this, target] { m_Shell.MoveTo(target); });
    m_Root->AddChild(button);
    y += 56;
  }
  if (BackTarget(m_Id)) {
    auto back = TextButton("backBtn", "back", 160, 500);
    back->OnTap([this] { OnBack(); });
    m_Root->AddChild(back);
  }
}

// Shared by the back button, which ignores the result, and the back key, for which false means the
// key was not used here. menuEntryX has to be set before MoveTo, since MainMenuScreen::Enter reads
// it once and resets it.
bool PlaceholderScreen::OnBack() {
  const auto target = BackTarget(m_Id);
  if (!target) return false;
  m_Shell.PlayEffect(SoundId::Close);
  // The menu panel comes back in from the left, as from every screen that returns to it.
  if (*target == ScreenId::MainMenu) m_Shell.menuEntryX = -400;
  m_Shell.MoveTo(*target);
  return true;
}

}  // namespace tirvo
