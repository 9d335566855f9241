// Card reader scenarios: the live reader's three reads in a row, the scan message, the camera's
// permission and absence, the back key, and the gallery's chain from a chosen or dropped picture.
#include "shell/ShellFixture.h"

#include <set>

#include "sharing/CardReaderScreen.h"

namespace tirvo::testing {
namespace {

// Base of the live reader's tests. SetUp leaves each test on the card reader with the camera still
// closed, and wraps the panel factory so that a test can count the panels and check the link
// behind each one in opened, without looking into the panel.
class CardReader : public ShellFixture {
 protected:
  static constexpr int64_t ENTRY_MS = 1000;

  void SetUp() override {
    StartToMenu();
    // Every panel that opens, on the link it opens for.
    shell->makeIncomingPanel = [this, make = shell->makeIncomingPanel](AppShell& s) {
      // The init-capture copies the earlier factory before the assignment replaces it; calling
      // shell->makeIncomingPanel from in here would run this lambda again without end. The link is
      // noted before the real panel is built, so opened keeps the order in which panels were made.
      opened.push_back(s.copiedLevelInfo);
      return make(s);
    };
    shell->MoveTo(ScreenId::CardReader);
    Advance(ENTRY_MS);
    ASSERT_TRUE(Screen());
  }
  // Null as soon as another screen is current, and looked up anew on each call. Art() goes through
  // it as well, so a test that has left the reader asks the shell, the camera or the opened list
  // instead.
  CardReaderScreen* Screen() { return dynamic_cast<CardReaderScreen*>(shell->CurrentScreenObject()); }
  const CardReaderArt& Art() { return Screen()->Art(); }
  bool Shown(const DisplayObjectPtr& o) { return o->Visible() && o->Alpha() > 0; }

  // A failed ASSERT in a helper ends only that helper and the calling test runs on, so the failure
  // reported first is the one to look at.
  void OpenCamera() {
    TapNamed("takePicButton");
    Advance(FRAME_MS);
    ASSERT_TRUE(Screen()->CameraViewOpen());
  }
  // One camera picture whose read gives `text` ("" = nothing read), then one display frame.
  void Read(const std::string& text) {
    // No text has to become an empty list of codes, not a list holding one empty code. The picture
    // goes in before the frame because the read happens in the display frame that follows a
    // delivery; without that frame the answer would not have been used yet.
    qr.answer = text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
    camera.Deliver(Picture(320, 320));
    Advance(FRAME_MS);
  }

