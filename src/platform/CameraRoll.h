// The camera roll the game asks of its platform: the storage permission, adding a picture,
// and the pictures a gallery may offer. Answers come back as events on a later tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace tirvo {

// A runtime permission's state (the camera's too).
enum class Permission { Granted, NotYetGranted, Denied };

struct CameraRollEvent {
  enum class Kind {
    Saved,              // AddPicture: the picture is in the camera roll (detail: its name)
    Failed,             // AddPicture: nothing was added (detail: why)
    PermissionAnswer,   // RequestStoragePermission: the new state in `permission`
    Loaded,             // LoadPicture: the decoded picture in `picture`
    LoadFailed,         // LoadPicture: unreadable, too large or not a picture (detail: why)
  };
  int request = 0;
  Kind kind = Kind::Failed;
  std::string detail;
  Permission permission = Permission::Denied;
  Picture picture;
};

// One picture a gallery may offer.
struct GalleryEntry {
  std::string path;
  int64_t modified = 0;  // seconds since the epoch, for the newest-first order
};

class CameraRoll {
 public:
  virtual ~CameraRoll() = default;
  virtual Permission CheckStoragePermission() = 0;
  // Asks the player (or the system); the answer is a PermissionAnswer event. Returns its request.
  virtual int RequestStoragePermission() = 0;
  virtual bool CanAddPicture() = 0;
  // Each returns a request number (> 0) that its event carries.
  virtual int AddPicture(const Picture& picture) = 0;
  virtual bool CanBrowse() = 0;
  // Pictures the gallery offers, newest first.
  virtual std::vector<GalleryEntry> ListPictures() = 0;
  virtual int LoadPicture(const std::string& path) = 0;
  // Where the gallery cannot be listed, the system's own picker (a browser's file picker) chooses
  // one picture: its Loaded or LoadFailed event comes later, none when the player cancels.
  // 0 when there is no such picker.
  virtual int PickPicture() { return 0; }
  // The event of a cancelled request is never delivered.
  virtual void Cancel(int request) = 0;
  virtual std::vector<CameraRollEvent> TakeEvents() = 0;
};

// Test double: keeps added pictures in memory; the test sets the permission and whether adds fail.
class MemoryCameraRoll final : public CameraRoll {
 public:
  Permission CheckStoragePermission() override { return permission; }
  int RequestStoragePermission() override {
    ++permissionRequests;
    if (permission == Permission::NotYetGranted && grantOnRequest) permission = Permission::Granted;
    CameraRollEvent e;
    e.kind = CameraRollEvent::Kind::PermissionAnswer;
    e.permission = permission;
    return Queue(std::move(e));
  }
  bool CanAddPicture() override { return canAdd; }
  int AddPicture(const Picture& picture) override {
    CameraRollEvent e;
    if (failAdds) {
      e.kind = CameraRollEvent::Kind::Failed;
      e.detail = "the camera roll refused the picture";
    } else {
      saved.push_back(picture);
      e.kind = CameraRollEvent::Kind::Saved;
      e.detail = "card-" + std::to_string(saved.size()) + ".png";
    }
    return Queue(std::move(e));
  }
  bool CanBrowse() override { return canBrowse; }
  std::vector<GalleryEntry> ListPictures() override { return gallery; }
  int LoadPicture(const std::string& path) override {
    CameraRollEvent e;
    e.kind = CameraRollEvent::Kind::LoadFailed;
    e.detail = "no such picture";
    for (size_t i = 0; i < gallery.size() && i < galleryPictures.size(); ++i)
      if (gallery[i].path == path) {
        e.kind = CameraRollEvent::Kind::Loaded;
        e.detail.clear();
        e.picture = galleryPictures[i];
      }
    return Queue(std::move(e));
  }
  int PickPicture() override {
    if (!canPick) return 0;
    ++picks;
    if (picked.IsEmpty()) return m_Next++;  // the player cancels: no event
    CameraRollEvent e;
    e.kind = CameraRollEvent::Kind::Loaded;
    e.picture = picked;
    return Queue(std::move(e));
  }
  void Cancel(int request) override {
    std::erase_if(m_Pending, [&](const CameraRollEvent& e) { return e.request == request; });
  }
  std::vector<CameraRollEvent> TakeEvents() override {
    std::vector<CameraRollEvent> out;
    out.swap(m_Pending);
    return out;
  }

  Permission permission = Permission::Granted;
  bool grantOnRequest = true;
  bool canAdd = true;
  bool canBrowse = true;
  bool failAdds = false;
  bool canPick = false;
  Picture picked;                          // what PickPicture gives; empty = cancelled
  int picks = 0;
  int permissionRequests = 0;
  std::vector<Picture> saved;
  std::vector<GalleryEntry> gallery;       // what ListPictures offers
  std::vector<Picture> galleryPictures;    // what LoadPicture gives, by the same index

 private:
  int Queue(CameraRollEvent e) {
    const int request = m_Next++;
    e.request = request;
    m_Pending.push_back(std::move(e));
    return request;
  }
  std::vector<CameraRollEvent> m_Pending;
  int m_Next = 1;
};

}  // namespace tirvo
