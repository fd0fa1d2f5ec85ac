#pragma once
// A component that writes each hook it receives into a shared journal, as "<label>.<Hook>".
// Tests compare journals against expected sequences.

#include <string>
#include <vector>

#include "engine/loop/Engine.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::ComponentOf<Recorder> {
public:
    Recorder() = default;
    Recorder(Journal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const std::string& hook) {
        if (m_journal)
            m_journal->push_back(m_label + "." + hook);
    }

    std::function<void(Recorder&)> onUpdate;

private:
    Journal* m_journal = nullptr;
    std::string m_label;
};

} // namespace testing_support
