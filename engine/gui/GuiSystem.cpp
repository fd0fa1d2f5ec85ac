/*
 * Records GUI calls into m_current while a stack of open groups adds up their heights; OnGui
 * closes the pass by turning that record into m_lastPass. Queued presses are matched by label as
 * buttons are recorded. Scroll content measured in one pass limits the scroll positions of the
 * next, matched by order of opening, so scroll views must open in the same order from pass to
 * pass.
 */
#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

std::vector<std::string> GuiSystem::ButtonLabels() const {
    std::vector<std::string> labels;
    for (const GuiCall& call : m_lastPass)
        if (call.kind == GuiCallKind::Button)
            labels.push_back(call.text);
    return labels;
}

std::vector<std::string> GuiSystem::Texts() const {
    std::vector<std::string> texts;
    for (const GuiCall& call : m_lastPass)
        if (call.kind == GuiCallKind::Box || call.kind == GuiCallKind::Label)
            texts.push_back(call.text);
    return texts;
}

// Only the innermost group grows: heights 20 and 40 make 40 in a horizontal group but 60 in an
// area or scroll view. Outside any group the height is dropped.
void GuiSystem::AddHeight(float height) {
    if (m_stack.empty())
        return;
    Container& top = m_stack.back();
    if (top.kind == GuiCallKind::BeginHorizontal)
        top.content = std::max(top.content, height);
    else
        top.content += height;
}

bool GuiSystem::Record(GuiCall call) {
    switch (call.kind) {
    case GuiCallKind::BeginArea:
        m_stack.push_back(Container{call.kind, call.rect.height, 0.0f, 0});
        break;
    case GuiCallKind::BeginHorizontal:
        m_stack.push_back(Container{call.kind, 0.0f, 0.0f, 0});
        break;
    case GuiCallKind::EndArea:
    case GuiCallKind::EndHorizontal: {
        const GuiCallKind opening =
            call.kind == GuiCallKind::EndArea ? GuiCallKind::BeginArea : GuiCallKind::BeginHorizontal;
        // A mismatched End pops nothing, yet the call is still recorded after the switch.
        if (m_stack.empty() || m_stack.back().kind != opening) {
            Log::Error("GUI Error: an End call does not match the group opened last.");
            break;
        }
        const float content = m_stack.back().content;
        m_stack.pop_back();
        // A closed row counts as one element of its parent; an area has its own rectangle and adds
        // nothing to the group around it.
        if (call.kind == GuiCallKind::EndHorizontal)
            AddHeight(content);
        break;
    }
    case GuiCallKind::Space:
        if (m_stack.empty() || m_stack.back().kind != GuiCallKind::BeginHorizontal)
            AddHeight(call.height);
        break;
    case GuiCallKind::Button:
        // Erasing one entry spends one press, so a label queued twice presses two buttons.
        if (auto press = std::find(m_presses.begin(), m_presses.end(), call.text); press != m_presses.end()) {
            m_presses.erase(press);
            call.pressed = true;
        }
        [[fallthrough]];
    case GuiCallKind::Box:
    case GuiCallKind::Label:
        if (call.layout)
            AddHeight(call.height);
        break;
    case GuiCallKind::BeginScrollView:
    case GuiCallKind::EndScrollView:
        break; // through BeginScrollView / EndScrollView
    }
    const bool pressed = call.pressed;
    m_current.push_back(std::move(call));
    return pressed;
}

Vector2 GuiSystem::BeginScrollView(Vector2 position) {
    const std::size_t index = m_scrollContentNext.size();
    m_scrollContentNext.push_back(0.0f);
    // Rows have no view height, so the search goes outward past them. With no area or scroll view
    // around, the height stays infinite and maxY becomes 0.
    float viewHeight = std::numeric_limits<float>::infinity();
    for (auto at = m_stack.rbegin(); at != m_stack.rend(); ++at)
        if (at->kind != GuiCallKind::BeginHorizontal) {
            viewHeight = at->viewHeight;
            break;
        }
    // Content of 300 in a view of 100 lets y run to 200; a view with no earlier measurement stays
    // at 0.
    const float previousContent = index < m_scrollContent.size() ? m_scrollContent[index] : 0.0f;
    const float maxY = std::max(0.0f, previousContent - viewHeight);
    Vector2 clamped{0.0f, std::isnan(position.y) ? 0.0f : std::clamp(position.y, 0.0f, maxY)};

    GuiCall call;
    call.kind = GuiCallKind::BeginScrollView;
    call.layout = true;
    call.scroll = clamped;
    m_current.push_back(std::move(call));
    m_stack.push_back(Container{GuiCallKind::BeginScrollView, viewHeight, 0.0f, index});
    return clamped;
}

void GuiSystem::EndScrollView() {
    if (m_stack.empty() || m_stack.back().kind != GuiCallKind::BeginScrollView) {
        Log::Error("GUI Error: EndScrollView without a matching BeginScrollView.");
        return;
    }
    // A view that is never closed keeps the 0 stored when it opened, so its position is clamped to
    // 0 in the next pass.
    m_scrollContentNext[m_stack.back().scrollIndex] = m_stack.back().content;
    m_stack.pop_back();
    GuiCall call;
    call.kind = GuiCallKind::EndScrollView;
    call.layout = true;
    m_current.push_back(std::move(call));
}

void GuiSystem::OnGui(Engine&) {
    if (!m_stack.empty()) {
        Log::Error("GUI Error: the pass ended with " + std::to_string(m_stack.size()) +
                   " group(s) still open.");
        m_stack.clear();
    }
    m_lastPass = std::move(m_current);
    m_current.clear();
    m_presses.clear();
    m_scrollContent = std::move(m_scrollContentNext);
    m_scrollContentNext.clear();
    m_skin.reset();
    ++m_passes;
}

} // namespace engine
