/*
 * Opens the main and the log database together and wraps their reads, writes and removals in
 * coroutines. CheckAndFixDependencies has to run first, since the operations test the two database
 * pointers and stop early while they are null. An operation starts its request, waits for it to
 * settle and then reads its status, so a failure surfaces as false, a log line or an exception,
 * depending on the method. After a wait, members are touched only once the m_alive token shows
 * that the service still exists.
 */
#include "net/FirebaseDataBaseService.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Tasks.h"
#include "net/LeaderboardRowKey.h"
#include "platform/Platform.h"
#include "platform/PlatformError.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace net {

namespace {

constexpr const char* kNotOpened = "The realtime databases are not open yet";

// Reduces a settled operation to yes or no. Failed and canceled both give false, so a caller that
// needs the reason keeps its own handle, as PushData does for its warning.
template <class T> engine::Task<bool> Succeeded(platform::PendingPtr<T> pending) {
    co_await platform::Settled(pending);
    co_return pending->Status() == platform::OpStatus::Completed;
}

} // namespace

// Copies the settings alone. The copy starts with no databases, no listener and a life token of
// its own, so it has to pass through CheckAndFixDependencies itself.
FirebaseDataBaseService::FirebaseDataBaseService(const FirebaseDataBaseService& other)
    : engine::ComponentOf<FirebaseDataBaseService, Services::MonoSingleton<FirebaseDataBaseService>>(other),
      m_settings(other.m_settings) {}

void FirebaseDataBaseService::CheckAndFixDependencies(bool /*available*/) {
    // Opened whatever the check said, as the hosted SDK does.
    auto& platform = engine().System<platform::Platform>();
    // Both databases open or neither does: if opening the log database throws after the main one
    // succeeded, the catch clears both pointers and later calls take their not-open path.
    try {
        m_main = &platform.Database(m_settings.DataBaseUrl());
        m_main->SetWriteRules(m_settings.writeRules);
        m_main->SetReadRules(m_settings.readRules);
        // The board readable by every signed-in player is the running season's node.
        m_main->SetRuleVariable("$season", [&platform] {
            // Read when the variable is asked for, not at opening, so it gives the season id
            // configured at that moment. The lambda captures the platform, not the service.
            return platform.Config().GetValue(LeaderboardRowKey::kSeasonIdSetting).text;
        });
        m_log = &platform.Database(m_settings.LogDataBaseUrl());
        m_log->SetWriteRules(m_settings.logWriteRules);
        m_log->SetReadRules(m_settings.logReadRules);
    } catch (const platform::PlatformError& error) {
        m_main = nullptr;
        m_log = nullptr;
        engine::Log::Error(std::string("The realtime databases cannot be opened: ") + error.what());
    }
}

// Stores the id whatever the status and starts no listener; InitWithPlayerID does that.
void FirebaseDataBaseService::StartService(bool /*status*/, const std::string& userAuthId) {
    m_playerPath = userAuthId;
}

