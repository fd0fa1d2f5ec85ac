#include "net/FirebaseAppService.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "platform/Platform.h"
#include "platform/app/AppBootstrap.h"

namespace net {

FirebaseAppService::FirebaseAppService(const FirebaseAppService& other)
    : engine::ComponentOf<FirebaseAppService, Services::MonoSingleton<FirebaseAppService>>(other),
      m_participants(other.m_participants) {}

void FirebaseAppService::Register(IFirebaseDependent& participant, engine::Component* owner) {
    m_participants.push_back({&participant, engine::Handle<engine::Component>(owner), owner != nullptr});
}

void FirebaseAppService::Start() {
    auto pending = engine().System<platform::Platform>().Bootstrap().CheckAndFixDependenciesAsync();
    std::weak_ptr<int> alive = m_alive;
    pending->Then([this, alive](const platform::Pending<platform::DependencyStatus>& done) {
        if (alive.expired())
            return;
        m_finished = true;
        const bool available = done.IsCompleted() && done.Value() == platform::DependencyStatus::Available;
        m_isReady = available;
        if (!available) {
            const int status = done.Value() ? static_cast<int>(*done.Value()) : -1;
            engine::Log::Error("Could not resolve all hosted-service dependencies: status " +
                               std::to_string(status) +
                               (done.Error().empty() ? std::string() : " (" + done.Error() + ")"));
        }
        // The participants are told at the end of the frame in which the check finished.
        platform::RunLater(m_alive, 1, 0.0f, [this] { FanOut(); });
    });
}

void FirebaseAppService::FanOut() {
    if (m_fannedOut)
        return;
    m_fannedOut = true;
    // Copied: a participant may register another while it is called.
    const std::vector<Participant> participants = m_participants;
    for (const Participant& entry : participants) {
        if (entry.hasOwner && !entry.owner)
            continue;
        try {
            entry.participant->CheckAndFixDependencies(m_isReady);
        } catch (const std::exception& error) {
            engine::Log::Exception(error,
                                   "A hosted-service participant failed; the later ones are not started");
            return;
        }
    }
}

void FirebaseAppService::OnDestroy() {
    m_alive.reset();
}

} // namespace net
