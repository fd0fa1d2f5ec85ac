#pragma once
// UrlGuard: the one gate through which the UI hands an address to the device's URL opener. An
// address that comes from remote settings, texts or editor values is opened only when its scheme
// suits the kind of link: web links need http or https, mail links mailto, store links https or a
// store application's own scheme. Anything else is refused with a warning that names the kind,
// never the address (it may carry a key). Stateless; main thread only.

#include <string_view>

namespace engine {
class Engine;
}

namespace ui {

enum class LinkKind {
    Web,
    Mail,
    Store,
};

class UrlGuard {
public:
    // Whether the address may be opened as that kind of link (the scheme ignores case).
    static bool IsAllowed(std::string_view url, LinkKind kind = LinkKind::Web);
    // Opens the address through the engine's Application when allowed; returns whether it did.
    static bool Open(engine::Engine& engine, std::string_view url, LinkKind kind = LinkKind::Web);
};

} // namespace ui
