#include "engine/net/WebClient.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/log/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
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

bool HasLineBreakOrNul(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == '\r' || u == '\n' || u == '\0';
    });
}

bool IsSendableAddress(std::string_view url) {
    return !url.empty() && !HasLineBreakOrNul(url) && url.find(' ') == std::string_view::npos;
}

void CheckHeaders(const WebRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
            throw std::invalid_argument("Web request header name is not a valid token: \"" + name + "\"");
        if (HasLineBreakOrNul(value))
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

long TimeoutMilliseconds(const WebRequest& request) {
    const double ms = std::ceil(request.EffectiveTimeoutSeconds() * 1000.0);
    const double cap = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<long>(std::clamp(ms, 1.0, cap));
}

} // namespace

// One transfer: the curl handle and the buffers it reads from and writes to. Built on the main
// thread by Send, then owned and used by the worker thread only.
struct WebTransfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string requestBody;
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

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        static_cast<WebTransfer*>(self)->responseBody.append(data, size * count);
        return size * count;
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

std::unique_ptr<WebTransfer> BuildTransfer(const WebRequest& request, std::uint64_t id) {
    auto transfer = std::make_unique<WebTransfer>();
    transfer->id = id;
    transfer->easy = curl_easy_init();
    if (!transfer->easy)
        throw std::runtime_error("Web request handle could not be created");
    CURL* easy = transfer->easy;

    SetOption(easy, CURLOPT_URL, request.url.c_str());
    // Only HTTP(S), also after redirects: a reply must not be able to send us to file:// etc.
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 1L);
    SetOption(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    SetOption(easy, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(request));
    SetOption(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    SetOption(easy, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, transfer.get());
    SetOption(easy, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    SetOption(easy, CURLOPT_HEADERDATA, transfer.get());
    SetOption(easy, CURLOPT_PRIVATE, transfer.get());

    transfer->requestBody = request.body;
    const auto attachBody = [&] {
        SetOption(easy, CURLOPT_POST, 1L);
        SetOption(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
        SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->requestBody.size()));
    };
    switch (request.method) {
    case WebRequestMethod::Get:
        SetOption(easy, CURLOPT_HTTPGET, 1L);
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
        if (!request.body.empty())
            attachBody();
        SetOption(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* appended = curl_slist_append(transfer->headerList, line.c_str());
        if (!appended)
            throw std::runtime_error("Web request header list could not be built");
        transfer->headerList = appended;
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    if (curl_slist* appended = curl_slist_append(transfer->headerList, "Expect:"))
        transfer->headerList = appended;
    SetOption(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    SetOption(easy, CURLOPT_SSL_VERIFYPEER, request.verifyPeer ? 1L : 0L);
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, request.verifyPeer ? 2L : 0L);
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

WebResponse ConnectionFailure(std::string error) {
    WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

WebResponse ToResponse(WebTransfer& transfer, CURLcode code) {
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
                PostCompletion(found->second->id, ToResponse(*found->second, code));
                curl_multi_remove_handle(m_multi, easy);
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
