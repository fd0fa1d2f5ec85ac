#include "engine/net/WebClient.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/log/Log.h"
#include "engine/net/RedirectRule.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr long MaxRedirects = 10;
// Upper bound of curl_multi_poll's wait; curl shortens it to its own next deadline.
constexpr int PollTimeoutMs = 1000;
constexpr std::string_view AbortedError = "Request aborted";

void InitialiseCurlOnce() {
    static std::once_flag once;
    static CURLcode code = CURLE_OK;
    std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (code != CURLE_OK)
        throw std::runtime_error(std::string("curl could not be initialised: ") + curl_easy_strerror(code));
}

bool IsTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127)
        return false;
    return std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

// Any ASCII control byte (tabs and line breaks included) or DEL: nothing a header value or an
// address is sent with, and what would let a value end its line or hide from a reader.
bool HasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

bool IsSendableAddress(std::string_view url) {
    return !url.empty() && !HasControlByte(url) && url.find(' ') == std::string_view::npos;
}

void CheckHeaders(const WebRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
            throw std::invalid_argument("Web request header name is not a valid token: \"" + name + "\"");
        if (HasControlByte(value))
            throw std::invalid_argument("Web request header \"" + name + "\" holds control characters");
    }
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

using Clock = std::chrono::steady_clock;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::optional<HopAddress> ParseHopAddress(const std::string& url) {
    CURLU* handle = curl_url();
    if (!handle)
        return std::nullopt;
    std::optional<HopAddress> address;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        address = HopAddress{Lower(scheme), Lower(host), port};
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(handle);
    return address;
}

std::string RedirectRefusal(const std::optional<HopAddress>& from, const std::optional<HopAddress>& next) {
    if (!next || (next->scheme != "http" && next->scheme != "https"))
        return "Redirect refused: its target's protocol is not http or https";
    if ((!from || from->scheme == "https") && next->scheme != "https")
        return "Redirect refused: it would leave https";
    return {};
}

namespace {

bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The method a redirect with this status asks for next.
WebRequestMethod MethodAfterRedirect(WebRequestMethod method, long status) {
    if (status == 303 && method != WebRequestMethod::Head)
        return WebRequestMethod::Get;
    if ((status == 301 || status == 302) && method == WebRequestMethod::Post)
        return WebRequestMethod::Get;
    return method;
}

// Whether a request of this method sends this body (a DELETE only when it has one).
bool SendsBody(WebRequestMethod method, const std::string& body) {
    return method == WebRequestMethod::Post || method == WebRequestMethod::Put ||
           (method == WebRequestMethod::Delete && !body.empty());
}

bool IsContentType(std::string_view name) {
    return Lower(name) == "content-type";
}

} // namespace

// One transfer: the curl handle, what it sends on its current hop and the buffers it reads
// into. Built on the main thread by Send, then owned and used by the worker thread only.
struct WebTransfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    WebRequestMethod method = WebRequestMethod::Get;
    std::string requestBody;
    // The request's own headers still sent: none of them once a redirect has left the host.
    WebHeaders headers;
    // Where the current hop goes; none when curl could not read the address.
    std::optional<HopAddress> address;
    int redirects = 0;
    Clock::time_point deadline;
    std::size_t maxResponseBytes = 0;
    bool responseTooLarge = false;
    std::string responseBody;
    WebHeaders responseHeaders;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    WebTransfer() = default;
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;
    ~WebTransfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    // Refuses (ending the transfer) the first piece that would take the body past the limit.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<WebTransfer*>(self);
        const std::size_t length = size * count;
        if (length > transfer->maxResponseBytes - transfer->responseBody.size()) {
            transfer->responseTooLarge = true;
            return 0;
        }
        transfer->responseBody.append(data, length);
        return length;
    }

    // Called once per header line of every response, redirects included: a status line starts
    // a new response, so only the final response's headers are kept.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<WebTransfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            transfer->statusLine = std::string(Trim(line));
            transfer->responseHeaders.clear();
            transfer->responseBody.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                   std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }
};

