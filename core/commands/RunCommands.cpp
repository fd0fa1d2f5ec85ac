/*
 * Advances a delayed command by one step per Execute call, and tells whether a boxed value holds a
 * number.
 */
#include "core/commands/RunCommands.h"

#include <typeindex>

#include "engine/loop/Engine.h"

namespace HyperUtils::Command {

bool ActionDelayCommand::Execute() {
    if (!m_hasRun) {
        // Set before the call, so an action that throws or re-enters Execute is not run twice.
        m_hasRun = true;
        m_action();
    }
    if (m_delay <= 0.0f)
        return true;
    // The result is decided before the subtraction: with a delay of 0.03 and frames of 0.02, calls
    // one and two return false and the third returns true.
    m_delay -= engine::Engine::Require().time().deltaTime;
    return false;
}

bool NumericTypeHelper::IsNumeric(const engine::Boxed& value) {
    if (!value.has_value())
        return false;
    // A boxed enumeration counts by its integer type, as its type code would.
    const std::type_index type = engine::BoxedEnumUnderlyingType(value).value_or(value.type());
    // Types are matched exactly, so bool and the character types fail by being absent.
    static const std::type_index numeric[] = {
        typeid(signed char), typeid(unsigned char),      typeid(short), typeid(unsigned short),
        typeid(int),         typeid(unsigned int),       typeid(long),  typeid(unsigned long),
        typeid(long long),   typeid(unsigned long long), typeid(float), typeid(double),
        typeid(long double)};
    for (const auto& candidate : numeric)
        if (candidate == type)
            return true;
    return false;
}

} // namespace HyperUtils::Command
