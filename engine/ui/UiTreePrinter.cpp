/*
 * Builds a text listing by walking object trees recursively, one line per object: the indent, the
 * name, then an entry for each live component of a recognised kind. The engine-wide print collects
 * the active root canvases, sorts them and joins their listings. The single-object print checks
 * its root and starts the walk.
 */
#include "engine/ui/UiTreePrinter.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// Keeps a text on one line with a clear end: a newline becomes a backslash and n, and quotes and
// backslashes get a backslash in front. Other characters pass through unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string Number(float value) {
    return Invariant::ToText(value);
}

// Names only the exception: a widget blocked by its own flag or by a canvas group gets the suffix,
// a usable one gets nothing.
std::string Interactable(const Selectable& widget) {
    return widget.IsInteractable() ? "" : ", not interactable";
}

// The widgets on one object, each as " Kind(details)".
std::string Describe(const GameObject& object) {
    std::string out;
    for (const auto& component : object.Components()) {
        // The object may still hold components that are no longer alive; they are left out.
        if (!component->IsAlive())
            continue;
        const Component* c = component.get();
        const std::string off = c->enabled() ? "" : ", disabled";
        // The first matching kind wins, so a component gives at most one entry, and an
        // unrecognised one gives none.
        if (auto* canvas = dynamic_cast<const Canvas*>(c)) {
            out += " Canvas(sort " + Invariant::ToText(canvas->sortingOrder()) + off + ")";
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
            out += " CanvasGroup(alpha " + Number(group->alpha()) +
                   (group->interactable() ? "" : ", not interactable") +
                   (group->blocksRaycasts() ? "" : ", no raycasts") + off + ")";
        } else if (auto* text = dynamic_cast<const Text*>(c)) {
            out += " Text(" + Quoted(text->text()) + off + ")";
        } else if (auto* image = dynamic_cast<const Image*>(c)) {
            out += " Image(" + (image->sprite().empty() ? std::string("no sprite") : image->sprite());
            // The fill amount is printed for filled images only.
            if (image->type() == ImageType::Filled)
                out += ", fill " + Number(image->fillAmount());
            out += off + ")";
        } else if (auto* button = dynamic_cast<const Button*>(c)) {
            out += " Button(" + std::string(button->IsInteractable() ? "interactable" : "not interactable") +
                   off + ")";
        } else if (auto* toggle = dynamic_cast<const Toggle*>(c)) {
            out +=
                " Toggle(" + std::string(toggle->isOn() ? "on" : "off") + Interactable(*toggle) + off + ")";
        } else if (auto* slider = dynamic_cast<const Slider*>(c)) {
            out += " Slider(" + Number(slider->value()) + " in " + Number(slider->minValue()) + ".." +
                   Number(slider->maxValue()) + Interactable(*slider) + off + ")";
        } else if (auto* field = dynamic_cast<const InputField*>(c)) {
            out += " InputField(" + Quoted(field->text()) + Interactable(*field) + off + ")";
        }
    }
    return out;
}

void PrintTree(const GameObject& object, std::size_t depth, std::string& out) {
    out += std::string(depth * 2, ' ') + object.name() + Describe(object) + "\n";
    // An inactive child is skipped with its whole subtree. Its own flag is enough to test, because
    // the walk gets here only through parents that were accepted.
    for (const auto& child : object.Children())
        if (child->IsAlive() && child->activeSelf())
            PrintTree(*child, depth + 1, out);
}
} // namespace

std::string UiTreePrinter::Print(const GameObject& root) {
    std::string out;
    // A template is printed even when it is not active in the hierarchy; a dead or otherwise
    // inactive root gives an empty string.
    if (root.IsAlive() && (root.activeInHierarchy() || root.IsTemplate()))
        PrintTree(root, 0, out);
    return out;
}

std::string UiTreePrinter::Print(Engine& engine) {
    struct Root {
        std::int32_t order;
        std::size_t index;
        const GameObject* object;
    };
    // Nested canvases are not collected, since the walk down from their root canvas reaches them.
    std::vector<Root> roots;
    std::size_t index = 0;
    engine.ForEachLiveObject([&](GameObject& object) {
        ++index;
        if (object.activeInHierarchy())
            if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
                roots.push_back(Root{canvas->sortingOrder(), index, &object});
        return true;
    });
    // Stable, so canvases with equal sorting orders stay as they were visited: orders 1, 0, 1
    // print as the 0 first, then both 1s in visiting order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& a, const Root& b) { return a.order < b.order; });
    std::string out;
    for (const Root& root : roots)
        out += Print(*root.object);
    return out;
}

} // namespace engine