  std::vector<std::string> opened;  // the links the incoming-level panel opened for
};

// Each row is one camera session on the same screen. A read that finds nothing neither counts nor
// breaks the run: AAA, nothing, AAA, nothing, AAA makes three equal reads and opens one panel,
// while AAA, AAA, BBB opens none because the last three texts differ.
TEST_F(CardReader, OnlyThreeEqualReadsInARowOpenThePanel) {
  const struct {
    const char* name;
    std::vector<std::string> reads;
    int opens;
  } cases[] = {
      {"three equal", {"AAA", "AAA", "AAA"}, 1},
      {"two different in a row", {"AAA", "BBB", "AAA", "BBB", "AAA", "BBB"}, 0},
      {"two equal then another", {"AAA", "AAA", "BBB"}, 0},
      {"a failed read in between is not counted", {"AAA", "", "AAA", "", "AAA"}, 1},
      {"the last three agree after a stray", {"BBB", "AAA", "AAA", "AAA"}, 1},
      {"nothing read", {"", "", "", ""}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    OpenCamera();
    for (const std::string& r : c.reads) Read(r);
    // An ASSERT, since opened.front() below needs at least one element. It also catches a second
    // panel for the same card, not just a missing one.
    ASSERT_EQ(static_cast<int>(opened.size()), c.opens);
    if (c.opens) {
      EXPECT_EQ(opened.front(), "tirvo://AAA");
      EXPECT_FALSE(Screen()->Scanning());
      // Reading stops once a card is taken: more of the same picture opens nothing more.
      const int reads = qr.liveReads;
      Read("AAA");
      Read("AAA");
      Read("AAA");
      // Compares the number of reads, not only of panels: pictures that arrive while the panel is
      // open must not be decoded at all, so reading them and ignoring the result would fail here.
      EXPECT_EQ(qr.liveReads, reads);
      EXPECT_EQ(opened.size(), 1u);
      // Takes the panel away through the shell and leaves time for its fade. The next row needs it
      // gone, because no picture is read while a panel has stopped the scan.
      shell->removeClikedLevel(false, false);
      Advance(2000);
      ASSERT_FALSE(shell->newLevelOutside());
    }
    TapNamed("closeCameraBtn");
    Advance(FRAME_MS);
    ASSERT_FALSE(Screen()->CameraViewOpen());
  }
}

TEST_F(CardReader, ReadsAtMostOnePictureADisplayFrameAndOnlyWhileFramesCome) {
  OpenCamera();
  const int before = qr.liveReads;
  Advance(10 * FRAME_MS);
  EXPECT_EQ(qr.liveReads, before) << "no frames, no reads";
  // Three pictures within one display frame lead to a single read, and the two frames after it
  // find nothing left to do: pictures are not queued for later frames.
  camera.Deliver(Picture(320, 320));
  camera.Deliver(Picture(320, 320));
  camera.Deliver(Picture(320, 320));
  Advance(3 * FRAME_MS);
  EXPECT_EQ(qr.liveReads, before + 1);
  EXPECT_EQ(camera.openedSide, 320);
  EXPECT_EQ(camera.openedFps, 24);
}

// The timer runs from the latest read. At 300 ms BBB starts it again, so 300 ms later the message
// still says reading, although more than 600 ms have passed since AAA; another 150 ms makes 450
// since BBB, past the 400. Two different texts also keep a panel from opening and stopping the
// scan.
TEST_F(CardReader, TheScanMessageComesBack400msAfterTheLastRead) {
  OpenCamera();
  const ClipPtr& message = Art().camMassage;
  EXPECT_TRUE(Shown(message));
  EXPECT_EQ(message->CurrentFrame(), SCAN_WAITING);
  Read("AAA");
  EXPECT_EQ(message->CurrentFrame(), SCAN_READING);
  Advance(300);
  Read("BBB");  // restarts the timer
  Advance(300);
  EXPECT_EQ(message->CurrentFrame(), SCAN_READING);
  Advance(150);
  EXPECT_EQ(message->CurrentFrame(), SCAN_WAITING);
}

// The first press only undoes OpenCamera: the camera is closed exactly once and the two hidden
// buttons return, with the reader still the current screen. Only the second press, with no camera
// left to close, changes the screen.
TEST_F(CardReader, BackClosesTheCameraFirstAndLeavesOnTheSecondPress) {
  OpenCamera();
  EXPECT_FALSE(Art().quitBtn->Visible());
  EXPECT_FALSE(Art().takePicButton->Visible());
  Back();
  Advance(FRAME_MS);
  ASSERT_EQ(shell->CurrentScreen(), ScreenId::CardReader);
  EXPECT_FALSE(Screen()->CameraViewOpen());
  EXPECT_FALSE(camera.IsOpen());
  EXPECT_EQ(camera.closes, 1);
  EXPECT_FALSE(Art().camMask->Visible());
  EXPECT_FALSE(Art().closeCameraBtn->Visible());
  EXPECT_TRUE(Shown(Art().quitBtn));
  EXPECT_TRUE(Art().takePicButton->Visible());
  Back();
  Advance(1100);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu);
}

TEST_F(CardReader, LeavingWithTheQuitButtonClosesNothingLeftRunning) {
  TapNamed("quitBtn");
  Advance(1100);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu);
  EXPECT_FALSE(camera.IsOpen());
}

TEST_F(CardReader, LeavingWhileTheCameraScansOrTheChooserLoadsLeavesNothingRunning) {
  Runtime& rt = shell->GetRuntime();
  // The times fall from 40 to 1, so the list is newest first. Forty entries, each with a picture,
  // give the chooser far more to load than the two frames it gets below.
  for (int i = 0; i < 40; ++i) cameraRoll.gallery.push_back({"/pictures/" + std::to_string(i) + ".png", 40 - i});
  cameraRoll.galleryPictures.assign(40, Picture(10, 10));
  shell->MoveTo(ScreenId::EditorMenu);
  Advance(2000);
  // Counted on the editor menu, the screen each pass ends on, so that the two counts compare like
  // with like. Any listener the reader, camera or chooser adds must be gone again by then.
  const size_t listeners = rt.FrameListenerCount();
  for (const bool chooser : {false, true}) {
    SCOPED_TRACE(chooser ? "the chooser" : "the camera");
    shell->MoveTo(ScreenId::CardReader);
    Advance(1000);
    if (chooser) {
      TapNamed("browseButton");
      Advance(2 * FRAME_MS);
      ASSERT_TRUE(Screen()->GalleryShown());
    } else {
      OpenCamera();
      // A single read starts the scan message's 400 ms timer, so the screen is left with that
      // timer pending and the camera running.
      Read("AAA");
      ASSERT_TRUE(Screen()->Scanning());
    }
    // Moves straight to the other screen. The back key would close the camera or the chooser
    // first, and then leaving itself would have nothing to clean up.
    shell->MoveTo(ScreenId::EditorMenu);
    Advance(2000);
    EXPECT_FALSE(camera.IsOpen());
    EXPECT_EQ(rt.FrameListenerCount(), listeners);
    EXPECT_EQ(rt.TimerCount(), 0u);
    EXPECT_EQ(shell->OverlayLayer().NumChildren(), 0);
  }
}

TEST_F(CardReader, ThePanelClosingResumesTheScanAndACardStillThereIsReadAgain) {
  OpenCamera();
  for (int i = 0; i < 3; ++i) Read("AAA");
  ASSERT_EQ(opened.size(), 1u);
  // Calls directly what the closing panel triggers, while that panel is still open, to look at the
  // resumed state on its own.
  Screen()->newCam();
  EXPECT_TRUE(Screen()->Scanning());
  // The three remembered texts must be blank again. If AAA, AAA, AAA stayed, the first read after
  // resuming would already complete three equal ones and reopen the panel; with blanks it takes
  // three new reads, as the steps below show.
  EXPECT_EQ(Screen()->TextArray(), (std::array<std::string, 3>{"", "", ""}));
  Read("AAA");
  Read("AAA");
  EXPECT_EQ(opened.size(), 1u);
  Read("AAA");
  Advance(2000);  // the open panel makes way for the new one
  EXPECT_EQ(opened.size(), 2u);
  // The back key quits the panel first, which resumes the scan; then it closes the camera, after
  // which there is nothing to resume.
  Back();
  Advance(1100);
  EXPECT_TRUE(Screen()->Scanning());
  Back();
  Advance(FRAME_MS);
  ASSERT_FALSE(Screen()->CameraViewOpen());
  Screen()->newCam();
  EXPECT_FALSE(Screen()->Scanning());
}

// grant is the answer a permission request gets. The first row keeps it false to show that a
// permission already held opens the camera without depending on a request.
TEST_F(CardReader, TheCameraPermissionIsAskedFirstAndTheCameraOpensOnceGranted) {
  const struct {
    const char* name;
    Permission permission;
    bool grant;
    bool opens;
  } cases[] = {
      {"granted", Permission::Granted, false, true},
      {"asked and granted", Permission::NotYetGranted, true, true},
      {"asked and refused", Permission::NotYetGranted, false, false},
      {"denied", Permission::Denied, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera.permission = c.permission;
    camera.grantOnRequest = c.grant;
    TapNamed("takePicButton");
    Advance(2 * FRAME_MS);
    EXPECT_EQ(Screen()->CameraViewOpen(), c.opens);
    // Where the camera stays closed the button must stay too, or there would be no way to try
    // again; the next row taps it as well.
    EXPECT_EQ(Art().takePicButton->Visible(), !c.opens);
    if (c.opens) Screen()->closeCamera();
  }
}

// The window and the camera are separate states: CameraViewOpen() is false while the mask and the
// close button are up. The quit button stays hidden meanwhile, so the close button has to work
// without a camera behind it.
TEST_F(CardReader, WithoutACameraTheEmptyWindowStaysUntilClosed) {
  camera.present = false;
  TapNamed("takePicButton");
  Advance(FRAME_MS);
  EXPECT_FALSE(Screen()->CameraViewOpen());
  EXPECT_TRUE(Art().camMask->Visible());
  EXPECT_TRUE(Art().closeCameraBtn->Visible());
  EXPECT_FALSE(Art().quitBtn->Visible());
  TapNamed("closeCameraBtn");
  Advance(FRAME_MS);
  EXPECT_TRUE(Art().takePicButton->Visible());
  EXPECT_FALSE(Art().camMask->Visible());
}

// Facing and orientation are set before the camera opens, so the view has them from the start.
// Mirroring is a negative x scale only; a negative y scale as well would turn the picture upside
// down.
TEST_F(CardReader, AFrontCameraIsShownMirroredAndTheViewTurnsByTheReportedOrientation) {
  camera.facing = CameraFacing::Front;
  camera.orientation = 90;
  OpenCamera();
  DisplayObjectPtr view = Find("camView");
  ASSERT_TRUE(view);
  EXPECT_LT(view->ScaleX(), 0);
  EXPECT_GT(view->ScaleY(), 0);
  EXPECT_EQ(view->Rotation(), 90);
}

TEST_F(CardReader, TheViewFollowsACameraThatSaysWhichWayItLooksOnlyOnceItsPicturesCome) {
  OpenCamera();
  DisplayObjectPtr view = Find("camView");
  ASSERT_TRUE(view);
  EXPECT_GT(view->ScaleX(), 0);
  // Changed after opening, like a camera that learns its facing late. The view must take both
  // values again when a picture arrives, not just once at opening.
  camera.facing = CameraFacing::Front;
  camera.orientation = 270;
  camera.Deliver(Picture(320, 320));
  Advance(FRAME_MS);
  EXPECT_LT(view->ScaleX(), 0);
  EXPECT_EQ(view->Rotation(), 270);
}

class CardReaderGallery : public CardReader {
 protected:
  // Adds to both lists at once to keep them in step, so that every entry has a picture behind it.
  // A test that wants a failing load adds the gallery entry alone.
  void AddPicture(const std::string& path, int64_t modified) {
    cameraRoll.gallery.push_back({path, modified});
    cameraRoll.galleryPictures.emplace_back(40, 60);
  }
  // The chooser open on two pictures, the second of them a card of CODE42.
  void OpenOnTwoPictures() {
    AddPicture("/pictures/newest.png", 20);
    AddPicture("/pictures/older.jpg", 10);
    qr.answer = {"CODE42"};
    TapNamed("browseButton");
    Advance(FRAME_MS);
    ASSERT_TRUE(Screen()->GalleryShown());
  }
};

// The steps come in a fixed order. The tap itself closes the chooser and swaps the browse button
// for the busy clip, the read follows a frame later, and once the panel opens the reader's own
// controls are back.
TEST_F(CardReaderGallery, AChosenPictureRunsTheChainAndOpensThePanelOnItsCode) {
  OpenOnTwoPictures();
  ASSERT_EQ(Screen()->GalleryEntries().size(), 2u);
  Advance(5 * FRAME_MS);
  // Each tile shows its picture, scaled down.
  EXPECT_TRUE(Find("galleryTile0")) << "tile";
  TapNamed("galleryTile1");
  EXPECT_FALSE(Screen()->GalleryShown());
  EXPECT_TRUE(Art().checking->Visible());
  EXPECT_FALSE(Art().browseButton->Visible());
  Advance(FRAME_MS);
  EXPECT_EQ(qr.stillReads, 1);
  ASSERT_EQ(opened, std::vector<std::string>{"tirvo://CODE42"});
  EXPECT_FALSE(Art().checking->Visible());
  EXPECT_TRUE(Art().browseButton->Visible());
  EXPECT_TRUE(Art().quitBtn->Visible());
}

TEST_F(CardReaderGallery, TheWheelScrollsTheChooserARowANotchOverItsListOnly) {
  for (int i = 0; i < 30; ++i) AddPicture("/pictures/" + std::to_string(i) + ".png", 30 - i);
  TapNamed("browseButton");
  Advance(FRAME_MS);
  ASSERT_TRUE(Screen()->GalleryShown());
  const Point overList{160, GALLERY_LIST_TOP + 100};
  const Point cancel = Screen()->Gallery().cancelBtn->LocalToStage({0, 0});
  // One notch at each of two places, the list first and then the cancel button. Only the first may
  // scroll, so the list ends one row up; if both counted it would stand at twice GALLERY_ROW_H.
  for (const Point at : {overList, cancel}) {
    shell->Wheel(0, -1, at.x, at.y);
    Advance(300);
  }
  EXPECT_EQ(Screen()->Gallery().list->Y(), -GALLERY_ROW_H);
  // Chosen straight after the wheel: the tile's tap counts.
  TapNamed("galleryTile4");
  EXPECT_FALSE(Screen()->GalleryShown());
}

// A picture that loads but holds no code still ends in a panel, on a link made with the word error
// in place of a code, so the chain finishes instead of staying busy.
TEST_F(CardReaderGallery, APictureWithoutACodeHandsOverTheErrorLink) {
  AddPicture("/pictures/cat.png", 20);
  qr.answer = {};
  TapNamed("browseButton");
  Advance(FRAME_MS);
  Screen()->ChooseGalleryEntry(0);
  Advance(FRAME_MS);
  EXPECT_EQ(opened, std::vector<std::string>{"tirvo://error"});
}

TEST_F(CardReaderGallery, APictureThatCannotBeLoadedKeepsTheBusyClipSaysWhyAndOnlyBackLeaves) {
  cameraRoll.gallery.push_back({"/pictures/broken.jpg", 5});  // no picture behind it: the load fails
  TapNamed("browseButton");
  Advance(FRAME_MS);
  Screen()->ChooseGalleryEntry(0);
  Advance(2 * FRAME_MS);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Art().checking->Visible());
  // Unlike a picture without a code, a failed load does not bring the controls back. With the quit
  // button hidden, the back key is the way out and must work from this state.
  EXPECT_FALSE(Art().quitBtn->Visible());
  EXPECT_EQ(Find("loadFailTxt")->Name(), "loadFailTxt");
  EXPECT_NE(std::dynamic_pointer_cast<TextField>(Find("loadFailTxt"))->Text(), "");
  Back();
  Advance(1100);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu);
}

