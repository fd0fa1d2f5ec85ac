// The stand-in's connections, driven byte by byte with a raw TLS client: one connection serves
// many requests; idle and slow connections neither hold other clients back nor stay open past
// their deadlines; heads and bodies are bounded however they are framed (431, 413, 400).

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "net/BackendModels.h"
#include "net/SecureEnvelope.h"
#include "tests/backend/BackendTestKit.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Opens a plain TCP connection to the loopback address and does no TLS, so the tests can also use
// it for clients that never start a handshake. A failed connect is recorded as a test failure, but
// the descriptor is still returned, and the caller has to close it.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Five seconds without data ends a read with an error, so a server that never answers makes
    // ReadStatus return 0 instead of hanging the test run.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return fd;
}

// Whether the server closes the connection within `limit` (the socket reads its end).
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
    // The deadline is checked between reads that wait at most 100 ms each, so the answer can come
    // up to about 100 ms after `limit`.
    const auto deadline = Clock::now() + limit;
    char byte = 0;
    while (Clock::now() < deadline) {
        // This replaces the five-second receive timeout set in Connect, and the shorter one stays
        // on the socket afterwards.
        timeval wait{0, 100'000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // The read goes to the socket itself, below TLS. Bytes that arrive, such as a closing
        // alert, are dropped one at a time until the end shows, so no TLS reply can be read from
        // the connection after this. An orderly end reads as 0; an error other than a timeout,
        // such as a reset, counts as closed too.
        const auto read = ::recv(fd, &byte, 1, 0);
        if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return true;
    }
    return false;
}

// A TLS connection with the development client certificate, sending raw bytes.
class RawTlsClient {
public:
    // The constructor connects, loads the client certificate and key, and runs the handshake. A
    // failed handshake is only recorded, so each test asserts Connected() before it relies on the
    // connection.
    RawTlsClient(const backend_test::BackendFolder& folder, int port) : m_fd(Connect(port)) {
        m_context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_use_certificate_file(m_context, folder.File("settings/backend_client.pem").c_str(),
                                     SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(m_context, folder.File("settings/backend_client_key.pem").c_str(),
                                    SSL_FILETYPE_PEM);
        m_ssl = SSL_new(m_context);
        SSL_set_fd(m_ssl, m_fd);
        m_connected = SSL_connect(m_ssl) == 1;
    }
    // SSL_set_fd leaves the descriptor in the caller's ownership, so freeing the session does not
    // close it and the destructor does that last. No TLS shutdown is sent.
    ~RawTlsClient() {
        SSL_free(m_ssl);
        SSL_CTX_free(m_context);
        ::close(m_fd);
    }
    // The object owns a descriptor and two OpenSSL handles, and a copy would release them a second
    // time.
    RawTlsClient(const RawTlsClient&) = delete;
    RawTlsClient& operator=(const RawTlsClient&) = delete;

    bool Connected() const { return m_connected; }
    // Lent to ClosedWithin, which watches the socket beneath the TLS session; the client still
    // closes it.
    int Fd() const { return m_fd; }

    // Returns false once a write fails, which the slow-connection test takes as a sign that the
    // server has ended the connection.
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // SSL_write takes an int length, so long input goes out in pieces of at most 65536
            // bytes: 100000 bytes become 65536 and then 34464.
            const int length = static_cast<int>(std::min<std::size_t>(bytes.size() - sent, 1 << 16));
            const int written = SSL_write(m_ssl, bytes.data() + sent, length);
            if (written <= 0)
                return false;
            sent += static_cast<std::size_t>(written);
        }
        return true;
    }

    // The status of the next reply (its body read by its length), or 0 when the connection ends.
    int ReadStatus() {
        // The buffer is searched before anything is received, because an earlier read may already
        // have brought in this reply's head.
        std::size_t end = std::string::npos;
        while ((end = m_received.find("\r\n\r\n")) == std::string::npos) {
            if (!Receive())
                return 0;
        }
        const std::string head = m_received.substr(0, end);
        // A reply without the header counts as having no body. The name is matched with exactly
        // this spelling, and its 16 characters, space included, are skipped to reach the number.
        std::size_t length = 0;
        if (const auto at = head.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(head.substr(at + 16));
        // The reply ends at the head, plus four bytes for the blank line, plus the body: a head of
        // 100 bytes with a length of 20 needs 124 bytes in the buffer.
        while (m_received.size() < end + 4 + length) {
            if (!Receive())
                return 0;
        }
        // Only this reply is removed; bytes of a following one stay for the next call.
        m_received.erase(0, end + 4 + length);
        // "HTTP/1.1 " takes nine characters, so the three status digits start at index 9.
        return std::stoi(head.substr(9, 3));
    }

private:
    // Appends up to 4096 decrypted bytes to m_received. A close, an error and the receive timeout
    // all give false, and callers do not tell them apart.
    bool Receive() {
        char buffer[4096];
        const int read = SSL_read(m_ssl, buffer, sizeof buffer);
        if (read <= 0)
            return false;
        m_received.append(buffer, static_cast<std::size_t>(read));
        return true;
    }

    int m_fd;
    SSL_CTX* m_context = nullptr;
    SSL* m_ssl = nullptr;
    bool m_connected = false;
    // Decrypted bytes not yet consumed, kept between ReadStatus calls.
    std::string m_received;
};

