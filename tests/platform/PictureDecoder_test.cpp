// Decoding pictures from outside: PNG and JPEG in, everything else and oversized ones refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/PictureDecoder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace tirvo {
namespace {

// Makes PNG and JPEG bytes in memory with the stb writer, decodes them again and checks size,
// colours and error texts. Append is the writer's callback: it may be called several times for one
// picture, and each call adds its piece to the vector passed as context. TwoHalves supplies the
// pixels to encode, while PngHeaderOnly builds by hand the headers of pictures too big to be worth
// encoding.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Left half red, right half blue, as straight RGB.
std::vector<uint8_t> TwoHalves(int w, int h) {
  // The vector starts zeroed, which is why green is never written below.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = x < w / 2 ? 255 : 0;
      p[2] = x < w / 2 ? 0 : 255;
    }
  return rgb;
}

// A PNG whose header claims width x height (its pixel data is missing, as a forged file's would be).
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores its numbers with the high byte first, so 8193 goes out as 00 00 20 01.
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(v >> shift));
  // Bit depth 8 and colour type 6 (RGBA), then the compression, filter and interlace methods, all
  // 0.
  for (uint8_t b : {8, 6, 0, 0, 0}) png.push_back(b);
  for (int i = 0; i < 4; ++i) png.push_back(0);  // crc, unchecked by the size probe
  return png;
}

TEST(PictureDecoder, ReadsPngAndJpegPixels) {
  const std::vector<uint8_t> rgb = TwoHalves(64, 32);
  std::vector<uint8_t> png;
  std::vector<uint8_t> jpeg;
  // The last argument here is the row stride in bytes, 192; in the JPEG call it is the quality.
  ASSERT_TRUE(stbi_write_png_to_func(Append, &png, 64, 32, 3, rgb.data(), 64 * 3));
  ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpeg, 64, 32, 3, rgb.data(), 90));
  for (const std::vector<uint8_t>* bytes : {&png, &jpeg}) {
    std::string error;
    const Picture p = DecodePicture(bytes->data(), bytes->size(), error);
    ASSERT_EQ(p.Width(), 64) << error;
    ASSERT_EQ(p.Height(), 32);
    EXPECT_EQ(error, "");
    // Both samples lie well away from the seam at x = 32, and the colours are held to ranges
    // because JPEG does not keep exact values. A pixel packs alpha in the top byte, then red,
    // green and blue.
    const uint32_t left = p.Pixel(8, 16);
    const uint32_t right = p.Pixel(56, 16);
    EXPECT_EQ(left >> 24, 0xFFu);
    EXPECT_GT((left >> 16) & 0xFF, 0xE0u) << "red on the left";
    EXPECT_LT(left & 0xFF, 0x20u);
    EXPECT_GT(right & 0xFF, 0xE0u) << "blue on the right";
  }
}

TEST(PictureDecoder, RefusesWhatIsNotAPictureOrTooLarge) {
  const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  std::vector<uint8_t> truncated;
  const std::vector<uint8_t> rgb = TwoHalves(16, 16);
  ASSERT_TRUE(stbi_write_png_to_func(Append, &truncated, 16, 16, 3, rgb.data(), 16 * 3));
  // Half the file still has the PNG signature, so it gets past the format check and fails in
  // decoding, with a different message.
  truncated.resize(truncated.size() / 2);
  // One byte over the limit. Its zeros are no picture either, so the expected reason shows that
  // size is checked before format.
  const std::vector<uint8_t> huge(MAX_PICTURE_BYTES + 1, 0);
  struct Case {
    const char* name;
    const std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "the file is empty"},
      {"text", text, "not a PNG or JPEG picture"},
      {"wide", PngHeaderOnly(8193, 10), "the picture is larger than 8192 pixels a side"},
      {"tall", PngHeaderOnly(10, 100000), "the picture is larger than 8192 pixels a side"},
      {"over 64 MB", huge, "the file is larger than 64 MB"},
  };
  for (const Case& c : cases) {
    std::string error;
    const Picture p = DecodePicture(c.bytes.data(), c.bytes.size(), error);
    EXPECT_TRUE(p.IsEmpty()) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  std::string error;
  EXPECT_TRUE(DecodePicture(truncated.data(), truncated.size(), error).IsEmpty());
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  EXPECT_TRUE(DecodePictureFile("/nonexistent/card.png", error).IsEmpty());
  // The error still held the truncated file's text before this call, so an exact match also shows
  // that it is replaced and not added to.
  EXPECT_EQ(error, "cannot read '/nonexistent/card.png'");
}

}  // namespace
}  // namespace tirvo
