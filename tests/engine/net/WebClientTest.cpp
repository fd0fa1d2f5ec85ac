/*
 * Runs WebClient against local servers and checks what a request's operation reports: result kind,
 * status code, body, headers and error text. Handlers run on the server's threads, while the test
 * thread plays the main thread by draining the MainThreadQueue. A request leaves through Send(),
 * its outcome is posted to the queue, and the operation turns done during a drain, so without a
 * drain it still reads as in progress. Atomics and one mutex with a condition variable carry state
 * between handlers and tests. Two tests near the end do without the fixture: one reads raw bytes
 * from a socket, the other checks time-out values without a network.
 */
#include "engine/net/WebClient.h"
#include "engine/net/TestHttpServer.h"

#include "WebTestLoop.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

// A plain-HTTP server with a few routes, and a client whose completions come through `queue`.
// Members are destroyed client first, so no connection holds the server open at its stop.
class WebClientTest : public ::testing::Test {
protected:
    WebClientTest() {
        auto& http = server.Server();
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("Hello, world", "text/plain");
        });
        // Replies with "method|X-Token|Content-Type|body", so one string shows what arrived; a
        // header that was not sent leaves its field empty, as in "GET|||". X-Method repeats the
        // method because a HEAD reply has no body to read it from.
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_content(req.method + "|" + req.get_header_value("X-Token") + "|" +
                                req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        };
        http.Get("/echo", echo);
        http.Post("/echo", echo);
        http.Put("/echo", echo);
        http.Delete("/echo", echo);
        http.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // Without the parameter the reply has no body, which lets a case check that an error
            // status alone gives empty text.
            if (req.has_param("body"))
                res.set_content(req.get_param_value("body"), "text/plain");
        });
        http.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // /redirect/<status>/here goes to /echo on this host, /redirect/<status>/away to /echo on
        // the same server named as another host.
        const auto redirect = [this](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // Both targets end at the same echo handler; the host name in the absolute address is
            // what makes "away" count as another host.
            res.set_header("Location", req.matches[2] == "here"
                                           ? std::string("/echo")
                                           : "http://localhost:" + std::to_string(server.Port()) + "/echo");
        };
        // The first group is the status to answer with, the second picks the target. HEAD needs no
        // route of its own, since httplib serves it through the Get handlers.
        const char* redirectPattern = R"(/redirect/(\d+)/(here|away))";
        http.Get(redirectPattern, redirect);
        http.Post(redirectPattern, redirect);
        http.Put(redirectPattern, redirect);
        http.Delete(redirectPattern, redirect);
        http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Each hop takes 150 ms and leads back here, so a chain of hops outlasts a time-out that a
        // single hop would meet.
        http.Get("/slow-hop", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_redirect("/slow-hop");
        });
        http.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        // The same without a length announced: the client only learns the size as it reads.
        http.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The total is fixed per request, while `sent` lives in the mutable provider lambda
            // and carries the progress from one call to the next.
            const std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "application/octet-stream",
                [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    // Pieces are at most 64 KiB: for 300000 bytes the provider writes four of
                    // 65536 and a last one of 37856. A limit of 200000 is therefore passed inside
                    // the fourth piece, after 196608 bytes were still within it.
                    const std::string piece(std::min<std::size_t>(total - sent, 64 * 1024), 'c');
                    sent += piece.size();
                    // A failed write means the client has gone, as it may once its limit is
                    // passed; returning false ends the reply instead of producing the rest.
                    if (!piece.empty() && !sink.write(piece.data(), piece.size()))
                        return false;
                    // done() closes the chunked body. Without it the library would go on asking
                    // for more and the client would wait for an end that does not come.
                    if (sent == total)
                        sink.done();
                    return true;
                });
        });
        http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Set before the wait, so a test that sees the flag knows its request is held inside
            // the handler and can abort it or drop the client there.
            slowEntered = true;
            // The handler blocks until a test or the fixture's destructor sets `release`.
            // WaitUntil gives up after its 5 seconds, so a forgotten release cannot hold the
            // server thread forever.
            WaitUntil([this] { return release.load(); });
            res.set_content("late", "text/plain");
        });
        http.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_header("X-Empty") ? "[" + req.get_header_value("X-Empty") + "]"
                                                      : "absent",
                            "text/plain");
        });
        // Answers "together" only if TogetherCount requests are inside this handler within 3
        // seconds. Were they sent one after another, the first would wait alone, time out and
        // answer "alone".
        http.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(togetherMutex);
            ++togetherArrived;
            together.notify_all();
            // wait_for gives up the lock while it sleeps, which is what lets the other handlers in
            // to raise the count.
            const bool all = together.wait_for(lock, std::chrono::seconds(3),
                                               [this] { return togetherArrived >= TogetherCount; });
            res.set_content(all ? "together" : "alone", "text/plain");
        });
        // The routes are in place before the server starts, so no request can meet a half-filled
        // table.
        server.Start();
    }

    ~WebClientTest() override {
        // Release comes first so that a handler still held in /slow can finish; otherwise stopping
        // the server could have to wait for it. Tests may have reset the client already, and a
        // second reset does nothing.
        release = true;
        client.reset();
        server.Stop();
    }

    // Sends and then drains until the operation is done. A lost completion is a non-fatal failure
    // and the operation is still returned, so the caller's own checks run too and then show an
    // unfinished request.
    std::shared_ptr<WebRequestOperation> SendAndWait(WebRequest request) {
        auto operation = client->Send(std::move(request));
        EXPECT_TRUE(DrainUntil(queue, [&] { return operation->IsDone(); })) << "no completion";
        return operation;
    }

    WebRequest Get(std::string_view path) const {
        WebRequest request;
        request.url = server.Url(path);
        return request;
    }

    // Number of requests that /together waits for; RequestsRunConcurrently sends exactly this
    // many.
    static constexpr int TogetherCount = 3;
    // Guards togetherArrived, which several handler threads raise at the same time.
    std::mutex togetherMutex;
    std::condition_variable together;
    int togetherArrived = 0;
    // Written by the test thread and read by handler threads, as slowEntered is the other way
    // round; both are atomic because no lock covers them.
    std::atomic<bool> release{false};
    std::atomic<bool> slowEntered{false};
    // Declared before the client, which is built with a reference to it, so the queue is there for
    // as long as the client is.
    MainThreadQueue queue;
    TestHttpServer server;
    // Held by pointer so that a test can destroy the client in the middle of its run and look at
    // what remains.
    std::unique_ptr<WebClient> client = std::make_unique<WebClient>(queue);
};

