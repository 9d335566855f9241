// Play services windows: opening fade, button taps, the back key, and the answer to whoever asked.
#include "shell/PlayGamesWindows.h"

#include "art/PlayGamesArt.h"
#include "platform/Button.h"
#include "platform/Stage.h"

namespace tirvo {

PlayGamesWindows::PlayGamesWindows(Container& layer, Runtime& runtime)
    : m_Layer(layer), m_Runtime(runtime), m_Stage(runtime.StagePtr()) {}

PlayGamesWindows::~PlayGamesWindows() {
  if (auto stage = m_Stage.lock(); stage && m_BackKey) stage->OffKey(m_BackKey);
}

void PlayGamesWindows::ShowSignInWindow(const std::string& displayName, std::function<void(bool)> done) {
  ContainerPtr window = MakeSignInWindowArt(displayName);
  Open(window, std::move(done));
  if (auto yes = window->FindChildAs<Button>("signInAsBtn")) yes->OnTap([this] { Answer(true); });
  if (auto no = window->FindChildAs<Button>("notNowBtn")) no->OnTap([this] { Answer(false); });
}

void PlayGamesWindows::ShowAchievementsWindow(const std::vector<AchievementRow>& rows) {
  std::vector<AchievementLine> lines;
  for (const AchievementRow& r : rows) lines.push_back({r.title, r.unlockedAt});
  ContainerPtr window = MakeAchievementsWindowArt(lines);
  Open(window, nullptr);
  if (auto close = window->FindChildAs<Button>("closeWindowBtn")) close->OnTap([this] { Answer(false); });
}

void PlayGamesWindows::ShowLeaderboardsWindow(const std::string& player, const std::vector<LeaderboardRow>& rows) {
  std::vector<LeaderboardLine> lines;
  for (const LeaderboardRow& r : rows) lines.push_back({r.title, r.best});
  ContainerPtr window = MakeLeaderboardsWindowArt(player, lines);
  Open(window, nullptr);
  if (auto close = window->FindChildAs<Button>("closeWindowBtn")) close->OnTap([this] { Answer(false); });
}

void PlayGamesWindows::Close() {
  if (m_Window) Finish(false);
}

void PlayGamesWindows::Open(ContainerPtr window, std::function<void(bool)> done) {
  // A window asked for while another shows replaces it; the old one's question counts as declined.
  if (m_Window) Finish(false);
  m_Window = std::move(window);
  m_Done = std::move(done);
  m_Window->SetAlpha(0);
  m_Layer.AddChild(m_Window);
  m_Runtime.Tween(m_Window, DisplayProps{.alpha = 1.0}, 0.25);
  m_BackKey = m_Runtime.GetStage().OnBackKey([this](KeyEvent& event) {
    if (event.DefaultPrevented()) return;
    event.PreventDefault();
    Finish(false);
  });
}

// The buttons wait for the fade-in: the second tap of a double tap on the control that opened
// the window would otherwise land on whatever button lies under the finger and close it at once.
void PlayGamesWindows::Answer(bool accepted) {
  if (m_Window && m_Window->Alpha() >= 1.0) Finish(accepted);
}

void PlayGamesWindows::Finish(bool accepted) {
  if (!m_Window) return;
  if (auto stage = m_Stage.lock()) stage->OffKey(m_BackKey);
  m_BackKey = 0;
  m_Window->RemoveFromParent();
  m_Window.reset();
  // The answer may open another window, so it runs last.
  std::function<void(bool)> done = std::move(m_Done);
  m_Done = nullptr;
  if (done) done(accepted);
}

}  // namespace tirvo
