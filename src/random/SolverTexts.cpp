// Plane text ids, cross networks and arrival texts shared by the solver's search and its helpers.
#include "random/SolverTexts.h"

#include "engine/BlockCodes.h"
#include "engine/Direction.h"

namespace tirvo::solver {
namespace {

// One way of resting in a cross: every place listed in a row leads to that row's text. "FLBLLU"
// reads as side F plane L, side B plane L, side L plane U.
struct NetworkRow {
  const char* text;
  const char* places;  // (side, plane) letter pairs, in exit order
};

// Six networks for each cross code 64..69.
constexpr NetworkRow CROSS_ROWS[6][6] = {
    {{"FBxU", "FUBU"}, {"xLU", "FLBLLU"}, {"xRU", "FRBRRU"}, {"xFD", "LFRFFD"}, {"xBD", "LBRBBD"}, {"LRxD", "LDRD"}},
    {{"FBxR", "FRBR"}, {"xDR", "FDBDDR"}, {"xRU", "FUBUUR"}, {"xFL", "UFDFFL"}, {"xBL", "UBDBBL"}, {"UDxL", "ULDL"}},
    {{"LRxU", "LURU"}, {"xBU", "LBRBBU"}, {"xFU", "LFRFFU"}, {"xDR", "FRBRRD"}, {"xLD", "FLBLLD"}, {"FBxD", "FDBD"}},
    {{"LRxF", "LFRF"}, {"xFD", "LDRDDF"}, {"xFU", "LURUUF"}, {"xBR", "URDRRB"}, {"xBL", "ULDLLB"}, {"UDxB", "UBDB"}},
    {{"UDxR", "URDR"}, {"xBR", "UBDBBR"}, {"xFR", "UFDFFR"}, {"xLU", "FUBUUL"}, {"xLD", "FDBDDL"}, {"FBxL", "FLBL"}},
    {{"UDxF", "UFDF"}, {"xFL", "ULDLLF"}, {"xFR", "URDRRF"}, {"xBU", "LURUUB"}, {"xBD", "LDRDDB"}, {"LRxB", "LBRB"}},
};

// Bar axes of each cross code, as one direction of each bar.
constexpr int CROSS_BARS[6][2] = {{DIR_F, DIR_L}, {DIR_F, DIR_U}, {DIR_L, DIR_F},
                                  {DIR_L, DIR_U}, {DIR_U, DIR_F}, {DIR_U, DIR_L}};

int DirOf(char letter) { return DirFromLetter(std::string_view(&letter, 1)); }
// Opposite directions are neighbouring numbers (0 and 1, 2 and 3, 4 and 5), so dropping the lowest
// bit leaves the axis.
bool SameAxis(int a, int b) { return (a >> 1) == (b >> 1); }

struct Tables {
  std::vector<PlaneText> texts;
  std::array<std::array<int, DIR_NUM>, DIR_NUM> corner{};
  std::array<std::vector<CrossNetwork>, 6> cross;
  std::vector<std::array<std::vector<int>, DIR_NUM + 1>> matches;
  std::vector<CrossNetwork> none;

  int Find(std::string_view t) const {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].text == t) return static_cast<int>(i);
    return TEXT_NONE;
  }
  // A text that is already known keeps its id. "xRU", for example, stands in the rows of both 64
  // and 65 but gets one id.
  int Add(std::string t, TextForm form) {
    int id = Find(t);
    if (id != TEXT_NONE) return id;
    texts.push_back({std::move(t), form});
    return static_cast<int>(texts.size()) - 1;
  }

  Tables() {
    // The faces must be added first, so that a face's text id equals its direction number;
    // ArrivalText relies on this when it returns a plane as an id.
    for (int d = 0; d < DIR_NUM; ++d) texts.push_back({std::string(1, DirLetter(d)), TextForm::Face});
    for (auto& row : corner) row.fill(TEXT_NONE);
    // The plane letter comes first and the side letter second. Pairs on one axis form no corner
    // and stay TEXT_NONE.
    for (int p = 0; p < DIR_NUM; ++p)
      for (int s = 0; s < DIR_NUM; ++s)
        if (!SameAxis(p, s)) corner[p][s] = Add(std::string{DirLetter(p), DirLetter(s)}, TextForm::Corner);
    for (int c = 0; c < 6; ++c)
      for (const NetworkRow& row : CROSS_ROWS[c]) {
        std::string t = row.text;
        CrossNetwork net{};
        net.text = Add(t, t[0] == 'x' ? TextForm::Junction : TextForm::Through);
        std::string_view pl = row.places;
        net.count = static_cast<int>(pl.size() / 2);
        for (int i = 0; i < net.count; ++i) net.places[i] = {DirOf(pl[2 * i]), DirOf(pl[2 * i + 1])};
        cross[c].push_back(net);
      }
    // Sized only now, when all texts are in, because the rows are indexed by text id.
    matches.resize(texts.size());
    for (std::size_t t = 0; t < texts.size(); ++t)
      for (int m = 0; m <= DIR_NUM; ++m) {
        // Lists the texts that are a prefix of this text plus the move's letter: "F" with move R
        // gives "FR", matched by "F" and "FR". The last column uses "x" in place of a direction.
        const std::string seg = texts[t].text + (m < DIR_NUM ? DirLetter(m) : 'x');
        for (std::size_t k = 0; k < texts.size(); ++k)
          if (seg.starts_with(texts[k].text)) matches[t][m].push_back(static_cast<int>(k));
      }
  }
};

const Tables& T() {
  // Built on first use and constant afterwards, so the references handed out below stay valid.
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<PlaneText>& PlaneTexts() { return T().texts; }
int TextCount() { return static_cast<int>(T().texts.size()); }
int TextId(std::string_view text) { return T().Find(text); }

const std::vector<CrossNetwork>& CrossNetworks(unsigned code) {
  return IsCrossCode(code) ? T().cross[code - xFB_LR] : T().none;
}

bool HasArm(unsigned code, int dir) {
  if (dir < 0 || dir >= DIR_NUM) return false;
  if (IsOrdinaryBlock(code)) return (code & DIR_FLAG[dir]) != 0;
  if (IsCrossCode(code)) {
    // Each bar is stored as one direction and SameAxis adds the opposite one: code 64 lists F and
    // L, so it has arms F, B, L and R.
    const int* bars = CROSS_BARS[code - xFB_LR];
    return SameAxis(dir, bars[0]) || SameAxis(dir, bars[1]);
  }
  return false;
}

// A cross looks up the network holding this side and plane. An ordinary block gives a corner if it
// has an arm towards the plane, else the bare face: for F + B, side U on plane F gives "FU", and
// plane U gives "U".
int ArrivalText(unsigned code, int side, int plane) {
  if (IsCrossCode(code)) {
    for (const CrossNetwork& net : CrossNetworks(code))
      for (int i = 0; i < net.count; ++i)
        if (net.places[i].side == side && net.places[i].plane == plane) return net.text;
    return TEXT_NONE;
  }
  if (HasArm(code, plane)) return T().corner[plane][side];
  return plane;
}

const std::vector<int>& SegmentMatches(int text, int move) {
  // A move outside the six directions falls into the "x" column. The text id is used as an index
  // directly, so it must be below TextCount() and not TEXT_NONE.
  return T().matches[text][move >= 0 && move < DIR_NUM ? move : DIR_NUM];
}

}  // namespace tirvo::solver