// The chooser covers the screen: the keys go round its tiles and its cancel button only.
TEST_F(CardReaderGallery, TheChooserKeepsTheKeysAndEnterChoosesATile) {
  OpenOnTwoPictures();
  std::set<std::string> stops;
  for (int i = 0; i < 6; ++i) {
    shell->KeyDown(AppKey::Tab);
    ASSERT_TRUE(shell->Focus().Focused());
    stops.insert(shell->Focus().Focused()->Name());
  }
  // Six presses go twice round three stops, so a control beneath the chooser that could take the
  // focus would turn up in the set.
  EXPECT_EQ(stops, (std::set<std::string>{"galleryTile0", "galleryTile1", "cancelBtn"}));
  while (shell->Focus().Focused()->Name() != "galleryTile1") shell->KeyDown(AppKey::Tab);
  shell->KeyDown(AppKey::Enter);
  EXPECT_FALSE(Screen()->GalleryShown());
  Advance(FRAME_MS);
  EXPECT_EQ(opened, std::vector<std::string>{"tirvo://CODE42"});
}

TEST_F(CardReaderGallery, CancelAndBackCloseTheChooserWithoutReading) {
  AddPicture("/pictures/a.png", 1);
  TapNamed("browseButton");
  Advance(FRAME_MS);
  TapNamed("cancelBtn");
  Advance(FRAME_MS);
  EXPECT_FALSE(Screen()->GalleryShown());
  TapNamed("browseButton");
  Advance(FRAME_MS);
  ASSERT_TRUE(Screen()->GalleryShown());
  Back();
  Advance(FRAME_MS);
  EXPECT_FALSE(Screen()->GalleryShown());
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::CardReader);
  EXPECT_EQ(qr.stillReads, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(shell->OverlayLayer().NumChildren(), 0);
}

