/*
 * Builds the chest user interface as object trees in code: small helpers each make a child object
 * with its component, and the screen builders link those children into the fields of the screen
 * components. AddChestScreens drives this for a scene. It loads both icon tables once, adds five
 * routed screens to the root's UICtrl, puts two widgets on the start screen's places and finally
 * builds the reward claim, which stays outside the UICtrl. The builders load their prefabs and
 * tables by the paths that RegisterChestAssets registers, so registration has to come first.
 */
#include "content/ui/ChestScreensContent.h"

#include <string>

#include "content/ContentData.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ChestReport2.h"
#include "meta/chests/RewardScreen.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "meta/chests/UltimateChestReport.h"
#include "meta/chests/ui/ChestsHintScreen.h"
#include "meta/chests/ui/UIBonusChestScreen.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "meta/chests/ui/UIChestErrorScreen.h"
#include "meta/chests/ui/UIChestInfoScreen.h"
#include "meta/chests/ui/UIChestRewardScreen.h"
#include "meta/chests/ui/UIChestSlotsComponent.h"
#include "meta/chests/ui/UltimateChestReward.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LayoutContainerComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextComponent.h"
#include "ui/screens/UIStartToPlayScr.h"

namespace content {
namespace chest_content {

using engine::GameObject;
using namespace meta::chests;

// Slots on the start screen; ranks on the hint screen.
constexpr int kSlotCount = 4;
// The order here is the order of the rows in ChestsHintScreen::chests. Each value also names its
// row object, so rank 2 is built as "Rank2".
constexpr std::int32_t kHintRanks[] = {0, 1, 2};
// Each rank row gets one cell for each kind listed, so three ranks and four kinds make 12 cells.
constexpr RewardKind kHintKinds[] = {RewardKind::Trvk, RewardKind::Gems, RewardKind::Mystberries,
                                     RewardKind::Crystal};

// The loops below pass the c_str() of a temporary string, which dies at the end of the calling
// statement, so the name must not be kept as a pointer.
GameObject& ChestPart(GameObject& parent, const char* name) {
    return engine::CreateUiObject(parent, name).gameObject();
}

// Puts the kit's text component and the engine text on the same object and links them. Callers
// that give no caption get an empty line, to be filled in at run time.
ui::TextComponent& ChestText(GameObject& parent, const char* name, std::string caption = {}) {
    GameObject& object = ChestPart(parent, name);
    auto& line = object.AddComponent<ui::TextComponent>();
    line.text = &object.AddComponent<engine::Text>(std::move(caption));
    return line;
}

// The caption sits on a child, while the picture and the button share the object itself. Callers
// reach that object through gameObject() to hang more on the button, as InfoScreen does with its
// spinners and the price.
engine::Button& ChestButton(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = ChestPart(parent, name);
    object.AddComponent<engine::Image>();
    ChestPart(object, "Caption").AddComponent<engine::Text>(std::move(caption));
    return object.AddComponent<engine::Button>();
}

// For fields that take the kit's button component instead of the bare engine button. Both live on
// one object, and the component is linked to the button that ChestButton made.
ui::ButtonComponent& ChestButtonComponent(GameObject& parent, const char* name, std::string caption) {
    engine::Button& button = ChestButton(parent, name, std::move(caption));
    auto& component = button.gameObject().AddComponent<ui::ButtonComponent>();
    component.button = &button;
    return component;
}

// The picture is on a child and loading.spinner points to that child's RectTransform, so the
// picture can turn without turning the object that carries the component. The outer object starts
// inactive, which means its owner has to switch it on.
ui::LoadingComponent& ChestSpinner(GameObject& parent, const char* name) {
    GameObject& object = ChestPart(parent, name);
    auto& loading = object.AddComponent<ui::LoadingComponent>();
    GameObject& spinner = ChestPart(object, "Spinner");
    spinner.AddComponent<engine::Image>("loading_spinner");
    loading.spinner = spinner.GetComponent<engine::RectTransform>();
    object.SetActive(false);
    return loading;
}

// Made without a sprite name, unlike fixed pictures such as "chest_arrow". Most owners also
// receive an icon table next to the image.
engine::Image& ChestImage(GameObject& parent, const char* name) {
    return ChestPart(parent, name).AddComponent<engine::Image>();
}

// Deactivated only after its picture, message and component are in place. ErrorScreen relies on
// the hidden start: it builds three of these on one root, and none is on show until it is
// activated.
ui::BaseComponent& ChestPopup(GameObject& parent, const char* name, const char* message) {
    GameObject& object = ChestPart(parent, name);
    object.AddComponent<engine::Image>();
    ChestPart(object, "Message").AddComponent<engine::Text>(message);
    auto& popup = object.AddComponent<ui::BaseComponent>();
    object.SetActive(false);
    return popup;
}

// Stretches over uiRoot and carries its own picture, so the screen's widgets are children of its
// background. The object is left active; WinReward hides its two roots itself.
GameObject& ChestScreenRoot(GameObject& uiRoot, const char* name) {
    GameObject& object = engine::CreateStretchedUiObject(uiRoot, name).gameObject();
    object.AddComponent<engine::Image>();
    return object;
}

// A bundle that lives only as a local of the caller and is passed by reference. Components may
// take the shared pointers from it but must not hold on to the struct.
struct Icons {
    std::shared_ptr<const ChestIconsConfig> chests;
    std::shared_ptr<const RewardIconsConfig> rewards;
};

// Both paths have to be registered by the time this runs. AddChestScreens calls it once for all
// its screens, while the row templates call it themselves because no scene hands them the tables.
Icons LoadIcons(engine::Engine& engine) {
    auto& resources = engine.System<engine::Resources>();
    return {resources.Load<ChestIconsConfig>(chestpaths::kChestIcons),
            resources.Load<RewardIconsConfig>(chestpaths::kRewardIcons)};
}

// Works on any view type with these member names; UIChestRewardScreen and ChestRewardScr both use
// it. A field added here must therefore exist in both types. ChestPicture() is assigned through,
// so it must return something that can be written to.
template <class View> void FillRewardView(View& view, GameObject& root, const Icons& icons, engine::Engine& engine) {
    view.ChestPicture() = &ChestImage(root, "ChestIcon");
    view.iconsConfig = icons.chests;
    GameObject& medal = ChestPart(root, "Medal");
    medal.AddComponent<engine::Image>("reward_medal");
    view.medalComponent = &medal.AddComponent<ui::BaseComponent>();
    // A child of the medal, not of the root, so the count belongs to the medal and goes where it
    // goes.
    view.rewardCounter = &ChestText(medal, "Count");
    GameObject& displayObject = ChestPart(root, "Reward");
    auto& display = displayObject.AddComponent<RewardComponent>();
    display.rewardIcon = &ChestImage(displayObject, "Icon");
    display.countText = &ChestText(displayObject, "Count");
    display.nameText = &ChestText(displayObject, "Name");
    display.iconsConfig = icons.rewards;
    view.rewardComponent = &display;
    view.button = &ChestButton(root, "Next", "Tap to continue");
    view.interval = 0.3f;
    view.totalRewardPrefab =
        engine.System<engine::Resources>().Load<SimpleRewardComponent>(chestpaths::kTotalRewardRow);
    // Only the parent is made here, with no rows under it. The rows' look comes from
    // totalRewardPrefab, which TotalRewardRowTemplate builds.
    GameObject& totals = ChestPart(root, "Totals");
    view.totalRewardsContainer = &totals.transform();
}

// Builds a fixed table: the outer loop makes a row for each rank, the inner one a cell for each
// reward kind. The ranges and descriptions start empty, and the components carry the rank, kind
// and icon table needed to look them up.
ui::AUIScr& HintScreen(GameObject& root, const Icons& icons) {
    auto& screen = root.AddComponent<ChestsHintScreen>();
    screen.close = &ChestButton(root, "Close", "X");
    for (std::int32_t rank : kHintRanks) {
        GameObject& rowObject = ChestPart(root, ("Rank" + std::to_string(rank)).c_str());
        auto& row = rowObject.AddComponent<ChestComponent>();
        row.rank = rank;
        row.iconsConfig = icons.chests;
        row.icon = &ChestImage(rowObject, "Icon");
        row.medalRank = &ChestText(rowObject, "Medal");
        for (RewardKind kind : kHintKinds) {
            // Named by the numeric value of the enum, not by the position in kHintKinds, so
            // renumbering RewardKind renames these objects.
            GameObject& rewardObject = ChestPart(rowObject, ("Reward" + std::to_string(static_cast<int>(kind))).c_str());
            auto& reward = rewardObject.AddComponent<ChestRewardComponent>();
            reward.type = kind;
            reward.iconsConfig = icons.rewards;
            reward.icon = &ChestImage(rewardObject, "Icon");
            reward.description = &ChestText(rewardObject, "Name");
            reward.rewardRange = &ChestText(rewardObject, "Range");
            row.rewards.emplace_back(&reward);
        }
        // Added once its cells are linked, so anything reading the list finds complete rows. Index
        // 0 holds rank 0.
        screen.chests.emplace_back(&row);
    }
    return screen;
}

// Builds all three messages up front, each hidden, so showing an error only means activating the
// right one.
ui::AUIScr& ErrorScreen(GameObject& root) {
    auto& screen = root.AddComponent<UIChestErrorScreen>();
    screen.getChestErrorPopup = &ChestPopup(root, "GetChestError", "The chest could not be collected. Try again later.");
    screen.openChestErrorPopup = &ChestPopup(root, "OpenChestError", "Only one chest can be opened at a time.");
    screen.notHaveVeradivazePopup = &ChestPopup(root, "NotEnoughBerries", "Not enough berries to open the chest now.");
    return screen;
}

// Builds the widgets for opening a chest and for opening it at once side by side, with only the
// two spinners hidden. Which set is on show is left to the screen component.
ui::AUIScr& InfoScreen(GameObject& root, const Icons& icons, engine::Engine& engine) {
    auto& screen = root.AddComponent<UIChestInfoScreen>();
    screen.icon = &ChestImage(root, "ChestIcon");
    screen.rank = &ChestText(root, "Rank");
    screen.close = &ChestButton(root, "Close", "X");
    // Uses the same constant as SlotRow, so there is one arrow for each slot: Arrow0 to Arrow3
    // match Slot0 to Slot3. Changing kSlotCount changes both together.
    for (int i = 0; i < kSlotCount; ++i) {
        GameObject& arrow = ChestPart(root, ("Arrow" + std::to_string(i)).c_str());
        arrow.AddComponent<engine::Image>("chest_arrow");
        screen.arrows.emplace_back(&arrow);
    }
    screen.iconsConfig = icons.chests;
    auto& resources = engine.System<engine::Resources>();
    screen.rewardItemPrefab = resources.Load<RewardChanceInfoComponent>(chestpaths::kRewardRangeRow);
    GameObject& gridObject = ChestPart(root, "Rewards");
    auto& grid = gridObject.AddComponent<ui::GridLayoutContainerComponent>();
    // With at most three cells in a line, four rewards need two lines, of three and one. The line
    // objects come from rowTemplate.
    grid.maxInLine = 3;
    grid.container = &gridObject.transform();
    grid.rowTemplate = resources.Load<ui::LayoutContainerComponent>(chestpaths::kRewardRangeLine);
    screen.gridLayoutComponent = &grid;
    screen.open = &ChestButton(root, "Open", "Open");
    // Hangs under the Open button's own object, so screen.open must be set before this line reads
    // it. The spinner and the price under OpenNow depend on screen.openNow in the same way.
    screen.openLoading = &ChestSpinner(screen.open->gameObject(), "Loading");
    screen.openTime = &ChestText(root, "OpenTime");
    screen.readyBackground = &ChestPart(root, "ReadyBackground");
    screen.openNow = &ChestButton(root, "OpenNow", "Open now");
    screen.openNowLoading = &ChestSpinner(screen.openNow->gameObject(), "Loading");
    screen.timer = &ChestText(root, "Timer");
    screen.myssberies = &ChestText(screen.openNow->gameObject(), "Price");
    screen.inProgressBackground = &ChestPart(root, "InProgressBackground");
    return screen;
}

// The root itself is the reward view here, whereas WinReward puts the same content on a child
// object so that a loading part can stand beside it.
ui::AUIScr& RewardScreenOf(GameObject& root, const Icons& icons, engine::Engine& engine) {
    auto& screen = root.AddComponent<UIChestRewardScreen>();
    FillRewardView(screen, root, icons, engine);
    return screen;
}

// The spinner is a sibling of the claim button, not its child, so hiding the button does not hide
// the spinner.
ui::AUIScr& BonusScreen(GameObject& root) {
    auto& screen = root.AddComponent<UIBonusChestScreen>();
    ChestPart(root, "Caption").AddComponent<engine::Text>("A bonus chest for your first victory");
    screen.claim = &ChestButtonComponent(root, "Claim", "Claim");
    screen.loading = &ChestSpinner(root, "Loading");
    return screen;
}

// Adds the row to the object that already holds the start screen's place instead of making a new
// one, so its position in the tree stays. Each slot gets one child for each state (empty, ready,
// in progress, opened), and these are left active for the slot component to choose from.
void SlotRow(GameObject& object, const Icons& icons, ui::UIStartToPlayScr& start) {
    auto& row = object.AddComponent<UIChestSlotsComponent>();
    for (int i = 0; i < kSlotCount; ++i) {
        GameObject& slotObject = ChestPart(object, ("Slot" + std::to_string(i)).c_str());
        slotObject.AddComponent<engine::Image>("chest_slot");
        auto& slot = slotObject.AddComponent<UIChestSlotComponent>();
        GameObject& empty = ChestPart(slotObject, "Empty");
        slot.emptySlot = &empty.AddComponent<ui::BaseComponent>();
        GameObject& readyObject = ChestPart(slotObject, "Ready");
        auto& ready = readyObject.AddComponent<UIReadyStateComponent>();
        ready.title = &ChestText(readyObject, "Title", "Tap to open");
        ready.openTime = &ChestText(readyObject, "OpenTime");
        ready.icon = &ChestImage(readyObject, "Icon");
        ready.iconsConfig = icons.chests;
        GameObject& arrows = ChestPart(readyObject, "Arrows");
        auto& animation = arrows.AddComponent<ui::IntervalAnimationComponent>();
        animation.animationInterval = 0.2f;
        ready.arrowsAnimationComponent = &animation;
        slot.readyToOpenSlot = &ready;
        GameObject& openingObject = ChestPart(slotObject, "Opening");
        auto& opening = openingObject.AddComponent<UIInProgressStateComponent>();
        opening.timer = &ChestText(openingObject, "Timer");
        opening.myssberies = &ChestText(openingObject, "Price");
        opening.icon = &ChestImage(openingObject, "Icon");
        opening.iconsConfig = icons.chests;
        slot.inProgressSlot = &opening;
        GameObject& openedObject = ChestPart(slotObject, "Opened");
        auto& opened = openedObject.AddComponent<UIOpenedStateComponent>();
        opened.icon = &ChestImage(openedObject, "Icon");
        opened.iconsConfig = icons.chests;
        slot.openedSlot = &opened;
        slot.loading = &ChestSpinner(slotObject, "Loading");
        row.slots.emplace_back(&slot);
    }
    // From here the start screen refers to the row and no longer to the plain component that
    // marked the place. That component stays on the object.
    start._chestSlotsComponent = &row;
}

// Like SlotRow, it builds on the place's own object and then points the start screen's field at
// the new widget.
void Counter(GameObject& object, const Icons& icons, ui::UIStartToPlayScr& start) {
    auto& counter = object.AddComponent<UIChestCounterComponent>();
    counter.icon = &ChestImage(object, "NextChest");
    counter.iconsConfig = icons.chests;
    counter.count = &ChestText(object, "Count");
    GameObject& sliderObject = ChestPart(object, "Fill");
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // A maximum of 1 makes the fill a share of the whole: 3 steps out of 4 are 0.75, not 3.
    slider.SetMaxValue(1.0f);
    counter.slider = &slider;
    counter.button = &ChestButton(object, "Hint", "?");
    counter.loading = &ChestSpinner(object, "Loading");
    start._counterComponent = &counter;
}

// Builds the error panel before the reward screen because the latter takes a pointer to it. Both
// start hidden and neither joins the UICtrl, so the route to the panel from here is the reward
// screen's field.
void WinReward(GameObject& uiRoot, const Icons& icons, engine::Engine& engine) {
    GameObject& panelObject = ChestScreenRoot(uiRoot, "UltimateChestError");
    auto& panel = panelObject.AddComponent<UltimateChestErrorScreen>();
    ChestPart(panelObject, "Caption").AddComponent<engine::Text>("The ultimate chest could not be claimed");
    panel.nextButton = &ChestButtonComponent(panelObject, "Next", "Next");
    panel.contactUsButton = &ChestButtonComponent(panelObject, "ContactUs", "Contact us");
    panel.userId = &ChestText(panelObject, "UserId");
    panel.currentTimeStamp = &ChestText(panelObject, "Time");
    panel.getChest = &ChestText(panelObject, "GetChest");
    panel.startOpenChest = &ChestText(panelObject, "StartOpenChest");
    panel.openChest = &ChestText(panelObject, "OpenChest");
    // All three requests begin as pending, so the panel has a state to show before any answer
    // arrives. The call comes after the status lines are linked, since they are what it describes.
    const auto& pending = ChestRequestStatusTexts::Pending();
    panel.SetRequestsStatus(pending, pending, pending);
    panelObject.SetActive(false);

    GameObject& screenObject = ChestScreenRoot(uiRoot, "RewardScreen");
    auto& screen = screenObject.AddComponent<RewardScreen>();
    GameObject& loading = ChestPart(screenObject, "Loading");
    loading.AddComponent<engine::Image>("loading_spinner");
    screen.loadingScreen = &loading.AddComponent<ui::BaseComponent>();
    GameObject& viewObject = ChestPart(screenObject, "ChestReward");
    auto& view = viewObject.AddComponent<ChestRewardScr>();
    FillRewardView(view, viewObject, icons, engine);
    // Hides only the reward view and leaves the loading part active, so activating the screen
    // shows the loading picture first.
    viewObject.SetActive(false);
    screen.rewardScreen = &view;
    // Placed on the UI root and not on the reward screen, whose object is switched off below. The
    // report is thus not tied to whether that screen is active.
    screen.ultimateChestReport = &uiRoot.AddComponent<UltimateChestReport>();
    screen.ultimateChestErrorScreen = &panel;
    screenObject.SetActive(false);
    uiRoot.AddComponent<ChestReport2>();
}

// A template root is not made by CreateUiObject, so it is given its RectTransform by hand before
// any children. The caller owns the returned tree. InfoScreen loads this path as
// RewardChanceInfoComponent, so that component must be on the root.
std::unique_ptr<GameObject> RewardRangeRowTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("RewardRange");
    root->AddComponent<engine::RectTransform>();
    auto& row = root->AddComponent<RewardChanceInfoComponent>();
    row.icon = &ChestImage(*root, "Icon");
    row.description = &ChestText(*root, "Range");
    row.iconsConfig = LoadIcons(engine).rewards;
    return root;
}

// The line is its own container, so cells go directly under the root. It needs no icon table.
std::unique_ptr<GameObject> RewardRangeLineTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("RewardRangeLine");
    root->AddComponent<engine::RectTransform>();
    auto& line = root->AddComponent<ui::LayoutContainerComponent>();
    line.container = &root->transform();
    return root;
}

