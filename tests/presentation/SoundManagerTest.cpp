// The sound manager over a small sounds database: the first entry of a cue decides, the shared
// source plays one cue at a time, music keeps playing when its clip is asked for again or when a
// track has no clip, positional and loop objects end on time, the settings gate the listener and
// the haptic pulse, and pulses are at least 0.1 s of game time apart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerRecord.h"
#include "engine/audio/Haptics.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "presentation/SoundManager.h"

namespace {

using presentation::MusicTrack;
using presentation::SoundCue;
using presentation::SoundManager;
using presentation::SoundsDatabase;

// The tests compare the names with the record of played clips. The menu clip serves two tracks, so
// that a change of track can ask for the clip that is already playing.
const engine::AudioClip kGood{"good", 0.5f};
const engine::AudioClip kBad{"bad", 0.5f};
const engine::AudioClip kWin{"win", 0.5f};
const engine::AudioClip kFight{"fight", 30.0f};
const engine::AudioClip kMenu{"menu", 30.0f};

// An entry holds clip, cue or track, volume and a flag that disables it. OnWin has an enabled
// entry behind a disabled one, Punch has no clip, and EndGame_win has only a disabled entry. Tests
// depend on these gaps, so changing an entry changes what they prove.
SoundsDatabase MakeDatabase() {
    return SoundsDatabase(
        {
            {kGood, SoundCue::GoodGate, 0.8f, false},
            {kBad, SoundCue::BadGate, 0.6f, false},
            {kWin, SoundCue::OnWin, 1.0f, true}, // disabled first entry
            {kGood, SoundCue::OnWin, 1.0f, false},
            {{}, SoundCue::Punch, 1.0f, false}, // entry without a clip
        },
        {
            {kFight, MusicTrack::EndGame_bossFight, 0.5f, false},
            {kMenu, MusicTrack::StartScreen, 0.3f, false},
            {kMenu, MusicTrack::GamePlay, 0.7f, false},
            {kWin, MusicTrack::EndGame_win, 1.0f, true},
        });
}

// Builds a manager with two child sources, one shared by the cues and one for music, and runs it
// for one frame. Tests start with the first run already done.
class SoundManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    SoundManager* manager = nullptr;
    engine::AudioSource* oneLine = nullptr;
    engine::AudioSource* music = nullptr;

    void SetUp() override {
        // The database must be known to the resources before the first frame, because the manager
        // takes it in its first run.
        engine.System<engine::Resources>().AddAsset(SoundsDatabase::kPath, [] { return MakeDatabase(); });
        engine::GameObject& object = engine.CreateObject("Sounds");
        oneLine = &object.CreateChild("OneLine").AddComponent<engine::AudioSource>();
        music = &object.CreateChild("Music").AddComponent<engine::AudioSource>();
        manager = &object.AddComponent<SoundManager>();
        // Both sources are set before the frame below, since the first run also prepares them, for
        // example by making the music source loop.
        manager->SetOneLineSound(oneLine);
        manager->SetMusicSource(music);
        engine.Step(1.0 / 60.0); // first run: database, sources, listener, settings
    }

    // Names of the clips started so far, oldest first, for cues and music alike.
    std::vector<std::string> Played() const {
        return engine.FindSystem<engine::AudioMixerRecord>()->ClipsPlayed();
    }
    std::size_t Pulses() { return engine::Haptics::Record().Count(engine::HapticImpact::Light); }
};

TEST_F(SoundManagerTest, FirstRunTakesTheDatabaseAndSetsUpTheSources) {
    EXPECT_NE(manager->Database(), nullptr);
    EXPECT_EQ(SoundManager::Instance().Database(), manager->Database());
    EXPECT_TRUE(music->loop());
    // The fixture adds no listener, so the one found here was added by the manager's first run.
    EXPECT_NE(manager->gameObject().GetComponent<engine::AudioListener>(), nullptr);
}

TEST_F(SoundManagerTest, TheFirstEntryOfACueDecides) {
    const struct {
        SoundCue cue;
        const char* clip; // nullptr: nothing plays
    } cases[] = {{SoundCue::GoodGate, "good"},
                 {SoundCue::OnWin, nullptr},
                 {SoundCue::Punch, nullptr},
                 {SoundCue::JumperSpring, nullptr},
                 {SoundCue::None, nullptr}};
    for (const auto& c : cases) {
        // The record keeps growing from case to case, so each case compares its length before and
        // after the call.
        const std::size_t before = Played().size();
        manager->PlaySound(c.cue);
        const auto played = Played();
        if (c.clip) {
            ASSERT_EQ(played.size(), before + 1) << static_cast<int>(c.cue);
            EXPECT_EQ(played.back(), c.clip);
        } else {
            EXPECT_EQ(played.size(), before) << static_cast<int>(c.cue);
        }
    }
}

TEST_F(SoundManagerTest, TheSharedSourcePlaysOneCueAtATime) {
    manager->PlaySound(SoundCue::GoodGate);
    manager->PlaySound(SoundCue::BadGate);
    // The second cue takes over the source with both clip and volume: 0.6 comes from the BadGate
    // entry and replaces the 0.8 of GoodGate.
    EXPECT_EQ(oneLine->clip(), kBad);
    EXPECT_FLOAT_EQ(oneLine->volume(), 0.6f);
    EXPECT_TRUE(oneLine->isPlaying());
}

TEST_F(SoundManagerTest, MusicAskedForAgainOnlyRefreshesItsVolume) {
    manager->PlayMusic(MusicTrack::StartScreen);
    // Lets the music get past its beginning. At time 0 a restart could not be told from playing
    // on, which is why the position is asserted to be above 0.
    engine.RunFrames(30);
    const float played = music->time();
    ASSERT_GT(played, 0.0f);
    manager->PlayMusic(MusicTrack::GamePlay); // the same clip at another volume
    // The volume moves from the 0.3 of StartScreen to the 0.7 of GamePlay without touching the
    // position.
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);
    EXPECT_FLOAT_EQ(music->time(), played) << "restarted";
    EXPECT_EQ(Played(), std::vector<std::string>{"menu"});
}