// Moves the listener to another node. The old one goes before the checks, so after a failure here
// nothing is listened to, although PlayerPath already gives the new path.
void FirebaseDataBaseService::InitWithPlayerID(const std::string& playerPath) {
    StopListening();
    m_playerPath = playerPath;
    if (!m_main) {
        engine::Log::Error(kNotOpened);
        return;
    }
    try {
        m_listened = m_main->GetReference(playerPath);
    } catch (const platform::PlatformError& error) {
        engine::Log::Error(std::string("The player node cannot be listened to: ") + error.what());
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    m_listener = m_listened->AddValueListener([this, alive](const platform::DataSnapshot& snapshot) {
        if (!alive.expired())
            OnPlayerNodeChanged(snapshot);
    });
}

// A snapshot without raw JSON raises no event, so receivers of NodeUpdatedEvent need not handle an
// empty text.
void FirebaseDataBaseService::OnPlayerNodeChanged(const platform::DataSnapshot& snapshot) {
    std::optional<std::string> json = snapshot.GetRawJsonValue();
    if (json && !json->empty())
        NodeUpdatedEvent.Invoke(*json);
}

// Harmless to repeat: id 0 marks that no listener is registered. The removal goes through
// m_listened and so has to come before the reset.
void FirebaseDataBaseService::StopListening() {
    if (m_listened && m_listener != 0)
        m_listened->RemoveValueListener(m_listener);
    m_listened.reset();
    m_listener = 0;
}

engine::Task<std::optional<std::string>>
FirebaseDataBaseService::PullData(std::string childPath,
                                  std::function<void(const std::optional<std::string>&)> callback) {
    if (!m_main)
        throw platform::PlatformError(kNotOpened);
    std::weak_ptr<int> alive = m_alive;
    // Nothing is caught here: an exception from GetReference fails the task, whereas PushData logs
    // a PlatformError and yields false.
    auto pending = m_main->GetReference(childPath).GetValueAsync();
    co_await platform::Settled(pending);
    if (pending->Status() == platform::OpStatus::Canceled)
        throw engine::OperationCanceledException();
    if (pending->Status() != platform::OpStatus::Completed)
        throw platform::PlatformError("The read failed: " + pending->Error());
    std::optional<std::string> json = pending->Value() ? pending->Value()->GetRawJsonValue() : std::nullopt;
    // The result lives in this coroutine, so the awaiting caller still gets it; the callback and
    // engine() are skipped once the service is gone.
    if (alive.expired())
        co_return json;
    if (engine().IsDebugBuild())
        engine::Log::Info("Pulled the node " + childPath);
    if (callback)
        callback(json);
    co_return json;
}

engine::Task<bool> FirebaseDataBaseService::PushData(std::any data, std::string childPathString) {
    // The one early exit that neither logs nor raises PushSuccessfulEvent.
    if (childPathString.empty())
        co_return false;
    std::weak_ptr<int> alive = m_alive;
    bool outcome = false;
    if (!m_main) {
        engine::Log::Error(kNotOpened);
    } else {
        std::string json;
        // The pointer form of any_cast yields null unless the stored type matches exactly, so the
        // three accepted types are tried in turn. A string literal boxed directly in std::any
        // arrives as const char*, not std::string.
        if (const auto* text = std::any_cast<std::string>(&data))
            json = *text;
        else if (const auto* record = std::any_cast<RecordJson>(&data))
            json = record->text;
        else if (const auto* literal = std::any_cast<const char*>(&data))
            json = *literal;
        else
            engine::Log::Error("PushData: the data is neither a JSON text nor a serialised record");
        if (!json.empty()) {
            try {
                auto pending = m_main->GetReference(childPathString).SetRawJsonValueAsync(json);
                outcome = co_await Succeeded(pending);
                // This runs before the life check below, so it asks for the current engine, which
                // may be null, and not for the service's own.
                if (!outcome && engine::Engine::Current() && engine::Engine::Current()->IsDebugBuild())
                    engine::Log::Warning("PushData failed: " + pending->Error());
            } catch (const platform::PlatformError& error) {
                engine::Log::Error(std::string("PushData: ") + error.what());
            }
        }
    }
    if (alive.expired())
        co_return outcome;
    if (engine().IsDebugBuild())
        engine::Log::Info(std::string("PushData ") + (outcome ? "succeeded" : "failed"));
    // Also raised with false when the database is not open, the data has an unsupported type or
    // the text is empty.
    PushSuccessfulEvent.Invoke(outcome);
    co_return outcome;
}

// The body is written with SetValueAsync, not with the raw-JSON call PushData uses. No member is
// used after the wait, so no life check is needed.
engine::Task<bool> FirebaseDataBaseService::SendLogData(std::string key, std::string body,
                                                        std::string childPath) {
    if (!m_log) {
        engine::Log::Error(kNotOpened);
        co_return false;
    }
    try {
        co_return co_await Succeeded(m_log->GetReference(childPath).Child(key).SetValueAsync(body));
    } catch (const platform::PlatformError& error) {
        engine::Log::Error(std::string("SendLogData: ") + error.what());
    }
    co_return false;
}

engine::Task<std::optional<IDataBaseService::LogMap>>
FirebaseDataBaseService::GetLogData(std::string childPath) {
    if (!m_log)
        throw platform::PlatformError(kNotOpened);
    auto pending = m_log->GetReference(childPath).GetValueAsync();
    co_await platform::Settled(pending);
    if (pending->Status() == platform::OpStatus::Canceled)
        throw engine::OperationCanceledException();
    if (pending->Status() != platform::OpStatus::Completed)
        throw platform::PlatformError("The read failed: " + pending->Error());
    // An absent node is a normal empty result; only a canceled or failed read throws.
    if (!pending->Value() || !pending->Value()->Exists())
        co_return std::nullopt;
    co_return pending->Value()->GetValueMap(); // a node that is not a map raises "invalid cast"
}

engine::Task<void> FirebaseDataBaseService::RemoveLogData(std::string key, std::string childPath) {
    if (!m_log) {
        engine::Log::Error(kNotOpened);
        co_return;
    }
    try {
        // A failed removal is not reported.
        co_await Succeeded(m_log->GetReference(childPath).Child(key).RemoveValueAsync());
    } catch (const platform::PlatformError& error) {
        engine::Log::Error(std::string("RemoveLogData: ") + error.what());
    }
}

// Removes the whole node at the path, where RemoveLogData removes one key below it. The outcome is
// dropped here as well.
engine::Task<void> FirebaseDataBaseService::HardReset(std::string childPath) {
    if (!m_log) {
        engine::Log::Error(kNotOpened);
        co_return;
    }
    try {
        co_await Succeeded(m_log->GetReference(childPath).RemoveValueAsync());
    } catch (const platform::PlatformError& error) {
        engine::Log::Error(std::string("HardReset: ") + error.what());
    }
}

// Being static, it uses no member and its callbacks do not depend on a service's m_alive. The
// preference is read anew at each check, so an id stored during the wait is noticed.
engine::Task<void> FirebaseDataBaseService::UploadAsync(platform::DatabaseReference root, std::string child,
                                                        std::string recordJson, float delaySeconds,
                                                        std::function<void()> complete,
                                                        std::function<void()> error) {
    engine::Engine& engine = engine::Engine::Require();
    const std::string json = std::move(recordJson);
    if (delaySeconds == 0.0f)
        delaySeconds = engine.random().Range(0.0f, 3.3f);
    co_await engine::Tasks::Delay(delaySeconds);
    auto userId = [&engine] {
        return engine.System<engine::Application>().Preferences().GetString("Auth.UserId", "");
    };
    // Without a user the record would land under an empty child and be retried forever.
    co_await engine::Tasks::WaitUntil([userId] { return !userId().empty(); });
    // With the stored id "u1" and the child "7" the record lands at root/u1/7.
    auto pending = root.Child(userId()).Child(child).SetRawJsonValueAsync(json);
    const bool written = co_await Succeeded(pending);
    if (engine.IsDebugBuild())
        engine::Log::Info(std::string("<color=") + (written ? "green" : "red") +
                          ">FirebaseDataBaseService</color> " + json);
    if (written) {
        if (complete)
            complete();
    } else if (error) {
        error();
    }
}

void FirebaseDataBaseService::OnDestroy() {
    StopListening();
    // Expires the weak tokens held by the listener and by waiting PullData and PushData calls,
    // which then skip their callback or event.
    m_alive.reset();
}

} // namespace net
