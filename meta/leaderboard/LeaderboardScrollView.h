#pragma once
// The leaderboard's list: LeaderboardCellData (one shown row), ScrollView (the recycled list over
// those rows, driven by its scroller; SetPosition glides the scroller to a row in 0.5 s) and Cell
// (one visible row, which fills its UserBar and samples its layout animation at its place in the
// window). Only visible cells exist. Owned by their scene objects; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecycledCell.h"
#include "engine/ui/RecycledScrollView.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"

namespace meta {

class UserBar;

struct LeaderboardCellData {
    engine::Boxed Value;
    std::string Uid; // the shown name
    bool IsMy = false;
    std::int32_t Rank = 0;
};

class ScrollView final
    : public engine::ComponentOf<ScrollView, engine::RecycledScrollView<LeaderboardCellData>> {
public:
    static constexpr float kGlideSeconds = 0.5f;

    ScrollView() = default;
    ScrollView(const ScrollView& other)
        : ComponentOf(other), scroller(other.scroller), cellTemplate(other.cellTemplate) {}

    // Set in content.
    engine::Handle<engine::Scroller> scroller;
    engine::Handle<engine::GameObject> cellTemplate;

    engine::GameObject* CellTemplate() const override { return cellTemplate.Get(); }
    void Initialize() override;

    // Replaces the rows; the next-part action (if any) is called with 4 n once the scroll passes
    // the threshold n, which starts at half the row count and doubles with each call.
    void UpdateData(std::vector<LeaderboardCellData> items, std::function<void(std::int32_t)> nextPartAction,
                    bool keepPosition);
    void SetPosition(std::int32_t index);
    void ResetScroll();
    void OnScroll(float position);

    float LastPosition() const { return m_lastPosition; }
    std::int32_t NextPartThreshold() const { return m_nextPartThreshold; }
    const engine::Tween& PositionTween() const { return m_positionTween; }

    void OnDestroy() override { m_positionTween.Kill(); }
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Scroller* Scroller() const;

    float m_lastPosition = 0.0f;
    std::int32_t m_nextPartThreshold = 0;
    std::function<void(std::int32_t)> m_nextPartAction;
    engine::Tween m_positionTween;
};

class Cell final : public engine::ComponentOf<Cell, engine::RecycledCellOf<LeaderboardCellData>> {
public:
    static constexpr std::size_t MaxNameLength = 13;
    static constexpr const char* kLayoutState = "CellLayout";

    Cell() = default;
    Cell(const Cell& other)
        : ComponentOf(other), animator(other.animator), message(other.message), _userBar(other._userBar) {}

    // Set in content.
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> message;
    engine::Handle<UserBar> _userBar;

    void UpdateContent(const LeaderboardCellData& item) override;
    void UpdatePosition(float position) override;
    void OnEnable() override { UpdatePosition(m_position); }

    // The first MaxNameLength characters (UTF-8 code points) of a name.
    static std::string CutName(const std::string& name);

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    float m_position = 0.0f;
};

} // namespace meta
