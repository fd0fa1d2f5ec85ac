// The realtime-database stand-in's readers: a path text splits into checked segments or raises
// PlatformError, and joins back to itself; a node's JSON text is refused with PlatformError or
// stored, and what is read back converts to a snapshot (raw JSON, a map or "invalid cast") and
// stores and reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/storage/PrivateFile.h"

namespace {

using platform::PlatformError;

platform::RealtimeDatabase& Database() {
    static const auto database =
        std::make_unique<platform::RealtimeDatabase>("https://fuzz.stand-in.local", fuzz::ScratchFolder());
    return *database;
}

void PathText(std::string_view text) {
    try {
        const auto segments = platform::DatabasePath::Split(text);
        fuzz::Check(platform::DatabasePath::Join(segments) == text, "a path joins back to its text");
    } catch (const PlatformError&) {
    }
}

void NodeJson(std::string_view text) {
    auto& database = Database();
    const std::vector<std::string> node = {"fuzz", "node"};
    try {
        const auto value = platform::PrivateFile::ParseBounded(
            text, "The JSON value", platform::RealtimeDatabase::kMaxValueBytes,
            static_cast<int>(platform::DatabasePath::kMaxDepth));
        database.Write(node, value);
    } catch (const PlatformError&) {
        database.Write(node, std::nullopt);
        return;
    }
    const auto stored = database.Read(node);
    const platform::DataSnapshot snapshot("node", stored);
    fuzz::Check(snapshot.GetRawJsonValue().has_value() == stored.has_value(),
                "a stored node has its raw JSON");
    try {
        snapshot.GetValueMap();
    } catch (const PlatformError&) {
        fuzz::Check(stored && !stored->is_object(), "only a node that is not an object is an invalid cast");
    }
    if (stored) {
        database.Write(node, stored);
        fuzz::Check(database.Read(node) == stored, "a node read stores and reads back unchanged");
    }
    database.Write(node, std::nullopt);
    fuzz::Check(!database.Read(node).has_value(), "a removed node reads as nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0)
        PathText(text);
    else
        NodeJson(text);
    return 0;
}
