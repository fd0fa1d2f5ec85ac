#pragma once
// AuthReadiness: where the sign-in widgets of this folder read whether the hosted authentication
// service is ready (its IsReady flag). The service lives with the platform services above this
// folder, so the boot sequence installs the query here; until it does, authentication reads as
// not ready and the sign-in button stays hidden. One per engine; main thread only.

#include <functional>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"

namespace ui {

class AuthReadiness final : public engine::EngineSystem {
public:
    static AuthReadiness& Of(engine::Engine& engine) { return engine.System<AuthReadiness>(); }

    void SetSource(std::function<bool()> isReady) { m_isReady = std::move(isReady); }
    bool IsReady() const { return m_isReady && m_isReady(); }

private:
    std::function<bool()> m_isReady;
};

} // namespace ui
