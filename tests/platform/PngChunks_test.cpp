// PNG chunks are checked against the bytes that are really there before any decoder sizes a buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Picture.h"
#include "platform/PictureDecoder.h"
#include "platform/PngChunks.h"

namespace tirvo {
namespace {

constexpr size_t AFTER_IHDR = 8 + 25;

// A chunk with the length it declares, the bytes it really has, and no valid CRC.
std::vector<uint8_t> Chunk(const std::string& type, uint32_t declared, const std::string& data) {
  std::string c = {char(declared >> 24), char(declared >> 16), char(declared >> 8), char(declared)};
  c += type + data;
  return std::vector<uint8_t>(c.begin(), c.end());
}

std::vector<uint8_t> Inserted(std::vector<uint8_t> png, size_t at, const std::vector<uint8_t>& bytes) {
  png.insert(png.begin() + static_cast<long>(at), bytes.begin(), bytes.end());
  return png;
}

std::vector<uint8_t> SmallPng() {
  Picture p(6, 4);
  p.FillRect({0, 0, 3, 4}, 0xFF204080);
  return p.EncodePng();
}

TEST(PngChunks, DeclaredLengthsMustLieWithinTheBytes) {
  const std::vector<uint8_t> png = SmallPng();
  std::vector<uint8_t> withText = Inserted(png, AFTER_IHDR, Chunk("tEXt", 5, "hello----"));  // 5 + 4 CRC bytes
  std::vector<uint8_t> plain;
  ASSERT_TRUE(CheckPngChunks(png.data(), png.size(), &plain));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool fits;
  } cases[] = {
      {"as written", png, true},
      {"with a small text chunk", withText, true},
      // 1.7 GB of text declared in a file of well under a kilobyte.
      {"huge text chunk", Inserted(png, AFTER_IHDR, Chunk("tEXt", 1700000000, "tiny")), false},
      {"chunk length over 2^31", Inserted(png, AFTER_IHDR, Chunk("zTXt", 0x80000000u, "")), false},
      {"cut before IEND", std::vector<uint8_t>(png.begin(), png.end() - 12), false},
      {"cut inside IEND", std::vector<uint8_t>(png.begin(), png.end() - 3), false},
      {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> essential;
    EXPECT_EQ(CheckPngChunks(c.bytes.data(), c.bytes.size(), &essential), c.fits);
    std::string error;
    EXPECT_EQ(Picture::DecodePng(c.bytes).IsEmpty(), !c.fits);
    EXPECT_EQ(DecodePicture(c.bytes.data(), c.bytes.size(), error).IsEmpty(), !c.fits) << error;
    // Text never reaches the decoder.
    if (c.fits) {
      EXPECT_EQ(essential, plain);
    }
  }
}

TEST(PngChunks, AnIdatLongerThanTheFileIsRefusedBeforeDecoding) {
  // stb_image would grow its buffer to the declared gigabyte before finding the data missing.
  const std::vector<uint8_t> png = SmallPng();
  const std::vector<uint8_t> bytes = Inserted(png, AFTER_IHDR, Chunk("IDAT", 1u << 30, "x"));
  std::string error;
  EXPECT_TRUE(DecodePicture(bytes.data(), bytes.size(), error).IsEmpty());
  EXPECT_EQ(error, "the picture cannot be read: its chunks run past its end");
  EXPECT_TRUE(Picture::DecodePng(bytes).IsEmpty());
}

}  // namespace
}  // namespace tirvo
