// Screen routing by id through the game stream, relaying of screen commands, the stat-position
// data request, and registration (duplicate ids, missing Game screen).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/StatKind.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UICtrl.h"
#include "ui/control/UIDataRequest.h"

namespace {

using Selvane::Pack;
using Selvane::StreamEventType;
using ui::ObjectArray;
using ui::UIScrType;
using Stream = Selvane::GameStream<StreamEventType>;

// A routed screen that records what the controller calls on it. As the Game screen it answers the
// stat-position request with [kind, 100 + kind].
class RecordingScreen final : public engine::ComponentOf<RecordingScreen, ui::AUIScr> {
public:
    RecordingScreen() = default;
    explicit RecordingScreen(UIScrType type) : m_type(type) {}

    UIScrType ScrType() const override { return m_type; }
    // Keeps just the argument count, which is enough to see how often Init ran and that it was
    // given nothing.
    void Init(const ObjectArray& data) override {
        inits.push_back(data.size());
        AUIScr::Init(data);
    }
    // The base class goes first, so the screen is already updated when the hook runs. The call is
    // recorded before the hook, so a hook that posts further events finds this one in views.
    void UpdateView(const ObjectArray& data) override {
        AUIScr::UpdateView(data);
        views.push_back(data);
        if (onView)
            onView(data);
    }
    // Index 0 holds the request id, so the kind is read from index 1; a request without a kind
    // throws out_of_range. A kind with the value 1 is answered with [kind, 101].
    engine::Boxed GetData(const ObjectArray& data) override {
        requests.push_back(data);
        const auto kind = engine::As<run::StatKind>(data.at(1));
        return Pack::Of(kind, 100 + static_cast<std::int32_t>(kind));
    }

    std::vector<std::size_t> inits;
    std::vector<ObjectArray> views;
    std::vector<ObjectArray> requests;
    // Optional hook that lets a test act from inside UpdateView; left empty, it is skipped.
    std::function<void(const ObjectArray&)> onView;

private:
    // Set on the template's screen and carried over to the placed copy, which has to report the
    // same id for lookup and routing to work.
    UIScrType m_type = UIScrType::Unknown;
};

// A UI root with the controller and its screens as children, built as a template and placed.
struct UiWorld {
    // Builds the controller and one child per type in a template, then places a copy. The pointers
    // are taken from the placed controller's own list, since the template's screens are different
    // objects. Their order follows the types argument, so tests can address screens by index.
    explicit UiWorld(const std::vector<UIScrType>& types) {
        auto root = engine.CreateTemplate("UI");
        auto& ctrl = root->AddComponent<ui::UICtrl>();
        for (UIScrType type : types)
            ctrl._screens.emplace_back(
                &root->CreateChild(engine::EnumToText(type)).AddComponent<RecordingScreen>(type));
        controller = &engine.Instantiate(ctrl);
        for (const auto& screen : controller->_screens)
            screens.push_back(dynamic_cast<RecordingScreen*>(screen.Get()));
    }

    // Static because the game stream is global: the message names no controller and reaches
    // whichever one is listening. The first parameter is the screen id, the rest are that screen's
    // arguments.
    static void Post(std::vector<engine::Boxed> parameters) {
        Stream::DispatchEvent(StreamEventType::Global_PostData_UI, Pack(std::move(parameters)));
    }

