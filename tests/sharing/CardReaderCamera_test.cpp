// End to end: a card made by the card maker, played by the folder camera and read by the real
// QR reader through the card reader screen, hands over the card's level link.
#include "shell/ShellFixture.h"

#include <fstream>

#include "codes/LevelCode.h"
#include "desktop/FolderCamera.h"
#include "desktop/ZxingQrCodec.h"
#include "editor/LevelCard.h"
#include "sharing/CardReaderScreen.h"

namespace tirvo::testing {
namespace {

constexpr const char* LEVEL_TEXT = "03B04R5;2;SP1Cpt>1Zb>9!robin";

class CardReaderCamera : public ShellFixture {
 protected:
  void WritePicture(const std::filesystem::path& path, const Picture& picture) {
    const std::vector<uint8_t> png = picture.EncodePng();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  // The shell goes first: it closes the camera as it leaves the screen.
  ~CardReaderCamera() override { shell.reset(); }
  desktop::ZxingQrCodec zxing;
  std::unique_ptr<desktop::FolderCamera> folderCamera;
};

TEST_F(CardReaderCamera, ACardHeldToTheCameraOpensThePanelOnItsLink) {
  const std::filesystem::path folder = DatabasePath().parent_path() / "camera";
  std::filesystem::create_directories(folder);
  const std::string code = encode(LEVEL_TEXT);
  Picture board(320, 465);
  board.Fill(0xFFCCCCCC);
  WritePicture(folder / "card.png", MakeLevelCard(board, "robin", code, zxing));
  // A picture with no code in it first: its reads count for nothing.
  Picture blank(320, 320);
  blank.Fill(0xFF808080);
  WritePicture(folder / "a-blank.jpg.png", blank);
  WritePicture(folder / "notes.txt", blank);

  folderCamera = std::make_unique<desktop::FolderCamera>(folder, [this] { return now; });
  cameraOverride = folderCamera.get();
  qrOverride = &zxing;
  StartToMenu();
  std::vector<std::string> opened;
  shell->makeIncomingPanel = [&, make = shell->makeIncomingPanel](AppShell& s) {
    opened.push_back(s.copiedLevelInfo);
    return make(s);
  };
  shell->MoveTo(ScreenId::CardReader);
  Advance(1000);
  TapNamed("takePicButton");
  for (int i = 0; i < 60 && opened.empty(); ++i) Advance(FRAME_MS);
  ASSERT_EQ(opened, std::vector<std::string>{std::string("tirvo://") + code});
  auto* screen = dynamic_cast<CardReaderScreen*>(shell->CurrentScreenObject());
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->Scanning());
  EXPECT_TRUE(screen->CameraViewOpen());
  EXPECT_EQ(clipboard.GetText(), std::string("tirvo://") + code);
  ASSERT_TRUE(shell->newLevelOutside());
}

}  // namespace
}  // namespace tirvo::testing