TEST_F(WebClientTest, GetDeliversStatusBodyAndHeaders) {
    auto operation = SendAndWait(Get("/hello"));
    EXPECT_EQ(operation->Result(), WebRequestResult::Success);
    EXPECT_EQ(operation->ResponseCode(), 200);
    EXPECT_EQ(operation->Text(), "Hello, world");
    // The server sent "X-Answer"; asking in lower case shows that response headers are found
    // whatever their case.
    EXPECT_EQ(operation->ResponseHeader("x-answer"), "42");
    EXPECT_EQ(operation->Error(), "");
}

TEST_F(WebClientTest, EachMethodSendsItsHeadersAndBody) {
    // 204800 bytes, large enough that the body cannot pass as one small write together with the
    // headers.
    const std::string large(200 * 1024, 'x');
    struct Case {
        WebRequestMethod method;
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {WebRequestMethod::Post, R"({"a":1})", R"(POST|secret|application/json|{"a":1})"},
        {WebRequestMethod::Post, "", "POST|secret|application/json|"},
        {WebRequestMethod::Post, large, "POST|secret|application/json|" + large},
        {WebRequestMethod::Put, "put body", "PUT|secret|application/json|put body"},
        {WebRequestMethod::Delete, "gone", "DELETE|secret|application/json|gone"},
        {WebRequestMethod::Get, "", "GET|secret|application/json|"},
        {WebRequestMethod::Head, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.method)) + " with " + std::to_string(c.body.size()) + " bytes");
        WebRequest request = Get("/echo");
        request.method = c.method;
        request.SetHeader("X-Token", "first");
        request.SetHeader("x-token", "secret"); // replaces, whatever the case
        request.SetHeader("Content-Type", "application/json");
        // Set for GET and HEAD too, where the text is empty; the expected echo shows that this
        // adds nothing to the request.
        request.SetBodyText(c.body);
        auto operation = SendAndWait(request);
        EXPECT_EQ(operation->Result(), WebRequestResult::Success) << operation->Error();
        EXPECT_EQ(operation->ResponseCode(), 200);
        EXPECT_EQ(operation->ResponseHeader("X-Method"),
                  c.method == WebRequestMethod::Head ? "HEAD" : std::string(ToString(c.method)));
        EXPECT_EQ(operation->Text(), c.expected);
    }
}

