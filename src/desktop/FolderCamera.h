// A camera that plays the pictures of a folder (PNG and JPEG, by name, over and over) at its
// frame rate: for tests and for machines without a camera (TIRVO_CAMERA_FOLDER).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/Camera.h"

namespace tirvo::desktop {

class FolderCamera final : public Camera {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds, never going back
  // Without a clock, the steady clock.
  explicit FolderCamera(std::filesystem::path folder, Clock clock = {});

  Permission CheckPermission() override { return Permission::Granted; }
  void RequestPermission() override;
  // Fails when the folder holds no picture that decodes.
  bool Open(int side, int fps) override;
  bool IsOpen() const override { return m_Open; }
  double CurrentFps() const override { return m_Open ? m_Fps : 0; }
  int Orientation() const override { return 0; }
  CameraFacing Facing() const override { return CameraFacing::External; }
  void Close() override;
  // A frame once its time has come: the next picture of the sequence.
  std::vector<CameraEvent> TakeEvents() override;

 private:
  std::filesystem::path m_Folder;
  Clock m_Clock;
  std::vector<Picture> m_Pictures;
  std::vector<CameraEvent> m_Pending;
  bool m_Open = false;
  int m_Fps = 0;
  size_t m_Next = 0;
  int64_t m_NextDueMs = 0;
};

}  // namespace tirvo::desktop
