// Plays one level in the window: hosts the stage, draws its indicators, restarts after a solve.
#include "shell/LevelWindowApp.h"

#include <algorithm>
#include <cmath>

#include "art/CampaignArt.h"
#include "art/CubeFrames.h"
#include "art/IndicatorArt.h"
#include "codes/LevelCode.h"
#include "platform/Stage.h"
#include "shell/Tweens.h"

namespace tirvo {

LevelWindowApp::LevelWindowApp(const LevelRecord& record, CubePictureSet cubes, LevelPlacement placement)
    : m_Record(record),
      m_Cubes(cubes ? std::move(cubes) : std::make_shared<const std::vector<PicturePtr>>(WriteCube())),
      m_Placement(placement) {
  tirvo::Stage& root = m_Runtime.GetStage();
  m_Slot = std::make_unique<StageSlot>(m_Runtime, static_cast<StageApplication&>(*this), root, root);
  m_Slot->CreateStage();
  m_Banner = std::make_shared<Bitmap>();
  m_Banner->SetName("solvedMc");
  m_Banner->SetVisible(false);
  m_Banner->SetMouseEnabled(false);
  root.AddChild(m_Banner);
  // The campaign's quit button and creator line, in their places.
  CampaignArt art = MakeCampaignArt();
  m_QuitBtn = art.quitBtn;
  m_QuitBtn->SetAlpha(0);
  m_QuitBtn->OnTap([this] {
    if (m_Playing) m_Quit = true;
  });
  root.AddChild(m_QuitBtn);
  m_NameTxt = art.nameTxt;
  // A built-in level has no creator to credit.
  SetCreatorLine(*m_NameTxt, m_Record.creator ? CreatorLine(*m_Record.creator) : std::string());
  root.AddChild(m_NameTxt);

  Resize(APP_VIEW_W, APP_VIEW_H);
  StartLevel();
}

LevelWindowApp::~LevelWindowApp() {
  // Timers and tweens hold callbacks into this app and the stage; stop them first.
  m_Runtime.KillAll();
  m_Slot.reset();
}

void LevelWindowApp::Resize(int pixelWidth, int pixelHeight) {
  pixelWidth = std::max(pixelWidth, 1);
  pixelHeight = std::max(pixelHeight, 1);
  if (m_Frame.Width() == pixelWidth && m_Frame.Height() == pixelHeight) return;
  m_Frame = Picture(pixelWidth, pixelHeight);
  m_PixelScale = static_cast<double>(pixelWidth) / APP_VIEW_W;
  DrawArt();
  m_Compositor.InvalidateAll();
  m_Compositor.Compose(m_Frame, m_Runtime.GetStage(), m_PixelScale, GROUND_COLOUR);
  m_Damage = IntRect{0, 0, pixelWidth, pixelHeight};
}

// The indicators and the banner are drawn for the frame's own pixel size, so they stay sharp.
void LevelWindowApp::DrawArt() {
  const double s = m_PixelScale;
  m_Slot->Redraw(s);
  auto banner = std::make_shared<Picture>(DrawSolvedBanner(s));
  m_Banner->SetPicture(banner);
  m_Banner->SetScale(1.0 / s);
  m_Banner->SetX(APP_VIEW_W / 2.0 - banner->Width() / (2 * s));
  if (!m_Placed) m_Banner->SetY(APP_VIEW_H / 2.0 - banner->Height() / (2 * s));
}

void LevelWindowApp::PlaceLevel() {
  PuzzleStage& stage = *m_Slot->Stage();
  m_Placed = true;
  Rect ink;
  const std::pair<const PicturePtr*, const ContainerPtr*> layers[] = {
      {&stage.m_Picture_BackGroundB, &stage.m_Layer_BackGroundB}, {&stage.m_Picture_BackGroundF, &stage.m_Layer_BackGroundF}};
  for (const auto& [picture, layer] : layers) {
    if (!*picture || !*layer) continue;
    const IntRect b = (*picture)->BoundsOfVisible();
    ink = ink.Union(Rect{double(b.x), double(b.y), double(b.width), double(b.height)}.Transformed((*layer)->StageMatrix()));
  }
  if (ink.Empty()) return;
  // Whole view units keep the pictures on the same pixel grid as the record placed them.
  const Point centre = IndicatorPosition(0);
  const bool move = m_Placement == LevelPlacement::Centred;
  const double dx = move ? std::round(centre.x - (ink.x + ink.width / 2)) : 0;
  const double dy = move ? std::round(centre.y - (ink.y + ink.height / 2)) : 0;
  // The level moves within the stage, as if recorded there, so the play area stays the whole view
  // and the stage's idea of where the cube stands moves with it; restarts begin there.
  if (dx != 0 || dy != 0) {
    LevelRecord& shown = stage.MAP[static_cast<size_t>(stage.s_MapIter)];
    for (LevelProperties* p : {&shown.properties, &m_Record.properties}) {
      p->x += static_cast<int>(dx);
      p->y += static_cast<int>(dy);
    }
    stage.m_Layer_Game->SetPosition(shown.properties.x, shown.properties.y);
  }
  m_Structure = {ink.x + dx, ink.y + dy, ink.width, ink.height};

  // The banner goes in the wider of the gaps between the structure and the indicator rows.
  const double h = SOLVED_BANNER_H;
  const double rowsTop = IndicatorPosition(2).y + INDICATOR_ART_SIZE / 2.0;
  const double rowsBottom = IndicatorPosition(6).y - INDICATOR_ART_SIZE / 2.0;
  const double above = m_Structure.y - rowsTop, below = rowsBottom - (m_Structure.y + m_Structure.height);
  const double y = above >= below ? rowsTop + (above - h) / 2 : m_Structure.y + m_Structure.height + (below - h) / 2;
  m_Banner->SetY(std::clamp(y, 0.0, APP_VIEW_H - h));
}

Rect LevelWindowApp::BannerBounds() const { return m_Banner->LocalBounds().Transformed(m_Banner->StageMatrix()); }

void LevelWindowApp::StartLevel() {
  ++m_Starts;
  m_Playing = false;
  m_Slot->HideAllIndicators();
  m_Slot->Holder()->SetAlpha(0);
  m_Placed = false;
  PuzzleStage& stage = *m_Slot->Stage();
  if (m_Starts > 1) {
    stage.Finish();
    stage.levelClear();
  }
  m_Slot->MakeLevel(PuzzleStage::MODE_SHARED, &m_Record, 0, [this](bool) { OnSolved(); });
  // Fade in once the build (with its backdrop) is done; only then may the cube move.
  TweenOptions fade;
  fade.delay = FADE_START_MS / 1000.0;
  fade.onComplete = [this] {
    m_Playing = true;
    m_Slot->Stage()->showButtons();
    m_Runtime.Tween(m_QuitBtn, AlphaTo(1), FADE_SECONDS);
  };
  m_Runtime.Tween(m_Slot->Holder(), AlphaTo(1), FADE_SECONDS, fade);
}

void LevelWindowApp::OnSolved() {
  m_Playing = false;
  m_Slot->HideAllIndicators();
  m_Banner->SetAlpha(0);
  m_Banner->SetVisible(true);
  m_Runtime.Tween(m_Banner, AlphaTo(1), SOLVED_FADE_SECONDS);
  m_Runtime.After(SOLVED_SHOW_MS, [this] {
    TweenOptions out;
    out.onComplete = [this] {
      m_Banner->SetVisible(false);
      StartLevel();
    };
    m_Runtime.Tween(m_Banner, AlphaTo(0), SOLVED_FADE_SECONDS);
    m_Runtime.Tween(m_Slot->Holder(), AlphaTo(0), SOLVED_FADE_SECONDS, out);
  });
}

bool LevelWindowApp::BannerShown() const { return m_Banner->Visible() && m_Banner->Alpha() > 0; }

void LevelWindowApp::tick(int64_t nowMs) {
  m_Runtime.AdvanceTo(nowMs);
  if (!m_Placed && m_Slot->Stage()->Built()) PlaceLevel();
  m_Slot->Sync(m_Playing);
  if (!m_Shown) return;
  m_Compositor.Compose(m_Frame, m_Runtime.GetStage(), m_PixelScale, GROUND_COLOUR);
  m_Damage.Add(m_Compositor.LastDamage());
}

void LevelWindowApp::SetShown(bool shown) {
  if (shown && !m_Shown) {
    m_Compositor.InvalidateAll();
    m_Damage = IntRect{0, 0, m_Frame.Width(), m_Frame.Height()};
  }
  m_Shown = shown;
}

void LevelWindowApp::PointerDown(double x, double y) { m_Runtime.GetStage().PointerDown(x, y); }
void LevelWindowApp::PointerMove(double x, double y) { m_Runtime.GetStage().PointerMove(x, y); }
void LevelWindowApp::PointerUp(double x, double y) { m_Runtime.GetStage().PointerUp(x, y); }

void LevelWindowApp::KeyDown(AppKey key) {
  if (key == AppKey::Back) {
    // Nothing here suppresses the system default, so back leaves the app.
    if (!m_Runtime.GetStage().BackKey()) m_Quit = true;
    return;
  }
  if (m_Playing) m_Slot->HexKey(key);
}

DamageRegion LevelWindowApp::TakeDamage() {
  DamageRegion d = std::move(m_Damage);
  m_Damage.Clear();
  return d;
}

Picture RenderLevelAtRest(const LevelRecord& record, double scale, CubePictureSet cubes) {
  LevelWindowApp app(record, std::move(cubes));
  app.Resize(static_cast<int>(std::lround(APP_VIEW_W * scale)), static_cast<int>(std::lround(APP_VIEW_H * scale)));
  // Step as the display would, until the frame loop has run once and set the indicators.
  constexpr int64_t STEP_MS = 1000 / Runtime::FRAME_RATE;
  constexpr int64_t LIMIT_MS = 10000;
  int64_t now = 0;
  while (!app.Playing() && now < LIMIT_MS) app.tick(now += STEP_MS);
  app.tick(now += 2 * STEP_MS);
  return app.Frame();
}

}  // namespace tirvo
