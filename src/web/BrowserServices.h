// The platform services as the browser offers them: fetch, the clipboard API, new tabs,
// downloads for the camera roll, and the stores kept in the browser's storage.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/CameraRoll.h"
#include "platform/Clipboard.h"
#include "platform/KeyValueStore.h"
#include "platform/WebService.h"

namespace tirvo::web {

// Requests go through the browser's fetch; answers come back as events on a later tick.
class FetchWebService final : public WebService {
 public:
  FetchWebService();
  ~FetchWebService() override;
  int Probe(const std::string& url) override;
  int RequestText(const std::string& url) override;
  void Cancel(int request) override;
  void OpenExternal(const std::string& url) override;
  std::vector<WebEvent> TakeEvents() override;

  // Called by the page when a request ends.
  void Answered(int request, bool ok, std::string body);

 private:
  int Start(const std::string& url, WebEvent::Kind kind);
  struct Waiting {
    int request;
    WebEvent::Kind kind;
  };
  std::vector<Waiting> m_Waiting;
  std::vector<WebEvent> m_Done;
  int m_Next = 1;
};

// The browser lets a page read the clipboard only asynchronously and only with the player's
// leave, so reading gives what the game last copied or what the player last pasted into the page
// (or what the clipboard held when the page last got the focus, where the browser allows that).
class BrowserClipboard final : public Clipboard {
 public:
  std::string GetText() override;
  void SetText(const std::string& text) override;
};

// Saving a card downloads its PNG, which a phone's browser offers to keep with the photos.
// The page cannot list the player's pictures: the gallery is the browser's own file picker,
// whose picture the page decodes and hands over on a later tick.
class DownloadCameraRoll final : public CameraRoll {
 public:
  DownloadCameraRoll();
  ~DownloadCameraRoll() override;
  Permission CheckStoragePermission() override { return Permission::Granted; }
  int RequestStoragePermission() override;
  bool CanAddPicture() override { return true; }
  int AddPicture(const Picture& picture) override;
  bool CanBrowse() override { return false; }
  std::vector<GalleryEntry> ListPictures() override { return {}; }
  int LoadPicture(const std::string& path) override;
  int PickPicture() override;
  void Cancel(int request) override;
  std::vector<CameraRollEvent> TakeEvents() override;

  // Called by the page with the picked picture's straight RGBA, or why there is none.
  enum class PickFailure { None, NotAPicture, TooLarge };
  void Picked(int request, const uint8_t* rgba, int width, int height, PickFailure failure);

 private:
  int Queue(CameraRollEvent e);
  std::vector<CameraRollEvent> m_Pending;
  int m_Picking = 0;  // the picker's request while it is open
  int m_Next = 1;
  int m_Saved = 0;
};

// The SQLite stores in the page's memory, their file handed to the browser's storage after each
// write: a write is reported done only once the browser holds it.
class SyncedStore final : public KeyValueStore {
 public:
  SyncedStore(KeyValueStore& inner, std::string path) : m_Inner(inner), m_Path(std::move(path)) {}
  StoredValue ReadValue(std::string_view store, std::string_view field) override { return m_Inner.ReadValue(store, field); }
  bool Write(std::string_view store, std::string_view field, std::string_view value) override;
  bool Update(std::string_view store, std::string_view field, const Merge& merge, std::string* written = nullptr) override;
  bool SetAside(std::string_view store, std::string_view field) override;
  StoreNotice TakeNotice() override { return m_Inner.TakeNotice(); }

 private:
  KeyValueStore& m_Inner;
  std::string m_Path;
};

}  // namespace tirvo::web
