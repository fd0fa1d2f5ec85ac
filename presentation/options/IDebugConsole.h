#pragma once
// IDebugConsole: what the developer options panel, its creator and the boot object need of the
// in-game debug console (a tester's tool of debug builds): whether it is enabled by its own
// settings, showing its panel with its entry check on, hiding it, and taking an option container
// of action entries and giving it back. The console outlives the panels that use it; they hold
// it weakly. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace presentation {

struct DebugConsoleAction {
    std::string name;
    std::function<void()> action;
    std::string category;
    std::int32_t sortPriority = 0;
};

// Entries the console shows together; added and removed as a whole, known by its identity.
struct DebugOptionContainer {
    std::vector<DebugConsoleAction> actions;
};

class IDebugConsole {
public:
    virtual ~IDebugConsole() = default;

    virtual bool IsEnabled() const = 0;
    virtual void ShowPanel(bool entryCheckOn) = 0;
    virtual void HidePanel() = 0;
    // Each add shows the container once more; a remove takes one add of that same container back
    // (nothing happens for a container that is not shown).
    virtual void AddOptionContainer(std::shared_ptr<const DebugOptionContainer> container) = 0;
    virtual void RemoveOptionContainer(const DebugOptionContainer& container) = 0;
};

} // namespace presentation
