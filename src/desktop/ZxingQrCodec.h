// QrCodec on zxing-cpp: the encoder for cards, a quick live reader and a still reader that tries harder.
#pragma once

#include "platform/QrCodec.h"

namespace tirvo::desktop {

class ZxingQrCodec final : public QrCodec {
 public:
  // Still pictures larger than this on their long side are first read at about this size:
  // a phone photo's symbol is large enough there, and the pass is many times quicker.
  static constexpr int STILL_PASS_SIDE = 1200;

  QrMatrix Encode(const std::string& text) override;
  std::vector<std::string> ReadLive(const Picture& picture) override;
  std::vector<std::string> ReadStill(const Picture& picture) override;
};

}  // namespace tirvo::desktop
