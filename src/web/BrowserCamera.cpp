// The C++ half of the camera: small EM_JS calls over the page's half (web/camera.js). Pictures are
// pulled on the tick, not pushed: only the newest is ever copied, and a closed camera has none
// waiting anywhere.
#include "web/BrowserCamera.h"

#include <emscripten.h>

#include <utility>

namespace tirvo::web {
namespace {

EM_JS(void, PageCameraWatch, (), { Module.tirvoCameraWatch(); });
// 0 granted, 1 not yet asked, 2 refused; the same for the answer (-1: none yet).
EM_JS(int, PageCameraPermission, (), { return Module.tirvoCameraPermission(); });
EM_JS(void, PageCameraRequest, (), { Module.tirvoCameraRequest(); });
EM_JS(int, PageCameraTakeAnswer, (), { return Module.tirvoCameraTakeAnswer(); });
EM_JS(int, PageCameraOpen, (int side, int fps), { return Module.tirvoCameraOpen(side, fps) ? 1 : 0; });
EM_JS(void, PageCameraClose, (), { Module.tirvoCameraClose(); });
// Writes the stream's picture into out (side x side, straight RGBA) when a new one is due.
EM_JS(int, PageCameraFrame, (unsigned char* out, int side), { return Module.tirvoCameraFrame(out, side) ? 1 : 0; });
// 0 back, 1 front, 2 neither.
EM_JS(int, PageCameraFacing, (), { return Module.tirvoCameraFacing(); });

Permission FromPage(int state) {
  switch (state) {
    case 0: return Permission::Granted;
    case 2: return Permission::Denied;
    default: return Permission::NotYetGranted;
  }
}

int64_t NowMs() { return static_cast<int64_t>(emscripten_get_now()); }

}  // namespace

BrowserCamera::BrowserCamera() { PageCameraWatch(); }

BrowserCamera::~BrowserCamera() { Close(); }

Permission BrowserCamera::CheckPermission() { return FromPage(PageCameraPermission()); }

void BrowserCamera::RequestPermission() {
  m_Asking = true;
  PageCameraRequest();
}

bool BrowserCamera::Open(int side, int fps) {
  Close();
  if (side <= 0 || !PageCameraOpen(side, fps)) return false;
  m_Side = side;
  m_Rgba.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0);
  return true;
}

double BrowserCamera::CurrentFps() const { return IsOpen() ? m_Rate.PerSecond(NowMs()) : 0; }

CameraFacing BrowserCamera::Facing() const {
  switch (PageCameraFacing()) {
    case 0: return CameraFacing::Back;
    case 1: return CameraFacing::Front;
    default: return CameraFacing::External;
  }
}

void BrowserCamera::Close() {
  PageCameraClose();
  m_Side = 0;
  m_Rate.Reset();
  m_Rgba = {};
}

std::vector<CameraEvent> BrowserCamera::TakeEvents() {
  std::vector<CameraEvent> out;
  if (m_Asking) {
    if (const int answer = PageCameraTakeAnswer(); answer >= 0) {
      m_Asking = false;
      CameraEvent e;
      e.kind = CameraEvent::Kind::PermissionAnswer;
      e.permission = FromPage(answer);
      out.push_back(std::move(e));
    }
  }
  if (IsOpen() && PageCameraFrame(m_Rgba.data(), m_Side)) {
    m_Rate.Count(NowMs());
    CameraEvent e;
    e.kind = CameraEvent::Kind::Frame;
    e.picture = Picture::FromRgba(m_Rgba.data(), m_Side, m_Side);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace tirvo::web
