#pragma once
// Shared pieces of the run tests: a leader double that implements the contact interfaces and
// records every call (its money goes through the real FinanceManager), and a fixture with an engine,
// the game's content, a fresh player data record and helpers to place templates and step frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "run/contact/IFallable.h"
#include "run/contact/IGateUser.h"
#include "run/contact/IJumper.h"
#include "run/contact/IMoneyCarrier.h"
#include "run/pickups/MagneticBehaviour.h"

namespace run_test {

class TestLeader final : public engine::ComponentOf<TestLeader>,
                         public run::IGateUser,
                         public run::IMoneyCarrier,
                         public run::IJumper,
                         public run::IFallable {
public:
    struct AccessCall {
        run::StatKind kind;
        std::int32_t value;
        bool operator==(const AccessCall&) const = default;
    };

    TestLeader() = default;
    TestLeader(const TestLeader&) = default;

    void Access(run::StatKind kind, std::int32_t value) override { accesses.push_back({kind, value}); }
    bool CallPay(std::int32_t) override { return true; }
    engine::Vector3 Position() const override { return transform().position(); }
    std::int32_t PowerAgainstGate() const override { return power; }
    void SetPowerAgainstGate(std::int32_t value) override { power = value; }

    // As the leader does: extend a working magnet, else make a new one on a child.
    void InstallMagnet(float lifeTime) override {
        installs.push_back(lifeTime);
        if (run::MagneticBehaviour* current = magnet.Get(); current && current->IsWorking()) {
            current->UpdateLifeTime(lifeTime);
            return;
        }
        engine::GameObject& object = gameObject().CreateChild("Magnet");
        object.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        auto& behaviour = object.AddComponent<run::MagneticBehaviour>();
        behaviour.Init(this, lifeTime);
        magnet = &behaviour;
    }
    void AddMoney(std::int64_t amount) override {
        added.push_back(amount);
        DudirIvazidazi::Managers::FinanceManager::Instance().AddLevelMoney(amount);
    }
    void RemMoney(float percent) override {
        cutPercents.push_back(percent);
        DudirIvazidazi::Managers::FinanceManager::Instance().CutLevelMoney(percent);
    }
    void Jump(float jumpPower) override { jumps.push_back(jumpPower); }
    void OnFall() override { ++falls; }

    std::vector<AccessCall> accesses;
    std::vector<float> installs;
    std::vector<std::int64_t> added;
    std::vector<float> cutPercents;
    std::vector<float> jumps;
    std::int32_t falls = 0;
    std::int32_t power = 0;
    engine::Handle<run::MagneticBehaviour> magnet;
};

class RunFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RunFixture() {
        content::RegisterAll(engine);
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        // A fresh record with its file in the test's data folder, so saves work as in a run.
        store.Init();
        Finance().Init();
        engine.random().Seed(7);
    }

    static DudirIvazidazi::Managers::FinanceManager& Finance() {
        return DudirIvazidazi::Managers::FinanceManager::Instance();
    }
    static DudirIvazidazi::PlayerData::UserData& Player() {
        return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    }

    void Step(std::uint32_t frames = 1) { engine.RunFrames(frames, kFrame); }

    // A leader double with a solid box of the given size at the position.
    TestLeader& MakeLeader(const engine::Vector3& position,
                           const engine::Vector3& size = {1.0f, 2.0f, 1.0f}) {
        engine::GameObject& object = engine.CreateObject("Leader");
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object.AddComponent<TestLeader>();
    }

    // A copy of the template at the resource path, placed at the position.
    engine::GameObject& Spawn(const std::string& path, const engine::Vector3& position = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject* stored = engine.System<engine::Resources>().Load<engine::GameObject>(path);
        if (!stored)
            throw std::runtime_error("no template at " + path);
        engine::GameObject& copy = engine.Instantiate(*stored);
        copy.transform().SetPosition(position);
        return copy;
    }

    engine::Engine engine;
};

} // namespace run_test
