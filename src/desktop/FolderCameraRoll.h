// The desktop's camera roll: a folder of pictures, `$(XDG_PICTURES_DIR)/Tirvo/` by default.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/CameraRoll.h"

namespace tirvo::desktop {

// The pictures folder named in `user-dirs.dirs` under configHome (XDG_CONFIG_HOME, else
// ~/.config); home/Pictures when the file, or its line, is missing or names no folder.
std::filesystem::path PicturesFolder(const std::filesystem::path& home, const std::filesystem::path& configHome);
// The same, from the environment (HOME, XDG_CONFIG_HOME).
std::filesystem::path PicturesFolderFromEnvironment();

class FolderCameraRoll final : public CameraRoll {
 public:
  // Cards go to folder; the gallery also offers the pictures in picturesFolder.
  FolderCameraRoll(std::filesystem::path folder, std::filesystem::path picturesFolder);

  // Granted when the folder exists or can be made, and a file can be written in it.
  Permission CheckStoragePermission() override;
  int RequestStoragePermission() override;
  bool CanAddPicture() override { return true; }
  // Written as PNG to a hidden temporary file in the folder, then renamed to a name no other
  // picture has; an existing picture is never replaced.
  int AddPicture(const Picture& picture) override;
  bool CanBrowse() override { return true; }
  std::vector<GalleryEntry> ListPictures() override;
  int LoadPicture(const std::string& path) override;
  void Cancel(int request) override;
  std::vector<CameraRollEvent> TakeEvents() override;

  const std::filesystem::path& Folder() const { return m_Folder; }
  // The file name a card saved at `when` (seconds since the epoch, local time) would start with.
  static std::string BaseName(int64_t when);

 private:
  int Queue(CameraRollEvent event);
  bool Save(const Picture& picture, std::string& savedName, std::string& error);

  std::filesystem::path m_Folder;
  std::filesystem::path m_PicturesFolder;
  std::vector<CameraRollEvent> m_Pending;
  int m_Next = 1;
};

}  // namespace tirvo::desktop
