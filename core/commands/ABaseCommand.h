#pragma once
// ABaseCommand: one unit of work a command manager steps once per frame until Execute reports
// done. ActionCommand runs its action once and is done. Commands are owned by their manager
// (shared, so a caller may keep one too); main thread only.

#include <functional>
#include <memory>

namespace Selvane {

class ABaseCommand {
public:
    virtual ~ABaseCommand() = default;
    // One step of work; true when the command has finished.
    virtual bool Execute() = 0;
};

class ActionCommand : public ABaseCommand {
public:
    explicit ActionCommand(std::function<void()> action) : m_action(std::move(action)) {}
    bool Execute() override {
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace Selvane
