// The JSON utility: any text either parses or raises JsonError, whose text quotes nothing of the
// input; it reads as the JSON library's own reader reads it (the same tree, or the same error),
// by both of the reader's ways; a text holding a NUL byte never parses; a parsed tree dumps to a
// text that parses back to the same tree.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonUtility.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/LibraryJsonReading.h"

namespace {

// The tree's text, or the error's.
struct Outcome {
    std::optional<std::string> dumped;
    std::string error;
};

template <typename Read> Outcome ReadWith(Read read) {
    Outcome outcome;
    try {
        outcome.dumped = engine::JsonUtility::Dump(read());
    } catch (const engine::JsonError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const std::string_view text = fuzz::Text(data, size);
    const Outcome parsed = ReadWith([&] { return engine::JsonUtility::Parse(text); });
    const Outcome ownPass = ReadWith([&] { return engine::JsonReader(text).ReadItself(); });
    fuzz::Check(parsed.dumped == ownPass.dumped && parsed.error == ownPass.error,
                "both ways of reading read alike");
    const testing_support::LibraryJsonReading library = testing_support::ReadWithTheLibrary(text);
    if (library.tooDeep) {
        fuzz::Check(!parsed.dumped.has_value(), "nesting past the limit is refused");
    } else {
        fuzz::Check(parsed.dumped == library.dumped && (parsed.dumped || parsed.error == library.error),
                    "reads as the library's reader reads");
    }
    if (!parsed.dumped) {
        fuzz::CheckQuotesNothing(parsed.error, text);
        return 0;
    }
    // The text is every byte given: one that holds a NUL byte is never JSON.
    fuzz::Check(text.find('\0') == std::string_view::npos, "a text with a NUL byte is refused");
    const Outcome again = ReadWith([&] { return engine::JsonUtility::Parse(*parsed.dumped); });
    fuzz::Check(again.dumped.has_value(), "a dumped tree parses back");
    fuzz::Check(again.dumped == parsed.dumped, "a dumped tree parses back to the same text");
    return 0;
}
