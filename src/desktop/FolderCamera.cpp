// The folder camera: the folder's pictures decoded once on opening, handed out one a frame.
#include "desktop/FolderCamera.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/PictureDecoder.h"

namespace tirvo::desktop {

// Open decodes the folder's pictures up front and keeps them in memory, so TakeEvents only has to
// copy the next one out once its time by m_Clock has come. Events wait in m_Pending until
// TakeEvents swaps the queue out; permission answers use the same queue and need no open camera.
// Open begins with Close, so opening again reads the folder afresh.
FolderCamera::FolderCamera(std::filesystem::path folder, Clock clock)
    : m_Folder(std::move(folder)), m_Clock(std::move(clock)) {
  if (!m_Clock)
    m_Clock = [] {
      return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
    };
}

void FolderCamera::RequestPermission() {
  CameraEvent e;
  e.kind = CameraEvent::Kind::PermissionAnswer;
  e.permission = Permission::Granted;
  m_Pending.push_back(std::move(e));
}

bool FolderCamera::Open(int, int fps) {
  Close();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(m_Folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (it->is_regular_file(ec) && (ext == ".png" || ext == ".jpg" || ext == ".jpeg")) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting by path gives the same sequence on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string error;
    Picture p = DecodePictureFile(file.string(), error);
    if (!p.IsEmpty()) m_Pictures.push_back(std::move(p));
  }
  if (m_Pictures.empty()) return false;
  m_Open = true;
  // TakeEvents divides by m_Fps, so it must not be zero.
  m_Fps = std::max(1, fps);
  m_Next = 0;
  m_NextDueMs = m_Clock();
  return true;
}

void FolderCamera::Close() {
  m_Open = false;
  m_Pictures.clear();
  // Frames of the closed camera are dropped, but a permission answer not yet taken stays queued.
  std::erase_if(m_Pending, [](const CameraEvent& e) { return e.kind == CameraEvent::Kind::Frame; });
}

std::vector<CameraEvent> FolderCamera::TakeEvents() {
  if (m_Open) {
    const int64_t now = m_Clock();
    if (now >= m_NextDueMs) {
      CameraEvent e;
      e.kind = CameraEvent::Kind::Frame;
      e.picture = m_Pictures[m_Next];
      // The size is not zero here, as Open sets m_Open only with at least one picture decoded.
      m_Next = (m_Next + 1) % m_Pictures.size();
      m_Pending.push_back(std::move(e));
      // A late tick gets one frame, not a burst of the ones it missed.
      m_NextDueMs = std::max(m_NextDueMs + 1000 / m_Fps, now);
    }
  }
  std::vector<CameraEvent> out;
  out.swap(m_Pending);
  return out;
}

}  // namespace tirvo::desktop
