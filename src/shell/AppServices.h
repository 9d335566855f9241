// The platform services the app shell is given by its backend (real ones on the desktop, doubles in tests).
#pragma once

#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/CameraRoll.h"
#include "platform/Clipboard.h"
#include "platform/KeyValueStore.h"
#include "platform/PlayServices.h"
#include "platform/QrCodec.h"
#include "platform/RandomSource.h"
#include "platform/Sound.h"
#include "platform/WebService.h"

namespace tirvo {

struct AppServices {
  KeyValueStore& store;
  SoundDevice& sound;
  WebService& web;
  Clipboard& clipboard;
  SignInService& signIn;
  GamesService& games;
  RandomSource& random;
  QrCodec& qr;
  CameraRoll& cameraRoll;
  // None: a machine without a camera.
  Camera* camera = nullptr;
  // Where the game is a web page: the page's address that opens a level code. The publish step
  // then shows and copies it in place of the bare code. Empty elsewhere.
  std::function<std::string(const std::string& code)> levelPageAddress = {};
};

}  // namespace tirvo
