/*
 * Serves HTTP/1.0 and 1.1 over TLS with client certificates: one thread accepts connections, and
 * each accepted connection gets its own thread, which passes parsed requests to the configured
 * handler. Bind must come before Start; Stop, which the destructor also calls, wakes and joins the
 * threads. Bytes pass through TlsStream, which waits on the non-blocking socket under a deadline,
 * and then RequestReader, which cuts one request out of them or returns a Refusal. The mutex
 * guards the connection list, the socket numbers in it and the stopping flag.
 */
#include "backend/HttpsListener.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// The most plaintext one TLS record carries, so a single SSL_read can empty a full record.
constexpr std::size_t ReadChunkBytes = 16 * 1024;
// A chunk-size line: the hexadecimal size and any extensions.
constexpr std::size_t MaxChunkLineBytes = 1024;

// The characters HTTP allows in method and header names: visible ASCII without the separators.
// Bytes from 128 up are refused, which is why the comparison is made on the unsigned value.
bool IsTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whether a comma-separated header value holds the token (case-insensitive).
bool HasToken(std::string_view value, std::string_view token) {
    // The token must be given in lower case, because only the items of the value are lowered:
    // "Close, Upgrade" holds "close".
    while (!value.empty()) {
        const auto comma = value.find(',');
        if (Lower(TrimSpace(value.substr(0, comma))) == token)
            return true;
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

// A code not listed still gives a well-formed status line, such as "HTTP/1.1 204 Status".
const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 402:
        return "Payment Required";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 412:
        return "Precondition Failed";
    case 413:
        return "Payload Too Large";
    case 418:
        return "I'm a teapot";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

// Milliseconds left to the deadline, or none once it has passed.
std::optional<int> Remaining(Clock::time_point deadline) {
    // Rounded up, so 0.4 ms left becomes a wait of 1 ms instead of counting as a passed deadline.
    // The cap keeps the value within the int that poll takes; WaitFor simply asks again after a
    // capped wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
        return std::nullopt;
    return static_cast<int>(std::min<std::int64_t>(left, 60'000));
}

// Waits until the socket can be read (or written); false at the deadline or on an error.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = Remaining(deadline);
        if (!left)
            return false;
        pollfd entry{fd, events, 0};
        // A timeout (0) and an interrupted call both go round again with the time left worked out
        // anew. A hang-up or socket error counts as ready too, and the TLS call or recv that
        // follows reports it.
        const int ready = ::poll(&entry, 1, *left);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Why a request was not read in full: the peer left or ran out of time (nothing is answered),
// or the request is refused with a status (answered, then the connection is closed).
struct Refusal {
    int status = 0; // 0: close without an answer
    const char* reason = "";
};

} // namespace

// SSL_CTX_free accepts null, so the holder can exist before the context does and frees it when the
// listener's constructor throws.
struct HttpsListener::TlsContext {
    SSL_CTX* context = nullptr;
    ~TlsContext() { SSL_CTX_free(context); }
};

// Held through a unique_ptr, so its address stays the same while the entry moves between lists and
// Serve keeps a reference to it. The thread must be joined before the entry goes: destroying a
// joinable std::thread ends the program.
struct HttpsListener::Connection {
    int fd = -1; // -1 once closed; guarded by the listener's mutex
    std::atomic<bool> done{false};
    std::thread thread;
};

namespace {

// One connection's TLS session and the bytes read from it but not yet used.
class TlsStream {
public:
    // Both are borrowed: Serve frees the session and closes the socket once the stream is gone.
    TlsStream(SSL* ssl, int fd) : m_ssl(ssl), m_fd(fd) {}

    bool Handshake(Clock::time_point deadline) {
        for (;;) {
            // SSL_get_error also looks at this thread's error queue, so an entry left by an
            // earlier call could make a plain wait look like a failure. Reads and writes clear it
            // for the same reason.
            ERR_clear_error();
            const int result = SSL_accept(m_ssl);
            if (result == 1)
                return true;
            // SSL_accept returns whenever it needs more traffic. All rounds share one deadline, so
            // a slow handshake gains no time by making small steps.
            if (!WaitForSsl(SSL_get_error(m_ssl, result), deadline))
                return false;
        }
    }

    // Reads more bytes into Pending(); false when the peer closed, on an error or at the deadline.
    bool Fill(Clock::time_point deadline) {
        char buffer[ReadChunkBytes];
        for (;;) {
            ERR_clear_error();
            const int result = SSL_read(m_ssl, buffer, static_cast<int>(sizeof buffer));
            if (result > 0) {
                // Appended, not assigned: bytes already waiting may be the first part of the same
                // request.
                m_pending.append(buffer, static_cast<std::size_t>(result));
                return true;
            }
            if (!WaitForSsl(SSL_get_error(m_ssl, result), deadline))
                return false;
        }
    }

    // Waits for the next request's first byte; false when none comes before the deadline.
    bool WaitForRequest(Clock::time_point deadline) {
        // Bytes of the next request may already be in the buffer or decrypted inside OpenSSL. poll
        // sees neither, so waiting on the socket could stall a request that has arrived.
        if (!m_pending.empty() || SSL_pending(m_ssl) > 0)
            return true;
        return Fill(deadline);
    }

    bool WriteAll(std::string_view bytes, Clock::time_point deadline) {
        while (!bytes.empty()) {
            ERR_clear_error();
            // SSL_write takes an int, so at most 1,048,576 bytes are offered at once. It may take
            // fewer, and the loop goes on behind them. After a wait the same start and length are
            // offered again, as OpenSSL expects of a repeated write.
            const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20));
            const int result = SSL_write(m_ssl, bytes.data(), length);
            if (result > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(result));
                continue;
            }
            if (!WaitForSsl(SSL_get_error(m_ssl, result), deadline))
                return false;
        }
        return true;
    }

    // The reader cuts what it uses from the front; what remains belongs to the next request on the
    // connection.
    std::string& Pending() { return m_pending; }

private:
    // A read may have to wait for writing and a write for reading, since TLS exchanges messages of
    // its own. The peer's close and other errors give false without waiting.
    bool WaitForSsl(int error, Clock::time_point deadline) {
        if (error == SSL_ERROR_WANT_READ)
            return WaitFor(m_fd, POLLIN, deadline);
        if (error == SSL_ERROR_WANT_WRITE)
            return WaitFor(m_fd, POLLOUT, deadline);
        return false;
    }

    SSL* m_ssl;
    int m_fd;
    std::string m_pending;
};

// Reads one request from the stream into `request`, within the limits and the deadline.
class RequestReader {
public:
    // The deadline is fixed once for the whole request, so the head, the body and the interim
    // answer share it, and a client sending single bytes does not extend it.
    RequestReader(TlsStream& stream, const HttpsLimits& limits, Clock::time_point deadline)
        : m_stream(stream), m_limits(limits), m_deadline(deadline) {}

    // None when the request was read in full.
    std::optional<Refusal> Read(httplib::Request& request, bool& keepAlive) {
        std::string& pending = m_stream.Pending();
        // Empty lines before a request line are ignored.
        while (pending.starts_with("\r\n"))
            pending.erase(0, 2);
        std::size_t end = std::string::npos;
        // Nothing is parsed until the whole head is there. Empty lines are stripped again after
        // each Fill because they may arrive late; the end found here is therefore past position 0
        // and there is a request line before it.
        while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
            if (pending.size() > m_limits.maxHeadBytes)
                return Refusal{431, "request head too large"};
            if (!m_stream.Fill(m_deadline))
                return Refusal{};
            while (pending.starts_with("\r\n"))
                pending.erase(0, 2);
        }
        // One Fill can bring the end of the head along with bytes beyond the limit, so the size is
        // checked again, with the closing four bytes counted.
        if (end + 4 > m_limits.maxHeadBytes)
            return Refusal{431, "request head too large"};
        // One line end is kept (end + 2), so ParseHead finds "\r\n" after every line, the last
        // included. The stream loses all four bytes (end + 4) and then starts with the body.
        const std::string head = pending.substr(0, end + 2);
        pending.erase(0, end + 4);
        if (auto refused = ParseHead(head, request, keepAlive))
            return refused;
        return ReadBody(request);
    }

private:
    std::optional<Refusal> ParseHead(std::string_view head, httplib::Request& request, bool& keepAlive) {
        const auto lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        head.remove_prefix(lineEnd + 2);
        // The target is what lies between the first and the last space, so "GET /a b HTTP/1.1"
        // gives the target "/a b", which the check for visible characters refuses. "GET /" has one
        // space and is refused at once.
        const auto firstSpace = line.find(' ');
        const auto lastSpace = line.rfind(' ');
        if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
            return Refusal{400, "malformed request line"};
        const std::string_view method = line.substr(0, firstSpace);
        const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
        const std::string_view version = line.substr(lastSpace + 1);
        const auto visible = [](char c) { return c > ' ' && c < 0x7F; };
        if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar) ||
            !target.starts_with('/') || !std::all_of(target.begin(), target.end(), visible))
            return Refusal{400, "malformed request line"};
        if (version != "HTTP/1.1" && version != "HTTP/1.0")
            return Refusal{505, "unsupported HTTP version"};
        // Query parameters are not split out into the request: for "/a?x=1" path is "/a", and a
        // handler has to take the rest from target.
        request.method = std::string(method);
        request.target = std::string(target);
        request.path = std::string(target.substr(0, target.find('?')));
        request.version = std::string(version);

        std::size_t count = 0;
        while (!head.empty()) {
            const auto end = head.find("\r\n");
            const std::string_view field = head.substr(0, end);
            head.remove_prefix(end + 2);
            if (++count > m_limits.maxHeaderCount)
                return Refusal{431, "too many header lines"};
            const auto colon = field.find(':');
            // A line that continues the previous one (a leading space) is refused, as is any
            // control byte: neither may hide a header from whoever reads the request next.
            if (colon == std::string_view::npos || colon == 0 ||
                !std::all_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(colon),
                             IsTokenChar) ||
                std::any_of(field.begin(), field.end(), [](char c) {
                    const auto u = static_cast<unsigned char>(c);
                    return (u < 0x20 && c != '\t') || u == 0x7F;
                }))
                return Refusal{400, "malformed header line"};
            // Headers of the same name are kept side by side, which lets ReadBody notice repeated
            // lengths and codings.
            request.headers.emplace(std::string(field.substr(0, colon)),
                                    std::string(TrimSpace(field.substr(colon + 1))));
        }
        const std::string connection = request.get_header_value("Connection");
        // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes it unless asked
        // to keep it.
        keepAlive =
            version == "HTTP/1.1" ? !HasToken(connection, "close") : HasToken(connection, "keep-alive");
        return std::nullopt;
    }

    std::optional<Refusal> ReadBody(httplib::Request& request) {
        const bool chunked = request.has_header("Transfer-Encoding");
        const std::size_t lengths = request.get_header_value_count("Content-Length");
        // With both headers the body's end could be found in two ways, and bytes one reader takes
        // for the body another would take for the next request.
        if (chunked && lengths > 0)
            return Refusal{400, "both a length and a transfer coding"};
        if (chunked && (request.get_header_value_count("Transfer-Encoding") != 1 ||
                        Lower(TrimSpace(request.get_header_value("Transfer-Encoding"))) != "chunked"))
            return Refusal{501, "unsupported transfer coding"};
        std::size_t length = 0;
        if (lengths > 0) {
            const std::string text = request.get_header_value("Content-Length");
            // Repeated lengths are compared as text, so "5" and "05" conflict although the numbers
            // are equal.
            for (std::size_t i = 1; i < lengths; ++i) {
                if (request.get_header_value("Content-Length", i) != text)
                    return Refusal{400, "conflicting lengths"};
            }
            // At most 18 digits fit well within 64 bits, so stoull cannot throw. A sign or a space
            // is refused here, which stoull would accept.
            if (text.empty() || text.size() > 18 ||
                !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refusal{400, "malformed length"};
            length = static_cast<std::size_t>(std::stoull(text));
            if (length > m_limits.maxBodyBytes)
                return Refusal{413, "body too large"};
        }
        // Such a client holds its body back until it gets this answer. It is sent after the length
        // check, so a body declared too large is refused before it is sent.
        if ((chunked || length > 0) && request.version == "HTTP/1.1" &&
            HasToken(request.get_header_value("Expect"), "100-continue")) {
            if (!m_stream.WriteAll("HTTP/1.1 100 Continue\r\n\r\n", m_deadline))
                return Refusal{};
        }
        if (!chunked) {
            // Without either header length is 0, and Take succeeds at once with an empty body.
            if (!Take(length, request.body))
                return Refusal{};
            return std::nullopt;
        }
        return ReadChunks(request.body);
    }

    // Moves `length` bytes of the stream onto `out`.
    bool Take(std::size_t length, std::string& out) {
        // The buffer grows to the full length before anything is moved, so callers must check the
        // length against the limits first.
        std::string& pending = m_stream.Pending();
        while (pending.size() < length) {
            if (!m_stream.Fill(m_deadline))
                return false;
        }
        out.append(pending, 0, length);
        pending.erase(0, length);
        return true;
    }

    // One line of at most `limit` bytes (without its line end), or none with the refusal set.
    std::optional<std::string> Line(std::size_t limit, Refusal& refusal) {
        std::string& pending = m_stream.Pending();
        std::size_t end = std::string::npos;
        while ((end = pending.find("\r\n")) == std::string::npos) {
            if (pending.size() > limit) {
                refusal = {400, "line too long"};
                return std::nullopt;
            }
            if (!m_stream.Fill(m_deadline)) {
                // An empty Refusal has status 0: the connection is closed without an answer.
                refusal = {};
                return std::nullopt;
            }
        }
        // A Fill can deliver an overlong line together with its end, which the check inside the
        // loop does not see.
        if (end > limit) {
            refusal = {400, "line too long"};
            return std::nullopt;
        }
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        return line;
    }

    std::optional<Refusal> ReadChunks(std::string& body) {
        Refusal refusal;
        for (;;) {
            const auto line = Line(MaxChunkLineBytes, refusal);
            if (!line)
                return refusal;
            // Extensions after a semicolon are ignored: "1A;name=x" leaves "1A", a chunk of 26
            // bytes.
            const std::string_view size = TrimSpace(std::string_view(*line).substr(0, line->find(';')));
            // Fifteen hexadecimal digits are at most 60 bits, so the conversion cannot overflow.
            // The digit check also keeps out a sign or a "0x" prefix, which stoull would accept.
            if (size.empty() || size.size() > 15 || !std::all_of(size.begin(), size.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                }))
                return Refusal{400, "malformed chunk size"};
            const auto length = static_cast<std::size_t>(std::stoull(std::string(size), nullptr, 16));
            if (length == 0)
                break;
            // Subtracting avoids the overflow that adding a huge length could cause, and cannot go
            // below zero because the body was held to the limit by the chunks before. With a limit
            // of 100 and 70 bytes read, a chunk of 31 is refused.
            if (length > m_limits.maxBodyBytes - body.size())
                return Refusal{413, "body too large"};
            std::string end;
            // The data is followed by a line end of its own that is not part of the body; it goes
            // into a separate string to be checked.
            if (!Take(length, body) || !Take(2, end))
                return Refusal{};
            if (end != "\r\n")
                return Refusal{400, "malformed chunk"};
        }
        // Trailer lines are read within the head's bounds and dropped.
        std::size_t bytes = 0;
        for (std::size_t count = 0;; ++count) {
            const auto line = Line(m_limits.maxHeadBytes, refusal);
            // Line answers 400 for an overlong line, but trailers count as header fields, so it
            // becomes 431 here. Status 0 is passed on unchanged.
            if (!line)
                return refusal.status == 400 ? Refusal{431, "request head too large"} : refusal;
            if (line->empty())
                return std::nullopt;
            // The two bytes of the line end count as well, so many short lines also reach the
            // limit.
            bytes += line->size() + 2;
            if (count >= m_limits.maxHeaderCount || bytes > m_limits.maxHeadBytes)
                return Refusal{431, "request head too large"};
        }
    }

    TlsStream& m_stream;
    const HttpsLimits& m_limits;
    Clock::time_point m_deadline;
};

