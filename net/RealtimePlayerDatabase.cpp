#include "net/RealtimePlayerDatabase.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"

namespace net {

namespace {

constexpr const char* kPlayerDatabaseGone = "RealtimePlayerDatabase: the database service is gone";

// Each helper takes its arguments by value: they live in the coroutine frame, not on the
// caller's stack. An error of the service task is logged with the service's own text, which
// quotes no stored value or body, and answered on the failure side.

// One read: its value, turned into what the caller takes, goes to onValue; an error to onFail.
template <class Value, class Convert, class Answer>
engine::Task<void> AnswerRead(engine::Task<Value> read, Convert convert, std::function<void(Answer)> onValue,
                              std::function<void()> onFail, const char* context) {
    Answer answer;
    try {
        answer = convert(co_await read);
    } catch (...) {
        engine::Log::Exception(std::current_exception(), context);
        if (onFail)
            onFail();
        co_return;
    }
    if (onValue)
        onValue(std::move(answer));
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

// The journal's records as texts; the map keeps the keys in order, and the journal's time keys
// all have the same width.
std::optional<IPlayerDatabase::Children> RecordTexts(std::optional<IDataBaseService::LogMap> records) {
    if (!records)
        return std::nullopt;
    IPlayerDatabase::Children children;
    children.reserve(records->size());
    for (const auto& [key, value] : *records)
        children.emplace_back(key, RealtimePlayerDatabase::RecordText(value));
    return children;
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

FirebaseDataBaseService* RealtimePlayerDatabase::Service() const {
    FirebaseDataBaseService* service = m_service.Get();
    if (!service)
        engine::Log::Warning(kPlayerDatabaseGone);
    return service;
}

void RealtimePlayerDatabase::PullData(const std::string& path,
                                      std::function<void(std::optional<std::string>)> onValue,
                                      std::function<void()> onFail) {
    if (FirebaseDataBaseService* service = Service())
        AnswerRead(
            service->PullData(path, nullptr), [](std::optional<std::string> json) { return json; },
            std::move(onValue), std::move(onFail), "RealtimePlayerDatabase: read")
            .Forget();
    else if (onFail)
        onFail();
}

void RealtimePlayerDatabase::PushData(const std::string& json, const std::string& path, Done done) {
    if (FirebaseDataBaseService* service = Service())
        AnswerWrite(service->PushData(std::any(json), path), std::move(done)).Forget();
    else if (done)
        done(false);
}

void RealtimePlayerDatabase::SendLogData(const std::string& key, const std::string& body,
                                         const std::string& path, Done done) {
    if (FirebaseDataBaseService* service = Service())
        AnswerWrite(service->SendLogData(key, body, path), std::move(done)).Forget();
    else if (done)
        done(false);
}

void RealtimePlayerDatabase::GetLogData(const std::string& path,
                                        std::function<void(std::optional<Children>)> onValue,
                                        std::function<void()> onFail) {
    if (FirebaseDataBaseService* service = Service())
        AnswerRead(service->GetLogData(path), RecordTexts, std::move(onValue), std::move(onFail),
                   "RealtimePlayerDatabase: journal read")
            .Forget();
    else if (onFail)
        onFail();
}

void RealtimePlayerDatabase::RemoveLogData(const std::string& key, const std::string& path,
                                           std::function<void()> done) {
    if (FirebaseDataBaseService* service = Service())
        AnswerRemoval(service->RemoveLogData(key, path), std::move(done)).Forget();
    else if (done)
        done();
}

void RealtimePlayerDatabase::HardReset(const std::string& path) {
    if (FirebaseDataBaseService* service = Service())
        AnswerRemoval(service->HardReset(path), nullptr).Forget();
}

} // namespace net