// The data folder is shared by the whole suite, because making it runs a script and writes keys,
// while each test gets its own server and database. The server refers to the folder, so the folder
// must outlive it: it is deleted only after the last test object is gone.
class BackendTransportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_folder = new backend_test::BackendFolder(); }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    // The database is named after the running test, and RunningBackend removes any old file of
    // that name, so each test starts with an empty store.
    BackendTransportTest() : backend(*s_folder, backend_test::TestFileName(".sqlite")) {}

    // Asked of the current server each time, since Restart replaces the server and may end up on
    // another port.
    int Port() const { return backend.server->Port(); }

    // An ordinary HTTPS client that presents the client certificate and checks the server's
    // certificate against the development CA. Its two-second timeouts turn a stalled server into
    // an empty result.
    std::unique_ptr<httplib::SSLClient> Client() {
        auto client = std::make_unique<httplib::SSLClient>(
            "127.0.0.1", Port(), s_folder->File("settings/backend_client.pem").string(),
            s_folder->File("settings/backend_client_key.pem").string());
        client->set_ca_cert_path(s_folder->File("settings/backend_ca.pem").string().c_str());
        client->enable_server_certificate_verification(true);
        client->set_connection_timeout(2);
        client->set_read_timeout(2);
        return client;
    }

    // A sign-in request body for user-1 with a fresh ID token.
    std::string SignInBody() {
        // The times are taken from the backend's own clock, which starts at a fixed moment, and
        // not from the real one; a token dated by the system clock would not fit it.
        backend_test::TokenMinter::Claims claims;
        claims.userId = "user-1";
        claims.issuedAt = backend.NowSeconds() - 10;
        claims.expires = backend.NowSeconds() + 3600;
        const auto& keys = s_folder->settings;
        // The request is turned into JSON and sealed with the sign-in keys from the same settings
        // the server was started with.
        return net::SealRequest(
            engine::JsonUtility::ToJson(net::SecureAuthUserRequest{"user-1", s_folder->minter.Mint(claims)}),
            keys.authRequestJwtKey, keys.authRequestAesKey, "JWT");
    }

    static backend_test::BackendFolder* s_folder;
    backend_test::RunningBackend backend;
};

backend_test::BackendFolder* BackendTransportTest::s_folder = nullptr;

// A complete request without a body, answered with 200, so it can be repeated to show that a
// connection still works.
constexpr const char* Check = "HEAD /v1/connectivity HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

TEST_F(BackendTransportTest, OneConnectionServesManyRequests) {
    RawTlsClient client(*s_folder, Port());
    ASSERT_TRUE(client.Connected());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(client.Send(Check));
        ASSERT_EQ(client.ReadStatus(), 200) << "request " << i;
    }
    // Fifty good replies alone would not rule out hidden reconnects; the server's own count does.
    EXPECT_EQ(backend.server->AcceptedConnections(), 1u);
}

