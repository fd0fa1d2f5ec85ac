/*
 * Drives the Animator and Animation components on objects created in a fresh engine for each test.
 * Parameters and triggers are set on one Animator and read back twice over: as current values and
 * through the bounded record of calls. Events go from FireEvent to a Relay on the same object,
 * whose method table picks the method by name and passes it the event field that fits its
 * parameter. The clip test relies on frames of a fixed length and on the object being inactive
 * while the component is added.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

TEST(AnimatorParameters, ByNameWithDefaultsAndARecordInOrder) {
    Engine engine;
    Animator& animator = engine.CreateObject("leader").AddComponent<Animator>();
    // A parameter that was never set reads as false or 0. These reads leave no trace in the
    // record, which holds five entries for the five setter calls below.
    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_EQ(animator.GetInteger("Lane"), 0);

    animator.SetBool("Run", true);
    animator.SetInteger("Lane", -2);
    animator.SetFloat("Blend", 0.25f);
    animator.SetBool("Run", false);
    animator.SetBool("Idle", true);

    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_EQ(animator.GetInteger("Lane"), -2);
    EXPECT_EQ(animator.GetFloat("Blend"), 0.25f);
    EXPECT_EQ(animator.GetFloat("Lane"), 0.0f) << "each kind of parameter has its own names";

    ASSERT_EQ(animator.Calls().size(), 5u);
    // Index 3 is the second write to "Run". The record keeps repeated writes to a name as separate
    // entries in call order, while GetBool shows just the latest value.
    const auto& last = animator.Calls()[3];
    EXPECT_EQ(last.kind, Animator::CallKind::SetBool);
    EXPECT_EQ(last.name, "Run");
    EXPECT_EQ(std::get<bool>(last.value), false);
}

TEST(AnimatorParameters, ALongRunKeepsOnlyTheLatestCalls) {
    Engine engine;
    Animator& animator = engine.CreateObject("leader").AddComponent<Animator>();
    // More than twice the capacity, so the record has to discard old entries well beyond its first
    // filling.
    const std::int32_t given = static_cast<std::int32_t>(Animator::kKeptCalls) * 2 + 3;
    for (std::int32_t i = 0; i < given; ++i)
        animator.SetInteger("Lane", i);
    animator.SetTrigger("Happy");
    ASSERT_EQ(animator.Calls().size(), Animator::kKeptCalls);
    // With a capacity of N, the integers run from 0 to 2N + 2 and the trigger is the last call.
    // The kept entries are that trigger and the N - 1 integers before it, so the oldest one holds
    // N + 4.
    EXPECT_EQ(std::get<std::int32_t>(animator.Calls().front().value),
              given - static_cast<std::int32_t>(Animator::kKeptCalls) + 1);
    EXPECT_EQ(animator.Calls().back().kind, Animator::CallKind::SetTrigger);
    EXPECT_EQ(animator.TriggersSet(), std::vector<std::string>{"Happy"});
    EXPECT_EQ(animator.GetInteger("Lane"), given - 1) << "the parameters themselves are exact";
}

TEST(AnimatorParameters, TriggersStayUntilResetOrConsumed) {
    Engine engine;
    Animator& animator = engine.CreateObject("leader").AddComponent<Animator>();
    animator.SetTrigger("WallBump");
    animator.SetTrigger("Happy");
    // Passing frames must not clear a trigger; it stays set until code resets or consumes it.
    engine.RunFrames(3);
    EXPECT_TRUE(animator.IsTriggerSet("WallBump"));
    animator.ResetTrigger("WallBump");
    EXPECT_FALSE(animator.IsTriggerSet("WallBump"));
    // Consuming reports whether the trigger was set and clears it in the same call, so the second
    // attempt returns false.
    EXPECT_TRUE(animator.ConsumeTrigger("Happy"));
    EXPECT_FALSE(animator.ConsumeTrigger("Happy"));
    // TriggersSet is a history in the order of setting, not the current state: both names remain
    // although neither trigger is set any more.
    EXPECT_EQ(animator.TriggersSet(), (std::vector<std::string>{"WallBump", "Happy"}));
}

TEST(AnimatorParameters, ADeclaredTriggerReadsAsNeverSetAndIsKeptByCopies) {
    Engine engine;
    GameObject& object = engine.CreateObject("leader");
    Animator& animator = object.AddComponent<Animator>();
    animator.DeclareTrigger("Happy");
    animator.DeclareTrigger("Happy");
    EXPECT_FALSE(animator.IsTriggerSet("Happy"));
    EXPECT_FALSE(animator.ConsumeTrigger("Happy"));
    EXPECT_TRUE(animator.Calls().empty()) << "a declaration is not a call";

    animator.SetTrigger("Happy");
    EXPECT_TRUE(animator.IsTriggerSet("Happy"));
    animator.DeclareTrigger("Happy");
    EXPECT_TRUE(animator.IsTriggerSet("Happy")) << "declaring again leaves a set trigger set";

    animator.DeclareTrigger("Bump");

    // The copy takes over the state of the triggers. "Bump" was declared but never set, so it is
    // missing from the copy's history as well.
    Animator* copy = engine.Instantiate(object).GetComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsTriggerSet("Happy"));
    EXPECT_FALSE(copy->IsTriggerSet("Bump"));
    EXPECT_EQ(copy->TriggersSet(), std::vector<std::string>{"Happy"});
}

TEST(AnimatorPlay, KeepsStateHashAndTime) {
    Engine engine;
    Animator& animator = engine.CreateObject("boss").AddComponent<Animator>();
    // No frame runs in this test, so the state and time read below are exactly those that Play was
    // given.
    animator.SetSpeed(0.0f);
    animator.Play("Punch", -1, 0.5f);
    EXPECT_EQ(animator.currentStateHash(), Animator::StringToHash("Punch"));
    EXPECT_EQ(animator.currentStateName(), "Punch");
    EXPECT_EQ(animator.currentNormalizedTime(), 0.5f);
    EXPECT_NE(Animator::StringToHash("Punch"), Animator::StringToHash("punch"));
    // The constant exceeds the int32 maximum, so the cast wraps it to -2128831035: hashes are
    // signed and may be negative.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<std::int32_t>(2166136261u));
}

// Receives events for the tests and notes each call as text, so that one comparison checks the
// methods, their arguments and their order.
class Relay : public ComponentOf<Relay>, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    void PassInt(std::int32_t value) { heard.push_back("int " + std::to_string(value)); }
    void PassFloat(float value) { heard.push_back("float " + std::to_string(value)); }
    // The quotes make an empty text visible, as "text ''".
    void PassString(const std::string& value) { heard.push_back("text '" + value + "'"); }
    void OnClipEnd() { heard.push_back("end"); }

    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        return Methods().Invoke(*this, event);
    }
    // One table serves all Relay objects. It is built on the first call and holds member pointers
    // only, so Invoke needs the receiving object passed in.
    static const AnimationEventMethods<Relay>& Methods() {
        static const auto table = AnimationEventMethods<Relay>()
                                      .Method("PassInt", &Relay::PassInt)
                                      .Method("PassFloat", &Relay::PassFloat)
                                      .Method("PassString", &Relay::PassString)
                                      .Method("OnClipEnd", &Relay::OnClipEnd);
        return table;
    }
};

TEST(AnimatorEvents, ReachMethodsByNameWithTheirOwnParameter) {
    Engine engine;
    GameObject& model = engine.CreateObject("model");
    Animator& animator = model.AddComponent<Animator>();
    Relay& relay = model.AddComponent<Relay>();
    Relay& elsewhere = engine.CreateObject("other").AddComponent<Relay>();

    // This event and the next carry the same 7 and 2.5, yet PassInt hears the 7 and PassFloat the
    // 2.5: the signature of the method selects the field.
    EXPECT_TRUE(animator.FireEvent({"PassInt", 7, 2.5f, "x"}));
    EXPECT_TRUE(animator.FireEvent({"PassFloat", 7, 2.5f, "x"}));
    EXPECT_TRUE(animator.FireEvent({"PassString", 0, 0.0f, ""}));
    EXPECT_TRUE(animator.FireEvent({"OnClipEnd", 0, 0.0f, ""}));
    EXPECT_TRUE(animator.FireEvent({"OnClipEnd", 0, 0.0f, ""}));
    EXPECT_EQ(relay.heard, (std::vector<std::string>{"int 7", "float 2.500000", "text ''", "end", "end"}));
    EXPECT_TRUE(elsewhere.heard.empty());

    LogCapture log;
    // An event that no method answers returns false and logs an error with its name, so a misspelt
    // name does not go unnoticed.
    EXPECT_FALSE(animator.FireEvent({"Missing", 0, 0.0f, ""}));
    EXPECT_TRUE(log.Contains("Missing", LogKind::Error));

    // A disabled animator delivers nothing, even to a method that exists; the list stays at five
    // entries.
    animator.SetEnabled(false);
    EXPECT_FALSE(animator.FireEvent({"OnClipEnd", 0, 0.0f, ""}));
    EXPECT_EQ(relay.heard.size(), 5u);
}

TEST(LegacyAnimation, PlaysDefaultClipOnEnableAndEndsAfterItsLength) {
    Engine engine;
    GameObject& arrow = engine.CreateObject("arrow");
    // Inactive before the component is added, so the default clip starts with the activation below
    // and not while the object is being set up.
    arrow.SetActive(false);
    Animation& animation = arrow.AddComponent<Animation>(AnimationClip{"Bounce", 0.5f, false});
    EXPECT_FALSE(animation.isPlaying());
    arrow.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("Bounce"));
    engine.RunFrames(20, 0.02); // 0.4 s
    EXPECT_TRUE(animation.isPlaying());
    // Six more frames bring the total to 0.52 s, just past the clip's 0.5 s.
    engine.RunFrames(6, 0.02);
    EXPECT_FALSE(animation.isPlaying());

    EXPECT_FALSE(animation.Play("Nope"));
    // Without a name, Play starts the default clip again, even after it has run to its end; the
    // unknown name above is refused with false.
    EXPECT_TRUE(animation.Play());
    arrow.SetActive(false);
    EXPECT_FALSE(animation.isPlaying()) << "deactivation stops the clip";
    ASSERT_EQ(animation.Calls().size(), 3u);
    EXPECT_FALSE(animation.Calls()[2].play);
}

} // namespace
} // namespace engine
