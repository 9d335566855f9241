// QR symbols in the browser: written by the qrcode-generator library packed into the page. None
// is read yet: the browser's BarcodeDetector answers only later, and this build has no camera or
// gallery that would hand it a picture.
#pragma once

#include <string>
#include <vector>

#include "platform/QrCodec.h"

namespace tirvo::web {

class BrowserQrCodec final : public QrCodec {
 public:
  QrMatrix Encode(const std::string& text, QrCorrection correction = QrCorrection::Medium) override;
  std::vector<std::string> ReadLive(const Picture& picture) override;
  std::vector<std::string> ReadStill(const Picture& picture) override;
};

}  // namespace tirvo::web
