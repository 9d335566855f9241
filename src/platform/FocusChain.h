// The keyboard's way over a display tree: what can take the key focus, in what order, and what lies nearest in a direction.
#pragma once

#include <vector>

#include "platform/DisplayObject.h"

namespace tirvo {

// Bounds of the object and its visible descendants, in stage coordinates.
Rect StageBounds(const DisplayObject& object);

// Whether the object can take the key focus as it stands: an enabled button that answers taps
// (it or an ancestor listens for them) or an editable text field, on a tree where it shows
// (visible and not faded out all the way up) and the pointer could reach it.
bool TakesKeyFocus(const DisplayObject& object);

// The objects under `scope` that take the key focus and lie at least partly inside `view`
// (stage coordinates), or anywhere inside one of `scrolled` (a scroll view's content, which
// brings a focused part into view itself), in reading order: rows top to bottom, each row left
// to right. An object whose middle lies within the first one's height joins its row.
std::vector<DisplayObject*> CollectFocusChain(const DisplayObject& scope, const Rect& view,
                                              const std::vector<const DisplayObject*>& scrolled);

enum class FocusStep { Left, Right, Up, Down };

// The index of the rectangle nearest to rects[from] in that direction: among those whose middle
// lies beyond rects[from]'s middle that way, the least distance along it, with a sideways
// offset counting double. -1 when none lies that way.
int NearestInDirection(const std::vector<Rect>& rects, int from, FocusStep step);

}  // namespace tirvo