// After a refusal the rest of the request is still on its way: closing at once could reset the
// connection before the client has read the answer. The sending side is closed first, and what
// still comes is read and dropped for a short while (at most a few megabytes).
void LingeringClose(SSL* ssl, int fd) {
    ERR_clear_error();
    // Sends the TLS close notice before the socket's sending side is shut; afterwards it could not
    // go out.
    SSL_shutdown(ssl);
    ::shutdown(fd, SHUT_WR);
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    char buffer[ReadChunkBytes];
    for (std::size_t dropped = 0; dropped < (std::size_t{4} << 20);) {
        if (!WaitFor(fd, POLLIN, deadline))
            return;
        // Reads the socket directly, still encrypted: the bytes are thrown away, so there is no
        // need to decrypt them. A result of 0 means the client has closed, and the wait is over.
        const auto read = ::recv(fd, buffer, sizeof buffer, 0);
        if (read <= 0 && !(read < 0 && (errno == EAGAIN || errno == EINTR)))
            return;
        dropped += read > 0 ? static_cast<std::size_t>(read) : 0;
    }
}

// Content-Type is the one header taken from the response; others a handler sets are not sent. A
// negative status, which httplib uses for one not set, becomes 200.
std::string FormatReply(const httplib::Response& response, bool head, bool keepAlive) {
    const int status = response.status < 0 ? 200 : response.status;
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    const std::string type = response.get_header_value("Content-Type");
    if (!type.empty())
        reply += "Content-Type: " + type + "\r\n";
    reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    reply += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    // A HEAD answer still states the length the body would have.
    if (!head)
        reply += response.body;
    return reply;
}

