// The desktop's default camera: the first V4L2 capture device, read through libv4l2 (so any
// pixel format arrives as RGB), without ever blocking: the backend polls it on every tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/FrameRate.h"

namespace tirvo::desktop {

class V4l2Camera final : public Camera {
 public:
  // Devices are looked for as devicePrefix0 .. devicePrefix63.
  explicit V4l2Camera(std::string devicePrefix = "/dev/video");
  ~V4l2Camera() override;

  // Granted when the first capture device opens; Denied when a device is there but cannot be
  // opened; Granted with no device at all (Open then fails: no camera).
  Permission CheckPermission() override;
  void RequestPermission() override;
  bool Open(int side, int fps) override;
  bool IsOpen() const override { return m_Fd >= 0; }
  double CurrentFps() const override;
  int Orientation() const override { return 0; }
  CameraFacing Facing() const override { return CameraFacing::External; }
  void Close() override;
  std::vector<CameraEvent> TakeEvents() override;

  // The size the device agreed to, once open.
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }

 private:
  // The first capture device that opens (its descriptor), or -1; `sawDevice` when some device
  // node was there but could not be opened.
  int OpenFirstCapture(bool& sawDevice, std::string& path) const;

  std::string m_Prefix;
  int m_Fd = -1;
  int m_Width = 0, m_Height = 0;
  size_t m_Stride = 0;  // bytes a row, as the device delivers
  std::vector<uint8_t> m_Buffer;
  FrameRate m_Rate;
  std::vector<CameraEvent> m_Pending;
};

}  // namespace tirvo::desktop
