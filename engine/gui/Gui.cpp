/*
 * Turns each static GUI call into a GuiCall and hands it to the current engine's GuiSystem, which
 * keeps the record and the stack of open groups. Small helpers build the call: Placed adds a
 * rectangle, LayoutElement marks it for stacking, and Bare carries no text or style. Overloads
 * without a style take it from the skin set at that moment. Scroll views skip Record and use the
 * system's own pair of methods.
 */
#include "engine/gui/Gui.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace engine {
namespace {

// Lines are newlines plus one, so empty text still takes a line: at lineHeight 20, two lines give
// 40 and empty text gives 20. Long lines are not wrapped.
float LayoutHeight(const std::string& text, const GuiStyle& style) {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return static_cast<float>(lines) * style.lineHeight;
}

GuiCall Element(GuiCallKind kind, const std::string& text, const GuiStyle& style) {
    GuiCall call;
    call.kind = kind;
    call.text = text;
    call.style = style.name;
    call.height = LayoutHeight(text, style);
    return call;
}

GuiCall Placed(GuiCallKind kind, const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    GuiCall call = Element(kind, text, style);
    call.rect = rect;
    return call;
}

GuiCall LayoutElement(GuiCallKind kind, const std::string& text, const GuiStyle& style) {
    GuiCall call = Element(kind, text, style);
    call.layout = true;
    return call;
}

GuiCall Bare(GuiCallKind kind) {
    GuiCall call;
    call.kind = kind;
    call.layout = true;
    return call;
}

} // namespace

// Looked up on each call, so nothing here holds on to a particular engine.
GuiSystem& Gui::System() {
    return Engine::Require().System<GuiSystem>();
}

bool Gui::Button(const GuiRect& rect, const std::string& text) {
    return Button(rect, text, skin().button());
}
bool Gui::Button(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    return System().Record(Placed(GuiCallKind::Button, rect, text, style));
}
void Gui::Box(const GuiRect& rect, const std::string& text) {
    System().Record(Placed(GuiCallKind::Box, rect, text, skin().box()));
}
void Gui::Label(const GuiRect& rect, const std::string& text) {
    System().Record(Placed(GuiCallKind::Label, rect, text, skin().label()));
}

// The rectangle's height becomes the view height of scroll views opened inside the area.
void GuiLayout::BeginArea(const GuiRect& rect) {
    GuiCall call = Bare(GuiCallKind::BeginArea);
    call.rect = rect;
    Gui::System().Record(std::move(call));
}
void GuiLayout::EndArea() {
    Gui::System().Record(Bare(GuiCallKind::EndArea));
}
Vector2 GuiLayout::BeginScrollView(Vector2 position) {
    return Gui::System().BeginScrollView(position);
}
void GuiLayout::EndScrollView() {
    Gui::System().EndScrollView();
}
void GuiLayout::BeginHorizontal() {
    Gui::System().Record(Bare(GuiCallKind::BeginHorizontal));
}
void GuiLayout::EndHorizontal() {
    Gui::System().Record(Bare(GuiCallKind::EndHorizontal));
}
// The pixel count travels in height, which Record adds to the enclosing group unless that group is
// horizontal.
void GuiLayout::Space(float pixels) {
    GuiCall call = Bare(GuiCallKind::Space);
    call.height = pixels;
    Gui::System().Record(std::move(call));
}

bool GuiLayout::Button(const std::string& text, GuiLayoutOption option) {
    return Button(text, Gui::skin().button(), option);
}
// The option is only stored in the call; it does not change the computed height.
bool GuiLayout::Button(const std::string& text, const GuiStyle& style, GuiLayoutOption option) {
    GuiCall call = LayoutElement(GuiCallKind::Button, text, style);
    call.expandWidth = option.expandWidth;
    return Gui::System().Record(std::move(call));
}
void GuiLayout::Box(const std::string& text) {
    Box(text, Gui::skin().box());
}
void GuiLayout::Box(const std::string& text, const GuiStyle& style) {
    Gui::System().Record(LayoutElement(GuiCallKind::Box, text, style));
}
void GuiLayout::Label(const std::string& text) {
    Label(text, Gui::skin().label());
}
void GuiLayout::Label(const std::string& text, const GuiStyle& style) {
    Gui::System().Record(LayoutElement(GuiCallKind::Label, text, style));
}

} // namespace engine
