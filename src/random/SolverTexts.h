// Plane texts of the path solver as small ids, the cross blocks' networks, and the moves between cells.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tirvo::solver {

// Ids 0..5 are the face texts, by direction value; corners, junctions and through texts follow.
inline constexpr int TEXT_NONE = -1;
inline constexpr int FACE_TEXTS = 6;

enum class TextForm { Face, Corner, Junction, Through };

struct PlaneText {
  std::string text;
  TextForm form;
};

// Every plane text the search can hold, by id.
const std::vector<PlaneText>& PlaneTexts();
int TextCount();
// Id of a text, TEXT_NONE for anything else.
int TextId(std::string_view text);

// The border places of one cross network, as (side, plane) directions, in exit order.
struct BorderPlace {
  int side;
  int plane;
};
struct CrossNetwork {
  int text;  // id
  int count;
  std::array<BorderPlace, 3> places;
};
// The six networks of a cross code (64..69); empty for any other code.
const std::vector<CrossNetwork>& CrossNetworks(unsigned code);

// True when the block has an arm (or a bar end) in direction dir.
bool HasArm(unsigned code, int dir);

// Text in which a move arrives on the block through side on plane: the cross network holding
// (side, plane), the corner plane+side where the block's face plane is open, else the face plane.
// TEXT_NONE on a cross without that border place.
int ArrivalText(unsigned code, int side, int plane);

// Ids of the texts that are a prefix of text + move letter: what a plain search for "row, column,
// text" finds in a path segment "row, column, text, move, _" of that cell. Digits only stand at the
// start of a segment and no text holds "_", so a match can start nowhere else and cannot run past
// the move letter. move is a direction, or DIR_NONE for the start segment's "x".
const std::vector<int>& SegmentMatches(int text, int move);

}  // namespace tirvo::solver
