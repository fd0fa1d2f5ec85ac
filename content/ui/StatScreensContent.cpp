/*
 * Builds the stat upgrade and energy widgets, and either puts them into the game scene's UI or
 * offers them as templates under their own paths. Each builder takes a root object, adds the main
 * component and stores pointers to the child parts in its fields; the same builders serve both
 * uses. AddStatScreens replaces placeholder components on the start screen and the HUD, so those
 * screens must already exist under the root, and a missing one is skipped. The purchaser is built
 * before the HUD's stats panel, which is then linked to the numbers beside the upgrade buttons.
 */
#include "content/ui/StatScreensContent.h"

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "ui/control/UICtrl.h"
#include "ui/energy/NotEnoughPopup.h"
#include "ui/energy/UIBuyEnergyScreen.h"
#include "ui/energy/UIEnergyBar.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/stats/StatsPurchaserCtrl.h"
#include "ui/stats/UIStatBtn.h"
#include "ui/stats/UIUserStats.h"

namespace content {
namespace {

using engine::GameObject;
using namespace statpaths;

GameObject& Piece(GameObject& parent, const char* name, engine::Vector2 size = {100.0f, 40.0f}) {
    return engine::CreateUiObject(parent, name, size).gameObject();
}

engine::Text& Caption(GameObject& parent, const char* name, std::string text = {}) {
    return Piece(parent, name).AddComponent<engine::Text>(std::move(text));
}

// Returns the object it was given, so it can wrap a creation call. Children added afterwards stay
// out of sight too, as their parent is inactive.
GameObject& Inactive(GameObject& object) {
    object.SetActive(false);
    return object;
}

engine::Button& PressArea(GameObject& object) {
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

// Returns the kit component, not the engine button. NotEnough and RefillError read .button from it
// when they need the raw one.
ui::ButtonComponent& KitButton(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = Piece(parent, name);
    auto& component = object.AddComponent<ui::ButtonComponent>();
    component.button = &PressArea(object);
    Caption(object, "Caption", std::move(caption));
    return component;
}

ui::TextComponent& KitText(GameObject& parent, const char* name, std::string text = {}) {
    GameObject& object = Piece(parent, name);
    auto& component = object.AddComponent<ui::TextComponent>();
    component.text = &object.AddComponent<engine::Text>(std::move(text));
    return component;
}

// A stat number with the point its upgrade effect flies to.
ui::UIStat& StatView(GameObject& parent, const char* name) {
    GameObject& object = Piece(parent, name);
    auto& view = object.AddComponent<ui::UIStat>();
    view._ui_textField = &object.AddComponent<engine::Text>("0");
    // A point of zero size, as only its position matters. Being a child, it moves with the number
    // when the layout changes.
    view._fxLandPoint = &Piece(object, "LandPoint", {0.0f, 0.0f}).transform();
    return view;
}

// Btn must offer the fields set below, as UIStatBtn and UnifiedUIStatBtn do. The concrete type is
// returned so that StatsPurchaser can go on to set the fields of the unified button.
template <class Btn> Btn& StatButton(GameObject& parent, const char* name, const char* caption) {
    GameObject& object = Piece(parent, name, {160.0f, 90.0f});
    auto& button = object.AddComponent<Btn>();
    button._button = &PressArea(object);
    Caption(object, "Caption", caption);
    button._tField = &Caption(object, "Price");
    button._lvlTitle_tField = &Caption(object, "LevelTitle");
    // From here on each part is a state that starts hidden: the covers, the gem, the upgrade item,
    // the notice and the loading sign. A new button shows just its background, caption, price and
    // level title.
    GameObject& adCover = Inactive(Piece(object, "AdCover"));
    adCover.AddComponent<engine::Image>("advert_icon");
    button._adCover = &adCover;
    GameObject& noAd = Inactive(Piece(object, "NoAdCover"));
    noAd.AddComponent<engine::Image>();
    Caption(noAd, "Message", "No advert available");
    button._noAdCover = &noAd;
    GameObject& gem = Inactive(Piece(object, "SeasonGem", {24.0f, 24.0f}));
    gem.AddComponent<engine::Image>("season_gem");
    button._seasonGemGO = &gem;
    GameObject& item = Inactive(Piece(object, "UpgradeItem", {32.0f, 32.0f}));
    item.AddComponent<engine::Image>("upgrade_item");
    button._fxUpgrade_item = &item;
    GameObject& notice = Inactive(Piece(object, "NoUpgrades"));
    Caption(notice, "Message", "No upgrade left");
    // The notice is held as a BaseComponent, while the covers above are held as plain objects, so
    // only the notice needs one added.
    button.noUpgradesAvailable = &notice.AddComponent<ui::BaseComponent>();
    GameObject& spinner = Inactive(Piece(object, "Loading"));
    auto& loading = spinner.AddComponent<ui::LoadingComponent>();
    GameObject& picture = Piece(spinner, "Spinner", {24.0f, 24.0f});
    picture.AddComponent<engine::Image>("loading_spinner");
    loading.spinner = picture.GetComponent<engine::RectTransform>();
    button.loading = &loading;
    return button;
}

ui::StatsPurchaserCtrl& StatsPurchaser(GameObject& root) {
    auto& purchaser = root.AddComponent<ui::StatsPurchaserCtrl>();
    purchaser._powerBtn = &StatButton<ui::UIStatBtn>(root, "PowerButton", "Power");
    purchaser._healthBtn = &StatButton<ui::UIStatBtn>(root, "HealthButton", "Health");
    auto& both = StatButton<ui::UnifiedUIStatBtn>(root, "BothButton", "Power and health");
    // The combined button gets a level label for each stat, in addition to the LevelTitle that
    // StatButton made.
    both.attackLevel = &Caption(both.gameObject(), "AttackLevel");
    both.healthLevel = &Caption(both.gameObject(), "HealthLevel");
    purchaser._unifiedBtn = &both;
    GameObject& hint = Inactive(Piece(root, "BuyStatsHint"));
    Caption(hint, "Message", "Upgrade your hero before the run");
    purchaser._buyStatsHint = &hint;
    // The hero's stats beside the buttons, written by the HUD's stats panel.
    StatView(root, "PowerValue");
    // No field points at these two labels. AddStatScreens finds them with ChildStat by the exact
    // names PowerValue and HealthValue among the root's direct children; rename or nest one and
    // the stats panel's link to it becomes null.
    StatView(root, "HealthValue");
    return purchaser;
}

ui::UIUserStats& UserStats(GameObject& root) {
    auto& panel = root.AddComponent<ui::UIUserStats>();
    panel.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    // The stats and the points lie under Container, so moving it moves them as one, while the
    // canvas group sits on the root above it.
    engine::RectTransform& container = engine::CreateUiObject(root, "Container", {300.0f, 80.0f});
    panel._mainContainer = &container;
    panel._powerStat = &StatView(container.gameObject(), "Power");
    panel._healthStat = &StatView(container.gameObject(), "Health");
    GameObject& points = Piece(container.gameObject(), "FinalPoints");
    auto& finalPoints = points.AddComponent<ui::UIFinalPoints>();
    finalPoints._bar = &Piece(points, "Bar").AddComponent<engine::Image>("points_bar");
    finalPoints._value_tField = &Caption(points, "Value");
    panel._points = &finalPoints;
    return panel;
}

ui::UIEnergyBar& EnergyBar(GameObject& root) {
    auto& bar = root.AddComponent<ui::UIEnergyBar>();
    GameObject& press = Piece(root, "Press", {200.0f, 40.0f});
    auto& button = press.AddComponent<ui::ButtonComponent>();
    button.button = &PressArea(press);
    bar.button = &button;
    auto& slider = Piece(root, "Bar", {200.0f, 16.0f}).AddComponent<engine::Slider>();
    // The slider is for display; without this line the player could drag it. Taps go to the
    // separate Press object.
    slider.SetInteractable(false);
    bar.barSlider = &slider;
    bar.title = &KitText(root, "Title");
    return bar;
}

ui::UIBuyEnergyScreen& BuyEnergy(GameObject& root) {
    root.AddComponent<engine::Image>();
    auto& screen = root.AddComponent<ui::UIBuyEnergyScreen>();
    Caption(root, "Title", "Refill energy");
    screen.closeButton = &KitButton(root, "Close", "X");
    // Assembled by hand because KitButton makes a ui::ButtonComponent, while this field takes a
    // ui::TextButtonComponent with its caption linked.
    GameObject& buy = Piece(root, "Buy", {200.0f, 60.0f});
    auto& buyButton = buy.AddComponent<ui::TextButtonComponent>();
    buyButton.button = &PressArea(buy);
    buyButton.text = &Caption(buy, "Caption");
    screen.buyButton = &buyButton;
    screen.description = &KitText(root, "Description");
    // A stretched layer, hidden at first. Its spinner is a child and shows only with it; the
    // screen receives the layer as an object and the spinner as a transform.
    GameObject& processing = Inactive(engine::CreateStretchedUiObject(root, "Processing").gameObject());
    processing.AddComponent<engine::Image>();
    GameObject& spinner = Piece(processing, "Spinner", {48.0f, 48.0f});
    spinner.AddComponent<engine::Image>("loading_spinner");
    screen.processing_Object = &processing;
    screen.loading_Object = &spinner.transform();
    screen.enabledBuyEnergyTextFormat = "Refill for 50 berries";
    return screen;
}

ui::NotEnoughPopup& NotEnough(GameObject& root) {
    auto& popup = root.AddComponent<ui::NotEnoughPopup>();
    GameObject& panel = Inactive(engine::CreateStretchedUiObject(root, "Panel").gameObject());
    panel.AddComponent<engine::Image>();
    Caption(panel, "Message", "Not enough berries");
    // This header and the next both start active inside the hidden panel, so one has to be
    // switched off when the panel is shown, or the signed-in and signed-out texts appear together.
    GameObject& loggedIn = Piece(panel, "HeaderLoggedIn");
    Caption(loggedIn, "Text", "Collect berries from chests to refill energy");
    GameObject& loggedOut = Piece(panel, "HeaderLoggedOut");
    Caption(loggedOut, "Text", "Sign in to play the season and collect berries");
    popup.panel = &panel;
    popup.headerLoggedIn = &loggedIn;
    popup.headerLoggedOut = &loggedOut;
    popup.closeButton = KitButton(panel, "Close", "OK").button;
    popup.devGetEnergyButton = KitButton(panel, "GetEnergy", "Get energy").button;
    return popup;
}

ui::EnergyRefillErrorComponent& RefillError(GameObject& root) {
    auto& component = root.AddComponent<ui::EnergyRefillErrorComponent>();
    GameObject& popupObject = Inactive(engine::CreateStretchedUiObject(root, "Popup").gameObject());
    popupObject.AddComponent<engine::Image>();
    Caption(popupObject, "Message", "Energy can be bought again later");
    // This component must exist before the OK button is wired, because the listener below binds to
    // it: a press calls Hide on this pop-up directly.
    auto& popup = popupObject.AddComponent<ui::BaseComponent>();
    KitButton(popupObject, "Ok", "OK").button->onClick().AddPersistentListener(popup, &ui::BaseComponent::Hide);
    component.popup = &popup;
    return component;
}

// Puts the widget `build` makes in place of the placeholder behind `slot`: the placeholder's
// component goes, the object (its name and place) stays.
template <class Widget, class Build>
Widget* ReplacePlaceholder(engine::Handle<engine::Component>& slot, Build build) {
    // An empty slot is left alone, and the null result tells the caller that nothing was replaced.
    engine::Component* placeholder = slot.Get();
    if (!placeholder)
        return nullptr;
    // Fetched before the placeholder is destroyed, since it cannot be reached through the
    // placeholder afterwards.
    GameObject& object = placeholder->gameObject();
    object.engine().DestroyImmediate(*placeholder);
    Widget& widget = build(object);
    // Until this assignment the slot still refers to the destroyed placeholder; without it the
    // owner would keep a dead handle.
    slot = &widget;
    return &widget;
}

// Looks at the root's direct children only and returns the first T in child order. A screen nested
// deeper is not found and gives null.
template <class T> T* FindScreen(GameObject& uiRoot) {
    for (std::size_t i = 0; i < uiRoot.ChildCount(); ++i)
        if (T* screen = uiRoot.GetChild(i).GetComponent<T>())
            return screen;
    return nullptr;
}

GameObject& Overlay(GameObject& uiRoot, const char* name) {
    return engine::CreateStretchedUiObject(uiRoot, name).gameObject();
}

// This root does not come from CreateUiObject, so its RectTransform is added by hand before the
// builder creates UI children under it. Ownership of the root passes to the caller.
template <class Build>
std::unique_ptr<GameObject> WidgetTemplate(engine::Engine& engine, const char* name, Build build) {
    auto root = engine.CreateTemplate(name);
    root->AddComponent<engine::RectTransform>();
    build(*root);
    return root;
}


// The first child with the name decides: if it has no UIStat the result is null, even when a later
// child of the same name has one.
ui::UIStat* ChildStat(const GameObject& parent, const char* name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.GetChild(i).name() == name)
            return parent.GetChild(i).GetComponent<ui::UIStat>();
    return nullptr;
}

} // namespace

// Meant to run once per root: the buy-energy screen and both pop-ups are created on each call,
// whatever is already there.
void AddStatScreens(GameObject& uiRoot) {
    ui::StatsPurchaserCtrl* purchaser = nullptr;
    if (auto* start = FindScreen<ui::UIStartToPlayScr>(uiRoot)) {
        purchaser = ReplacePlaceholder<ui::StatsPurchaserCtrl>(start->_statsPurchaser, StatsPurchaser);
        ReplacePlaceholder<ui::UIEnergyBar>(start->_energyBar, EnergyBar);
    }
    if (auto* hud = FindScreen<ui::UIGameScr>(uiRoot)) {
        // Copied before the call below overwrites hud->_userStats, because the old handle is
        // needed afterwards to recognise the placeholder elsewhere.
        const engine::Handle<engine::Component> placeholder = hud->_userStats;
        if (auto* panel = ReplacePlaceholder<ui::UIUserStats>(hud->_userStats, UserStats)) {
            // Null when there was no start screen or its slot was empty; the panel is then used
            // without the links to the button-side numbers.
            if (purchaser) {
                panel->_powerStatOnButton = ChildStat(purchaser->gameObject(), "PowerValue");
                panel->_healthStatOnButton = ChildStat(purchaser->gameObject(), "HealthValue");
            }
            // The mediator's list can hold its own handles to the placeholder, which is destroyed
            // by now, so entries are matched by life record. Each match is switched to the new
            // panel and the others stay as they were.
            if (auto* mediator = uiRoot.GetComponent<ui::MediatorUI>())
                for (auto& part : mediator->otherHUDComponents)
                    if (part.LifeRecord() == placeholder.LifeRecord())
                        part = panel;
        }
    }
    // Built even when the start screen or the HUD was not found; only its entry in the
    // controller's list depends on a UICtrl being present.
    ui::UIBuyEnergyScreen& buyEnergy = BuyEnergy(Overlay(uiRoot, "BuyEnergyScreen"));
    if (auto* ctrl = uiRoot.GetComponent<ui::UICtrl>())
        ctrl->_screens.emplace_back(&buyEnergy);
    // The two pop-ups are created after the buy-energy screen, so they follow it among the root's
    // children; keep them last.
    NotEnough(Overlay(uiRoot, "NotEnoughPopup"));
    RefillError(Overlay(uiRoot, "EnergyRefillError"));
}

// Each lambda is a factory that captures nothing and receives the engine as its argument, so no
// widget is built by the lambda until it is called.
void RegisterStatScreenAssets(engine::Resources& resources) {
    resources.AddTemplate(kStatsPurchaser,
                          [](engine::Engine& e) { return WidgetTemplate(e, "StatsPurchaser", StatsPurchaser); });
    resources.AddTemplate(kUserStats, [](engine::Engine& e) { return WidgetTemplate(e, "UserStats", UserStats); });
    resources.AddTemplate(kEnergyBar, [](engine::Engine& e) { return WidgetTemplate(e, "EnergyBar", EnergyBar); });
    resources.AddTemplate(kBuyEnergyScreen,
                          [](engine::Engine& e) { return WidgetTemplate(e, "BuyEnergyScreen", BuyEnergy); });
    resources.AddTemplate(kNotEnoughPopup,
                          [](engine::Engine& e) { return WidgetTemplate(e, "NotEnoughPopup", NotEnough); });
    resources.AddTemplate(kEnergyRefillError,
                          [](engine::Engine& e) { return WidgetTemplate(e, "EnergyRefillError", RefillError); });
}

} // namespace content
