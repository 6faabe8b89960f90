// Audio sources on scene objects, kept in step with the mixer by the audio system; and the
// synthesised clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace mb {
namespace {

/// Counts the device lock, checking that every change happens while it is held.
class CountingLock : public AudioLock {
 public:
  // A second Lock before Unlock fails the test, so the audio system may not take the lock again
  // while it already holds it.
  void Lock() override {
    EXPECT_FALSE(held);
    held = true;
    ++locks;
  }
  void Unlock() override {
    EXPECT_TRUE(held);
    held = false;
  }
  bool held = false;
  int locks = 0;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ten samples of 0.5 on one channel, in the same format as the mixer, so the clip is used up
    // after ten mixed frames.
    mixer.AddClip("tone", AudioClip{100, 1, std::vector<float>(10, 0.5f)});
    system.SetLock(&lock);
    system.Install(engine);
    object = engine.GetScene().CreateObject("Speaker");
    source = object->AddComponent<AudioSource>();
    source->clip = "tone";
  }
  // Runs before the fixture's members are destroyed, so the engine, system and lock all still
  // exist while the system is taken out.
  void TearDown() override { system.Uninstall(engine); }
  /// The device's turn: `frames` frames mixed.
  float Device(std::size_t frames) {
    // One float per frame is enough only because the mixer has one channel. `frames` must not be
    // zero, as `back()` needs an element.
    std::vector<float> out(frames);
    mixer.Mix(out.data(), frames);
    return out.back();
  }

  Engine engine;
  AudioMixer mixer{100, 1};
  AudioSystem system{mixer};
  CountingLock lock;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsAVoiceThatEndsWithTheClip) {
  source->volume = 0.5f;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  engine.RunFrames(1);
  EXPECT_EQ(mixer.GetVoiceCount(), 1u);
  // The sample times the volume: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(Device(4), 0.25f);
  source->volume = 1;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(Device(4), 0.5f) << "volume changes reach the playing voice";
  // Brings the total to 12 frames, past the clip's 10, so the voice has ended when the next engine
  // frame brings the source up to date.
  Device(4);
  engine.RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(lock.held);
  EXPECT_GE(lock.locks, 3);
}

TEST_F(AudioSourceTest, StopDisableAndPlayingAgain) {
  source->loop = true;
  source->Play();
  engine.RunFrames(1);
  source->Stop();
  engine.RunFrames(1);
  EXPECT_EQ(mixer.GetVoiceCount(), 0u);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  engine.RunFrames(1);
  source->Play();  // starts over: still one voice
  engine.RunFrames(1);
  EXPECT_EQ(mixer.GetVoiceCount(), 1u);
  // No engine frame runs between this call and the checks, so the voice has to go within SetActive
  // itself.
  object->SetActive(false);
  EXPECT_EQ(mixer.GetVoiceCount(), 0u) << "a disabled source falls silent at once";
  EXPECT_FALSE(source->IsPlaying());
  Device(30);
  engine.RunFrames(1);
  EXPECT_EQ(mixer.GetVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeOneShotsAndMute) {
  GameObject* music = engine.GetScene().CreateObject("Music");
  // Kept inactive until the fields are set; otherwise the source could awake before it had its
  // clip and `playOnAwake`.
  music->SetActive(false);
  auto* pad = music->AddComponent<AudioSource>();
  pad->clip = "tone";
  pad->loop = true;
  pad->playOnAwake = true;
  music->SetActive(true);
  const VoiceId pop = system.PlayOneShot("tone", 0.5f);
  EXPECT_NE(pop, 0u);
  engine.RunFrames(1);
  EXPECT_TRUE(pad->IsPlaying());
  // Both voices add up: the looping pad gives 0.5 and the one-shot 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(Device(1), 0.75f);
  system.SetMuted(true);
  EXPECT_EQ(Device(1), 0.0f);
  system.SetMuted(false);
  EXPECT_FLOAT_EQ(Device(1), 0.75f);
  EXPECT_EQ(system.PlayOneShot("unknown"), 0u);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemPlayIsOnlyRemembered) {
  // A second engine on which no audio system is installed; the fixture's mixer must stay untouched
  // by it.
  Engine quiet;
  auto* s = quiet.GetScene().CreateObject("Speaker")->AddComponent<AudioSource>();
  s->clip = "tone";
  s->Play();
  quiet.RunFrames(2);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(mixer.GetVoiceCount(), 0u);
}

}  // namespace
}  // namespace mb
