#include "net/FirebaseAppService.h"

#include "core/shared/ColorString.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/Format.h"
#include "platform/Platform.h"
#include "platform/app/AppBootstrap.h"

namespace net {

FirebaseAppService::FirebaseAppService(const FirebaseAppService& other)
    : engine::ComponentOf<FirebaseAppService, Services::MonoSingleton<FirebaseAppService>>(other),
      m_participants(other.m_participants) {}

void FirebaseAppService::Register(IFirebaseDependent& participant, engine::Component* owner) {
    m_participants.push_back({&participant, engine::Handle<engine::Component>(owner), owner != nullptr});
}

std::vector<const IFirebaseDependent*> FirebaseAppService::Participants() const {
    std::vector<const IFirebaseDependent*> participants;
    for (const Participant& entry : m_participants)
        participants.push_back(entry.participant);
    return participants;
}

void FirebaseAppService::Start() {
    StartRoutine(WaitAndNotifyDependents());
    auto pending = engine().System<platform::Platform>().Bootstrap().CheckAndFixDependenciesAsync();
    std::weak_ptr<int> alive = m_alive;
    pending->Then([this, alive](const platform::Pending<platform::DependencyStatus>& done) {
        if (alive.expired())
            return;
        m_finished = true;
        const bool available = done.IsCompleted() && done.Value() == platform::DependencyStatus::Available;
        m_isReady = available;
        if (available) {
            engine::Log::Info(Services::SharedUtils::ColorString::Paint(engine::Color(1.0f, 0.0f, 1.0f, 1.0f),
                                                                        kReadyHeader, kReadyMessage));
            return;
        }
        // The status by its name; a check that ended without one says how it ended instead.
        const std::string status = done.Value()
                                       ? engine::EnumToText(*done.Value())
                                       : (done.Error().empty() ? std::string("no status") : done.Error());
        engine::Log::Error(engine::Format(kFailedFormat, status));
    });
}

engine::Routine FirebaseAppService::WaitAndNotifyDependents() {
    // Looks at once, then at every frame's end: the participants hear at the end of the frame in
    // which the check finished.
    while (!m_finished)
        co_await engine::EndOfFrame{};
    FanOut();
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
