#pragma once
// AEndGame: the base of an end-of-track platform (the component on the root of an end-game
// template). The level manager builds it at the end of the frame it installed it, hands it the
// run's data when the run starts (PostBuild) and pins it to the track through SplPositioner; the
// runner group starts it at the end marker and listens to it for Process_End_Finish. A platform
// lives for one run, with its level. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "catalog/EndGameType.h"
#include "core/observer/EComponent.h"
#include "engine/core/Boxed.h"
#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/spline/SplinePositioner.h"

namespace run {

using engine::ObjectArray;
// Remote-configuration values by their remote key text.
using RemoteData = std::map<std::string, engine::Boxed, std::less<>>;

class AEndGame : public Selvane::EComponent {
public:
    AEndGame() = default;

    // Which kind of platform this is.
    virtual ::run::EndGameType EndGameType() const = 0;
    // Once, at the end of the frame in which the level manager installed the platform.
    virtual void Build(const ObjectArray& otherData, const RemoteData& remoteData) = 0;
    // Once, by the runner group, when it reaches the end marker of the track.
    virtual void StartGame(const ObjectArray& data) = 0;
    // Once, when the run starts (only for platforms that fight). Does nothing here.
    virtual void PostBuild(const ObjectArray& data);
    // Writes one log line; nothing else.
    virtual void ShowConfetti(const engine::Vector3& position);
    // Dispatches Process_End_Finish on the platform with the bool as data.
    virtual void DispatchResult(bool result);

    // The positioner that pins the platform to the track (set in content); may be absent.
    engine::SplinePositioner* SplPositioner() const { return m_splPositioner.Get(); }
    void SetSplPositioner(engine::SplinePositioner* positioner) { m_splPositioner = positioner; }

    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_splPositioner); }

protected:
    AEndGame(const AEndGame& other) = default;

private:
    engine::Handle<engine::SplinePositioner> m_splPositioner;
};

} // namespace run
