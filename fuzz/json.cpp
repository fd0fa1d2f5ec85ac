// The JSON utility: any text either parses or raises JsonError, whose text quotes nothing of the
// input; a text holding a NUL byte never parses; a parsed tree dumps to a text that parses back to
// the same tree.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/JsonUtility.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    engine::Json tree;
    try {
        tree = engine::JsonUtility::Parse(fuzz::Text(data, size));
    } catch (const engine::JsonError& error) {
        fuzz::CheckQuotesNothing(error.what(), fuzz::Text(data, size));
        return 0;
    }
    // The text is every byte given: one that holds a NUL byte is never JSON.
    fuzz::Check(fuzz::Text(data, size).find('\0') == std::string_view::npos,
                "a text with a NUL byte is refused");
    const std::string dumped = engine::JsonUtility::Dump(tree);
    try {
        fuzz::Check(engine::JsonUtility::Dump(engine::JsonUtility::Parse(dumped)) == dumped,
                    "a dumped tree parses back to the same text");
    } catch (const engine::JsonError&) {
        fuzz::Fail("a dumped tree parses back");
    }
    return 0;
}