// The reason goes into the JSON text without escaping, so the reasons must stay free of quotes and
// backslashes. The reply announces the close that follows each refusal.
std::string RefusalReply(const Refusal& refusal) {
    httplib::Response response;
    response.status = refusal.status;
    response.set_content(std::string("{\"error\":\"") + refusal.reason + "\"}", "application/json");
    return FormatReply(response, false, false);
}

} // namespace

HttpsListener::HttpsListener(HttpsListenerOptions options)
    : m_options(std::move(options)), m_tls(std::make_unique<TlsContext>()) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // Handed to the member before the first check, so it is freed if one of the checks below
    // throws.
    m_tls->context = context;
    const auto fail = [](const char* what) { throw std::runtime_error(std::string("backend: ") + what); };
    if (!context)
        fail("no TLS context");
    STACK_OF(X509_NAME)* authorities = SSL_load_client_CA_file(m_options.caFile.c_str());
    if (!authorities)
        fail("the client authority cannot be read");
    // The context takes ownership of the list, so it is not freed here. The list tells clients
    // which authorities are accepted; the checking itself uses the locations loaded below.
    SSL_CTX_set_client_CA_list(context, authorities);
    static constexpr unsigned char SessionContext[] = "runner-backend";
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(context, m_options.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, m_options.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1 ||
        SSL_CTX_load_verify_locations(context, m_options.caFile.c_str(), nullptr) != 1 ||
        // Resumed sessions keep the client's checked certificate; they need a context name.
        SSL_CTX_set_session_id_context(context, SessionContext, sizeof SessionContext - 1) != 1)
        fail("the server certificate, key or authority cannot be used");
    // Without the second flag a client that sends no certificate would still complete the
    // handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    // A write may return after part of the data, which WriteAll handles, and a repeated write may
    // come from another address as long as the bytes are the same.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    ERR_clear_error();
    if (::pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        fail("no wake-up pipe");
}