TEST_F(WebClientTest, ErrorStatusesAreProtocolErrorsWithReadableBodies) {
    struct Case {
        std::string path;
        WebRequestResult result;
        std::int64_t code;
        std::string text;
    };
    // The border lies between 399 and 400: a status from 400 up is a ProtocolError, yet its code
    // and body stay readable. /missing has no route, so the server's own 404 with an empty body is
    // checked as well.
    const Case cases[] = {
        {"/status/404?body=no%20such%20thing", WebRequestResult::ProtocolError, 404, "no such thing"},
        {"/status/500?body=server%20broke", WebRequestResult::ProtocolError, 500, "server broke"},
        {"/status/418", WebRequestResult::ProtocolError, 418, ""},
        {"/status/400?body=bad", WebRequestResult::ProtocolError, 400, "bad"},
        {"/status/399?body=fine", WebRequestResult::Success, 399, "fine"},
        {"/status/200", WebRequestResult::Success, 200, ""},
        {"/status/204", WebRequestResult::Success, 204, ""},
        {"/missing", WebRequestResult::ProtocolError, 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto operation = SendAndWait(Get(c.path));
        EXPECT_EQ(operation->Result(), c.result);
        EXPECT_EQ(operation->ResponseCode(), c.code);
        EXPECT_EQ(operation->Text(), c.text);
        // The error text has to name the status, for example contain "404"; a success leaves the
        // error empty.
        if (c.result == WebRequestResult::ProtocolError)
            EXPECT_NE(operation->Error().find(std::to_string(c.code)), std::string::npos)
                << operation->Error();
        else
            EXPECT_EQ(operation->Error(), "");
    }
}

TEST_F(WebClientTest, RedirectsAreFollowed) {
    auto operation = SendAndWait(Get("/old"));
    EXPECT_EQ(operation->Result(), WebRequestResult::Success);
    EXPECT_EQ(operation->ResponseCode(), 200);
    EXPECT_EQ(operation->Text(), "Hello, world");
    EXPECT_EQ(operation->ResponseHeader("X-Answer"), "42");
    // Headers come from the final reply only: Location belonged to the redirect and must not show
    // through.
    EXPECT_EQ(operation->ResponseHeader("Location"), std::nullopt);
}

// The request's own headers stay with the host they were given for; the body and its type go
// along only where the redirect keeps the method.
TEST_F(WebClientTest, RedirectsCarryTheOwnHeadersOnlyToTheSameHost) {
    struct Case {
        WebRequestMethod method;
        int status;
        std::string where;
        std::string expectedMethod;
        std::string expectedEcho;
    };
    // Reading two rows: POST with 307 to "away" keeps method, type and body but loses the token,
    // giving "POST||application/json|{"a":1}". POST with 302 to "here" turns into GET, so the
    // token stays while type and body go, giving "GET|secret||". PUT keeps its method on 302 and
    // changes only on 303, and HEAD stays HEAD even there.
    const Case cases[] = {
        {WebRequestMethod::Get, 302, "here", "GET", "GET|secret|application/json|"},
        {WebRequestMethod::Get, 302, "away", "GET", "GET|||"},
        {WebRequestMethod::Get, 308, "away", "GET", "GET|||"},
        {WebRequestMethod::Post, 307, "here", "POST", "POST|secret|application/json|{\"a\":1}"},
        {WebRequestMethod::Post, 307, "away", "POST", "POST||application/json|{\"a\":1}"},
        {WebRequestMethod::Post, 308, "away", "POST", "POST||application/json|{\"a\":1}"},
        {WebRequestMethod::Post, 302, "here", "GET", "GET|secret||"},
        {WebRequestMethod::Post, 301, "away", "GET", "GET|||"},
        {WebRequestMethod::Post, 303, "here", "GET", "GET|secret||"},
        {WebRequestMethod::Put, 302, "here", "PUT", "PUT|secret|application/json|{\"a\":1}"},
        {WebRequestMethod::Put, 303, "away", "GET", "GET|||"},
        {WebRequestMethod::Delete, 307, "away", "DELETE", "DELETE||application/json|{\"a\":1}"},
        {WebRequestMethod::Head, 303, "away", "HEAD", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.method)) + " " + std::to_string(c.status) + " " + c.where);
        WebRequest request = Get("/redirect/" + std::to_string(c.status) + "/" + c.where);
        request.method = c.method;
        request.SetHeader("X-Token", "secret");
        request.SetHeader("Content-Type", "application/json");
        // GET and HEAD go without a body, so their rows show what happens to the headers alone.
        if (c.method != WebRequestMethod::Get && c.method != WebRequestMethod::Head)
            request.SetBodyText(R"({"a":1})");
        auto operation = SendAndWait(request);
        EXPECT_EQ(operation->Result(), WebRequestResult::Success) << operation->Error();
        EXPECT_EQ(operation->ResponseCode(), 200);
        EXPECT_EQ(operation->ResponseHeader("X-Method"), c.expectedMethod);
        EXPECT_EQ(operation->Text(), c.expectedEcho);
    }
}

