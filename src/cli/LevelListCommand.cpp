// `tirvo level list`: every built-in level with its properties, minimal swipes and one minimal path.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/LevelTool.h"
#include "engine/BuiltinLevels.h"
#include "engine/SwipeSolver.h"
#include "codes/LevelRecordJson.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Solves each built-in level and prints it with its fewest swipes and a path, as plain lines or as
// a JSON array. LevelList checks the arguments first, then goes through the table in order,
// printing each level as soon as it is solved. The array brackets and commas are therefore written
// by hand around one JSON object per line.
constexpr const char* HELP =
    "usage: tirvo level list [--json]\n\n"
    "Lists the 120 built-in levels in campaign order with their minimal swipes and one minimal\n"
    "path (letters R D F L U B, one per swipe), found by the swipe solver under the stage's rules.\n"
    "Plain output is one line per level:\n"
    "  N LABEL ROWSxCOLUMNS wW SWIPES PATH [by CREATOR]\n"
    "--json prints one JSON array, one level per line, each object holding \"level\" (N, from 1),\n"
    "the record (\"name\", \"map\", \"start\", \"goal\", \"properties\", and \"creator\" when it has\n"
    "one), then \"swipes\" and \"path\" (null when a level could not be solved).\n";

}  // namespace

// The first argument that is neither help nor --json ends the command before anything is solved or
// printed.
int LevelList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << HELP;
      return 0;
    }
    if (a == "--json") {
      json = true;
      continue;
    }
    err << "tirvo level list: unknown argument '" << Printable(a) << "' (see tirvo level list --help)\n";
    return 2;
  }
  SwipeSolver solver;
  const auto& table = BuiltinLevels();
  if (json) out << "[\n";
  for (size_t i = 0; i < table.size(); ++i) {
    const LevelRecord& record = table[i];
    const auto answer = solver.Solve(record);
    // No answer and an answer without a solution are treated alike: null fields in JSON,
    // "unsolved" in plain output.
    const bool solved = answer && answer->solved;
    if (json) {
      nlohmann::ordered_json j;
      // Numbers start at 1 while the table index starts at 0.
      j["level"] = i + 1;
      // Goes through the shared record writer and back, so the record's fields have the same form
      // here as in the other commands. The ordered type keeps them in the writer's order, after
      // "level" and before "swipes".
      const nlohmann::ordered_json fields = nlohmann::ordered_json::parse(LevelRecordToJson(record));
      for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = *it;
      j["swipes"] = solved ? nlohmann::ordered_json(answer->swipes) : nlohmann::ordered_json(nullptr);
      j["path"] = solved ? nlohmann::ordered_json(answer->path) : nlohmann::ordered_json(nullptr);
      // The comma depends on the place in the table: every line but the last gets one, since JSON
      // allows no trailing comma.
      out << "  " << j.dump() << (i + 1 < table.size() ? ",\n" : "\n");
    } else {
      out << i + 1 << " " << record.name << " " << record.Rows() << "x" << record.Columns() << " w"
          << record.properties.block_w << " " << (solved ? std::to_string(answer->swipes) + " " + answer->path : "unsolved");
      if (record.creator) out << " by " << *record.creator;
      out << "\n";
    }
  }
  if (json) out << "]\n";
  return 0;
}

}  // namespace tirvo::cli
