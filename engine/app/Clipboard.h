#pragma once
// Clipboard: the device's copy buffer, kept in memory (the headless build has no system
// clipboard). It may hold secrets such as recovery phrases, so its text is never logged and only
// the last text is kept. Owned by Application; main thread only.

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    void SetText(std::string_view text) { m_text = text; }
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace engine
