#pragma once
// GuiSystem: the per-engine recorder of the immediate-mode GUI. Every call of a GUI pass is
// recorded in order; at the end of the pass (after the OnGUI hooks) the record becomes
// LastPass() and a new one starts. Tests press a button by its label for the next pass: the
// first button with that label drawn in that pass returns true once; unused presses are dropped
// at the end of the pass. Headless layout: elements are sized by text lines times their style's
// line height, and a scroll view clamps its position against the content height of the same
// scroll view in the previous pass. Lives as long as its engine; main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/GuiRect.h"
#include "engine/gui/GuiSkin.h"
#include "engine/loop/EngineSystem.h"
#include "engine/math/Vector.h"

namespace engine {

enum class GuiCallKind : std::uint8_t {
    BeginArea,
    EndArea,
    BeginScrollView,
    EndScrollView,
    BeginHorizontal,
    EndHorizontal,
    Space,
    Button,
    Box,
    Label,
};

struct GuiCall {
    GuiCallKind kind = GuiCallKind::Label;
    std::string text;
    std::string style;
    GuiRect rect{};      // absolute calls and areas; empty for layout elements
    bool layout = false; // placed by the layout rather than at a rectangle
    bool expandWidth = true;
    bool pressed = false; // a button that returned true
    Vector2 scroll{0.0f}; // a scroll view's position after clamping
    float height = 0.0f;  // layout height: a space's pixels, an element's text lines times line height
};

class GuiSystem final : public EngineSystem {
public:
    void OnGui(Engine& engine) override;

    // --- For tests -------------------------------------------------------------------------
    // The next pass's first button labelled `label` returns true.
    void PressButton(std::string label) { m_presses.push_back(std::move(label)); }
    const std::vector<GuiCall>& LastPass() const { return m_lastPass; }
    const std::vector<GuiCall>& CurrentPass() const { return m_current; }
    // Labels of the buttons of the last pass, in order.
    std::vector<std::string> ButtonLabels() const;
    // Texts of the boxes and labels of the last pass, in order.
    std::vector<std::string> Texts() const;
    std::uint64_t PassCount() const { return m_passes; }

    // --- For the GUI calls (Gui, GuiLayout) --------------------------------------------------
    const GuiSkin& skin() const { return m_skin ? *m_skin : m_defaultSkin; }
    void SetSkin(const GuiSkin& skin) { m_skin = skin; }
    // Records the call; for a button, returns whether it was pressed.
    bool Record(GuiCall call);
    Vector2 BeginScrollView(Vector2 position);
    void EndScrollView();

private:
    struct Container {
        GuiCallKind kind;
        float viewHeight; // areas and scroll views
        float content;    // vertical sum (area, scroll) or largest child (horizontal)
        std::size_t scrollIndex;
    };
    void AddHeight(float height);

    std::vector<GuiCall> m_current;
    std::vector<GuiCall> m_lastPass;
    std::vector<std::string> m_presses;
    std::optional<GuiSkin> m_skin;
    GuiSkin m_defaultSkin;
    std::vector<Container> m_stack;
    std::vector<float> m_scrollContent;     // previous pass, by scroll view order
    std::vector<float> m_scrollContentNext; // this pass
    std::uint64_t m_passes = 0;
};

} // namespace engine
