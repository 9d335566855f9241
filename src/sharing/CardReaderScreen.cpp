// The card reader: the card menu slides in; the camera reads a card once three reads in a row
// agree; the gallery's chooser (or a dropped file) reads one picture; both hand the code found to
// the incoming-level panel as a level link.
#include "sharing/CardReaderScreen.h"

#include <algorithm>
#include <filesystem>

#include "art/UiStyle.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ViewSize.h"
#include "sharing/GalleryCaption.h"
#include "shell/AppShell.h"

namespace tirvo {

CardReaderScreen::~CardReaderScreen() = default;

// The tap handlers set up here test m_Live, which is set only near the end and cleared again by
// Leave and backtoEditorFromCam, so a tap during the closing slide does nothing.
void CardReaderScreen::Enter() {
  m_Art = MakeCardReaderArt();
  m_Root->AddChild(m_Art.bg);
  m_Root->AddChild(m_Art.cardMenu);
  m_Root->AddChild(m_Art.camMask);
  m_Root->AddChild(m_Art.camMassage);
  m_Root->AddChild(m_Art.closeCameraBtn);
  m_Root->AddChild(m_Art.checking);
  m_Root->AddChild(m_Art.quitBtn);
  m_FailTxt = MakeLabel("loadFailTxt", "", MakeStyle(11, art::RED), 40, 360, 240);
  m_Root->AddChild(m_FailTxt);

  m_Art.camMask->SetVisible(false);
  m_Art.camMassage->SetVisible(false);
  m_Art.closeCameraBtn->SetVisible(false);
  m_Art.takePicButton->OnTap([this] {
    if (m_Live) takePic();
  });
  m_Art.browseButton->OnTap([this] {
    if (m_Live) loadImage();
  });

  // The same side is used for m_Video and for opening the camera, so a frame that comes in the
  // size asked for takes the plain copy in OnCameraEvent.
  SRC_SIZE = 320;
  m_Video = std::make_shared<Picture>(SRC_SIZE, SRC_SIZE);
  m_TextArray = {"", "", ""};

  m_Art.checking->SetVisible(false);
  m_Art.checking->Stop();
  m_Art.quitBtn->SetAlpha(0);
  m_Scope.Tween(m_Art.cardMenu, DisplayProps{.x = CARD_MENU_CENTRE_X}, MENU_ENTRY_SECONDS,
                TweenOptions{.ease = Ease::ExpoOut});
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 1.0}, QUIT_FADE_SECONDS, TweenOptions{.delay = QUIT_FADE_DELAY});

  m_Live = true;
  m_Art.quitBtn->OnTap([this] {
    if (m_Live) backtoEditorFromCam();
  });
  m_Art.closeCameraBtn->OnTap([this] {
    if (m_Live) closeCamera();
  });
}

// Back undoes one layer at a time: the chooser first, then the camera window, then the screen
// itself. The result is true in every case, also during the closing slide, when nothing is done.
bool CardReaderScreen::OnBack() {
  if (GalleryShown()) {
    CancelGallery();
    return true;
  }
  if (m_Live) backtoEditorFromCamORCloseCam();
  return true;
}

// m_Live goes first, so an answer or tap that still arrives finds the screen closed.
void CardReaderScreen::Leave() {
  m_Live = false;
  CloseGallery();
  if (m_PickRequest) m_Shell.Services().cameraRoll.Cancel(m_PickRequest);
  m_PickRequest = 0;
  if (m_CamView || m_Shell.GetCamera().IsOpen()) closeCamera();
}

// The buttons' visibility doubles as state: cameraResult, storageResultForBrowse, the picker's
// answer and OnDropFile read it to learn whether the card menu is up. Hiding the buttons another
// way would change what those accept.
void CardReaderScreen::ShowMenu(bool shown) {
  // The card behind the buttons goes with them, so the camera's window stands alone.
  m_Art.cardMenu->SetVisible(shown);
  m_Art.quitBtn->SetVisible(shown);
  m_Art.takePicButton->SetVisible(shown);
  m_Art.browseButton->SetVisible(shown);
}

// ---- The camera ------------------------------------------------------------------------------