// FillRewardView loads this path as SimpleRewardComponent. The row shows a picture and a count,
// without the name that the main reward display has.
std::unique_ptr<GameObject> TotalRewardRowTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("TotalReward");
    root->AddComponent<engine::RectTransform>();
    auto& row = root->AddComponent<SimpleRewardComponent>();
    row.rewardIcon = &ChestImage(*root, "Icon");
    row.countText = &ChestText(*root, "Count");
    row.iconsConfig = LoadIcons(engine).rewards;
    return root;
}

} // namespace chest_content

// The root must already hold a UICtrl, as the pointer is used at once. Call it once for each root,
// because another call would append the five screens again.
void AddChestScreens(engine::GameObject& uiRoot) {
    using namespace chest_content;
    engine::Engine& engine = uiRoot.engine();
    const Icons icons = LoadIcons(engine);
    ui::UICtrl& ctrl = *uiRoot.GetComponent<ui::UICtrl>();
    ctrl._screens.emplace_back(&HintScreen(ChestScreenRoot(uiRoot, "ChestsHint"), icons));
    ctrl._screens.emplace_back(&ErrorScreen(ChestScreenRoot(uiRoot, "GetChestError")));
    ctrl._screens.emplace_back(&InfoScreen(ChestScreenRoot(uiRoot, "ChestInfo"), icons, engine));
    ctrl._screens.emplace_back(&RewardScreenOf(ChestScreenRoot(uiRoot, "ChestReward"), icons, engine));
    ctrl._screens.emplace_back(&BonusScreen(ChestScreenRoot(uiRoot, "BonusChest")));
    // The start screen is optional: without one both widgets are skipped and the rest is still
    // built.
    if (ui::UIStartToPlayScr* start = uiRoot.GetComponentInChildren<ui::UIStartToPlayScr>(true)) {
        // The start screen holds places for both widgets; they take them over.
        if (ui::BaseComponent* place = dynamic_cast<ui::BaseComponent*>(start->_chestSlotsComponent.Get()))
            SlotRow(place->gameObject(), icons, *start);
        // The cast gives null when there is no object or it is not a BaseComponent. That widget is
        // then skipped, and the other one is handled on its own.
        if (ui::BaseComponent* place = dynamic_cast<ui::BaseComponent*>(start->_counterComponent.Get()))
            Counter(place->gameObject(), icons, *start);
    }
    WinReward(uiRoot, icons, engine);
}