namespace {

void SetOption(CURL* easy, CURLoption option, auto value) {
    if (const CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK)
        throw std::runtime_error(std::string("Web request option refused: ") + curl_easy_strerror(code));
}

// The time left to the transfer's deadline in whole milliseconds, at least 1.
long RemainingMilliseconds(const WebTransfer& transfer) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(transfer.deadline - Clock::now());
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
}

void ApplyMethod(WebTransfer& transfer) {
    CURL* easy = transfer.easy;
    // Back to a plain GET first, so that a redirect that changes the method leaves nothing of
    // the previous one behind.
    SetOption(easy, CURLOPT_HTTPGET, 1L);
    SetOption(easy, CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
    const auto attachBody = [&] {
        SetOption(easy, CURLOPT_POST, 1L);
        SetOption(easy, CURLOPT_POSTFIELDS, transfer.requestBody.data());
        SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
    };
    switch (transfer.method) {
    case WebRequestMethod::Get:
        break;
    case WebRequestMethod::Head:
        SetOption(easy, CURLOPT_NOBODY, 1L);
        break;
    case WebRequestMethod::Post:
        attachBody();
        break;
    case WebRequestMethod::Put:
        attachBody();
        SetOption(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case WebRequestMethod::Delete:
        if (SendsBody(transfer.method, transfer.requestBody))
            attachBody();
        SetOption(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }
}

void ApplyHeaders(WebTransfer& transfer) {
    curl_slist* list = nullptr;
    const auto append = [&](const std::string& line) {
        curl_slist* appended = curl_slist_append(list, line.c_str());
        if (!appended) {
            curl_slist_free_all(list);
            throw std::runtime_error("Web request header list could not be built");
        }
        list = appended;
    };
    for (const auto& [name, value] : transfer.headers) {
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        append(value.empty() ? name + ";" : name + ": " + value);
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    append("Expect:");
    SetOption(transfer.easy, CURLOPT_HTTPHEADER, list);
    curl_slist_free_all(transfer.headerList);
    transfer.headerList = list;
}

// Called by curl with each new connection's TLS context, before its handshake: the server's
// certificate must name the host (or address) in its subject alternative names; a name only in
// its common name is refused, where curl alone would take it.
CURLcode RequireAlternativeName(CURL*, void* sslContext, void* self) {
    const auto* transfer = static_cast<const WebTransfer*>(self);
    if (!transfer->address)
        return CURLE_SSL_CERTPROBLEM;
    std::string host = transfer->address->host;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(static_cast<SSL_CTX*>(sslContext));
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    unsigned char address[16];
    const bool literal =
        inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
    const int set = literal ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())
                            : X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    return set == 1 ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

std::unique_ptr<WebTransfer> BuildTransfer(const WebRequest& request, std::uint64_t id) {
    auto transfer = std::make_unique<WebTransfer>();
    transfer->id = id;
    transfer->easy = curl_easy_init();
    if (!transfer->easy)
        throw std::runtime_error("Web request handle could not be created");
    CURL* easy = transfer->easy;
    transfer->method = request.method;
    transfer->requestBody = request.body;
    transfer->headers = request.headers;
    transfer->address = ParseHopAddress(request.url);
    transfer->maxResponseBytes = request.maxResponseBytes;
    transfer->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(request.EffectiveTimeoutSeconds()));

    SetOption(easy, CURLOPT_URL, request.url.c_str());
    // Only HTTP(S). Redirects are followed here, hop by hop, not by curl: see FollowRedirect.
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 0L);
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    SetOption(easy, CURLOPT_TIMEOUT_MS, RemainingMilliseconds(*transfer));
    SetOption(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, transfer.get());
    SetOption(easy, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    SetOption(easy, CURLOPT_HEADERDATA, transfer.get());
    SetOption(easy, CURLOPT_PRIVATE, transfer.get());
    // A body announced as too long is refused before it is read (zero means no limit to curl).
    if (request.maxResponseBytes > 0 && request.method != WebRequestMethod::Head) {
        const auto limit = std::min<std::uint64_t>(
            request.maxResponseBytes, static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max()));
        SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    }
    ApplyMethod(*transfer);
    ApplyHeaders(*transfer);

    SetOption(easy, CURLOPT_SSL_VERIFYPEER, request.verifyPeer ? 1L : 0L);
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, request.verifyPeer ? 2L : 0L);
    SetOption(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (request.verifyPeer) {
        SetOption(easy, CURLOPT_SSL_CTX_FUNCTION, &RequireAlternativeName);
        SetOption(easy, CURLOPT_SSL_CTX_DATA, static_cast<void*>(transfer.get()));
    }
    if (!request.caFile.empty())
        SetOption(easy, CURLOPT_CAINFO, request.caFile.c_str());
    if (!request.clientCertificateFile.empty()) {
        SetOption(easy, CURLOPT_SSLCERT, request.clientCertificateFile.c_str());
        SetOption(easy, CURLOPT_SSLCERTTYPE, "PEM");
    }
    if (!request.clientKeyFile.empty()) {
        SetOption(easy, CURLOPT_SSLKEY, request.clientKeyFile.c_str());
        SetOption(easy, CURLOPT_SSLKEYTYPE, "PEM");
    }
    return transfer;
}

// What a hop that ended with a reply leads to.
enum class Hop { Final, Follow, Refused };

// Worker thread, with the handle out of the transfer set. When the reply redirects, sets the
// transfer up for the next hop (Follow) or says why it may not go there (Refused, with `refusal`).
Hop FollowRedirect(WebTransfer& transfer, std::string& refusal) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    if (!IsRedirectStatus(status) ||
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr)
        return Hop::Final; // a redirect without a target is the final reply
    const std::string target = location;

    const std::optional<HopAddress> next = ParseHopAddress(target);
    if (transfer.redirects >= MaxRedirects) {
        refusal = "Redirect refused: more than " + std::to_string(MaxRedirects) + " in a row";
        return Hop::Refused;
    }
    if (refusal = RedirectRefusal(transfer.address, next); !refusal.empty())
        return Hop::Refused;
    if (Clock::now() >= transfer.deadline) {
        refusal = "Timeout was reached while following redirects";
        return Hop::Refused;
    }

    const WebRequestMethod method = MethodAfterRedirect(transfer.method, status);
    const bool bodyDropped = method != transfer.method;
    if (bodyDropped)
        transfer.requestBody.clear();
    // The request's own headers were meant for the host it was sent to; only the type of a body
    // that still goes along may follow it elsewhere.
    const bool leavesHost = !transfer.address || !transfer.address->SameHostAs(*next);
    const bool sendsBody = SendsBody(method, transfer.requestBody);
    std::erase_if(transfer.headers, [&](const auto& header) {
        return IsContentType(header.first) ? bodyDropped || (leavesHost && !sendsBody) : leavesHost;
    });
    transfer.method = method;
    transfer.address = next;
    ++transfer.redirects;
    transfer.statusLine.clear();
    transfer.responseHeaders.clear();
    transfer.responseBody.clear();
    transfer.errorBuffer[0] = '\0';
    try {
        SetOption(transfer.easy, CURLOPT_URL, target.c_str());
        ApplyMethod(transfer);
        ApplyHeaders(transfer);
        SetOption(transfer.easy, CURLOPT_TIMEOUT_MS, RemainingMilliseconds(transfer));
    } catch (const std::runtime_error& error) {
        refusal = error.what();
        return Hop::Refused;
    }
    return Hop::Follow;
}

WebResponse ConnectionFailure(std::string error) {
    WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

WebResponse ToResponse(WebTransfer& transfer, CURLcode code) {
    if (transfer.responseTooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return ConnectionFailure("Reply body longer than the request's limit of " +
                                 std::to_string(transfer.maxResponseBytes) + " bytes");
    if (code != CURLE_OK) {
        std::string error = curl_easy_strerror(code);
        if (transfer.errorBuffer[0] != '\0')
            error += std::string(": ") + transfer.errorBuffer;
        return ConnectionFailure(std::move(error));
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    WebResponse response;
    response.responseCode = static_cast<std::int64_t>(status);
    response.text = std::move(transfer.responseBody);
    response.headers = std::move(transfer.responseHeaders);
    if (status >= 400) {
        response.result = WebRequestResult::ProtocolError;
        response.error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    } else {
        response.result = WebRequestResult::Success;
    }
    return response;
}

} // namespace

// Everything a client shares between the main thread, the worker thread and the completions
// waiting in the queue. Fields under "main thread" are touched on the main thread only; the
// hand-over lists are guarded by m_mutex. It may outlive the client inside queued completions,
// which then find m_alive false and do nothing.
class WebClientState : public std::enable_shared_from_this<WebClientState> {
public:
    explicit WebClientState(MainThreadQueue& queue) : m_queue(queue) {
        m_multi = curl_multi_init();
        if (!m_multi)
            throw std::runtime_error("Web client could not create its transfer set");
    }

    ~WebClientState() { Shutdown(); }

    void StartWorker() {
        m_worker = std::thread([this] { RunWorker(); });
    }

    std::shared_ptr<WebRequestOperation> Send(WebRequest request, const WebRequestOperation::Key& key) {
        CheckHeaders(request);
        const std::uint64_t id = ++m_lastId;
        // An address may come from outside data: a bad one fails like any unreachable one.
        std::unique_ptr<WebTransfer> transfer;
        std::string failure = "Web request address is empty or holds spaces or line breaks";
        if (IsSendableAddress(request.url)) {
            try {
                transfer = BuildTransfer(request, id);
            } catch (const std::runtime_error& error) {
                failure = error.what();
            }
        }
        if (!request.verifyPeer)
            Log::Warning("Web request sent without checking the server's certificate");
        auto operation = std::make_shared<WebRequestOperation>(key, std::move(request), id, weak_from_this());
        m_pending.emplace(id, operation);
        m_queue.Await(1);
        if (!transfer) {
            PostCompletion(id, ConnectionFailure(std::move(failure)));
            return operation;
        }
        {
            std::lock_guard lock(m_mutex);
            m_added.push_back(std::move(transfer));
        }
        curl_multi_wakeup(m_multi);
        return operation;
    }

    void Abort(std::uint64_t id) {
        if (!m_alive)
            return;
        const auto found = m_pending.find(id);
        if (found == m_pending.end())
            return;
        auto operation = std::move(found->second);
        m_pending.erase(found);
        m_queue.Await(-1);
        {
            std::lock_guard lock(m_mutex);
            m_aborted.push_back(id);
        }
        curl_multi_wakeup(m_multi);
        m_queue.Post([self = shared_from_this(), operation = std::move(operation)] {
            if (self->m_alive)
                operation->Finish(ConnectionFailure(std::string(AbortedError)));
        });
    }

    // Main thread: nothing pending completes from here on; the worker stops and lets go of
    // every transfer.
    void Shutdown() {
        m_alive = false;
        if (!m_pending.empty())
            m_queue.Await(-static_cast<std::int64_t>(m_pending.size()));
        m_pending.clear();
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        if (m_multi)
            curl_multi_wakeup(m_multi);
        if (m_worker.joinable())
            m_worker.join();
        m_added.clear();
        if (m_multi)
            curl_multi_cleanup(m_multi);
        m_multi = nullptr;
    }

private:
    // Main thread, from a drained completion.
    void Deliver(std::uint64_t id, WebResponse response) {
        if (!m_alive)
            return;
        const auto found = m_pending.find(id);
        if (found == m_pending.end())
            return; // aborted meanwhile
        auto operation = std::move(found->second);
        m_pending.erase(found);
        m_queue.Await(-1);
        operation->Finish(std::move(response));
    }

    void PostCompletion(std::uint64_t id, WebResponse response) {
        m_queue.Post([self = shared_from_this(), id, response = std::move(response)]() mutable {
            self->Deliver(id, std::move(response));
        });
    }

    // Worker thread: adds new transfers, drops aborted ones, drives all of them and posts each
    // finished one to the main thread.
    void RunWorker() {
        std::unordered_map<CURL*, std::unique_ptr<WebTransfer>> active;
        for (;;) {
            std::vector<std::unique_ptr<WebTransfer>> added;
            std::vector<std::uint64_t> aborted;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping)
                    break;
                added.swap(m_added);
                aborted.swap(m_aborted);
            }
            for (auto& transfer : added) {
                if (const CURLMcode code = curl_multi_add_handle(m_multi, transfer->easy); code != CURLM_OK) {
                    PostCompletion(transfer->id,
                                   ConnectionFailure(std::string("Web request could not start: ") +
                                                     curl_multi_strerror(code)));
                    continue;
                }
                CURL* easy = transfer->easy;
                active.emplace(easy, std::move(transfer));
            }
            for (const std::uint64_t id : aborted) {
                const auto found = std::find_if(active.begin(), active.end(),
                                                [id](const auto& entry) { return entry.second->id == id; });
                if (found != active.end()) {
                    curl_multi_remove_handle(m_multi, found->first);
                    active.erase(found);
                }
            }

            int running = 0;
            curl_multi_perform(m_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                CURL* easy = message->easy_handle;
                const CURLcode code = message->data.result;
                const auto found = active.find(easy);
                if (found == active.end())
                    continue;
                curl_multi_remove_handle(m_multi, easy);
                WebTransfer& transfer = *found->second;
                if (code == CURLE_OK) {
                    std::string refusal;
                    const Hop hop = FollowRedirect(transfer, refusal);
                    if (hop == Hop::Follow) {
                        const CURLMcode restart = curl_multi_add_handle(m_multi, easy);
                        if (restart == CURLM_OK)
                            continue;
                        refusal = std::string("Web request could not follow its redirect: ") +
                                  curl_multi_strerror(restart);
                    }
                    if (hop != Hop::Final) {
                        PostCompletion(transfer.id, ConnectionFailure(std::move(refusal)));
                        active.erase(found);
                        continue;
                    }
                }
                PostCompletion(transfer.id, ToResponse(transfer, code));
                active.erase(found);
            }
            curl_multi_poll(m_multi, nullptr, 0, PollTimeoutMs, nullptr);
        }
        for (const auto& entry : active)
            curl_multi_remove_handle(m_multi, entry.first);
    }

    MainThreadQueue& m_queue;
    CURLM* m_multi = nullptr;
    std::thread m_worker;

    // Main thread.
    bool m_alive = true;
    std::uint64_t m_lastId = 0;
    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequestOperation>> m_pending;

    // Hand-over to the worker.
    std::mutex m_mutex;
    bool m_stopping = false;
    std::vector<std::unique_ptr<WebTransfer>> m_added;
    std::vector<std::uint64_t> m_aborted;
};

WebRequestOperation::WebRequestOperation(Key, WebRequest request, std::uint64_t id,
                                         std::weak_ptr<WebClientState> client)
    : m_request(std::move(request)), m_id(id), m_client(std::move(client)) {}

std::optional<std::string> WebRequestOperation::ResponseHeader(std::string_view name) const {
    return FindHeader(m_response.headers, name);
}

void WebRequestOperation::Abort() {
    if (IsDone())
        return;
    if (auto client = m_client.lock())
        client->Abort(m_id);
}

void WebRequestOperation::Finish(WebResponse response) {
    m_response = std::move(response);
    Complete();
}

WebClient::WebClient(MainThreadQueue& queue) {
    InitialiseCurlOnce();
    m_state = std::make_shared<WebClientState>(queue);
    m_state->StartWorker();
}

WebClient::~WebClient() {
    m_state->Shutdown();
}

std::shared_ptr<WebRequestOperation> WebClient::Send(WebRequest request) {
    return m_state->Send(std::move(request), WebRequestOperation::Key{});
}

} // namespace engine
