// Drawing of the level card's banner.
#include "art/LevelCardArt.h"

#include "art/UiStyle.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "platform/Utf8.h"

namespace tirvo {
namespace {

TextStyle BannerStyle(double size) {
  TextStyle style;
  style.size = size;
  style.colour = art::INK;
  return style;
}

// Nothing past this many characters can fit the band even at the least size; cutting first
// keeps the fitting quick for a name of any length.
constexpr size_t MOST_SHOWN_CHARS = 96;

}  // namespace

ContainerPtr MakeEditorBanner() {
  auto banner = std::make_shared<Container>();
  banner->SetName("editorBanner");
  auto band = std::make_shared<Shape>(
      [](Canvas& c) {
        c.Rectangle(0, 0, CARD_BANNER_W, CARD_BANNER_H);
        c.Fill(art::CARD);
        // The one accent: a thin red rule under the band.
        c.Rectangle(0, CARD_BANNER_H - 3, CARD_BANNER_W, 3);
        c.Fill(art::RED);
        DrawIsoCube(c, 30, CARD_BANNER_H / 2 - 2, 13, art::RED_TOP, art::RED_LEFT, art::RED_RIGHT);
      },
      Rect{0, 0, CARD_BANNER_W, CARD_BANNER_H});
  banner->AddChild(band);
  auto text = std::make_shared<TextField>("", BannerStyle(CARD_BANNER_TEXT_SIZE), CARD_BANNER_TEXT_W);
  text->SetName("creatorNameTxt");
  banner->AddChild(text);
  SetBannerText(*banner, "");
  return banner;
}

void SetBannerText(Container& banner, const std::string& text) {
  const auto field = banner.FindChildAs<TextField>("creatorNameTxt");
  if (!field) return;
  std::string shown = Utf8Prefix(ValidUtf8(text), MOST_SHOWN_CHARS);
  double size = CARD_BANNER_TEXT_SIZE;
  while (size > CARD_BANNER_MIN_TEXT_SIZE && Canvas::MeasureText(shown, BannerStyle(size)) > CARD_BANNER_TEXT_W)
    size -= 0.5;
  const TextStyle style = BannerStyle(size);
  shown = FitToWidth(shown, style, CARD_BANNER_TEXT_W);
  field->SetStyle(style);
  field->SetText(shown);
  // Centred on the band's middle whatever the size.
  const FontMetrics m = Canvas::MeasureFont(style);
  field->SetPosition(CARD_BANNER_TEXT_X, (CARD_BANNER_H - 3) / 2 - (m.ascent + m.descent) / 2);
}

}  // namespace tirvo