void CardReaderScreen::takePic() {
  // When permission is still open, the tap only asks for it. The answer comes through
  // OnCameraEvent to cameraResult, which calls this method again and then finds it granted. After
  // a denial a tap changes nothing.
  Camera& camera = m_Shell.GetCamera();
  switch (camera.CheckPermission()) {
    case Permission::NotYetGranted:
      // Set before the request, so the answer is known as this screen's own however soon it comes.
      m_AskingCamera = true;
      camera.RequestPermission();
      return;
    case Permission::Granted:
      break;
    case Permission::Denied:
      return;
  }
  ShowMenu(false);
  m_FailTxt->SetText("");
  m_Art.camMask->SetVisible(true);
  m_Art.camMassage->SetVisible(true);
  m_Art.closeCameraBtn->SetVisible(true);
  // The window and its close button are already up at this point, so the player has a way back
  // even if the camera does not open.
  getCamera();
}

void CardReaderScreen::cameraResult(Permission answer) {
  m_AskingCamera = false;
  // The player may have left or begun reading a picture while the question was open; the camera
  // then stays shut.
  if (answer == Permission::Granted && m_Live && m_Art.takePicButton->Visible()) takePic();
}

void CardReaderScreen::getCamera() {
  // No camera: the window stays empty until the player closes it.
  if (!m_Shell.GetCamera().Open(SRC_SIZE, CAMERA_FPS)) return;
  setCamera();
}

void CardReaderScreen::setCamera() {
  // m_Video outlives each opening of the camera, so the fill covers the last picture of the one
  // before.
  m_Video->Fill(0xFF3A3A3A);
  auto bitmap = std::make_shared<Bitmap>(m_Video, true);
  bitmap->SetName("video");
  // Puts the middle of the picture on the container's origin (-160, -160 for a side of 320), so
  // the mirroring and rotation in FitCameraView turn it about its centre.
  bitmap->SetPosition(-SRC_SIZE / 2.0, -SRC_SIZE / 2.0);
  m_CamView = std::make_shared<Container>();
  m_CamView->SetName("camView");
  m_CamView->SetMouseEnabled(false);
  m_CamView->AddChild(bitmap);
  FitCameraView();
  m_Art.camMassage->GotoAndStop(SCAN_WAITING);
  m_Art.camMask->AddChildAt(m_CamView, m_Art.camViewIndex);
  m_Art.camMassage->SetVisible(true);
  // Keeps the plain fill from being read as a picture; reading waits for the first real frame.
  m_NewFrame = false;
  // Reads from an earlier opening of the camera do not count towards this one's three.
  m_TextArray = {"", "", ""};
  StartScan();
}

void CardReaderScreen::FitCameraView() {
  Camera& camera = m_Shell.GetCamera();
  const double fit = CAM_SIDE / SRC_SIZE;
  // Shown as people expect a front camera to look; the reader still reads the picture as it came.
  m_CamView->SetScaleX(camera.Facing() == CameraFacing::Front ? -fit : fit);
  m_CamView->SetScaleY(fit);
  m_CamView->SetRotation(camera.Orientation());
}

void CardReaderScreen::StartScan() {
  // Removes a listener already running, so a second start never reads each frame twice.
  StopScan();
  m_FrameListener = m_Scope.OnFrame([this] { onEnterFrame(); });
}

// Can be called at any time: an id of 0 means nothing is running. The red timer goes too, so the
// message stays on the frame it shows.
void CardReaderScreen::StopScan() {
  if (m_FrameListener) m_Scope.OffFrame(m_FrameListener);
  m_FrameListener = 0;
  if (m_RedTimer) m_Scope.StopTimer(m_RedTimer);
  m_RedTimer = 0;
}

void CardReaderScreen::OnCameraEvent(const CameraEvent& event) {
  if (event.kind == CameraEvent::Kind::PermissionAnswer) {
    if (m_AskingCamera) cameraResult(event.permission);
    return;
  }
  // Without m_CamView the window is closed, and a frame still on its way is dropped.
  if (!m_CamView || event.picture.IsEmpty()) return;
  // Some cameras say which way they look only once their pictures come.
  FitCameraView();
  // Whatever size comes is fitted into the square video picture, centred.
  const Picture& frame = event.picture;
  if (frame.Width() == SRC_SIZE && frame.Height() == SRC_SIZE) {
    m_Video->CopyPixels(frame, IntRect{0, 0, SRC_SIZE, SRC_SIZE}, 0, 0);
  } else {
    // The smaller ratio keeps the whole frame in view. A 640 x 480 frame gives min(0.5, 0.67) =
    // 0.5, is drawn 320 x 240 and starts at (0, 40); the fill below clears the bands it leaves at
    // top and bottom.
    const double scale = std::min(double(SRC_SIZE) / frame.Width(), double(SRC_SIZE) / frame.Height());
    m_Video->Fill(0xFF3A3A3A);
    Canvas canvas(*m_Video);
    canvas.DrawPicture(frame, Matrix::Translate((SRC_SIZE - frame.Width() * scale) / 2,
                                                (SRC_SIZE - frame.Height() * scale) / 2) *
                                  Matrix::Scale(scale, scale));
  }
  m_Video->MarkDirty();
  // Frames that come faster than the display overwrite each other in m_Video, so only the latest
  // is read.
  m_NewFrame = true;
}