TEST_F(WebClientTest, ReplyBodiesAreBoundedByTheRequestsLimit) {
    const std::size_t defaultLimit = DefaultMaxWebResponseBytes;
    struct Case {
        std::string path;
        std::optional<std::size_t> limit; // none: the default
        bool accepted;
    };
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not, whether the length
    // is announced or found while reading. A limit of 0 is a real limit that admits an empty body,
    // not a sign for "unlimited".
    const Case cases[] = {
        {"/bytes/1000", 1000, true},
        {"/bytes/1001", 1000, false},
        {"/chunked/1000", 1000, true},
        {"/chunked/1001", 1000, false},
        {"/chunked/300000", 200000, false},
        {"/bytes/0", 0, true},
        {"/bytes/1", 0, false},
        {"/bytes/" + std::to_string(defaultLimit), std::nullopt, true},
        {"/chunked/" + std::to_string(defaultLimit + 1), std::nullopt, false},
    };
    // Pins the default at 16 MiB, 16777216 bytes; the last two cases sit exactly on it and one
    // byte above.
    EXPECT_EQ(defaultLimit, 16u * 1024 * 1024);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + (c.limit ? std::to_string(*c.limit) : "default"));
        WebRequest request = Get(c.path);
        // The field is left untouched when the case gives no limit, so the request's own default
        // is what gets tested.
        if (c.limit)
            request.maxResponseBytes = *c.limit;
        auto operation = SendAndWait(request);
        if (c.accepted) {
            EXPECT_EQ(operation->Result(), WebRequestResult::Success) << operation->Error();
            // The expected size is the number after the last slash, so "/bytes/1000" must give
            // 1000 bytes.
            EXPECT_EQ(operation->Text().size(), std::stoul(c.path.substr(c.path.rfind('/') + 1)));
        } else {
            EXPECT_EQ(operation->Result(), WebRequestResult::ConnectionError);
            // The server did answer 200, but a reply over the limit counts as no reply: neither
            // its status nor the part already read is reported.
            EXPECT_EQ(operation->ResponseCode(), 0);
            EXPECT_EQ(operation->Text(), "");
            EXPECT_NE(operation->Error().find("limit"), std::string::npos) << operation->Error();
        }
    }
}

