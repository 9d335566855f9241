// The hex keys and back keys of the desktop keyboard and mouse.
#include "desktop/KeyMap.h"

#include <gtest/gtest.h>

#include "engine/Direction.h"

namespace tirvo::desktop {
namespace {

TEST(KeyMap, BothHexBlocksGiveTheSixDirections) {
  struct Case {
    SDL_Scancode letter, numpad;
    int dir;
  };
  const Case cases[] = {
      {SDL_SCANCODE_Q, SDL_SCANCODE_KP_7, DIR_L}, {SDL_SCANCODE_W, SDL_SCANCODE_KP_8, DIR_U},
      {SDL_SCANCODE_E, SDL_SCANCODE_KP_9, DIR_B}, {SDL_SCANCODE_A, SDL_SCANCODE_KP_1, DIR_F},
      {SDL_SCANCODE_S, SDL_SCANCODE_KP_2, DIR_D}, {SDL_SCANCODE_D, SDL_SCANCODE_KP_3, DIR_R},
  };
  for (const Case& c : cases) {
    for (SDL_Scancode code : {c.letter, c.numpad}) {
      auto key = KeyFromScancode(code);
      ASSERT_TRUE(key) << SDL_GetScancodeName(code);
      EXPECT_EQ(AppKeyDir(*key), c.dir) << SDL_GetScancodeName(code);
    }
  }
}

TEST(KeyMap, BackKeysAndKeysThatMeanNothing) {
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_ESCAPE), AppKey::Back);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_AC_BACK), AppKey::Back);
  EXPECT_EQ(KeyFromMouseButton(SDL_BUTTON_X1), AppKey::Back);
  EXPECT_EQ(AppKeyDir(AppKey::Back), -1);
  EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_Z));
  EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_KP_5));
  EXPECT_FALSE(KeyFromMouseButton(SDL_BUTTON_LEFT));
}

}  // namespace
}  // namespace tirvo::desktop
