/*
 * Implements the helpers that need no template: number texts, delayed calls, random text, changes
 * to whole object trees, positions, camera sizes and text handling. The tree helpers share one
 * recursive walk, and the axis setters all end in SetPosition. Nothing is kept between calls;
 * random text takes a new seed from the running engine each time.
 */
#include "core/utils/GameUtils.h"

#include <algorithm>
#include <chrono>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/text/Invariant.h"
#include "engine/text/TextUtils.h"

namespace core {

namespace {
// The number texts of the money counters.
constexpr const char* kPlainFormat = "0";
constexpr const char* kThousandsFormat = "0.#";
constexpr const char* kMillionsFormat = "0.##";
constexpr const char* kBillionsFormat = "0.##";
constexpr const char* kThousandsSuffix = "K";
constexpr const char* kMillionsSuffix = "M";
constexpr const char* kBillionsSuffix = "B";
constexpr std::string_view kRandomAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr const char* kRunTimeLabel = "Run time, s: ";

// Visits the parent before its children, depth first. The child count is read again at each step,
// so a visitor that adds or removes objects would change the walk under way.
template <class Visit> void WalkHierarchy(engine::GameObject& object, Visit& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        WalkHierarchy(object.GetChild(i), visit);
}
} // namespace

std::string GameUtils::AbbreviateNumber(float value) {
    if (value < 100000.0f)
        return engine::FormatNumber(value, kPlainFormat);
    // The unit changes only at 100 000 and not at 1000, so 99999 stays "99999", 100000 becomes
    // "100K" and 1234500 becomes "1234.5K".
    if (value < 100000000.0f)
        return engine::FormatNumber(value * 0.001f, kThousandsFormat) + kThousandsSuffix;
    // The limit is 1e11 as the nearest float holds it. From 100 000 000 up to there the text is in
    // millions, so 250000000 gives "250M".
    if (value < 99999997952.0f)
        return engine::FormatNumber(value * 0.000001f, kMillionsFormat) + kMillionsSuffix;
    return engine::FormatNumber(value * 0.000000001f, kBillionsFormat) + kBillionsSuffix;
}

// The callback is taken by value so that it lives in the routine's own frame; a reference could
// dangle by the time the wait is over.
engine::Routine GameUtils::CallAtEndOfFrame(std::function<void()> method) {
    co_await engine::EndOfFrame{};
    method();
}

engine::Routine GameUtils::CallAfterFrames(std::int32_t frameSkip, std::function<void()> method) {
    // The first wait stands outside the loop, so 0 and negative counts still wait once; a count of
    // 3 waits here and then twice in the loop.
    co_await engine::EndOfFrame{};
    for (std::int32_t counter = 1; counter < frameSkip; ++counter)
        co_await engine::EndOfFrame{};
    method();
}

engine::Routine GameUtils::CallAfterSeconds(float seconds, std::function<void()> method) {
    co_await engine::WaitForSeconds{seconds};
    method();
}

std::uint32_t GameUtils::FreshSeed() {
    // Keeps the upper 32 bits of one 64-bit draw. Each call advances the engine's source, so
    // consecutive seeds come from successive draws.
    return static_cast<std::uint32_t>(engine::Engine::Require().random().Next64() >> 32);
}

std::string GameUtils::RandomString(std::int32_t length) {
    std::mt19937 random(FreshSeed());
    // Both bounds are inclusive, hence the size less one: indices 0 to 61 for the 62 characters.
    std::uniform_int_distribution<std::size_t> pick(0, kRandomAlphabet.size() - 1);
    std::string text;
    // A length of zero or less gives an empty text, though the seed has been drawn from the engine
    // by then.
    for (std::int32_t i = 0; i < length; ++i)
        text += kRandomAlphabet[pick(random)];
    return text;
}

void GameUtils::SetLayerRecursively(engine::GameObject* root, std::int32_t layer) {
    if (!root)
        return;
    auto visit = [layer](engine::GameObject& object) { object.SetLayer(layer); };
    WalkHierarchy(*root, visit);
}

void GameUtils::SetActiveRecursively(engine::GameObject* root, bool active) {
    if (!root)
        return;
    // The whole tree is collected before anything is switched, so code that reacts to the switch
    // cannot disturb the walk. Handles let an object that is gone by its turn be skipped.
    std::vector<engine::Handle<engine::GameObject>> all;
    auto collect = [&all](engine::GameObject& object) { all.emplace_back(&object); };
    WalkHierarchy(*root, collect);
    for (auto& object : all)
        if (object)
            object->SetActive(active);
}

void GameUtils::SetSortingRecursively(const std::string& sortingLayerName, std::int32_t sortingOrder,
                                      engine::GameObject* root) {
    if (!root)
        return;
    auto visit = [&](engine::GameObject& object) {
        if (auto* renderer = object.GetComponent<engine::Renderer>()) {
            // Caught per object, so one refusal does not stop the walk. If the layer name is
            // refused, that renderer's order is left unset too.
            try {
                renderer->SetSortingLayerName(sortingLayerName);
                renderer->SetSortingOrder(sortingOrder);
            } catch (const std::exception&) {
                // A renderer that refuses the values is skipped.
            }
        }
    };
    WalkHierarchy(*root, visit);
}

void GameUtils::DestroyChildren(engine::Transform& parent) {
    // Collected first because indices could shift if children left the parent during the loop; the
    // handles skip a child that no longer exists.
    std::vector<engine::Handle<engine::GameObject>> children;
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        children.emplace_back(&parent.GetChild(i).gameObject());
    for (auto& child : children)
        if (engine::GameObject* alive = child.Get())
            alive->engine().Destroy(*alive);
}

engine::Component* GameUtils::AddCopy(const engine::Component& source, engine::GameObject& destination) {
    // The clone is attached before CopyComponent casts it to the wanted type, so the cast does not
    // decide whether it is added.
    return &destination.AddComponent(source.CloneComponent());
}

// Reads the whole vector, replaces one axis and writes it back in the same space, local or world,
// so the other two axes keep their values. The Y and Z versions work alike.
void GameUtils::SetPositionX(engine::Transform& transform, float value, bool local) {
    engine::Vector3 p = local ? transform.localPosition() : transform.position();
    p.x = value;
    SetPosition(transform, p, local);
}

void GameUtils::SetPositionY(engine::Transform& transform, float value, bool local) {
    engine::Vector3 p = local ? transform.localPosition() : transform.position();
    p.y = value;
    SetPosition(transform, p, local);
}

void GameUtils::SetPositionZ(engine::Transform& transform, float value, bool local) {
    engine::Vector3 p = local ? transform.localPosition() : transform.position();
    p.z = value;
    SetPosition(transform, p, local);
}

void GameUtils::SetPosition(engine::Transform& transform, const engine::Vector3& position, bool local) {
    if (local)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}

float GameUtils::AspectLerp(const engine::Vector2& screenSize, const engine::Vector2& range) {
    // The constants are 4/3 and 16/9 - 4/3, so a 4:3 screen gives range.x and a 16:9 screen
    // range.y. Other ratios are not clamped: with a range of 5 to 7, a 2:1 screen gives 8.
    return (screenSize.x / screenSize.y - 1.3333334f) * (range.y - range.x) / 0.44444445f + range.x;
}

void GameUtils::FitOrthographicSize(engine::Camera& camera, std::int32_t a, std::int32_t b, float c) {
    // Half of b, scaled by c / a and divided by 100: a = 1080, b = 1920 and c = 1080 give 9.6. The
    // casts keep the arithmetic in floats, so an odd b keeps its half.
    camera.SetOrthographicSize(c / static_cast<float>(a) * (static_cast<float>(b) * 0.5f) / 100.0f);
}

void GameUtils::SetOrthographicSizeFromPixels(engine::Camera& camera, std::int32_t, std::int32_t, float d) {
    // The factor is one half divided by 100, so 1080 gives 5.4.
    camera.SetOrthographicSize(d * 0.005f);
}

std::string GameUtils::RemoveWhitespace(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        // DecodeAt also sets the length of the character in bytes; copying and advancing by it
        // keeps multi-byte characters whole.
        const char32_t code = engine::TextUtils::DecodeAt(text, at, length);
        if (!engine::TextUtils::IsWhiteSpace(code))
            kept.append(text.substr(at, length));
        at += length;
    }
    return kept;
}