    // The pointers below refer to objects placed in this engine and do not own them.
    engine::Engine engine;
    ui::UICtrl* controller = nullptr;
    std::vector<RecordingScreen*> screens;
};

// The tests rely on this order: index 0 is StartToPlay, 1 is Game and 2 is Settings.
const std::vector<UIScrType> kScreens = {UIScrType::StartToPlay, UIScrType::Game, UIScrType::Settings};

TEST(UICtrlTest, RegistersEveryScreenAndInitialisesItHidden) {
    UiWorld world(kScreens);
    EXPECT_EQ(world.controller->RegisteredCount(), 3u);
    for (RecordingScreen* screen : world.screens) {
        // Exactly one Init call, with an empty argument array.
        EXPECT_EQ(screen->inits, std::vector<std::size_t>{0});
        EXPECT_FALSE(screen->gameObject().activeSelf());
        EXPECT_EQ(world.controller->FindScreen(screen->ScrType()), screen);
    }
}

// The controller takes the id off the front before handing over the rest: {Settings} arrives as an
// empty array, and {Game, ShowStatsFinalPoints, 42} arrives as two elements.
TEST(UICtrlTest, RoutesByIdWithTheArgumentsAfterIt) {
    UiWorld world(kScreens);
    RecordingScreen& settings = *world.screens[2];
    RecordingScreen& game = *world.screens[1];
    UiWorld::Post({UIScrType::Settings});
    ASSERT_EQ(settings.views.size(), 1u);
    EXPECT_TRUE(settings.views[0].empty());
    EXPECT_TRUE(settings.gameObject().activeSelf());

    UiWorld::Post({UIScrType::Game, ui::StartScreenCommand::ShowStatsFinalPoints, std::int32_t{42}});
    ASSERT_EQ(game.views.size(), 1u);
    ASSERT_EQ(game.views[0].size(), 2u);
    EXPECT_EQ(engine::As<ui::StartScreenCommand>(game.views[0][0]),
              ui::StartScreenCommand::ShowStatsFinalPoints);
    EXPECT_EQ(engine::As<std::int32_t>(game.views[0][1]), 42);
    // The controller never hides: Settings stays open.
    EXPECT_TRUE(settings.gameObject().activeSelf());

    // A screen that is already open receives later messages as well, while StartToPlay, which was
    // not addressed, has received none.
    UiWorld::Post({UIScrType::Game, ui::StartScreenCommand::HideStatsViwer});
    EXPECT_EQ(game.views.size(), 2u);
    EXPECT_TRUE(world.screens[0]->views.empty());
}

// Post puts the screen id in front of the command's array and the controller removes it again, so
// what the screen receives can go straight into Read.
TEST(UICtrlTest, TypedCommandsReachTheirScreenAsItsArguments) {
    UiWorld world(kScreens);
    RecordingScreen& game = *world.screens[1];
    ui::commands::ShowStatsFinalPoints::Post(UIScrType::Game, 42);
    ui::commands::UpdateLevelIndex::Post(UIScrType::Game);
    ui::commands::UpdateLevelIndex::Post(UIScrType::Game, 5);
    ASSERT_EQ(game.views.size(), 3u);
    EXPECT_EQ(std::get<0>(ui::commands::ShowStatsFinalPoints::Read(game.views[0])), 42);
    EXPECT_EQ(ui::commands::UpdateLevelIndex::Read(game.views[1]), std::nullopt);
    EXPECT_EQ(ui::commands::UpdateLevelIndex::Read(game.views[2]), std::optional<std::int32_t>{5});
    EXPECT_TRUE(world.screens[0]->views.empty());
}

// Covers ids that have no screen here, including one made from a bare number. Both entry points
// are tried because the stream drops a listener's error, whereas the direct PostData call would
// let an exception reach the test.
TEST(UICtrlTest, IdsWithoutAScreenChangeNothing) {
    UiWorld world(kScreens);
    for (UIScrType id : {UIScrType::UltimateChest, static_cast<UIScrType>(7), UIScrType::BuyEnergy}) {
        UiWorld::Post({id, ui::StartScreenCommand::HideInfo});
        world.controller->PostData({id});
    }
    for (RecordingScreen* screen : world.screens) {
        EXPECT_TRUE(screen->views.empty());
        EXPECT_FALSE(screen->gameObject().activeSelf());
    }
}

// Dispatch is nested, not queued: the inner post is delivered in full before the outer hook
// continues, so "settings" lands between "start" and "start done".
TEST(UICtrlTest, ScreensMayPostFurtherEventsFromUpdateView) {
    UiWorld world(kScreens);
    std::vector<std::string> order;
    world.screens[0]->onView = [&](const ObjectArray&) {
        order.push_back("start");
        UiWorld::Post({UIScrType::Settings});
        order.push_back("start done");
    };
    world.screens[2]->onView = [&](const ObjectArray&) { order.push_back("settings"); };
    UiWorld::Post({UIScrType::StartToPlay});
    EXPECT_EQ(order, (std::vector<std::string>{"start", "settings", "start done"}));
}

// Follows the opposite direction, from a screen to the controller's listeners. They see the
// controller as sender, and the originating screen is identified by the id inside the pack.
TEST(UICtrlTest, RelaysScreenCommandsWithTheControllerAsSender) {
    UiWorld world(kScreens);
    std::vector<std::pair<Selvane::Observable*, Pack>> received;
    world.controller->AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable* sender, const Selvane::ERespond& r) {
            EXPECT_EQ(r.Kind<StreamEventType>(), StreamEventType::PostData);
            received.emplace_back(sender, engine::As<Pack>(r.Data()));
        }));
    // The screen's array travels whole as the second element of the pack, giving [StartToPlay,
    // {3}]; it is not spread out behind the id as in a routed message.
    world.screens[0]->PostData({std::int32_t{3}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, static_cast<Selvane::Observable*>(world.controller));
    const Pack& pack = received[0].second;
    ASSERT_EQ(pack.Count(), 2u);
    EXPECT_EQ(pack.At<UIScrType>(0), UIScrType::StartToPlay);
    const auto& commands = pack.At<ObjectArray>(1);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(engine::As<std::int32_t>(commands[0]), 3);
}

