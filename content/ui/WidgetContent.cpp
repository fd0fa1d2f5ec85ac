/*
 * Builds widget object trees in code and makes them loadable by path. A template function creates
 * a root, adds the widget component and its child objects, and stores the children's addresses in
 * the widget's fields. For widgets that have a public Build function, the template only makes the
 * root and hands it over, so a screen that calls the same function gets the same parts. Some
 * templates read WidgetSettings from the Resources that RegisterWidgetAssets fills, so
 * registration has to come before these templates are built or PlaceGameSceneWidgets is called.
 */
#include "content/ui/WidgetContent.h"

#include <memory>

#include "content/ContentData.h"
#include "content/ui/ChestScreensContent.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LayoutContainerComponent.h"
#include "ui/kit/TextComponent.h"
#include "ui/kit/TokenTextComponent.h"
#include "ui/kit/UrlButtonComponent.h"
#include "ui/kit/UrlTextComponent.h"
#include "ui/widgets/BulletPointsSwitcher.h"
#include "ui/widgets/SafeArea.h"
#include "ui/widgets/UIAuth.h"
#include "ui/widgets/UICurrencies.h"
#include "ui/widgets/UIHints.h"
#include "ui/widgets/UIInfoLine.h"
#include "ui/widgets/UIMoney.h"
#include "ui/widgets/UIPointerDownBtn.h"
#include "ui/widgets/UISwiperFingerTutor.h"
#include "ui/widgets/UIUltimateChestCounter.h"
#include "ui/widgets/UIUltimateChestPopup.h"

