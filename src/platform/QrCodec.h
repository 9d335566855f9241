// QR codes the game asks of its platform: the symbol of a text, and the texts a picture holds.
// Reading is synchronous and cheap enough for a display frame (live) or one handler (still).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace tirvo {

// A QR symbol as its square grid of modules, without any quiet zone.
struct QrMatrix {
  int size = 0;               // modules a side; 0 when the text could not be encoded
  std::vector<uint8_t> dark;  // size * size, row by row; 1 = a dark module
  bool Empty() const { return size == 0; }
  bool Dark(int x, int y) const { return dark[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] != 0; }
};

// Error correction: Low recovers about 7 % of the symbol, Medium about 15 % at a larger size.
enum class QrCorrection { Low, Medium };

class QrCodec {
 public:
  virtual ~QrCodec() = default;
  // The symbol of text (UTF-8, byte mode); an empty matrix when text is too long for any version.
  virtual QrMatrix Encode(const std::string& text, QrCorrection correction = QrCorrection::Medium) = 0;
  // One quick pass over a camera picture, fit for every display frame; the texts found, first first.
  virtual std::vector<std::string> ReadLive(const Picture& picture) = 0;
  // A chosen picture or photo: tries harder (rotations, inverted, a downscaled pass for large
  // photos) and returns the texts of the symbols it reads, first first; none when it reads none.
  virtual std::vector<std::string> ReadStill(const Picture& picture) = 0;
};

// Test double: encodes a fixed pattern derived from the text (not a readable symbol) and
// answers every read with the texts the test sets.
class ScriptedQrCodec final : public QrCodec {
 public:
  static constexpr int SIZE = 21;

  QrMatrix Encode(const std::string& text, QrCorrection correction = QrCorrection::Medium) override {
    encoded.push_back(text);
    QrMatrix m;
    m.size = SIZE + (correction == QrCorrection::Medium ? 4 : 0);
    m.dark.resize(static_cast<size_t>(m.size * m.size));
    uint32_t h = 2166136261u;  // FNV-1a over the text, so different texts draw differently
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    for (size_t i = 0; i < m.dark.size(); ++i) {
      h = h * 1103515245u + 12345u;
      m.dark[i] = (h >> 16) & 1u;
    }
    return m;
  }
  std::vector<std::string> ReadLive(const Picture&) override {
    ++liveReads;
    return answer;
  }
  std::vector<std::string> ReadStill(const Picture&) override {
    ++stillReads;
    return answer;
  }

  std::vector<std::string> answer;   // what every read returns
  std::vector<std::string> encoded;  // every text encoded, in order
  int liveReads = 0;
  int stillReads = 0;
};

}  // namespace tirvo
