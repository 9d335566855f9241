// The hex keys and back keys of the desktop keyboard and mouse.
#include "desktop/KeyMap.h"

#include <gtest/gtest.h>

#include "engine/Direction.h"

namespace tirvo::desktop {
namespace {

// Checks how SDL scancodes, modifier masks and mouse buttons become app keys. A lookup gives an
// optional AppKey, empty when the input means nothing, and AppKeyDir then turns a hex key into its
// direction. The tests walk both hex blocks, then the back keys, then editing keys and chords,
// where AppKeyDir must answer -1. They are plain calls on constants, so no window or SDL start-up
// comes first.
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
      // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it
      // is empty.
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
  // Z and keypad 5 lie right beside the hex keys, so a mapping that reached one key too far would
  // show here.
  EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_Z));
  EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_KP_5));
  EXPECT_FALSE(KeyFromMouseButton(SDL_BUTTON_LEFT));
}

TEST(KeyMap, EditingKeysAndChords) {
  struct Case {
    SDL_Scancode code;
    Uint16 modifiers;
    // nullopt means that the combination must give no key.
    std::optional<AppKey> key;
  };
  // A modifier can change a key, silence it or make no difference: Shift turns Tab into ShiftTab,
  // Ctrl takes the direction away from W, and Escape stays Back with Ctrl held. Z and V mean
  // something only as chords, and the digits stop at 3.
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, KMOD_NONE, AppKey::Enter},      {SDL_SCANCODE_KP_ENTER, KMOD_NONE, AppKey::Enter},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, AppKey::Backspace}, {SDL_SCANCODE_DELETE, KMOD_NONE, AppKey::Delete},
      {SDL_SCANCODE_TAB, KMOD_NONE, AppKey::Tab},           {SDL_SCANCODE_TAB, KMOD_LSHIFT, AppKey::ShiftTab},
      {SDL_SCANCODE_LEFT, KMOD_NONE, AppKey::Left},         {SDL_SCANCODE_RIGHT, KMOD_NONE, AppKey::Right},
      {SDL_SCANCODE_UP, KMOD_NONE, AppKey::Up},             {SDL_SCANCODE_DOWN, KMOD_NONE, AppKey::Down},
      {SDL_SCANCODE_HOME, KMOD_NONE, AppKey::Home},         {SDL_SCANCODE_END, KMOD_NONE, AppKey::End},
      {SDL_SCANCODE_SPACE, KMOD_NONE, AppKey::Space},       {SDL_SCANCODE_1, KMOD_NONE, AppKey::Digit1},
      {SDL_SCANCODE_2, KMOD_NONE, AppKey::Digit2},          {SDL_SCANCODE_3, KMOD_NONE, AppKey::Digit3},
      {SDL_SCANCODE_Z, KMOD_LCTRL, AppKey::Undo},           {SDL_SCANCODE_V, KMOD_RCTRL, AppKey::Paste},
      {SDL_SCANCODE_V, KMOD_LGUI, AppKey::Paste},           {SDL_SCANCODE_ESCAPE, KMOD_LCTRL, AppKey::Back},
      {SDL_SCANCODE_W, KMOD_LCTRL, std::nullopt},           {SDL_SCANCODE_Z, KMOD_NONE, std::nullopt},
      {SDL_SCANCODE_V, KMOD_NONE, std::nullopt},            {SDL_SCANCODE_4, KMOD_NONE, std::nullopt},
  };
  for (const Case& c : cases) {
    // Both sides are optionals, so an expected nullopt matches only an empty result.
    EXPECT_EQ(KeyFromScancode(c.code, c.modifiers), c.key) << SDL_GetScancodeName(c.code) << " " << c.modifiers;
    // Guards the dereference for the cases without a key. None of the keys listed here may pass
    // for a hex direction.
    if (c.key) {
      EXPECT_EQ(AppKeyDir(*c.key), -1);
    }
  }
  // Tells whether a held key acts again on auto-repeat: Backspace goes on deleting, while Enter
  // acts once per press.
  EXPECT_TRUE(KeyRepeats(AppKey::Backspace));
  EXPECT_FALSE(KeyRepeats(AppKey::Enter));
  EXPECT_FALSE(KeyRepeats(AppKey::DirU));  // a held hex key is one swipe
}

}  // namespace
}  // namespace tirvo::desktop
