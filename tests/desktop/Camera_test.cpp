// The desktop's cameras: the folder camera's sequence and rate, and the V4L2 camera on a
// machine without a capture device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "desktop/FolderCamera.h"
#include "desktop/V4l2Camera.h"

namespace tirvo::desktop {
namespace {

class CameraFolder : public ::testing::Test {
 protected:
  CameraFolder() {
    dir = std::filesystem::temp_directory_path() / ("tirvo-camera-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
  }
  ~CameraFolder() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, int width, uint32_t colour) {
    Picture p(width, 10);
    p.Fill(colour);
    const std::vector<uint8_t> png = p.EncodePng();
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  std::vector<CameraEvent> Frames(FolderCamera& camera) {
    std::vector<CameraEvent> out;
    for (CameraEvent& e : camera.TakeEvents())
      if (e.kind == CameraEvent::Kind::Frame) out.push_back(std::move(e));
    return out;
  }
  std::filesystem::path dir;
  int64_t now = 0;
};

TEST_F(CameraFolder, PlaysThePicturesByNameAtItsRateOverAndOver) {
  Write("b.png", 20, 0xFF00FF00);
  Write("a.PNG", 10, 0xFFFF0000);
  Write("c.txt", 30, 0xFF0000FF);  // not a picture by its name
  std::ofstream(dir / "d.png") << "not a png";
  FolderCamera camera(dir, [this] { return now; });
  EXPECT_EQ(camera.CurrentFps(), 0);
  ASSERT_TRUE(camera.Open(320, 25));
  EXPECT_EQ(camera.CurrentFps(), 25);
  std::vector<int> widths;
  for (int tick = 0; tick < 10; ++tick) {
    for (const CameraEvent& e : Frames(camera)) widths.push_back(e.picture.Width());
    now += 20;  // two ticks a frame
  }
  EXPECT_EQ(widths, (std::vector<int>{10, 20, 10, 20, 10}));
  // A tick that comes late gets one frame, not the ones it missed.
  now += 1000;
  EXPECT_EQ(Frames(camera).size(), 1u);
  camera.Close();
  now += 1000;
  EXPECT_TRUE(Frames(camera).empty());
  EXPECT_EQ(camera.CurrentFps(), 0);
}

TEST_F(CameraFolder, AFolderWithoutPicturesIsNoCamera) {
  std::ofstream(dir / "x.jpg") << "broken";
  FolderCamera camera(dir, [this] { return now; });
  EXPECT_FALSE(camera.Open(320, 24));
  EXPECT_FALSE(camera.IsOpen());
  FolderCamera missing(dir / "none", [this] { return now; });
  EXPECT_FALSE(missing.Open(320, 24));
}

TEST_F(CameraFolder, WithoutACaptureDeviceTheV4l2CameraIsNoCameraAndAsksNobody) {
  // A node that opens but is no capture device counts as none.
  std::ofstream(dir / "video0") << "plain file";
  V4l2Camera camera((dir / "video").string());
  EXPECT_EQ(camera.CheckPermission(), Permission::Granted);
  camera.RequestPermission();
  const std::vector<CameraEvent> events = camera.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, CameraEvent::Kind::PermissionAnswer);
  EXPECT_EQ(events[0].permission, Permission::Granted);
  EXPECT_FALSE(camera.Open(320, 24));
  EXPECT_FALSE(camera.IsOpen());
  EXPECT_EQ(camera.CurrentFps(), 0);
  EXPECT_TRUE(camera.TakeEvents().empty());
}

}  // namespace
}  // namespace tirvo::desktop
