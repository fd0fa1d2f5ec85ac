/*
 * Checks an audio source in two ways: the mixer record shows what was asked for, and isPlaying
 * shows how long a sound lasts. Sound time moves with the frames a test runs, so clip lengths are
 * compared with frame count times step. A call that makes no sound still leaves a record, marked
 * not audible. The haptics tests read a similar record through static calls.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

const AudioClip kPunch{"punch", 0.3f};
const AudioClip kCoin{"coin", 0.2f};
const AudioClip kMusic{"music", 1.0f};

struct AudioRig {
    // Declared first because the two references below are initialised from it; moved down, it
    // would be used before it is built.
    Engine engine;
    AudioSource& source = engine.CreateObject("OneLineSound").AddComponent<AudioSource>();
    AudioMixerRecord& mixer = engine.System<AudioMixerRecord>();
};

TEST(AudioRecord, OneShotsAndPlaysInOrderWithTheirVolumes) {
    AudioRig rig;
    rig.source.SetVolume(0.5f);
    // The recorded volume is the source's times the call's: 0.5 * 0.5 = 0.25.
    rig.source.PlayOneShot(kCoin, 0.5f);
    rig.source.SetClip(kPunch);
    rig.source.Play();
    rig.source.SetClip(kCoin);
    rig.source.Play();

    EXPECT_EQ(rig.mixer.ClipsPlayed(), (std::vector<std::string>{"coin", "punch", "coin"}));
    const auto& records = rig.mixer.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, AudioCallKind::PlayOneShot);
    EXPECT_FLOAT_EQ(records[0].volume, 0.25f);
    EXPECT_EQ(records[2].source, "OneLineSound");
    EXPECT_TRUE(records[2].Audible());
}

TEST(AudioRecord, VolumeIsHeldInRange) {
    AudioRig rig;
    // Volume is clamped to 0..1. NaN needs its own care, since it compares false with both limits
    // and would pass through a plain clamp.
    const std::pair<float, float> cases[] = {{1.2f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f}, {NAN, 0.0f}};
    for (auto [given, kept] : cases) {
        rig.source.SetVolume(given);
        EXPECT_EQ(rig.source.volume(), kept) << given;
    }
}

TEST(AudioPlayback, PlayingLastsTheClipLengthAndANewPlayRestarts) {
    AudioRig rig;
    rig.source.SetClip(kPunch);
    rig.source.Play();
    rig.engine.RunFrames(10, 0.02);
    EXPECT_TRUE(rig.source.isPlaying());
    // This is 10 * 0.02 = 0.2 s into a 0.3 s clip. After the restart 14 frames make 0.28 s, still
    // playing, and 2 more make 0.32 s, finished; without the restart it would have ended during
    // the 14.
    rig.source.Play(); // cuts the sound and starts it again
    rig.engine.RunFrames(14, 0.02);
    EXPECT_TRUE(rig.source.isPlaying());
    rig.engine.RunFrames(2, 0.02);
    EXPECT_FALSE(rig.source.isPlaying());

    rig.source.SetClip(kMusic);
    rig.source.SetLoop(true);
    rig.source.Play();
    rig.engine.RunFrames(120, 0.02);
    EXPECT_TRUE(rig.source.isPlaying());
    rig.source.Stop();
    EXPECT_FALSE(rig.source.isPlaying());
}

TEST(AudioPlayback, ListenerPauseHoldsSourcesInPlace) {
    AudioRig rig;
    rig.source.SetClip(kPunch);
    rig.source.Play();
    AudioListener::SetPause(true);
    rig.source.PlayOneShot(kCoin);
    // 1.2 s pass, four times the clip's length, yet none of it counts while paused; afterwards 16
    // frames (0.32 s) use up the 0.3 s.
    rig.engine.RunFrames(60, 0.02);
    EXPECT_TRUE(rig.source.isPlaying()) << "paused, not stopped";
    EXPECT_FALSE(rig.mixer.Records().back().Audible());
    AudioListener::SetPause(false);
    rig.engine.RunFrames(16, 0.02);
    EXPECT_FALSE(rig.source.isPlaying());
    EXPECT_EQ(rig.mixer.PauseChanges(), (std::vector<bool>{true, false}));
}

TEST(AudioPlayback, NoClipOrDisabledSourceStaysSilentButIsRecorded) {
    AudioRig rig;
    rig.source.Play();
    EXPECT_FALSE(rig.source.isPlaying());
    rig.source.SetClip(kPunch);
    rig.source.SetEnabled(false);
    rig.source.Play();
    EXPECT_FALSE(rig.source.isPlaying());
    EXPECT_EQ(rig.mixer.Records().size(), 2u);
    EXPECT_FALSE(rig.mixer.Records()[0].Audible());
}

TEST(AudioPlayback, PlayOnAwakePlaysTheClipWhenEnabled) {
    Engine engine;
    GameObject& object = engine.CreateObject("loop");
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>(kMusic);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST(HapticsRecordTest, ImpactsAndPulsesAreCounted) {
    Engine engine;
    Haptics::Impact(HapticImpact::Light);
    Haptics::Impact(HapticImpact::Light);
    // An amplitude of 2 is kept as 1. Impacts and pulses share one list, so this lands at index 2,
    // after the two impacts.
    Haptics::Pulse(0.05f, 2.0f);
    const HapticsRecord& record = Haptics::Record();
    EXPECT_EQ(record.Count(HapticImpact::Light), 2u);
    EXPECT_EQ(record.Count(HapticImpact::Heavy), 0u);
    ASSERT_EQ(record.Pulses().size(), 3u);
    EXPECT_FALSE(record.Pulses()[2].isImpact);
    EXPECT_EQ(record.Pulses()[2].amplitude, 1.0f);
}

TEST(HapticsRecordTest, ALongRunKeepsTheLatestPulsesAndExactCounts) {
    Engine engine;
    const std::size_t given = HapticsRecord::kKeptPulses * 3 + 5;
    for (std::size_t i = 0; i < given; ++i)
        Haptics::Impact(i % 2 == 0 ? HapticImpact::Heavy : HapticImpact::Medium);
    Haptics::Pulse(0.1f, 0.5f);
    const HapticsRecord& record = Haptics::Record();
    EXPECT_EQ(record.Count(HapticImpact::Heavy) + record.Count(HapticImpact::Medium), given);
    EXPECT_EQ(record.Count(HapticImpact::Heavy), (given + 1) / 2);
    ASSERT_EQ(record.Pulses().size(), HapticsRecord::kKeptPulses);
    EXPECT_FALSE(record.Pulses().back().isImpact);
    // The last impact has i = given - 1, which is heavy when given is odd. kKeptPulses * 3 + 5 is
    // odd as long as kKeptPulses is even, so an odd limit would need Medium here.
    EXPECT_EQ(record.Pulses()[record.Pulses().size() - 2].impact, HapticImpact::Heavy); // the last impact
}

} // namespace
} // namespace engine
