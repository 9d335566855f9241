// The app that plays one level in a window: the stage, its six indicators, keys as swipes, restarts.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/LevelRecord.h"
#include "engine/PuzzleStage.h"
#include "engine/StageHost.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Compositor.h"
#include "platform/Container.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "shell/App.h"
#include "shell/StageSlot.h"

namespace tirvo {

using CubePictureSet = std::shared_ptr<const std::vector<PicturePtr>>;

// A level from outside is moved to the middle of the play area; a built-in one stays where its
// author put it, clear of the indicators.
enum class LevelPlacement { Centred, AsRecorded };

class LevelWindowApp final : public App, private StageApplication {
 public:
  static constexpr int FADE_START_MS = 1500;      // after the build's last tick
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr int SOLVED_SHOW_MS = 1500;     // how long "solved" stays before the restart
  static constexpr double SOLVED_FADE_SECONDS = 0.3;

  // cubes: the pre-rendered cube pictures; made here when none are given.
  explicit LevelWindowApp(const LevelRecord& record, CubePictureSet cubes = nullptr,
                          LevelPlacement placement = LevelPlacement::Centred);
  ~LevelWindowApp() override;

  // App
  void Resize(int pixelWidth, int pixelHeight) override;
  void tick(int64_t nowMs) override;
  void PointerDown(double x, double y) override;
  void PointerMove(double x, double y) override;
  void PointerUp(double x, double y) override;
  void KeyDown(AppKey key) override;
  void SetActive(bool active) override { m_Active = active; }
  void SetShown(bool shown) override;
  int64_t NextDueMs() const override { return m_Runtime.NextDueMs(); }
  const Picture& Frame() const override { return m_Frame; }
  DamageRegion TakeDamage() override;
  bool WantsQuit() const override { return m_Quit; }

  // What a test or tool may look at.
  PuzzleStage& Stage() { return *m_Slot->Stage(); }
  Runtime& GetRuntime() { return m_Runtime; }
  // Whether indicator k (1..6) is on screen.
  bool IndicatorOnScreen(int k) const { return m_Slot->IndicatorOnScreen(k); }
  bool Playing() const { return m_Playing; }
  bool BannerShown() const;
  // Where the banner sits, in view units.
  Rect BannerBounds() const;
  bool Active() const { return m_Active; }
  // How many times the level has been started (1 after construction).
  int LevelStarts() const { return m_Starts; }
  double PixelScale() const { return m_PixelScale; }

 private:
  // StageApplication
  const std::vector<PicturePtr>& CubePictures() const override { return *m_Cubes; }

  void StartLevel();
  void OnSolved();
  void DrawArt();
  // Once built, the level is moved to the middle of the play area (when centred) and the banner
  // off it.
  void PlaceLevel();

  LevelRecord m_Record;
  CubePictureSet m_Cubes;
  Runtime m_Runtime;
  Compositor m_Compositor;
  std::unique_ptr<StageSlot> m_Slot;
  BitmapPtr m_Banner;
  ButtonPtr m_QuitBtn;
  TextFieldPtr m_NameTxt;
  LevelPlacement m_Placement;
  bool m_Placed = false;
  Rect m_Structure;  // the level's inked area, view units, once placed
  Picture m_Frame;
  DamageRegion m_Damage;
  bool m_Shown = true;
  double m_PixelScale = 1;
  bool m_Playing = false;
  bool m_Active = true;
  bool m_Quit = false;
  int m_Starts = 0;
};

// The level as the player first sees it: built, faded in, the frame loop just started, at
// `scale` pixels per view unit. Runs on a virtual clock, so the result is the same every time.
Picture RenderLevelAtRest(const LevelRecord& record, double scale, CubePictureSet cubes = nullptr);

}  // namespace tirvo
