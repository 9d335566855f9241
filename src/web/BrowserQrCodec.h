// QR symbols in the browser: written by the qrcode-generator library packed into the page, read
// by the browser's own BarcodeDetector where it has one.
#pragma once

#include <string>
#include <vector>

#include "platform/QrCodec.h"

namespace tirvo::web {

class BrowserQrCodec final : public QrCodec {
 public:
  QrMatrix Encode(const std::string& text, QrCorrection correction = QrCorrection::Medium) override;
  // Without a BarcodeDetector (desktop Chromium on Linux, Firefox) nothing is read.
  std::vector<std::string> ReadLive(const Picture& picture) override;
  std::vector<std::string> ReadStill(const Picture& picture) override;
};

}  // namespace tirvo::web
