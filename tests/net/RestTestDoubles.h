/*
 * Lets a test steer the REST client through plain public fields: flags choose how a call ends, and
 * lists and counters show what the client did. Database answers are queued on the engine's main
 * thread, so none arrives until the engine is stepped, usually by Pump. The failure flags for
 * reads and writes are looked at when the answer runs, not when the call is made, so a test can
 * still change them in between.
 */
#pragma once
// Doubles of the services the REST client uses: a profile holding its journal list, a hosted
// sign-in state, and an in-memory database that answers on the next drain of the main thread
// (or holds its answers until released, for ordering tests) and can be told to fail or throw.
// Plus Pump, which steps the engine until a condition holds or a real-time bound passes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Engine.h"
#include "net/RestClientServices.h"
#include "net/RestWebRequestHandler.h"

namespace net_test {

// The condition is tested before the first step, so one that already holds returns true without
// moving the engine. The bound is checked only between steps and can't interrupt a callback that
// blocks.
inline bool Pump(engine::Engine& engine, const std::function<bool()>& done,
                 std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // Each step advances engine time by about 16.7 ms but sleeps only 0.2 ms, so engine time
        // can run far ahead of real time. The sleep gives network threads a chance to work.
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Client options for tests against a scripted server: throwaway sign-in keys, no certificates.
inline net::RestWebRequestHandler::Options ScriptedOptions(std::string baseUrl,
                                                           std::filesystem::path dataFolder) {
    net::RestWebRequestHandler::Options options;
    options.protocol = net::BackendProtocol::Shared();
    options.settings.baseUrl = std::move(baseUrl);
    options.settings.authRequestJwtKey = "sign-in-request-key";
    options.settings.authRequestAesKey = "fedcba9876543210";
    options.settings.authReplyJwtKey = "sign-in-reply-key";
    options.settings.authReplyAesKey = "FEDCBA9876543210";
    options.dataFolder = std::move(dataFolder);
    return options;
}

class FakeProfile final : public net::IRestProfile {
public:
    bool EnableSSLPinning() const override { return pinning; }
    void HardReset() override { calls.push_back("HardReset"); }
    void Load() override { calls.push_back("Load"); }
    void ExternalVariant(const std::string& json) override { calls.push_back("ExternalVariant " + json); }
    void NotifySynced(std::string_view tag) override { calls.push_back("Sync " + std::string(tag)); }
    void InvokeUpdateAllProperties(std::string_view prefix, std::string_view) override {
        calls.push_back("Update " + std::string(prefix));
    }
    std::string SimpleVariant() override { return saved; }
    std::shared_ptr<LogList> GetPlayerLogs() override { return logs; }
    void UpdatePlayerLogs(std::shared_ptr<LogList> list) override { logs = std::move(list); }
    // Appends to the shared list in place, so whoever got it from GetPlayerLogs sees the entry.
    // UpdatePlayerLogs swaps the pointer instead, and earlier holders keep the old list.
    void AddPlayerLog(const net::Log& log) override { logs->push_back(log); }
    // Key and Type must both match, and only the first match changes. An unknown entry is ignored,
    // not added.
    void UpdatePlayerLog(const net::Log& log) override {
        for (net::Log& held : *logs) {
            if (held.Key == log.Key && held.Type == log.Type) {
                held.Body = log.Body;
                return;
            }
        }
    }

    bool pinning = true;
    std::string saved = "{\"coins\":1}";
    std::shared_ptr<LogList> logs = std::make_shared<LogList>();
    std::vector<std::string> calls;
};

class FakeAuthentication final : public net::IRestAuthentication {
public:
    bool IsAuthenticated() const override { return signedIn; }
    void QuickSignIn() override { ++quickSignIns; }

    bool signedIn = true;
    int quickSignIns = 0;
};

class FakeDatabase final : public net::IPlayerDatabase {
public:
    explicit FakeDatabase(engine::Engine& engine) : m_engine(engine) {}

    // A missing path is a successful read of nullopt; onFail is kept for failReads. The queued
    // answer holds a bare this, so the database must live until it has run.
    void PullData(const std::string& path, std::function<void(std::optional<std::string>)> onValue,
                  std::function<void()> onFail) override {
        Answer([this, path, onValue, onFail] {
            if (failReads)
                return onFail();
            const auto found = nodes.find(path);
            onValue(found == nodes.end() ? std::nullopt : std::optional<std::string>(found->second));
        });
    }
    void PushData(const std::string& json, const std::string& path, Done done) override {
        Answer([this, json, path, done] {
            if (!failWrites)
                nodes[path] = json;
            done(!failWrites);
        });
    }
    void SendLogData(const std::string& key, const std::string& body, const std::string& path,
                     Done done) override {
        // Throws inside the call, before anything is counted or queued, so done is never called
        // for that write.
        if (throwOnWrite > 0) {
            --throwOnWrite;
            throw std::runtime_error("database write raised");
        }
        ++pendingWrites;
        maxPendingWrites = std::max(maxPendingWrites, pendingWrites);
        Answer([this, key, body, path, done] {
            // Lowered before done runs, so a write started from within done doesn't count as
            // overlapping. A caller that waits for each write therefore keeps maxPendingWrites at
            // 1.
            --pendingWrites;
            // With failNextWrites at 2, the first two answers fail and the third succeeds. The
            // count also runs down while failWrites is on.
            const bool ok = failWrites == false && failNextWrites == 0;
            if (failNextWrites > 0)
                --failNextWrites;
            if (ok)
                logNodes[path][key] = body;
            done(ok);
        });
    }
    void GetLogData(const std::string& path, std::function<void(std::optional<Children>)> onValue,
                    std::function<void()> onFail) override {
        Answer([this, path, onValue, onFail] {
            if (failReads)
                return onFail();
            const auto found = logNodes.find(path);
            // RemoveLogData can leave an empty map behind, so an empty path is reported like a
            // missing one.
            if (found == logNodes.end() || found->second.empty())
                return onValue(std::nullopt);
            Children children(found->second.begin(), found->second.end());
            onValue(children);
        });
    }
    void RemoveLogData(const std::string& key, const std::string& path, std::function<void()> done) override {
        Answer([this, key, path, done] {
            logNodes[path].erase(key);
            done();
        });
    }
    // Takes effect at once, even while answers are held, and leaves the profile nodes alone.
    void HardReset(const std::string& path) override { logNodes.erase(path); }

    // Held answers run in order when released.
    void Release() {
        // An answer may call the database again and queue a new one. Moving the list out first
        // keeps the loop valid, and the new answer waits for the next Release.
        auto held = std::move(m_held);
        m_held.clear();
        for (auto& answer : held)
            answer();
    }

    bool hold = false;
    bool failReads = false;
    bool failWrites = false;
    int failNextWrites = 0;
    int throwOnWrite = 0;
    int pendingWrites = 0;
    int maxPendingWrites = 0;
    std::map<std::string, std::string> nodes;
    std::map<std::string, std::map<std::string, std::string>> logNodes;

private:
    void Answer(std::function<void()> answer) {
        // Decided when the call is made, so clearing hold later doesn't let go of answers already
        // held.
        if (hold)
            m_held.push_back(std::move(answer));
        else
            m_engine.MainThread().Post(std::move(answer));
    }

    engine::Engine& m_engine;
    std::vector<std::function<void()>> m_held;
};

} // namespace net_test
