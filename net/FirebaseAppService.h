#pragma once
// FirebaseAppService: the hosted-services bootstrap. On its first frame it starts a routine that
// looks at once and then at every frame's end whether the hosted services' dependency check
// (platform stand-in) has finished, and starts that check; the result arrives on the main thread,
// sets IsReady exactly when every dependency is available and logs the outcome (the status by its
// name when it failed). At the end of the frame in which the check finished the routine calls
// CheckAndFixDependencies on every registered participant once, in registration order; a
// participant that raises ends the fan-out (logged; later participants are not called). A
// participant that is a destroyed component is skipped. Nothing it started calls back after it
// is destroyed. A service singleton; main thread only.

#include <memory>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "net/HostedServiceTypes.h"

namespace net {

class FirebaseAppService final
    : public engine::ComponentOf<FirebaseAppService, Services::MonoSingleton<FirebaseAppService>> {
public:
    FirebaseAppService() = default;
    FirebaseAppService(const FirebaseAppService& other);

    // The debug lines of the check's outcome.
    static constexpr const char* kReadyHeader = "Hosted services";
    static constexpr const char* kReadyMessage = "all dependencies are available";
    static constexpr const char* kFailedFormat = "Could not resolve all hosted-service dependencies: {0}";

    // Adds a participant; `owner` is the component that implements it, when it is one.
    void Register(IFirebaseDependent& participant, engine::Component* owner = nullptr);

    // The participants in registration order, the order of the fan-out.
    std::vector<const IFirebaseDependent*> Participants() const;

    bool IsReady() const { return m_isReady; }
    bool CheckFinished() const { return m_finished; }

    void Start() override;
    void OnDestroy() override;

private:
    struct Participant {
        IFirebaseDependent* participant = nullptr;
        engine::Handle<engine::Component> owner;
        bool hasOwner = false;
    };
    engine::Routine WaitAndNotifyDependents();
    void FanOut();

    std::vector<Participant> m_participants;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_isReady = false;
    bool m_finished = false;
    bool m_fannedOut = false;
};

} // namespace net
