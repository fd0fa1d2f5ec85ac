/*
 * Fills the leaderboard window from the service and keeps it current while it is open. Show and
 * the data event both lead to RefreshView, which loads a short list and then the full one through
 * LoadRows; each stage replaces the rows and then places the player with ShowMyResult. Two guards
 * are checked after a wait: m_load, whose cancellation marks a refresh as outdated, and m_alive,
 * whose expiry tells a suspended coroutine that the screen is gone. The status listener at the end
 * shows or hides an object by the service's active state.
 */
#include "meta/leaderboard/LeaderboardScreen.h"

#include <algorithm>
#include <climits>

#include "data/profile/IProfile.h"
#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/LeaderboardRowKey.h"
#include "meta/leaderboard/UserBar.h"
#include "presentation/SoundManager.h"

namespace meta {

using Services::Spots::SpotNames;

namespace {

// Rows above the own row that stay in view when the list scrolls to it.
constexpr std::int64_t kRowsAbove = 3;

// Turns a place into a scroll index: place 10 gives 7, while places 1 to 3 give 0. The subtraction
// runs in 64 bits, so even the smallest 32-bit rank cannot overflow before the clamp.
std::int32_t ScrollIndex(std::int64_t place) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(place - kRowsAbove, 0, INT32_MAX));
}

// Falls back to a zero value when there is no profile or the property does not yield a T, so the
// labels and the boss hint need no checks of their own.
template <class T> T ProfileValue(Project::Internal::PlayerData::IProfile* profile, const char* key) {
    if (!profile)
        return T{};
    const engine::Boxed value = profile->GetPropertyValue(key);
    if (const T* typed = engine::TryAs<T>(value))
        return *typed;
    return T{};
}

} // namespace

// Copies only what is set in content. The subscription flag, the load and m_alive start fresh: a
// shared m_alive would not expire when one of the two screens is destroyed.
LeaderboardScreen::LeaderboardScreen(const LeaderboardScreen& other)
    : ComponentOf(other), closeButton(other.closeButton), infoButton(other.infoButton),
      myResultButton(other.myResultButton), scrollView(other.scrollView), root(other.root),
      hintObject(other.hintObject), textPatternForBossLabel(other.textPatternForBossLabel),
      valueLabel(other.valueLabel), bossLabel(other.bossLabel), rankLabel(other.rankLabel) {}

// The handles here match those in the copy constructor; a new handle field belongs in both.
// textPatternForBossLabel is plain text, so it is copied but not visited.
void LeaderboardScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(closeButton);
    visitor.Visit(infoButton);
    visitor.Visit(myResultButton);
    visitor.Visit(scrollView);
    visitor.Visit(root);
    visitor.Visit(hintObject);
    visitor.Visit(valueLabel);
    visitor.Visit(bossLabel);
    visitor.Visit(rankLabel);
}

void LeaderboardScreen::SetLabel(engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get())
        shown->SetText(text);
}

void LeaderboardScreen::Show(std::function<void()> onClose) {
    m_onClose = std::move(onClose);
    if (engine::Button* close = closeButton.Get()) {
        // Clears every listener on the button, including any attached elsewhere, so repeated calls
        // to Show leave exactly one.
        close->onClick().RemoveAllListeners();
        close->onClick().AddListener(this, &LeaderboardScreen::OnCloseClick);
    }
    if (engine::Button* mine = myResultButton.Get()) {
        mine->onClick().RemoveAllListeners();
        mine->onClick().AddListener(this, &LeaderboardScreen::OnMyResultClick);
    }
    RefreshView().Forget();
    // One subscription however often Show runs.
    if (!m_subscribed) {
        LeaderboardService::Instance().UpdatedLeaderboardDataEvent.Add(
            engine::MakeListener(this, &LeaderboardScreen::OnDataUpdated));
        m_subscribed = true;
    }
}

void LeaderboardScreen::Hide() {
    // Cancelling does not interrupt the fetch itself; LoadRows sees the cancelled source when the
    // fetch returns and then displays nothing.
    if (m_load)
        m_load->Cancel();
    if (engine::GameObject* window = root.Get())
        window->SetActive(false);
    // RefreshView activates the window, so a data event arriving after Hide would open it again if
    // the subscription stayed.
    if (m_subscribed) {
        LeaderboardService::Instance().UpdatedLeaderboardDataEvent.Remove(
            engine::MakeListener(this, &LeaderboardScreen::OnDataUpdated));
        m_subscribed = false;
    }
}

void LeaderboardScreen::OnDestroy() {
    if (m_load)
        m_load->Cancel();
    // Expires the weak pointers held by suspended coroutines, so they return before touching this
    // screen's members.
    m_alive.reset();
    // The service may already be gone when the scene ends; its event then holds nothing of ours.
    if (m_subscribed)
        if (auto* service = engine().FindFirstObjectByType<LeaderboardService>())
            service->UpdatedLeaderboardDataEvent.Remove(
                engine::MakeListener(this, &LeaderboardScreen::OnDataUpdated));
    m_subscribed = false;
}

