// Play by code: the code box and its reading, the shared level through the intro, its completion
// with the played-level list and the like panel, and the way back to the editor menu.
#include "sharing/PlayByCodeScreen.h"

#include <algorithm>
#include <initializer_list>

#include "art/CampaignArt.h"
#include "codes/LevelCode.h"
#include "engine/PuzzleStage.h"
#include "platform/Stage.h"
#include "platform/Utf8.h"
#include "shell/AppShell.h"

namespace tirvo {

// Takes a level code from the clipboard or the field, plays its level on the shell's shared stage
// and ends at the editor menu. Control passes along a chain of callbacks: ReadField fades the box
// out, playWithCode builds the level and starts the intro, showCodeButtons opens play, and
// codeLevelCompleted leads through a background tween to codeNextStep. The level travels in the
// first record of the shell's editorMap, which Enter must create before a code is read. The live
// flags decide which input counts at each step, while m_Started tells the ways out whether a level
// still has to be cleared.
std::string CodeFieldText(const std::string& pasted) {
  std::string text = ValidUtf8(pasted);
  // Line breaks and tabs become blanks here, so the trim below removes them at the ends. The
  // unsigned cast matters: with a signed char, UTF-8 bytes from 0x80 up would be negative and
  // blanked too.
  for (char& ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // For " AB  " first is 1 and the last non-blank is 2, so 2 - 1 + 1 = 2 characters are kept.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  size_t end = 0;
  // The limit counts characters, not bytes, and end moves by whole characters, so the resize
  // cannot split one.
  for (int i = 0; i < CODE_FIELD_MAX_CHARS && end < text.size(); ++i) end = Utf8Next(text, end);
  text.resize(end);
  return text;
}

PlayByCodeScreen::PlayByCodeScreen(AppShell& shell) : Screen(shell), m_Intro(shell.GetRuntime()) {}

PlayByCodeScreen::~PlayByCodeScreen() = default;

void PlayByCodeScreen::Enter() {
  m_Art = MakePlayByCodeArt();
  m_Shell.editorMap.assign(1, EmptyEditorRecord());
  m_Root->AddChild(m_Art.bg);
  m_Root->AddChild(m_Art.levelCodeMc);
  // Above the stage, which covers the whole play area while a level shows.
  for (const DisplayObjectPtr& o :
       std::initializer_list<DisplayObjectPtr>{m_Art.checking, m_Art.nameTxt, m_Art.likePanel, m_Art.quitBtn})
    m_Shell.OverlayLayer().AddChild(o);
  // The shell holds this clip weakly; m_Art keeps it alive for the shell's own background tweens.
  m_Shell.bg = m_Art.bg;

  m_Art.likePanel->SetVisible(false);
  m_Art.checking->SetVisible(false);
  m_Shell.Slot().HideAllIndicators();
  m_Art.quitBtn->SetAlpha(0);

  m_Scope.Tween(m_Art.levelCodeMc, DisplayProps{.x = CODE_BOX_CENTRE_X}, BOX_ENTRY_SECONDS,
                TweenOptions{.ease = Ease::ExpoOut});
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 1.0}, QUIT_FADE_SECONDS);

  m_BackLive = m_PlayLive = true;
  m_Art.quitBtn->OnTap([this] { backtoEditor(); });
  m_Art.playThisLevelBtn->OnTap([this] { pasteCode(); });
  m_Art.likeBtn->OnTap([this] { rateMe(); });
  m_Art.dislikeBtn->OnTap([this] { rateMe(); });
  // The field is one line inside the well; a tap anywhere on the well is a tap on the field.
  m_Art.codeWell->On(EventType::Tap, [this](PointerEvent&) {
    if (m_PlayLive) m_Shell.GetRuntime().GetStage().SetFocus(m_Art.levelCodeTxt.get());
  });
  for (EventType type : {EventType::Change, EventType::FocusIn, EventType::FocusOut})
    m_Art.levelCodeTxt->On(type, [this](PointerEvent&) { ShowHint(); });
  m_Art.levelCodeTxt->On(EventType::Submit, [this](PointerEvent&) { SubmitCode(); });
  m_Shell.Slot().OnCreatorName([](const std::optional<std::string>&) {});  // the parse names the creator
}

void PlayByCodeScreen::ShowHint() {
  m_Art.codeHintTxt->SetVisible(m_Art.levelCodeTxt->Text().empty() && !m_Art.levelCodeTxt->Focused());
}

bool PlayByCodeScreen::OnBack() {
  // The key counts as used even when backtoEditor ignores it, as during the leaving fade.
  backtoEditorB();
  return true;
}

void PlayByCodeScreen::Leave() {
  m_BackLive = m_PlayLive = m_LikeLive = false;
  m_Intro.Stop();
  // After backtoEditor or codeNextStep m_Started is already false, so the level is not cleared
  // twice.
  if (m_Started) m_Shell.Slot().ClearLevel();
  m_Started = m_Playing = false;
}

// ---- Reading the code ------------------------------------------------------------------------------

void PlayByCodeScreen::pasteCode() {
  if (!m_PlayLive) return;
  const std::string pasted = m_Shell.Services().clipboard.GetText();
  // An empty clipboard leaves the field alone, so the play button also reads a typed code.
  if (!pasted.empty()) m_Art.levelCodeTxt->SetText(CodeFieldText(pasted));
  ShowHint();
  ReadField();
}

void PlayByCodeScreen::SubmitCode() {
  if (m_PlayLive) ReadField();
}

