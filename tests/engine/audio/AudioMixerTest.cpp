// The mixer with no device: volume, pitch, loops, mute, stop, channels.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace mb {
namespace {

// The default rate equals the output rate of the fixture's mixer, so at pitch 1 one clip frame
// fills one output frame.
AudioClip Mono(std::vector<float> samples, int rate = 100) {
  return AudioClip{rate, 1, std::move(samples)};
}

// The buffer starts at 9, a value no test expects, so a sample the mixer leaves unwritten or
// merely adds to shows up as a wrong result.
std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * static_cast<std::size_t>(mixer.GetChannels()), 9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    mixer.AddClip("flat", Mono({0.5f, 0.5f, 0.5f, 0.5f}));
    mixer.AddClip("ramp", Mono({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
  }
  AudioMixer mixer{100, 1};
};

TEST_F(AudioMixerTest, VoiceAndMasterVolumesScaleAndVoicesAddUpClipped) {
  struct Case {
    float voice, master;
    int voices;
    float expected;
  };
  // In the fourth case each voice gives 0.5 * 0.5 * 0.5 = 0.125 and two add up to 0.25; in the
  // last, three voices sum to 1.5 and are held at 1.
  const Case cases[] = {{1, 1, 1, 0.5f}, {0.5f, 1, 1, 0.25f}, {1, 0.5f, 1, 0.25f},
                        {0.5f, 0.5f, 2, 0.25f}, {1, 1, 3, 1.0f}};
  for (const Case& c : cases) {
    // Each case mixes three of the clip's four frames, so without this the leftover voices would
    // sound in the next case.
    mixer.StopAll();
    mixer.SetMasterVolume(c.master);
    for (int i = 0; i < c.voices; ++i) mixer.Play("flat", {.volume = c.voice});
    const auto out = Mix(mixer, 3);
    for (float v : out) EXPECT_FLOAT_EQ(v, c.expected) << c.voice << " " << c.master << " " << c.voices;
  }
}

TEST_F(AudioMixerTest, PitchAndTheClipsRateSetTheStepThroughTheClip) {
  const VoiceId fast = mixer.Play("ramp", {.pitch = 2});
  const auto out = Mix(mixer, 4);
  EXPECT_EQ(out, (std::vector<float>{0, 0.2f, 0.4f, 0.6f}));
  EXPECT_TRUE(mixer.IsPlaying(fast));
  // Four frames at step 2 bring the voice to the clip's end, yet it still counts as playing until
  // another mix finds nothing left.
  Mix(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(fast)) << "at pitch 2 the 8-frame clip lasts 4 frames";

  // A clip at half the output rate plays half as fast, halfway values interpolated.
  mixer.AddClip("slow", Mono({0, 0.4f, 0.8f}, 50));
  // The step is 50 / 100 = 0.5, so the third output frame lands on clip frame 1 and the second
  // halfway between 0 and 0.4.
  mixer.Play("slow");
  const auto slow = Mix(mixer, 5);
  const std::vector<float> expected{0, 0.2f, 0.4f, 0.6f, 0.8f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(slow[i], expected[i], 1e-6f);
}

TEST_F(AudioMixerTest, OnceEndsAndFallsSilentLoopsStartAgain) {
  mixer.AddClip("steps", Mono({0.1f, 0.2f, 0.3f}));
  const VoiceId once = mixer.Play("steps");
  const VoiceId looped = mixer.Play("steps", {.volume = 2, .loop = true});
  const auto out = Mix(mixer, 7);
  // once: 0.1 0.2 0.3 then silence; looped at twice the volume: 0.2 0.4 0.6 again and again.
  const std::vector<float> expected{0.3f, 0.6f, 0.9f, 0.2f, 0.4f, 0.6f, 0.2f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  EXPECT_EQ(mixer.GetVoiceCount(), 1u);
}

TEST_F(AudioMixerTest, MutedVoicesAreSilentButKeepTheirTime) {
  const VoiceId voice = mixer.Play("ramp");
  mixer.SetMuted(true);
  for (float v : Mix(mixer, 4)) EXPECT_EQ(v, 0.0f);
  mixer.SetMuted(false);
  // The four muted frames moved the voice on to clip frame 4, where the ramp holds 0.4.
  EXPECT_EQ(Mix(mixer, 2), (std::vector<float>{0.4f, 0.5f})) << "it went on while muted";
  Mix(mixer, 3);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, StopAndChangesReachOnlyTheirVoice) {
  const VoiceId a = mixer.Play("flat", {.loop = true});
  const VoiceId b = mixer.Play("flat", {.loop = true});
  EXPECT_NE(a, b);
  // Loop is given again because a field left out of the settings takes its default, which is to
  // play once.
  mixer.Set(b, {.volume = 0.5f, .loop = true});
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.75f);
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.25f);
  mixer.Stop(a);  // stopping twice is harmless
  // Changing a stopped voice must not bring it back, so the count stays at one.
  mixer.Set(a, {.volume = 1});
  EXPECT_EQ(mixer.GetVoiceCount(), 1u);
  // Id 0 means no voice: an unknown clip and a clip without samples both return it.
  EXPECT_EQ(mixer.Play("missing"), 0u);
  EXPECT_FALSE(mixer.IsPlaying(0));
  mixer.AddClip("empty", Mono({}));
  EXPECT_EQ(mixer.Play("empty"), 0u);
}

TEST(AudioMixerChannels, MonoFeedsBothSidesAndStereoFoldsIntoMono) {
  AudioMixer stereo(100, 2);
  stereo.AddClip("mono", Mono({0.5f}));
  stereo.AddClip("sides", AudioClip{100, 2, {0.2f, 0.6f}});
  stereo.Play("mono");
  stereo.Play("sides");
  // Left is 0.5 + 0.2; right is 0.5 + 0.6 = 1.1, clipped to 1.
  EXPECT_EQ(Mix(stereo, 1), (std::vector<float>{0.7f, 1.0f}));

  AudioMixer mono(100, 1);
  mono.AddClip("sides", AudioClip{100, 2, {0.2f, 0.6f}});
  mono.Play("sides");
  // Folding averages the sides, (0.2 + 0.6) / 2, rather than summing them to 0.8.
  EXPECT_FLOAT_EQ(Mix(mono, 1)[0], 0.4f);
}

}  // namespace
}  // namespace mb
