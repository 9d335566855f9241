// The card reader screen: a level card read live through the camera (three equal reads in a
// row) or from a picture chosen in the gallery, handed to the incoming-level panel as a link.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/CardReaderArt.h"
#include "platform/CameraRoll.h"
#include "platform/ScrollView.h"
#include "shell/Screen.h"

namespace tirvo {

class CardReaderScreen final : public Screen {
 public:
  static constexpr double MENU_ENTRY_SECONDS = 1;
  static constexpr double QUIT_FADE_SECONDS = 0.5;
  static constexpr double QUIT_FADE_DELAY = 0.5;
  static constexpr double LEAVE_SECONDS = 1;
  static constexpr int CAMERA_FPS = 24;
  static constexpr int64_t RED_TIMER_MS = 400;
  static constexpr const char* LINK_PREFIX = "tirvo://";

  using Screen::Screen;
  ~CardReaderScreen() override;
  ScreenId Id() const override { return ScreenId::CardReader; }
  void Enter() override;
  bool OnBack() override;
  void Leave() override;
  void OnCameraEvent(const CameraEvent& event) override;
  bool OnDropFile(const std::string& path) override;
  void OnPanelClosed() override { newCam(); }
  // The open gallery covers the screen and takes the keys alone.
  DisplayObject* KeyScope() override { return m_Gallery.panel.get(); }

  // Reading with the camera.
  void takePic();
  void cameraResult(Permission answer);
  void getCamera();
  void setCamera();
  // Mirrors and turns the camera view as the camera says it looks now.
  void FitCameraView();
  void onEnterFrame();
  void onQrDecodeComplete(const std::string& text);
  void onRedTimer();
  void closeCamera();
  // The incoming-level panel closed over this screen: scanning starts again.
  void newCam();

  // Reading a gallery picture.
  void loadImage();
  void storageResultForBrowse(Permission answer);
  void imageSelected(const std::string& path);
  void imageLoaded(const Picture& picture);
  void imageLoadFailed(const std::string& why);
  std::optional<std::string> decodeBitmap(const Picture& picture);
  void pasteCodeFromImage(const std::optional<std::string>& text);

  // Leaving.
  void backtoEditorFromCam();
  void backtoEditorFromCamORCloseCam();
  void backNowww4();

  int SRC_SIZE = 320;
  const CardReaderArt& Art() const { return m_Art; }
  const std::array<std::string, 3>& TextArray() const { return m_TextArray; }
  bool CameraViewOpen() const { return m_CamView != nullptr; }
  bool Scanning() const { return m_FrameListener != 0; }
  bool GalleryShown() const { return m_Gallery.panel != nullptr; }
  const GalleryArt& Gallery() const { return m_Gallery; }
  // The gallery's entries, in the order the chooser shows them.
  const std::vector<GalleryEntry>& GalleryEntries() const { return m_Entries; }
  // Chooses the gallery's entry at index, as a tap on its tile does.
  void ChooseGalleryEntry(size_t index);
  void CancelGallery();
  const std::shared_ptr<Picture>& VideoPicture() const { return m_Video; }

 private:
  void HandOver(const std::string& text);
  void ShowMenu(bool shown);
  void StartScan();
  void StopScan();
  void OpenGallery();
  void PickPicture();
  void ShowChecking();
  void CloseGallery();
  void LoadNextThumbnail();

  CardReaderArt m_Art;
  std::array<std::string, 3> m_TextArray{};
  std::shared_ptr<Picture> m_Video;
  ContainerPtr m_CamView;
  bool m_NewFrame = false;
  bool m_Live = false;             // the buttons and the back key answer
  bool m_AskingCamera = false;     // a camera permission request is out
  ListenerId m_FrameListener = 0;
  TimerId m_RedTimer = 0;
  int m_LoadRequest = 0;
  int m_PickRequest = 0;  // the system picker, while it is open
  // The chooser.
  GalleryArt m_Gallery;
  std::unique_ptr<ScrollView> m_Scroll;
  ContainerPtr m_TouchArea;
  std::vector<GalleryEntry> m_Entries;
  std::vector<ButtonPtr> m_Tiles;
  size_t m_NextThumb = 0;
  int m_ThumbRequest = 0;
  ListenerId m_ThumbListener = 0;
  TextFieldPtr m_FailTxt;
};

}  // namespace tirvo
