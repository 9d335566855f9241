// `tirvo level graph LEVEL --json`: every standing place of a level and every roll between them.
#include <cmath>
#include <ostream>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "cli/LevelArgument.h"
#include "cli/LevelTool.h"
#include "engine/BlockGrid.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Prints a level's standing places, and the rolls that join them, as one JSON object. LevelGraph
// loads the level, builds a BlockGrid from it and passes that to GraphJson, which numbers the
// places in a first pass and refers to them by number in a second. The numbers come from the walk
// over rows, columns and each block's own order, not from addresses, so the output does not change
// between runs.
constexpr const char* HELP =
    "usage: tirvo level graph LEVEL [--json]\n\n"
    "Builds the level's blocks and links them as the stage does, and prints the graph of\n"
    "standing places as one JSON object (the only format; --json may be given for clarity):\n"
    "  places       [{id, x, y, steps, base, plane, layer, cx, cy}]\n"
    "               id: index, cells row by row, then in the order the block makes them;\n"
    "               x, y: the cell; steps: the offset from the block centre as letters of\n"
    "               screen steps in the order F B L R U D (\"RRRU\" is 3R + U); base, plane: a\n"
    "               direction letter or \"\" for none; layer: \"back\", \"centre\" or \"front\";\n"
    "               cx, cy: the cube centre in pixels of the unscaled play layer, 3 decimals\n"
    "  faceCentres  [{x, y, face, place}]  the face-centre place of each closed face\n"
    "  borders      [{x, y, dir, plane, place}]  the border place of each arm side\n"
    "  links        [{from, to, move, plane}]  one entry per roll; every roll appears with\n"
    "               its way back (move reversed, same plane)\n"
    "Lists are in id order, then direction order F B L R U D; the same level always prints\n"
    "the same bytes. LEVEL as in `tirvo level --help`. Bad input: one line on stderr, exit 2.\n";

// A direction outside 0 to DIR_NUM - 1 stands for none and gives "".
std::string Letter(int dir) { return dir >= 0 && dir < DIR_NUM ? std::string(1, DirLetter(dir)) : std::string(); }

const char* LayerName(BlockLayer layer) {
  switch (layer) {
    case BlockLayer::Back:
      return "back";
    case BlockLayer::Centre:
      return "centre";
    case BlockLayer::Front:
      return "front";
  }
  // Reached only for a value outside the three named layers.
  return "back";
}

// Rounds to three decimals: 12.34567 becomes 12346 / 1000, which is 12.346.
double Rounded(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  // -0.0004 rounds to negative zero, which compares equal to 0 and is replaced by plain 0.0.
  return r == 0 ? 0.0 : r;  // never "-0.0"
}

nlohmann::ordered_json GraphJson(const BlockGrid& grid) {
  // Keyed by the address of each Connection, so the grid must not be changed or rebuilt while this
  // function runs. The map is only looked up, not walked, so its unordered layout cannot affect
  // the output.
  std::unordered_map<const Connection*, int> ids;
  using Json = nlohmann::ordered_json;
  Json places = Json::array(), faceCentres = Json::array(),
       borders = Json::array(), links = Json::array();
  for (int y = 0; y < grid.Rows(); ++y)
    for (int x = 0; x < grid.Columns(); ++x)
      for (const Connection& c : grid.At(x, y)->Places()) {
        // The size is read before the insert, so ids run 0, 1, 2 and equal the index of the entry
        // in places.
        const int id = static_cast<int>(ids.size());
        ids.emplace(&c, id);
        places.push_back({{"id", id},
                          {"x", x},
                          {"y", y},
                          {"steps", c.StepLetters()},
                          {"base", Letter(c.m_BaseDir)},
                          {"plane", Letter(c.m_PlaneDir)},
                          {"layer", LayerName(c.m_BlockLayer)},
                          {"cx", Rounded(c.m_CenterX)},
                          {"cy", Rounded(c.m_CenterY)}});
      }
  // A separate pass, because a link may lead to a place in a later cell, whose id must exist by
  // then. ids.at throws for a pointer that is not among the numbered places, so a stray link
  // cannot pass unnoticed.
  for (int y = 0; y < grid.Rows(); ++y)
    for (int x = 0; x < grid.Columns(); ++x) {
      // A null pointer in any of these tables means there is no such place or roll, and no entry
      // is written for it.
      const HexBlock& block = *grid.At(x, y);
      for (int d = 0; d < DIR_NUM; ++d)
        if (const Connection* c = block.m_BaseConnection[d])
          faceCentres.push_back({{"x", x}, {"y", y}, {"face", Letter(d)}, {"place", ids.at(c)}});
      // The direction runs in the outer loop and the plane in the inner one; the links below are
      // ordered the same way, by move and then plane. Swapping the loops would change the printed
      // bytes.
      for (int d = 0; d < DIR_NUM; ++d)
        for (int p = 0; p < DIR_NUM; ++p)
          if (const Connection* c = block.m_EdgeConnection[d][p])
            borders.push_back({{"x", x}, {"y", y}, {"dir", Letter(d)}, {"plane", Letter(p)}, {"place", ids.at(c)}});
      for (const Connection& c : block.Places())
        for (int m = 0; m < DIR_NUM; ++m)
          for (int p = 0; p < DIR_NUM; ++p)
            if (const Connection* to = c.m_Link[m][p])
              links.push_back({{"from", ids.at(&c)}, {"to", ids.at(to)}, {"move", Letter(m)}, {"plane", Letter(p)}});
    }
  return {{"places", places}, {"faceCentres", faceCentres}, {"borders", borders}, {"links", links}};
}

}  // namespace

int LevelGraph(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string level;
  int levels = 0;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << HELP;
      return 0;
    }
    if (a == "--json") continue;
    // Only a double dash marks an option, so an argument such as "-x" is taken as a LEVEL.
    if (a.starts_with("--")) {
      err << "tirvo level graph: unknown option '" << Printable(a) << "' (see tirvo level graph --help)\n";
      return 2;
    }
    // Keeps the last one seen, but the count decides: anything other than exactly one LEVEL is
    // refused before loading.
    level = a;
    ++levels;
  }
  if (levels != 1) {
    err << "tirvo level graph: expected one LEVEL (see tirvo level graph --help)\n";
    return 2;
  }
  LevelRecord record;
  std::string error;
  if (!LoadLevelArgument(level, record, error)) {
    err << "tirvo level graph: " << error << "\n";
    return 2;
  }
  BlockGrid grid;
  grid.Build(record, nullptr, nullptr);
  out << GraphJson(grid).dump() << "\n";
  return 0;
}

}  // namespace tirvo::cli
