#pragma once
// AGate: the base of single and double gates. It registers with the level (Reg_gate) when it starts
// and is fed one base value per side when the run starts: each side draws its stat and shows its
// amplified value. The first side passed closes the whole gate and calls the leader's Access with
// that side's stat and signed base value. Registration happens once, at its start, so a gate
// disabled and enabled again stays deaf. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/observer/Observable.h"
#include "engine/object/Component.h"
#include "run/contact/IGateUser.h"
#include "run/gates/GateData.h"
#include "run/level/IGate.h"

namespace run {

class AGate : public engine::Component, public IGate {
public:
    // The text put before the amplified value of a good side.
    static std::string GoodSidePrefix();

    // The sides, side A first.
    virtual std::vector<GateData*> Sides() = 0;
    // The values last fed, one per side.
    const std::vector<std::int32_t>& FeedValues() const { return _feedValues; }

    // IGate. Values beyond GateCount are ignored; missing ones leave their side unfed.
    void FeedValue(const std::vector<std::int32_t>& values) override;

    // True once a side has been passed.
    bool Passed() const { return m_passed; }

    void Start() override { Register(); }
    void OnDisable() override { Unsubscribe(); }
    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    AGate() = default;
    AGate(const AGate& other) : engine::Component(other), IGate(other), _feedValues(other._feedValues) {}

    // Listens to the catchers and posts the registration (PostRegistration).
    virtual void Register() = 0;
    // Stops listening to every catcher.
    virtual void Unsubscribe() = 0;
    void PostRegistration();
    // What a side handler does: a PostData response carrying an IGateUser passes that side.
    void OnSidePassed(GateData& side, const Selvane::ERespond& response);

    void ApplyFeed(std::int32_t count);
    void SetUpSide(GateData& side, std::int32_t value, std::int32_t r);
    static void PaintSide(GateData& side, bool positive);
    void PassSide(StatKind stat, std::int32_t value,
                  const std::vector<engine::Handle<engine::GameObject>>& items, IGateUser* user);

    std::vector<std::int32_t> _feedValues;

private:
    bool m_passed = false;
};

} // namespace run
