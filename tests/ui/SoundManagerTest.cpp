// The sound manager on its own: one instance, its entries as audio sources, the music from
// the first frame, play and stop by name, and silence without an audio system.

#include "src/ui/SoundManager_ZRTPW.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/ui/SynthClips.h"

namespace mb::test {
namespace {

/// The loudest sample of `frames` frames mixed now.
float Peak(AudioMixer& mixer, std::size_t frames) {
  // One sample for each channel of each frame, so the peak covers all channels.
  std::vector<float> out(frames * static_cast<std::size_t>(mixer.GetChannels()));
  // Mixing moves the voices on, so calling Peak also passes playing time; the looping test uses it
  // for that.
  mixer.Mix(out.data(), frames);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  return peak;
}

// Holds a mixer, an audio system and an engine that stay unconnected until a test calls
// InstallAudio. Tests build the manager themselves, because some need a second one or none.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() { AddGameClips(mixer); }
  ~SoundManagerTest() override {
    // The current manager is held in a static that outlives the fixture. Destroying its object
    // clears that static; otherwise the next test's manager would count as a second one and remove
    // itself.
    for (GameObject* root : engine.GetScene().GetRootObjects()) engine.GetScene().Destroy(root);
    engine.GetScene().FlushDestroyed();
  }

  void InstallAudio() { audio.Install(engine); }
  // Each call makes a new manager with the same entries, even when one already exists.
  SoundManager_ZRTPW* Build() { return BuildSoundManager(engine.GetScene(), DefaultGameSounds()); }
  // An unknown name or an entry without a source counts as not playing.
  bool IsPlaying(const SoundManager_ZRTPW& manager, const char* name) const {
    const Sound_ZRTPW* sound = manager.Find(name);
    return sound && sound->source && sound->source->IsPlaying();
  }

