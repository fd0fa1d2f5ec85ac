#pragma once
// GameUtils: small stateless helpers used all over the game: the abbreviated money text, calls
// delayed to the end of the frame, by frames or by scaled seconds (routines to start on a
// component; they stop silently with it), shuffling and randomness from a fresh generator per
// call (seeded from the current engine's random source, so a seeded run repeats), hierarchy,
// position, camera and text helpers. Main thread for everything that touches objects or draws
// randomness; the other pure functions are safe from any thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/serialization/BinarySerializer.h"
#include "engine/core/Color.h"
#include "engine/core/Members.h"
#include "engine/core/TypeName.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class Component;
} // namespace engine

namespace core {

class GameUtils {
public:
    GameUtils() = delete;

    // Below 100 000 plain; below 100 000 000 in thousands; below 1e11 (as float) in millions;
    // else (also NaN) in billions. Negative values stay plain.
    static std::string AbbreviateNumber(float value);

    static engine::Routine CallAtEndOfFrame(std::function<void()> method);
    // max(1, frameSkip) end-of-frame points.
    static engine::Routine CallAfterFrames(std::int32_t frameSkip, std::function<void()> method);
    // Scaled game time; 0 still waits for the next frame.
    static engine::Routine CallAfterSeconds(float seconds, std::function<void()> method);
    template <class P>
    static engine::Routine CallAfterSeconds(float seconds, std::function<void(P)> method, P parameter) {
        co_await engine::WaitForSeconds{seconds};
        method(std::move(parameter));
    }

    template <class List> static List& Swap(List& list, std::size_t i, std::size_t j) {
        std::swap(list.at(i), list.at(j));
        return list;
    }
    // Storage a caller keeps for ShuffleInto, so that a list shuffled again and again reuses it.
    struct ShuffleStorage {
        std::vector<std::size_t> order;
        std::vector<bool> drawn;
    };
    // A new list in random order: indices are drawn until each was drawn once.
    template <class T> static std::vector<T> Shuffle(const std::vector<T>& list) {
        ShuffleStorage storage;
        std::vector<T> shuffled;
        ShuffleInto(list, shuffled, storage);
        return shuffled;
    }
    // Shuffle, written over `shuffled` (its old elements go) with the same draws as Shuffle.
    template <class T>
    static void ShuffleInto(const std::vector<T>& list, std::vector<T>& shuffled, ShuffleStorage& storage) {
        std::mt19937 random(FreshSeed());
        std::vector<std::size_t>& order = storage.order;
        order.clear();
        if (!list.empty()) {
            // The drawn set is a flag per index, so a large list costs its draws, not a search of
            // every index drawn so far per draw.
            std::vector<bool>& drawn = storage.drawn;
            drawn.assign(list.size(), false);
            std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
            while (order.size() < list.size()) {
                const std::size_t k = pick(random);
                if (!drawn[k]) {
                    drawn[k] = true;
                    order.push_back(k);
                }
            }
        }
        shuffled.clear();
        shuffled.reserve(list.size());
        for (std::size_t index : order)
            shuffled.push_back(list[index]);
    }
    // One of the declared values (C++ cannot list an enumeration's values: the caller does).
    template <class E> static E RandomEnumValue(std::initializer_list<E> declaredValues) {
        if (declaredValues.size() == 0)
            return E{};
        std::mt19937 random(FreshSeed());
        std::vector<std::pair<std::uint32_t, E>> keyed;
        for (E value : declaredValues)
            keyed.emplace_back(static_cast<std::uint32_t>(random()), value);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return keyed.front().second;
    }
    static std::string RandomString(std::int32_t length);

    static void SetLayerRecursively(engine::GameObject* root, std::int32_t layer);
    static void SetActiveRecursively(engine::GameObject* root, bool active);
    static void SetSortingRecursively(const std::string& sortingLayerName, std::int32_t sortingOrder,
                                      engine::GameObject* root);
    // Deferred destroy of every direct child (a snapshot is taken first); the parent stays.
    static void DestroyChildren(engine::Transform& parent);
    // A copy of the source component (its type's copy) added to the destination, as T or nothing.
    template <class T>
    static T* CopyComponent(const engine::Component& source, engine::GameObject& destination) {
        return dynamic_cast<T*>(AddCopy(source, destination));
    }
    static void SetPositionX(engine::Transform& transform, float value, bool local);
    static void SetPositionY(engine::Transform& transform, float value, bool local);
    static void SetPositionZ(engine::Transform& transform, float value, bool local);
    static void SetPosition(engine::Transform& transform, const engine::Vector3& position, bool local);

    static float AspectLerp(const engine::Vector2& screenSize, const engine::Vector2& range);
    static void FitOrthographicSize(engine::Camera& camera, std::int32_t a, std::int32_t b, float c);
    static void SetOrthographicSizeFromPixels(engine::Camera& camera, std::int32_t a, std::int32_t b,
                                              float d);

    static std::string RemoveWhitespace(std::string_view text);
    static std::vector<std::string> SplitNoEmpty(std::string_view text, std::string_view separator);
    // Each character upper-cased and parsed as a key name; an unknown key raises std::invalid_argument.
    static std::vector<engine::KeyCode> TextToKeyCodes(std::string_view text);
    // The name under which R's member table lists the field, or the property read by the getter,
    // that the pointer designates: MemberName(&Profile::Level) is "Level". A member the table
    // does not list raises std::invalid_argument.
    template <class R, class P> static std::string MemberName(P R::*member) {
        if (const engine::MemberInfo* info = R::Members().FindByPointer(member))
            return info->name;
        throw std::invalid_argument("The member is not a field or property listed by " +
                                    std::string(engine::FullTypeName<R>()));
    }
    static engine::Color ColorFromRgb255(std::int32_t r, std::int32_t g, std::int32_t b);
    // The length of the record in the binary serializer's form.
    template <class T> static std::int64_t SerializedSize(const T& record) {
        return static_cast<std::int64_t>(Selvane::BinarySerializer::ToBytes(record).size());
    }
    // Logs the label and the elapsed wall-clock seconds of the action (engine's clock).
    static void MeasureRunTime(const std::function<void()>& action);

private:
    // The seed of a fresh generator, drawn from the current engine's random source (a clear
    // error when no engine runs).
    static std::uint32_t FreshSeed();
    static engine::Component* AddCopy(const engine::Component& source, engine::GameObject& destination);
};

} // namespace core

namespace Services::Protection::Utils {

struct Extension {
    // The elements twice in a row (element i is input[i mod n]); empty stays empty.
    template <class T> static std::vector<T> AddCopyToArray(const std::vector<T>& items) {
        std::vector<T> doubled;
        doubled.reserve(items.size() * 2);
        doubled.insert(doubled.end(), items.begin(), items.end());
        doubled.insert(doubled.end(), items.begin(), items.end());
        return doubled;
    }
};

} // namespace Services::Protection::Utils
