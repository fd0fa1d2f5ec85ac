#pragma once
// PlayerResultBar: the label pair of the player's place; ShowUserRank moves the caption to its
// anchor and shows the place. Owned by its scene object; main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace meta {

class PlayerResultBar final : public engine::ComponentOf<PlayerResultBar> {
public:
    PlayerResultBar() = default;
    PlayerResultBar(const PlayerResultBar& other) = default;

    // Set in content.
    engine::Handle<engine::Text> _rankValue;
    engine::Handle<engine::RectTransform> _offsetAnchor;
    engine::Handle<engine::Text> _resultCaption;

    void ShowUserRank(const std::string& rank);

    void VisitHandles(engine::HandleVisitor& visitor) override;
};

// OpponentsCounter: a label of how many opponents a place leaves behind or ahead, between one of
// two pairs of texts chosen by a flag. Owned by its scene object; main thread only.
class OpponentsCounter final : public engine::ComponentOf<OpponentsCounter> {
public:
    OpponentsCounter() = default;
    OpponentsCounter(const OpponentsCounter& other) = default;

    // Set in content.
    engine::Handle<engine::Text> _motivatingText;

    void SetOpponentsValue(std::int32_t count, bool ahead);

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(_motivatingText); }
};

} // namespace meta