TEST_F(WebClientTest, RequestsWithoutReplyAreConnectionErrorsWithStatusZero) {
    int refusedPort = 0;
    {
        // Starts a server only to learn its port and lets it go at the end of the block. Nothing
        // listens there afterwards, so connecting to it is refused.
        TestHttpServer closed;
        closed.Start();
        refusedPort = closed.Port();
    }
    struct Case {
        std::string name;
        std::string url;
        std::optional<double> timeout;
        std::string errorPart;
    };
    // The error parts leave out a first letter that might be a capital: "onnect" matches "Connect"
    // and "connect". An empty part matches any text, so for "no host" the check for a non-empty
    // error does the work. With hops of 150 ms, the 0.4 second case runs out during the third,
    // which shows that the time-out spans the whole chain and does not start again at each
    // redirect.
    const Case cases[] = {
        {"time-out", server.Url("/slow"), 0.3, "Timeout"},
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort) + "/", std::nullopt, "onnect"},
        {"not http", "file:///etc/hostname", std::nullopt, "rotocol"},
        {"redirect away from http", server.Url("/to-file"), std::nullopt, "rotocol"},
        {"endless redirects", server.Url("/loop"), std::nullopt, "more than 10"},
        {"redirects past the time-out", server.Url("/slow-hop"), 0.4, "Timeout"},
        {"address with a control byte", server.Url("/hello\x01"), std::nullopt, "address"},
        {"address with DEL", server.Url("/hello\x7F"), std::nullopt, "address"},
        {"no host", "http:///nothing", std::nullopt, ""},
        {"address with line break", server.Url("/hello\r\nX-Injected: 1"), std::nullopt, "address"},
        {"address with a space", server.Url("/hello world"), std::nullopt, "address"},
        {"no address", "", std::nullopt, "address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeout;
        auto operation = SendAndWait(request);
        EXPECT_EQ(operation->Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(operation->ResponseCode(), 0);
        EXPECT_EQ(operation->Text(), "");
        // No headers survive either, even where redirects were received before the request failed.
        EXPECT_TRUE(operation->ResponseHeaders().empty());
        EXPECT_NE(operation->Error().find(c.errorPart), std::string::npos) << operation->Error();
        EXPECT_FALSE(operation->Error().empty());
    }
}

