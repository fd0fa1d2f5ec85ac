// Which addresses the URL guard lets through for each kind of link (https, mailto or a store
// scheme, never plain http), and that a refusal opens nothing and keeps the address out of the log.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "ui/UrlGuard.h"

namespace {

using ui::LinkKind;
namespace UrlGuard = ui::UrlGuard;

// The verdict depends on scheme and kind together: https passes for Web and Store but not for
// Mail, while mailto passes for Mail alone. Upper-case schemes count as their lower-case forms.
// Malformed web addresses are refused too: a single slash, an empty host, a space or a trailing
// newline.
TEST(UrlGuardTest, SchemesAllowedPerKindOfLink) {
    struct Case {
        const char* url;
        LinkKind kind;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/withdraw", LinkKind::Web, true},
        {"HTTPS://example.com", LinkKind::Web, true},
        {"https://example.com:8080/a?b=c", LinkKind::Web, true},
        // Plain http is refused for every kind, the loopback interface included.
        {"http://example.com", LinkKind::Web, false},
        {"HTTP://example.com:8080/a?b=c", LinkKind::Web, false},
        {"http://127.0.0.1:8899/", LinkKind::Web, false},
        {"http://localhost/", LinkKind::Web, false},
        {"http://example.com", LinkKind::Mail, false},
        {"http://play.google.com/store/apps", LinkKind::Store, false},
        {"https:/example.com", LinkKind::Web, false},
        {"https:///path", LinkKind::Web, false},
        {"javascript:alert(1)", LinkKind::Web, false},
        {"file:///etc/passwd", LinkKind::Web, false},
        {"intent://scan/#Intent;scheme=zxing;end", LinkKind::Web, false},
        {"mailto:a@b.c", LinkKind::Web, false},
        {"example.com", LinkKind::Web, false},
        {"", LinkKind::Web, false},
        {"https://exa mple.com", LinkKind::Web, false},
        {"https://example.com/\n", LinkKind::Web, false},
        {"mailto:support@example.com?subject=Hi", LinkKind::Mail, true},
        {"MAILTO:support@example.com", LinkKind::Mail, true},
        {"mailto:a@b.c", LinkKind::Store, false},
        {"https://example.com", LinkKind::Mail, false},
        {"market://details?id=runner", LinkKind::Store, true},
        {"itms-apps://apps.apple.com/app/id1", LinkKind::Store, true},
        {"https://play.google.com/store/apps", LinkKind::Store, true},
        {"tel:123", LinkKind::Store, false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the printed address tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(UrlGuard::IsAllowed(c.url, c.kind), c.allowed) << c.url;
}

TEST(UrlGuardTest, OpensAllowedAddressesAndLogsRefusalsWithoutTheAddress) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_TRUE(UrlGuard::Open(engine, "https://example.com/a"));
    // Both refused addresses carry "secret-key" before the host, as a marker the log is searched
    // for below; one has an unlisted scheme, the other plain http.
    EXPECT_FALSE(UrlGuard::Open(engine, "ftp://secret-key@example.com/a"));
    EXPECT_FALSE(UrlGuard::Open(engine, "http://secret-key@example.com/a"));
    // Comparing the whole list shows both that the accepted address was opened once, unchanged,
    // and that neither refusal added an entry.
    EXPECT_EQ(engine.System<engine::Application>().OpenedUrls(),
              std::vector<std::string>{"https://example.com/a"});
    // One warning for each of the two refusals; the accepted address must add none, or the count
    // would be 3.
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 2u);
    EXPECT_FALSE(log.Contains("secret-key"));
}

} // namespace