HttpsListener::~HttpsListener() {
    // The accept thread polls these descriptors until it is joined, so they are closed after Stop.
    // The loop works on references, so the members themselves become -1.
    Stop();
    for (int& fd : {std::ref(m_listenFd), std::ref(m_wakeFds[0]), std::ref(m_wakeFds[1])}) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void HttpsListener::Write(const std::string& line) const {
    if (m_options.log)
        m_options.log(line);
}

int HttpsListener::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("backend: cannot resolve " + host);
    int fd = -1;
    // The addresses are tried in turn until one can be bound and listened on; a failure sets fd
    // back to -1 so that the loop goes on.
    for (addrinfo* address = found; address && fd < 0; address = address->ai_next) {
        fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                      address->ai_protocol);
        if (fd < 0)
            continue;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The queue of connections not yet accepted is as long as the system allows: a burst of
        // clients waits in it instead of having its connection attempts dropped.
        if (::bind(fd, address->ai_addr, address->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0)
        throw std::runtime_error("backend: cannot bind " + host + ":" + std::to_string(port));
    // Asking the socket for its address gives the real port when port 0 left the choice to the
    // system.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    m_listenFd = fd;
    const auto* inet = reinterpret_cast<const sockaddr_in*>(&bound);
    const auto* inet6 = reinterpret_cast<const sockaddr_in6*>(&bound);
    return ntohs(bound.ss_family == AF_INET6 ? inet6->sin6_port : inet->sin_port);
}

void HttpsListener::Start() {
    if (m_listenFd < 0)
        throw std::runtime_error("backend: the listener is not bound");
    // A second call while the accept thread exists does nothing; assigning over a joinable thread
    // would end the program.
    if (m_acceptThread.joinable())
        return;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

void HttpsListener::Stop() {
    {
        // The flag is set under the same lock Accept takes to add a connection, so a new one is
        // either in the list and shut down here or dropped by Accept.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Every blocked read or write of a connection returns at once.
        for (const auto& connection : m_connections) {
            if (connection->fd >= 0)
                ::shutdown(connection->fd, SHUT_RDWR);
        }
    }
    if (m_wakeFds[1] >= 0) {
        // The byte is not read by the accept loop, so the pipe stays readable and its poll returns
        // at once, even if the byte was written before the loop got there.
        const char wake = 1;
        [[maybe_unused]] const auto written = ::write(m_wakeFds[1], &wake, 1);
    }
    // After this join no connection can be added, so the list taken below is complete.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_mutex);
        connections.swap(m_connections);
    }
    // Joined without the lock, because Serve takes it to close its socket and would otherwise wait
    // for this thread while this thread waits for it. A second Stop finds an empty list.
    for (auto& connection : connections) {
        if (connection->thread.joinable())
            connection->thread.join();
    }
}

void HttpsListener::AcceptLoop() {
    for (;;) {
        // The wait ends after a second even when nothing happens, so that finished connections are
        // joined while no new ones come.
        pollfd entries[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
        ::poll(entries, 2, 1000);
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
        }
        if (entries[0].revents & POLLIN)
            Accept();
        ReapFinished();
    }
}

void HttpsListener::Accept() {
    // Takes everything waiting before going back to poll; the listening socket does not block, so
    // an empty queue ends the loop.
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return; // nothing more waiting (or a connection that left before it was accepted)
        // Counted before the handshake, so a connection over the limit costs no thread and is
        // closed without an answer. Only the accept thread raises the count, so it cannot pass the
        // limit between this check and the increase.
        if (m_open.load() >= m_options.limits.maxConnections) {
            ::close(fd);
            // Logged once per run of refusals; accepting a connection again clears the flag.
            if (!m_refusing)
                Write("backend: connections refused: " + std::to_string(m_options.limits.maxConnections) +
                      " are open");
            m_refusing = true;
            continue;
        }
        m_refusing = false;
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection& serving = *connection;
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        m_connections.push_back(std::move(connection));
        // Raised before the thread starts, since a short-lived thread could otherwise lower it
        // first.
        ++m_open;
        try {
            serving.thread = std::thread([this, &serving] { Serve(serving); });
            ++m_accepted;
        } catch (const std::system_error&) {
            ::close(fd);
            // The socket is closed already; -1 keeps Stop from shutting down a number that may
            // belong to something else by then. With done set, ReapFinished removes the entry and
            // skips the join.
            serving.fd = -1;
            serving.done = true;
            --m_open;
            Write("backend: connection refused: no thread for it");
        }
    }
}

