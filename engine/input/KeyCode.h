#pragma once
// KeyCode: the keyboard key identifiers the engine knows, and their names both ways.
// Values only; safe from any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    LeftControl = 306,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
};

// The declared name ("A", "Space", "Alpha1"); empty for a value that names no key.
std::string_view KeyCodeName(KeyCode key);
// The key with exactly this name (case-sensitive), or nothing.
std::optional<KeyCode> TryParseKeyCode(std::string_view name);
// As TryParseKeyCode; a name of no key raises std::invalid_argument naming it.
KeyCode ParseKeyCode(std::string_view name);

} // namespace engine
