// The letterboxed frame of a window: layout after size changes and damage-only presents.
#include "desktop/FrameOutput.h"

namespace tirvo::desktop {

// Connects the app's composed frame to a presenter. Layout fits the view into the output pixels
// and passes a new frame size to presenter and app; Present then sends the damage, or the whole
// frame while m_FullUpload is set.
FrameOutput::FrameOutput(App& app, SDL_Window* window, std::unique_ptr<FramePresenter> presenter)
    : m_App(app), m_Window(window), m_Presenter(std::move(presenter)) {}

bool FrameOutput::Layout(std::string& error) {
  m_LayoutDue = false;
  int pw = 0, ph = 0;
  m_Presenter->OutputSize(pw, ph);
  SDL_GetWindowSize(m_Window, &m_WindowW, &m_WindowH);
  // Pixels per window unit: 1600 pixels over 800 units give 2, so ToView takes a pointer at 100 to
  // pixel 200.
  m_PointScale = m_WindowW > 0 ? static_cast<double>(pw) / m_WindowW : 1.0;
  const Viewport v = Viewport::Fit(pw, ph);
  const bool sizeChanged = !m_Sized || v.frame.width != m_View.frame.width || v.frame.height != m_View.frame.height;
  m_View = v;
  m_FullUpload = true;  // the bars may have moved even when the frame kept its size
  if (!sizeChanged) return true;
  if (!m_Presenter->Resize(v, error)) return false;
  m_Sized = true;
  m_App.Resize(v.frame.width, v.frame.height);
  return true;
}

bool FrameOutput::Present() {
  const Picture& frame = m_App.Frame();
  const DamageRegion damage = m_App.TakeDamage();
  // The damage has been taken already, but after a Layout m_FullUpload is still set, so the first
  // frame of the right size goes out whole.
  if (frame.Width() != m_View.frame.width || frame.Height() != m_View.frame.height) return false;
  if (damage.Empty() && !m_FullUpload) return false;
  m_Presenter->Present(frame, m_View, damage, m_FullUpload);
  m_FullUpload = false;
  return true;
}

Point FrameOutput::ToView(double windowX, double windowY) const {
  return m_View.ToView(windowX * m_PointScale, windowY * m_PointScale);
}

}  // namespace tirvo::desktop