void HttpsListener::ReapFinished() {
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            // Taken first, because splice moves the entry to the other list, and stepping on from
            // it would continue there.
            const auto next = std::next(it);
            if ((*it)->done.load())
                finished.splice(finished.end(), m_connections, it);
            it = next;
        }
    }
    for (auto& connection : finished) {
        if (connection->thread.joinable())
            connection->thread.join();
    }
}

void HttpsListener::Serve(Connection& connection) {
    // A write to a peer that has gone fails with EPIPE on this thread instead of raising SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    const HttpsLimits& limits = m_options.limits;
    const int fd = connection.fd;
    // If the session cannot be made, control falls through to the cleanup below; SSL_free accepts
    // null.
    SSL* ssl = SSL_new(m_tls->context);
    if (ssl && SSL_set_fd(ssl, fd) == 1) {
        TlsStream stream(ssl, fd);
        if (stream.Handshake(Clock::now() + limits.handshakeTimeout)) {
            for (std::size_t served = 0; served < limits.keepAliveRequests; ++served) {
                {
                    std::lock_guard lock(m_mutex);
                    if (m_stopping)
                        break;
                }
                // Waiting for a request has its own time limit; the limit for reading one starts
                // when its first bytes are there.
                if (!stream.WaitForRequest(Clock::now() + limits.idleTimeout))
                    break;
                httplib::Request request;
                bool keepAlive = false;
                RequestReader reader(stream, limits, Clock::now() + limits.requestTimeout);
                if (const auto refused = reader.Read(request, keepAlive)) {
                    if (refused->status != 0) {
                        Write(std::string("backend: request refused: ") + refused->reason);
                        if (stream.WriteAll(RefusalReply(*refused), Clock::now() + limits.writeTimeout))
                            LingeringClose(ssl, fd);
                    }
                    // The refused request may not have been read to its end, so what follows
                    // cannot be taken for a new request.
                    break;
                }
                httplib::Response response;
                try {
                    m_options.handler(request, response);
                } catch (const std::exception& error) {
                    Write(std::string("backend: internal error: ") + error.what());
                    // A fresh response drops whatever the handler had filled in before it threw.
                    // The exception's text goes to the log, not to the client.
                    response = httplib::Response();
                    response.status = 500;
                    response.set_content("{\"error\":\"internal error\"}", "application/json");
                }
                // The last permitted request is answered with "Connection: close": with a limit of
                // 100, served is 99 and 100 < 100 is false.
                keepAlive = keepAlive && served + 1 < limits.keepAliveRequests;
                if (!stream.WriteAll(FormatReply(response, request.method == "HEAD", keepAlive),
                                     Clock::now() + limits.writeTimeout) ||
                    !keepAlive)
                    break;
            }
            ERR_clear_error();
            SSL_shutdown(ssl); // one attempt: the peer is not waited for
        }
    }
    // SSL_set_fd leaves the socket with its caller, so freeing the session does not close it; that
    // happens below.
    SSL_free(ssl);
    ERR_clear_error();
    {
        // Closed under the lock, so that Stop never shuts down a number another connection took.
        std::lock_guard lock(m_mutex);
        ::close(fd);
        connection.fd = -1;
    }
    // done comes last: once it is set, ReapFinished may join this thread and destroy the
    // connection, and the join then has almost nothing to wait for.
    --m_open;
    connection.done = true;
}

} // namespace backend
