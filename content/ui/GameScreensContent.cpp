/*
 * Builds the screens around a run, with one builder for each screen that takes a bare root object,
 * adds the screen component and links child widgets into its fields. The builders serve two
 * routes: AddGameFlowScreens places them under a scene's UI root, and RegisterGameScreenAssets
 * wraps them as standalone templates. A change to a builder therefore shows in both, and a builder
 * may rely on nothing beyond its own root. Links between screens, the UICtrl and the mediator are
 * made only in AddGameFlowScreens.
 */
#include "content/ui/GameScreensContent.h"

#include <memory>
#include <string>

#include "content/ui/AccountScreensContent.h"
#include "content/ui/SeasonScreensContent.h"
#include "content/ui/WidgetContent.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/lottery/UILotteryPanelComponent.h"
#include "meta/seasons/SeasonStartPopup.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/NoInternetConnectionScreen.h"
#include "ui/screens/RequiredUpdateScreen.h"
#include "ui/screens/SpinnerScreen.h"
#include "ui/screens/SystemDialogScreen.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/screens/UltimateChestScreen.h"
#include "ui/screens/UserBannedScreen.h"
#include "ui/widgets/UIAuth.h"
#include "ui/widgets/UIInfoLine.h"
#include "ui/widgets/UIMoney.h"
#include "ui/widgets/UIPointerDownBtn.h"
#include "ui/widgets/UIUltimateChestCounter.h"
#include "ui/widgets/UIUltimateChestPopup.h"

