// The stand-in's HTTPS front door, driven with a bare cpp-httplib client: connections without a
// client certificate (or with one from another authority) are refused at the handshake; a
// request without a session, with a body not signed by its session, or larger than the bound
// is refused with its status; an expired session is refused.

#include <gtest/gtest.h>

#include <httplib.h>

#include <string>

#include "engine/json/JsonUtility.h"
#include "net/BackendModels.h"
#include "net/SecureEnvelope.h"
#include "tests/backend/BackendTestKit.h"

namespace {

// Runs the backend's HTTPS server on loopback and talks to it through cpp-httplib. Certificates,
// settings and the token minter come from one folder shared by the suite, while each test has its
// own running backend and SQLite file. Client() sets up the TLS side, and SignIn() trades a minted
// token for session tokens. The signature test seals its bodies with those tokens and finally
// moves the backend's clock past the session's end.
class BackendServerTest : public ::testing::Test {
protected:
    // Has to run before any fixture is constructed, because the constructor dereferences s_folder.
    static void SetUpTestSuite() { s_folder = new backend_test::BackendFolder(); }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    BackendServerTest() : backend(*s_folder, backend_test::TestFileName(".sqlite")) {}

    std::unique_ptr<httplib::SSLClient> Client(bool withCertificate) {
        auto client = withCertificate
                          ? std::make_unique<httplib::SSLClient>(
                                "127.0.0.1", backend.server->Port(),
                                s_folder->File("settings/backend_client.pem").string(),
                                s_folder->File("settings/backend_client_key.pem").string())
                          : std::make_unique<httplib::SSLClient>("127.0.0.1", backend.server->Port());
        client->set_ca_cert_path(s_folder->File("settings/backend_ca.pem").string().c_str());
        // Both kinds of client verify the server against the test authority, so the two differ
        // only in whether they present a certificate of their own.
        client->enable_server_certificate_verification(true);
        client->set_connection_timeout(2);
        client->set_read_timeout(2);
        return client;
    }

    // Signs in through the raw client and returns the reply's tokens.
    net::SecureAuthUserResponse SignIn(httplib::SSLClient& client) {
        backend_test::TokenMinter::Claims claims;
        claims.userId = "user-1";
        // Times are taken from the backend's clock, which Advance() moves, so the token is valid
        // by the clock that judges it.
        claims.issuedAt = backend.NowSeconds() - 10;
        claims.expires = backend.NowSeconds() + 3600;
        const auto& keys = s_folder->settings;
        // No session exists yet, so the request is sealed with the fixed sign-in keys from the
        // settings; the reply is opened with a separate pair.
        const std::string body = net::SealRequest(
            engine::JsonUtility::ToJson(net::SecureAuthUserRequest{"user-1", s_folder->minter.Mint(claims)}),
            keys.authRequestJwtKey, keys.authRequestAesKey, "JWT");
        auto reply = client.Post("/v1/auth/user", body, "text/plain");
        EXPECT_TRUE(reply);
        // EXPECT_TRUE does not stop the function, and ASSERT_ cannot be used in one that returns a
        // value, so this return keeps a missing reply from being dereferenced.
        if (!reply)
            return {};
        EXPECT_EQ(reply->status, 200);
        return engine::JsonUtility::FromJson<net::SecureAuthUserResponse>(
            net::OpenReply(reply->body, keys.authReplyAesKey, keys.authReplyJwtKey, 0));
    }

    static backend_test::BackendFolder* s_folder;
    backend_test::RunningBackend backend;
};

backend_test::BackendFolder* BackendServerTest::s_folder = nullptr;

TEST_F(BackendServerTest, HandshakeNeedsAClientCertificate) {
    auto bare = Client(false);
    // A false result means that no HTTP reply arrived at all. The 401 below is a real reply: the
    // handshake succeeded and only the session is missing.
    EXPECT_FALSE(bare->Post("/v1/stats", "x", "text/plain"));
    auto trusted = Client(true);
    auto reply = trusted->Post("/v1/stats", "x", "text/plain");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 401);
}

TEST_F(BackendServerTest, TheConnectivityCheckAnswersSignedClientsWithA200) {
    EXPECT_FALSE(Client(false)->Head("/v1/connectivity")) << "no handshake without a client certificate";
    auto reply = Client(true)->Head("/v1/connectivity");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_TRUE(reply->body.empty());
}

TEST_F(BackendServerTest, RequestsNeedTheirSessionsSignature) {
    auto client = Client(true);
    const auto auth = SignIn(*client);
    // The key for the bodies is derived from the API token, while jwt_token signs them; a request
    // needs both to match its session.
    const std::string aesKey = net::TokenBodyKey(auth.api_token, "rk-");
    const httplib::Headers headers = {{"X-Api-Token", auth.api_token}};
    auto good = client->Post("/v1/stats", headers, net::SealRequest("{}", auth.jwt_token, aesKey, "JWT"),
                             "text/plain");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 200);
    // Nothing in the request names the user, so the id in the reply comes from the session.
    EXPECT_NE(net::OpenReply(good->body, aesKey, auth.jwt_token, 0).find("\"user_id\":\"user-1\""),
              std::string::npos);

    // A known API token with the wrong signing key is refused, and so is an unknown token with a
    // properly sealed body.
    auto forged = client->Post("/v1/stats", headers, net::SealRequest("{}", "guessed key", aesKey, "JWT"),
                               "text/plain");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 401);
    auto unknown = client->Post("/v1/stats", httplib::Headers{{"X-Api-Token", "rk-unknown"}},
                                net::SealRequest("{}", auth.jwt_token, aesKey, "JWT"), "text/plain");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 401);
    // Gets 400 and not 401: the session and signature are accepted, and the jar type is what is
    // refused.
    auto bad =
        client->Post("/v1/jar/get", headers,
                     net::SealRequest("{\"jar_type\":7}", auth.jwt_token, aesKey, "JWT"), "text/plain");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // One byte over the bound. The body is not a sealed envelope either, yet the answer is 413, so
    // the size is judged before the signature.
    auto large =
        client->Post("/v1/stats", headers, std::string(net::MaxEnvelopeBytes + 1, 'A'), "text/plain");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 413);

    // Stays last, because it ends the session the requests above rely on. The same kind of request
    // that got 200 now gets 401.
    backend.Advance(s_folder->settings.sessionSeconds + 1);
    auto expired = client->Post("/v1/stats", headers, net::SealRequest("{}", auth.jwt_token, aesKey, "JWT"),
                                "text/plain");
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);
}

} // namespace
