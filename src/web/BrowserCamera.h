// The camera through the browser's getUserMedia. The browser answers everything later, so the
// page keeps what it has learned (the permission, whether a camera is there, the open stream's
// newest picture) and the synchronous calls read that; each tick takes the newest picture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Camera.h"
#include "platform/FrameRate.h"

namespace tirvo::web {

class BrowserCamera final : public Camera {
 public:
  // Starts the page watching the permission and the cameras plugged in.
  BrowserCamera();
  ~BrowserCamera() override;

  // Granted too where the page can have no camera (no camera plugged in, or an insecure page):
  // Open then fails, as on a machine without one.
  Permission CheckPermission() override;
  void RequestPermission() override;
  bool Open(int side, int fps) override;
  bool IsOpen() const override { return m_Side > 0; }
  double CurrentFps() const override;
  // The browser already turns the picture upright.
  int Orientation() const override { return 0; }
  CameraFacing Facing() const override;
  void Close() override;
  std::vector<CameraEvent> TakeEvents() override;

 private:
  int m_Side = 0;  // of the pictures asked for while open, else 0
  bool m_Asking = false;  // a RequestPermission's answer is awaited
  std::vector<uint8_t> m_Rgba;  // where the page writes the newest picture
  FrameRate m_Rate;
};

}  // namespace tirvo::web