void CardReaderScreen::onEnterFrame() {
  // One picture a display frame at most, and only a new one while the camera delivers.
  if (!m_NewFrame || m_Shell.GetCamera().CurrentFps() <= 0) return;
  // Without this, one picture read three times would pass for three agreeing reads.
  m_NewFrame = false;
  const std::vector<std::string> texts = m_Shell.Services().qr.ReadLive(*m_Video);
  // A read that yields no text is not counted.
  if (!texts.empty() && !texts.front().empty()) onQrDecodeComplete(texts.front());
}

void CardReaderScreen::onQrDecodeComplete(const std::string& text) {
  m_Art.camMassage->GotoAndStop(SCAN_READING);
  // Each read starts the wait afresh, so the message falls back to waiting only after RED_TIMER_MS
  // without a read.
  if (m_RedTimer) m_Scope.StopTimer(m_RedTimer);
  m_RedTimer = m_Scope.After(RED_TIMER_MS, [this] {
    // The timer has run out, so its id is dropped before anything could try to stop it.
    m_RedTimer = 0;
    onRedTimer();
  });
  // The oldest read drops out and the new one joins at the end. From empty, A, A, A agrees at the
  // third read; A, B, A, A, A only at the fifth. Frames without a code do not enter the row, so
  // they do not break it.
  m_TextArray = {m_TextArray[1], m_TextArray[2], text};
  if (m_TextArray[0] == m_TextArray[1] && m_TextArray[1] == m_TextArray[2] && !text.empty()) {
    // Stops first, so a card still held before the camera is not handed over again. The camera and
    // its view stay open, and newCam can take up the scan.
    StopScan();
    HandOver(text);
  }
}

void CardReaderScreen::onRedTimer() { m_Art.camMassage->GotoAndStop(SCAN_WAITING); }

void CardReaderScreen::newCam() {
  if (!m_CamView) return;
  // After a hand-over the row still holds three equal texts; left there, a single further read of
  // that card would hand it over at once.
  m_TextArray = {"", "", ""};
  StartScan();
}

// Also works when the camera never opened and there is no view. Dropping m_CamView is what makes
// OnCameraEvent ignore later frames.
void CardReaderScreen::closeCamera() {
  ShowMenu(true);
  m_Art.camMask->SetVisible(false);
  m_Art.camMassage->SetVisible(false);
  m_Art.closeCameraBtn->SetVisible(false);
  StopScan();
  m_Shell.GetCamera().Close();
  if (m_CamView) m_CamView->RemoveFromParent();
  m_CamView.reset();
  m_NewFrame = false;
}

// ---- The gallery -----------------------------------------------------------------------------

void CardReaderScreen::loadImage() {
  // Follows the same path as takePic: an open permission is asked for, and storageResultForBrowse
  // calls this method again once it is granted.
  CameraRoll& roll = m_Shell.Services().cameraRoll;
  switch (roll.CheckStoragePermission()) {
    case Permission::NotYetGranted:
      m_Shell.TrackCameraRoll(roll.RequestStoragePermission(), [this](const CameraRollEvent& e) {
        if (e.kind == CameraRollEvent::Kind::PermissionAnswer) storageResultForBrowse(e.permission);
      });
      return;
    case Permission::Granted:
      break;
    case Permission::Denied:
      return;
  }
  // Where the pictures can be listed, the screen shows its own chooser; otherwise the platform's
  // picker is used.
  if (roll.CanBrowse()) OpenGallery();
  else PickPicture();
}

