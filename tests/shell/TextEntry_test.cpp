// Typing through the whole shell: the editing keys and paste reach a focused field, the typing keys reach nothing else.
#include "shell/ShellFixture.h"

#include "engine/BuiltinLevels.h"
#include "engine/Direction.h"
#include "engine/SwipeSolver.h"
#include "platform/TextField.h"

namespace tirvo::testing {
namespace {

// Drives the fixture's shell with text input and key presses, and checks where each one lands.
// Both tests put an editable field on the overlay layer and compare behaviour with the field
// focused and with focus cleared. Input goes through the shell, so its routing is tested along
// with the field's own editing.
class TextEntry : public ShellFixture {
 protected:
  TextFieldPtr AddField() {
    auto field = std::make_shared<TextField>("", TextStyle{}, 200);
    field->SetEditable(true);
    // TapNamed looks the field up by this name, so the two strings must match.
    field->SetName("entryTxt");
    shell->OverlayLayer().AddChild(field);
    return field;
  }
  Stage& GetStage() { return shell->GetRuntime().GetStage(); }
};

TEST_F(TextEntry, EditingKeysAndPasteGoToTheFocusedFieldOnly) {
  StartToMenu();
  auto field = AddField();
  std::vector<int> heard;
  GetStage().OnKeyDown([&](KeyEvent& e) { heard.push_back(e.code); });
  int submits = 0;
  field->On(EventType::Submit, [&](PointerEvent&) { ++submits; });

  shell->TextInput("lost");  // no focus yet
  EXPECT_FALSE(shell->WantsTextInput());
  TapNamed("entryTxt");
  ASSERT_TRUE(shell->WantsTextInput());
  clipboard.SetText("\xC3\xA9t\xC3\xA9\n");
  // DirL, Digit1 and Space must add nothing, since characters arrive through TextInput. The rest
  // edit "q1 ": Paste gives "q1 été", Left and Backspace remove the "t", Home and Delete remove
  // the "q", and End puts the caret last for the "!".
  const AppKey keys[] = {AppKey::DirL, AppKey::Digit1, AppKey::Space, AppKey::Paste, AppKey::Left,
                         AppKey::Backspace, AppKey::Home, AppKey::Delete, AppKey::Enter, AppKey::End};
  shell->TextInput("q1 ");
  for (AppKey key : keys) shell->KeyDown(key);
  shell->TextInput("!");
  EXPECT_EQ(field->Text(), "1 \xC3\xA9\xC3\xA9!");  // pasted at the caret, the line break dropped
  EXPECT_EQ(submits, 1);
  EXPECT_TRUE(heard.empty()) << "a key reached the listeners while typing";

  shell->KeyDown(AppKey::Tab);  // not an editing key: the screen still hears it
  EXPECT_EQ(heard, std::vector<int>{static_cast<int>(AppKey::Tab)});

  GetStage().SetFocus(nullptr);
  EXPECT_FALSE(shell->WantsTextInput());
  shell->TextInput("z");
  shell->KeyDown(AppKey::DirL);
  // The clipboard still holds text, so an unchanged field shows the paste was not delivered to it.
  shell->KeyDown(AppKey::Paste);
  EXPECT_EQ(field->Text(), "1 \xC3\xA9\xC3\xA9!");
  EXPECT_EQ(heard, (std::vector<int>{static_cast<int>(AppKey::Tab), static_cast<int>(AppKey::DirL),
                                     static_cast<int>(AppKey::Paste)}));
}

TEST_F(TextEntry, HexKeysTypeInsteadOfRollingTheCubeWhileAFieldHasTheFocus) {
  StartToMenu();
  // Must stay the same index as the level solved below, or the key may not be a legal first move.
  shell->selectedLevel = 0;
  shell->MoveTo(ScreenId::Campaign);
  for (int i = 0; i < 300 && !shell->sw->FrameLoopRunning(); ++i) Advance(FRAME_MS);
  ASSERT_TRUE(shell->sw->FrameLoopRunning());
  auto solution = SwipeSolver().Solve(BuiltinLevels().at(0));
  ASSERT_TRUE(solution && !solution->path.empty());
  // Relies on the direction keys following DirF in the order of the numbers DirFromLetter returns.
  const auto key = static_cast<AppKey>(static_cast<int>(AppKey::DirF) + DirFromLetter(solution->path.substr(0, 1)));
  auto field = AddField();
  const Point rest = shell->sw->CubeStagePosition();

  GetStage().SetFocus(field.get());
  shell->KeyDown(key);
  Advance(1000);
  EXPECT_EQ(shell->sw->CubeStagePosition().x, rest.x);
  EXPECT_EQ(shell->sw->CubeStagePosition().y, rest.y);

  GetStage().SetFocus(nullptr);
  // Proves the key does roll the cube here, so the stillness above came from the focus.
  shell->KeyDown(key);
  Advance(1000);
  const Point moved = shell->sw->CubeStagePosition();
  EXPECT_TRUE(moved.x != rest.x || moved.y != rest.y) << "the same key rolls once the field lets go";
}

}  // namespace
}  // namespace tirvo::testing