TEST_F(CardReaderGallery, TheStoragePermissionIsAskedBeforeTheChooserOpens) {
  cameraRoll.permission = Permission::NotYetGranted;
  TapNamed("browseButton");
  // Checked before any frame has run: the tap alone must not show the chooser while the permission
  // is still open.
  EXPECT_FALSE(Screen()->GalleryShown());
  Advance(2 * FRAME_MS);
  EXPECT_EQ(cameraRoll.permissionRequests, 1);
  EXPECT_TRUE(Screen()->GalleryShown());
  Screen()->CancelGallery();
  cameraRoll.permission = Permission::Denied;
  TapNamed("browseButton");
  Advance(2 * FRAME_MS);
  EXPECT_FALSE(Screen()->GalleryShown());
  cameraRoll.permission = Permission::Granted;
  cameraRoll.canBrowse = false;
  TapNamed("browseButton");
  Advance(2 * FRAME_MS);
  EXPECT_FALSE(Screen()->GalleryShown());
}

TEST_F(CardReaderGallery, ADroppedPictureIsReadLikeAChosenOneButNotWhileTheCameraIsOpen) {
  AddPicture("/pictures/dropped.png", 1);
  qr.answer = {"DROP"};
  OpenCamera();
  shell->DropFile("/pictures/dropped.png");
  Advance(FRAME_MS);
  EXPECT_TRUE(opened.empty());
  TapNamed("closeCameraBtn");
  Advance(FRAME_MS);
  shell->DropFile("/pictures/dropped.png");
  Advance(FRAME_MS);
  EXPECT_EQ(opened, std::vector<std::string>{"tirvo://DROP"});
}

