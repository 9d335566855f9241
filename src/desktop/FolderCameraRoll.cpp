// Camera roll on a folder: durable, never-clobbering writes and a newest-first picture list.
#include "desktop/FolderCameraRoll.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "platform/PictureDecoder.h"

namespace tirvo::desktop {
namespace fs = std::filesystem;
namespace {

// Saves pictures into one folder, and lists and loads them from there and from the user's pictures
// folder. Each request does its work at once; only the outcome is queued, under the number Queue
// returns, until TakeEvents collects it. A save writes, syncs and closes a temporary file before
// giving it a final name, so no final name appears before its bytes are on disk. The free
// functions work out the pictures folder from user-dirs.dirs and the environment.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A name starting with a dot is left out whatever its extension; the extension itself may be in
// upper case, so IMG.JPG counts.
bool IsPictureName(const fs::path& p) {
  const std::string name = p.filename().string();
  if (name.empty() || name[0] == '.') return false;
  const std::string ext = Lower(p.extension().string());
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Writes all of bytes to fd and forces them to disk.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  // write may take fewer bytes than asked, so each round goes on where the last one stopped. EINTR
  // means a signal came before any byte was written, and the same piece is tried again.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Renames from to to unless to exists; false with errno EEXIST when it does.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  // The kernel checks and renames in one step, so no other process can take the name in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two mean that the flag or the call is not supported. Other errors, EEXIST among them, go
  // back to the caller in errno.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails just as well on an existing name.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

// The first line that sets the key decides. With home /home/u, the value "$HOME/Bilder" gives
// /home/u/Bilder; a value that is unquoted, unclosed or relative gives the fallback.
fs::path PicturesFolder(const fs::path& home, const fs::path& configHome) {
  const fs::path fallback = home / "Pictures";
  std::ifstream file(configHome / "user-dirs.dirs");
  std::string line;
  while (std::getline(file, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"') return fallback;
    const size_t close = value.find('"', 1);
    if (close == std::string::npos) return fallback;
    value = value.substr(1, close - 1);
    fs::path folder;
    if (value.rfind("$HOME", 0) == 0) {
      // "$HOME/Bilder" leaves "/Bilder" here. The leading slashes must go, because joining an
      // absolute path to home would replace home altogether.
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      // "$HOME" alone means the folder is switched off.
      if (rest.empty()) return fallback;
      folder = home / rest;
    } else if (!value.empty() && value.front() == '/') {
      folder = value;
    } else {
      return fallback;
    }
    return folder;
  }
  return fallback;
}

fs::path PicturesFolderFromEnvironment() {
  fs::path home = Env("HOME");
  // A session without HOME (a service, a bare sudo) still has the account's own folder.
  if (home.empty() || !home.is_absolute())
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) home = account->pw_dir;
  const std::string config = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is treated as if it were not set.
  return PicturesFolder(home, config.empty() || config.front() != '/' ? home / ".config" : fs::path(config));
}

FolderCameraRoll::FolderCameraRoll(fs::path folder, fs::path picturesFolder)
    : m_Folder(std::move(folder)), m_PicturesFolder(std::move(picturesFolder)) {}

// Asking also makes the folder, missing parents included. Adding a file to a directory takes both
// write and search rights, hence the two access flags.
Permission FolderCameraRoll::CheckStoragePermission() {
  std::error_code ec;
  fs::create_directories(m_Folder, ec);
  if (!fs::is_directory(m_Folder, ec)) return Permission::Denied;
  return ::access(m_Folder.c_str(), W_OK | X_OK) == 0 ? Permission::Granted : Permission::Denied;
}

int FolderCameraRoll::RequestStoragePermission() {
  CameraRollEvent e;
  e.kind = CameraRollEvent::Kind::PermissionAnswer;
  e.permission = CheckStoragePermission();
  return Queue(std::move(e));
}

// The name is only as fine as one second, so Save adds a number when cards share it. With a
// four-digit year it takes 11 + 15 = 26 characters, well within the buffer.
std::string FolderCameraRoll::BaseName(int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "tirvo-card-%Y%m%d-%H%M%S", &local);
  return buffer;
}

// savedName is set only on success, and error on each failure.
bool FolderCameraRoll::Save(const Picture& picture, std::string& savedName, std::string& error) {
  if (CheckStoragePermission() != Permission::Granted) {
    error = "cannot write to " + m_Folder.string();
    return false;
  }
  const std::vector<uint8_t> png = picture.EncodePng();
  if (png.empty()) {
    error = "the picture cannot be encoded";
    return false;
  }
  // The temporary file lives in the target folder because rename and link work only within one
  // file system. mkostemp fills in the XXXXXX in place, so temp holds the real name afterwards.
  std::string temp = (m_Folder / ".tirvo-card-XXXXXX").string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot write to " + m_Folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // Pictures are for everyone's viewer, not private like mkostemp's default.
  ::fchmod(fd, 0644);
  const bool written = WriteAll(fd, png);
  // close may overwrite errno, so the reason for a failed write is kept first.
  const int writeErrno = errno;
  // close stands first so that the descriptor is released even after a failed write. Its own
  // failure counts too, as some file systems report write errors only then.
  if (::close(fd) != 0 || !written) {
    ::unlink(temp.c_str());
    error = "cannot write to " + m_Folder.string() + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  const std::string base = BaseName(static_cast<int64_t>(std::time(nullptr)));
  // Cards of the same second share a base: the first becomes base.png, the next base-2.png, then
  // base-3.png. The rename itself is the test for a free name, and only EEXIST moves on to the
  // next number.
  for (int n = 1; n < 10000; ++n) {
    // Appended piece by piece: GCC 12 at -O3 reads `"-" + std::to_string(n)` as an overlapping copy.
    std::string name = base;
    if (n > 1) {
      name += '-';
      name += std::to_string(n);
    }
    name += ".png";
    if (RenameNoReplace(temp, m_Folder / name)) {
      savedName = name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  // The message needs errno from the last rename, so it is built before unlink can change it.
  error = "cannot name the picture in " + m_Folder.string() + ": " + std::strerror(errno);
  ::unlink(temp.c_str());
  return false;
}

// detail carries the full path of the saved picture, or the reason for the failure.
int FolderCameraRoll::AddPicture(const Picture& picture) {
  CameraRollEvent e;
  std::string name;
  std::string error;
  if (Save(picture, name, error)) {
    e.kind = CameraRollEvent::Kind::Saved;
    e.detail = (m_Folder / name).string();
  } else {
    e.kind = CameraRollEvent::Kind::Failed;
    e.detail = error;
  }
  return Queue(std::move(e));
}

std::vector<GalleryEntry> FolderCameraRoll::ListPictures() {
  std::vector<GalleryEntry> entries;
  std::error_code ec;
  for (const fs::path& folder : {m_Folder, m_PicturesFolder}) {
    // Only the folder's top level is read. A folder that is missing or unreadable adds nothing,
    // and the other one is still listed.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec) || !IsPictureName(it->path())) continue;
      struct stat st{};
      if (::stat(it->path().c_str(), &st) != 0) continue;
      const std::string path = it->path().string();
      // When both folders are the same path, each file would otherwise be listed twice.
      if (std::any_of(entries.begin(), entries.end(), [&](const GalleryEntry& e) { return e.path == path; })) continue;
      entries.push_back({path, static_cast<int64_t>(st.st_mtime)});
    }
    ec.clear();
  }
  std::stable_sort(entries.begin(), entries.end(), [](const GalleryEntry& a, const GalleryEntry& b) {
    // Equal times fall back to path order, so the list does not depend on the order the directory
    // gives.
    return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
  });
  return entries;
}

int FolderCameraRoll::LoadPicture(const std::string& path) {
  CameraRollEvent e;
  e.picture = DecodePictureFile(path, e.detail);
  e.kind = e.picture.IsEmpty() ? CameraRollEvent::Kind::LoadFailed : CameraRollEvent::Kind::Loaded;
  return Queue(std::move(e));
}

// The work was finished when the request returned, so this only drops an outcome not yet taken; a
// picture already saved stays on disk.
void FolderCameraRoll::Cancel(int request) {
  std::erase_if(m_Pending, [&](const CameraRollEvent& e) { return e.request == request; });
}

std::vector<CameraRollEvent> FolderCameraRoll::TakeEvents() {
  std::vector<CameraRollEvent> out;
  out.swap(m_Pending);
  return out;
}

int FolderCameraRoll::Queue(CameraRollEvent event) {
  // Permission, save and load requests share this one sequence, so the number alone tells Cancel
  // which event is meant.
  const int request = m_Next++;
  event.request = request;
  m_Pending.push_back(std::move(event));
  return request;
}

}  // namespace tirvo::desktop
