// Which clips a display frame advances, and in what order, as the tree under the stage changes.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clip.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace tirvo {
namespace {

// The stage walk frames were first written with: a stack of containers from the stage, each
// container's playing clip children in child order, its sub-containers pushed in child order.
std::vector<const Clip*> WalkOrder(const Container& stage) {
  std::vector<const Clip*> playing;
  std::vector<const Container*> stack{&stage};
  while (!stack.empty()) {
    const Container* c = stack.back();
    stack.pop_back();
    for (const DisplayObjectPtr& child : c->Children()) {
      if (auto* clip = dynamic_cast<const Clip*>(child.get()); clip && clip->IsPlaying()) playing.push_back(clip);
      if (auto* sub = dynamic_cast<const Container*>(child.get())) stack.push_back(sub);
    }
  }
  return playing;
}

size_t ClipsUnder(const Container& c) {
  size_t n = 0;
  for (const DisplayObjectPtr& child : c.Children()) {
    if (dynamic_cast<const Clip*>(child.get())) ++n;
    if (auto* sub = dynamic_cast<const Container*>(child.get())) n += ClipsUnder(*sub);
  }
  return n;
}

void NextFrame(Runtime& rt) {
  const int64_t due = ((rt.FrameCount() + 1) * 1000 + Runtime::FRAME_RATE - 1) / Runtime::FRAME_RATE;
  rt.AdvanceTo(due);
}

// Random trees on and off the stage, changed between frames by adding, moving, reordering,
// removing, dropping, starting and stopping: every frame advances exactly the clips the walk
// finds, in the walk's order, and the registry counts what is on the stage.
TEST(ClipRegistry, FramesAdvanceWhatTheStageWalkFindsInItsOrder) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    Runtime rt;
    Stage& stage = rt.GetStage();
    std::vector<const Clip*> advanced;
    std::vector<ContainerPtr> nodes;  // everything made, on the stage or not
    std::vector<Container*> parents{&stage};
    auto make = [&] {
      ContainerPtr node;
      if (rng() % 3 == 0) {
        node = std::make_shared<Container>();
      } else {
        auto clip = std::make_shared<Clip>(2 + static_cast<int>(rng() % 3));
        Clip* raw = clip.get();
        clip->SetFrameScript([&advanced, raw](Clip&, int) { advanced.push_back(raw); });
        if (rng() % 2) clip->Play();
        node = clip;
      }
      nodes.push_back(node);
      return node;
    };
    for (int i = 0; i < 12; ++i) stage.AddChild(make());

    for (int step = 0; step < 150; ++step) {
      for (int k = 0; k < 3; ++k) {
        std::vector<Container*> all{&stage};
        for (const auto& n : nodes) all.push_back(n.get());
        Container* into = all[pick(all.size())];
        const ContainerPtr& some = nodes[pick(nodes.size())];
        auto* clip = dynamic_cast<Clip*>(some.get());
        switch (rng() % 8) {
          case 0: into->AddChild(make()); break;
          case 1: into->AddChildAt(some, static_cast<int>(pick(8))); break;  // cycles are refused
          case 2: some->RemoveFromParent(); break;
          case 3:
            if (some->Parent()) some->Parent()->SetChildIndex(*some, static_cast<int>(pick(8)));
            break;
          case 4:
            if (clip) clip->Play();
            break;
          case 5:
            if (clip) clip->Stop();
            break;
          case 6:
            if (clip) rng() % 2 ? clip->GotoAndPlay(1) : clip->GotoAndStop(2);
            break;
          case 7:  // let go of one off the stage: it dies unless a parent holds it
            if (nodes.size() > 4 && !stage.Contains(*some)) std::erase(nodes, ContainerPtr(some));
            break;
        }
      }
      ASSERT_EQ(rt.Clips().Size(), ClipsUnder(stage)) << "seed " << seed << " step " << step;
      const std::vector<const Clip*> expected = WalkOrder(stage);
      ASSERT_EQ(rt.Clips().PlayingCount(), expected.size()) << "seed " << seed << " step " << step;
      advanced.clear();
      NextFrame(rt);
      ASSERT_EQ(advanced, expected) << "seed " << seed << " step " << step;
    }
  }
}

// What one clip's frame script does to the others counts from the next frame on: a clip it
// starts waits, a clip it stops stays, a clip it takes off the stage still makes this frame.
TEST(ClipRegistry, ScriptChangesDuringAFrameCountFromTheNext) {
  Runtime rt;
  std::string log;
  auto clip = [&](char name) {
    auto c = std::make_shared<Clip>(3);
    c->SetFrameScript([&log, name](Clip&, int) { log += name; });
    rt.GetStage().AddChild(c);
    return c;
  };
  auto first = clip('a'), stopped = clip('b'), started = clip('c'), removed = clip('d');
  stopped->Play();
  removed->Play();
  first->Play();
  bool armed = false;  // a new frame script also runs at once
  first->SetFrameScript([&](Clip&, int) {
    log += 'a';
    if (!std::exchange(armed, false)) return;
    stopped->Stop();
    started->Play();
    removed->RemoveFromParent();
  });
  log.clear();
  armed = true;
  NextFrame(rt);
  EXPECT_EQ(log, "ad");
  log.clear();
  NextFrame(rt);
  EXPECT_EQ(log, "ac");
  EXPECT_EQ(rt.Clips().Size(), 3u);
  EXPECT_EQ(rt.Clips().PlayingCount(), 2u);
}

// A stage kept after its runtime is gone lets its clips be moved and dropped safely.
TEST(ClipRegistry, StageOutlivingItsRuntimeForgetsTheRegistry) {
  auto clip = std::make_shared<Clip>(2);
  clip->Play();
  StagePtr stage;
  {
    Runtime rt;
    stage = rt.StagePtr();
    stage->AddChild(clip);
    EXPECT_EQ(rt.Clips().PlayingCount(), 1u);
  }
  auto other = std::make_shared<Clip>(2);
  stage->AddChild(other);
  clip->Stop();
  clip->RemoveFromParent();
  clip.reset();
  other->Play();
  stage.reset();
  EXPECT_TRUE(other->IsPlaying());
}

}  // namespace
}  // namespace tirvo
