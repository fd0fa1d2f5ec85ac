#pragma once
// DataChangerViewer: holder of the leader's two floating labels. When it starts it adds a
// CoinDataViewer to the coin text's object and a StatDataViewer to the stat label's object (both
// placed in content under the leader) and forwards changes to them. Main thread only.

#include <cstdint>
#include <string>

#include "catalog/StatKind.h"
#include "engine/core/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/WorldText.h"

namespace run {

class CoinDataViewer;
class StatDataViewer;
class StatChangerViewer;

class DataChangerViewer final : public engine::ComponentOf<DataChangerViewer> {
public:
    DataChangerViewer() = default;
    DataChangerViewer(const DataChangerViewer&) = default;

    void Start() override;
    void OnDataChange(const std::string& text, const engine::Color& color);
    void OnStatChange(StatKind kind, std::int32_t value);

    // Absent until the holder has started.
    CoinDataViewer* coinLabel() const;
    StatDataViewer* statLabel() const;

    void SetFields(engine::WorldText* tFieldPref, StatChangerViewer* statChangerPref);
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Handle<engine::WorldText> m_tFieldPref;
    engine::Handle<engine::Component> m_statChangerPref;
    engine::Handle<engine::Component> m_coinLabel;
    engine::Handle<engine::Component> m_statLabel;
};

} // namespace run
