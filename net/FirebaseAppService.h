#pragma once
// FirebaseAppService: the hosted-services bootstrap. On its first frame it starts the hosted
// services' dependency check (platform stand-in); the result arrives on the main thread and sets
// IsReady exactly when every dependency is available. Once the check has finished it calls
// CheckAndFixDependencies on every registered participant once, in registration order; a
// participant that raises ends the fan-out (logged; later participants are not called). A
// participant that is a destroyed component is skipped. Nothing it started calls back after it
// is destroyed. A service singleton; main thread only.

#include <memory>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "net/HostedServiceTypes.h"

namespace net {

class FirebaseAppService final
    : public engine::ComponentOf<FirebaseAppService, Services::MonoSingleton<FirebaseAppService>> {
public:
    FirebaseAppService() = default;
    FirebaseAppService(const FirebaseAppService& other);

    // Adds a participant; `owner` is the component that implements it, when it is one.
    void Register(IFirebaseDependent& participant, engine::Component* owner = nullptr);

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
    void FanOut();

    std::vector<Participant> m_participants;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_isReady = false;
    bool m_finished = false;
    bool m_fannedOut = false;
};

} // namespace net
