// Plays one level in the window.
#include "shell/LevelWindowApp.h"

namespace tirvo {

LevelWindowApp::LevelWindowApp(const LevelRecord&) { Resize(APP_VIEW_W, APP_VIEW_H); }
LevelWindowApp::~LevelWindowApp() = default;

void LevelWindowApp::Resize(int pixelWidth, int pixelHeight) {
  m_Frame = Picture(pixelWidth, pixelHeight);
  m_Frame.Fill(GROUND_COLOUR);
  m_Damage = {0, 0, pixelWidth, pixelHeight};
}

void LevelWindowApp::tick(int64_t) {}
void LevelWindowApp::PointerDown(double, double) {}
void LevelWindowApp::PointerMove(double, double) {}
void LevelWindowApp::PointerUp(double, double) {}
void LevelWindowApp::KeyDown(AppKey key) {
  if (key == AppKey::Back) m_Quit = true;
}
void LevelWindowApp::SetActive(bool) {}
const Picture& LevelWindowApp::Frame() const { return m_Frame; }
IntRect LevelWindowApp::TakeDamage() {
  IntRect d = m_Damage;
  m_Damage = {};
  return d;
}

}  // namespace tirvo
