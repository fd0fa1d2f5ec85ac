// The small presentation components: clip events re-posted as observer responses, the stopper's
// end-of-process response, the image tint tool and the vertical bobbing, frame by frame.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "presentation/AStopper.h"
#include "presentation/AnimClipEventDispatcher.h"
#include "presentation/PainterUI.h"
#include "presentation/VerticalMover.h"

namespace {

using presentation::ClipValueKind;
using Selvane::StreamEventType;

// Holds sender, kind and data of one response, so they can be checked after the dispatch is over.
struct Received {
    Selvane::Observable* sender = nullptr;
    StreamEventType kind{};
    std::any data;
};

// Records every response dispatched by `source`.
std::vector<Received>& Listen(Selvane::Observable& source, std::vector<Received>& into) {
    // The handler writes into the caller's vector by reference, so that vector must stay alive for
    // as long as the source may dispatch.
    source.AddEventListener(
        Selvane::ChangedEventHandler::From([&into](Selvane::Observable* sender, const Selvane::ERespond& r) {
            into.push_back({sender, r.Kind<StreamEventType>(), r.Data()});
        }));
    return into;
}

TEST(AnimClipEventDispatcher, ClipEventsReachItsListenersAsResponses) {
    engine::Engine engine;
    engine::GameObject& model = engine.CreateObject("Model");
    auto& animator = model.AddComponent<engine::Animator>();
    auto& relay = model.AddComponent<presentation::AnimClipEventDispatcher>();
    // A second dispatcher on another object with its own listener: it must stay silent while the
    // events are fired at the first one's animator.
    auto& other = engine.CreateObject("Other").AddComponent<presentation::AnimClipEventDispatcher>();
    std::vector<Received> received;
    std::vector<Received> otherReceived;
    Listen(relay, received);
    Listen(other, otherReceived);

    // The function name picks the dispatcher's method, and the fields after it carry the int,
    // float and text arguments. Each Pass event fills in its own field, and OnClipEnd is fired
    // twice on purpose.
    for (const engine::AnimationEvent& event :
         {engine::AnimationEvent{"PassInt", 7, 0.0f, ""}, engine::AnimationEvent{"PassFloat", 0, 2.5f, ""},
          engine::AnimationEvent{"PassString", 0, 0.0f, ""},
          engine::AnimationEvent{"OnClipStart", 0, 0.0f, ""},
          engine::AnimationEvent{"OnClipEnd", 0, 0.0f, ""}, engine::AnimationEvent{"OnClipEnd", 0, 0.0f, ""}})
        EXPECT_TRUE(animator.FireEvent(event)) << event.functionName;

    // Stops the test when responses are missing, since the checks below index the list up to 5.
    ASSERT_EQ(received.size(), 6u);
    for (const Received& r : received)
        EXPECT_EQ(r.sender, &relay);
    // The cast throws if the data is not a Pack, so it checks the type of the payload as well.
    const auto pack = [&](std::size_t i) { return std::any_cast<Selvane::Pack>(received[i].data); };
    EXPECT_EQ(received[0].kind, StreamEventType::PostData);
    // A value travels as two items, its kind and then the value itself: PassInt with 7 arrives as
    // Int, 7. The listener reads the kind first to know which type to ask for at index 1.
    EXPECT_EQ(pack(0).Count(), 2u);
    EXPECT_EQ(pack(0).At<ClipValueKind>(0), ClipValueKind::Int);
    EXPECT_EQ(pack(0).At<std::int32_t>(1), 7);
    EXPECT_EQ(pack(1).At<ClipValueKind>(0), ClipValueKind::Float);
    EXPECT_FLOAT_EQ(pack(1).At<float>(1), 2.5f);
    EXPECT_EQ(pack(2).At<ClipValueKind>(0), ClipValueKind::String);
    EXPECT_EQ(pack(2).At<std::string>(1), "") << "an empty text is passed on";
    EXPECT_EQ(received[3].kind, StreamEventType::Process_Start);
    // Start and end responses carry no data, so a listener must not cast it without looking at the
    // kind.
    EXPECT_FALSE(received[3].data.has_value());
    EXPECT_EQ(received[4].kind, StreamEventType::Process_End_Finish);
    EXPECT_EQ(received[5].kind, StreamEventType::Process_End_Finish) << "a second end is a second event";
    EXPECT_TRUE(otherReceived.empty());
}

// A bare component derived from AStopper, so that the base behaviour can be run on an object
// without anything added to it.
class EndMarker final : public engine::ComponentOf<EndMarker, presentation::AStopper> {};

TEST(AStopper, FinishProcessTellsOnlyItsOwnListeners) {
    engine::Engine engine;
    auto& stopper = engine.CreateObject("End").AddComponent<EndMarker>();
    std::vector<Received> received;
    Listen(stopper, received);
    // The response goes out within this call, and no frame has to be run before the listener has
    // it.
    stopper.FinishProcess();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].sender, &stopper);
    EXPECT_EQ(received[0].kind, StreamEventType::Process_End_Finish);
    EXPECT_FALSE(received[0].data.has_value());
}