namespace content {
namespace {

using engine::GameObject;

// Degrees the spinner overlay's loader turns per frame.
constexpr float kSpinnerDegreesPerFrame = 6.0f;

// Returns the object itself so that calls can be nested, as in BuildMoney(Part(root,
// "MoneyTracker")).
GameObject& Part(GameObject& parent, const char* name) {
    return engine::CreateUiObject(parent, name).gameObject();
}

// A full-screen block: the object itself carries the picture that covers what lies under it.
GameObject& Backdrop(GameObject& object) {
    object.AddComponent<engine::Image>();
    // Handed back so the call can wrap the creation of the object, as RequiredUpdate does.
    return object;
}

// Callers with a fixed message drop the result; GameHud keeps it because the level text starts
// empty and is written later.
engine::Text& Label(GameObject& parent, const char* name, std::string caption) {
    return Part(parent, name).AddComponent<engine::Text>(std::move(caption));
}

// The component and the text it drives share one object, so a caption added under that object is a
// separate text and survives changes to this one.
ui::TextComponent& TextLine(GameObject& parent, const char* name, std::string caption = {}) {
    GameObject& object = Part(parent, name);
    auto& line = object.AddComponent<ui::TextComponent>();
    line.text = &object.AddComponent<engine::Text>(std::move(caption));
    return line;
}

// Inside this namespace the plain name Button means this function, so the type has to be written
// as engine::Button.
engine::Button& Button(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = Part(parent, name);
    object.AddComponent<engine::Image>();
    Label(object, "Caption", std::move(caption));
    return object.AddComponent<engine::Button>();
}

// A plain kit piece: the wallet block and the loading overlay are such pieces; elsewhere it holds
// the place of a widget whose own content (stats, chests) takes the place over.
ui::BaseComponent& Placeholder(GameObject& parent, const char* name, bool active = true) {
    // Set before the component is added, so with active false the component arrives on an object
    // that is already inactive.
    GameObject& object = Part(parent, name);
    object.SetActive(active);
    return object.AddComponent<ui::BaseComponent>();
}

// The panel and the checking line are both built active, and the screen component gets their
// objects to switch. The retry button hangs under the root, not the panel, so hiding the panel
// leaves it in place.
ui::NoInternetConnectionScreen& NoInternet(GameObject& root) {
    Backdrop(root);
    auto& screen = root.AddComponent<ui::NoInternetConnectionScreen>();
    GameObject& panel = Part(root, "NoConnectionPanel");
    panel.AddComponent<engine::Image>();
    Label(panel, "Message", "No internet connection");
    screen._noConn_go = &panel;
    screen._checkTxt_go = &Label(root, "Checking", "Checking the connection").gameObject();
    screen._tryAgain_btn = &Button(root, "TryAgain", "Try again");
    return screen;
}

// Title and description start empty because the dialog is reused for different messages. OK and
// the cross go into the same list, so the screen treats them alike.
ui::SystemDialogScreen& SystemDialog(GameObject& root) {
    Backdrop(root);
    auto& screen = root.AddComponent<ui::SystemDialogScreen>();
    screen.titleComponent = &TextLine(root, "Title");
    screen.descriptionComponent = &TextLine(root, "Description");
    screen.closeButtons = {&Button(root, "Ok", "OK"), &Button(root, "Cross", "X")};
    return screen;
}

// Has no backdrop, so the scene behind stays visible. AddGameFlowScreens reads the stats and money
// fields after this returns, so both must be set here.
ui::UIGameScr& GameHud(GameObject& root) {
    auto& screen = root.AddComponent<ui::UIGameScr>();
    screen._level_text = &Label(Part(root, "LevelCaption"), "Text", "");
    screen._infoLine = &BuildInfoLine(Part(root, "InfoLine"));
    screen._userStats = &Placeholder(root, "UserStats");
    screen._moneyTracker = &BuildMoney(Part(root, "MoneyTracker"));
    return screen;
}

// Children made later lie over earlier ones, so the order of the calls is the stacking order. The
// tap catcher comes first, beneath the buttons; made later it could cover them.
ui::UIStartToPlayScr& StartToPlay(GameObject& root) {
    auto& screen = root.AddComponent<ui::UIStartToPlayScr>();
    GameObject& catcher = Part(root, "TapToPlay");
    screen._tapCatcherBtn = &BuildTapCatcher(catcher);
    Label(catcher, "Caption", "Tap to play");
    GameObject& info = Part(root, "InfoLine");
    info.SetActive(false);
    screen._infoLine = &BuildInfoLine(info);
    screen._statsPurchaser = &Placeholder(root, "StatsPurchaser");
    screen._settings_launcher = &AddSettingsLauncher(root);
    screen._uiAuth = &BuildAuthButton(Part(root, "SignIn"));
    screen._slotsUIAuth = &BuildAuthButton(Part(root, "SlotsSignIn"));
    // AddChestScreens finds this place and the ChestSlots one through these fields and builds its
    // widgets on the same objects. It casts them to BaseComponent, so another kind of object here
    // would leave the widget out.
    screen._counterComponent = &Placeholder(root, "ChestCounter");
    screen._chestSlotsComponent = &Placeholder(root, "ChestSlots");
    screen._wallet = &Placeholder(root, "Wallet");
    screen._ultimateChestCounter = &BuildUltimateChestCounter(Part(root, "UltimateChestCounter"));
    screen._lotteryPanelComponent = &BuildLotteryPanel(Part(root, "LotteryPanel"));
    screen._energyBar = &Placeholder(root, "EnergyBar");
    // Over the screen's widgets, under its loading overlay; hidden until the screen offers it.
    screen._start_popup =
        &BuildSeasonStartPopup(engine::CreateStretchedUiObject(root, "SeasonStartPopup").gameObject());
    // Made last so that it covers the season popup as well as the widgets. It starts inactive.
    ui::BaseComponent& loading = Placeholder(root, "Loading", false);
    screen.loading = &loading;
    GameObject& spinner = Part(loading.gameObject(), "Spinner");
    spinner.AddComponent<engine::Image>("loading_spinner");
    // Points to the picture's own transform, so the spinner can turn while the overlay around it
    // stays still.
    screen.loadingSpinner = spinner.GetComponent<engine::RectTransform>();
    return screen;
}

ui::UltimateChestScreen& UltimateChest(GameObject& root) {
    Backdrop(root);
    auto& screen = root.AddComponent<ui::UltimateChestScreen>();
    const char* captions[] = {"Defeat this many bosses to earn the ultimate chest",
                              "Ultimate chest collected. Bosses to defeat for the next one"};
    const char* names[] = {"Page1", "Page2"};
    // The two arrays run in parallel: index 0 makes Page1 with the "Defeat this many" caption and
    // goes to screen.page1, index 1 makes Page2 and goes to screen.page2. The number is the page's
    // own text and the caption a child, so updating the number leaves the caption alone.
    for (int i = 0; i < 2; ++i) {
        ui::TextComponent& page = TextLine(root, names[i], "0");
        Label(page.gameObject(), "Caption", captions[i]);
        (i == 0 ? screen.page1 : screen.page2) = &page;
    }
    GameObject& close = Part(root, "Close");
    // Built by hand because the screen takes the kit's button component, which the Button helper
    // does not add.
    auto& button = close.AddComponent<ui::ButtonComponent>();
    button.button = &close.AddComponent<engine::Button>();
    Label(close, "Caption", "OK");
    screen.button = &button;
    // Shown by the run's win flow only, which activates it before each page.
    root.SetActive(false);
    return screen;
}

// The component sits on the root, which stays active, and only the block below it is hidden.
// Moving the backdrop to the root would cover the game before any update is asked for.
ui::RequiredUpdateScreen& RequiredUpdate(GameObject& root) {
    auto& screen = root.AddComponent<ui::RequiredUpdateScreen>();
    GameObject& block = Backdrop(engine::CreateStretchedUiObject(root, "Block").gameObject());
    Label(block, "Message", "A new version of the game is available");
    screen.root = &block;
    screen.updateButton = &Button(block, "Update", "Update");
    block.SetActive(false);
    return screen;
}

// Starts both inactive and fully transparent, so activating it does not flash the loader. To be
// seen it needs the object switched on and the group's alpha raised.
ui::SpinnerScreen& Spinner(GameObject& root) {
    auto& screen = root.AddComponent<ui::SpinnerScreen>();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    screen.group = &group;
    // At 6 degrees a frame a full turn takes 60 frames, so the loader turns faster at a higher
    // frame rate.
    screen.loaderRotationSpeed = kSpinnerDegreesPerFrame;
    GameObject& loader = Part(root, "Loader");
    loader.AddComponent<engine::Image>("loader");
    screen.loaderRt = loader.GetComponent<engine::RectTransform>();
    root.SetActive(false);
    return screen;
}

// The contact button is the only control built, so the player is offered no way to close the
// screen.
ui::UserBannedScreen& UserBanned(GameObject& root) {
    Backdrop(root);
    auto& screen = root.AddComponent<ui::UserBannedScreen>();
    Label(root, "Message", "Your account has been banned");
    screen.contact = &Button(root, "Contact", "Contact support");
    return screen;
}

// The screen's own object: stretched over its parent.
GameObject& ScreenRoot(GameObject& uiRoot, const char* name) {
    return engine::CreateStretchedUiObject(uiRoot, name).gameObject();
}

// A template whose root is the screen's own object.
template <class Build>
std::unique_ptr<GameObject> ScreenTemplate(engine::Engine& engine, const char* name, Build build) {
    auto root = engine.CreateTemplate(name);
    // Anchors at 0 and 1 pin the corners to those of the parent, giving a template the same full
    // stretch that ScreenRoot gives a scene object.
    root->AddComponent<engine::RectTransform>().SetAnchors(engine::Vector2(0.0f), engine::Vector2(1.0f));
    // The builder's result is dropped, which lets builders with different return types share this
    // function.
    build(*root);
    return root;
}

} // namespace

// The root must already hold both a UICtrl and a MediatorUI, since both pointers are used at once.
// Screens are created from the bottom up: the start screen and HUD first, the spinner overlay last
// and so above the rest.
void AddGameFlowScreens(GameObject& uiRoot) {
    ui::UICtrl& ctrl = *uiRoot.GetComponent<ui::UICtrl>();
    ui::MediatorUI& mediator = *uiRoot.GetComponent<ui::MediatorUI>();
    ui::UIStartToPlayScr& start = StartToPlay(ScreenRoot(uiRoot, "StartToPlay"));
    ui::UIGameScr& hud = GameHud(ScreenRoot(uiRoot, "GameHud"));
    ui::SystemDialogScreen& dialog = SystemDialog(ScreenRoot(uiRoot, "SystemDialog"));
    ctrl._screens.emplace_back(&start);
    ctrl._screens.emplace_back(&hud);
    ctrl._screens.emplace_back(&dialog);
    // The ultimate-chest counter of the start screen opens it by its id.
    ctrl._screens.emplace_back(&BuildUltimateChestPopup(ScreenRoot(uiRoot, "UltimateChestPopup")));
    // The returned references of this and the next two screens are dropped: they get neither a
    // UICtrl entry nor a mediator field, and are simply present under the root.
    UltimateChest(ScreenRoot(uiRoot, "UltimateChestScreen"));
    NoInternet(ScreenRoot(uiRoot, "NoInternetScreen"));
    UserBanned(ScreenRoot(uiRoot, "UserBannedScreen"));
    mediator.requiredUpdateScreen = &RequiredUpdate(ScreenRoot(uiRoot, "RequiredUpdateScreen"));
    // Must follow GameHud, which fills these fields. The entries are made from their present
    // values, so pointing a HUD field at another widget later does not update the mediator's list.
    mediator.otherHUDComponents.emplace_back(hud._userStats);
    mediator.otherHUDComponents.emplace_back(hud._moneyTracker);
    Spinner(ScreenRoot(uiRoot, "SpinnerScreen"));
}

// Each path gets a lambda without captures that builds a new tree when called, named like its
// scene counterpart. The ultimate chest popup has no template here, although it is part of the
// scene route.
void RegisterGameScreenAssets(engine::Resources& resources) {
    resources.AddTemplate(uipaths::kNoInternetScreen, [](engine::Engine& e) {
        return ScreenTemplate(e, "NoInternetScreen", NoInternet);
    });
    resources.AddTemplate(uipaths::kSystemDialog,
                          [](engine::Engine& e) { return ScreenTemplate(e, "SystemDialog", SystemDialog); });
    resources.AddTemplate(uipaths::kGameHud,
                          [](engine::Engine& e) { return ScreenTemplate(e, "GameHud", GameHud); });
    resources.AddTemplate(uipaths::kStartToPlay,
                          [](engine::Engine& e) { return ScreenTemplate(e, "StartToPlay", StartToPlay); });
    resources.AddTemplate(uipaths::kUltimateChestScreen, [](engine::Engine& e) {
        return ScreenTemplate(e, "UltimateChestScreen", UltimateChest);
    });
    resources.AddTemplate(uipaths::kRequiredUpdateScreen, [](engine::Engine& e) {
        return ScreenTemplate(e, "RequiredUpdateScreen", RequiredUpdate);
    });
    // The builder leaves its root inactive, so an instance of this template has to be activated
    // before it shows. The same holds for the ultimate chest screen.
    resources.AddTemplate(uipaths::kSpinnerScreen,
                          [](engine::Engine& e) { return ScreenTemplate(e, "SpinnerScreen", Spinner); });
    resources.AddTemplate(uipaths::kUserBannedScreen, [](engine::Engine& e) {
        return ScreenTemplate(e, "UserBannedScreen", UserBanned);
    });
}

} // namespace content
