// The shell's machinery: screens, the frame loop, input, the shared stage and indicators, start-up and stores.
#include "shell/AppShell.h"

#include <algorithm>
#include <cmath>

#include "codes/IncomingLink.h"
#include "codes/LevelCode.h"
#include "art/CubeFrames.h"
#include "art/SoundSynth.h"
#include "art/WarningDialogArt.h"
#include "platform/Config.h"
#include "platform/Stage.h"
#include "shell/PlaceholderScreen.h"
#include "shell/PlayerPrefs.h"
#include "shell/StartupScreen.h"

namespace tirvo {
namespace {

ContainerPtr Layer(const char* name) {
  auto layer = std::make_shared<Container>();
  layer->SetName(name);
  return layer;
}

// Synthesis takes a good part of start-up; the clips never change, so a process makes them once.
const std::map<SoundId, SoundClip>& SynthesizedSounds() {
  static const std::map<SoundId, SoundClip> clips = [] {
    std::map<SoundId, SoundClip> out;
    for (SoundId id : {SoundId::Music, SoundId::Selected, SoundId::Dropped, SoundId::Close, SoundId::Step})
      out[id] = art::SynthesizeSound(id);
    return out;
  }();
  return clips;
}

constexpr double LOADING_DELAY_S = 3.0;
constexpr double LOADING_FADE_S = 0.5;

}  // namespace

AppShell::AppShell(AppServices services, const ShellParts& parts) : m_Services(services) {
  newsUrl = std::string(config::NEWS_SERVER) + std::string(config::NEWS_PATH);
  probeUrl = std::string(config::PROBE_URL);
  storeUrl = std::string(config::STORE_PAGE_URL);
  promoUrl = std::string(config::PROMO_PAGE_URL);
  key = std::string(config::LEVEL_CODE_KEY);

  Stage& root = m_Runtime.GetStage();
  m_ScreenLayer = Layer("screenLayer");
  m_StageLayer = Layer("stageLayer");
  m_IndicatorLayer = Layer("indicatorLayer");
  m_IndicatorLayer->SetMouseChildren(false);  // the swipe belongs to the stage underneath
  m_OverlayLayer = Layer("overlayLayer");
  m_DialogLayer = Layer("dialogLayer");
  for (const ContainerPtr& layer : {m_ScreenLayer, m_StageLayer, m_IndicatorLayer, m_OverlayLayer, m_DialogLayer})
    root.AddChild(layer);
  m_Slot = std::make_unique<StageSlot>(m_Runtime, static_cast<StageApplication&>(*this), *m_StageLayer, *m_IndicatorLayer);
  m_KeyFocus = std::make_unique<KeyFocus>(root, [this]() -> DisplayObject& { return KeyScope(); });

  // Oldest listener, so it runs after any dialog's own back handler.
  m_BackListener = root.OnBackKey([this](KeyEvent& event) { OnBackKey(event); });

  m_Factories[static_cast<int>(ScreenId::Startup)] = [](AppShell& s) { return std::make_unique<StartupScreen>(s); };
  for (int id = static_cast<int>(ScreenId::MainMenu); id <= static_cast<int>(ScreenId::CardReader); ++id)
    m_Factories[id] = [id](AppShell& s) { return std::make_unique<PlaceholderScreen>(s, static_cast<ScreenId>(id)); };
  if (parts) parts(*this);

  Resize(APP_VIEW_W, APP_VIEW_H);
  MoveTo(ScreenId::Startup);
}

AppShell::~AppShell() {
  // Timers and tweens hold callbacks into the screens, the stage and this shell.
  m_Runtime.KillAll();
  if (m_Screen) m_Screen->Leave();
  m_Screen.reset();
  m_KeySlot = nullptr;
  m_Panel.reset();
  // Public parts are declared before the runtime, so they would otherwise outlive it.
  playWindows.reset();
  sw = nullptr;
  m_Slot.reset();
}

// ---- Frames and input ------------------------------------------------------------------------

void AppShell::Resize(int pixelWidth, int pixelHeight) {
  pixelWidth = std::max(pixelWidth, 1);
  pixelHeight = std::max(pixelHeight, 1);
  if (m_Frame.Width() == pixelWidth && m_Frame.Height() == pixelHeight) return;
  m_Frame = Picture(pixelWidth, pixelHeight);
  m_PixelScale = static_cast<double>(pixelWidth) / APP_VIEW_W;
  m_Slot->Redraw(m_PixelScale);
  if (m_Panel) m_Panel->Redraw(m_PixelScale);
  m_Compositor.InvalidateAll();
  m_Damage = IntRect{0, 0, pixelWidth, pixelHeight};
}

void AppShell::tick(int64_t nowMs) {
  // The heavy part of start-up waits until the loading picture has been composed twice: a window
  // loop that composes its very first frame before it starts presenting shows the second.
  if (m_StartupPending && m_FramesComposed >= 2) {
    m_StartupPending = false;
    FinishStartup();
  }
  m_Services.sound.AdvanceTo(nowMs);
  PumpPlatformEvents();
  m_Runtime.AdvanceTo(nowMs);
  m_Slot->Sync();
  if (m_Panel) m_Panel->Sync();
  m_KeyFocus->Sync();
  if (!m_Shown) return;
  m_Compositor.Compose(m_Frame, m_Runtime.GetStage(), m_PixelScale, GROUND_COLOUR);
  m_Damage.Add(m_Compositor.LastDamage());
  ++m_FramesComposed;
}

void AppShell::SetShown(bool shown) {
  if (shown && !m_Shown) {
    m_Compositor.InvalidateAll();
    m_Damage = IntRect{0, 0, m_Frame.Width(), m_Frame.Height()};
  }
  m_Shown = shown;
}

int64_t AppShell::NextDueMs() const {
  // Web answers, sign-in and the ends of sounds come in by themselves; they are looked for
  // this often even when the clock has nothing to do.
  constexpr int64_t PLATFORM_POLL_MS = 100;
  return std::min(m_Runtime.NextDueMs(), m_Runtime.NowMs() + PLATFORM_POLL_MS);
}

namespace {

// Hands each answered request's event to its handler, once; an answer to a request made by a
// screen that has left since is dropped.
template <typename Event, typename Pending>
void DeliverTracked(const std::vector<Event>& events, std::map<int, Pending>& pending, int generation) {
  for (const Event& event : events) {
    auto it = pending.find(event.request);
    if (it == pending.end()) continue;
    Pending p = std::move(it->second);
    pending.erase(it);
    if (p.generation >= 0 && p.generation != generation) continue;
    if (p.handler) p.handler(event);
  }
}

}  // namespace

void AppShell::PumpPlatformEvents() {
  m_Runtime.Dispatch([this] { DeliverPlatformEvents(); });
}

void AppShell::DeliverPlatformEvents() {
  for (int channel : m_Services.sound.TakeFinished())
    if (channel == sndChannel && channel != 0) SoundLoop();
  DeliverTracked(m_Services.web.TakeEvents(), m_Requests, m_ScreenGeneration);
  DeliverTracked(m_Services.cameraRoll.TakeEvents(), m_CameraRollRequests, m_ScreenGeneration);
  for (const CameraEvent& event : GetCamera().TakeEvents())
    if (m_Screen) m_Screen->OnCameraEvent(event);
  // Events are taken only once someone listens, so none are lost before sign-in starts.
  if (onSignInEvent)
    for (const SignInEvent& event : m_Services.signIn.TakeEvents()) onSignInEvent(event);
}

DamageRegion AppShell::TakeDamage() {
  DamageRegion d = std::move(m_Damage);
  m_Damage.Clear();
  return d;
}

// Input reaches the handlers as one runtime callback each, so a screen a tap replaces is left only
// once its tap handler has returned.
// The pointer in use hides the focus ring.
void AppShell::PointerDown(double x, double y) {
  m_KeyFocus->HideRing();
  m_Runtime.Dispatch([&] { m_Runtime.GetStage().PointerDown(x, y); });
}
void AppShell::PointerMove(double x, double y) {
  m_KeyFocus->HideRing();
  m_Runtime.Dispatch([&] { m_Runtime.GetStage().PointerMove(x, y); });
}
void AppShell::PointerUp(double x, double y) {
  m_KeyFocus->HideRing();
  m_Runtime.Dispatch([&] { m_Runtime.GetStage().PointerUp(x, y); });
}

void AppShell::Wheel(double dx, double dy, double x, double y) {
  m_KeyFocus->HideRing();
  m_Runtime.Dispatch([&] { m_Runtime.GetStage().Wheel(x, y, dx, dy); });
}

void AppShell::DropFile(const std::string& path) {
  m_Runtime.Dispatch([&] {
    if (m_Screen) m_Screen->OnDropFile(path);
  });
}

void AppShell::KeyDown(AppKey key) {
  m_Runtime.Dispatch([&] { KeyDownNow(key); });
}

void AppShell::KeyDownNow(AppKey key) {
  if (key == AppKey::Back) {
    if (!m_Runtime.GetStage().BackKey()) m_Quit = true;
    return;
  }
  // Over an open panel the screen beneath hears no key; the panel's stage takes the hex keys.
  if (m_Panel) {
    if (KeyFocus::IsFocusKey(key) && m_KeyFocus->Key(key)) return;
    if (m_KeySlot) m_KeySlot->HexKey(key);
    return;
  }
  Stage& stage = m_Runtime.GetStage();
  if (stage.FocusedField()) {
    switch (key) {
      case AppKey::Backspace: stage.TextBackspace(); return;
      case AppKey::Delete: stage.TextDelete(); return;
      case AppKey::Left: stage.MoveCaret(Stage::CaretMove::Left); return;
      case AppKey::Right: stage.MoveCaret(Stage::CaretMove::Right); return;
      case AppKey::Home: stage.MoveCaret(Stage::CaretMove::Home); return;
      case AppKey::End: stage.MoveCaret(Stage::CaretMove::End); return;
      case AppKey::Paste: stage.TextInput(m_Services.clipboard.GetText()); return;
      case AppKey::Enter: stage.SubmitField(); return;
      case AppKey::Space: case AppKey::Digit1: case AppKey::Digit2: case AppKey::Digit3: return;
      default:
        if (AppKeyDir(key) >= 0) return;  // typed as text
        break;
    }
  }
  // The ring shows what Enter and Space press, whatever the screen does with them otherwise.
  if ((key == AppKey::Enter || key == AppKey::Space) && m_KeyFocus->RingShown() && m_KeyFocus->Key(key)) return;
  (m_KeySlot ? *m_KeySlot : *m_Slot).HexKey(key);
  if (stage.KeyDown(static_cast<int>(key))) return;
  if (key != AppKey::Enter && key != AppKey::Space && KeyFocus::IsFocusKey(key)) m_KeyFocus->Key(key);
}

DisplayObject& AppShell::KeyScope() {
  const std::vector<DisplayObjectPtr>& dialogs = m_DialogLayer->Children();
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if ((*it)->Visible() && (*it)->Alpha() > 0) return **it;
  if (m_Screen)
    if (DisplayObject* own = m_Screen->KeyScope()) return *own;
  return m_Runtime.GetStage();
}

void AppShell::TextInput(const std::string& utf8) {
  if (m_Panel) return;
  m_Runtime.Dispatch([&] { m_Runtime.GetStage().TextInput(utf8); });
}

bool AppShell::WantsTextInput() const { return m_Runtime.GetStage().FocusedField() != nullptr; }
bool AppShell::TakesTextAt(double x, double y) { return m_Runtime.GetStage().TakesTextAt(x, y); }

void AppShell::OnBackKey(KeyEvent& event) {
  if (event.DefaultPrevented()) return;
  if (emptyB()) event.PreventDefault();
}

bool AppShell::emptyB() {
  const bool used = m_Screen && m_Screen->OnBack();
  // After the main menu the default never stands; before it only a screen that used the key stops it.
  return used || m_ScreenId > ScreenId::MainMenu;
}

void AppShell::SetActive(bool isActive) {
  if (isActive == active) return;
  if (isActive) handleActivate();
  else handleDeactivate();
}

// ---- Screens -----------------------------------------------------------------------------------

void AppShell::SetScreenFactory(ScreenId id, ScreenFactory factory) {
  const int i = static_cast<int>(id);
  if (i >= 1 && i < static_cast<int>(m_Factories.size()) && factory) m_Factories[i] = std::move(factory);
}

void AppShell::MoveTo(ScreenId id) {
  const int i = static_cast<int>(id);
  if (i < 1 || i >= static_cast<int>(m_Factories.size()) || !m_Factories[i]) return;
  // MoveTo is usually called from one of the leaving screen's own callbacks: the move waits until
  // that has returned.
  m_Runtime.Defer([this, id] { MoveNow(id); });
}

void AppShell::MoveNow(ScreenId id) {
  if (m_Screen) {
    m_Screen->Leave();
    m_Screen->Scope().End();
    m_ScreenLayer->RemoveChild(*m_Screen->Root());
    m_Screen.reset();
  }
  m_OverlayLayer->RemoveAllChildren();
  m_KeyFocus->Drop();
  m_Slot->ClearCalls();
  m_Slot->HideAllIndicators();
  bg.reset();
  ++m_ScreenGeneration;
  m_PreviousId = m_ScreenId;
  m_ScreenId = id;
  m_Screen = m_Factories[static_cast<int>(id)](*this);
  m_ScreenLayer->AddChild(m_Screen->Root());
  m_Screen->Enter();
  // The warning is due on every entry of the main menu while a write has failed.
  if (id == ScreenId::MainMenu && anyWraning && m_ScreenId == id) showWarning();
}

// ---- Web ---------------------------------------------------------------------------------------

int AppShell::TrackRequest(int request, WebHandler handler) {
  if (request > 0) m_Requests[request] = {std::move(handler), m_Screen ? m_ScreenGeneration : -1};
  return request;
}

int AppShell::TrackCameraRoll(int request, CameraRollHandler handler) {
  if (request > 0) m_CameraRollRequests[request] = {std::move(handler), m_Screen ? m_ScreenGeneration : -1};
  return request;
}

int AppShell::Probe(const std::string& url, WebHandler handler) {
  return TrackRequest(m_Services.web.Probe(url), std::move(handler));
}

int AppShell::RequestText(const std::string& url, WebHandler handler) {
  return TrackRequest(m_Services.web.RequestText(url), std::move(handler));
}

// ---- Start-up ----------------------------------------------------------------------------------

// Only what the first frame needs happens at once, so the loading picture is on it; the heavy
// rest waits for the tick after it (FinishStartup).
void AppShell::Startup() {
  m_Services.sound.SetAmbientMode();
  // The backend letterboxes the whole view, proportions kept, at full quality.
  m_StartupPending = true;
}

// The rest of start-up, in its fixed order; the stores are read before anything uses a setting.
void AppShell::FinishStartup() {
  for (const auto& [id, clip] : SynthesizedSounds()) m_Services.sound.Load(id, clip);
  // The fields hold their defaults already; a new music channel starts silent.
  volumeAdjust = 0;
  ReadStores();
  sw = &m_Slot->CreateStage();
  // Every cube picture exists before the fade is scheduled, so play never draws the vector cube.
  writeCube();
  illisionCubeFrame = 50;

  // The loading fade: 3 s plus a random fraction of a second, then the game begins.
  double fraction = 0;
  try {
    fraction = m_Services.random.Next();
  } catch (const RandomSourceExhausted&) {
  }
  if (!(fraction >= 0 && fraction < 1)) fraction = 0;
  if (auto* startup = dynamic_cast<StartupScreen*>(m_Screen.get()); startup && startup->LoadingPicture()) {
    DisplayProps to;
    to.alpha = 0;
    TweenOptions options;
    options.delay = LOADING_DELAY_S + fraction;
    options.onComplete = [this] { lunchTheGame(); };
    m_Runtime.Tween(startup->LoadingPicture(), to, LOADING_FADE_S, options);
  }
  // The level-code key was set with the shell; the editor's cells and empty record are the
  // engine's BOARD_ORDER and EmptyEditorRecord.
  if (editorMap.empty()) editorMap.push_back(EmptyEditorRecord());
  // Links, focus and keys are taken from construction on (invokeHandler, SetActive, KeyDown);
  // a link that came already stays held for lunchTheGame. Sign-in starts there too: its window
  // would cover the loading picture.
}

void AppShell::writeCube() {
  sss = WriteCube();
}

void AppShell::lunchTheGame() {
  if (m_ScreenId != ScreenId::Startup) return;
  sndChannel = m_Services.sound.Play(SoundId::Music, volumeAdjust);
  // Before the menu's entry, which sends the results of a silent sign-in.
  if (startSignIn) startSignIn();
  MoveTo(ScreenId::MainMenu);
  // Over the menu, once it has entered.
  m_Runtime.Defer([this] {
    if (arg && openIncomingLevel) openIncomingLevel();
  });
}

void AppShell::invokeHandler(const std::vector<std::string>& arguments) {
  // Browsers and chats change a link on its way in; what reaches the game is the link made.
  const std::string first = arguments.empty() ? std::string() : NormaliseIncomingLink(arguments.front());
  if (first.empty()) {
    arg = false;
    return;
  }
  arg = true;
  copiedLevelInfo = first;
  copiedLevelSource = LevelSource::Link;
  if (m_ScreenId != ScreenId::Startup && openIncomingLevel) m_Runtime.Dispatch([this] { openIncomingLevel(); });
}

// ---- The incoming-level panel --------------------------------------------------------------------

void AppShell::addFromOutside() {
  m_Services.clipboard.SetText(copiedLevelInfo);
  if (addd) {
    removeClikedLevel(false, true);
    return;
  }
  if (!makeIncomingPanel) return;
  addd = true;
  m_Panel = makeIncomingPanel(*this);
  // The level beneath waits, as it was, until the panel has gone; typing goes nowhere meanwhile.
  if (sw) sw->Pause(true);
  m_Runtime.GetStage().SetFocus(nullptr);
  m_DialogLayer->AddChild(m_Panel->Root());
  m_Panel->Redraw(m_PixelScale);
  FadeMusic(1, 4);
  m_Panel->Enter();
}

void AppShell::removeClikedLevel(bool record, bool reopen) {
  if (record) {
    // Tested first, so a level is listed once whichever way it came.
    const std::optional<std::string> code = FindCode(copiedLevelInfo, CodeReader::IncomingPanel);
    if (code && std::find(userPlayLevelIdArray.begin(), userPlayLevelIdArray.end(), *code) == userPlayLevelIdArray.end())
      userPlayLevelIdArray.push_back(*code);
    saveLevelId();
  }
  if (!m_Panel) {
    addd = false;
    if (reopen) addFromOutside();
    return;
  }
  m_PanelReopen = m_PanelReopen || reopen;
  if (!m_PanelClosing) {
    m_PanelClosing = true;
    m_Panel->Closing();
    // Still over the screen beneath while it fades: its taps end here.
    m_Panel->Root()->SetMouseChildren(false);
    TweenOptions options;
    options.onComplete = [this] {
      m_Runtime.Defer([this] { removeClikedLevelNow(std::exchange(m_PanelReopen, false)); });
    };
    m_Panel->Scope().Tween(m_Panel->Root(), DisplayProps{.alpha = 0.0}, PANEL_FADE_SECONDS, options);
  }
  if (const ClipPtr clip = bg.lock()) {
    m_Runtime.KillTweensOf(clip.get());
    clip->GotoAndStop(1);
  }
}

void AppShell::removeClikedLevelNow(bool reopen) {
  if (m_Panel) {
    m_Panel->Leave();
    m_Panel->Scope().End();
    m_DialogLayer->RemoveChild(*m_Panel->Root());
    m_Panel.reset();
  }
  m_KeySlot = nullptr;
  m_PanelClosing = false;
  m_PanelReopen = false;
  addd = false;
  if (sw) sw->Pause(false);
  if (reopen) addFromOutside();
}

void AppShell::handleDeactivate() {
  active = false;
  FadeMusic(0, 2);
}

void AppShell::handleActivate() {
  active = true;
  if (m_ScreenId == ScreenId::Campaign || addd) FadeMusic(1, 2);
}

// ---- Stores ------------------------------------------------------------------------------------

namespace {

// What start-up made of one stored value.
enum class Loaded {
  Taken,       // read whole
  Missing,     // nothing there: the default is stored
  Replaced,    // not readable whole: moved to a marked key, and what could be read (else the default) is stored
  Unreadable,  // there but out of reach this run: the default is used and nothing is written over it
};

// All or nothing per value: a value that cannot be read whole (or is over the cap) is moved aside
// untouched before anything is written in its place. `parse` returns none for a text it cannot
// read at all, and clears `whole` when it had to drop part of it.
template <class T, class Parse>
Loaded LoadValue(KeyValueStore& store, std::string_view name, std::string_view field, Parse parse, T& out) {
  const StoredValue v = store.ReadValue(name, field);
  if (v.state == StoredValue::State::Missing) return Loaded::Missing;
  if (v.state == StoredValue::State::Unreadable) return Loaded::Unreadable;
  std::optional<T> value;
  if (v.state == StoredValue::State::Present) {
    bool whole = true;
    value = parse(v.text, whole);
    if (value && whole) {
      out = std::move(*value);
      return Loaded::Taken;
    }
    if (!value && v.text.empty()) return Loaded::Missing;
  }
  if (value) out = std::move(*value);
  return store.SetAside(name, field) ? Loaded::Replaced : Loaded::Unreadable;
}

}  // namespace

void AppShell::ReadStores() {
  KeyValueStore& store = m_Services.store;
  switch (store.TakeNotice()) {
    case StoreNotice::None:
      break;
    case StoreNotice::ReadOnly:
      anyWraning = true;  // nothing can be saved this run
      break;
    case StoreNotice::Repaired:
      anyWraning = true;
      m_WarningReason = WarningReason::SaveRepaired;
      break;
    case StoreNotice::SetAside:
      anyWraning = true;
      m_WarningReason = WarningReason::SaveSetAside;
      break;
  }

  auto note = [this](Loaded loaded, auto save) {
    if (loaded == Loaded::Missing || loaded == Loaded::Replaced) save();
    if (loaded == Loaded::Unreadable) anyWraning = true;
  };
  note(LoadValue(store, LEVEL_ID_STORE, LEVEL_ID_FIELD,
                 [](const std::string& text, bool& whole) {
                   bool lossy = false;
                   auto ids = prefs::ParseLevelIdList(text, &lossy);
                   whole = !lossy;
                   return ids;
                 },
                 userPlayLevelIdArray),
       [this] { saveLevelId(); });

  prefs::PlayerPrefRecord record;
  const Loaded pref = LoadValue(store, USER_STORE, USER_FIELD,
                                [](const std::string& text, bool& whole) {
                                  bool lossy = false;
                                  auto r = prefs::ParsePlayerPref(text, &lossy);
                                  whole = !lossy;
                                  return r;
                                },
                                record);
  if (pref == Loaded::Taken || pref == Loaded::Replaced) {
    sndSituation = record.sndSituation;
    fxSituation = record.fxSituation;
    rateSituation = record.rateSituation;
    playerNameForEditor = record.playerNameForEditor;
    signInSituation = record.signInSituation;
    userRandomScore = record.userRandomScore;
  }
  note(pref, [this] { savePlayerPref(); });

  scoreArray.assign(SCORE_ENTRIES, 0.0);
  note(LoadValue(store, LEVEL_STORE, LEVEL_FIELD,
                 [](const std::string& text, bool& whole) {
                   bool lossy = false;
                   auto scores = prefs::ParseScoreList(text, nullptr, &lossy);
                   whole = !lossy;
                   return scores;
                 },
                 scoreArray),
       [this] { SaveScores(); });
}

// Every write reads what is stored inside the same transaction and keeps what either side has:
// another writer (a second window on the same folder) never loses a completion or a score.
void AppShell::savePlayerPref() {
  prefs::PlayerPrefRecord r;
  r.sndSituation = sndSituation;
  r.fxSituation = fxSituation;
  r.rateSituation = rateSituation;
  r.playerNameForEditor = playerNameForEditor;
  r.signInSituation = signInSituation;
  r.userRandomScore = userRandomScore;
  const bool ok = m_Services.store.Update(USER_STORE, USER_FIELD, [&r](const StoredValue& stored) {
    if (stored.state == StoredValue::State::Present)
      if (auto other = prefs::ParsePlayerPref(stored.text)) r.userRandomScore = std::max(r.userRandomScore, other->userRandomScore);
    return std::optional<std::string>(prefs::FormatPlayerPref(r));
  });
  if (ok) userRandomScore = r.userRandomScore;
  else anyWraning = true;
}

void AppShell::saveLevelId() {
  std::vector<std::string> merged = userPlayLevelIdArray;
  const bool ok = m_Services.store.Update(LEVEL_ID_STORE, LEVEL_ID_FIELD, [&](const StoredValue& stored) {
    merged = userPlayLevelIdArray;
    if (stored.state == StoredValue::State::Present)
      if (auto other = prefs::ParseLevelIdList(stored.text)) merged = prefs::MergeLevelIdLists(*other, userPlayLevelIdArray);
    return std::optional<std::string>(prefs::FormatLevelIdList(merged));
  });
  if (ok) userPlayLevelIdArray = std::move(merged);
  else anyWraning = true;
}

bool AppShell::SaveScores() {
  std::vector<double> merged = scoreArray;
  const bool ok = m_Services.store.Update(LEVEL_STORE, LEVEL_FIELD, [&](const StoredValue& stored) {
    merged = scoreArray;
    if (stored.state == StoredValue::State::Present)
      if (auto other = prefs::ParseScoreList(stored.text)) merged = prefs::MergeScoreLists(scoreArray, *other);
    return std::optional<std::string>(prefs::FormatScoreList(merged));
  });
  if (ok) {
    scoreArray = std::move(merged);
    return true;
  }
  anyWraning = true;
  return false;
}

void AppShell::showWarning() {
  if (m_Warning) return;
  WarningDialogArt art = MakeWarningDialogArt(m_WarningReason);
  art.dialog->SetPosition(160, 284);
  art.okBtn->OnTap([this] { closeWarning(); });
  m_Warning = art.dialog;
  m_DialogLayer->AddChild(m_Warning);
  // While it shows, the back key closes it rather than reaching the screen.
  m_WarningBackListener = m_Runtime.GetStage().OnBackKey([this](KeyEvent& event) {
    if (event.DefaultPrevented()) return;  // a panel opened over it took the key
    event.PreventDefault();
    closeWarning();
  });
}

void AppShell::closeWarning() {
  if (m_Warning) {
    m_DialogLayer->RemoveChild(*m_Warning);
    m_Warning.reset();
  }
  if (m_WarningBackListener) {
    m_Runtime.GetStage().OffKey(m_WarningBackListener);
    m_WarningBackListener = 0;
  }
  anyWraning = false;
  // A mended save is told once; later warnings are about writes.
  m_WarningReason = WarningReason::WriteFailed;
}

// ---- Sounds ------------------------------------------------------------------------------------

void AppShell::PlayEffect(SoundId id) {
  if (fxSituation == "true") m_Services.sound.Play(id, 1.0);
}

void AppShell::FadeMusic(double target, double seconds, Ease ease) {
  if (sndSituation != "true" || sndChannel == 0) return;
  // A newer fade takes the channel over from one still under way.
  m_Runtime.KillTweensOf(&m_MusicFadeTag);
  const int channel = sndChannel;
  TweenOptions options;
  options.ease = ease;
  m_Runtime.TweenVolume([this, channel](double v) { m_Services.sound.SetVolume(channel, v); },
                        m_Services.sound.Volume(channel), std::clamp(target, 0.0, 1.0), seconds, options,
                        &m_MusicFadeTag);
}

void AppShell::SoundLoop() {
  m_Runtime.KillTweensOf(&m_MusicFadeTag);  // fades do not carry over to the new channel
  volumeAdjust = (m_ScreenId == ScreenId::Campaign && sndSituation == "true") ? 0.5 : 0.0;
  sndChannel = m_Services.sound.Play(SoundId::Music, volumeAdjust);
}

void AppShell::stopSounds() {
  PlayEffect(SoundId::Dropped);
  FadeMusic(0, 2);
}

void AppShell::startStopMove(bool moving) {
  if (sndSituation != "true") return;
  const ClipPtr clip = reducedMotion ? nullptr : bg.lock();
  TweenOptions options;
  if (moving) {
    FadeMusic(0.5, 0.5, Ease::ExpoIn);
    options.ease = Ease::QuadOut;
    if (clip) m_Runtime.TweenFrame(clip, 100, 8, options);
  } else {
    FadeMusic(1, 0.5, Ease::ExpoIn);
    options.ease = Ease::BackOut;
    if (clip) m_Runtime.TweenFrame(clip, 1, 1, options);
  }
}

void AppShell::playStepSound() { PlayEffect(SoundId::Step); }

}  // namespace tirvo
