// Runtime: one virtual clock driving frames, timers and tweens in time order.
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Clip.h"
#include "platform/Stage.h"

namespace tirvo {

// Moves a virtual clock from one due instant to the next, up to the time asked for. At each
// instant the tweens are brought up to date first, then one frame or one timer runs. Steps and
// dispatched events raise m_CallDepth, and deferred work waits until it is back at zero. Timers
// and tweens draw their ids from one counter. Killing a tween only marks its record dead;
// UpdateTweens erases it after its loop, so callbacks may kill and add tweens freely.
struct Runtime::Timer {
  int64_t interval = 0;
  int64_t due = 0;
  bool repeat = false;
  std::shared_ptr<std::function<void()>> handler;
};

struct Runtime::Channel {
  std::function<double()> get;  // null when the start value is given
  std::function<void(double)> set;
  double from = 0;
  double to = 0;
  int prop = -1;  // display property, for take-over between tweens of one object
};

struct Runtime::TweenRecord {
  TweenId id = 0;
  const void* owner = nullptr;
  std::weak_ptr<const void> guard;
  bool guarded = false;
  double startMs = 0;
  double durationMs = 0;
  Ease ease = Ease::QuadOut;
  bool started = false;
  bool dead = false;
  std::vector<Channel> channels;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // The flag is needed because an empty weak_ptr also counts as expired: without it, tweens with
  // no object to watch would be gone from the start.
  bool Gone() const { return dead || (guarded && guard.expired()); }
};

namespace {

enum Prop { PROP_X, PROP_Y, PROP_SCALE_X, PROP_SCALE_Y, PROP_ALPHA, PROP_ROTATION };

// Seconds to milliseconds; negative, infinite and NaN inputs become 0, meaning no delay or a jump
// straight to the end value.
double Seconds(double s) { return std::isfinite(s) && s > 0 ? s * 1000.0 : 0.0; }

}  // namespace

// The stage gets a reference to a runtime whose later members, such as timers and tweens, are not
// built yet, so its constructor must not use them.
Runtime::Runtime() : m_Stage(std::make_shared<Stage>(*this)) { m_Stage->SetClipRegistry(&m_Clips); }

// The stage may outlive the runtime in someone's hands; its clips then belong to no registry.
Runtime::~Runtime() { m_Stage->SetClipRegistry(nullptr); }

template <class F>
void Runtime::Call(F&& callback) {
  // The destructor lowers the depth even when the callback throws; otherwise deferred work would
  // stay blocked from then on.
  struct Depth {
    int& depth;
    ~Depth() { --depth; }
  } depth{++m_CallDepth};
  callback();
}

void Runtime::RunDeferred() {
  if (m_CallDepth != 0) return;
  // Deferred work may defer more; it joins the end of the queue.
  for (size_t i = 0; i < m_Deferred.size(); ++i) {
    // Moved out before the call, because the work may defer more and so reallocate the queue under
    // a running function.
    auto work = std::move(m_Deferred[i]);
    Call(work);
  }
  m_Deferred.clear();
}

void Runtime::Defer(std::function<void()> work) {
  if (!work) return;
  m_Deferred.push_back(std::move(work));
  RunDeferred();
}

// Inside a running step the queue is left alone, since the depth is still above zero; the
// outermost call drains it.
void Runtime::Dispatch(const std::function<void()>& handlers) {
  if (handlers) Call(handlers);
  RunDeferred();
}

// Each step (the tweens at one instant, one frame, one timer) runs as one callback, so work
// deferred inside it waits until the whole step is over.
template <class F>
void Runtime::Step(F&& step) {
  Call(std::forward<F>(step));
  RunDeferred();
}

// Frame times are computed from the frame count, not by adding a rounded interval, so rounding
// never builds up: frames 1, 2 and 3 fall at 34, 67 and 100 ms.
void Runtime::AdvanceTo(int64_t nowMs) {
  if (nowMs < m_Now || m_Advancing) return;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{m_Advancing = true};
  while (true) {
    // Frame k is due at k / 30 s, i.e. at the first whole millisecond not before k * 1000 / 30.
    const int64_t frameDue = ((m_Frames + 1) * 1000 + FRAME_RATE - 1) / FRAME_RATE;
    TimerId timerId = 0;
    int64_t timerDue = std::numeric_limits<int64_t>::max();
    for (const auto& [id, t] : m_Timers)
      if (t->due < timerDue) {  // map order keeps equal due times in start order
        timerDue = t->due;
        timerId = id;
      }
    const int64_t next = std::min(frameDue, timerDue);
    if (next > nowMs) break;
    m_Now = std::max(m_Now, next);
    // Tweens go first, so the frame or timer that follows sees their values for this instant.
    Step([this] { UpdateTweens(); });
    // On a tie the frame wins: with both due at 100 ms, frame 3 runs now and the timer, still due,
    // is found on the next pass.
    if (frameDue <= timerDue) {
      Step([this] { RunFrame(); });
      continue;
    }
    Timer& t = *m_Timers.at(timerId);
    // This shared copy keeps the function alive while it runs, even though its timer may be erased
    // below or stopped by the handler itself.
    auto handler = t.handler;
    // Rescheduled before the call, so the handler can stop its own timer, and from the due time,
    // so one jump from 0 to 35 ms fires a 10 ms timer at 10, 20 and 30.
    if (t.repeat)
      t.due += t.interval;
    else
      m_Timers.erase(timerId);
    Step(*handler);
  }
  // Nothing else is due by now, but tweens still move on to the exact time asked for.
  m_Now = nowMs;
  Step([this] { UpdateTweens(); });
}

// A delayed tween counts from its start, rounded up to a whole millisecond (12.5 gives 13); one
// already running gives the current time.
int64_t Runtime::NextDueMs() const {
  int64_t due = std::numeric_limits<int64_t>::max();
  for (const auto& r : m_Tweens)
    if (!r->Gone()) due = std::min(due, std::max(m_Now, static_cast<int64_t>(std::ceil(r->startMs))));
  if (!m_FrameListeners.empty() || m_Clips.PlayingCount() > 0)
    due = std::min(due, ((m_Frames + 1) * 1000 + FRAME_RATE - 1) / FRAME_RATE);
  for (const auto& [id, t] : m_Timers) due = std::min(due, t->due);
  return due;
}

void Runtime::RunFrame() {
  ++m_Frames;
  // Handlers may add or remove listeners, so the loop walks a copy. The check below skips those
  // removed meanwhile; those added wait for the next frame.
  auto listeners = m_FrameListeners;
  for (const auto& [id, handler] : listeners) {
    const bool still = std::any_of(m_FrameListeners.begin(), m_FrameListeners.end(),
                                   [id = id](const auto& l) { return l.first == id; });
    if (still) (*handler)();
  }
  // Clips on the stage that play advance after the frame's listeners; the set is taken first, so
  // clips started or removed by another clip's frame script change nothing until the next frame.
  if (m_Clips.PlayingCount() == 0) return;
  for (const auto& clip : m_Clips.Playing()) clip->AdvanceFrame();
}

ListenerId Runtime::OnFrame(std::function<void()> handler) {
  const ListenerId id = NextListenerId();
  if (handler) m_FrameListeners.emplace_back(id, std::make_shared<std::function<void()>>(std::move(handler)));
  return id;
}

void Runtime::OffFrame(ListenerId id) {
  std::erase_if(m_FrameListeners, [id](const auto& l) { return l.first == id; });
}

TimerId Runtime::Every(int64_t intervalMs, std::function<void()> handler) {
  const TimerId id = m_NextId++;
  if (!handler) return id;
  auto t = std::make_unique<Timer>();
  t->interval = std::max<int64_t>(1, intervalMs);  // a zero interval would never let time pass
  t->due = m_Now + t->interval;
  t->repeat = true;
  t->handler = std::make_shared<std::function<void()>>(std::move(handler));
  m_Timers.emplace(id, std::move(t));
  return id;
}

// A negative delay counts as 0. Such a timer is due at the current time but never runs inside this
// call; AdvanceTo fires it, even when asked for the same time.
TimerId Runtime::After(int64_t delayMs, std::function<void()> handler) {
  const TimerId id = m_NextId++;
  if (!handler) return id;
  auto t = std::make_unique<Timer>();
  t->interval = std::max<int64_t>(0, delayMs);
  t->due = m_Now + t->interval;
  t->handler = std::make_shared<std::function<void()>>(std::move(handler));
  m_Timers.emplace(id, std::move(t));
  return id;
}

void Runtime::StopTimer(TimerId id) { m_Timers.erase(id); }

bool Runtime::TimerRunning(TimerId id) const { return m_Timers.count(id) != 0; }

// An undelayed tween only reads its start values here. Its first values are set by a later
// UpdateTweens, even when its duration is zero.
TweenId Runtime::AddTween(TweenRecord record) {
  record.id = m_NextId++;
  const TweenId id = record.id;
  m_Tweens.push_back(std::make_unique<TweenRecord>(std::move(record)));
  // Without a delay the start values are the ones at the call, as the caller sees them.
  if (TweenRecord& r = *m_Tweens.back(); r.startMs <= double(m_Now) && !r.Gone()) StartTween(r);
  return id;
}

namespace {

// A template because TweenRecord is private to Runtime and cannot be named here. Times become
// absolute: a delay of 0.5 s asked for at 1000 ms gives a startMs of 1500.
template <class Record>
void Apply(Record& r, const TweenOptions& o, double nowMs, double seconds) {
  r.startMs = nowMs + Seconds(o.delay);
  r.durationMs = Seconds(seconds);
  r.ease = o.ease;
  r.onComplete = o.onComplete;
  r.onUpdate = o.onUpdate;
}

}  // namespace

TweenId Runtime::Tween(std::function<double()> get, std::function<void(double)> set, double to, double seconds,
                       TweenOptions options, const void* owner) {
  TweenRecord r;
  Apply(r, options, double(m_Now), seconds);
  r.owner = owner;
  if (set) r.channels.push_back({get ? std::move(get) : [] { return 0.0; }, std::move(set), 0, to, -1});
  return AddTween(std::move(r));
}

TweenId Runtime::Tween(double& value, double to, double seconds, TweenOptions options) {
  // The variable's address doubles as the owner, so KillTweensOf(&value) finds the tween. With
  // prop -1 there is no take-over: two tweens of one variable both keep writing to it.
  double* v = &value;
  return Tween([v] { return *v; }, [v](double x) { *v = x; }, to, seconds, std::move(options), v);
}

TweenId Runtime::Tween(float& value, double to, double seconds, TweenOptions options) {
  float* v = &value;
  return Tween([v] { return double(*v); }, [v](double x) { *v = float(x); }, to, seconds, std::move(options), v);
}

TweenId Runtime::Tween(const std::shared_ptr<DisplayObject>& object, const DisplayProps& to, double seconds,
                       TweenOptions options) {
  TweenRecord r;
  Apply(r, options, double(m_Now), seconds);
  // Without an object nothing is animated, but the tween still runs its time and calls onComplete.
  if (!object) return AddTween(std::move(r));
  // The channels hold a raw pointer, so the tween does not keep the object alive; UpdateTweens
  // tests the weak guard through Gone() before it works on a record.
  DisplayObject* o = object.get();
  r.owner = o;
  r.guard = std::weak_ptr<const void>(object);
  r.guarded = true;
  auto add = [&](const std::optional<double>& target, int prop, double (DisplayObject::*get)() const,
                 void (DisplayObject::*set)(double)) {
    if (target) r.channels.push_back({[o, get] { return (o->*get)(); }, [o, set](double v) { (o->*set)(v); }, 0, *target, prop});
  };
  add(to.x, PROP_X, &DisplayObject::X, &DisplayObject::SetX);
  add(to.y, PROP_Y, &DisplayObject::Y, &DisplayObject::SetY);
  add(to.scaleX, PROP_SCALE_X, &DisplayObject::ScaleX, &DisplayObject::SetScaleX);
  add(to.scaleY, PROP_SCALE_Y, &DisplayObject::ScaleY, &DisplayObject::SetScaleY);
  add(to.alpha, PROP_ALPHA, &DisplayObject::Alpha, &DisplayObject::SetAlpha);
  add(to.rotation, PROP_ROTATION, &DisplayObject::Rotation, &DisplayObject::SetRotation);
  return AddTween(std::move(r));
}

TweenId Runtime::TweenFrame(const std::shared_ptr<Clip>& clip, int toFrame, double seconds, TweenOptions options) {
  TweenRecord r;
  Apply(r, options, double(m_Now), seconds);
  if (!clip) return AddTween(std::move(r));
  Clip* c = clip.get();
  r.owner = c;
  r.guard = std::weak_ptr<const void>(clip);
  r.guarded = true;
  // Values between frames round to the nearest one: from frame 1 to 10 at an eased progress of
  // 0.5, 5.5 shows frame 6.
  r.channels.push_back({[c] { return double(c->CurrentFrame()); },
                        [c](double f) { c->GotoAndStop(int(std::lround(f))); },
                        0, double(std::clamp(toFrame, 1, c->TotalFrames())), -1});
  return AddTween(std::move(r));
}

TweenId Runtime::TweenVolume(std::function<void(double)> set, double from, double to, double seconds,
                             TweenOptions options, const void* owner) {
  TweenRecord r;
  Apply(r, options, double(m_Now), seconds);
  r.owner = owner;
  // With no getter, StartTween leaves the given `from` as it is.
  if (set) r.channels.push_back({nullptr, std::move(set), from, to, -1});
  return AddTween(std::move(r));
}

void Runtime::StartTween(TweenRecord& r) {
  r.started = true;
  for (Channel& c : r.channels)
    if (c.get) c.from = c.get();
  // The newest tween of a display property takes it over from older ones of the same object.
  for (const auto& other : m_Tweens) {
    // Older tweens still waiting out a delay keep their channels; they take the property over
    // themselves when they start.
    if (other.get() == &r || other->Gone() || !other->started || other->owner != r.owner || !r.owner) continue;
    for (const Channel& c : r.channels) {
      if (c.prop < 0) continue;
      // Only the shared property is lost: an older tween of x and alpha goes on with alpha when a
      // new one takes x. Left with no channels, it ends without onComplete.
      std::erase_if(other->channels, [&](const Channel& oc) { return oc.prop == c.prop; });
    }
    if (other->channels.empty()) other->dead = true;
  }
}

void Runtime::UpdateTweens() {
  const size_t count = m_Tweens.size();  // tweens made by callbacks wait for the next step
  for (size_t i = 0; i < count; ++i) {
    // Callbacks may grow the vector, but the record stays in place behind its unique_ptr, so this
    // pointer remains valid.
    TweenRecord* r = m_Tweens[i].get();
    if (r->Gone() || double(m_Now) < r->startMs) continue;
    if (!r->started) StartTween(*r);
    // A zero duration counts as finished, which also avoids dividing by zero. Started at 1000 for
    // 500 ms, a tween is at 0.4 at 1200.
    const double progress = r->durationMs <= 0 ? 1.0 : std::min(1.0, (double(m_Now) - r->startMs) / r->durationMs);
    const double e = ApplyEase(r->ease, progress);
    // The last step sets the target itself, so neither rounding nor the curve can leave the value
    // slightly off.
    for (const Channel& c : r->channels) c.set(progress >= 1 ? c.to : c.from + (c.to - c.from) * e);
    if (r->onUpdate && !r->Gone()) r->onUpdate();
    if (progress >= 1 && !r->dead) {
      // Marked before the call, so onComplete already sees this tween as no longer running.
      r->dead = true;
      if (auto done = r->onComplete) done();
    }
  }
  std::erase_if(m_Tweens, [](const std::unique_ptr<TweenRecord>& r) { return r->Gone(); });
}

void Runtime::KillTween(TweenId id) {
  for (auto& r : m_Tweens)
    if (r->id == id) r->dead = true;
}

bool Runtime::TweenRunning(TweenId id) const {
  return std::any_of(m_Tweens.begin(), m_Tweens.end(), [id](const auto& r) { return r->id == id && !r->Gone(); });
}

void Runtime::KillTweensOf(const void* owner) {
  for (auto& r : m_Tweens)
    if (r->owner == owner) r->dead = true;
}

bool Runtime::IsTweening(const void* owner) const {
  return std::any_of(m_Tweens.begin(), m_Tweens.end(), [owner](const auto& r) { return r->owner == owner && !r->Gone(); });
}

size_t Runtime::TweenCount() const {
  return size_t(std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const auto& r) { return !r->Gone(); }));
}

// Tweens are only marked, since this may be called from inside UpdateTweens' loop. The clock, the
// frame count and deferred work stay as they are.
void Runtime::KillAll() {
  m_Timers.clear();
  m_FrameListeners.clear();
  for (auto& r : m_Tweens) r->dead = true;
}

}  // namespace tirvo
