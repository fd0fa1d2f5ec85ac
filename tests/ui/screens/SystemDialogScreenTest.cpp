// The system dialog through the UI controller: which lines show, which action a close runs, and
// how the close buttons are bound.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/control/UICtrl.h"
#include "ui/screens/SystemDialogScreen.h"

namespace {

using ui::SystemDialogRequest;
using ui::SystemDialogScreen;

// Builds a controller with one registered dialog. Requests travel through the event stream to the
// controller, while the tests read the result from the placed dialog.
struct DialogWorld {
    DialogWorld() {
        auto root = engine.CreateTemplate("UI");
        auto& ctrl = root->AddComponent<ui::UICtrl>();
        engine::GameObject& dialogObject = engine::CreateUiObject(*root, "SystemDialog").gameObject();
        auto& dialog = dialogObject.AddComponent<SystemDialogScreen>();
        for (const char* name : {"Title", "Description"}) {
            engine::GameObject& line = engine::CreateUiObject(dialogObject, name).gameObject();
            auto& text = line.AddComponent<ui::TextComponent>();
            text.text = &line.AddComponent<engine::Text>();
            (std::string(name) == "Title" ? dialog.titleComponent : dialog.descriptionComponent) = &text;
        }
        for (const char* name : {"Ok", "Cross"})
            dialog.closeButtons.emplace_back(
                &engine::CreateUiObject(dialogObject, name).gameObject().AddComponent<engine::Button>());
        ctrl._screens.emplace_back(&dialog);
        // The whole root is instantiated, so the placed dialog has to be looked up in the new
        // hierarchy. GetChild(0) relies on the dialog being the first child created under the
        // root.
        screen = engine.Instantiate(*root).GetChild(0).GetComponent<SystemDialogScreen>();
    }

    // The outer pack names the target screen and the inner one wraps the request. The stream is
    // static, so the call uses no member of this world, and the dialog is active by the time it
    // returns.
    void Show(SystemDialogRequest request) {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData_UI,
            Selvane::Pack::Of(ui::UIScrType::SystemDialog, Selvane::Pack::Of(std::move(request))));
    }
    bool Open() const { return screen->gameObject().activeSelf(); }
    bool TitleShown() const { return screen->titleComponent->gameObject().activeSelf(); }
    bool DescriptionShown() const { return screen->descriptionComponent->gameObject().activeSelf(); }
    // There are two buttons, 0 for Ok and 1 for Cross; at() throws for an index beyond them.
    engine::Button& Close(std::size_t index) const { return *screen->closeButtons.at(index); }

    engine::Engine engine;
    SystemDialogScreen* screen = nullptr;
};

TEST(SystemDialogScreenTest, StartsHiddenAndShowsOnlyTheLinesWithText) {
    DialogWorld world;
    EXPECT_FALSE(world.Open());
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> description;
        bool titleShown;
        bool descriptionShown;
    };
    // An absent text and an empty one both hide their line. The dialog stays open between cases,
    // so the last row also checks that a title hidden by the row before it comes back.
    const Case cases[] = {
        {"Chest", "Opened", true, true},
        {"", "Only the body", false, true},
        {std::nullopt, std::nullopt, false, false},
        {"Back again", "", true, false},
    };
    for (const Case& c : cases) {
        world.Show({c.title, c.description, nullptr});
        EXPECT_TRUE(world.Open());
        EXPECT_EQ(world.TitleShown(), c.titleShown) << c.title.value_or("(null)");
        EXPECT_EQ(world.DescriptionShown(), c.descriptionShown) << c.description.value_or("(null)");
        // The guard also keeps the comparison from dereferencing an absent title, as in the third
        // case.
        if (c.titleShown) {
            EXPECT_EQ(world.screen->titleComponent->Text().text(), *c.title);
        }
        if (c.descriptionShown) {
            EXPECT_EQ(world.screen->descriptionComponent->Text().text(), *c.description);
        }
    }
}

TEST(SystemDialogScreenTest, EveryCloseButtonRunsTheLastRequestsActionOnceAndHides) {
    DialogWorld world;
    std::vector<std::string> ran;
    world.Show({"First", "", [&] { ran.push_back("first"); }});
    // The second request replaces the first while the dialog is open, and the first action is
    // dropped without being run.
    world.Show({"Second", "", [&] { ran.push_back("second"); }});
    EXPECT_EQ(world.screen->titleComponent->Text().text(), "Second");
    // The buttons are bound at the first start, on the next frame.
    world.engine.Step(1.0 / 60.0);
    EXPECT_TRUE(world.Close(1).Press());
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(world.Open());

    // No frame is needed before this press, because the binding made at the first start outlasts a
    // close.
    world.Show({"Third", "", [&] { ran.push_back("third"); }});
    EXPECT_TRUE(world.Close(0).Press());
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "third"}));
}

TEST(SystemDialogScreenTest, WithoutAnActionACloseOnlyHides) {
    DialogWorld world;
    world.Show({"Title", "Text", nullptr});
    world.engine.Step(1.0 / 60.0);
    EXPECT_TRUE(world.Close(0).Press());
    EXPECT_FALSE(world.Open());
}

TEST(SystemDialogScreenTest, BindingLeavesTheDialogsHandlerAsTheOnlyCodeListener) {
    DialogWorld world;
    int foreign = 0;
    // These listeners are added before the dialog's first start, so the binding finds them in
    // place and has to clear them.
    world.Close(0).onClick().AddListener([&] { ++foreign; });
    world.Close(0).onClick().AddListener([&] { ++foreign; });
    int runs = 0;
    world.Show({"", "", [&] { ++runs; }});
    // Running three frames shows that the binding is not repeated: each button ends with one
    // listener, and a press runs the action once.
    world.engine.RunFrames(3);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(world.Close(i).onClick().ListenerCount(), 1u);
    world.Close(0).Press();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(foreign, 0);
}

TEST(SystemDialogScreenTest, AFailingActionLeavesTheDialogOpen) {
    DialogWorld world;
    world.Show({"", "", [] { throw std::runtime_error("refused"); }});
    world.engine.Step(1.0 / 60.0);
    // The action runs before the dialog hides, so an exception skips the hiding and reaches the
    // caller. The handler is called directly here, without going through a button.
    EXPECT_THROW(world.screen->OnCloseClick(), std::runtime_error);
    EXPECT_TRUE(world.Open());
}

TEST(SystemDialogScreenTest, AnArgumentThatIsNotARequestFailsAfterActivating) {
    DialogWorld world;
    // The view is activated before its argument is cast to a request, so the dialog is left open
    // even though the call throws.
    EXPECT_THROW(world.screen->UpdateView({Selvane::Pack::Of(std::string("not a request"))}),
                 engine::InvalidCastError);
    EXPECT_TRUE(world.Open());
}

} // namespace