std::vector<std::string> GameUtils::SplitNoEmpty(std::string_view text, std::string_view separator) {
    return engine::TextUtils::SplitDropEmpty(text, separator);
}

std::vector<engine::KeyCode> GameUtils::TextToKeyCodes(std::string_view text) {
    std::vector<engine::KeyCode> keys;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        // Called only for the character's length; the key is looked up from the upper-cased text,
        // so "a" and "A" give the same key.
        engine::TextUtils::DecodeAt(text, at, length);
        keys.push_back(engine::ParseKeyCode(engine::TextUtils::ToUpperInvariant(text.substr(at, length))));
        at += length;
    }
    return keys;
}

engine::Color GameUtils::ColorFromRgb255(std::int32_t r, std::int32_t g, std::int32_t b) {
    // Dividing by 255 maps 0 to 0, 51 to 0.2 and 255 to 1. Values outside that range are not
    // clamped here, and alpha is fully opaque.
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
}

void GameUtils::MeasureRunTime(const std::function<void()>& action) {
    const engine::WallClock& clock = engine::Engine::Require().Clock();
    const auto begin = clock.UtcNow();
    action();
    // The float duration counts in seconds whatever the clock's own unit. An action that throws
    // leaves before this point, so nothing is logged for it.
    const std::chrono::duration<float> elapsed = clock.UtcNow() - begin;
    engine::Log::Info(kRunTimeLabel + engine::Invariant::ToText(elapsed.count()));
}

} // namespace core
