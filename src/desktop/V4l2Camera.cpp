// The V4L2 camera: RGB24 through libv4l2's conversion, read() in non-blocking mode, the centred
// square of each frame handed over as an opaque picture.
#include "desktop/V4l2Camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace tirvo::desktop {
namespace {

constexpr int MAX_DEVICES = 64;

// The steady clock never jumps when the wall clock is set, so the frame rate worked out from these
// times stays sound.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool IsCapture(int fd) {
  v4l2_capability cap{};
  if (v4l2_ioctl(fd, VIDIOC_QUERYCAP, &cap) < 0) return false;
  // One physical camera can expose several nodes. capabilities describes the whole device and
  // device_caps the node just opened, so a node without video capture is turned down even when its
  // sibling has it.
  const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

}  // namespace

V4l2Camera::V4l2Camera(std::string devicePrefix) : m_Prefix(std::move(devicePrefix)) {}

V4l2Camera::~V4l2Camera() { Close(); }

// The caller owns the returned descriptor and must close it with v4l2_close. path is set only on
// success. sawDevice can be true even then, when a lower number was refused and a higher one
// opened, so it has meaning only next to -1.
int V4l2Camera::OpenFirstCapture(bool& sawDevice, std::string& path) const {
  sawDevice = false;
  for (int i = 0; i < MAX_DEVICES; ++i) {
    const std::string candidate = m_Prefix + std::to_string(i);
    struct stat st{};
    // Numbers may have gaps, for example video0 and video2 after an unplug, so a missing node
    // doesn't end the search.
    if (::stat(candidate.c_str(), &st) != 0) continue;
    const int fd = v4l2_open(candidate.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == EACCES || errno == EPERM || errno == EBUSY) sawDevice = true;
      continue;
    }
    if (IsCapture(fd)) {
      path = candidate;
      return fd;
    }
    v4l2_close(fd);
  }
  return -1;
}

Permission V4l2Camera::CheckPermission() {
  // While the camera is open the answer comes from that alone; probing the nodes again could meet
  // EBUSY from our own use.
  if (m_Fd >= 0) return Permission::Granted;
  bool saw = false;
  std::string path;
  const int fd = OpenFirstCapture(saw, path);
  if (fd >= 0) {
    v4l2_close(fd);
    return Permission::Granted;
  }
  return saw ? Permission::Denied : Permission::Granted;
}

void V4l2Camera::RequestPermission() {
  // The desktop asks nobody: the answer is what the device allows.
  CameraEvent e;
  e.kind = CameraEvent::Kind::PermissionAnswer;
  e.permission = CheckPermission();
  // The answer waits in the queue until the next TakeEvents, which hands it out whether or not a
  // camera is open.
  m_Pending.push_back(std::move(e));
}

bool V4l2Camera::Open(int side, int fps) {
  // Releases the previous descriptor first, so every failure below leaves the camera closed.
  Close();
  bool saw = false;
  std::string path;
  const int fd = OpenFirstCapture(saw, path);
  if (fd < 0) return false;
  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = static_cast<uint32_t>(side);
  fmt.fmt.pix.height = static_cast<uint32_t>(side);
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  fmt.fmt.pix.field = V4L2_FIELD_NONE;
  // The driver may alter the request and writes back what it chose. Another size is accepted,
  // since TakeEvents crops to a square, but another pixel format isn't, as the copy there reads
  // three bytes a pixel.
  if (v4l2_ioctl(fd, VIDIOC_S_FMT, &fmt) < 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
      fmt.fmt.pix.width == 0 || fmt.fmt.pix.height == 0) {
    v4l2_close(fd);
    return false;
  }
  // The rate is a wish: the size matters more, and a device that cannot change it keeps its own.
  v4l2_streamparm parm{};
  parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parm.parm.capture.timeperframe.numerator = 1;
  // The interval is a fraction of a second: 30 fps becomes 1/30, and zero or less is raised to
  // 1/1.
  parm.parm.capture.timeperframe.denominator = static_cast<uint32_t>(std::max(1, fps));
  v4l2_ioctl(fd, VIDIOC_S_PARM, &parm);
  m_Fd = fd;
  m_Width = static_cast<int>(fmt.fmt.pix.width);
  m_Height = static_cast<int>(fmt.fmt.pix.height);
  // Rows may carry padding, so the driver's figure wins when larger; a 640 pixel row takes at
  // least 1920 bytes.
  const size_t stride = std::max<size_t>(fmt.fmt.pix.bytesperline, static_cast<size_t>(m_Width) * 3);
  m_Stride = stride;
  m_Buffer.assign(std::max<size_t>(fmt.fmt.pix.sizeimage, stride * static_cast<size_t>(m_Height)), 0);
  m_Rate.Reset();
  return true;
}

void V4l2Camera::Close() {
  if (m_Fd >= 0) v4l2_close(m_Fd);
  m_Fd = -1;
  m_Rate.Reset();
  // Only frames are dropped: a permission answer still queued must reach its asker even if the
  // camera closes first.
  std::erase_if(m_Pending, [](const CameraEvent& e) { return e.kind == CameraEvent::Kind::Frame; });
}

double V4l2Camera::CurrentFps() const {
  return m_Fd < 0 ? 0 : m_Rate.PerSecond(NowMs());
}

std::vector<CameraEvent> V4l2Camera::TakeEvents() {
  if (m_Fd >= 0) {
    // Only the newest frame is worth handing over; a few reads drain what queued up.
    bool got = false;
    for (int i = 0; i < 4; ++i) {
      const ssize_t n = v4l2_read(m_Fd, m_Buffer.data(), m_Buffer.size());
      if (n < 0) {
        // EAGAIN means just that no frame is ready. After any other error but EINTR, Close resets
        // m_Fd, which is why it's tested again below before a frame is built.
        if (errno != EAGAIN && errno != EINTR) Close();  // the device went away
        break;
      }
      // The last row may come without its padding, so only its pixels are required. With 640 x 480
      // and a stride of 1920 that is 1920 * 479 + 1920 = 921600 bytes.
      if (static_cast<size_t>(n) < m_Stride * static_cast<size_t>(m_Height - 1) + static_cast<size_t>(m_Width) * 3) break;
      got = true;
    }
    if (got && m_Fd >= 0) {
      // Counted once per call, not per read, so the rate is that of frames handed over.
      m_Rate.Count(NowMs());
      const int side = std::min(m_Width, m_Height);
      // A 640 x 480 frame gives side 480, x0 80 and y0 0: 80 columns are cut off left and right.
      const int x0 = (m_Width - side) / 2, y0 = (m_Height - side) / 2;
      const size_t stride = m_Stride;
      CameraEvent e;
      e.kind = CameraEvent::Kind::Frame;
      e.picture = Picture(side, side);
      uint32_t* out = e.picture.Data();
      const int outStride = e.picture.StridePixels();
      for (int y = 0; y < side; ++y) {
        const uint8_t* row = m_Buffer.data() + static_cast<size_t>(y0 + y) * stride + static_cast<size_t>(x0) * 3;
        for (int x = 0; x < side; ++x)
          out[y * outStride + x] = 0xFF000000u | uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
      }
      e.picture.MarkDirty();
      m_Pending.push_back(std::move(e));
    }
  }
  std::vector<CameraEvent> out;
  out.swap(m_Pending);
  return out;
}

}  // namespace tirvo::desktop