void CardReaderScreen::PickPicture() {
  CameraRoll& roll = m_Shell.Services().cameraRoll;
  // A cancelled picker never answers, so a new tap replaces the pick still waiting.
  if (m_PickRequest) roll.Cancel(m_PickRequest);
  m_PickRequest = m_Shell.TrackCameraRoll(roll.PickPicture(), [this](const CameraRollEvent& e) {
    m_PickRequest = 0;
    // The picker can answer long after the tap. Its picture is dropped if the screen is closing,
    // another picture is loading or the menu has given way to the camera.
    if (!m_Live || m_LoadRequest || !m_Art.browseButton->Visible()) return;
    // Must come before the outcome is handled, because it clears the failure text that
    // imageLoadFailed sets.
    ShowChecking();
    if (e.kind == CameraRollEvent::Kind::Loaded) imageLoaded(e.picture);
    else imageLoadFailed(e.detail);
  });
}

void CardReaderScreen::storageResultForBrowse(Permission answer) {
  if (answer == Permission::Granted && m_Live && m_Art.browseButton->Visible()) loadImage();
}

void CardReaderScreen::OpenGallery() {
  // Clears any chooser still open, so tiles, listener and scroll view exist once.
  CloseGallery();
  m_Entries = m_Shell.Services().cameraRoll.ListPictures();
  m_Gallery = MakeGalleryArt();
  m_Shell.OverlayLayer().AddChild(m_Gallery.panel);
  m_Gallery.emptyTxt->SetVisible(m_Entries.empty());
  for (size_t i = 0; i < m_Entries.size(); ++i) {
    ButtonPtr tile =
        MakeGalleryTile(static_cast<int>(i), GalleryCaption(std::filesystem::path(m_Entries[i].path).filename().string()));
    // The index serves both m_Entries and m_Tiles, which are filled in the same order.
    tile->OnTap([this, i] {
      // A drag of the list is no choice.
      if (m_Scroll && !m_Scroll->TakesTaps()) return;
      ChooseGalleryEntry(i);
    });
    m_Gallery.list->AddChild(tile);
    m_Tiles.push_back(tile);
  }
  m_TouchArea = std::make_shared<Container>();
  m_TouchArea->SetName("galleryScrollArea");
  // The area sits at the list's top, so the scroll window can start at (0, 0) in its coordinates.
  m_TouchArea->SetY(GALLERY_LIST_TOP);
  m_Gallery.panel->AddChildAt(m_TouchArea, 2);
  m_Gallery.list->RemoveFromParent();
  const Rect window{0, 0, double(APP_VIEW_W), GALLERY_LIST_H};
  m_Scroll = std::make_unique<ScrollView>(m_Shell.GetRuntime(), m_TouchArea, m_Gallery.list, window, window,
                                          GalleryListHeight(static_cast<int>(m_Entries.size())));
  m_Scroll->SetWheelStep(GALLERY_ROW_H);
  m_Gallery.cancelBtn->OnTap([this] { CancelGallery(); });
  m_NextThumb = 0;
  // One thumbnail a display frame, so a folder of large photos never stalls the chooser.
  m_ThumbListener = m_Scope.OnFrame([this] { LoadNextThumbnail(); });
}

void CardReaderScreen::LoadNextThumbnail() {
  // Only one picture loads at a time; frames that pass meanwhile do nothing.
  if (m_ThumbRequest) return;
  if (m_NextThumb >= m_Entries.size()) {
    m_Scope.OffFrame(m_ThumbListener);
    m_ThumbListener = 0;
    return;
  }
  // Moves on when the load is asked for, not when it succeeds, so an unreadable picture keeps its
  // plain tile and does not hold up the rest.
  const size_t index = m_NextThumb++;
  CameraRoll& roll = m_Shell.Services().cameraRoll;
  m_ThumbRequest = m_Shell.TrackCameraRoll(roll.LoadPicture(m_Entries[index].path), [this, index](const CameraRollEvent& e) {
    m_ThumbRequest = 0;
    if (e.kind == CameraRollEvent::Kind::Loaded && index < m_Tiles.size()) SetGalleryThumbnail(*m_Tiles[index], e.picture);
  });
}

// Does nothing harmful when no chooser is open, so OpenGallery, Leave and OnDropFile call it
// without asking.
void CardReaderScreen::CloseGallery() {
  if (m_ThumbListener) m_Scope.OffFrame(m_ThumbListener);
  m_ThumbListener = 0;
  // The answer knows its tile only by index, so one left over from this chooser could put its
  // picture on a tile of the next.
  if (m_ThumbRequest) m_Shell.Services().cameraRoll.Cancel(m_ThumbRequest);
  m_ThumbRequest = 0;
  if (m_Scroll) m_Scroll->Detach();
  m_Scroll.reset();
  if (m_Gallery.panel) m_Gallery.panel->RemoveFromParent();
  m_Gallery = GalleryArt{};
  m_TouchArea.reset();
  m_Tiles.clear();
}