void LeaderboardScreen::OnCloseClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // Closing is left entirely to the callback: without one, the click only plays its sound. Hide
    // does not reset m_onClose, so a callback that calls Hide is not destroyed while it runs.
    if (m_onClose)
        m_onClose();
}

void LeaderboardScreen::OnDataUpdated() {
    RefreshView().Forget();
}

// Uses the rows displayed last and does nothing when none of them is the player's.
void LeaderboardScreen::OnMyResultClick() {
    for (const LeaderboardCellData& item : m_cellItems)
        if (item.IsMy) {
            if (ScrollView* view = scrollView.Get())
                view->SetPosition(ScrollIndex(item.Rank));
            return;
        }
}

engine::Task<void> LeaderboardScreen::RefreshView() {
    // Taken before the first wait, because m_alive itself cannot be read once the screen may be
    // gone.
    std::weak_ptr<int> alive = m_alive;
    if (engine::GameObject* window = root.Get())
        window->SetActive(true);
    LeaderboardService& service = LeaderboardService::Instance();
    m_totalSize = service.Size();
    if (ScrollView* view = scrollView.Get())
        view->ResetScroll();
    // These are the values for a player outside the list; ShowMyResult replaces both labels once
    // it finds the player's row.
    SetLabel(rankLabel, engine::Format(kTotalFormat, m_totalSize));
    SetLabel(valueLabel, engine::Format(kScoreFormat,
                                        ProfileValue<std::int64_t>(
                                            service.Profile(), SpotNames::Profile::Leaderboard::SeasonVal)));
    if (engine::GameObject* hint = hintObject.Get())
        hint->SetActive(false);
    if (m_load)
        m_load->Cancel();
    // Both stages run under this refresh's own source, so a newer refresh stops them both.
    auto source = std::make_shared<engine::CancellationTokenSource>();
    m_load = source;
    // Both sizes are read before the first wait, so the second stage asks for the same total that
    // the label shows, even if the service changes meanwhile.
    const std::int32_t hotSize = service.HotSize();
    const std::int32_t totalSize = m_totalSize;
    const bool shown = co_await LoadRows(hotSize, source);
    // The first stage returns false when it was cancelled or the screen is gone. The second check
    // covers the time between that stage's end and this coroutine's resumption.
    if (!shown || alive.expired())
        co_return;
    co_await LoadRows(totalSize, source);
}

// Fetches and displays one stage; true means that the rows were shown. The source is passed in
// rather than read from m_load, which may already belong to a newer refresh when the fetch
// returns.
engine::Task<bool> LeaderboardScreen::LoadRows(std::int32_t count,
                                               std::shared_ptr<engine::CancellationTokenSource> source) {
    std::weak_ptr<int> alive = m_alive;
    std::vector<LeaderboardEntry> rows = co_await LeaderboardService::Instance().ListEntries(count);
    // The order matters: nothing of this object may be used until alive has been checked.
    if (alive.expired() || source->IsCancellationRequested())
        co_return false;
    const std::string userId =
        engine().System<engine::Application>().Preferences().GetString(SpotNames::Auth::UserId, "");
    std::vector<LeaderboardCellData> display = DisplayRows(rows, userId);
    m_cellItems = display;
    // No next-part action is given because the second stage loads the rest. This call lays the
    // list out from the top, so it has to precede ShowMyResult, which scrolls to the player.
    if (ScrollView* view = scrollView.Get())
        view->UpdateData(m_cellItems, {}, false);
    ShowMyResult(display);
    if (engine().IsDebugBuild())
        engine::Log::Info("LeaderboardScreen: rows received " + engine::Invariant::ToText(rows.size()));
    co_return true;
}

std::vector<LeaderboardCellData> LeaderboardScreen::DisplayRows(const std::vector<LeaderboardEntry>& rows,
                                                                const std::string& userId) {
    std::vector<LeaderboardCellData> display;
    display.reserve(rows.size());
    // Walks the rows backwards, so the service's last row is shown first and its first row becomes
    // display.back(), the one ShowBossHint compares with.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        LeaderboardCellData cell;
        cell.Value = row->Value;
        cell.Uid = net::LeaderboardRowKey::DisplayName(row->Uid);
        // Ownership is tested on the raw key. The display name has blanks for underscores, so a
        // user id containing one would no longer match.
        cell.IsMy = row->IsMy || net::LeaderboardRowKey::IsOwnRow(row->Uid, userId);
        cell.Rank = static_cast<std::int32_t>(std::clamp<std::int64_t>(row->Rank, INT32_MIN, INT32_MAX));
        display.push_back(std::move(cell));
    }
    return display;
}