namespace content {
namespace {

using engine::GameObject;
using namespace widgetpaths;

// Child objects in this file are all made here, so each one gets its rectangle from
// CreateUiObject. A caller that gives no size gets 100 by 40.
GameObject& UiChild(GameObject& parent, const char* name, engine::Vector2 size = {100.0f, 40.0f}) {
    return engine::CreateUiObject(parent, name, size).gameObject();
}

engine::Text& TextChild(GameObject& parent, const char* name, const char* text = "") {
    return UiChild(parent, name).AddComponent<engine::Text>(text);
}

// The image goes on the same object before the button, so the button has a graphic of its own
// although no sprite is named here.
engine::Button& ButtonChild(GameObject& parent, const char* name) {
    GameObject& object = UiChild(parent, name);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

// Puts the engine text and the kit component on one object and links them. The link is set by
// hand, so a component added without this helper has to be linked by its caller.
ui::TextComponent& TextComponentChild(GameObject& parent, const char* name) {
    auto& text = TextChild(parent, name);
    auto& component = text.gameObject().AddComponent<ui::TextComponent>();
    component.text = &text;
    return component;
}

// Same pairing as TextComponentChild, for a button: the kit component sits beside the engine
// button and points at it.
ui::ButtonComponent& ButtonComponentChild(GameObject& parent, const char* name) {
    auto& button = ButtonChild(parent, name);
    auto& component = button.gameObject().AddComponent<ui::ButtonComponent>();
    component.button = &button;
    return component;
}

// A template root with a rectangle; the engine's templates are inactive sources.
std::unique_ptr<GameObject> Root(engine::Engine& engine, const char* name) {
    auto root = engine.CreateTemplate(name);
    root->AddComponent<engine::RectTransform>();
    return root;
}

// Returns a copy, so a template does not have to hold on to the asset. If Load gives nothing, the
// defaults of WidgetSettings apply, with a loading delay of 1.0 and empty addresses, and the
// templates can still be built.
WidgetSettings Settings(engine::Engine& engine) {
    const auto settings = engine.System<engine::Resources>().Load<WidgetSettings>(kSettings);
    return settings ? *settings : WidgetSettings{};
}

std::unique_ptr<GameObject> CurrenciesTemplate(engine::Engine& engine) {
    auto root = Root(engine, "Currencies");
    auto& widget = root->AddComponent<ui::UICurrencies>();
    widget._veradivaze_tField = &TextChild(*root, "Berries", "0");
    widget._pendingTrvk_tField = &TextChild(*root, "PendingToken", "0");
    widget._trovikGems_tField = &TextChild(*root, "Gems", "0");
    return root;
}

std::unique_ptr<GameObject> MoneyTemplate(engine::Engine& engine) {
    auto root = Root(engine, "Money");
    BuildMoney(*root);
    return root;
}

std::unique_ptr<GameObject> InfoLineTemplate(engine::Engine& engine) {
    auto root = Root(engine, "InfoLine");
    BuildInfoLine(*root);
    return root;
}

// The button sits on the root while the icon and the balance sit under Content, so the visible
// part can be handed to the label separately from the part that is pressed. The address and the
// delay are copied from the settings while the template is being built.
std::unique_ptr<GameObject> TokenBalanceTemplate(engine::Engine& engine) {
    const WidgetSettings settings = Settings(engine);
    auto root = Root(engine, "TokenBalance");
    auto& label = root->AddComponent<ui::TokenTextComponent>();
    label.button = &root->AddComponent<engine::Button>();
    GameObject& content = UiChild(*root, "Content");
    content.AddComponent<engine::Image>("TokenIcon");
    // The content field takes a component rather than an object, so a plain BaseComponent is added
    // to give it something to point to.
    label.content = &content.AddComponent<ui::BaseComponent>();
    label.text = &TextChild(content, "Balance", "0");
    label.tokenAddress = settings.tokenAddress;
    label.loadingDelay = settings.tokenLoadingDelay;
    return root;
}

// Compiles only for a widget type that has these three fields, as the counter and the pop-up do;
// renaming one of them in either class breaks the build here. The parts go directly under root in
// the order current, target, slider.
template <class Widget> void ProgressParts(Widget& widget, GameObject& root) {
    widget.currentBossDeathText = &TextComponentChild(root, "Current");
    widget.targetBossDeathText = &TextComponentChild(root, "Target");
    widget.slider = &UiChild(root, "Progress").AddComponent<engine::Slider>();
}

std::unique_ptr<GameObject> UltimateChestCounterTemplate(engine::Engine& engine) {
    auto root = Root(engine, "UltimateChestCounter");
    BuildUltimateChestCounter(*root);
    return root;
}

// The row the chests' reward row component goes on: icon, name and amount range.
std::unique_ptr<GameObject> UltimateChestPopupTemplate(engine::Engine& engine) {
    auto root = Root(engine, "UltimateChestPopup");
    BuildUltimateChestPopup(*root);
    return root;
}

std::unique_ptr<GameObject> AuthButtonTemplate(engine::Engine& engine) {
    auto root = Root(engine, "AuthButton");
    BuildAuthButton(*root);
    return root;
}

// The rectangle must be on the root before BuildTapCatcher runs, because that function stretches
// the area only if it finds one.
std::unique_ptr<GameObject> TapToPlayTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("TapToPlay");
    root->AddComponent<engine::RectTransform>();
    BuildTapCatcher(*root);
    return root;
}

std::unique_ptr<GameObject> SwipeTutorTemplate(engine::Engine& engine) {
    auto root = Root(engine, "SwipeTutor");
    auto& tutor = root->AddComponent<ui::UISwiperFingerTutor>();
    GameObject& stripe = UiChild(*root, "Stripe", {400.0f, 20.0f});
    stripe.AddComponent<engine::Image>("SwipeStripe");
    // CreateUiObject has already given the child its rectangle, so it is looked up here rather
    // than added a second time.
    tutor._stripe = stripe.GetComponent<engine::RectTransform>();
    GameObject& finger = UiChild(*root, "Finger", {60.0f, 60.0f});
    finger.AddComponent<engine::Image>("Finger");
    tutor._finger = finger.GetComponent<engine::RectTransform>();
    return root;
}

// The overlay starts inactive, so a hint can be placed in the scene without showing. Callers add
// their buttons to the returned object, which makes those buttons appear and disappear with it.
GameObject& Overlay(GameObject& parent, const char* name, const char* text) {
    GameObject& overlay = UiChild(parent, name, {600.0f, 400.0f});
    overlay.AddComponent<engine::Image>("HintBack");
    TextChild(overlay, "Text", text);
    overlay.SetActive(false);
    return overlay;
}

std::unique_ptr<GameObject> HintsTemplate(engine::Engine& engine) {
    const WidgetSettings settings = Settings(engine);
    auto root = Root(engine, "Hints");
    auto& hints = root->AddComponent<ui::UIHints>();
    // The two opening buttons are children of the root and not of the overlays, since an inactive
    // overlay would hide its own opener.
    hints.topBarHintButton = &ButtonChild(*root, "TopBarHintButton");
    hints.walletHintButton = &ButtonChild(*root, "WalletHintButton");
    GameObject& topBar = Overlay(*root, "TopBarHint", "Your currencies and tickets");
    hints.topBarHintScreen = &topBar;
    hints.topBarHintScreenCloseButton = &ButtonChild(topBar, "Close");
    GameObject& wallet = Overlay(*root, "WalletHint", "Pending tokens reach your wallet at the season's end");
    hints.walletHintScreen = &wallet;
    hints.walletHintScreenCloseButton = &ButtonChild(wallet, "Close");
    // This button belongs to the wallet hint alone; the top-bar hint has just its text and a close
    // button.
    hints.knowledgeBaseUrlButton = &ButtonChild(wallet, "LearnMore");
    hints.knowledgeBaseUrl = settings.knowledgeBaseUrl;
    return root;
}

std::unique_ptr<GameObject> PageDotsTemplate(engine::Engine& engine) {
    constexpr int kDots = 5;
    auto root = Root(engine, "PageDots");
    auto& switcher = root->AddComponent<ui::BulletPointsSwitcher>();
    for (int i = 0; i < kDots; ++i) {
        GameObject& object = UiChild(*root, "Dot", {20.0f, 20.0f});
        auto& dot = object.AddComponent<ui::BulletPointComponent>();
        GameObject& active = UiChild(object, "Active", {20.0f, 20.0f});
        active.AddComponent<engine::Image>("DotActive");
        GameObject& inactive = UiChild(object, "Inactive", {20.0f, 20.0f});
        inactive.AddComponent<engine::Image>("DotInactive");
        dot.activeState = &active;
        dot.inactiveState = &inactive;
        // Called after both state objects are assigned, so the dot has them when it applies its
        // state. The argument is true for i = 0 and false for 1 to 4, so the row starts on the
        // first dot.
        dot.SetState(i == 0);
        // Dots are added in creation order, so the first one in the switcher's list is the one
        // that starts active.
        switcher.bulletPointComponents.emplace_back(dot);
    }
    return root;
}

std::unique_ptr<GameObject> LegalLinksTemplate(engine::Engine& engine) {
    const WidgetSettings settings = Settings(engine);
    auto root = Root(engine, "LegalLinks");
    auto& terms = ButtonChild(*root, "Terms");
    auto& termsLink = terms.gameObject().AddComponent<ui::UrlButtonComponent>();
    termsLink.button = &terms;
    termsLink.Url = settings.termsOfServiceUrl;
    auto& notice = TextChild(*root, "Notice");
    // The addresses are written into the link tags of the text itself, so they are fixed once the
    // template is built. The terms address also goes to the button above, from the same setting.
    notice.SetText("By playing you accept the <link=\"" + settings.termsOfServiceUrl +
                   "\">terms of service</link> and the <link=\"" + settings.privacyPolicyUrl +
                   "\">privacy policy</link>");
    notice.gameObject().AddComponent<ui::UrlTextComponent>();
    return root;
}

std::unique_ptr<GameObject> SafeAreaPanelTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("SafeAreaPanel");
    auto& rect = root->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the rectangle as large as its
    // parent: under a parent of 1920 by 1080 it is 1920 by 1080.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root->AddComponent<UISafeArea::SafeArea>();
    return root;
}

} // namespace

