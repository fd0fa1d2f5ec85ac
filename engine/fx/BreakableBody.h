#pragma once
// BreakableBody: the stand-in of a model that can be shattered. It is shown and hidden with
// its object and bursts once, at a point, when a Bomb goes off near it (or on Burst). Nothing
// is rendered: the burst is recorded for tests and callers to read. Main thread only.

#include <cstdint>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

struct BurstRecord {
    Vector3 point{0.0f};
    std::uint64_t frame = 0;
    double time = 0.0;
};

class BreakableBody final : public ComponentOf<BreakableBody> {
public:
    BreakableBody() = default;
    // A copy is intact, whatever the original went through.
    BreakableBody(const BreakableBody& other) : ComponentOf<BreakableBody>(other) {}

    // Shows or hides the body's object.
    void Show();
    void Hide();
    bool isShown() const;

    // Shatters the body at a world point. A hidden body, or one already in pieces, is left as
    // it is and false is returned.
    bool Burst(const Vector3& point);
    bool isBurst() const { return m_burst.has_value(); }
    // Where and when it burst, once it has.
    const std::optional<BurstRecord>& burst() const { return m_burst; }

private:
    std::optional<BurstRecord> m_burst;
};

} // namespace engine
