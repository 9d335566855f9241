// QR symbols in the browser: written by the qrcode-generator library and read by jsQR, both packed
// into the page and both synchronous, as the game's codec is asked to be (the browser's own
// BarcodeDetector answers only later). jsQR reads one symbol a call; a still picture is read
// again for the others, which come back in reading order (left to right, then down).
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
