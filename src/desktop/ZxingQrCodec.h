// QrCodec on zxing-cpp: the encoder for cards, a quick live reader and a still reader that tries harder.
#pragma once

#include "platform/QrCodec.h"

namespace tirvo::desktop {

class ZxingQrCodec final : public QrCodec {
 public:
  // Still pictures larger than this on their long side are first read at about this size.
  static constexpr int STILL_PASS_SIDE = 1200;

  QrMatrix Encode(const std::string& text, QrCorrection correction = QrCorrection::Medium) override;
  std::vector<std::string> ReadLive(const Picture& picture) override;
  std::vector<std::string> ReadStill(const Picture& picture) override;
};

}  // namespace tirvo::desktop
