// QrCodec on zxing-cpp: the encoder for cards, a quick live reader and a still reader that tries harder.
#pragma once

#include "platform/QrCodec.h"

namespace tirvo::desktop {

class ZxingQrCodec final : public QrCodec {
 public:
  QrMatrix Encode(const std::string& text, QrCorrection correction = QrCorrection::Medium) override;
  std::vector<std::string> ReadLive(const Picture& picture) override;
  std::vector<std::string> ReadStill(const Picture& picture) override;
};

}  // namespace tirvo::desktop