// Declared in the header and so kept outside chest_content; RegisterChestAssets does not register
// it. The table goes into a field called config here, not iconsConfig as in the other rows.
std::unique_ptr<engine::GameObject> UltimateChestRewardRowTemplate(engine::Engine& engine) {
    using namespace chest_content;
    auto root = engine.CreateTemplate("RewardRow");
    root->AddComponent<engine::RectTransform>();
    auto& row = root->AddComponent<UltimateChestReward>();
    row.icon = &ChestImage(*root, "Icon");
    row.name = &ChestText(*root, "Name");
    row.count = &ChestText(*root, "Count");
    row.config = LoadIcons(engine).rewards;
    return root;
}

// The tables go in before the row templates because two of the row builders load the reward table.
// Each path must keep the type it is loaded as: a range row as RewardChanceInfoComponent, a line
// as LayoutContainerComponent and a total row as SimpleRewardComponent.
void RegisterChestAssets(engine::Resources& resources) {
    AddDataRecord<meta::chests::ChestIconsConfig>(resources, chestpaths::kChestIcons);
    AddDataRecord<meta::chests::RewardIconsConfig>(resources, chestpaths::kRewardIcons);
    resources.AddTemplate(chestpaths::kRewardRangeRow, chest_content::RewardRangeRowTemplate);
    resources.AddTemplate(chestpaths::kRewardRangeLine, chest_content::RewardRangeLineTemplate);
    resources.AddTemplate(chestpaths::kTotalRewardRow, chest_content::TotalRewardRowTemplate);
}

} // namespace content