// The expected number follows RecordingScreen's rule of 100 plus the kind's value.
struct StatCase {
    run::StatKind kind;
    std::int32_t expected;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const StatCase& c, std::ostream* out) {
    *out << engine::EnumToText(c.kind);
}

class UICtrlStatTest : public ::testing::TestWithParam<StatCase> {};

// The request starts at StartToPlay, the controller passes it to the Game screen, and the result
// comes back through the reply callback. No engine step is run in between, so an answer found
// right after the call must have been given during it.
TEST_P(UICtrlStatTest, StatPositionIsAnsweredThroughTheGameScreenBeforeTheDispatchReturns) {
    UiWorld world(kScreens);
    std::vector<Pack> answers;
    world.screens[0]->DispatchEvent(Selvane::ERespond(
        [&](const engine::Boxed& answer) { answers.push_back(engine::As<Pack>(answer)); },
        Pack::Of(ui::UIDataRequest::GetUIPosOfStat, GetParam().kind), StreamEventType::GetData));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].At<run::StatKind>(0), GetParam().kind);
    EXPECT_EQ(answers[0].At<std::int32_t>(1), GetParam().expected);
    RecordingScreen& game = *world.screens[1];
    ASSERT_EQ(game.requests.size(), 1u);
    // Unlike a routed message, a request reaches the Game screen with its first element still in
    // place.
    EXPECT_EQ(engine::As<ui::UIDataRequest>(game.requests[0][0]), ui::UIDataRequest::GetUIPosOfStat);
}

// The name generator uses PrintTo, so each kind's text becomes part of a test name and has to be
// unique and a valid identifier part.
INSTANTIATE_TEST_SUITE_P(Stats, UICtrlStatTest,
                         ::testing::Values(StatCase{run::StatKind::Power, 100},
                                           StatCase{run::StatKind::Health, 101}),
                         ::testing::PrintToStringParamName());

// Two near misses: another request number under the right event type, then the right request under
// another event type. Neither may reach the Game screen or call the reply.
TEST(UICtrlTest, OtherRequestsAndKindsGetNoAnswer) {
    UiWorld world(kScreens);
    int answers = 0;
    const auto reply = [&](const engine::Boxed&) { ++answers; };
    world.screens[0]->DispatchEvent(Selvane::ERespond(
        reply, Pack::Of(static_cast<ui::UIDataRequest>(3), run::StatKind::Power), StreamEventType::GetData));
    world.screens[0]->DispatchEvent(
        Selvane::ERespond(reply, Pack::Of(ui::UIDataRequest::GetUIPosOfStat, run::StatKind::Power),
                          StreamEventType::Process_Start));
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(world.screens[1]->requests.empty());
}

