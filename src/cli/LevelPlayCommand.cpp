// `tirvo level play LEVEL --swipes LETTERS`: replays swipes on the real stage, headless.
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/LevelArgument.h"
#include "cli/LevelTool.h"
#include "engine/HeadlessStage.h"
#include "engine/LevelValidation.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Replays a string of swipe letters on a stage without a display and reports what happened as
// JSON. LevelPlay checks the letters and the level, then Replay builds the stage, queues the
// letters and steps it frame by frame. It learns of each new letter by watching the stage's step
// counter change, and takes rolls, run starts and completions from the recording host. The stage
// runs on a clock that Replay moves, not on real time.
constexpr const char* HELP =
    "usage: tirvo level play LEVEL --swipes LETTERS [--json]\n\n"
    "Builds LEVEL on the real stage with nothing drawn, starts its frame loop and replays\n"
    "LETTERS as the solution replay does: one letter (R D F L U B) per swipe, the next one\n"
    "issued when the cube's run has ended. Stops when the level is solved, when the replay\n"
    "stalls (a letter that leads nowhere, or no letters left) or after 100000 frames, and\n"
    "prints one JSON object (the only format; --json may be given for clarity):\n"
    "  runs           [{letter, rolls, rest: {x, y, steps, base, plane}, lolo}]  one entry per\n"
    "                 letter issued, in order: the rolls of its run, the place the cube rested\n"
    "                 on afterwards (its cell, its offset from the block centre as step letters\n"
    "                 in the order F B L R U D, base and plane letters or \"\") and the case\n"
    "                 number of the last roll begun (-1 before any)\n"
    "  solved         true when the stage reported the level completed\n"
    "  frames         display frames the stage's loop ran\n"
    "  stepSounds     rolls ended, over the whole replay\n"
    "  startStopMove  the run starts (true) and ends (false) the stage reported, in order\n"
    "The same input always prints the same bytes. LEVEL as in `tirvo level --help`.\n"
    "Bad input: one line on stderr, exit 2.\n";

// Bounds a replay that neither solves the level nor stalls. The help text gives the same number.
constexpr int FRAME_CAP = 100000;
// Also spelled out in the help and in the error message for a wrong letter.
constexpr const char* SWIPE_LETTERS = "RDFLUB";

using Json = nlohmann::ordered_json;

std::string Letter(int dir) { return dir >= 0 && dir < DIR_NUM ? std::string(1, DirLetter(dir)) : std::string(); }

// Gives JSON null when there is no place, or when the place belongs to no cell.
Json RestJson(const Connection* place) {
  if (!place || !place->m_HexMap) return nullptr;
  return {{"x", place->m_HexMap->posX},
          {"y", place->m_HexMap->posY},
          {"steps", place->StepLetters()},
          {"base", Letter(place->m_BaseDir)},
          {"plane", Letter(place->m_PlaneDir)}};
}

Json Replay(const LevelRecord& record, const std::string& swipes) {
  HeadlessStage run;
  run.Build(PuzzleStage::MODE_SHARED, &record);
  PuzzleStage& stage = run.Stage();
  RecordingHost& host = run.Host();
  stage.animateSolution(swipes);
  // Follows the queued letters and comes before the loop below, which asks whether the stage is
  // running before its first frame; a stage not yet running there would give a replay of 0 frames.
  stage.showButtons();

  Json runs = Json::array();
  std::optional<Json> current;
  // The host counts rolls over the whole replay, so a run's share is a difference: a count of 5
  // when its letter went out and 8 when it closed gives 3 rolls.
  int rollsAtIssue = 0;
  int issued = -1;
  // Finishes the open run from the cube's present state, so it must be called before the next
  // letter's data is stored. With no run open it does nothing, which makes an extra call harmless.
  auto close = [&] {
    if (!current) return;
    (*current)["rolls"] = host.stepSounds - rollsAtIssue;
    (*current)["rest"] = RestJson(run.Cube().m_Connection_Next);
    (*current)["lolo"] = run.Cube().lolo;
    runs.push_back(*current);
    current.reset();
  };

  int frames = 0;
  // Ends when the stage stops its own loop, when the cap is reached, or through the stall check at
  // the bottom.
  while (frames < FRAME_CAP && stage.FrameLoopRunning()) {
    run.Frame();
    ++frames;
    // issued starts at -1, so the first letter, at step 0, counts as a change too.
    if (stage.animateStep != issued) {
      // A new letter went out at the end of this frame: the run before it is over.
      close();
      issued = stage.animateStep;
      // The step may move past the last letter. The run before it is closed then, but no new one
      // is opened.
      if (issued < static_cast<int>(swipes.size())) {
        current = Json{{"letter", std::string(1, swipes[static_cast<size_t>(issued)])}};
        rollsAtIssue = host.stepSounds;
      }
    }
    const Player& cube = run.Cube();
    // The cube has stalled when it takes no command, is not rolling, has no target and is not
    // moving. Nothing is left that would bring on another letter, so waiting would only use up
    // frames.
    const bool stalled = !cube.commandable && !cube.Rolling() && cube.Target() < 0 && !cube.moving;
    if (stalled && stage.animateStep == issued) break;
  }
  // The last run has no later letter to close it. If the step went past the end, it is closed
  // already and this adds nothing.
  close();
  // Completion is reported a moment after the loop stops.
  if (!stage.FrameLoopRunning()) run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS);

  Json moves = Json::array();
  for (bool m : host.startStopMoves) moves.push_back(m);
  // Built after the clock was moved on, since a completion recorded during that time decides
  // "solved".
  return {{"runs", runs},
          {"solved", !host.completions.empty()},
          {"frames", frames},
          {"stepSounds", host.stepSounds},
          {"startStopMove", moves}};
}

}  // namespace

int LevelPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string level;
  std::optional<std::string> swipes;
  int levels = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << HELP;
      return 0;
    }
    if (a == "--json") continue;
    if (a == "--swipes") {
      if (i + 1 >= args.size()) {
        err << "tirvo level play: --swipes needs LETTERS (see tirvo level play --help)\n";
        return 2;
      }
      swipes = args[++i];
      continue;
    }
    if (a.starts_with("--")) {
      err << "tirvo level play: unknown option '" << Printable(a) << "' (see tirvo level play --help)\n";
      return 2;
    }
    level = a;
    ++levels;
  }
  if (levels != 1) {
    err << "tirvo level play: expected one LEVEL (see tirvo level play --help)\n";
    return 2;
  }
  if (!swipes) {
    err << "tirvo level play: --swipes LETTERS is required (see tirvo level play --help)\n";
    return 2;
  }
  // An empty string has no wrong letter and passes; the replay then has no runs to list.
  const size_t bad = swipes->find_first_not_of(SWIPE_LETTERS);
  if (bad != std::string::npos) {
    err << "tirvo level play: swipe letters are R D F L U B, not '" << Printable(std::string(1, (*swipes)[bad])) << "'\n";
    return 2;
  }
  LevelRecord record;
  std::string error;
  if (!LoadLevelArgument(level, record, error)) {
    err << "tirvo level play: " << error << "\n";
    return 2;
  }
  // Asked before the stage is built, so a level that cannot be played gives a reason instead of a
  // replay.
  if (std::optional<std::string> reason = RefusalReason(record)) {
    err << "tirvo level play: " << *reason << "\n";
    return 2;
  }
  out << Replay(record, *swipes).dump() << "\n";
  return 0;
}

}  // namespace tirvo::cli