  // The declaration order matters: the audio system takes the mixer in its constructor, and
  // members are destroyed in reverse, so the mixer outlives both the system and the engine.
  AudioMixer mixer;
  AudioSystem audio{mixer};
  Engine engine;
};

TEST_F(SoundManagerTest, EveryEntryGetsASourceWithItsClipVolumePitchAndLoop) {
  SoundManager_ZRTPW* manager = Build();
  ASSERT_EQ(SoundManager_ZRTPW::_soundManager, manager);
  const std::vector<Sound_ZRTPW> entries = DefaultGameSounds();
  ASSERT_EQ(manager->sounds_ZRTPW.size(), entries.size());
  for (const Sound_ZRTPW& entry : entries) {
    const Sound_ZRTPW* sound = manager->Find(entry.name);
    ASSERT_NE(sound, nullptr) << entry.name;
    ASSERT_NE(sound->source, nullptr) << entry.name;
    // The sources sit on the manager's own object, so they go when it is destroyed.
    EXPECT_EQ(&sound->source->GetGameObject(), &manager->GetGameObject());
    EXPECT_EQ(sound->source->clip, entry.clip);
    EXPECT_FLOAT_EQ(sound->source->volume, entry.volume);
    EXPECT_FLOAT_EQ(sound->source->pitch, entry.pitch);
    EXPECT_EQ(sound->source->loop, entry.loop);
    // Catches an entry whose clip name AddGameClips never registered.
    EXPECT_TRUE(mixer.HasClip(entry.clip)) << entry.clip;
  }
  EXPECT_TRUE(manager->Find(sounds::kMusic)->loop);
}

TEST_F(SoundManagerTest, MusicStartsOnTheFirstFrameAndKeepsLooping) {
  InstallAudio();
  SoundManager_ZRTPW* manager = Build();
  // Building the manager starts nothing; the music waits for the first frame.
  EXPECT_EQ(mixer.GetVoiceCount(), 0u);
  engine.RunFrames(1);
  EXPECT_TRUE(IsPlaying(*manager, sounds::kMusic));
  ASSERT_EQ(mixer.GetVoiceCount(), 1u);
  EXPECT_GT(Peak(mixer, 4410), 0.001f);
  // Longer than the music's clip: a voice played once would have ended.
  for (int i = 0; i < 12; ++i) Peak(mixer, 44100);
  // The mixing above moved only the mixer, by 12 x 44100 = 529,200 frames. An engine frame runs
  // before the voice count and the source's state are read again.
  engine.RunFrames(1);
  EXPECT_EQ(mixer.GetVoiceCount(), 1u);
  EXPECT_TRUE(IsPlaying(*manager, sounds::kMusic));
}

struct EffectCase {
  const char* name;
  const char* clip;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in EffectCase's namespace.
// Failures then show the sound's name.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class SoundEffectTest : public SoundManagerTest,
                        public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundEffectTest, PlayStartsTheNamedEntryAndNoOther) {
  InstallAudio();
  SoundManager_ZRTPW* manager = Build();
  // The music takes its voice in this frame, so the effect brings the count to two.
  engine.RunFrames(1);
  manager->play(GetParam().name);
  engine.RunFrames(1);
  EXPECT_EQ(mixer.GetVoiceCount(), 2u) << "the music and the effect";
  // Walks all entries, so a wrong sound started in place of the named one, or along with it, fails
  // too.
  for (const Sound_ZRTPW& sound : manager->sounds_ZRTPW) {
    const bool expected = sound.name == GetParam().name || sound.name == sounds::kMusic;
    EXPECT_EQ(sound.source->IsPlaying(), expected) << sound.name;
  }
  EXPECT_EQ(manager->Find(GetParam().name)->source->clip, GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectTest,
                         ::testing::Values(EffectCase{sounds::kBeadHome, clips::kPop},
                                           EffectCase{sounds::kButton, clips::kClick},
                                           EffectCase{sounds::kLevelComplete, clips::kChime}),
                         [](const auto& effect) { return std::string(effect.param.name); });

TEST_F(SoundManagerTest, PlayLogsTheNameAndUnknownNamesDoNothing) {
  InstallAudio();
  SoundManager_ZRTPW* manager = Build();
  engine.RunFrames(1);
  std::vector<std::string> lines;
  {
    // Captures only while this block lasts, so log lines from the start of the music stay out of
    // the list.
    Log::Capture capture([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    manager->play("NoSuchSound");
    manager->stop("NoSuchSound");
    manager->play(sounds::kButton);
  }
  engine.RunFrames(1);
  // Three calls give two lines: play logs the name even when no entry has it, while stop logs
  // nothing for an unknown name.
  EXPECT_EQ(lines, (std::vector<std::string>{"11111111playNoSuchSound", "11111111playButton"}));
  EXPECT_EQ(mixer.GetVoiceCount(), 2u);
}

TEST_F(SoundManagerTest, StopSilencesTheEntry) {
  InstallAudio();
  SoundManager_ZRTPW* manager = Build();
  engine.RunFrames(1);
  manager->stop(sounds::kMusic);
  engine.RunFrames(1);
  EXPECT_FALSE(IsPlaying(*manager, sounds::kMusic));
  EXPECT_EQ(mixer.GetVoiceCount(), 0u);
  EXPECT_FLOAT_EQ(Peak(mixer, 4410), 0.0f);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstPlaysOn) {
  InstallAudio();
  SoundManager_ZRTPW* first = Build();
  engine.RunFrames(1);
  SoundManager_ZRTPW* second = Build();
  // The second manager's object is gone after the next frame. Its address is taken now and later
  // only compared, and its entries are read before that frame runs.
  GameObject* secondObject = &second->GetGameObject();
  EXPECT_TRUE(second->sounds_ZRTPW.front().source == nullptr) << "no sources of its own";
  engine.RunFrames(1);
  EXPECT_EQ(SoundManager_ZRTPW::_soundManager, first);
  EXPECT_EQ(engine.GetScene().Find("SoundManager"), &first->GetGameObject());
  for (GameObject* root : engine.GetScene().GetRootObjects()) EXPECT_NE(root, secondObject);
  EXPECT_EQ(mixer.GetVoiceCount(), 1u);
  EXPECT_TRUE(first->GetGameObject().IsKeepAlive());
}

TEST_F(SoundManagerTest, DestroyingTheManagerLeavesRoomForTheNextGame) {
  SoundManager_ZRTPW* first = Build();
  engine.GetScene().Destroy(&first->GetGameObject());
  // Destroy only marks the object; the flush removes it, and the static instance is then null.
  engine.GetScene().FlushDestroyed();
  EXPECT_EQ(SoundManager_ZRTPW::_soundManager, nullptr);
  PlayGameSound(sounds::kButton);  // no manager: nothing happens
  SoundManager_ZRTPW* next = Build();
  EXPECT_EQ(SoundManager_ZRTPW::_soundManager, next);
}

TEST_F(SoundManagerTest, WithoutAnAudioSystemNothingSounds) {
  // Without InstallAudio nothing links the engine to the mixer, yet the entries still get their
  // sources.
  SoundManager_ZRTPW* manager = Build();
  engine.RunFrames(1);
  PlayGameSound(sounds::kBeadHome);
  engine.RunFrames(1);
  // The sources remember what they were asked; no voice starts anywhere.
  EXPECT_TRUE(IsPlaying(*manager, sounds::kMusic));
  EXPECT_TRUE(IsPlaying(*manager, sounds::kBeadHome));
  EXPECT_EQ(mixer.GetVoiceCount(), 0u);
  EXPECT_FLOAT_EQ(Peak(mixer, 4410), 0.0f);
}

}  // namespace
}  // namespace mb::test