TEST_F(SoundManagerTest, ATrackWithoutAnEnabledEntryLeavesThePlayingOneAlone) {
    manager->PlayMusic(MusicTrack::EndGame_bossFight);
    // The first of these tracks has only a disabled entry and the second has none. Either way
    // clip, volume and playback of the fight music stay as they were.
    manager->PlayMusic(MusicTrack::EndGame_win);
    manager->PlayMusic(MusicTrack::EndGame_lose);
    EXPECT_EQ(music->clip(), kFight);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, ATrackWithoutAClipBeforeAnyMusicLeavesTheSourceSilentAtVolume0) {
    // The same request as in the test before, but with nothing playing yet: the source gets no
    // clip and its volume is set to 0.
    manager->PlayMusic(MusicTrack::EndGame_win);
    EXPECT_TRUE(music->clip().IsEmpty());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, PositionalAndLoopObjectsEndOnTime) {
    manager->PlaySound(SoundCue::GoodGate, engine::Vector3{1.0f, 2.0f, 3.0f});
    engine::GameObject& loop = manager->CreateLoopSound(SoundCue::BadGate, 1.5f);
    engine::GameObject& empty = manager->CreateLoopSound(SoundCue::Punch);
    // Handles are taken while both objects exist. The reference to the clipless loop must not be
    // used once that object has ended, but its handle can still be asked.
    engine::Handle<engine::GameObject> loopHandle(&loop);
    engine::Handle<engine::GameObject> emptyHandle(&empty);
    // Three and not five: the positional sound hangs under the manager, while the two loop objects
    // have no parent.
    ASSERT_EQ(manager->transform().childCount(), 3u); // the two sources and the positional one
    engine::AudioSource* looping = loop.GetComponent<engine::AudioSource>();
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->loop());
    // The second argument of CreateLoopSound is the pitch.
    EXPECT_FLOAT_EQ(looping->pitch(), 1.5f);
    EXPECT_EQ(loop.transform().parent(), nullptr);

    engine.RunFrames(66); // 1.1 s
    EXPECT_FALSE(emptyHandle.Get()) << "a loop without a clip lives 1 s";
    // At 1.1 s the positional sound is still there. It goes between this check and the one at 2.1
    // s.
    EXPECT_EQ(manager->transform().childCount(), 3u);
    engine.RunFrames(60); // 2.1 s
    EXPECT_EQ(manager->transform().childCount(), 2u) << "a positional one-shot lives 2 s";
    EXPECT_TRUE(loopHandle.Get()) << "the caller owns the loop";
}

TEST_F(SoundManagerTest, PulsesAreAtLeastATenthOfASecondApart) {
    std::vector<int> pulseFrames;
    for (int frame = 0; frame < 30; ++frame) {
        // Whether the call gave a pulse is read from the change in the count.
        const std::size_t before = Pulses();
        manager->Vibrate();
        if (Pulses() > before)
            pulseFrames.push_back(frame);
        engine.Step(0.03);
    }
    // 0.03 s frames: the cooldown of 0.1 s runs out after 4 frames.
    ASSERT_FALSE(pulseFrames.empty());
    // The cooldown starts at 0, so the very first call gives a pulse.
    EXPECT_EQ(pulseFrames.front(), 0);
    // After a pulse the 0.1 s run down by 0.03 each frame: 0.07, 0.04, 0.01 and then below zero,
    // so calls in the next three frames are dropped and the fourth one pulses.
    for (std::size_t i = 1; i < pulseFrames.size(); ++i)
        EXPECT_EQ(pulseFrames[i] - pulseFrames[i - 1], 4);
}

// The same fixture with user data in which sound and vibration are both off.
class SoundSettingsTest : public SoundManagerTest {
protected:
    void SetUp() override {
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->EnsureSections();
        store.Data->SetSettings_soundOn(false);
        store.Data->SetSettings_vibroOn(false);
        // Comes last, because the base fixture runs the manager's first frame, and that frame
        // reads the settings.
        SoundManagerTest::SetUp();
    }
};

TEST_F(SoundSettingsTest, SoundOffPausesTheListenerButCuesStillStart) {
    EXPECT_FALSE(manager->SoundOn());
    EXPECT_TRUE(engine::AudioListener::pause());
    manager->PlaySound(SoundCue::GoodGate);
    // A paused listener does not stop a cue from starting: the source plays and the start is
    // recorded, only marked as not audible.
    EXPECT_TRUE(oneLine->isPlaying());
    const auto& records = engine.FindSystem<engine::AudioMixerRecord>()->Records();
    ASSERT_FALSE(records.empty());
    EXPECT_FALSE(records.back().Audible());

    DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->SetSettings_soundOn(true);
    // Tells the manager to read the changed settings again, which lifts the pause.
    manager->OnSettingsChange();
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(SoundSettingsTest, VibrationOffDropsPulsesWithoutArmingTheCooldown) {
    manager->Vibrate();
    EXPECT_EQ(Pulses(), 0u);
    // Had the dropped pulse armed the cooldown, the Vibrate call further down would be refused
    // too, as no frame runs in between to let it expire.
    EXPECT_FLOAT_EQ(manager->HapticCooldown(), 0.0f);
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->SetSettings_vibroOn(true);
    manager->OnSettingsChange();
    manager->Vibrate();
    EXPECT_EQ(Pulses(), 1u);
}

} // namespace
