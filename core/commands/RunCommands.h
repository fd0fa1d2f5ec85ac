#pragma once
// The run commands: ActionDelayCommand runs its action on the first execution and reports done
// once its delay (scaled seconds) has run out; WaitUntilCommand is done when its predicate holds.
// CommandHelper is the game's command runner. InspectorFieldAttribute is editor data only;
// NumericTypeHelper tells numeric values and types. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "core/commands/ABaseCommand.h"
#include "core/commands/HelperExecutionRunner.h"
#include "engine/core/Boxed.h"

namespace HyperUtils::Command {

class ActionDelayCommand final : public Selvane::ABaseCommand {
public:
    explicit ActionDelayCommand(std::function<void()> action, float delay = 0.0f)
        : m_action(std::move(action)), m_delay(delay) {}
    bool Execute() override;

private:
    std::function<void()> m_action;
    float m_delay;
    bool m_hasRun = false;
};

class WaitUntilCommand final : public Selvane::ABaseCommand {
public:
    explicit WaitUntilCommand(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool Execute() override { return m_predicate(); }

private:
    std::function<bool()> m_predicate;
};

class CommandHelper final : public engine::ComponentOf<CommandHelper, Selvane::HelperExecutionRunner> {};

enum class ComparisonType : std::int32_t {
    Equals = 1,
    NotEqual = 2,
    GreaterThan = 3,
    SmallerThan = 4,
    SmallerOrEqual = 5,
    GreaterOrEqual = 6,
};

enum class DisablingType : std::int32_t {
    ReadOnly = 2,
    DontDraw = 3,
};

struct InspectorFieldAttribute {
    InspectorFieldAttribute(std::string comparedPropertyName, engine::Boxed comparedValue,
                            ComparisonType comparison = ComparisonType::Equals,
                            DisablingType disabling = DisablingType::DontDraw)
        : ComparedPropertyName(std::move(comparedPropertyName)), ComparedValue(std::move(comparedValue)),
          Comparison(comparison), Disabling(disabling) {}
    std::string ComparedPropertyName;
    engine::Boxed ComparedValue;
    ComparisonType Comparison;
    DisablingType Disabling;
};

struct NumericTypeHelper {
    // Integers of every width, float, double and long double (the decimal stand-in); enumerations
    // count by their integer underlying type. Not bool, characters or texts.
    template <class T> static constexpr bool IsNumeric() {
        if constexpr (std::is_enum_v<T>)
            return IsNumeric<std::underlying_type_t<T>>();
        else
            return std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                   !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                   !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;
    }
    // The boxed value's own type, or for an enumeration registered as travelling boxed
    // (engine::RegisterBoxedEnum, ENGINE_ENUM_NAMES) its integer type; an empty box is not numeric.
    static bool IsNumeric(const engine::Boxed& value);
};

} // namespace HyperUtils::Command
