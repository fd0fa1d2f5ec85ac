#pragma once
// RemoteImageLoader: the stand-in of the remote picture loader. Load turns an address into a
// displayable picture (the sprite id "remote:" + the address) on a later frame, or into none when
// the picture is missing and the caller asked for that; tests script outcomes per operation
// "LoadImage" (a Null outcome is a missing picture, a Fault a download error). It only accepts
// http and https addresses; anything else faults the request without touching the network. It
// records the calls it got, never their addresses. An engine system; main thread only.

#include <memory>
#include <string>

#include "engine/loop/EngineSystem.h"
#include "platform/async/Operation.h"

namespace platform {

enum class TextureFormat : std::uint8_t { ARGB32, RGBA32, RGB24 };

class RemoteImageLoader final : public engine::EngineSystem {
public:
    static constexpr const char* kSpritePrefix = "remote:";

    // The request ends with the picture's sprite id, or none when `missingAsNone` and the picture
    // is missing (a missing picture faults the request otherwise).
    PendingPtr<std::string> Load(const std::string& url, TextureFormat format, bool missingAsNone);

    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }

private:
    std::shared_ptr<int> m_self = std::make_shared<int>(0);
    Script m_script;
    CallLog m_calls;
};

} // namespace platform
