// Stands in for a screen until it is built, so every move of the screen order can already be made.
#include "shell/PlaceholderScreen.h"

#include "platform/Button.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "shell/AppShell.h"

namespace tirvo {
namespace {

constexpr uint32_t INK = 0xFF555555, TILE = 0xFFFFFFFF, PRESSED = 0xFFE6E6E6;

ButtonPtr TextButton(const std::string& name, const std::string& label, double x, double y) {
  auto button = std::make_shared<Button>(2);
  button->SetName(name);
  button->SetFrameDraw(
      [label](Canvas& c, int frame) {
        c.RoundedRectangle(-80, -20, 160, 40, 20);
        c.Fill(frame == 2 ? PRESSED : TILE);
        TextStyle style;
        style.size = 14;
        style.colour = INK;
        style.align = TextAlign::Centre;
        c.Text(label, 0, 5, style);
      },
      Rect{-80, -20, 160, 40});
  button->SetPressedFrame(2);
  button->SetPosition(x, y);
  return button;
}

}  // namespace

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
  return "";
}

void PlaceholderScreen::Enter() {
  TextStyle style;
  style.size = 20;
  style.colour = INK;
  style.align = TextAlign::Centre;
  auto title = std::make_shared<TextField>(Title(m_Id), style, 320);
  title->SetName("titleTxt");
  title->SetPosition(0, 120);
  title->SetMouseEnabled(false);
  m_Root->AddChild(title);

  // The next screens in the order, so each can be reached from here.
  std::vector<std::pair<ScreenId, const char*>> next;
  if (m_Id == ScreenId::MainMenu)
    next = {{ScreenId::LevelSelect, "levels"}, {ScreenId::EditorMenu, "editor"}, {ScreenId::RandomMode, "random"}};
  else if (m_Id == ScreenId::EditorMenu)
    next = {{ScreenId::Editor, "editor"}, {ScreenId::PlayByCode, "play by code"}, {ScreenId::CardReader, "card reader"}};
  double y = 220;
  for (const auto& [id, label] : next) {
    auto button = TextButton(std::string("goto_") + std::to_string(static_cast<int>(id)), label, 160, y);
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

bool PlaceholderScreen::OnBack() {
  const auto target = BackTarget(m_Id);
  if (!target) return false;
  m_Shell.PlayEffect(SoundId::Close);
  m_Shell.MoveTo(*target);
  return true;
}

}  // namespace tirvo
