// The level card: its layers at their places, a QR code that reads back, and saving it from the
// publish step through the camera roll's permission and answers.
#include <gtest/gtest.h>

#include "art/LevelCardArt.h"
#include "art/UiStyle.h"
#include "desktop/ZxingQrCodec.h"
#include "editor/LevelCard.h"
#include "platform/Canvas.h"
#include "platform/TextField.h"
#include "shell/ShellFixture.h"

namespace tirvo {
namespace {

// Builds cards from a marked board picture, a name and a code, and probes the pixels that come
// out. The pure drawing tests call MakeLevelCard, CardSymbol, DrawQrSquare and SetBannerText
// directly, with the real ZXing codec where a code must be read back. The CardMaker tests go
// through LevelCardMaker::Save on a running shell instead, where a press returns its Start value
// at once and the save or error callback comes only after Advance has run a frame.
constexpr const char* CODE = "XAQgRAIlYHJGDFVuQ0YSIjBQUjoCRhcaUgAx";

// A board picture with marks that must land at known card pixels.
Picture MarkedBoard() {
  // The board lies 75 pixels lower on the card, so a mark at board (x, y) is looked for at card
  // (x, y + 75).
  Picture board(CARD_W, CARD_H);  // transparent, as a capture is
  board.FillRect({10, 10, 20, 20}, 0xFF2060C0);     // -> card (10..29, 85..104)
  board.FillRect({0, 464, 40, 1}, 0xFF20C060);      // the last board row the card keeps (y 539)
  board.FillRect({250, 200, 30, 30}, 0x80FF0000);   // half transparent: blends over the ground
  return board;
}

TEST(LevelCard, LayersLieAtTheirPlaces) {
  desktop::ZxingQrCodec qr;
  const Picture card = MakeLevelCard(MarkedBoard(), "ada", CODE, qr);
  ASSERT_EQ(card.Width(), 320);
  ASSERT_EQ(card.Height(), 540);
  struct Probe {
    const char* what;
    int x, y;
    uint32_t colour;
  } probes[] = {
      {"ground where the board is transparent", 5, 300, CARD_GROUND},
      {"ground between banner and board", 160, 70, CARD_GROUND},
      {"board mark, 75 lower", 10, 85, 0xFF2060C0},
      {"board mark's far corner", 29, 104, 0xFF2060C0},
      {"beside the board mark", 30, 105, CARD_GROUND},
      {"the board's row 464 is the card's last", 20, 539, 0xFF20C060},
      {"banner band", 310, 20, art::CARD},
      {"banner's red rule", 160, 62, art::RED},
      {"QR square's corner: quiet zone", 100, 420, 0xFFFFFFFF},
      {"QR square's far corner", 219, 539, 0xFFFFFFFF},
      {"left of the QR square", 99, 480, CARD_GROUND},
      {"right of the QR square", 220, 480, CARD_GROUND},
  };
  for (const Probe& p : probes) EXPECT_EQ(card.Pixel(p.x, p.y), p.colour) << p.what;
  // Board (260, 200) lands here. At alpha 0x80 about half the ground shows through: red is about
  // 0x80 plus half the ground's red, and blue is only half the ground's blue, so at most 0x7F.
  const uint32_t blended = card.Pixel(260, 275);
  EXPECT_GT((blended >> 16) & 0xFF, 0xE8u) << "half red over the ground";
  EXPECT_LT(blended & 0xFF, 0x80u);
}

TEST(LevelCard, QrModulesAreCrispCentredAndReadBackAsTheBareCode) {
  desktop::ZxingQrCodec qr;
  const Picture card = MakeLevelCard(MarkedBoard(), "ada", CODE, qr);
  Picture square(CARD_QR_SIDE, CARD_QR_SIDE);
  square.CopyPixels(card, {CARD_QR_X, CARD_QR_Y, CARD_QR_SIDE, CARD_QR_SIDE}, 0, 0);
  // The bounds start inverted so that the first dark pixel sets all four. A QR symbol has finder
  // patterns in three corners, so the box around its dark pixels is the whole symbol without its
  // quiet zone.
  int left = CARD_QR_SIDE, right = -1, top = CARD_QR_SIDE, bottom = -1;
  for (int y = 0; y < CARD_QR_SIDE; ++y)
    for (int x = 0; x < CARD_QR_SIDE; ++x) {
      const uint32_t p = square.Pixel(x, y);
      // Only pure black and white may occur: a scaled or smoothed symbol would leave greys at the
      // module edges.
      ASSERT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu) << "a blurred module pixel at " << x << "," << y;
      if (p == 0xFF000000u) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  const QrMatrix m = CardSymbol(CODE, qr);
  const int side = right - left + 1;
  EXPECT_EQ(side % m.size, 0) << "whole pixels a module";
  EXPECT_GE(side / m.size, 2);
  EXPECT_EQ(bottom - top + 1, side);
  // An odd number of spare pixels cannot be split evenly, so the two margins may differ by one.
  EXPECT_LE(std::abs(left - (CARD_QR_SIDE - 1 - right)), 1) << "centred";
  EXPECT_GE(left, 2 * (side / m.size)) << "a quiet zone of two modules at least";
  // The code must be found both in the whole card, among board and banner, and in the cut-out
  // square alone, and come back with nothing added to it.
  EXPECT_EQ(qr.ReadStill(card), std::vector<std::string>{CODE});
  EXPECT_EQ(qr.ReadLive(square), std::vector<std::string>{CODE});
}

// The module size is the largest that still leaves two modules of quiet zone, but at least one
// pixel while the symbol fits. With 21 modules, 5 pixels each would leave margins of 7, under two
// modules, so 4 are used: 84 pixels and margins of 18. With 117 modules one pixel each is kept
// although the margin is then a single pixel.
TEST(LevelCard, QrSquareKeepsWholeModulesForEverySymbolSize) {
  struct Case {
    int modules;
    int modulePixels;  // 0: more modules than pixels
    int quiet;         // modules of quiet zone that fit
  } cases[] = {{21, 4, 4}, {25, 4, 2}, {29, 3, 4}, {33, 3, 3}, {37, 2, 11}, {57, 1, 31},
               {117, 1, 1}, {120, 1, 0}, {133, 0, 0}};
  for (const Case& c : cases) {
    QrMatrix m;
    m.size = c.modules;
    m.dark.assign(static_cast<size_t>(c.modules * c.modules), 0);
    // Only the two opposite corner modules are dark, so their pixels show where the symbol begins
    // and ends, and a white neighbour shows the exact module size.
    m.dark.front() = 1;                                           // top-left module
    m.dark[static_cast<size_t>(c.modules * c.modules - 1)] = 1;  // bottom-right module
    const Picture p = DrawQrSquare(m, CARD_QR_SIDE);
    ASSERT_EQ(p.Width(), CARD_QR_SIDE);
    // With 133 modules on 120 pixels no whole-pixel size exists; the symbol then fills the square
    // from edge to edge, and the corner modules must still reach the corner pixels.
    if (c.modulePixels == 0) {
      EXPECT_EQ(p.Pixel(0, 0), 0xFF000000u) << c.modules;
      EXPECT_EQ(p.Pixel(119, 119), 0xFF000000u) << c.modules;
      continue;
    }
    // The division rounds down, so an odd spare pixel goes to the right and bottom: 33 modules of
    // 3 pixels leave 21, hence 10 before and 11 after.
    const int offset = (CARD_QR_SIDE - c.modules * c.modulePixels) / 2;
    EXPECT_GE(offset, c.quiet * c.modulePixels) << c.modules;
    EXPECT_EQ(p.Pixel(offset, offset), 0xFF000000u) << c.modules;
    EXPECT_EQ(p.Pixel(offset + c.modulePixels - 1, offset + c.modulePixels - 1), 0xFF000000u) << c.modules;
    EXPECT_EQ(p.Pixel(offset + c.modulePixels, offset), 0xFFFFFFFFu) << c.modules;
    if (offset > 0) {
      EXPECT_EQ(p.Pixel(offset - 1, offset), 0xFFFFFFFFu) << c.modules;
    }
    const int end = offset + c.modules * c.modulePixels - 1;
    EXPECT_EQ(p.Pixel(end, end), 0xFF000000u) << c.modules;
  }
}

// Medium is kept on a tie in module size, even when Low gives a smaller symbol. At 70 letters Low
// needs 33 modules, drawn at 3 pixels, while Medium needs 37, drawn at 2, so Low wins there.
TEST(LevelCard, SymbolTakesLowCorrectionOnlyWhenThatGivesLargerModules) {
  desktop::ZxingQrCodec qr;
  struct Case {
    size_t length;
    QrCorrection chosen;
  } cases[] = {{20, QrCorrection::Medium}, {50, QrCorrection::Medium}, {70, QrCorrection::Low}, {100, QrCorrection::Medium}};
  for (const Case& c : cases) {
    const std::string code(c.length, 'q');  // byte mode, as Base64 codes are
    const QrMatrix chosen = CardSymbol(code, qr);
    EXPECT_EQ(chosen.dark, qr.Encode(code, c.chosen).dark) << c.length;
    // Whatever is chosen, the modules are never smaller than Low would have given.
    EXPECT_GE(QrModulePixels(chosen.size, CARD_QR_SIDE), QrModulePixels(qr.Encode(code, QrCorrection::Low).size, CARD_QR_SIDE));
  }
}

// The text is first made smaller, down to the minimum size, and is cut only when it is still too
// wide there. The third name fits after shrinking alone; the last two need both.
TEST(LevelCard, BannerShrinksThenCutsALongNameAndNeverLeavesTheBand) {
  struct Case {
    std::string name;
    bool shrunk;
    bool cut;
  } cases[] = {
      {"ada", false, false},
      {"anonymous", false, false},
      {"Åsa Ekström-Lindqvist", true, false},
      {std::string(400, 'W'), true, true},
      {"名前名前名前名前名前名前名前名前名前名前名前名前名前名前名前名前名前名前名前名前", true, true},
  };
  for (const Case& c : cases) {
    const ContainerPtr banner = MakeEditorBanner();
    SetBannerText(*banner, "level created by " + c.name);
    const auto field = banner->FindChildAs<TextField>("creatorNameTxt");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Style().size < CARD_BANNER_TEXT_SIZE, c.shrunk) << c.name;
    EXPECT_GE(field->Style().size, CARD_BANNER_MIN_TEXT_SIZE);
    // A cut shows as a text that differs from the one handed in.
    EXPECT_EQ(field->Text() != "level created by " + c.name, c.cut) << c.name;
    EXPECT_LE(field->X() + field->TextWidth(), CARD_BANNER_TEXT_X + CARD_BANNER_TEXT_W) << c.name;
    // On the drawn card no ink reaches the band's right margin.
    ScriptedQrCodec qr;
    // An empty board and a scripted codec are enough here, as only the banner's pixels are looked
    // at. The rows stop at 58, above the red rule, which crosses the margin in another colour.
    const Picture card = MakeLevelCard(Picture(), c.name, CODE, qr);
    for (int y = 0; y < 58; ++y)
      for (int x = static_cast<int>(CARD_BANNER_TEXT_X + CARD_BANNER_TEXT_W) + 1; x < 320; ++x)
        ASSERT_EQ(card.Pixel(x, y), art::CARD) << c.name << " at " << x << "," << y;
  }
}

using testing::ShellFixture;

class CardMaker : public ShellFixture {
 protected:
  // The maker is built on a shell that already shows the editor, since leaving that screen drops a
  // pending answer.
  void SetUp() override {
    StartToMenu();
    shell->MoveTo(ScreenId::Editor);
    maker = std::make_unique<LevelCardMaker>(*shell);
  }
  // The maker goes while the shell it refers to still exists.
  void TearDown() override { maker.reset(); }
  // The callbacks only count, so a test can tell no answer, one answer and a repeated answer
  // apart.
  LevelCardMaker::Start Press() {
    return maker->Save(MarkedBoard(), "ada", CODE, [this] { ++saves; }, [this] { ++errors; });
  }
  std::unique_ptr<LevelCardMaker> maker;
  int saves = 0;
  int errors = 0;
};

TEST_F(CardMaker, FirstPressWithoutPermissionOnlyAsksTheNextSaves) {
  cameraRoll.permission = Permission::NotYetGranted;
  EXPECT_EQ(Press(), LevelCardMaker::Start::PermissionAsked);
  EXPECT_EQ(cameraRoll.permissionRequests, 1);
  // This frame delivers the permission answer. It must not carry on to a save by itself: the
  // player has to press again.
  Advance(FRAME_MS);
  EXPECT_TRUE(cameraRoll.saved.empty());
  EXPECT_EQ(saves + errors, 0);
  EXPECT_EQ(maker->LastPermissionAnswer(), Permission::Granted);

  EXPECT_EQ(Press(), LevelCardMaker::Start::Adding);
  EXPECT_EQ(saves, 0) << "the answer comes on a later tick";
  Advance(FRAME_MS);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(errors, 0);
  ASSERT_EQ(cameraRoll.saved.size(), 1u);
  EXPECT_EQ(cameraRoll.saved[0].Width(), CARD_W);
  EXPECT_EQ(cameraRoll.saved[0].Pixel(10, 85), 0xFF2060C0u) << "the board picture handed in";
  // The list spans both presses, so two entries also show that the press which only asked encoded
  // nothing.
  EXPECT_EQ(qr.encoded, (std::vector<std::string>{CODE, CODE})) << "the bare code, at two corrections";
}

TEST_F(CardMaker, RefusalsAndFailuresAnswerAsThePublishStepExpects) {
  cameraRoll.failAdds = true;
  EXPECT_EQ(Press(), LevelCardMaker::Start::Adding);
  Advance(FRAME_MS);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(saves, 0);
  cameraRoll.failAdds = false;
  // A failed add must leave the maker ready for another Save, with no pending state that blocks
  // it.
  EXPECT_EQ(Press(), LevelCardMaker::Start::Adding) << "the button stays: a second try";
  Advance(FRAME_MS);
  EXPECT_EQ(saves, 1);

  cameraRoll.permission = Permission::Denied;
  // Both refusals are told by the return value alone. The frame run afterwards shows that no
  // callback follows them: the counts stay at one each.
  EXPECT_EQ(Press(), LevelCardMaker::Start::NoPermission);
  cameraRoll.permission = Permission::Granted;
  cameraRoll.canAdd = false;
  EXPECT_EQ(Press(), LevelCardMaker::Start::CannotAdd);
  Advance(FRAME_MS);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(cameraRoll.saved.size(), 1u);
}

TEST_F(CardMaker, AnswersDueAfterTheScreenLeftOrACancelAreDropped) {
  EXPECT_EQ(Press(), LevelCardMaker::Start::Adding);
  // The cancel falls between the press and the frame that would have answered it.
  maker->Cancel();
  Advance(FRAME_MS);
  EXPECT_EQ(saves, 0);

  EXPECT_EQ(Press(), LevelCardMaker::Start::Adding);
  // Here nobody calls Cancel; the change of screen alone must silence the answer, be it a save or
  // an error.
  shell->MoveTo(ScreenId::EditorMenu);
  Advance(FRAME_MS);
  EXPECT_EQ(saves + errors, 0);
}

}  // namespace
}  // namespace tirvo
