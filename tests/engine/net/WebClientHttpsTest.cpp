/*
 * Runs a WebClient against local HTTPS servers to check who is trusted on either side, which names
 * a certificate is good for, and where redirects may lead. The certificates are made once and
 * shared by the suite, while each test has its own queue and client. A test registers routes,
 * starts the server, sends a request, and drains the queue until the operation is done before
 * reading its result. Refusals are expected as connection errors.
 */
#include "engine/net/TestHttpServer.h"
#include "engine/net/WebClient.h"

#include "WebTestLoop.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace {

// HTTPS against throwaway certificates generated once for the suite. The server always checks
// its own certificate against the test authority through the client; server-certificate checks
// are never switched off here.
class WebClientHttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { s_certificates.reset(); }

    static const TestCertificates& Certificates() { return *s_certificates; }

    // A client certificate is demanded by giving the server the authority file to check it
    // against. Routes are registered before the start, so the first request already finds them.
    static std::unique_ptr<TestHttpServer> StartServer(bool requireClientCertificate) {
        TestHttpServerTls tls{Certificates().Server().certificate, Certificates().Server().privateKey,
                              requireClientCertificate ? Certificates().CaFile() : std::string()};
        auto server = std::make_unique<TestHttpServer>(tls);
        // The reply repeats the request body, so the expected text also proves that the body
        // arrived.
        server->Server().Post("/secure", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("welcome " + req.body, "text/plain");
        });
        server->Start();
        return server;
    }

    // Drains the queue the client was built with on the calling thread until the operation reports
    // that it is done. The check is an EXPECT because ASSERT macros can only be used in functions
    // returning void; after a timeout the caller still gets the unfinished operation.
    std::shared_ptr<WebRequestOperation> SendAndWait(WebRequest request) {
        auto operation = client->Send(std::move(request));
        EXPECT_TRUE(DrainUntil(queue, [&] { return operation->IsDone(); })) << "no completion";
        return operation;
    }

    inline static std::unique_ptr<TestCertificates> s_certificates;
    MainThreadQueue queue;
    // Declared after the queue it refers to, so it is destroyed first. Held by pointer so that a
    // test can let go of it earlier.
    std::unique_ptr<WebClient> client = std::make_unique<WebClient>(queue);
};

// What the client presents of itself and, below, what it accepts as the server's authority. The
// two vary separately, so a row can break one side while the other stays good.
enum class ClientIdentity { None, Trusted, Untrusted, CertificateWithoutKey, MissingFiles };
enum class ServerTrust { TestAuthority, OtherAuthority, SystemStore };

