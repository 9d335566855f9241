// FocusChain: the walk that finds the focusable objects, their reading order and the spatial step.
#include "platform/FocusChain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/Container.h"
#include "platform/TextField.h"

namespace tirvo {

// Builds the keyboard's path through a display tree in stage coordinates. CollectFocusChain walks
// down from a scope, keeps the objects that TakesKeyFocus accepts and that are in view or in
// scrolled content, then sorts them into rows. NearestInDirection works on plain rectangles and
// picks a neighbour by comparing their middles. Nothing is cached, so each call reflects the tree
// as it stands.
Rect StageBounds(const DisplayObject& object) { return object.LocalBounds().Transformed(object.StageMatrix()); }

namespace {

Point Middle(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool AnswersTaps(const DisplayObject& object) {
  for (const DisplayObject* o = &object; o; o = o->Parent())
    if (o->HasListener(EventType::Tap)) return true;
  return false;
}

}  // namespace

bool TakesKeyFocus(const DisplayObject& object) {
  if (const auto* button = dynamic_cast<const Button*>(&object)) {
    if (!button->Enabled() || !AnswersTaps(object)) return false;
  } else if (const auto* field = dynamic_cast<const TextField*>(&object)) {
    if (!field->Editable()) return false;
  } else {
    return false;
  }
  if (!object.MouseEnabled()) return false;
  for (const DisplayObject* o = &object; o; o = o->Parent()) {
    if (!o->Visible() || o->Alpha() <= 0) return false;
    // MouseChildren matters only on ancestors; the object's own setting affects what is inside it,
    // not whether it can be reached itself.
    if (const auto* c = dynamic_cast<const Container*>(o); c && o != &object && !c->MouseChildren()) return false;
  }
  return !StageBounds(object).Empty();
}

namespace {

void Collect(const DisplayObject& o, std::vector<DisplayObject*>& out) {
  // Prunes the whole branch, since nothing below a hidden or fully faded object can take the
  // focus. Hidden ancestors above the starting object are caught by TakesKeyFocus.
  if (!o.Visible() || o.Alpha() <= 0) return;
  if (TakesKeyFocus(o)) {
    out.push_back(const_cast<DisplayObject*>(&o));
    return;  // a button's own parts are not stops of their own
  }
  if (const auto* c = dynamic_cast<const Container*>(&o))
    for (const DisplayObjectPtr& child : c->Children()) Collect(*child, out);
}

bool Inside(const DisplayObject& o, const std::vector<const DisplayObject*>& scrolled) {
  for (const DisplayObject* content : scrolled) {
    const auto* c = dynamic_cast<const Container*>(content);
    if (content == &o || (c && c->Contains(o))) return true;
  }
  return false;
}

}  // namespace

std::vector<DisplayObject*> CollectFocusChain(const DisplayObject& scope, const Rect& view,
                                              const std::vector<const DisplayObject*>& scrolled) {
  std::vector<DisplayObject*> found;
  Collect(scope, found);
  struct Stop {
    DisplayObject* object;
    Rect bounds;
  };
  std::vector<Stop> stops;
  for (DisplayObject* o : found) {
    const Rect b = StageBounds(*o);
    // Content outside the view is normally dropped, but stops inside scrolled content stay in the
    // chain even when currently scrolled out of sight.
    if (b.Intersects(view) || Inside(*o, scrolled)) stops.push_back({o, b});
  }
  // Rows are cut from consecutive stops, so the list must be in order of top edge before the loop
  // below.
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.bounds.y < b.bounds.y; });
  std::vector<DisplayObject*> chain;
  for (size_t row = 0; row < stops.size();) {
    const Rect& first = stops[row].bounds;
    // The row grows while the next middle lies above the first stop's bottom edge. With a first
    // stop at y 100 and height 40, one at y 110 and height 50 (middle 135) joins, while one at y
    // 120 and height 44 (middle 142) starts the next row.
    size_t end = row + 1;
    while (end < stops.size() && Middle(stops[end].bounds).y < first.y + first.height) ++end;
    std::stable_sort(stops.begin() + row, stops.begin() + end,
                     [](const Stop& a, const Stop& b) { return a.bounds.x < b.bounds.x; });
    for (size_t i = row; i < end; ++i) chain.push_back(stops[i].object);
    row = end;
  }
  return chain;
}

int NearestInDirection(const std::vector<Rect>& rects, int from, FocusStep step) {
  if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
  const Point f = Middle(rects[from]);
  int best = -1;
  double bestScore = std::numeric_limits<double>::infinity();
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    if (i == from) continue;
    const Point p = Middle(rects[i]);
    double along = 0, aside = 0;
    switch (step) {
      case FocusStep::Left: along = f.x - p.x; aside = p.y - f.y; break;
      case FocusStep::Right: along = p.x - f.x; aside = p.y - f.y; break;
      case FocusStep::Up: along = f.y - p.y; aside = p.x - f.x; break;
      case FocusStep::Down: along = p.y - f.y; aside = p.x - f.x; break;
    }
    // Half a unit, so a neighbour in the same row does not count as above or below.
    if (along <= 0.5) continue;
    // Straight ahead beats nearer but off to the side: 100 along and 0 aside scores 100, while 40
    // along and 35 aside scores 110. On equal scores the lower index wins, because the comparison
    // is strict.
    const double score = along + 2 * std::abs(aside);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace tirvo
