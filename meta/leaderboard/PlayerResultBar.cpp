/*
 * Fills two small leaderboard labels from values the caller passes in. Both setters look their
 * handles up at call time and leave out the part whose target is missing, so a partly wired scene
 * object still shows the rest.
 */
#include "meta/leaderboard/PlayerResultBar.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Invariant.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace meta {

void PlayerResultBar::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_rankValue);
    visitor.Visit(_offsetAnchor);
    visitor.Visit(_resultCaption);
}

void PlayerResultBar::ShowUserRank(const std::string& rank) {
    engine::Text* caption = _resultCaption.Get();
    engine::RectTransform* anchor = _offsetAnchor.Get();
    // The caption moves only when both it and the anchor resolve; the rank below is written either
    // way.
    if (caption && anchor)
        caption->transform().SetPosition(anchor->transform().position());
    if (engine::Text* value = _rankValue.Get())
        value->SetText(rank);
}

void OpponentsCounter::SetOpponentsValue(std::int32_t count, bool ahead) {
    static constexpr const char* kAheadPrefix = "Only ";
    static constexpr const char* kAheadSuffix = " players ahead of you";
    static constexpr const char* kBehindPrefix = "You beat ";
    static constexpr const char* kBehindSuffix = " players";
    // A count of 5 gives "Only 5 players ahead of you" when `ahead` is true and "You beat 5
    // players" when it is false.
    if (engine::Text* text = _motivatingText.Get())
        text->SetText(std::string(ahead ? kAheadPrefix : kBehindPrefix) + engine::Invariant::ToText(count) +
                      (ahead ? kAheadSuffix : kBehindSuffix));
}

} // namespace meta