TEST_F(WebClientHttpsTest, MutualTlsAcceptsOnlyATrustedClientOverATrustedServer) {
    struct Case {
        std::string name;
        bool requireClientCertificate;
        ClientIdentity identity;
        ServerTrust trust;
        WebRequestResult expected;
    };
    const Case cases[] = {
        {"trusted client", true, ClientIdentity::Trusted, ServerTrust::TestAuthority,
         WebRequestResult::Success},
        {"no client certificate", true, ClientIdentity::None, ServerTrust::TestAuthority,
         WebRequestResult::ConnectionError},
        {"client from another authority", true, ClientIdentity::Untrusted, ServerTrust::TestAuthority,
         WebRequestResult::ConnectionError},
        {"certificate without its key", true, ClientIdentity::CertificateWithoutKey,
         ServerTrust::TestAuthority, WebRequestResult::ConnectionError},
        {"certificate files missing", true, ClientIdentity::MissingFiles, ServerTrust::TestAuthority,
         WebRequestResult::ConnectionError},
        {"server from an authority not trusted", true, ClientIdentity::Trusted, ServerTrust::OtherAuthority,
         WebRequestResult::ConnectionError},
        {"server checked against the system store", true, ClientIdentity::Trusted, ServerTrust::SystemStore,
         WebRequestResult::ConnectionError},
        {"no client certificate asked", false, ClientIdentity::None, ServerTrust::TestAuthority,
         WebRequestResult::Success},
        {"untrusted server without client certificates", false, ClientIdentity::None,
         ServerTrust::SystemStore, WebRequestResult::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each row, since the demand for a client certificate is fixed when it is
        // built.
        auto server = StartServer(c.requireClientCertificate);
        WebRequest request;
        request.method = WebRequestMethod::Post;
        request.url = server->Url("/secure");
        request.SetBodyText("player");
        request.timeoutSeconds = 3.0;
        switch (c.identity) {
        case ClientIdentity::None:
            break;
        case ClientIdentity::Trusted:
            request.clientCertificateFile = Certificates().Client().certificate;
            request.clientKeyFile = Certificates().Client().privateKey;
            break;
        case ClientIdentity::Untrusted:
            request.clientCertificateFile = Certificates().OtherClient().certificate;
            request.clientKeyFile = Certificates().OtherClient().privateKey;
            break;
        case ClientIdentity::CertificateWithoutKey:
            // Only the certificate is set; the key path stays at its default, and the request has
            // to fail.
            request.clientCertificateFile = Certificates().Client().certificate;
            break;
        case ClientIdentity::MissingFiles:
            // Unlike None, both paths are given here, but with a suffix that leads away from the
            // real files.
            request.clientCertificateFile = Certificates().Client().certificate + ".missing";
            request.clientKeyFile = Certificates().Client().privateKey + ".missing";
            break;
        }
        // SystemStore has no branch: caFile is left at its default, so the test authority is not
        // named and the server's certificate must be refused.
        if (c.trust == ServerTrust::TestAuthority)
            request.caFile = Certificates().CaFile();
        else if (c.trust == ServerTrust::OtherAuthority)
            request.caFile = Certificates().OtherCaFile();

        // The request is passed as a copy, since SendAndWait takes it by value.
        auto operation = SendAndWait(request);
        EXPECT_EQ(operation->Result(), c.expected) << operation->Error();
        if (c.expected == WebRequestResult::Success) {
            EXPECT_EQ(operation->ResponseCode(), 200);
            EXPECT_EQ(operation->Text(), "welcome player");
        } else {
            // A refused connection has no HTTP status and no body, only an error text.
            EXPECT_EQ(operation->ResponseCode(), 0);
            EXPECT_EQ(operation->Text(), "");
            EXPECT_FALSE(operation->Error().empty());
        }
    }
}

TEST_F(WebClientHttpsTest, ServerNameMustMatchTheCertificate) {
    struct Case {
        std::string name;
        CertificateFiles serverCertificate;
        std::string host;
        WebRequestResult expected;
    };
    // The name or address has to be among the certificate's alternative names. One that appears
    // only in the common name is not enough, as the last two rows show for an address and for a
    // host name.
    const Case cases[] = {
        {"address named", Certificates().Server(), "127.0.0.1", WebRequestResult::Success},
        {"host name named", Certificates().Server(), "localhost", WebRequestResult::Success},
        {"address not named", Certificates().MisnamedServer(), "127.0.0.1",
         WebRequestResult::ConnectionError},
        {"address only in the common name", Certificates().CommonNameOnlyServer(true), "127.0.0.1",
         WebRequestResult::ConnectionError},
        {"host name only in the common name", Certificates().CommonNameOnlyServer(false), "localhost",
         WebRequestResult::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server(
            TestHttpServerTls{c.serverCertificate.certificate, c.serverCertificate.privateKey, ""});
        server.Server().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        server.Start();
        WebRequest request;
        // Put together by hand because the host part is what the rows vary, while each form
        // reaches the same local machine.
        request.url = "https://" + c.host + ":" + std::to_string(server.Port()) + "/";
        // The same authority is trusted in each row, so the outcome turns on the host and the
        // certificate served.
        request.caFile = Certificates().CaFile();
        request.timeoutSeconds = 3.0;
        auto operation = SendAndWait(request);
        EXPECT_EQ(operation->Result(), c.expected) << operation->Error();
    }
}

// A redirect may go from http to https but never back: what was sent encrypted, headers and
// body, must not follow in clear. Between hosts the request's own headers stay behind.
TEST_F(WebClientHttpsTest, RedirectsNeverLeaveHttps) {
    TestHttpServer plain;
    // Atomic because the server runs its handlers on other threads than the one that reads the
    // count at the end.
    std::atomic<int> plainEchoes{0};
    auto secure = std::make_unique<TestHttpServer>(
        TestHttpServerTls{Certificates().Server().certificate, Certificates().Server().privateKey, ""});
    // Replies with method, token and body, so one string shows what survived a redirect:
    // "POST||player" means the method and body were kept and the header was dropped.
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.get_header_value("X-Token") + "|" + req.body, "text/plain");
    };
    // The target is a function called for each request and not a fixed string, so routes can be
    // registered before the servers start and still ask for the other server's URL later.
    const auto redirectTo = [](std::function<std::string()> target, int status) {
        return [target = std::move(target), status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_header("Location", target());
        };
    };
    plain.Server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        ++plainEchoes;
        echo(req, res);
    });
    plain.Server().Post("/up", redirectTo([&] { return secure->Url("/echo"); }, 307));
    secure->Server().Post("/echo", echo);
    // Status 307 repeats the method and body at the new place, while 303 turns the request into a
    // GET without the body. Both must be stopped when they lead to plain http.
    secure->Server().Post("/down", redirectTo([&] { return plain.Url("/echo"); }, 307));
    secure->Server().Post("/down-get", redirectTo([&] { return plain.Url("/echo"); }, 303));
    // A relative location stays on the same scheme, host and port, so the token may go along.
    secure->Server().Post("/here", redirectTo([] { return std::string("/echo"); }, 307));
    // The same server and port under another host name. The certificate names localhost too, so
    // the connection succeeds and only the header is held back.
    secure->Server().Post(
        "/elsewhere",
        redirectTo([&] { return "https://localhost:" + std::to_string(secure->Port()) + "/echo"; }, 307));
    plain.Start();
    secure->Start();

    struct Case {
        std::string name;
        std::string url;
        WebRequestResult result;
        std::string text;
    };
    // Built after both servers have started, as the URLs are fixed here. The last row shows that a
    // step up to https on another port also leaves the token behind.
    const Case cases[] = {
        {"https to http", secure->Url("/down"), WebRequestResult::ConnectionError, ""},
        {"https to http as a GET", secure->Url("/down-get"), WebRequestResult::ConnectionError, ""},
        {"https to https on the same host", secure->Url("/here"), WebRequestResult::Success,
         "POST|secret|player"},
        {"https to https on another host", secure->Url("/elsewhere"), WebRequestResult::Success,
         "POST||player"},
        {"http up to https on another port", plain.Url("/up"), WebRequestResult::Success, "POST||player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest request;
        request.method = WebRequestMethod::Post;
        request.url = c.url;
        request.caFile = Certificates().CaFile();
        request.timeoutSeconds = 3.0;
        request.SetHeader("X-Token", "secret");
        request.SetBodyText("player");
        auto operation = SendAndWait(request);
        EXPECT_EQ(operation->Result(), c.result) << operation->Error();
        EXPECT_EQ(operation->Text(), c.text);
        if (c.result == WebRequestResult::ConnectionError) {
            EXPECT_EQ(operation->ResponseCode(), 0);
            // A connection error alone could have other causes; the text shows that the redirect
            // itself was refused.
            EXPECT_NE(operation->Error().find("leave https"), std::string::npos) << operation->Error();
        }
    }
    // The row that starts on plain http uses "/up" and not "/echo", so it does not add to this
    // count.
    EXPECT_EQ(plainEchoes.load(), 0) << "a request reached plain http after https";
    // Locals are destroyed before the fixture's members, so without this the client would outlive
    // both servers.
    client.reset();
    // Stopped while the plain server, which its redirect handlers refer to, still exists.
    secure->Stop();
}

// Unusable files are reported by the constructor, before any start, so a test cannot go on with a
// server that has no certificate.
TEST(TestHttpServer, RefusesUnusableCertificates) {
    TestHttpServerTls tls{"missing-cert.pem", "missing-key.pem", ""};
    EXPECT_THROW(TestHttpServer{tls}, std::runtime_error);
}

} // namespace
} // namespace engine