TEST(PainterUI, ValidatingTintsEveryListedImageAndSkipsEmptyEntries) {
    engine::Engine engine;
    engine::GameObject& panel = engine.CreateObject("Panel");
    auto& first = panel.CreateChild("A").AddComponent<engine::Image>();
    auto& gone = panel.CreateChild("B").AddComponent<engine::Image>();
    auto& painter = panel.AddComponent<presentation::PainterUI>();
    painter._currentColor = engine::Colors::Red;
    // The list holds a live image, an empty handle and an image that is about to be destroyed, so
    // both ways of having no image are covered.
    painter._coloredImages = {
        engine::Handle<engine::Image>(&first), {}, engine::Handle<engine::Image>(&gone)};
    // Destroyed at once and after the list was filled, which leaves a handle in the list whose
    // image no longer exists.
    engine.DestroyImmediate(gone.gameObject());
    // Called directly, as no frame is run here. The tint must get past both entries without an
    // image.
    painter.OnValidate();
    EXPECT_EQ(first.color(), engine::Colors::Red);
}

TEST(VerticalMover, BobsBetweenItsValuesAndStaysPutWhenDisabled) {
    engine::Engine engine;
    // Heights expected after 0.75, 1.5 and 2.25 s. One leg takes 0.75 s, so the object is up, down
    // and up again. Both rows expect the same heights, because the two values are local heights
    // and not offsets from the start at 0 or 5.
    const struct {
        float startY;
        float at075, at150, at225;
    } cases[] = {{0.0f, 1.0f, 0.0f, 1.0f}, {5.0f, 1.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        engine::GameObject& object = engine.CreateObject("Bobbing");
        object.transform().SetLocalPosition({2.0f, c.startY, 3.0f});
        auto& mover = object.AddComponent<presentation::VerticalMover>();
        mover._upValue = 1.0f;
        mover._downValue = 0.0f;
        // A frame of zero length runs the start pass without using up any of the first leg, so the
        // times below count from its beginning.
        engine.Step(0.0); // the start pass: the first leg begins
        const auto y = [&] { return object.transform().localPosition().y; };
        // Three frames of 0.25 s make exactly one leg, so each check falls on a turning point.
        engine.RunFrames(3, 0.25);
        EXPECT_NEAR(y(), c.at075, 1e-4f) << c.startY;
        engine.RunFrames(3, 0.25);
        EXPECT_NEAR(y(), c.at150, 1e-4f) << c.startY;
        engine.RunFrames(3, 0.25);
        EXPECT_NEAR(y(), c.at225, 1e-4f) << c.startY;
        // The motion changes only the height, and x keeps the 2 it was given.
        EXPECT_FLOAT_EQ(object.transform().localPosition().x, 2.0f);

        // Stops in the middle of a leg, where a motion that went on or started again would show as
        // a different height. At a turning point it could go unnoticed.
        engine.RunFrames(1, 0.25); // a third of the way down
        mover.SetEnabled(false);
        const float stood = y();
        engine.RunFrames(4, 0.25);
        EXPECT_FLOAT_EQ(y(), stood);
        mover.SetEnabled(true);
        engine.RunFrames(4, 0.25);
        EXPECT_FLOAT_EQ(y(), stood) << "enabling again does not restart the motion";
        // Removes the object before the next case creates its own, and the zero-length frame
        // carries out the destruction.
        engine.Destroy(object);
        engine.Step(0.0);
    }
}

} // namespace