// The first row marked as the player's decides the position and the labels; later marked rows are
// ignored.
void LeaderboardScreen::ShowMyResult(const std::vector<LeaderboardCellData>& display) {
    ScrollView* view = scrollView.Get();
    for (const LeaderboardCellData& row : display)
        if (row.IsMy) {
            if (view)
                view->SetPosition(ScrollIndex(row.Rank));
            // The short list may have lacked the player and raised the hint; finding the row in
            // the full list takes it down.
            if (engine::GameObject* hint = hintObject.Get())
                hint->SetActive(false);
            SetLabel(rankLabel, engine::Format(kPlaceFormat, std::int64_t{row.Rank}));
            SetLabel(valueLabel, engine::Format(kScoreFormat, UserBar::ValueText(row.Value)));
            return;
        }
    // Without an own row the list glides towards its end, for example to index 297 for a total of
    // 300. An empty list has no last row to beat, so it gets no hint.
    if (view)
        view->SetPosition(ScrollIndex(m_totalSize));
    if (!display.empty())
        ShowBossHint(display.back());
}

void LeaderboardScreen::ShowBossHint(const LeaderboardCellData& lastRow) {
    auto* profile = LeaderboardService::Instance().Profile();
    const auto seasonValue = ProfileValue<std::int64_t>(profile, SpotNames::Profile::Leaderboard::SeasonVal);
    const auto deaths = ProfileValue<std::int32_t>(profile, SpotNames::Profile::GameProgress::BossDC);
    // The boxed score is read through its display text; text that is not a whole number counts as
    // a target of 0.
    const std::int64_t target =
        engine::Invariant::TryParseInt64(UserBar::ValueText(lastRow.Value)).value_or(0);
    const std::int64_t wins = BossWinsNeeded(seasonValue, deaths, target);
    SetLabel(bossLabel, engine::FormatOrRaw(textPatternForBossLabel, engine::Invariant::ToText(wins)));
    if (engine::GameObject* hint = hintObject.Get())
        hint->SetActive(true);
}

std::int64_t LeaderboardScreen::BossWinsNeeded(std::int64_t seasonValue, std::int32_t bossDeathCount,
                                               std::int64_t target) {
    // The difference of two 64-bit values can need 65 bits, and growth at the upper bound is near
    // 2^71, so the arithmetic needs 128 bits.
    __extension__ typedef __int128 Wide;
    // After k wins the score has grown by k (d + 2) + k (k - 1) / 2. The growth shrinks while the
    // wins are worth less than nothing and grows after, so past the first win the answer lies
    // where it grows; search there instead of adding win after win (a remote target can be huge).
    const Wide step = Wide{bossDeathCount} + 2;
    const Wide gap = Wide{target} - seasonValue;
    auto growth = [step](Wide k) { return k * step + k * (k - 1) / 2; };
    // Growth must exceed the gap, since a tie does not pass the row. A player already ahead also
    // gets 1 here when the next win keeps them there.
    if (growth(1) > gap)
        return 1;
    // Win k + 1 adds step + k, so growth stops falling at k = -step. With step -3 it is -3, -5,
    // -6, -6, -5 for one to five wins, and the search starts at 3.
    Wide low = std::max<Wide>(1, -step); // growth(low) <= gap holds from here on
    Wide high = Wide{1} << 36;           // growth(high) exceeds every gap of two 64-bit values
    // Halves the range while low does not pass the target and high does. Score 10, one death and
    // target 25 give step 3 and gap 15; growth is 12 after three wins and 18 after four, so the
    // result is 4.
    while (high - low > 1) {
        const Wide middle = low + (high - low) / 2;
        if (growth(middle) > gap)
            high = middle;
        else
            low = middle;
    }
    return static_cast<std::int64_t>(high);
}

// --- LeaderboardStatusListener -----------------------------------------------------------------

void LeaderboardStatusListener::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(button);
    visitor.Visit(otherObject);
    visitor.Visit(timeLeftText);
    visitor.Visit(timeLeftTextGo);
}

void LeaderboardStatusListener::Awake() {
    // Runs before Update needs the object; one set in content takes precedence over the button's
    // own.
    if (!otherObject && button)
        otherObject = &button->gameObject();
}

void LeaderboardStatusListener::Update() {
    engine::GameObject* shown = otherObject.Get();
    if (!shown)
        return;
    const bool active = LeaderboardService::Instance().IsActive();
    // Compares first, so SetActive is called only when the visible state differs from the
    // service's.
    if (shown->activeInHierarchy() != active)
        shown->SetActive(active);
}

void LeaderboardStatusListener::Construct(std::function<void()> clickAction) {
    engine::Button* clicked = button.Get();
    if (!clicked)
        return;
    clicked->onClick().RemoveAllListeners();
    clicked->onClick().AddListener([action = std::move(clickAction)] {
        if (action)
            action();
    });
}

} // namespace meta
