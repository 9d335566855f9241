// The zxing-backed QR codec: what it encodes reads back, and pictures without a symbol read nothing.
#include <gtest/gtest.h>

#include "desktop/ZxingQrCodec.h"

namespace tirvo::desktop {
namespace {

// The symbol at `scale` pixels a module on white with a four-module quiet zone.
Picture Draw(const QrMatrix& m, int scale) {
  // The quiet zone adds 4 modules at each end, hence the 8: a 21-module symbol at scale 3 gives
  // (21 + 8) * 3 = 87 pixels.
  const int side = (m.size + 8) * scale;
  Picture p(side, side);
  p.Fill(0xFFFFFFFF);
  for (int y = 0; y < m.size; ++y)
    for (int x = 0; x < m.size; ++x)
      if (m.Dark(x, y)) p.FillRect({(x + 4) * scale, (y + 4) * scale, scale, scale}, 0xFF000000);
  return p;
}

TEST(ZxingQrCodec, EncodedTextsReadBackLiveAndStill) {
  ZxingQrCodec qr;
  for (const std::string& text : std::vector<std::string>{"MTRSMjFGNEM0ejheMTAhYWJj", "a", "level created by Åsa 名前 ✓",
                                 std::string(300, 'x')}) {
    const QrMatrix m = qr.Encode(text);
    // Fatal, because the checks below read single modules of the matrix.
    ASSERT_FALSE(m.Empty()) << text;
    ASSERT_EQ(m.dark.size(), static_cast<size_t>(m.size * m.size));
    // Sides run 21, 25, 29 and so on, four modules more for each version.
    EXPECT_EQ((m.size - 17) % 4, 0) << "a QR version's side";
    // The finder is a 7x7 square: its dark outer ring holds (0, 0) and (6, 6), and (1, 1) lies in
    // the light ring inside it.
    EXPECT_TRUE(m.Dark(0, 0) && m.Dark(6, 6) && !m.Dark(1, 1)) << "the top-left finder";
    const Picture p = Draw(m, 3);
    EXPECT_EQ(qr.ReadLive(p), std::vector<std::string>{text});
    EXPECT_EQ(qr.ReadStill(p), std::vector<std::string>{text});
  }
}

TEST(ZxingQrCodec, NothingToReadAndTooMuchToEncode) {
  ZxingQrCodec qr;
  // The largest QR symbol holds 2953 bytes, so this text fits none and the matrix comes back
  // empty.
  EXPECT_TRUE(qr.Encode(std::string(8000, 'x')).Empty());
  Picture blank(200, 200);
  blank.Fill(0xFFFFFFFF);
  EXPECT_TRUE(qr.ReadLive(blank).empty());
  EXPECT_TRUE(qr.ReadStill(blank).empty());
  EXPECT_TRUE(qr.ReadStill(Picture()).empty());
  // A transparent picture reads as white paper, not as a black ground.
  const QrMatrix m = qr.Encode("on glass");
  // Draw serves only for the size here; glass gets no white fill, just the dark modules.
  Picture glass(Draw(m, 2).Width(), Draw(m, 2).Height());
  for (int y = 0; y < m.size; ++y)
    for (int x = 0; x < m.size; ++x)
      if (m.Dark(x, y)) glass.FillRect({(x + 4) * 2, (y + 4) * 2, 2, 2}, 0xFF000000);
  EXPECT_EQ(qr.ReadStill(glass), std::vector<std::string>{"on glass"});
}

TEST(ZxingQrCodec, SeveralSymbolsReadInReadingOrderOnce) {
  ZxingQrCodec qr;
  // The layouts place and copy both pictures by the side of a, so the two texts must give symbols
  // of equal size.
  const Picture a = Draw(qr.Encode("left or upper"), 4), b = Draw(qr.Encode("right or lower"), 4);
  const int side = a.Width();
  const struct {
    const char* layout;
    // Tops a quarter side apart still count as one row, read left to right; a full side apart, the
    // upper symbol comes first even from the right.
    int ax, ay, bx, by;
    std::vector<std::string> texts;
  } cases[] = {
      {"side by side", 0, 0, side, 0, {"left or upper", "right or lower"}},
      {"side by side, the right one a little higher", 0, side / 4, side, 0, {"left or upper", "right or lower"}},
      {"stacked", 0, 0, 0, side, {"left or upper", "right or lower"}},
      {"stacked, the lower one on the left", side, 0, 0, side, {"left or upper", "right or lower"}},
      {"the same symbol twice", 0, 0, side, 0, {"left or upper"}},
  };
  for (const auto& c : cases) {
    Picture p(2 * side, 2 * side);
    p.Fill(0xFFFFFFFF);
    p.CopyPixels(a, {0, 0, side, side}, c.ax, c.ay);
    // A single expected text marks the duplicate case: a is pasted twice and must be reported
    // once.
    p.CopyPixels(c.texts.size() == 1 ? a : b, {0, 0, side, side}, c.bx, c.by);
    EXPECT_EQ(qr.ReadStill(p), c.texts) << c.layout;
  }
}

}  // namespace
}  // namespace tirvo::desktop
