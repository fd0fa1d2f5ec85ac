#pragma once
// AMovingObstacle: an obstacle with a moving part and hit zones. While enabled it listens to every
// zone of its catcher list; a hit makes the carrier lose HitCostPercent of its money. Custom start
// and end positions of the moving part are optional. Main thread only.

#include <vector>

#include "engine/object/Handle.h"
#include "run/obstacles/ADelayedObstacle.h"
#include "run/obstacles/UserCatcher.h"

namespace run {

class AMovingObstacle : public ADelayedObstacle {
public:
    bool UseCustomPosition = false;
    engine::Vector3 LocalStartPosition{0.0f};
    engine::Vector3 LocalEndPosition{0.0f};

    void AddCatcher(UserCatcher* catcher) { _catchers.emplace_back(catcher); }
    const std::vector<engine::Handle<UserCatcher>>& Catchers() const { return _catchers; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    void OnCatcherHit(Selvane::Observable* sender, const Selvane::ERespond& response);

protected:
    AMovingObstacle() = default;
    AMovingObstacle(const AMovingObstacle&) = default;

    // A and B of the shuttle: the custom positions, else the defaults of the member.
    void StartShuttle(engine::Transform& part, float seconds, const engine::Vector3& defaultStart,
                      const engine::Vector3& defaultEnd);

private:
    std::vector<engine::Handle<UserCatcher>> _catchers;
};

} // namespace run
