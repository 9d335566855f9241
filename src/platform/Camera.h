// The camera the game asks of its platform: its permission, the default camera opened at a size
// and rate, its pictures handed over as events on a later tick, and closing it.
#pragma once

#include <string>
#include <vector>

#include "platform/CameraRoll.h"
#include "platform/Picture.h"

namespace tirvo {

struct CameraEvent {
  enum class Kind {
    PermissionAnswer,  // RequestPermission: the new state in `permission`
    Frame,             // a new picture from the open camera in `picture`
  };
  Kind kind = Kind::Frame;
  Permission permission = Permission::Denied;
  Picture picture;
};

// Which way the camera looks: a front camera's picture is shown mirrored, read as it comes.
enum class CameraFacing { Back, Front, External };

class Camera {
 public:
  virtual ~Camera() = default;
  virtual Permission CheckPermission() = 0;
  // Asks the player (or the system); the answer comes as a PermissionAnswer event.
  virtual void RequestPermission() = 0;
  // Opens the default camera for square pictures of `side` at about `fps`; false when there is
  // none (or it cannot be opened). Frames then arrive as events until Close.
  virtual bool Open(int side, int fps) = 0;
  virtual bool IsOpen() const = 0;
  // Frames a second the camera delivers now; 0 while none come.
  virtual double CurrentFps() const = 0;
  // Degrees clockwise the picture must turn to stand upright (a phone sensor's quarter turn).
  virtual int Orientation() const = 0;
  virtual CameraFacing Facing() const = 0;
  virtual void Close() = 0;
  virtual std::vector<CameraEvent> TakeEvents() = 0;
};

// A machine without a camera: the permission is granted (nothing to refuse) and Open fails.
class NoCamera final : public Camera {
 public:
  Permission CheckPermission() override { return Permission::Granted; }
  void RequestPermission() override {}
  bool Open(int, int) override { return false; }
  bool IsOpen() const override { return false; }
  double CurrentFps() const override { return 0; }
  int Orientation() const override { return 0; }
  CameraFacing Facing() const override { return CameraFacing::External; }
  void Close() override {}
  std::vector<CameraEvent> TakeEvents() override { return {}; }
};

// Test double: the test sets the permission and pushes the frames the camera delivers.
class ScriptedCamera final : public Camera {
 public:
  Permission CheckPermission() override { return permission; }
  void RequestPermission() override {
    ++permissionRequests;
    if (permission == Permission::NotYetGranted && grantOnRequest) permission = Permission::Granted;
    CameraEvent e;
    e.kind = CameraEvent::Kind::PermissionAnswer;
    e.permission = permission;
    m_Pending.push_back(std::move(e));
  }
  bool Open(int side, int fps) override {
    ++opens;
    openedSide = side;
    openedFps = fps;
    m_Open = present;
    return m_Open;
  }
  bool IsOpen() const override { return m_Open; }
  double CurrentFps() const override { return m_Open ? fps : 0; }
  int Orientation() const override { return orientation; }
  CameraFacing Facing() const override { return facing; }
  void Close() override {
    if (m_Open) ++closes;
    m_Open = false;
    std::erase_if(m_Pending, [](const CameraEvent& e) { return e.kind == CameraEvent::Kind::Frame; });
  }
  // A picture the open camera delivers on the next tick (ignored while closed).
  void Deliver(const Picture& picture) {
    if (!m_Open) return;
    CameraEvent e;
    e.kind = CameraEvent::Kind::Frame;
    e.picture = picture;
    m_Pending.push_back(std::move(e));
  }
  std::vector<CameraEvent> TakeEvents() override {
    std::vector<CameraEvent> out;
    out.swap(m_Pending);
    return out;
  }

  Permission permission = Permission::Granted;
  bool grantOnRequest = true;
  bool present = true;
  double fps = 24;
  int orientation = 0;
  CameraFacing facing = CameraFacing::External;
  int permissionRequests = 0;
  int opens = 0;
  int closes = 0;
  int openedSide = 0;
  int openedFps = 0;

 private:
  bool m_Open = false;
  std::vector<CameraEvent> m_Pending;
};

}  // namespace tirvo
