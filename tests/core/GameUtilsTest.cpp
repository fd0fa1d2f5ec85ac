// Game utilities: the abbreviation bands, delayed calls counted in frames and scaled time, the
// pure list and text helpers, and hierarchy helpers.

#include <gtest/gtest.h>

#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "engine/camera/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"

namespace {

using core::GameUtils;

TEST(GameUtilsTest, AbbreviationBands) {
    // 99,999,999 is 1e8 as a float; the largest float below 1e8 stays in the thousands band.
    struct Case {
        float value;
        const char* text;
    };
    // The thousands band starts at 100,000 and the millions band at 100,000,000, so 5,000,000 is
    // still 5000K. One decimal is kept when needed: 123,456 / 1000 = 123.456 gives 123.5K.
    // 99,999,992 is below the next band but rounds to 100000K. Negative numbers lie below every
    // bound and are written in full.
    const Case cases[] = {
        {99999.0f, "99999"},       {100000.0f, "100K"},    {99999992.0f, "100000K"},
        {5000000.0f, "5000K"},     {100000000.0f, "100M"}, {1e11f, "100B"},
        {-5000000.0f, "-5000000"}, {123456.0f, "123.5K"},  {2.5e8f, "250M"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(GameUtils::AbbreviateNumber(test.value), test.text) << test.value;
    // Comparisons of order with NaN are false, so it belongs to no bounded band and ends in the
    // last one. Only the suffix is checked, as the text for NaN itself is not fixed.
    EXPECT_EQ(GameUtils::AbbreviateNumber(std::numeric_limits<float>::quiet_NaN()).back(), 'B');
}

// Has no behaviour of its own; it exists because a routine has to be started on a component.
struct Host : engine::ComponentOf<Host> {};

enum class Suit { Hearts, Spades, Clubs, Diamonds };

// Everything random comes from the engine's source: the same seed gives the same draws, another
// seed other draws, and without an engine there is nothing to draw from.
TEST(GameUtilsTest, RandomHelpersDrawFromTheEnginesSource) {
    struct Draws {
        std::vector<int> shuffled;
        std::string text;
        std::vector<Suit> suits;
        // Compares all three results, so two runs are equal only if every helper drew the same
        // values.
        bool operator==(const Draws&) const = default;
    };
    const auto draw = [](std::uint64_t seed) {
        // Each call makes its own engine and seeds it before the first draw. The three helpers
        // share that one source, so their order here is part of the sequence and must be the same
        // for both runs.
        engine::Engine engine;
        engine.random().Seed(seed);
        Draws draws;
        draws.shuffled = GameUtils::Shuffle(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        draws.text = GameUtils::RandomString(24);
        for (int i = 0; i < 8; ++i)
            draws.suits.push_back(
                GameUtils::RandomEnumValue({Suit::Hearts, Suit::Spades, Suit::Clubs, Suit::Diamonds}));
        return draws;
    };
    EXPECT_EQ(draw(1234), draw(1234));
    EXPECT_NE(draw(1234), draw(4321));
    // The engines made by draw are gone by now, so the helpers have no source and must throw
    // instead of falling back to another one.
    EXPECT_THROW(GameUtils::RandomString(3), std::logic_error);
    EXPECT_THROW(GameUtils::Shuffle(std::vector<int>{1, 2}), std::logic_error);
}

TEST(GameUtilsTest, DelayedCallsCountEndOfFramePoints) {
    for (std::int32_t frameSkip : {0, 1, 3}) {
        engine::Engine engine;
        auto& host = engine.CreateObject("host").AddComponent<Host>();
        // 0 stands for not called, since the smallest expected frame is 1.
        std::uint64_t calledAt = 0;
        host.StartRoutine(
            GameUtils::CallAfterFrames(frameSkip, [&] { calledAt = engine.time().frameCount; }));
        engine.RunFrames(5, 0.1);
        // A skip of 0 still waits for the first end of frame: 0 and 1 both give frame 1, and 3
        // gives frame 3. The five frames run above are enough for each of them.
        const std::uint64_t expected = static_cast<std::uint64_t>(std::max(1, frameSkip));
        EXPECT_EQ(calledAt, expected) << frameSkip;
    }
}

TEST(GameUtilsTest, DelayedCallsInScaledSecondsAndStoppedWithTheObject) {
    engine::Engine engine;
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    int zero = 0;
    int later = 0;
    int stopped = 0;
    std::string parameter;
    host.StartRoutine(GameUtils::CallAfterSeconds(0.0f, [&] { ++zero; }));
    // The template argument is written out so that the literal is kept as a std::string and not as
    // a pointer.
    host.StartRoutine(GameUtils::CallAfterSeconds<std::string>(
        0.25f, [&](std::string p) { parameter = p; }, "x"));
    EXPECT_EQ(zero, 0); // 0 s still waits for the next frame
    engine.Step(0.1);
    EXPECT_EQ(zero, 1);
    // The delay counts scaled time. The first step gave 0.1 s, ten frames at scale 0 add nothing,
    // and two more at scale 1 bring it to 0.3 s, past the 0.25 s asked for.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(parameter, "");
    engine.SetTimeScale(1.0f);
    engine.RunFrames(2, 0.1);
    EXPECT_EQ(parameter, "x");

    auto& other = engine.CreateObject("other").AddComponent<Host>();
    other.StartRoutine(GameUtils::CallAtEndOfFrame([&] { ++stopped; }));
    other.StartRoutine(GameUtils::CallAfterSeconds(0.1f, [&] { ++later; }));
    // Deactivating the object before any frame has run stops both routines. Three frames make 0.3
    // s, which would have been enough for either call.
    other.gameObject().SetActive(false);
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(later, 0);
}

// Shuffling into kept storage draws as a fresh shuffle does, whatever the storage held before.
TEST(GameUtilsTest, ShuffleIntoKeptStorageMatchesAFreshShuffle) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
    GameUtils::ShuffleStorage storage;
    // Longer than the list and filled with a value that the list does not have, so anything left
    // from the old contents or the old size would show.
    std::vector<int> into{42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42};
    for (std::uint64_t seed : {7u, 8u, 9u}) {
        std::vector<int> fresh;
        {
            // The block ends this engine before the next one is made and seeded alike, so both
            // shuffles start at the same point of the same sequence. The storage lives on across
            // the seeds and carries the remains of the previous shuffle.
            engine::Engine engine;
            engine.random().Seed(seed);
            fresh = GameUtils::Shuffle(list);
        }
        engine::Engine engine;
        engine.random().Seed(seed);
        GameUtils::ShuffleInto(list, into, storage);
        EXPECT_EQ(into, fresh) << "seed " << seed;
    }
    engine::Engine engine;
    // An empty list must clear the target, which still holds nine values from the last seed.
    GameUtils::ShuffleInto(std::vector<int>{}, into, storage);
    EXPECT_TRUE(into.empty());
}

TEST(GameUtilsTest, ListsAndTexts) {
    engine::Engine engine; // the source of the random helpers
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(GameUtils::Swap(list, 1, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(GameUtils::Swap(list, 0, 5), std::out_of_range);
    EXPECT_TRUE(GameUtils::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(GameUtils::Shuffle(std::vector<int>{7}), std::vector<int>{7});
    auto shuffled = GameUtils::Shuffle(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // The order is random, so sorting checks what must always hold: no element is lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(GameUtils::RandomString(0), "");
    EXPECT_EQ(GameUtils::RandomString(12).size(), 12u);
    EXPECT_EQ(GameUtils::SplitNoEmpty("a,,b,", ","), (std::vector<std::string>{"a", "b"}));
    // The literal is split because c is a hex digit and would be read as part of the \xa0 escape.
    // The two bytes before it are a no-break space in UTF-8, which must go as well as the ASCII
    // whitespace.
    EXPECT_EQ(GameUtils::RemoveWhitespace(" a\tb\xc2\xa0"
                                          "c\n"),
              "abc");
    // Channels are divided by 255 without clamping, so 510 becomes 2.0; alpha is set to 1.
    EXPECT_EQ(GameUtils::ColorFromRgb255(255, 0, 510), engine::Color(1.0f, 0.0f, 2.0f, 1.0f));
    // 4:3 maps to the first value and 16:9 to the second, without clamping beyond them. For 2:1
    // the factor is (2 - 4/3) / (16/9 - 4/3) = 1.5, which gives 10 + 1.5 * 10 = 25.
    EXPECT_FLOAT_EQ(GameUtils::AspectLerp({4, 3}, {10, 20}), 10.0f);
    EXPECT_FLOAT_EQ(GameUtils::AspectLerp({16, 9}, {10, 20}), 20.0f);
    EXPECT_FLOAT_EQ(GameUtils::AspectLerp({2, 1}, {10, 20}), 25.0f);
    EXPECT_EQ(Services::Protection::Utils::Extension::AddCopyToArray(std::vector<char>{'a', 'b'}),
              (std::vector<char>{'a', 'b', 'a', 'b'}));
    EXPECT_EQ(GameUtils::TextToKeyCodes("a").size(), 1u);
    // A character without a key code is an error and is not left out silently.
    EXPECT_THROW(GameUtils::TextToKeyCodes("\x01"), std::invalid_argument);
}

TEST(GameUtilsTest, Hierarchy) {
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    auto& child = root.CreateChild("child");
    child.CreateChild("grandchild");
    GameUtils::SetActiveRecursively(&root, false);
    // Reactivating only the root shows that the recursive call had cleared the child's own flag,
    // and that the child was not just inactive through its parent.
    root.SetActive(true);
    EXPECT_FALSE(child.activeSelf());
    GameUtils::SetLayerRecursively(&root, 5);
    // Looks at the grandchild, since a helper that stopped at direct children would leave its
    // layer unchanged.
    EXPECT_EQ(child.GetChild(0).layer(), 5);
    GameUtils::SetPositionY(root.transform(), 3.0f, false);
    EXPECT_EQ(root.transform().position(), engine::Vector3(0.0f, 3.0f, 0.0f));

    // The handle turns false once its object is destroyed, so the child can be checked without
    // using a reference to a dead object.
    engine::Handle<engine::GameObject> childHandle(&child);
    GameUtils::DestroyChildren(root.transform());
    EXPECT_TRUE(childHandle); // deferred to the frame's end
    engine.Step(0.1);
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(root.IsAlive());
    // The root has no children left; the call must accept that.
    GameUtils::DestroyChildren(root.transform());

    auto& camera = engine.CreateObject("camera").AddComponent<engine::Camera>();
    GameUtils::FitOrthographicSize(camera, 1080, 1920, 540.0f);
    // The expected size equals 540 * 1920 / 1080 / 200 = 4.8, so it depends on the screen's height
    // to width ratio.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 4.8f);
}

TEST(HiddenStringsTest, TextsComeBackAndAreNotStoredPlain) {
    // constexpr makes the compiler run Hide, so the object is already built in its hidden form
    // when the program starts.
    static constexpr auto hidden = core::HiddenStrings::Hide("game.launchCount");
    EXPECT_EQ(hidden.Text(), "game.launchCount");
    const auto* bytes = reinterpret_cast<const char*>(&hidden);
    // The string is built with an explicit length, so a zero byte inside the object does not cut
    // the search short.
    EXPECT_EQ(std::string(bytes, sizeof(hidden)).find("launch"), std::string::npos);
    EXPECT_EQ(core::HiddenStrings::Hide("").Text(), "");
}

// Lists its members under names for lookup. Unlisted is left out of the table on purpose, and
// Count is listed as Total, so that a listed name can differ from the one in the code.
struct Named {
    std::int32_t Level = 0;
    std::int32_t Unlisted = 0;
    std::string Title() const { return "t"; }
    std::int32_t Count() const { return 0; }
    // The table is built on the first call and shared afterwards, so the returned reference stays
    // valid.
    static const engine::MemberTable<Named>& Members() {
        static const auto table = engine::MemberTable<Named>()
                                      .Field("Level", &Named::Level)
                                      .Property("Title", &Named::Title)
                                      .Property("Total", &Named::Count);
        return table;
    }
};

TEST(GameUtilsTest, MemberNameNamesTheListedFieldOrProperty) {
    // A member pointer carries no name, so the name has to come from the table. Level and Unlisted
    // have the same type, so the lookup must compare the pointers themselves: one is found and the
    // other throws.
    EXPECT_EQ(GameUtils::MemberName(&Named::Level), "Level");
    EXPECT_EQ(GameUtils::MemberName(&Named::Title), "Title");
    EXPECT_EQ(GameUtils::MemberName(&Named::Count), "Total") << "the listed name, not the getter's";
    EXPECT_THROW(GameUtils::MemberName(&Named::Unlisted), std::invalid_argument);
}

} // namespace
