#include "net/RealtimePlayerDatabase.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace net {

namespace {

constexpr const char* kPlayerDatabaseGone = "RealtimePlayerDatabase: the database service is gone";

// Each helper takes its arguments by value: they live in the coroutine frame, not on the
// caller's stack. An error of the service task is logged by its kind only (never a path's
// value or a body) and answered on the failure side.

engine::Task<void> AnswerPull(engine::Task<std::optional<std::string>> read,
                              std::function<void(std::optional<std::string>)> onValue,
                              std::function<void()> onFail) {
    std::optional<std::string> json;
    try {
        json = co_await read;
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "RealtimePlayerDatabase: read");
        if (onFail)
            onFail();
        co_return;
    }
    if (onValue)
        onValue(std::move(json));
}

engine::Task<void> AnswerWrite(engine::Task<bool> write, IPlayerDatabase::Done done) {
    bool written = false;
    try {
        written = co_await write;
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "RealtimePlayerDatabase: write");
    }
    if (done)
        done(written);
}

engine::Task<void> AnswerLogRead(engine::Task<std::optional<IDataBaseService::LogMap>> read,
                                 std::function<void(std::optional<IPlayerDatabase::Children>)> onValue,
                                 std::function<void()> onFail) {
    std::optional<IPlayerDatabase::Children> children;
    try {
        std::optional<IDataBaseService::LogMap> records = co_await read;
        if (records) {
            children.emplace();
            children->reserve(records->size());
            // The map keeps the keys in order; the journal's time keys all have the same width.
            for (const auto& [key, value] : *records)
                children->emplace_back(key, RealtimePlayerDatabase::RecordText(value));
        }
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "RealtimePlayerDatabase: journal read");
        if (onFail)
            onFail();
        co_return;
    }
    if (onValue)
        onValue(std::move(children));
}

engine::Task<void> AnswerRemoval(engine::Task<void> removal, std::function<void()> done) {
    try {
        co_await removal;
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "RealtimePlayerDatabase: removal");
    }
    if (done)
        done();
}

} // namespace

std::string RealtimePlayerDatabase::RecordText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

void RealtimePlayerDatabase::PullData(const std::string& path,
                                      std::function<void(std::optional<std::string>)> onValue,
                                      std::function<void()> onFail) {
    FirebaseDataBaseService* service = m_service.Get();
    if (!service) {
        engine::Log::Warning(kPlayerDatabaseGone);
        if (onFail)
            onFail();
        return;
    }
    AnswerPull(service->PullData(path, nullptr), std::move(onValue), std::move(onFail)).Forget();
}

void RealtimePlayerDatabase::PushData(const std::string& json, const std::string& path, Done done) {
    FirebaseDataBaseService* service = m_service.Get();
    if (!service) {
        engine::Log::Warning(kPlayerDatabaseGone);
        if (done)
            done(false);
        return;
    }
    AnswerWrite(service->PushData(std::any(json), path), std::move(done)).Forget();
}

void RealtimePlayerDatabase::SendLogData(const std::string& key, const std::string& body,
                                         const std::string& path, Done done) {
    FirebaseDataBaseService* service = m_service.Get();
    if (!service) {
        engine::Log::Warning(kPlayerDatabaseGone);
        if (done)
            done(false);
        return;
    }
    AnswerWrite(service->SendLogData(key, body, path), std::move(done)).Forget();
}

void RealtimePlayerDatabase::GetLogData(const std::string& path,
                                        std::function<void(std::optional<Children>)> onValue,
                                        std::function<void()> onFail) {
    FirebaseDataBaseService* service = m_service.Get();
    if (!service) {
        engine::Log::Warning(kPlayerDatabaseGone);
        if (onFail)
            onFail();
        return;
    }
    AnswerLogRead(service->GetLogData(path), std::move(onValue), std::move(onFail)).Forget();
}

void RealtimePlayerDatabase::RemoveLogData(const std::string& key, const std::string& path,
                                           std::function<void()> done) {
    FirebaseDataBaseService* service = m_service.Get();
    if (!service) {
        engine::Log::Warning(kPlayerDatabaseGone);
        if (done)
            done();
        return;
    }
    AnswerRemoval(service->RemoveLogData(key, path), std::move(done)).Forget();
}

void RealtimePlayerDatabase::HardReset(const std::string& path) {
    if (FirebaseDataBaseService* service = m_service.Get())
        AnswerRemoval(service->HardReset(path), nullptr).Forget();
    else
        engine::Log::Warning(kPlayerDatabaseGone);
}

} // namespace net
