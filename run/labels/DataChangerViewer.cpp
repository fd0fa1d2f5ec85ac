/*
 * Routes changes to two labels that exist only once Start has added them, so SetFields has to come
 * before Start and a change that arrives earlier is dropped. A missing coin text or stat label
 * leaves out just its own half.
 */
#include "run/labels/DataChangerViewer.h"

#include "engine/object/GameObject.h"
#include "run/labels/CoinDataViewer.h"
#include "run/labels/StatChangerViewer.h"
#include "run/labels/StatDataViewer.h"

namespace run {

void DataChangerViewer::SetFields(engine::WorldText* tFieldPref, StatChangerViewer* statChangerPref) {
    m_tFieldPref = tFieldPref;
    m_statChangerPref = statChangerPref;
}

void DataChangerViewer::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_tFieldPref);
    visitor.Visit(m_statChangerPref);
    visitor.Visit(m_coinLabel);
    visitor.Visit(m_statLabel);
}

void DataChangerViewer::Start() {
    if (engine::WorldText* text = m_tFieldPref.Get()) {
        auto& coin = text->gameObject().AddComponent<CoinDataViewer>();
        m_coinLabel = &coin;
        coin.Init(text);
    }
    // The cast gives null for an empty handle as well as for another component type, and then no
    // stat label is made.
    if (auto* changer = dynamic_cast<StatChangerViewer*>(m_statChangerPref.Get())) {
        auto& stat = changer->gameObject().AddComponent<StatDataViewer>();
        m_statLabel = &stat;
        stat.Init(changer);
    }
}

// The handle stores a plain Component, so the cast restores the type; null means no label yet.
CoinDataViewer* DataChangerViewer::coinLabel() const {
    return dynamic_cast<CoinDataViewer*>(m_coinLabel.Get());
}

StatDataViewer* DataChangerViewer::statLabel() const {
    return dynamic_cast<StatDataViewer*>(m_statLabel.Get());
}

void DataChangerViewer::OnDataChange(const std::string& text, const engine::Color& color) {
    if (CoinDataViewer* coin = coinLabel())
        coin->Show(text, color);
}

void DataChangerViewer::OnStatChange(StatKind kind, std::int32_t value) {
    if (StatDataViewer* stat = statLabel())
        stat->Show(kind, value);
}

} // namespace run