// Where the gallery cannot be listed, the system's picker chooses: its picture is read like a
// chosen one, and a cancelled picker changes nothing, even when a later pick answers.
TEST_F(CardReaderGallery, WithoutAListTheSystemPickerChoosesAndItsCancelChangesNothing) {
  cameraRoll.canBrowse = false;
  cameraRoll.canPick = true;
  qr.answer = {"PICKED"};
  TapNamed("browseButton");  // cancelled: no picture comes
  Advance(2 * FRAME_MS);
  EXPECT_EQ(cameraRoll.picks, 1);
  EXPECT_FALSE(Screen()->GalleryShown());
  // A cancelled pick must not leave the reader busy. The browse button is needed again straight
  // away, for the second pick below.
  EXPECT_FALSE(Art().checking->Visible());
  EXPECT_TRUE(Art().browseButton->Visible());
  EXPECT_EQ(qr.stillReads, 0);
  cameraRoll.picked = Picture(40, 60);
  TapNamed("browseButton");
  Advance(FRAME_MS);
  EXPECT_EQ(qr.stillReads, 1);
  EXPECT_EQ(opened, std::vector<std::string>{"tirvo://PICKED"});
  EXPECT_TRUE(Art().browseButton->Visible());
}

TEST_F(CardReaderGallery, APickAnsweringAfterTheReaderIsLeftIsDropped) {
  cameraRoll.canBrowse = false;
  cameraRoll.canPick = true;
  cameraRoll.picked = Picture(40, 60);
  qr.answer = {"LATE"};
  TapNamed("browseButton");
  Back();  // leaves before the picker's answer is taken
  Advance(1100);
  EXPECT_EQ(shell->CurrentScreen(), ScreenId::EditorMenu);
  // Zero reads shows that the late picture is dropped before it is decoded, not merely that its
  // panel is held back.
  EXPECT_EQ(qr.stillReads, 0);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace tirvo::testing