TEST_F(BackendTransportTest, TheKeepAliveCountIsASetting) {
    // Restart copies the folder's settings into the new server, so the change must come before it.
    // The old values are put back right after, because later tests share the folder, and the
    // running server keeps its limit of three.
    const auto settings = s_folder->settings;
    s_folder->settings.keepAliveRequests = 3;
    backend.Restart();
    s_folder->settings = settings;
    RawTlsClient client(*s_folder, Port());
    ASSERT_TRUE(client.Connected());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(client.Send(Check));
        EXPECT_EQ(client.ReadStatus(), 200);
    }
    EXPECT_TRUE(ClosedWithin(client.Fd(), 1000ms)) << "closed after its third request";
}

TEST_F(BackendTransportTest, IdleConnectionsDoNotHoldOtherClientsBack) {
    std::vector<int> idle;
    for (int i = 0; i < 48; ++i)
        idle.push_back(Connect(Port()));
    // Gives the server time to take up the 48 silent connections before the real client arrives,
    // so that they are truly in its way.
    std::this_thread::sleep_for(100ms);
    const auto start = Clock::now();
    auto reply = Client()->Head("/v1/connectivity");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // The bound covers connecting, the handshake and the reply. A server that waited on the idle
    // connections in turn would exceed it.
    EXPECT_LT(Clock::now() - start, 1s);
    for (const int fd : idle)
        ::close(fd);
}

