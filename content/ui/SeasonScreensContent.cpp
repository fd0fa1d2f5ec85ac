/*
 * Builds the leaderboard, season, lottery and cross-promotion screens in code, as trees of UI
 * objects whose component fields point at the parts made for them. Small helpers make one part
 * each; every Build function adds its component to the root it is given, creates the children and
 * returns the component for the caller to route or link. AddSeasonScreens makes the roots, adds
 * two screens to the UI controller and ties the season panel to the leaderboard and the start
 * screen. It needs the UICtrl on the UI root beforehand, and it finds the start screen only if
 * that was built earlier.
 */
#include "content/ui/SeasonScreensContent.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/leaderboard/LeaderBoardCtrl.h"
#include "meta/leaderboard/LeaderboardLauncher.h"
#include "meta/leaderboard/LeaderboardScreen.h"
#include "meta/leaderboard/LeaderboardScrollView.h"
#include "meta/leaderboard/PlayerResultBar.h"
#include "meta/leaderboard/UserBar.h"
#include "meta/lottery/LotteryWidgets.h"
#include "meta/lottery/UILotteryInfoScreen.h"
#include "meta/lottery/UILotteryPanelComponent.h"
#include "meta/promo/UIGameSuggestionScreen.h"
#include "meta/seasons/BlockPopUp.h"
#include "meta/seasons/SeasonEndPopUp.h"
#include "meta/seasons/SeasonStartPopup.h"
#include "meta/seasons/TimerBoard.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/UIStartToPlayScr.h"