void CardReaderScreen::CancelGallery() { CloseGallery(); }

void CardReaderScreen::ChooseGalleryEntry(size_t index) {
  if (index >= m_Entries.size()) return;
  // A copy, so the path does not depend on the list once the chooser is closed.
  const std::string path = m_Entries[index].path;
  CloseGallery();
  imageSelected(path);
}

bool CardReaderScreen::OnDropFile(const std::string& path) {
  // Taken where the gallery could be used: from the card menu or over the chooser.
  if (!m_Live || m_LoadRequest || !m_Art.browseButton->Visible()) return false;
  CloseGallery();
  imageSelected(path);
  return true;
}

void CardReaderScreen::imageSelected(const std::string& path) {
  // The answer ends in pasteCodeFromImage, which brings the menu back, or in imageLoadFailed,
  // which leaves it hidden.
  m_LoadRequest = m_Shell.TrackCameraRoll(m_Shell.Services().cameraRoll.LoadPicture(path), [this](const CameraRollEvent& e) {
    m_LoadRequest = 0;
    if (e.kind == CameraRollEvent::Kind::Loaded) imageLoaded(e.picture);
    else imageLoadFailed(e.detail);
  });
  ShowChecking();
}

void CardReaderScreen::ShowChecking() {
  m_FailTxt->SetText("");
  m_Art.checking->SetVisible(true);
  m_Art.checking->GotoAndPlay(1);
  ShowMenu(false);
}

void CardReaderScreen::imageLoaded(const Picture& picture) { pasteCodeFromImage(decodeBitmap(picture)); }

void CardReaderScreen::imageLoadFailed(const std::string& why) {
  // The busy clip stays and only the back key leaves; it says why it stopped.
  m_Art.checking->Stop();
  m_FailTxt->SetText(why.empty() ? "the picture could not be opened" : why);
}

std::optional<std::string> CardReaderScreen::decodeBitmap(const Picture& picture) {
  // A picture may hold several codes; only the first is used, and none at all gives no value.
  const std::vector<std::string> texts = m_Shell.Services().qr.ReadStill(picture);
  if (texts.empty()) return std::nullopt;
  return texts.front();
}

void CardReaderScreen::pasteCodeFromImage(const std::optional<std::string>& text) {
  m_Art.checking->Stop();
  m_Art.checking->SetVisible(false);
  ShowMenu(true);
  // Without a code the panel shows that this is no level.
  HandOver(text.value_or("error"));
}

void CardReaderScreen::HandOver(const std::string& text) {
  // addFromOutside takes no arguments, so the link and its source must be in the shell before the
  // call. The prefix turns the card's bare text into a link.
  m_Shell.copiedLevelInfo = LINK_PREFIX + text;
  m_Shell.copiedLevelSource = LevelSource::Card;
  m_Shell.addFromOutside();
}

// ---- Leaving ---------------------------------------------------------------------------------

void CardReaderScreen::backtoEditorFromCamORCloseCam() {
  // The button's visibility, not m_CamView, tells that the window is up, because the window also
  // stands when no camera could be opened.
  if (m_Art.closeCameraBtn->Visible()) closeCamera();
  else backtoEditorFromCam();
}

void CardReaderScreen::backtoEditorFromCam() {
  if (!m_Live) return;
  // Cleared before the slide starts, so a second tap or back press cannot start it again; the
  // screen changes only when the card menu has slid out.
  m_Live = false;
  m_Shell.PlayEffect(SoundId::Close);
  m_Scope.Tween(m_Art.quitBtn, DisplayProps{.alpha = 0.0}, QUIT_FADE_SECONDS);
  m_Scope.Tween(m_Art.cardMenu, DisplayProps{.x = CARD_MENU_RIGHT_X}, LEAVE_SECONDS,
                TweenOptions{.ease = Ease::ExpoIn, .onComplete = [this] { backNowww4(); }});
}

void CardReaderScreen::backNowww4() { m_Shell.MoveTo(ScreenId::EditorMenu); }

}  // namespace tirvo
