// The season-board row key: every player name gives a key the database takes, with the owner's
// id read back from it.

#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextUtils.h"
#include "net/LeaderboardRowKey.h"
#include "platform/PlatformError.h"
#include "platform/database/DatabasePath.h"

namespace {

TEST(LeaderboardRowKey, EveryNameKeysARowTheDatabaseTakes) {
    const std::string longName(2000, 'n');
    const struct {
        std::string name;
        std::string shownPrefix; // the key up to the "@" before the id
    } cases[] = {
        {"Ann", "Ann"},
        {"Ren\xc3\xa9", "Ren\xc3\xa9"}, // UTF-8 "é" is kept
        {"Ren\xe9", "Ren_"},            // Latin-1 "é" is not UTF-8
        {"a\x80\xc0\xafz", "a___z"},    // a lone continuation byte and an overlong form
        {"x.y#z$[]/@w\x01", "x_y_z_____w_"},
        {longName, std::string(768 - std::string("@uid-7@p").size(), 'n')},
    };
    for (const auto& [name, shownPrefix] : cases) {
        SCOPED_TRACE(name.substr(0, 20));
        const std::string key = net::LeaderboardRowKey::Make(name, "uid-7");
        EXPECT_NO_THROW(platform::DatabasePath::CheckSegment(key));
        EXPECT_EQ(key, shownPrefix + "@uid-7@p");
        EXPECT_TRUE(engine::TextUtils::IsValidUtf8(key));
        EXPECT_EQ(net::LeaderboardRowKey::OwnerId(key), "uid-7");
    }
    // A long name of two-byte characters is cut between characters, never inside one.
    std::string accents;
    for (int i = 0; i < 500; ++i)
        accents += "\xc3\xa9";
    const std::string key = net::LeaderboardRowKey::Make(accents, "uid-7");
    EXPECT_NO_THROW(platform::DatabasePath::CheckSegment(key));
    EXPECT_LE(key.size(), 768u);
    EXPECT_EQ(net::LeaderboardRowKey::OwnerId(key), "uid-7");
}

} // namespace
