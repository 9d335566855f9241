// Small level records shared by the sharing tests.
#pragma once

#include "engine/BlockCodes.h"
#include "engine/LevelRecord.h"

namespace tirvo::test {

// The made-up board of the code format's worked example: 14R21F4C4z8^10!abc with name "abc".
inline LevelRecord ExampleRecord() {
  LevelRecord r = EmptyEditorRecord();
  r.start = {1, 4, "R"};
  r.goal = {2, 1, "F"};
  r.map[1][2] = 10;
  r.map[2][2] = xFB_UD;
  r.map[4][1] = 37;
  return r;
}
inline constexpr const char* EXAMPLE_TEXT = "14R21F4C4z8^10!abc";

}  // namespace tirvo::test