ui::UIMoney& BuildMoney(GameObject& root) {
    auto& widget = root.AddComponent<ui::UIMoney>();
    // The image starts with the same sprite name as _gemsBar_nonSeason, so the bar has its
    // non-season look until something changes it. Renaming that sprite means changing both
    // strings.
    widget._gemsBarImageSource = &root.AddComponent<engine::Image>("GemsBar");
    widget._gemsBar_nonSeason = "GemsBar";
    widget._gemsBar_season = "GemsBarSeason";
    widget._crystals_tField = &TextChild(root, "Amount", "0");
    return widget;
}

// The text goes on root itself, beside the widget, and the widget is given no pointer to it here.
ui::UIInfoLine& BuildInfoLine(GameObject& root) {
    root.AddComponent<engine::Text>();
    return root.AddComponent<ui::UIInfoLine>();
}

ui::UIUltimateChestCounter& BuildUltimateChestCounter(GameObject& root) {
    auto& counter = root.AddComponent<ui::UIUltimateChestCounter>();
    counter.button = &ButtonComponentChild(root, "Open");
    ProgressParts(counter, root);
    return counter;
}

// Root carries both the background image and the widget. The close button, subtitle and progress
// parts are added first, and the reward list comes last as an empty container.
ui::UIUltimateChestPopup& BuildUltimateChestPopup(GameObject& root) {
    root.AddComponent<engine::Image>("PopupBack");
    auto& popup = root.AddComponent<ui::UIUltimateChestPopup>();
    popup.close = &ButtonComponentChild(root, "Close");
    // The {0} marks the place of a number: with 10 put there, the subtitle reads "Defeat 10 bosses
    // to win the ultimate chest".
    popup.subtitleFormat = "Defeat {0} bosses to win the ultimate chest";
    popup.subtitle = &TextComponentChild(root, "Subtitle");
    ProgressParts(popup, root);
    GameObject& rows = UiChild(root, "Rewards", {300.0f, 200.0f});
    auto& container = rows.AddComponent<ui::LayoutContainerComponent>();
    container.container = &rows.transform();
    popup.layoutContainerComponent = &container;
    // The row is loaded by path and not built here, so it has to be registered before a pop-up is
    // built, whether from the template or directly by a screen.
    popup.rewardItemComponent =
        root.engine().System<engine::Resources>().Load<ui::BaseComponent>(kUltimateChestRewardRow);
    return popup;
}