TEST_F(WebClientTest, CompletionRunsOnlyWhenTheQueueIsDrained) {
    const auto caller = std::this_thread::get_id();
    // One request that is answered and two that fail for their address; all three have to take the
    // same way through the queue.
    for (const std::string& url :
         {server.Url("/hello"), std::string("file:///etc/hostname"), std::string("http://bad address/")}) {
        SCOPED_TRACE(url);
        int calls = 0;
        std::thread::id ranOn;
        WebRequest request;
        request.url = url;
        auto operation = client->Send(request);
        // Registering after Send() loses nothing, because the completion cannot run before this
        // thread drains the queue.
        operation->OnCompleted([&] {
            ++calls;
            ranOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(operation->IsDone());
        EXPECT_EQ(operation->Result(), WebRequestResult::InProgress);

        // Waits without draining until the outcome is posted. The checks below then show that
        // posting alone neither marks the operation done nor runs the callback.
        ASSERT_TRUE(WaitUntil([&] { return !queue.Empty(); }));
        EXPECT_FALSE(operation->IsDone()) << "completed before the main thread drained the queue";
        EXPECT_EQ(calls, 0);

        ASSERT_TRUE(DrainUntil(queue, [&] { return operation->IsDone(); }));
        EXPECT_EQ(calls, 1);
        // The callback has to run on the draining thread, not on a thread that carried the
        // transfer.
        EXPECT_EQ(ranOn, caller);
        EXPECT_NE(operation->Result(), WebRequestResult::InProgress);
    }
}

TEST_F(WebClientTest, ASendFromACompletionCompletesOnALaterDrain) {
    std::shared_ptr<WebRequestOperation> second;
    auto first = client->Send(Get("/hello"));
    // Sends from inside a drain. The new operation must not be done before the callback returns,
    // so code that has just sent can still register its own completion.
    first->OnCompleted([&] {
        second = client->Send(Get("/hello"));
        EXPECT_FALSE(second->IsDone());
    });
    // `second` is null until the first completion has run, hence the test for it before the call.
    ASSERT_TRUE(DrainUntil(queue, [&] { return second && second->IsDone(); }));
    EXPECT_EQ(second->Result(), WebRequestResult::Success);
}

TEST_F(WebClientTest, RequestsRunConcurrently) {
    std::vector<std::shared_ptr<WebRequestOperation>> operations;
    for (int i = 0; i < TogetherCount; ++i)
        operations.push_back(client->Send(Get("/together")));
    // The handlers give up after 3 seconds, within the 5 second bound here, so requests that do
    // not overlap show as "alone" rather than as a missing completion.
    ASSERT_TRUE(DrainUntil(queue, [&] {
        return std::all_of(operations.begin(), operations.end(), [](const auto& op) { return op->IsDone(); });
    }));
    for (const auto& operation : operations) {
        EXPECT_EQ(operation->Result(), WebRequestResult::Success) << operation->Error();
        EXPECT_EQ(operation->Text(), "together");
    }
}

TEST_F(WebClientTest, AbortCompletesOnceWithConnectionError) {
    int calls = 0;
    auto operation = client->Send(Get("/slow"));
    operation->OnCompleted([&] { ++calls; });
    // Makes sure the request has reached the server, so that the abort hits a transfer under way
    // and not one still waiting to start.
    ASSERT_TRUE(WaitUntil([&] { return slowEntered.load(); }));

    operation->Abort();
    // Abort() does not complete the operation inline; that too waits for the drain.
    EXPECT_FALSE(operation->IsDone());
    ASSERT_TRUE(DrainUntil(queue, [&] { return operation->IsDone(); }));
    EXPECT_EQ(operation->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(operation->ResponseCode(), 0);
    EXPECT_EQ(operation->Error(), "Request aborted");

    release = true;
    // Aborting a finished operation has no effect: the count stays at one and the error text is
    // unchanged.
    operation->Abort();
    auto after = SendAndWait(Get("/hello")); // the client still works, and the late reply is ignored
    EXPECT_EQ(after->Result(), WebRequestResult::Success);
    queue.Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(operation->Error(), "Request aborted");
}

// The queue counts a request as awaited from its send until its completion has run, however it
// ends: answered, aborted, refused at once, or dropped with the client.
TEST_F(WebClientTest, ARequestIsAwaitedUntilItsCompletionRunsHoweverItEnds) {
    auto answered = client->Send(Get("/hello"));
    EXPECT_TRUE(queue.Awaiting());
    ASSERT_TRUE(DrainUntil(queue, [&] { return answered->IsDone(); }));
    EXPECT_FALSE(queue.Awaiting());

    auto aborted = client->Send(Get("/slow"));
    ASSERT_TRUE(WaitUntil([&] { return slowEntered.load(); }));
    aborted->Abort();
    // The flag falls as soon as Abort() returns, before the drain that marks the operation done.
    EXPECT_FALSE(queue.Awaiting());
    ASSERT_TRUE(DrainUntil(queue, [&] { return aborted->IsDone(); }));
    EXPECT_FALSE(queue.Awaiting());

    WebRequest unsendable;
    unsendable.url = "not an address";
    // A bad address does not make Send() throw; the operation comes back and fails through the
    // queue. Bad headers are treated differently, see UnsendableRequestsAreRefusedBySend.
    auto refused = client->Send(unsendable);
    ASSERT_TRUE(DrainUntil(queue, [&] { return refused->IsDone(); }));
    EXPECT_FALSE(queue.Awaiting());

    auto dropped = client->Send(Get("/hello"));
    EXPECT_TRUE(queue.Awaiting());
    client.reset();
    // Checked with no drain in between: destroying the client itself ends the awaiting.
    EXPECT_FALSE(queue.Awaiting());
}

TEST_F(WebClientTest, DestroyedClientDeliversNothing) {
    int calls = 0;
    auto pending = client->Send(Get("/slow"));
    auto finished = client->Send(Get("/hello"));
    pending->OnCompleted([&] { ++calls; });
    finished->OnCompleted([&] { ++calls; });
    // Brings about both states at once: one request held in its handler, the other with its
    // completion posted but not yet drained.
    ASSERT_TRUE(WaitUntil([&] { return slowEntered.load() && !queue.Empty(); }));

    client.reset(); // returns without waiting for the slow reply
    EXPECT_FALSE(release.load());
    release = true;
    // The operation outlives its client through the shared pointer, and aborting it now must
    // neither fail nor post a completion.
    pending->Abort();
    queue.Drain();
    // Leaves time for a late reply to reach the queue after the release, so that the second drain
    // would expose it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.Drain();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(pending->IsDone());
    EXPECT_FALSE(finished->IsDone());
}

TEST_F(WebClientTest, UnsendableRequestsAreRefusedBySend) {
    struct Case {
        std::string name;
        std::string url;
        std::string headerName;
        std::string headerValue;
    };
    const Case cases[] = {
        {"header value with line break", "/hello", "X-Token", "a\r\nX-Injected: 1"},
        {"header name with line break", "/hello", "X-Bad\r\nX-Injected", "1"},
        {"header name with colon", "/hello", "X-Bad:", "1"},
        {"header name with space", "/hello", "X Bad", "1"},
        {"empty header name", "/hello", "", "1"},
        {"header value with NUL", "/hello", "X-Token", std::string("a\0b", 3)},
        {"header value with a tab", "/hello", "X-Token", "a\tb"},
        {"header value with an escape sequence", "/hello", "X-Token", "\x1B[2Jhidden"},
        {"header value with a bell", "/hello", "X-Token", "a\x07"},
        {"header value with DEL", "/hello", "X-Token", "a\x7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest request = Get(c.url);
        // Written straight into the list rather than through SetHeader, so the refusal seen here
        // is the one made by Send().
        request.headers.emplace_back(c.headerName, c.headerValue);
        EXPECT_THROW(client->Send(request), std::invalid_argument);
    }
    // A refused request leaves nothing behind: the exception is the sole report and no completion
    // follows.
    EXPECT_TRUE(queue.Empty());
}

// A one-connection server that keeps the raw request head, for what the HTTP server library
// would hide (it drops headers with empty values).
class RawRequestRecorder {
public:
    // Port 0 from the zeroed address lets the system pick a free port, which getsockname then
    // reads back. Listening starts before the constructor returns, so a client may connect even
    // before the thread reaches accept.
    RawRequestRecorder() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("raw recorder could not listen");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a thread still blocked in accept, so the join ends even if no client
    // came. The descriptor is closed only after the join, while no one can be using it.
    ~RawRequestRecorder() {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    int Port() const { return m_port; }
    std::string Head() {
        std::lock_guard lock(m_mutex);
        return m_head;
    }

private:
    void Serve() {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string head;
        char buffer[4096];
        // The end of the head may be split over two reads, so the search covers everything
        // gathered so far and not just the newest piece.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        {
            // The head is stored before the reply goes out, so a test that has seen the request
            // succeed finds it complete. The closing blank line is cut off; if the peer ended
            // early, what did arrive is kept.
            std::lock_guard lock(m_mutex);
            m_head = head.substr(0, head.find("\r\n\r\n"));
        }
        // The empty body and "Connection: close" let the client finish at once. MSG_NOSIGNAL turns
        // a send to a closed peer into an error return instead of a signal that would end the test
        // program.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    int m_listener = -1;
    int m_port = 0;
    // Started in the constructor's body, when the mutex and string declared after it already
    // exist, and joined before they are destroyed.
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_head;
};

TEST(WebClientWire, HeadersGoOutAsGivenWithoutAContinueRoundTrip) {
    // Declared first and so destroyed last: the client is gone before the recorder shuts its
    // socket.
    RawRequestRecorder recorder;
    MainThreadQueue queue;
    WebClient client(queue);
    WebRequest request;
    request.method = WebRequestMethod::Post;
    request.url = "http://127.0.0.1:" + std::to_string(recorder.Port()) + "/wire";
    request.SetHeader("X-Empty", "");
    request.SetHeader("X-Token", "t0k3n");
    request.SetBodyText(std::string(64 * 1024, 'b'));
    auto operation = client.Send(request);
    ASSERT_TRUE(DrainUntil(queue, [&] { return operation->IsDone(); }));
    EXPECT_EQ(operation->Result(), WebRequestResult::Success) << operation->Error();

    const std::string head = recorder.Head();
    EXPECT_TRUE(head.starts_with("POST /wire HTTP/1.1\r\n")) << head;
    // An empty value still goes out as a name with its colon. The search wants a line end after
    // it, which the last header of the stored head does not have, so X-Empty must not come last.
    EXPECT_NE(head.find("\r\nX-Empty:\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nX-Token: t0k3n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nContent-Length: 65536"), std::string::npos) << head;
    // A large body can make an HTTP client send "Expect: 100-continue" and wait for a go-ahead.
    // The recorder sends no such interim reply, and the 65536 byte body must go without asking.
    EXPECT_EQ(head.find("Expect"), std::string::npos) << head;
}

TEST(WebRequest, TimeoutFallsBackToTheDefaultUnlessUsableAndStopsAtTheMaximum) {
    const struct {
        std::optional<double> given;
        double effective;
    } cases[] = {
        {std::nullopt, DefaultWebTimeoutSeconds},
        {0.0, DefaultWebTimeoutSeconds},
        {-1.0, DefaultWebTimeoutSeconds},
        {std::numeric_limits<double>::quiet_NaN(), DefaultWebTimeoutSeconds},
        {std::numeric_limits<double>::infinity(), DefaultWebTimeoutSeconds},
        {0.25, 0.25},
        {5.0, 5.0},
        {MaxWebTimeoutSeconds, MaxWebTimeoutSeconds},
        {MaxWebTimeoutSeconds + 0.5, MaxWebTimeoutSeconds},
        {1e300, MaxWebTimeoutSeconds},
        {std::numeric_limits<double>::max(), MaxWebTimeoutSeconds},
    };
    EXPECT_EQ(DefaultWebTimeoutSeconds, 30.0);
    EXPECT_EQ(MaxWebTimeoutSeconds, 300.0);
    for (const auto& c : cases) {
        WebRequest request;
        request.timeoutSeconds = c.given;
        EXPECT_EQ(request.EffectiveTimeoutSeconds(), c.effective);
    }
}

} // namespace
} // namespace engine