// With no Game screen the lookup error passes back through the controller into the sender's own
// dispatch, in contrast to a post on the game stream, where a listener's error is dropped.
TEST(UICtrlTest, StatRequestWithoutGameScreenFailsInTheSendersCall) {
    UiWorld world({UIScrType::StartToPlay});
    EXPECT_THROW(world.screens[0]->DispatchEvent(
                     Selvane::ERespond([](const engine::Boxed&) {},
                                       Pack::Of(ui::UIDataRequest::GetUIPosOfStat, run::StatKind::Power),
                                       StreamEventType::GetData)),
                 std::out_of_range);
}

// Disabling stops both directions. Enabling again restores them without registering the screens or
// adding the listener anew.
TEST(UICtrlTest, DisabledControllerNeitherRoutesNorRelays) {
    UiWorld world(kScreens);
    int relayed = 0;
    world.controller->AddEventListener(Selvane::ChangedEventHandler::From(
        [&](Selvane::Observable*, const Selvane::ERespond&) { ++relayed; }));
    world.controller->SetEnabled(false);
    UiWorld::Post({UIScrType::Game});
    world.screens[1]->PostData({});
    EXPECT_TRUE(world.screens[1]->views.empty());
    EXPECT_EQ(relayed, 0);
    world.controller->SetEnabled(true);
    UiWorld::Post({UIScrType::Game});
    world.screens[1]->PostData({});
    // One view and one relay in total: what was sent while disabled was discarded, not held back
    // for later.
    EXPECT_EQ(world.screens[1]->views.size(), 1u);
    EXPECT_EQ(relayed, 1);
}

// An integer is not converted to a screen id, and an empty array has no first element to read. The
// direct calls show both errors to the caller.
TEST(UICtrlTest, FirstElementMustBeAScreenId) {
    UiWorld world(kScreens);
    EXPECT_THROW(world.controller->PostData({std::int32_t{2}}), engine::InvalidCastError);
    EXPECT_THROW(world.controller->PostData({}), std::out_of_range);
    // Through the stream the listener's error is dropped and nothing is routed.
    UiWorld::Post({std::int32_t{2}});
    EXPECT_TRUE(world.screens[1]->views.empty());
}

// A configuration error: registration stops at the second screen with the same id; it and every
// screen after it stay unregistered and uninitialised (so they stay visible).
TEST(UICtrlTest, DuplicateIdStopsRegistrationAtTheSecondScreen) {
    // Has to exist before the world, because registration runs and logs its error while the
    // controller is being placed.
    engine::LogCapture log;
    UiWorld world({UIScrType::StartToPlay, UIScrType::Game, UIScrType::Game, UIScrType::Settings});
    EXPECT_TRUE(log.Contains("same key"));
    EXPECT_EQ(world.controller->RegisteredCount(), 2u);
    EXPECT_EQ(world.screens[1]->inits.size(), 1u);
    EXPECT_TRUE(world.screens[2]->inits.empty());
    EXPECT_TRUE(world.screens[3]->inits.empty());
    EXPECT_TRUE(world.screens[3]->gameObject().activeSelf());
    // The first screen with the id keeps it; the second one does not replace it.
    EXPECT_EQ(world.controller->FindScreen(UIScrType::Game), world.screens[1]);
    // Settings comes after the duplicate and was never registered, so its id is treated like one
    // without a screen.
    UiWorld::Post({UIScrType::Settings});
    EXPECT_TRUE(world.screens[3]->views.empty());
    // The screens registered before the error are still routed.
    UiWorld::Post({UIScrType::Game});
    EXPECT_EQ(world.screens[1]->views.size(), 1u);
}

} // namespace