TEST_F(BackendTransportTest, SlowConnectionsAreClosedAtTheirDeadlineHoweverTheBytesCome) {
    // These limits take effect at the next Restart. They belong to this test's own backend, so
    // they need no restoring.
    backend.transport.handshakeTimeout = 600ms;
    backend.transport.requestTimeout = 600ms;
    backend.transport.idleTimeout = 600ms;
    backend.Restart();
    struct Case {
        const char* name;
        bool handshake;   // the handshake is finished before the slow bytes
        const char* drip; // sent a byte each 100 ms
    };
    // The request drips last far longer than the 600 ms limit: the head is 53 bytes, over five
    // seconds at 100 ms each. A timeout that began anew with each byte would never fire, so
    // closing in time shows that the deadline covers the whole request. The last case promises 40
    // body bytes and sends 10, so it never completes.
    const Case cases[] = {
        {"idle before its handshake", false, ""},
        {"a ClientHello a byte at a time", false, "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\x01\x02\x03"},
        {"idle after its handshake", true, ""},
        {"a request head a byte at a time", true,
         "POST /v1/stats HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: aaaa"},
        {"a body a byte at a time", true, "POST /v1/stats HTTP/1.1\r\nContent-Length: 40\r\n\r\naaaaaaaaaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RawTlsClient> tls;
        int fd = -1;
        if (c.handshake) {
            tls = std::make_unique<RawTlsClient>(*s_folder, Port());
            ASSERT_TRUE(tls->Connected());
            fd = tls->Fd();
        } else {
            fd = Connect(Port());
        }
        // Timing starts after the TLS handshake where there is one, so only the slow part is
        // measured.
        const auto start = Clock::now();
        bool closed = false;
        for (const char* byte = c.drip; *byte && !closed; ++byte) {
            // MSG_NOSIGNAL makes a send on a closed connection return an error instead of raising
            // SIGPIPE, which would end the test process.
            const bool sent = tls ? tls->Send(std::string(1, *byte)) : ::send(fd, byte, 1, MSG_NOSIGNAL) == 1;
            // The wait for a close also sets the pace of the drip, 100 ms a byte, and stops it as
            // soon as the server hangs up.
            closed = !sent || ClosedWithin(fd, 100ms);
        }
        // Waits only for what is left of the 1500 ms: after 400 ms of dripping, 1100 ms remain. An
        // empty drip gets nearly the whole time.
        if (!closed)
            closed = ClosedWithin(
                fd, 1500ms - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
        EXPECT_TRUE(closed);
        EXPECT_LT(Clock::now() - start, 1500ms);
        // A raw descriptor is closed here; one that belongs to a RawTlsClient is closed by its
        // destructor.
        if (!tls)
            ::close(fd);
    }
}

TEST_F(BackendTransportTest, HeadsAndBodiesAreBoundedHoweverTheyAreFramed) {
    // With this unknown token, a request that passes the framing checks is answered 401 by the
    // handler, which shows that its body was let through.
    const std::string token = "X-Api-Token: rk-unknown\r\n";
    std::string manyHeaders;
    for (int i = 0; i < 65; ++i)
        manyHeaders += "X-Header-" + std::to_string(i) + ": v\r\n";
    // Frames one chunk with its size in hexadecimal: chunk(10) gives "a", a line break, ten
    // letters and a line break.
    const auto chunk = [](std::size_t size) {
        std::ostringstream hex;
        hex << std::hex << size;
        return hex.str() + "\r\n" + std::string(size, 'A') + "\r\n";
    };
    struct Case {
        std::string name;
        std::string request;
        int status;
    };
    // The size cases go just past 1 MiB: two chunks of 524288 bytes and one of a single byte make
    // 1048577, the same number the Content-Length case announces. The single large chunk and the
    // announced length send no data at all, so they must be refused from the number alone. The
    // endless head must be refused without its closing blank line.
    const Case cases[] = {
        {"a small chunked body reaches the handler",
         "POST /v1/stats HTTP/1.1\r\n" + token + "Transfer-Encoding: chunked\r\n\r\n" + chunk(10) + chunk(5) +
             "0\r\n\r\n",
         401},
        {"chunks beyond the bound",
         "POST /v1/stats HTTP/1.1\r\n" + token + "Transfer-Encoding: chunked\r\n\r\n" + chunk(1 << 19) +
             chunk(1 << 19) + chunk(1),
         413},
        {"one chunk beyond the bound",
         "POST /v1/stats HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n200000\r\n", 413},
        {"a length beyond the bound", "POST /v1/stats HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", 413},
        {"too many header lines", "POST /v1/stats HTTP/1.1\r\n" + manyHeaders + "\r\n", 431},
        {"a header line too long",
         "POST /v1/stats HTTP/1.1\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n", 431},
        {"a head that never ends", "POST /v1/stats HTTP/1.1\r\nX-Long: " + std::string(40000, 'a'), 431},
        {"chunked trailers beyond the bound",
         "POST /v1/stats HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + manyHeaders + "\r\n", 431},
        {"a length and a chunked coding",
         "POST /v1/stats HTTP/1.1\r\nContent-Length: 5\r\n"
         "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"another transfer coding", "POST /v1/stats HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
        {"two different lengths",
         "POST /v1/stats HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"a folded header line", "POST /v1/stats HTTP/1.1\r\nX-A: b\r\n c\r\nContent-Length: 0\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawTlsClient client(*s_folder, Port());
        ASSERT_TRUE(client.Connected());
        // The result is not checked, because the server may refuse and close while a long request
        // is still being sent. The status is what counts.
        client.Send(c.request);
        EXPECT_EQ(client.ReadStatus(), c.status);
        // The 401 comes from the handler after a well-framed request, so its connection need not
        // end. After a framing refusal the rest of the input cannot be split into requests
        // reliably, so a close is expected.
        if (c.status != 401) {
            EXPECT_TRUE(ClosedWithin(client.Fd(), 1500ms)) << "a refused request ends its connection";
        }
    }
}

TEST_F(BackendTransportTest, AChunkedSignInIsAnsweredLikeOneWithALength) {
    // The sealed body is cut into two chunks at its middle, so the server must join them exactly
    // for the request to be unsealed.
    const std::string body = SignInBody();
    const std::string half = body.substr(0, body.size() / 2);
    const std::string rest = body.substr(body.size() / 2);
    const auto hex = [](std::size_t size) {
        std::ostringstream text;
        text << std::hex << size;
        return text.str();
    };
    RawTlsClient client(*s_folder, Port());
    ASSERT_TRUE(client.Connected());
    // The first chunk size carries an extension and the body ends with a trailer line. Neither may
    // end up in the body.
    client.Send("POST /v1/auth/user HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
                hex(half.size()) + ";note=x\r\n" + half + "\r\n" + hex(rest.size()) + "\r\n" + rest +
                "\r\n0\r\nX-Trailer: t\r\n\r\n");
    EXPECT_EQ(client.ReadStatus(), 200);
    // Any bytes left over from the chunked body or its trailer would be read as the start of this
    // request and spoil it.
    client.Send(Check);
    EXPECT_EQ(client.ReadStatus(), 200) << "the connection stays usable after a chunked body";
}

} // namespace