namespace content {
namespace {

using engine::GameObject;

// CreateUiObject hands back the new child's RectTransform, so each part has one from the start,
// which later GetComponent<engine::RectTransform> calls rely on.
GameObject& SeasonPart(GameObject& parent, const char* name) {
    return engine::CreateUiObject(parent, name).gameObject();
}

engine::Text& SeasonLabel(GameObject& parent, const char* name, std::string caption = {}) {
    return SeasonPart(parent, name).AddComponent<engine::Text>(std::move(caption));
}

// The kit component and the engine text it is linked to share one object. Use this where a field
// wants a ui::TextComponent, and SeasonLabel where it wants the bare engine::Text.
ui::TextComponent& SeasonTextLine(GameObject& parent, const char* name, std::string caption = {}) {
    GameObject& object = SeasonPart(parent, name);
    auto& line = object.AddComponent<ui::TextComponent>();
    line.text = &object.AddComponent<engine::Text>(std::move(caption));
    return line;
}

engine::Button& SeasonButton(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = SeasonPart(parent, name);
    object.AddComponent<engine::Image>();
    SeasonLabel(object, "Caption", std::move(caption));
    return object.AddComponent<engine::Button>();
}

// Wraps a SeasonButton: the kit component goes on the same object and points at the button there.
// The caption is not linked to the component; SeasonTextButton does that.
ui::ButtonComponent& SeasonKitButton(GameObject& parent, const char* name, std::string caption) {
    engine::Button& button = SeasonButton(parent, name, std::move(caption));
    auto& kit = button.gameObject().AddComponent<ui::ButtonComponent>();
    kit.button = &button;
    return kit;
}

// Not built on SeasonButton, because that returns only the button and this component needs a
// pointer to the caption label too.
ui::TextButtonComponent& SeasonTextButton(GameObject& parent, const char* name, std::string caption) {
    GameObject& object = SeasonPart(parent, name);
    object.AddComponent<engine::Image>();
    auto& kit = object.AddComponent<ui::TextButtonComponent>();
    kit.text = &SeasonLabel(object, "Caption", std::move(caption));
    kit.button = &object.AddComponent<engine::Button>();
    return kit;
}

// The component sits on the Loading object and the picture on a child whose rect it is given.
// Switching off the outer object hides both.
ui::LoadingComponent& SeasonLoading(GameObject& parent) {
    GameObject& object = SeasonPart(parent, "Loading");
    auto& loading = object.AddComponent<ui::LoadingComponent>();
    GameObject& spinner = SeasonPart(object, "Spinner");
    spinner.AddComponent<engine::Image>("loading_spinner");
    loading.spinner = spinner.GetComponent<engine::RectTransform>();
    object.SetActive(false);
    return loading;
}

// An otherwise empty part with a BaseComponent, so that a screen can hold it by a kit type. Pass
// false for a part that must not be visible at first, such as the Completed marks.
ui::BaseComponent& SeasonPiece(GameObject& parent, const char* name, bool active = true) {
    GameObject& object = SeasonPart(parent, name);
    object.SetActive(active);
    return object.AddComponent<ui::BaseComponent>();
}

// The image's object doubles as the pop-up's panel: callers build their content under it, so one
// inactive flag hides the dimming and the content together. Black at 0.6 alpha leaves what is
// behind dimmed but visible.
engine::Image& Blackout(GameObject& parent) {
    GameObject& object = engine::CreateStretchedUiObject(parent, "Blackout").gameObject();
    auto& image = object.AddComponent<engine::Image>("blackout");
    image.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    object.SetActive(false);
    return image;
}

// One leaderboard row: place, name, score, medal and the row fill; kept inactive as the list's
// cell prototype.
GameObject& LeaderboardCellPrototype(GameObject& parent) {
    GameObject& object = SeasonPart(parent, "CellPrototype");
    auto& bar = object.AddComponent<meta::UserBar>();
    bar._backgroundBar = &object.AddComponent<engine::Image>("leaderboard_row");
    bar._ticketIcon = &SeasonPart(object, "Ticket").AddComponent<engine::Image>("ticket");
    bar._winPlaceIcon = &SeasonPart(object, "Medal").AddComponent<engine::Image>();
    // Listed from first place to third: index 0 is gold, 1 silver, 2 bronze. The medal image
    // itself starts without a sprite name.
    bar._winIcons = {"medal_gold", "medal_silver", "medal_bronze"};
    bar._placeNumber = &SeasonLabel(object, "Place");
    bar._userName = &SeasonLabel(object, "Name");
    bar._multiplyTicket = &SeasonLabel(object, "Score");
    // Cell is a second component on the row's own object, linked here to the UserBar and the
    // animator beside it, so that one object carries the complete row.
    auto& cell = object.AddComponent<meta::Cell>();
    cell._userBar = &bar;
    cell.animator = &object.AddComponent<engine::Animator>();
    object.SetActive(false);
    return object;
}

// Markers become children of the bar and are returned in creation order, so index i is the object
// named Point followed by i + 1: a count of 3 gives Point1, Point2 and Point3. A count of zero
// gives an empty vector.
std::vector<engine::Handle<meta::LotterySliderPointComponent>> LotteryMarkers(GameObject& bar, int count) {
    std::vector<engine::Handle<meta::LotterySliderPointComponent>> markers;
    for (int i = 0; i < count; ++i) {
        // The name is a temporary string that lives until the end of this statement, long enough
        // for the call. Keeping its c_str() in a variable first would leave that pointer dangling.
        GameObject& object = SeasonPart(bar, ("Point" + std::to_string(i + 1)).c_str());
        auto& marker = object.AddComponent<meta::LotterySliderPointComponent>();
        marker.text = &object.AddComponent<engine::Text>();
        marker.rect = object.GetComponent<engine::RectTransform>();
        // The uncompleted piece starts active and the completed one inactive, so a fresh bar shows
        // no point as reached.
        marker.uncompletedState = &SeasonPiece(object, "Uncompleted");
        marker.completedState = &SeasonPiece(object, "Completed", false);
        markers.emplace_back(&marker);
    }
    return markers;
}

engine::Slider& LotteryBar(GameObject& parent) {
    GameObject& object = SeasonPart(parent, "Progress");
    return object.AddComponent<engine::Slider>();
}

} // namespace

// The component goes on the root while the visible parts hang under Window, which ends up
// inactive. The root is not switched off here, so hiding the window does not disable the component
// that holds it.
meta::LeaderboardScreen& BuildLeaderboardScreen(GameObject& root) {
    auto& screen = root.AddComponent<meta::LeaderboardScreen>();
    GameObject& window = engine::CreateStretchedUiObject(root, "Window").gameObject();
    window.AddComponent<engine::Image>("leaderboard_window");
    screen.root = &window;
    screen.closeButton = &SeasonButton(window, "Close", "X");
    screen.infoButton = &SeasonButton(window, "Info", "?");
    screen.myResultButton = &SeasonButton(window, "MyResult", "My place");
    screen.rankLabel = &SeasonLabel(window, "Rank");
    screen.valueLabel = &SeasonLabel(window, "Value");
    // The label is a child of the hint, so the boss message shows only when the hint does. In the
    // pattern below {0} takes the number: with 3 it reads "Win 3 more boss fights to enter the
    // board".
    GameObject& hint = SeasonPart(window, "BossHint");
    hint.SetActive(false);
    screen.hintObject = &hint;
    screen.bossLabel = &SeasonLabel(hint, "Text");
    screen.textPatternForBossLabel = "Win {0} more boss fights to enter the board";
    GameObject& list = engine::CreateStretchedUiObject(window, "List").gameObject();
    auto& view = list.AddComponent<meta::ScrollView>();
    auto& scroller = list.AddComponent<engine::Scroller>();
    view.scroller = &scroller;
    view.cellTemplate = &LeaderboardCellPrototype(list);
    // The scroller and the cell prototype are assigned first, so the view already has both when it
    // receives the count.
    view.SetVisibleCount(7);
    screen.scrollView = &view;
    window.SetActive(false);
    return screen;
}

// Here the root itself is the dimming layer and ends up inactive, so the root must be activated to
// show the pop-up. In the end and block pop-ups only the blackout child is switched off.
meta::SeasonStartPopup& BuildSeasonStartPopup(GameObject& root) {
    root.AddComponent<engine::Image>("blackout");
    auto& popup = root.AddComponent<meta::SeasonStartPopup>();
    GameObject& body = SeasonPart(root, "Body");
    body.AddComponent<engine::Image>("season_popup");
    SeasonLabel(body, "Title", "A new season has begun");
    popup._body = &body;
    popup._close_btn = &SeasonButton(body, "Close", "Later");
    popup._start_btn = &SeasonButton(body, "Start", "Play the season");
    root.SetActive(false);
    return popup;
}

meta::SeasonEndPopUp& BuildSeasonEndPopUp(GameObject& root) {
    auto& popup = root.AddComponent<meta::SeasonEndPopUp>();
    engine::Image& blackout = Blackout(root);
    popup._blackout = &blackout;
    GameObject& panel = blackout.gameObject();
    popup._winGift = &SeasonPart(panel, "Gift").AddComponent<engine::Image>("season_gift");
    // This notice and OutOfDate are both left active inside the hidden panel. Whatever shows the
    // pop-up has to pick one, or both texts appear at once.
    GameObject& over = SeasonPart(panel, "SeasonOver");
    SeasonLabel(over, "Text", "The season is over");
    popup._seasonOver = &over;
    GameObject& outOfDate = SeasonPart(panel, "OutOfDate");
    SeasonLabel(outOfDate, "Text", "This season has ended. Update the game to join the next one");
    popup._outOfDate = &outOfDate;
    popup._claim = &SeasonButton(panel, "Claim", "Claim");
    // The two links have different parents: Results belongs to the panel, while More lies under
    // SeasonOver and is hidden whenever that notice is off.
    popup._links = {&SeasonButton(panel, "Results", "Results"), &SeasonButton(over, "More", "Learn more")};
    return popup;
}

// The component stays on the root and the content lies under the inactive blackout, so turning on
// that single object brings up the text and both buttons.
meta::BlockPopUp& BuildBlockPopUp(GameObject& root) {
    auto& popup = root.AddComponent<meta::BlockPopUp>();
    engine::Image& blackout = Blackout(root);
    popup._blackout = &blackout;
    SeasonLabel(blackout.gameObject(), "Text", "Season play is paused");
    popup._link = &SeasonButton(blackout.gameObject(), "Link", "Learn more");
    popup._ok = &SeasonButton(blackout.gameObject(), "Ok", "OK");
    return popup;
}

// Fills in the panel's own parts only. The _mediatorUI field is left to the caller, since the
// mediator sits on the UI root, which this function does not receive.
meta::LeaderBoardCtrl& BuildLeaderBoardCtrl(GameObject& root) {
    auto& panel = root.AddComponent<meta::LeaderBoardCtrl>();
    panel._userTicketValueText = &SeasonLabel(root, "Tickets", "x0");
    GameObject& timer = SeasonPart(root, "Timer");
    auto& board = timer.AddComponent<meta::TimerBoard>();
    board._timer_tField = &timer.AddComponent<engine::Text>();
    panel._timerBoard = &board;
    // Rank, caption and anchor are children of this object, so switching it off below hides the
    // whole result bar. Anchor is an empty part that supplies only a rect.
    GameObject& result = SeasonPart(root, "PlayerResult");
    auto& bar = result.AddComponent<meta::PlayerResultBar>();
    bar._rankValue = &SeasonLabel(result, "Rank");
    bar._resultCaption = &SeasonLabel(result, "Caption", "Your place");
    bar._offsetAnchor = SeasonPart(result, "Anchor").GetComponent<engine::RectTransform>();
    result.SetActive(false);
    panel._playerResultBar = &bar;
    panel._rules_btn = &SeasonButton(root, "Rules", "Rules");
    return panel;
}

meta::UILotteryPanelComponent& BuildLotteryPanel(GameObject& root) {
    root.AddComponent<engine::Image>("lottery_panel");
    auto& panel = root.AddComponent<meta::UILotteryPanelComponent>();
    panel.prizeCount = &SeasonLabel(root, "PrizePool");
    panel.timeLeft = &SeasonLabel(root, "TimeLeft");
    panel.timeLeftFormat = "Ends in {0}";
    panel.description = &SeasonLabel(root, "Description");
    panel.button = &SeasonKitButton(root, "Open", "Lottery");
    engine::Slider& bar = LotteryBar(root);
    panel.slider = &bar;
    // The info screen makes its own bar with three markers as well, so a change in the number of
    // points has to be made in both builders.
    panel.points = LotteryMarkers(bar.gameObject(), 3);
    panel.completedText = &SeasonPiece(root, "Completed", false);
    panel.adsIcon = &SeasonPiece(root, "AdsIcon");
    return panel;
}

meta::UILotteryInfoScreen& BuildLotteryInfoScreen(GameObject& root) {
    root.AddComponent<engine::Image>("lottery_info");
    auto& screen = root.AddComponent<meta::UILotteryInfoScreen>();
    screen.close = &SeasonKitButton(root, "Close", "X");
    screen.prizePool = &SeasonLabel(root, "PrizePool");
    screen.maxPrize = &SeasonLabel(root, "MaxPrize");
    screen.totalPrizes = &SeasonLabel(root, "TotalPrizes");
    screen.totalPrizesFormat = "{0} prizes";
    screen.timeLeft = &SeasonLabel(root, "TimeLeft");
    screen.timeLeftFormat = "Ends in {0}";
    engine::Slider& bar = LotteryBar(root);
    screen.slider = &bar;
    screen.points = LotteryMarkers(bar.gameObject(), 3);
    screen.completedText = &SeasonPiece(root, "Completed", false);
    screen.adsIcon = &SeasonPiece(root, "AdsIcon");
    screen.grabButton = &SeasonKitButton(root, "Withdraw", "Withdraw");
    screen.resultsButton = &SeasonKitButton(root, "Results", "Results");
    // The table starts empty. The row and line patterns live in a separate Prototypes object, so
    // code that walks or clears the table's children does not touch them.
    GameObject& table = SeasonPart(root, "PrizeTable");
    screen.container = &table.transform();
    GameObject& prototypes = SeasonPart(root, "Prototypes");
    prototypes.SetActive(false);
    GameObject& rowObject = SeasonPart(prototypes, "PrizeRow");
    auto& row = rowObject.AddComponent<meta::LotteryPrizeComponent>();
    row.place = &SeasonTextLine(rowObject, "Place");
    row.prize = &SeasonTextLine(rowObject, "Prize");
    row.placeFormat = "{0}";
    // Inactive in its own right as well as through its parent, so moving it out of Prototypes
    // would not by itself make it visible. The separator is treated the same way.
    rowObject.SetActive(false);
    screen.lotteryPrizeComponent = &row;
    GameObject& separator = SeasonPart(prototypes, "Line");
    separator.AddComponent<engine::Image>("separator");
    separator.SetActive(false);
    screen.line = &separator;
    return screen;
}

meta::UIGameSuggestionScreen& BuildGameSuggestionScreen(GameObject& root) {
    root.AddComponent<engine::Image>();
    auto& screen = root.AddComponent<meta::UIGameSuggestionScreen>();
    screen.title = &SeasonTextLine(root, "Title");
    screen.subTitle = &SeasonTextLine(root, "Subtitle");
    screen.promoImage = &SeasonPart(root, "PromoImage").AddComponent<engine::Image>("promo_default");
    // The same sprite name the promo image was created with; change the two together, so that the
    // first picture and the default do not differ.
    screen.defaultSprite = "promo_default";
    screen.loading = &SeasonLoading(root);
    screen.closeButton = &SeasonKitButton(root, "Close", "X");
    screen.playButton = &SeasonTextButton(root, "Play", "Play");
    return screen;
}

// Call it once per root: the UICtrl is dereferenced without a check, and a second call would build
// every screen again and append two more entries to _screens.
void AddSeasonScreens(GameObject& uiRoot) {
    ui::UICtrl& ctrl = *uiRoot.GetComponent<ui::UICtrl>();
    auto screenRoot = [&uiRoot](const char* name) -> GameObject& {
        return engine::CreateStretchedUiObject(uiRoot, name).gameObject();
    };
    // Only this screen and the next enter the controller's list. The leaderboard is kept in a
    // variable for the launcher below, and the two pop-ups are simply placed under the root.
    ctrl._screens.emplace_back(&BuildGameSuggestionScreen(screenRoot("GameSuggestionScreen")));
    ctrl._screens.emplace_back(&BuildLotteryInfoScreen(screenRoot("LotteryInfoScreen")));
    meta::LeaderboardScreen& leaderboard = BuildLeaderboardScreen(screenRoot("LeaderboardScreen"));
    BuildSeasonEndPopUp(screenRoot("SeasonEndPopUp"));
    BuildBlockPopUp(screenRoot("BlockPopUp"));
    // The season panel belongs to the start-to-play screen, which shows it in season mode beside
    // the lottery panel and the season start pop-up; its button opens the leaderboard.
    auto* start = uiRoot.GetComponentInChildren<ui::UIStartToPlayScr>(true);
    // Without a start screen the panel is still built, on a stretched root of its own directly
    // under uiRoot, so the code below works the same either way.
    GameObject& seasonPanel =
        start ? SeasonPart(start->gameObject(), "SeasonPanel") : screenRoot("SeasonPanel");
    meta::LeaderBoardCtrl& panel = BuildLeaderBoardCtrl(seasonPanel);
    // GetComponent gives null when the root has no MediatorUI; the result is stored as it is and
    // not dereferenced here.
    panel._mediatorUI = uiRoot.GetComponent<ui::MediatorUI>();
    // Joins parts built separately: a new button on the panel, the leaderboard screen and the
    // panel itself. The leaderboard therefore has to be built before this point.
    auto& launcher = seasonPanel.AddComponent<meta::LeaderboardLauncher>();
    launcher.button = &SeasonButton(seasonPanel, "Leaderboard", "Leaderboard");
    launcher.screen = &leaderboard;
    launcher.panel = &panel;
    seasonPanel.SetActive(false);
    if (start)
        start->_seasonPanel = &panel;
}

} // namespace content
