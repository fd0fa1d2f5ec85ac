#pragma once
// IDebugConsole: what the developer options panel and its creator need of the in-game debug
// console (a tester's tool of debug builds): whether it is enabled by its own settings, showing
// its panel with its entry check on, hiding it, and taking an option container of action
// entries. The console outlives the panels that use it; they hold it weakly. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace presentation {

struct DebugConsoleAction {
    std::string name;
    std::function<void()> action;
    std::string category;
    std::int32_t sortPriority = 0;
};

class IDebugConsole {
public:
    virtual ~IDebugConsole() = default;

    virtual bool IsEnabled() const = 0;
    virtual void ShowPanel(bool entryCheckOn) = 0;
    virtual void HidePanel() = 0;
    virtual void AddOptionContainer(std::vector<DebugConsoleAction> actions) = 0;
};

} // namespace presentation
