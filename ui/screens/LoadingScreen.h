#pragma once
// LoadingScreen: the run's loading screen, alive for one loading phase. Activate plays the common
// entrance and fades the black cover out; while active, the loading line grows and shrinks by one
// progress mark every 0.25 s of scaled time; AutoDestroy fades the cover to black and then
// destroys the screen's object. Owned by its scene object; main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "ui/screens/AScreen.h"

namespace ui {

class LoadingScreen final : public engine::ComponentOf<LoadingScreen, AScreen> {
public:
    static constexpr std::string_view kLoadingCaption = "Loading";
    static constexpr std::string_view kProgressMark = ".";
    // Seconds between two steps of the loading line.
    static constexpr float kDotInterval = 0.25f;

    LoadingScreen() = default;
    LoadingScreen(const LoadingScreen&) = default;

    // Set in content.
    engine::Handle<engine::Image> _blackCover;
    engine::Handle<engine::Text> _loadingText;

    void Hide() override;
    void Activate(const ObjectArray& data) override;
    // Fades the cover to opaque black over 0.5 s, then destroys the screen's object.
    void AutoDestroy();

    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    const std::string& loadingLine() const { return m_loadingLine; }
    float dotTimer() const { return m_dotTimer; }
    std::int32_t dotCount() const { return m_dotCount; }
    std::int32_t dotStep() const { return m_dotStep; }

private:
    std::string m_loadingLine;
    float m_dotTimer = 0.0f;
    std::int32_t m_dotCount = 0;
    std::int32_t m_dotStep = 1;
};

} // namespace ui
