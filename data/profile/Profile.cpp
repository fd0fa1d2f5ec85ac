/*
 * Forwards profile operations to a provider that may be absent, and keeps the player's log list
 * itself. Construct supplies the provider and the web handler. Saves come from callers, from loss
 * of application focus and from a periodic loop begun in Start. Destruction raises a flag that
 * stops this loop, then disposes of the provider.
 */
#include "data/profile/Profile.h"

#include "data/profile/Provider.h"
#include "data/spots/SpotNames.h"
#include "engine/task/Tasks.h"
#include "net/Log.h"
#include "net/WebRequestHandler.h"

namespace Project::Internal::PlayerData {

using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// The list exists from the start, and UpdatePlayerLogs replaces a null list with an empty one, so
// the log methods can dereference it without a test.
Profile::Profile() : m_playerLogs(std::make_shared<PlayerLogList>()) {}
// The copy shares the log list object with its source: an entry added through one shows in the
// other until either is given another list.
Profile::Profile(const Profile& other) = default;
Profile::~Profile() = default;

void Profile::Construct(Provider* provider, std::shared_ptr<net::WebRequestHandler> webRequestHandler) {
    m_provider = provider;
    m_webRequestHandler = std::move(webRequestHandler);
    EnableSSLPinning = true;
    EnableAds = true;
    CountTicketsPerWin = 1;
    CountTicketsRequests = 1;
}

void Profile::Load() {
    if (m_provider)
        m_provider->Load();
    // Set even when there is no provider to load from.
    m_isLoaded = true;
}

void Profile::Save() {
    if (!m_provider || !IsReady())
        return;
    m_provider->Save();
    // Sent after the provider has saved. Both callbacks are empty, so the outcome of the sending
    // is ignored here.
    if (m_webRequestHandler)
        m_webRequestHandler->SendSaveToRemote([](const std::string&) {}, [] {});
}

void Profile::LocalReset() {
    if (m_provider)
        m_provider->LocalReset();
    m_isLoaded = false;
}

void Profile::HardReset() {
    if (m_provider)
        m_provider->HardReset();
    // Saving after the provider's reset passes on the reset state, which LocalReset does not do.
    // The loaded flag is cleared only afterwards, so Save's readiness test runs before that
    // change.
    Save();
    m_isLoaded = false;
}

void Profile::ResetProgressWithoutProperties(std::string_view name) {
    if (m_provider)
        m_provider->ResetProgressWithoutProperties(name);
}

void Profile::UpdatePropertyValue(std::string_view name, const engine::Boxed& value) {
    if (m_provider)
        m_provider->UpdatePropertyValue(name, value);
}

engine::Boxed Profile::GetPropertyValue(std::string_view name) {
    return m_provider ? m_provider->GetPropertyValue(name) : engine::Boxed();
}

void Profile::ExternalVariant(const engine::Boxed& value) {
    if (m_provider)
        m_provider->ExternalVariant(value);
}

void Profile::InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) {
    if (m_provider)
        m_provider->InvokeUpdateAllProperties(prefix, placeInvoke);
}

void Profile::UpdatePlayerLogs(std::shared_ptr<PlayerLogList> logs) {
    m_playerLogs = logs ? std::move(logs) : std::make_shared<PlayerLogList>();
}

void Profile::UpdatePlayerLog(const net::Log& log) {
    for (net::Log& entry : *m_playerLogs) {
        // Key and type must both match, and only the body of the first match is replaced. A log
        // that is not in the list is ignored, not added.
        if (entry.Key == log.Key && entry.Type == log.Type) {
            entry.Body = log.Body;
            return;
        }
    }
}

void Profile::AddPlayerLog(const net::Log& log) {
    // No search for duplicates: if the same key and type are added twice, UpdatePlayerLog reaches
    // only the earlier entry.
    m_playerLogs->push_back(log);
}

std::shared_ptr<PlayerLogList> Profile::GetPlayerLogs() {
    return m_playerLogs;
}

engine::Boxed Profile::SimpleVariant() {
    return m_provider ? m_provider->SimpleVariant() : engine::Boxed();
}

void Profile::OnEnable() {
    SpotService::AddListener(SpotNames::Profile::Sync, engine::MakeListener(this, &Profile::OnSync), 0.0f);
    SpotService::AddListener(SpotNames::Profile::Reset, engine::MakeListener(this, &Profile::OnReset), 0.0f);
}

void Profile::OnDisable() {
    // Removal builds new listeners instead of keeping the registered ones, so it relies on
    // listeners for the same object and method comparing equal.
    SpotService::RemoveListener(SpotNames::Profile::Sync, engine::MakeListener(this, &Profile::OnSync));
    SpotService::RemoveListener(SpotNames::Profile::Reset, engine::MakeListener(this, &Profile::OnReset));
}

void Profile::Start() {
    PeriodicSave().Forget();
}

void Profile::OnApplicationFocus(bool focused) {
    if (!focused)
        Save();
}

void Profile::Dispose() {
    if (m_provider)
        m_provider->Dispose();
}

void Profile::OnDestroy() {
    // Raised before the provider is disposed of, so the periodic loop finds it set and does not
    // save again.
    m_isDestroyed = true;
    Dispose();
}

void Profile::OnSync(const Services::Spots::SpotArgs&) {
    m_isSynced = true;
}

void Profile::OnReset(const Services::Spots::SpotArgs&) {
    m_isSynced = false;
}

engine::Task<void> Profile::PeriodicSave() {
    const engine::CancellationToken token = DestroyCancellationToken();
    while (!m_isDestroyed) {
        try {
            // The wait comes first, so the earliest periodic save happens one full interval after
            // Start. Cancellation during the wait ends the loop without a save.
            co_await engine::Tasks::DelayMs(kSaveIntervalMs, token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        // The object may have been destroyed while the loop was suspended, so the flag is tested
        // again before saving.
        if (m_isDestroyed)
            co_return;
        Save();
    }
}

} // namespace Project::Internal::PlayerData
