#pragma once
// Shared set-up of the fight tests: an engine with the game's content, a fresh player data
// record, a profile over an in-memory provider (for season mode), a recorder of spot calls and
// a recorder of observer events.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Observable.h"
#include "data/profile/Profile.h"
#include "data/profile/Provider.h"
#include "data/spots/SpotService.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"

namespace fight_test {

// Profile storage in memory: a value never written reads as int32 0.
class MapProvider final : public Project::Internal::PlayerData::Provider {
public:
    void Load() override {}
    void Save() override { ++saves; }
    void Dispose() override {}
    void LocalReset() override {}
    void HardReset() override {}
    void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) override {
        values[std::string(name)] = value;
    }
    engine::Boxed GetPropertyValue(std::string_view name) override {
        const auto found = values.find(std::string(name));
        return found == values.end() ? engine::Boxed(std::int32_t{0}) : found->second;
    }
    void ExternalVariant(const engine::Boxed&) override {}
    void InvokeUpdateAllProperties(std::string_view, std::string_view) override {}
    engine::Boxed SimpleVariant() override { return {}; }
    void ResetProgressWithoutProperties(std::string_view) override {}

    std::map<std::string, engine::Boxed> values;
    int saves = 0;
};

// Every call of the listed spot keys, in order.
struct SpotCall {
    std::string key;
    Services::Spots::SpotArgs args;
};

class SpotLog {
public:
    explicit SpotLog(std::vector<std::string> keys) {
        for (const std::string& key : keys) {
            auto action =
                Services::Spots::SpotAction::From([this, key](const Services::Spots::SpotArgs& args) {
                    calls.push_back({key, args});
                });
            Services::Spots::SpotService::AddListener(key, action, 0.0f);
            m_registered.emplace_back(key, action);
        }
    }
    ~SpotLog() {
        for (const auto& [key, action] : m_registered)
            Services::Spots::SpotService::RemoveListener(key, action);
    }
    SpotLog(const SpotLog&) = delete;
    SpotLog& operator=(const SpotLog&) = delete;
    std::size_t Count(const std::string& key) const {
        std::size_t n = 0;
        for (const SpotCall& call : calls)
            n += call.key == key ? 1 : 0;
        return n;
    }
    std::vector<SpotCall> calls;

private:
    std::vector<std::pair<std::string, Services::Spots::SpotAction>> m_registered;
};

// Records the observer events an object dispatches, with the frame and time they came.
struct EventLog {
    struct Entry {
        Selvane::StreamEventType kind;
        engine::Boxed data;
        double time;
    };
    void Attach(Selvane::Observable& target, engine::Engine& engine) {
        target.AddEventListener(Selvane::ChangedEventHandler::From(
            [this, &engine](Selvane::Observable*, const Selvane::ERespond& response) {
                entries.push_back(
                    {response.Kind<Selvane::StreamEventType>(), response.Data(), engine.time().time});
            }));
    }
    std::size_t Count(Selvane::StreamEventType kind) const {
        std::size_t n = 0;
        for (const Entry& entry : entries)
            n += entry.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries;
};

// An engine with the game's content and a fresh player record; release-build rewards.
class FightWorld {
public:
    FightWorld() {
        engine.SetDebugBuild(false);
        content::RegisterAll(engine);
        // A fresh record with its file in the test's data folder, so saves work as in a run.
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
    }
    DudirIvazidazi::PlayerData::UserData& Record() {
        return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    }
    // Season mode on, its counters kept in a profile over `provider`.
    void SeasonOn() {
        Project::Internal::PlayerData::Profile::Instance().Construct(&provider, nullptr);
        Record().SetSeason_isSwitchedOn(true);
    }

    // Declared first: the profile still reaches it while the engine shuts down.
    MapProvider provider;
    engine::Engine engine;
};

} // namespace fight_test