bool PlayByCodeScreen::ReadField() {
  std::string creator, message;
  const bool read = ReadLevelCode(m_Art.levelCodeTxt->Text(), CodeReader::PlayByCode, m_Shell.editorMap.front(),
                                  creator, message);
  m_Art.messageTxt->SetText(message);
  // m_PlayLive stays set after a bad code, so the player can try again under the message.
  if (!read) return false;
  // Dropped before the one-second fade, or a second tap or Enter would read the field again and
  // start another fade.
  m_PlayLive = false;
  m_Started = true;
  SetCreatorLine(*m_Art.nameTxt, creator);
  m_Shell.GetRuntime().GetStage().SetFocus(nullptr);
  m_Art.quitBtn->SetVisible(false);
  m_Scope.Tween(m_Art.levelCodeMc, DisplayProps{.alpha = 0.0}, BOX_FADE_SECONDS,
                TweenOptions{.onComplete = [this] { playWithCode(); }});
  return true;
}

// ---- Playing -------------------------------------------------------------------------------------

void PlayByCodeScreen::playWithCode() {
  m_Art.levelCodeMc->SetVisible(false);
  PuzzleStage* stage = m_Shell.sw;
  if (!stage) return;
  m_Shell.Slot().MakeLevel(PuzzleStage::MODE_SHARED, &m_Shell.editorMap.front(), 2,
                           [this](bool) { codeLevelCompleted(); }, BOARD_STAGE_TOP);
  ShowCheckingAtStart(*m_Art.checking);
  m_Intro.Start(*stage, {.clip = m_Art.checking, .topY = SHARED_CHECKING_TOP_Y, .shown = [this] { showCodeButtons(); }});
  m_Shell.FadeMusic(1, 4);
}

void PlayByCodeScreen::showCodeButtons() {
  m_Playing = true;
  m_Art.quitBtn->SetAlpha(1);
  m_Art.quitBtn->SetVisible(true);
}

void PlayByCodeScreen::codeLevelCompleted() {
  // m_Playing is set only once the intro calls showCodeButtons, so a completion reported earlier,
  // or a second one, does nothing.
  if (!m_Playing) return;
  m_Playing = false;
  m_Shell.Slot().HideAllIndicators();
  m_Art.checking->SetVisible(false);
  m_Shell.FadeMusic(0, 2);
  m_Shell.PlayEffect(SoundId::Dropped);
  m_Art.quitBtn->SetVisible(false);
  m_Scope.TweenFrame(m_Art.bg, 1, BG_REST_SECONDS,
                     TweenOptions{.ease = Ease::BackOut, .onComplete = [this] { codeNextStep(); }});
}

void PlayByCodeScreen::codeNextStep() {
  m_Shell.Slot().ClearLevel();
  m_Started = false;
  m_Art.nameTxt->SetText("");
  // The list holds the code found in the text, so the same code copied with other words around it
  // matches; the whole text stands in if none is found.
  const std::string entry =
      FindCode(m_Art.levelCodeTxt->Text(), CodeReader::PlayByCode).value_or(m_Art.levelCodeTxt->Text());
  std::vector<std::string>& played = m_Shell.userPlayLevelIdArray;
  // A level already listed skips the like panel and goes straight to the menu.
  if (std::find(played.begin(), played.end(), entry) != played.end()) {
    backNowww("quitBtn");
    return;
  }
  // Kept in memory only: the list is written with its next save.
  played.push_back(entry);
  m_Art.likePanel->SetVisible(true);
  m_LikeLive = true;
}

// Nothing is kept of which was pressed: both end the visit as the quit button would.
void PlayByCodeScreen::rateMe() {
  if (!m_LikeLive) return;
  m_LikeLive = false;
  backtoEditor();
}

// ---- Back ----------------------------------------------------------------------------------------

void PlayByCodeScreen::backtoEditorB() { backtoEditor(); }

void PlayByCodeScreen::backtoEditor() {
  if (!m_BackLive) return;
  m_Shell.PlayEffect(SoundId::Close);
  // Cleared before the fades start, so another press meanwhile cannot begin a second exit.
  m_BackLive = m_PlayLive = m_LikeLive = false;
  m_Shell.GetRuntime().GetStage().SetFocus(nullptr);
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 0.0}, LEAVE_SECONDS);
  m_Scope.Tween(m_Art.likePanel, DisplayProps{.alpha = 0.0}, LEAVE_SECONDS);
  // The move to the menu hangs on this tween alone, even after play, when the box is already
  // hidden.
  m_Scope.Tween(m_Art.levelCodeMc, DisplayProps{.alpha = 0.0}, LEAVE_SECONDS,
                TweenOptions{.onComplete = [this] { backNowww("quitBtn"); }});
  m_Art.checking->SetVisible(false);
  m_Shell.FadeMusic(0, 2);
  m_Scope.TweenFrame(m_Art.bg, 1, BG_BACK_SECONDS, TweenOptions{.ease = Ease::BackOut});
  m_Intro.Stop();
  if (m_Started) m_Shell.Slot().ClearLevel();
  m_Shell.Slot().HideAllIndicators();
  m_Started = m_Playing = false;
  m_Art.nameTxt->SetText("");
}

void PlayByCodeScreen::backNowww(const std::string& name) {
  if (name != "quitBtn") return;
  m_BackLive = m_PlayLive = m_LikeLive = false;
  // The shell defers the move, so this screen outlives the callback that called it.
  m_Shell.MoveTo(ScreenId::EditorMenu);
}

}  // namespace tirvo
