// The incoming-level panel: its set-up, the link's reading, the level through the intro on the
// panel's stage, its completion with the like panel, and the ways it closes.
#include "sharing/IncomingLevelPanel.h"

#include <algorithm>
#include <initializer_list>

#include "art/CampaignArt.h"
#include "codes/LevelCode.h"
#include "engine/PuzzleStage.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/ViewSize.h"
#include "sharing/PlayByCodeScreen.h"
#include "shell/AppShell.h"

namespace tirvo {

using Timing = PlayByCodeScreen;

IncomingLevelPanel::IncomingLevelPanel(AppShell& shell) : Panel(shell), m_Intro(shell.GetRuntime()) {
  m_Root->SetName("nlo");
}

IncomingLevelPanel::~IncomingLevelPanel() {
  m_Intro.Stop();
  m_Slot.reset();
}

void IncomingLevelPanel::Enter() {
  m_Art = MakePlayByCodeArt();
  // Everything beneath stays as it was; the pointer stops here.
  m_Root->AddChild(std::make_shared<Shape>([](Canvas&) {}, Rect{0, 0, double(APP_VIEW_W), double(APP_VIEW_H)}));
  m_Root->AddChild(m_Art.bg);
  // What a link brings is read, not typed: the field only shows it.
  m_Art.levelCodeTxt->SetEditable(false);
  m_Art.codeHintTxt->SetVisible(false);
  if (auto title = m_Art.levelCodeMc->FindChildAs<TextField>("codeTitleTxt")) title->SetText("a level for you");
  const bool fromCard = m_Shell.copiedLevelSource == LevelSource::Card;
  if (auto info = m_Art.levelCodeMc->FindChildAs<TextField>("codeInfoTxt"))
    info->SetText(fromCard ? "read from a level card" : "opened from a level link");
  m_Art.originTxt->SetText(fromCard ? "from a card" : "from a link");
  m_Root->AddChild(m_Art.levelCodeMc);

  // 1. The like panel hidden; the panel's stage made and added; quitBtn above it.
  m_Art.likePanel->SetVisible(false);
  m_IndicatorLayer = std::make_shared<Container>();
  m_IndicatorLayer->SetMouseChildren(false);  // the swipe belongs to the stage underneath
  m_Slot = std::make_unique<StageSlot>(m_Shell.GetRuntime(), static_cast<StageApplication&>(m_Shell), *m_Root,
                                       *m_IndicatorLayer);
  m_Slot->Redraw(m_Shell.PixelScale());
  m_Slot->CreateStage();
  m_Root->AddChild(m_IndicatorLayer);
  for (const DisplayObjectPtr& o :
       std::initializer_list<DisplayObjectPtr>{m_Art.checking, m_Art.nameTxt, m_Art.likePanel, m_Art.quitBtn})
    m_Root->AddChild(o);
  m_Slot->OnCreatorName([](const std::optional<std::string>&) {});  // the parse names the creator
  m_Shell.SendHexKeysTo(m_Slot.get());

  // 2. The 29 cells in the board order and the empty record.
  editorMap.assign(1, EmptyEditorRecord());

  // 3.
  m_Art.checking->SetVisible(false);
  m_Slot->HideAllIndicators();
  m_Art.quitBtn->SetAlpha(0);

  // 4.
  m_Scope.Tween(m_Art.levelCodeMc, DisplayProps{.x = CODE_BOX_CENTRE_X}, Timing::BOX_ENTRY_SECONDS,
                TweenOptions{.ease = Ease::ExpoOut});
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 1.0}, Timing::QUIT_FADE_SECONDS);

  // 5.
  m_Art.playThisLevelBtn->SetVisible(false);
  m_QuitLive = true;
  m_Art.quitBtn->OnTap([this] { backtoEditor(); });
  m_Scope.OnBackKey([this](KeyEvent& event) { OnBack(event); });

  // 6.
  pasteCode();

  // 7.
  m_Art.likeBtn->OnTap([this] { rateMe(); });
  m_Art.dislikeBtn->OnTap([this] { rateMe(); });
}

void IncomingLevelPanel::Closing() {
  m_Closing = true;
  m_QuitLive = m_LikeLive = false;
  m_Intro.Stop();
  // The level fades out with the panel as it stands.
  if (PuzzleStage* stage = sw()) stage->Finish();
  m_Slot->HideAllIndicators();
  m_Playing = false;
}

void IncomingLevelPanel::Leave() {
  m_QuitLive = m_LikeLive = false;
  m_Intro.Stop();
  if (m_Started) m_Slot->ClearLevel();
  m_Slot->ClearCalls();
  m_Started = m_Playing = false;
}

void IncomingLevelPanel::Sync() {
  if (m_Slot) m_Slot->Sync();
}

void IncomingLevelPanel::Redraw(double pixelScale) {
  if (m_Slot) m_Slot->Redraw(pixelScale);
}

// ---- Reading the link ------------------------------------------------------------------------------

