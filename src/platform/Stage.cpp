// Stage: hit targets, bubbling, taps and the key listeners.
#include "platform/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/Utf8.h"

namespace tirvo {

// Finds the object under a point and sends events to it and then up its parents. A press stores
// its object, place and time, and the next release consumes them to choose between ReleaseOutside
// and Tap. Typed text and the erase keys ask FocusedField for the field on each call, edit a copy
// of its text, put the caret back and then send Change. Key listeners share one list, told apart
// by a flag, and run from a copy of it.
Stage::Stage(const Runtime& clock) : m_Clock(clock) { SetName("stage"); }

DisplayObject& Stage::TargetAt(Point p) {
  DisplayObject* t = FindTarget(p, LocalMatrix());
  return t ? *t : *this;
}

void Stage::Dispatch(EventType type, DisplayObject& target, Point p) {
  PointerEvent event;
  event.type = type;
  event.stageX = p.x;
  event.stageY = p.y;
  Dispatch(event, target);
}

void Stage::Dispatch(PointerEvent& event, DisplayObject& target) {
  // The path is fixed before any listener runs; listeners may rearrange the tree meanwhile.
  std::vector<DisplayObject*> path;
  // Holds shared ownership along the path, so an object that a listener lets go of stays alive
  // until the walk ends. An object not owned by a shared_ptr locks to null and is walked without
  // this hold.
  std::vector<DisplayObjectPtr> keep;
  for (DisplayObject* o = &target; o; o = o->Parent()) {
    path.push_back(o);
    if (auto s = o->weak_from_this().lock()) keep.push_back(std::move(s));
  }
  event.target = &target;
  for (DisplayObject* o : path) {
    event.currentTarget = o;
    o->Notify(event);
    if (event.Stopped()) break;
  }
}

void Stage::PointerDown(double x, double y) {
  const Point p{x, y};
  m_Down = true;
  m_Pointer = p;
  m_PressPoint = p;
  m_PressTime = m_Clock.NowMs();
  DisplayObject& target = TargetAt(p);
  m_Pressed = target.weak_from_this();
  TextField* field = EditableField(target);
  SetFocus(field);
  // SetFocus runs FocusOut and FocusIn listeners, which may move the focus again, so the caret is
  // placed only if this field still has it. Press goes out afterwards, so its listeners already
  // see the new focus and caret.
  if (field && field == FocusedField()) field->SetCaret(field->CaretAt(field->StageToLocal(p).x));
  Dispatch(EventType::Press, target, p);
}

TextField* Stage::EditableField(DisplayObject& target) {
  auto* field = dynamic_cast<TextField*>(&target);
  return field && field->Editable() ? field : nullptr;
}

bool Stage::TakesTextAt(double x, double y) { return EditableField(TargetAt({x, y})) != nullptr; }

TextField* Stage::FocusedField() const {
  auto focus = m_Focus.lock();
  auto* field = dynamic_cast<TextField*>(focus.get());
  // A field taken off the stage (or made read-only) keeps no focus.
  return field && field->Editable() && Contains(*field) ? field : nullptr;
}

void Stage::SetFocus(TextField* field) {
  auto old = m_Focus.lock();
  if (old.get() == field) return;
  // Cleared before FocusOut goes out, so a listener that asks for the focused field gets null
  // rather than the one being left.
  m_Focus.reset();
  if (auto* was = dynamic_cast<TextField*>(old.get())) {
    was->SetFocused(false);
    Dispatch(EventType::FocusOut, *was, m_Pointer);
  }
  if (field && field->Editable() && Contains(*field)) {
    m_Focus = field->weak_from_this();
    field->SetFocused(true);
    Dispatch(EventType::FocusIn, *field, m_Pointer);
  }
}

void Stage::TextInput(const std::string& utf8) {
  TextField* field = FocusedField();
  if (!field) return;
  std::string typed;
  for (char ch : ValidUtf8(utf8)) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes of multi-byte characters are 0x80 or above and pass untouched; tabs and line breaks
    // are dropped.
    if (c >= 0x20 && c != 0x7F) typed.push_back(ch);
  }
  std::string text = field->Text();
  // Without a limit, room is the byte count, which is never less than the character count, so the
  // loop below runs to the end.
  size_t room = typed.size();
  if (field->MaxChars() > 0) {
    const size_t have = Utf8Length(text);
    // Compared before subtracting because the sizes are unsigned: a text already over the limit
    // gives 0 instead of wrapping round.
    room = size_t(field->MaxChars()) > have ? size_t(field->MaxChars()) - have : 0;
  }
  size_t taken = 0, i = 0;
  for (; i < typed.size(); ++i) {
    // Only lead bytes count, so the cut never splits a character. With room 2 and "aéb" (4 bytes),
    // a and é are counted, é's second byte is skipped, and b stops the loop at i = 3, keeping
    // "aé".
    if ((static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80 && taken++ == room) break;
  }
  typed.resize(i);
  if (typed.empty()) return;
  // Read before SetText, which moves the caret to the end.
  const size_t caret = field->Caret();
  text.insert(caret, typed);
  field->SetText(std::move(text));
  field->SetCaret(caret + typed.size());
  Dispatch(EventType::Change, *field, m_Pointer);
}

void Stage::TextBackspace() {
  TextField* field = FocusedField();
  if (!field || field->Caret() == 0) return;
  std::string text = field->Text();
  const size_t from = Utf8Prev(text, field->Caret());
  text.erase(from, field->Caret() - from);
  field->SetText(std::move(text));
  field->SetCaret(from);
  Dispatch(EventType::Change, *field, m_Pointer);
}

namespace {

// The next (or previous) place between whole characters: the caret steps over a letter with its
// marks or a conjunct at once, as the field draws it.
size_t WholeStep(const TextField& field, bool forward) {
  const size_t at = field.Caret();
  size_t found = forward ? field.Text().size() : 0;
  for (const CaretPlace& place : Canvas::MeasureCarets(field.Text(), field.Style())) {
    if (!place.whole) continue;
    // Relies on places in rising byte order: the first one past the caret is the next, while going
    // back the last one before it wins. In "abc" with the caret at 1, forward gives 2 and back
    // gives 0.
    if (forward && place.byte > at) return place.byte;
    if (!forward && place.byte < at) found = place.byte;
  }
  return found;
}

}  // namespace

void Stage::TextDelete() {
  TextField* field = FocusedField();
  if (!field || field->Caret() >= field->Text().size()) return;
  std::string text = field->Text();
  const size_t at = field->Caret();
  text.erase(at, WholeStep(*field, true) - at);
  field->SetText(std::move(text));
  field->SetCaret(at);
  Dispatch(EventType::Change, *field, m_Pointer);
}

void Stage::MoveCaret(CaretMove move) {
  TextField* field = FocusedField();
  if (!field) return;
  const std::string& text = field->Text();
  switch (move) {
    case CaretMove::Left:
      field->SetCaret(WholeStep(*field, false));
      break;
    case CaretMove::Right:
      field->SetCaret(WholeStep(*field, true));
      break;
    case CaretMove::Home:
      field->SetCaret(0);
      break;
    case CaretMove::End:
      field->SetCaret(text.size());
      break;
  }
}

void Stage::SubmitField() {
  if (TextField* field = FocusedField()) Dispatch(EventType::Submit, *field, m_Pointer);
}

void Stage::PointerMove(double x, double y) {
  m_Pointer = {x, y};
  Dispatch(EventType::Move, TargetAt(m_Pointer), m_Pointer);
}

void Stage::Wheel(double x, double y, double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return;
  PointerEvent event;
  event.type = EventType::Wheel;
  event.stageX = x;
  event.stageY = y;
  event.wheelX = dx;
  event.wheelY = dy;
  Dispatch(event, TargetAt({x, y}));
}

void Stage::Click(DisplayObject& target) {
  // Keeps the target alive through its own listeners, so the Contains checks after each event have
  // a valid object.
  DisplayObjectPtr keep = target.weak_from_this().lock();
  const Rect b = target.LocalBounds();
  const Point p = target.LocalToStage({b.x + b.width / 2, b.y + b.height / 2});
  Dispatch(EventType::Press, target, p);
  if (!Contains(target)) return;
  Dispatch(EventType::Release, target, p);
  if (Contains(target)) Dispatch(EventType::Tap, target, p);
}

// The list holds plain pointers, so a view must be removed before it is destroyed. Null and
// repeated views are ignored.
void Stage::AddScrollView(ScrollView* view) {
  if (view && std::find(m_ScrollViews.begin(), m_ScrollViews.end(), view) == m_ScrollViews.end())
    m_ScrollViews.push_back(view);
}

void Stage::RemoveScrollView(ScrollView* view) { std::erase(m_ScrollViews, view); }

void Stage::PointerUp(double x, double y) {
  const Point p{x, y};
  const bool wasDown = m_Down;
  m_Down = false;
  m_Pointer = p;
  DisplayObject& target = TargetAt(p);
  DisplayObjectPtr pressed = m_Pressed.lock();
  m_Pressed.reset();
  Dispatch(EventType::Release, target, p);
  // Release is sent even without a matching press; what follows needs a pressed object that is
  // still on the stage.
  if (!wasDown || !pressed || !Contains(*pressed)) return;

  bool inside = false;
  // A release on a descendant of the pressed object counts as inside.
  for (const DisplayObject* o = &target; o && !inside; o = o->Parent()) inside = o == pressed.get();
  if (!inside) {
    PointerEvent event;
    event.type = EventType::ReleaseOutside;
    event.stageX = p.x;
    event.stageY = p.y;
    event.target = event.currentTarget = pressed.get();
    // Notified directly, so ReleaseOutside does not bubble.
    pressed->Notify(event);
  }
  // Each axis is checked alone: a move of (10, 10) still taps, (11, 0) does not. Being inside is
  // not required, so a press near an edge released 5 units off can give both ReleaseOutside and
  // Tap.
  const bool close = std::abs(p.x - m_PressPoint.x) <= TAP_DISTANCE && std::abs(p.y - m_PressPoint.y) <= TAP_DISTANCE;
  if (close && m_Clock.NowMs() - m_PressTime <= TAP_TIME_MS && Contains(*pressed))
    Dispatch(EventType::Tap, *pressed, p);
}

ListenerId Stage::OnBackKey(KeyHandler handler) {
  const ListenerId id = NextListenerId();
  // An empty handler is not stored, though the caller still gets an id.
  if (handler) m_KeyListeners.push_back({id, true, std::make_shared<KeyHandler>(std::move(handler))});
  return id;
}

ListenerId Stage::OnKeyDown(KeyHandler handler) {
  const ListenerId id = NextListenerId();
  if (handler) m_KeyListeners.push_back({id, false, std::make_shared<KeyHandler>(std::move(handler))});
  return id;
}

void Stage::OffKey(ListenerId id) {
  std::erase_if(m_KeyListeners, [id](const KeyListener& l) { return l.id == id; });
}

namespace {

// Listeners added during the run wait for the next key, and ones removed before their turn are
// skipped. The copy shares each handler, so one may remove itself while running. Preventing the
// default does not stop the older listeners.
template <class List>
void RunKeyListeners(List& list, bool back, KeyEvent& event) {
  auto now = list;  // listeners come and go as screens change
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (it->back != back) continue;
    const bool still = std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.id == it->id; });
    if (still) (*it->handler)(event);
  }
}

}  // namespace

bool Stage::BackKey() {
  KeyEvent event;
  event.code = -1;
  RunKeyListeners(m_KeyListeners, true, event);
  return event.DefaultPrevented();
}

bool Stage::KeyDown(int code) {
  KeyEvent event;
  event.code = code;
  RunKeyListeners(m_KeyListeners, false, event);
  return event.DefaultPrevented();
}

}  // namespace tirvo
