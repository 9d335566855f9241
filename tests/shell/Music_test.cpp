// Music and effects: the loop restart, fades obeying the music setting, effects theirs, focus fades.
#include "shell/ShellFixture.h"

#include "art/SoundSynth.h"
#include "platform/Clip.h"

namespace tirvo::testing {
namespace {

// Moves the shell's time on by hand and reads the music volume, the log of played sounds and the
// background clip to see when music is heard. The scenarios go from the menu to a screen, set the
// music or effects setting on the shell as the string "true" or "false", start fades and advance
// past their end. A restarted loop shows as a changed sndChannel, which is what RunPastLoopEnd
// waits for.
class Music : public ShellFixture {
 protected:
  // Runs until the current music channel has ended and the loop has started again.
  void RunPastLoopEnd() {
    const int before = shell->sndChannel;
    const int64_t loopMs = static_cast<int64_t>(art::MUSIC_LOOP_SECONDS * 1000);
    // The 2 s beyond the loop length are slack; a loop that never restarts ends the wait and fails
    // the assertion below.
    for (int64_t t = 0; t < loopMs + 2000 && shell->sndChannel == before; t += 250) Advance(250);
    ASSERT_NE(shell->sndChannel, before);
  }
};

TEST_F(Music, LoopRestartsAtHalfVolumeOnlyInTheCampaignWithMusicOn) {
  struct Case {
    ScreenId screen;
    const char* music;
    double volume;
  };
  for (const Case c : {Case{ScreenId::Campaign, "true", 0.5}, Case{ScreenId::Campaign, "false", 0.0},
                       Case{ScreenId::LevelSelect, "true", 0.0}, Case{ScreenId::RandomMode, "true", 0.0}}) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    SCOPED_TRACE(c.music);
    // The shell goes before the sound device is replaced, and the new device starts each case with
    // its own log.
    shell.reset();
    sound = QuietSoundDevice();
    now = 0;
    StartToMenu();
    shell->sndSituation = c.music;
    shell->MoveTo(c.screen);
    const int old = shell->sndChannel;
    RunPastLoopEnd();
    const auto music = Played(SoundId::Music);
    // At least two entries are needed: the first start of the music and its restart.
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music.back().channel, shell->sndChannel);
    EXPECT_EQ(music.back().volume, c.volume);
    EXPECT_FALSE(sound.IsPlaying(old));
  }
}

TEST_F(Music, FadesOfTheOldChannelDoNotCarryOver) {
  StartToMenu();
  shell->MoveTo(ScreenId::LevelSelect);
  const int64_t loopMs = static_cast<int64_t>(art::MUSIC_LOOP_SECONDS * 1000);
  Advance(loopMs - 1000);
  shell->FadeMusic(1, 4);  // still under way when the loop ends
  RunPastLoopEnd();
  // Long enough for the whole 4 s fade, so one carried over to the new channel would show here as
  // a raised volume.
  Advance(4000);
  EXPECT_EQ(MusicVolume(), 0.0);
}

TEST_F(Music, MusicOffNeverRaisesTheVolumeNorMovesTheBackground) {
  StartToMenu();
  shell->sndSituation = "false";
  shell->MoveTo(ScreenId::Campaign);
  auto bg = std::make_shared<Clip>(100);
  shell->OverlayLayer().AddChild(bg);
  shell->bg = bg;
  shell->FadeMusic(1, 0.5);
  shell->startStopMove(true);
  shell->SetActive(false);
  shell->SetActive(true);
  shell->stopSounds();
  // Outlasts the fades that the calls above could have begun, so a late rise would be caught as
  // well.
  Advance(9000);
  EXPECT_EQ(MusicVolume(), 0.0);
  EXPECT_EQ(bg->CurrentFrame(), 1);
  for (const auto& r : Played(SoundId::Music)) EXPECT_EQ(r.volume, 0.0);
}

TEST_F(Music, RollingDipsTheMusicAndRunsTheBackground) {
  StartToMenu();
  shell->MoveTo(ScreenId::Campaign);
  auto bg = std::make_shared<Clip>(100);
  shell->OverlayLayer().AddChild(bg);
  shell->bg = bg;
  shell->startStopMove(true);
  Advance(600);
  EXPECT_NEAR(MusicVolume(), 0.5, 1e-9);
  EXPECT_GT(bg->CurrentFrame(), 1);
  EXPECT_LT(bg->CurrentFrame(), 100);
  // With the 600 ms before, 8.2 s have passed: the clip has run through its 100 frames and stays
  // on the last one.
  Advance(7600);
  EXPECT_EQ(bg->CurrentFrame(), 100);
  shell->startStopMove(false);
  Advance(1100);
  EXPECT_NEAR(MusicVolume(), 1.0, 1e-9);
  EXPECT_EQ(bg->CurrentFrame(), 1);
}

TEST_F(Music, EffectsPlayOnlyWithEffectsOn) {
  for (const char* fx : {"true", "false"}) {
    SCOPED_TRACE(fx);
    shell.reset();
    sound = QuietSoundDevice();
    now = 0;
    StartToMenu();
    shell->fxSituation = fx;
    const size_t before = sound.Log().size();
    shell->PlayEffect(SoundId::Selected);
    shell->PlayEffect(SoundId::Close);
    shell->playStepSound();
    shell->stopSounds();  // the dropped sound
    // With effects on, each of the four calls adds one log entry: Selected, Close, Step and
    // Dropped.
    const size_t expected = std::string(fx) == "true" ? 4 : 0;
    EXPECT_EQ(sound.Log().size() - before, expected);
    if (expected) {
      EXPECT_EQ(Played(SoundId::Step).size(), 1u);
      EXPECT_EQ(Played(SoundId::Dropped).size(), 1u);
      EXPECT_EQ(Played(SoundId::Step).back().volume, 1.0);
    }
  }
}

TEST_F(Music, BackgroundFadesOutAndBackInOnlyWhereMusicIsHeard) {
  StartToMenu();
  shell->MoveTo(ScreenId::Campaign);
  Advance(10000);  // past any entry fades of the screen
  // Starting from 0.2 rather than full volume shows that the fade-out begins at the current level,
  // and that the return goes to 1.0 and not back to 0.2.
  shell->FadeMusic(0.2, 0.1);
  Advance(200);
  ASSERT_NEAR(MusicVolume(), 0.2, 1e-9);

  shell->SetActive(false);
  EXPECT_FALSE(shell->active);
  Advance(1000);
  EXPECT_GT(MusicVolume(), 0.0);  // a fade, not a cut
  EXPECT_LT(MusicVolume(), 0.2);
  Advance(1100);
  EXPECT_EQ(MusicVolume(), 0.0);

  shell->SetActive(true);
  EXPECT_TRUE(shell->active);
  Advance(2100);
  EXPECT_NEAR(MusicVolume(), 1.0, 1e-9);

  // On the level select the return leaves the music where the deactivation left it.
  shell->MoveTo(ScreenId::LevelSelect);
  shell->SetActive(false);
  Advance(2100);
  shell->SetActive(true);
  Advance(2100);
  EXPECT_EQ(MusicVolume(), 0.0);

  // Unless the incoming-level panel is open over it.
  shell->SetActive(false);
  Advance(2100);
  shell->addd = true;
  shell->SetActive(true);
  Advance(2100);
  EXPECT_NEAR(MusicVolume(), 1.0, 1e-9);
}

}  // namespace
}  // namespace tirvo::testing
