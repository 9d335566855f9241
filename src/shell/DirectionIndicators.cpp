// The direction indicators: pictures per pixel scale, and the stage's wishes put on screen.
#include "shell/DirectionIndicators.h"

#include <memory>
#include <string>

#include "art/IndicatorArt.h"

namespace tirvo {

// Six bitmaps are made once, empty and hidden, and get a new picture for each pixel scale passed
// to Redraw. Show, Hide and HideAll only write flags, which reach the bitmaps when Sync runs, so a
// hide and a show between two Syncs cause no flicker.
DirectionIndicators::DirectionIndicators(Container& layer) {
  for (int k = 1; k <= 6; ++k) {
    m_Bitmaps[k] = std::make_shared<Bitmap>();
    m_Bitmaps[k]->SetName("btn_" + std::to_string(k));
    m_Bitmaps[k]->SetVisible(false);
    m_Bitmaps[k]->SetMouseEnabled(false);
    layer.AddChild(m_Bitmaps[k]);
  }
}

void DirectionIndicators::Redraw(double pixelScale) {
  const double s = pixelScale;
  for (int k = 1; k <= 6; ++k) {
    auto picture = std::make_shared<Picture>(DrawIndicator(k, s));
    const Point centre = IndicatorPosition(k);
    m_Bitmaps[k]->SetPicture(picture);
    m_Bitmaps[k]->SetScale(1.0 / s);
    // Picture sizes are in pixels and positions in view units, hence the division: at s = 2 a
    // picture 80 pixels wide covers 40 units and starts 20 left of its centre.
    m_Bitmaps[k]->SetPosition(centre.x - picture->Width() / (2 * s), centre.y - picture->Height() / (2 * s));
  }
}

void DirectionIndicators::Show(int k) {
  if (Valid(k)) m_Shown[k] = true;
}
void DirectionIndicators::Hide(int k) {
  if (Valid(k)) m_Shown[k] = false;
}
bool DirectionIndicators::IsShown(int k) const { return Valid(k) && m_Shown[k]; }
void DirectionIndicators::HideAll() { m_Shown.fill(false); }

void DirectionIndicators::Sync(bool allowed) {
  for (int k = 1; k <= 6; ++k) {
    const bool on = allowed && m_Shown[k];
    if (m_Bitmaps[k]->Visible() != on) m_Bitmaps[k]->SetVisible(on);
  }
}

bool DirectionIndicators::OnScreen(int k) const { return Valid(k) && m_Bitmaps[k]->Visible(); }

}  // namespace tirvo