void IncomingLevelPanel::pasteCode() {
  const std::string pasted = m_Shell.Services().clipboard.GetText();
  if (!pasted.empty()) m_Art.levelCodeTxt->SetText(CodeFieldText(pasted));
  std::string creator, message;
  const bool read =
      ReadLevelCode(m_Art.levelCodeTxt->Text(), CodeReader::IncomingPanel, editorMap.front(), creator, message);
  m_Art.messageTxt->SetText(message);
  // On failure only the quit button leads on.
  if (!read) return;
  m_Started = true;
  SetCreatorLine(*m_Art.nameTxt, creator);
  m_Scope.Tween(m_Art.levelCodeMc, DisplayProps{.alpha = 0.0}, Timing::BOX_FADE_SECONDS,
                TweenOptions{.onComplete = [this] { playWithCode(); }});
  m_Art.quitBtn->SetVisible(false);
}

// ---- Playing ---------------------------------------------------------------------------------------

void IncomingLevelPanel::playWithCode() {
  m_Art.levelCodeMc->SetVisible(false);
  PuzzleStage* stage = sw();
  if (!stage) return;
  m_Slot->MakeLevel(PuzzleStage::MODE_SHARED, &editorMap.front(), 2, [this](bool) { codeLevelCompleted(); },
                    BOARD_STAGE_TOP);
  ShowCheckingAtStart(*m_Art.checking);
  // The music is left as the panel's opening set it.
  m_Intro.Start(*stage, {.clip = m_Art.checking,
                         .topY = SHARED_CHECKING_TOP_Y,
                         .settling = [this] { codeAnimationFinished(); },
                         .shown = [this] { showCodeButtons(); }});
}

void IncomingLevelPanel::showCodeButtons() {
  m_Playing = true;
  m_Art.quitBtn->SetAlpha(1);
  m_Art.quitBtn->SetVisible(true);
}

void IncomingLevelPanel::codeLevelCompleted() {
  if (!m_Playing) return;
  m_Playing = false;
  m_Slot->HideAllIndicators();
  m_Art.checking->SetVisible(false);
  m_Art.quitBtn->SetVisible(false);
  m_Scope.TweenFrame(m_Art.bg, 1, Timing::BG_REST_SECONDS,
                     TweenOptions{.ease = Ease::BackOut, .onComplete = [this] { codeNextStep(); }});
  m_Shell.stopSounds();
}

void IncomingLevelPanel::codeNextStep() {
  m_Slot->ClearLevel();
  m_Started = false;
  m_Art.nameTxt->SetText("");
  backNowww("rateMe");
}

// ---- Closing ---------------------------------------------------------------------------------------

void IncomingLevelPanel::backNowww(const std::string& name) {
  if (m_Closing) return;
  if (name != "quitBtn") {
    const std::vector<std::string>& played = m_Shell.userPlayLevelIdArray;
    const std::optional<std::string> entry = FindCode(m_Art.levelCodeTxt->Text(), CodeReader::IncomingPanel);
    if (entry && std::find(played.begin(), played.end(), *entry) == played.end()) {
      // quitBtn stays hidden: the player answers like or dislike.
      m_Art.likePanel->SetVisible(true);
      m_LikeLive = true;
      return;
    }
  }
  m_QuitLive = false;
  m_Shell.removeClikedLevel(false, false);
  PanelClosedOverScreen();
}

// Both buttons do the same; which was pressed is not kept.
void IncomingLevelPanel::rateMe() {
  if (!m_LikeLive) return;
  m_LikeLive = false;
  m_Shell.removeClikedLevel(true, false);
  PanelClosedOverScreen();
}

void IncomingLevelPanel::backtoEditor() {
  if (!m_QuitLive) return;
  m_QuitLive = false;
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 0.0}, Timing::LEAVE_SECONDS);
  m_Scope.Tween(m_Art.levelCodeMc, DisplayProps{.alpha = 0.0}, Timing::LEAVE_SECONDS,
                TweenOptions{.ease = Ease::ExpoIn, .onComplete = [this] { backNowww("quitBtn"); }});
  m_Art.checking->SetVisible(false);
  m_Scope.TweenFrame(m_Art.bg, 1, Timing::BG_BACK_SECONDS, TweenOptions{.ease = Ease::BackOut});
  m_Slot->HideAllIndicators();
  m_Intro.Stop();
  if (m_Started) m_Slot->ClearLevel();
  m_Started = m_Playing = false;
  m_Art.nameTxt->SetText("");
  m_Shell.stopSounds();
}

void IncomingLevelPanel::OnBack(KeyEvent& event) {
  if (event.DefaultPrevented()) return;  // a dialog over the panel took it
  // Taken even while nothing here answers it (the intro, the solve, the like panel, the fade-out):
  // the screen beneath cannot be seen and must not act.
  event.PreventDefault();
  if (m_Art.quitBtn->Visible()) backtoEditor();
}

void IncomingLevelPanel::PanelClosedOverScreen() {
  if (Screen* screen = m_Shell.CurrentScreenObject()) screen->OnPanelClosed();
}

}  // namespace tirvo
