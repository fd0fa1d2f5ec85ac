/*
 * Implements the recycled list and its cells. UpdateData replaces the rows and resets the paging
 * threshold, the scroller reports movement to OnScroll, and SetPosition animates the scroller to
 * an index. A cell receives its row through UpdateContent and its place through UpdatePosition,
 * which poses it by sampling an animation.
 */
#include "meta/leaderboard/LeaderboardScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "meta/leaderboard/UserBar.h"

namespace meta {

namespace {

// NaN would pass through the clamp, and casting it to an integer is undefined. Both 32-bit limits
// are exact in a double, so the clamped value always fits.
std::int32_t ClampToInt32(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(
        std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

void ScrollView::VisitHandles(engine::HandleVisitor& visitor) {
    RecycledScrollViewBase::VisitHandles(visitor);
    visitor.Visit(scroller);
    visitor.Visit(cellTemplate);
}

engine::Scroller* ScrollView::Scroller() const {
    return scroller.Get();
}

void ScrollView::Initialize() {
    if (engine::Scroller* own = Scroller())
        SetScroller(own);
    RecycledScrollViewBase::Initialize();
    // The scroller keeps this callback, so it goes through a handle and does nothing once the view
    // is gone.
    if (engine::Scroller* own = Scroller())
        own->OnValueChanged([self = engine::Handle<ScrollView>(this)](float position) {
            if (ScrollView* view = self.Get())
                view->OnScroll(position);
        });
}

void ScrollView::OnScroll(float position) {
    m_lastPosition = position;
    UpdatePosition(position);
    const std::int32_t n = ClampToInt32(std::trunc(static_cast<double>(position)));
    // Here n is the whole part of the position, not the threshold. With 300 rows the threshold is
    // 150; position 151.7 gives n = 151, moves the threshold to 302 and requests 604. The products
    // are formed as doubles, so large positions saturate instead of overflowing.
    if (n > m_nextPartThreshold) {
        m_nextPartThreshold = ClampToInt32(2.0 * n);
        if (m_nextPartAction)
            m_nextPartAction(ClampToInt32(4.0 * n));
    }
}

void ScrollView::UpdateData(std::vector<LeaderboardCellData> items,
                            std::function<void(std::int32_t)> nextPartAction, bool keepPosition) {
    // Counted before the rows are moved into the base class, after which items no longer holds
    // them.
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(items.size(), INT32_MAX));
    m_nextPartThreshold = count / 2;
    m_nextPartAction = std::move(nextPartAction);
    UpdateContents(std::move(items));
    if (engine::Scroller* own = Scroller())
        own->SetTotalCount(count);
    UpdatePosition(keepPosition ? m_lastPosition : 0.0f);
}

void ScrollView::SetPosition(std::int32_t index) {
    // Both load stages may start a glide; ending the earlier one keeps two tweens from writing to
    // the same scroller.
    m_positionTween.Kill(false);
    if (engine::Scroller* own = Scroller()) {
        const engine::Handle<engine::Scroller> target(own);
        m_positionTween = engine::TweenSystem::Of(engine())
                              .To([target] { return target ? target->Position() : 0.0f; },
                                  [target](const float& value) {
                                      if (engine::Scroller* at = target.Get())
                                          at->SetPosition(value);
                                  },
                                  static_cast<float>(index), kGlideSeconds)
                              .SetTarget(engine::Handle<ScrollView>(this));
    }
    // Lays the cells out for the target index at once, even without a scroller; the tween moves
    // only the scroller.
    UpdatePosition(static_cast<float>(index));
}

void ScrollView::ResetScroll() {
    // RefreshView relies on this to clear the old rows while the new ones are being fetched.
    UpdateContents({});
    if (engine::Scroller* own = Scroller()) {
        own->SetPosition(0.0f);
        own->SetTotalCount(0);
    }
}

// --- Cell -------------------------------------------------------------------------------------

void Cell::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(animator);
    visitor.Visit(message);
    visitor.Visit(_userBar);
}

std::string Cell::CutName(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) {
            // Cuts where the 14th character starts, so no multi-byte character is split: thirteen
            // two-byte letters keep all 26 bytes.
            if (characters == MaxNameLength)
                return name.substr(0, i);
            ++characters;
        }
    }
    return name;
}

void Cell::UpdateContent(const LeaderboardCellData& item) {
    if (UserBar* bar = _userBar.Get())
        bar->SetUserData(item.Rank, CutName(item.Uid), item.Value, item.IsMy);
}

void Cell::UpdatePosition(float position) {
    // Stored even when the animator cannot play, because OnEnable applies it again.
    m_position = position;
    engine::Animator* layout = animator.Get();
    if (layout && layout->isActiveAndEnabled()) {
        static const std::int32_t layoutHash = engine::Animator::StringToHash(kLayoutState);
        layout->Play(layoutHash, -1, position);
        // Speed zero freezes the state at the sampled point, so the animation acts as a layout
        // curve and does not run on.
        layout->SetSpeed(0.0f);
    }
}

} // namespace meta
