// The app that plays one level in a window: the stage, its six indicators, keys as swipes, restarts.
#pragma once

#include <memory>
#include <vector>

#include "engine/LevelRecord.h"
#include "shell/App.h"

namespace tirvo {

class LevelWindowApp final : public App {
 public:
  explicit LevelWindowApp(const LevelRecord& record);
  ~LevelWindowApp() override;

  void Resize(int pixelWidth, int pixelHeight) override;
  void tick(int64_t nowMs) override;
  void PointerDown(double x, double y) override;
  void PointerMove(double x, double y) override;
  void PointerUp(double x, double y) override;
  void KeyDown(AppKey key) override;
  void SetActive(bool active) override;
  const Picture& Frame() const override;
  IntRect TakeDamage() override;
  bool WantsQuit() const override { return m_Quit; }

 private:
  Picture m_Frame;
  IntRect m_Damage;
  bool m_Quit = false;
};

}  // namespace tirvo
