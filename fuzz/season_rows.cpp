// The backend's reading of a player's journal for the season rows: any record body gives an
// amount or none, never an error, and an amount is whole, not negative and reads back from its
// digits; a journal of records from the input's lines gives the player's row the saturated sum
// of the amounts accepted, counted once however often the journal is read, and no other row.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendStore.h"
#include "backend/SeasonBoardWriter.h"
#include "engine/loop/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "net/BackendProtocol.h"
#include "net/LeaderboardRowKey.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

struct World {
    engine::Engine engine;
    std::unique_ptr<platform::RealtimeDatabase> logs;
    std::unique_ptr<platform::RealtimeDatabase> board;
    std::unique_ptr<backend::BackendStore> store;
    int round = 0;
    World() {
        logs = std::make_unique<platform::RealtimeDatabase>("https://log.fuzz.local", fuzz::ScratchFolder());
        board = std::make_unique<platform::RealtimeDatabase>("https://main.fuzz.local", fuzz::ScratchFolder());
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void CheckAmount(std::string_view body, std::string_view separator) {
    const auto amount = backend::SeasonBoardWriter::TicketAmount(body, separator);
    if (!amount)
        return;
    fuzz::Check(*amount >= 0, "an amount is not negative");
    fuzz::Check(backend::SeasonBoardWriter::TicketAmount("add_ticket" + std::string(separator) + std::to_string(*amount),
                                                         separator) == amount,
                "an amount reads back from its digits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const std::string_view text = fuzz::Text(data, size);
    CheckAmount(text, " ");
    CheckAmount(text, "|");

    // One journal of the input's lines, read by a writer with a fresh ledger.
    World& world = TheWorld();
    const std::string user = "u" + std::to_string(++world.round);
    world.store =
        std::make_unique<backend::BackendStore>(fuzz::ScratchFolder() / (user + ".sqlite"), "fuzz session key");
    world.store->SaveSession({"api", "jwt", user, kNow + 60});
    const net::BackendProtocol protocol = net::BackendProtocol::Shared();
    nlohmann::json journal = nlohmann::json::object();
    std::int64_t expected = 0;
    std::size_t start = 0;
    for (int key = 1; start <= text.size() && key <= 64; ++key) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        start = end + 1;
        if (line.find('\0') == std::string::npos) {
            journal[std::to_string(key)] = line;
            if (const auto amount = backend::SeasonBoardWriter::TicketAmount(line, protocol.logSeparator))
                if (__builtin_add_overflow(expected, *amount, &expected))
                    expected = INT64_MAX;
        }
    }
    try {
        world.logs->ServiceWrite(platform::DatabasePath::Split(protocol.LogPath(user)), journal);
    } catch (const std::exception&) {
        return 0; // a line the database takes for no text (not UTF-8)
    }
    backend::SeasonBoardOptions options;
    options.logDatabase = world.logs.get();
    options.boardDatabase = world.board.get();
    options.seasonId = [] { return std::string("season_fuzz"); };
    options.signedIn = [user] { return platform::AuthUser{user, "", "Fuzz", false}; };
    backend::SeasonBoardWriter writer(options, *world.store, protocol, [] { return kNow; }, nullptr);
    fuzz::Check(writer.Collect() && writer.Collect(), "a signed-in player with a session is collected");
    const auto row = world.board->Read({"season_fuzz", net::LeaderboardRowKey::Make("Fuzz", user)});
    if (expected == 0 && !row)
        return 0;
    fuzz::Check(row && row->is_number_integer() && row->get<std::int64_t>() == expected,
                "the row is the sum of the accepted amounts, counted once");
    world.board->ServiceWrite({"season_fuzz"}, std::nullopt);
    return 0;
}