ui::UIAuth& BuildAuthButton(GameObject& root) {
    auto& auth = root.AddComponent<ui::UIAuth>();
    auth.authButton = &ButtonChild(root, "SignIn");
    // The caption is a child of the button and not of root, so it moves and hides together with
    // the button.
    TextChild(auth.authButton->gameObject(), "Caption", "Sign in to play the season");
    return auth;
}

ui::UIPointerDownBtn& BuildTapCatcher(GameObject& root) {
    // A root without a rectangle is accepted and simply not stretched. With one, any anchors and
    // size it had before are replaced.
    if (auto* area = root.GetComponent<engine::RectTransform>()) {
        area->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        area->SetSizeDelta({0.0f, 0.0f});
    }
    root.AddComponent<engine::Image>();
    auto& catcher = root.AddComponent<ui::UIPointerDownBtn>();
    catcher.Type = ui::TapTargetType::TutorialScreen;
    return catcher;
}

// Registers how to make each asset and builds none itself: the settings lambda reads its JSON file
// when it is called, and the templates are passed as functions.
void RegisterWidgetAssets(engine::Resources& resources) {
    resources.AddAsset(kSettings, [] { return ReadDataRecord<WidgetSettings>("Settings/Widgets.json"); });
    resources.AddTemplate(kCurrencies, CurrenciesTemplate);
    resources.AddTemplate(kMoney, MoneyTemplate);
    resources.AddTemplate(kInfoLine, InfoLineTemplate);
    resources.AddTemplate(kTokenBalance, TokenBalanceTemplate);
    resources.AddTemplate(kUltimateChestCounter, UltimateChestCounterTemplate);
    resources.AddTemplate(kUltimateChestRewardRow, UltimateChestRewardRowTemplate);
    resources.AddTemplate(kUltimateChestPopup, UltimateChestPopupTemplate);
    resources.AddTemplate(kAuthButton, AuthButtonTemplate);
    resources.AddTemplate(kTapToPlay, TapToPlayTemplate);
    resources.AddTemplate(kSwipeTutor, SwipeTutorTemplate);
    resources.AddTemplate(kHints, HintsTemplate);
    resources.AddTemplate(kPageDots, PageDotsTemplate);
    resources.AddTemplate(kLegalLinks, LegalLinksTemplate);
    resources.AddTemplate(kSafeAreaPanel, SafeAreaPanelTemplate);
}

// Places the safe-area panel first and the other widgets under it, so they share its area. Without
// the panel nothing is placed. If one of the others can't be loaded, only that one is left out,
// because the loop ignores the null that place returns.
void PlaceGameSceneWidgets(engine::GameObject& uiRoot) {
    engine::Engine& engine = uiRoot.engine();
    auto& resources = engine.System<engine::Resources>();
    // Load gives the registered template, and Instantiate makes the object that goes into the
    // scene under the given parent.
    const auto place = [&](const char* path, engine::Transform& parent) -> GameObject* {
        const GameObject* source = resources.Load<GameObject>(path);
        return source ? &engine.Instantiate(*source, &parent) : nullptr;
    };
    GameObject* panel = place(kSafeAreaPanel, uiRoot.transform());
    if (!panel)
        return;
    // The money counter, info lines, ultimate-chest counter, sign-in buttons and tap catcher belong
    // to the HUD and start-to-play screens, which build their own; the ultimate-chest pop-up is a
    // routed screen of the UI template.
    for (const char* path : {kCurrencies, kTokenBalance, kSwipeTutor, kHints, kPageDots, kLegalLinks})
        place(path, panel->transform());
}

} // namespace content
