/*
 * Sends sealed requests to the game backend, turns the replies into typed answers, and keeps the
 * player's profile and journal in the realtime database. A token-keyed call goes from
 * SealWithTokens through SendTokenKeyed to SendRequest, and its reply comes back through Open and
 * ReadModel to the caller's callback. ConnectionService holds the sign-in answer and the
 * statistics, and ServerTime the clock, so a sign-in answer must be stored there before a
 * token-keyed request can go out. SendAuth must come before the database methods, which build
 * their paths from the user id it records. New journal records pass through a queue, one write at
 * a time.
 */
#include "net/RestWebRequestHandler.h"

#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"
#include "engine/text/Invariant.h"
#include "net/ConnectionService.h"
#include "net/SecureEnvelope.h"
#include "net/ServerTime.h"

namespace net {

namespace {

constexpr const char* kLogPrefix = "WebRequestHandler: ";
// Month before day, on a 24-hour clock. ServerClockText uses it for both timestamps in a jar
// request's record.
constexpr const char* kTimestampFormat = "MM/dd/yyyy HH:mm:ss";

// A detailed request's record completed with what the server answered.
SecureResponseInfo AnsweredInfo(const SecureResponseInfo& request, std::int64_t code, std::string serverTime,
                                const std::string& body) {
    // Fills a copy and leaves the request's own record as it was. The server time passed in is
    // this client's ServerTime clock when the answer arrived, not a field of the reply.
    SecureResponseInfo info = request;
    info.Code = code;
    info.ServerTimestamp = std::move(serverTime);
    info.EncodedResponse = body;
    return info;
}

// Runs one step of an answer on its own; what it raises is logged and goes no further, so no
// error inside a caller's callback can turn into a second callback.
template <class F> void Guarded(const char* what, F&& step) {
    try {
        // The catch below also takes thrown values that do not derive from std::exception, so a
        // step cannot unwind into the code that called Guarded.
        step();
    } catch (...) {
        engine::Log::Exception(std::current_exception(), std::string(kLogPrefix) + what);
    }
}

// A received JSON text as the model; EnvelopeError (naming the model, quoting nothing) otherwise.
template <class T> T ReadModel(const std::string& json, const char* model) {
    (void)ParseBoundedJson(json);
    // ParseBoundedJson runs outside this try, so its own error passes through unchanged. A
    // mismatch with T is reported by model name alone, because the converter's message could carry
    // reply text into the log.
    try {
        return engine::JsonUtility::FromJson<T>(json);
    } catch (const std::exception&) {
        throw EnvelopeError(std::string("reply does not match ") + model);
    }
}

// Returns at least one piece, which lets GetLogs read element 0 without a check: "" gives {""} and
// "chest_missed 3" gives {"chest_missed", "3"}. Two spaces in a row give an empty piece between
// them.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        pieces.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            return pieces;
        start = space + 1;
    }
}

// A user id that can name a database node: not empty, no path separator or reserved character.
bool IsValidUserId(const std::string& id) {
    // The limit counts bytes, not characters, so 128 bytes pass and 129 are refused.
    if (id.empty() || id.size() > 128)
        return false;
    // A slash would make the id name a deeper node. The cast keeps bytes above 127 valid: where
    // char is signed, byte 0xC3 is negative and would count as a control character, while as
    // unsigned it is 195 and passes.
    for (const char c : id)
        if (c == '/' || c == '#' || c == '$' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

// The failure answer of a simple request: the sealed body as sent, and the code.
std::function<void(std::int64_t)> TextFailureFor(std::string plainText,
                                                 WebRequestHandler::TextFailure onFail) {
    // Both values are owned by the lambda, because the answer comes after the sending call has
    // returned. A caller that could not seal its request passes an empty text, and an empty onFail
    // is allowed.
    return [plainText = std::move(plainText), onFail = std::move(onFail)](std::int64_t code) {
        if (onFail)
            Guarded("failure callback", [&] { onFail(plainText, code); });
    };
}

// Creates the stored statistics and their result when they are missing, so an energy answer can be
// merged before any full statistics reply has come. The reference points into ConnectionService
// and must not be kept once recentStatResponse may be replaced.
SecureGetStatsResult& StatsResult() {
    auto& stats = ConnectionService::Instance().recentStatResponse;
    if (!stats)
        stats.emplace();
    if (!stats->result)
        stats->result.emplace();
    return *stats->result;
}

// Overwrites three energy fields and leaves the other statistics as they were. It is a template
// because the run-attempt and refill results are different types that share these member names.
template <class Result> void CopyEnergy(const Result& result) {
    SecureGetStatsResult& stats = StatsResult();
    stats.runner_cooldowns = result.runner_cooldowns;
    stats.next_purchase = result.next_purchase;
    stats.runner_energy = result.runner_energy;
}

// The parameters are taken by value because the coroutine goes on after SendAuth has returned,
// when references to its arguments would dangle. The handler is held weakly, so waiting for a
// sign-in does not keep it alive.
engine::Task<void> WaitForSignIn(std::weak_ptr<RestWebRequestHandler> weak,
                                 std::shared_ptr<IRestAuthentication> authentication,
                                 std::function<bool()> internetAvailable, std::string userId,
                                 WebRequestHandler::UserSuccess onSuccess,
                                 WebRequestHandler::Failure onFail) {
    // A named predicate: g++ 12 destroys a lambda temporary inside co_await twice.
    std::function<bool()> settled = [authentication, internetAvailable] {
        // The wait ends with a sign-in or a lost connection. When no internetAvailable function
        // was given, the second half is false and a sign-in is the one way out.
        return authentication->IsAuthenticated() || (internetAvailable && !internetAvailable());
    };
    co_await engine::Tasks::WaitUntil(std::move(settled));
    // The handler may have been destroyed during the wait. Neither callback runs then.
    if (weak.expired())
        co_return;
    // Asked again because the wait also ends when the connection is lost. If both conditions hold,
    // the sign-in wins and onSuccess runs.
    if (authentication->IsAuthenticated()) {
        if (onSuccess)
            Guarded("SendAuth callback", [&] { onSuccess(userId); });
    } else if (onFail) {
        Guarded("SendAuth error callback", onFail);
    }
}

} // namespace

// The handler has to be owned by a shared_ptr: its completions and posted actions hold
// weak_from_this(), which is empty for an object with any other owner, and they would then return
// without answering.
std::shared_ptr<RestWebRequestHandler> RestWebRequestHandler::Create(engine::Engine& engine,
                                                                     Options options) {
    return std::shared_ptr<RestWebRequestHandler>(new RestWebRequestHandler(engine, std::move(options)));
}

RestWebRequestHandler::RestWebRequestHandler(engine::Engine& engine, Options options)
    : m_engine(engine), m_options(std::move(options)),
      m_client(std::make_unique<engine::WebClient>(engine.MainThread())) {
    // Checked here, after the options have been moved in, so it happens before any request can use
    // the keys.
    m_options.settings.CheckKeys();
    if (m_engine.IsDebugBuild())
        engine::Log::Info(std::string(kLogPrefix) + "constructed");
}

RestWebRequestHandler::~RestWebRequestHandler() {
    // The client aborts its transfers, whose completions then never run.
    m_client.reset();
}

// Replaces the whole set of services. Until it is called the pointers are null: SendAuth and the
// profile, journal and save operations take their failure branches, and backend requests go out
// without a client certificate.
void RestWebRequestHandler::Construct(RestServices services) {
    m_services = std::move(services);
}

// Posts an answer to the main thread, so a caller whose request fails at once is not called back
// from inside its own call. The action is dropped if the handler is gone by then, which is why
// actions passed here may use this.
void RestWebRequestHandler::Later(std::function<void()> action) {
    m_engine.MainThread().Post([weak = weak_from_this(), action = std::move(action)] {
        if (weak.lock())
            action();
    });
}

// Whole seconds, with fractions dropped. This is the device's clock and not ServerTime, so opening
// a reply does not depend on an earlier clock sync.
std::int64_t RestWebRequestHandler::DeviceSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(m_engine.Clock().UtcNow().time_since_epoch())
        .count();
}

std::string RestWebRequestHandler::ServerClockText() const {
    return ServerTime::Instance().UtcNow().ToString(kTimestampFormat);
}

// --- The exchange ---------------------------------------------------------------------------

bool RestWebRequestHandler::PrepareCertificate(engine::WebRequest& request) {
    // The steps are to look for both files, copy once if one is missing, then look again. A failed
    // copy, a missing source and an attempt already used up therefore end in the same refusal, and
    // true is returned only when both files exist.
    const auto certificate =
        BackendSettings::Resolve(m_options.dataFolder, m_options.settings.clientCertificate);
    const auto key = BackendSettings::Resolve(m_options.dataFolder, m_options.settings.clientKey);
    if ((!engine::File::Exists(certificate) || !engine::File::Exists(key)) && !m_certificateCopyTried &&
        !m_options.streamingAssets.empty()) {
        // One copy attempt per run: a source that cannot be read fails the request, it is not
        // retried without end.
        m_certificateCopyTried = true;
        if (m_engine.IsDebugBuild())
            engine::Log::Warning(std::string(kLogPrefix) +
                                 "client certificate missing, copying the shipped one");
        try {
            // Each file is handled on its own and an existing target is kept: with the certificate
            // present and the key missing, the key alone is copied. The source must have the
            // target's file name and lie directly in streamingAssets.
            for (const auto& target : {certificate, key}) {
                const auto source = m_options.streamingAssets / target.filename();
                if (!engine::File::Exists(target) && engine::File::Exists(source)) {
                    // Written through a temporary file created 0600 and renamed over the target, so
                    // the key is never readable by others, not even for a moment.
                    engine::File::CreateDirectories(target.parent_path());
                    engine::File::WriteAllBytes(target, engine::File::ReadAllBytes(source));
                }
            }
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string(kLogPrefix) + "client certificate copy failed: " + error.what());
        }
    }
    if (!engine::File::Exists(certificate) || !engine::File::Exists(key)) {
        engine::Log::Warning(std::string(kLogPrefix) + "no client certificate; the request is not sent");
        return false;
    }
    request.clientCertificateFile = certificate.string();
    request.clientKeyFile = key.string();
    return true;
}

// Requests to the backend go out through this method. onSuccess gets a status below 400 with its
// body, and onFail gets either the server's error code and body or NoReplyCode and an empty text.
// Problems found before sending are answered through Later.
void RestWebRequestHandler::SendRequest(const std::string& path, const std::string& body,
                                        const Headers& additionalHeaders, ReplyCallback onSuccess,
                                        ReplyCallback onFail) {
    // The outer lambda runs before SendRequest returns, so it can use this. The posted inner one
    // outlives the call and therefore owns its copy of onFail.
    auto failLater = [this, onFail] {
        Later([onFail] {
            if (onFail)
                Guarded("failure callback", [&] { onFail(NoReplyCode, ""); });
        });
    };
    // Trailing slashes come off a local copy, so a path that begins with a slash does not produce
    // a double one. An address made of slashes alone ends up empty and is refused like a missing
    // one.
    std::string base = m_options.settings.baseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty()) {
        engine::Log::Warning(std::string(kLogPrefix) + "no backend address set; the request is not sent");
        failLater();
        return;
    }
    engine::WebRequest request;
    request.method = engine::WebRequestMethod::Post;
    request.url = base + path;
    request.timeoutSeconds = m_options.timeoutSeconds;
    const auto ca = BackendSettings::Resolve(m_options.dataFolder, m_options.settings.caCertificate);
    // This file is optional: when it is absent, caFile stays unset and the request still goes out.
    // A client certificate that the profile demands is not optional, and its absence stops the
    // request below.
    if (engine::File::Exists(ca))
        request.caFile = ca.string();
    // PrepareCertificate comes last in the condition because it may copy files and write to the
    // request. It runs only when a profile exists and asks for pinning.
    if (m_services.profile && m_services.profile->EnableSSLPinning() && !PrepareCertificate(request)) {
        failLater();
        return;
    }
    std::shared_ptr<engine::WebRequestOperation> operation;
    // Setting headers and sending share one try, so a refused header value becomes a normal
    // failure answer and does not throw into the caller.
    try {
        request.SetHeader("Content-Type", m_options.protocol.contentType);
        for (const auto& [name, value] : additionalHeaders)
            request.SetHeader(name, value);
        request.SetBodyText(body);
        // The request is moved away here and must not be read afterwards.
        operation = m_client->Send(std::move(request));
    } catch (const std::exception&) {
        // The header value (a token from the last sign-in) is never quoted.
        engine::Log::Warning(std::string(kLogPrefix) +
                             "a request header cannot be sent; the request is not sent");
        failLater();
        return;
    }
    if (m_engine.IsDebugBuild())
        engine::Log::Info(std::string(kLogPrefix) + "POST " + path);
    // The completion captures this number and not the operation. An operation that owned a
    // callback which in turn owned the operation would never be freed.
    const std::uint64_t id = ++m_nextExchange;
    // The map keeps the operation alive during the transfer. The entry has to exist before the
    // completion is attached, because a completion that finds no entry for its id returns without
    // answering.
    m_inFlight.emplace(id, operation);
    operation->OnCompleted([weak = weak_from_this(), id, path, onSuccess, onFail] {
        auto self = weak.lock();
        if (!self)
            return;
        const auto found = self->m_inFlight.find(id);
        if (found == self->m_inFlight.end())
            return;
        // Takes a reference of its own before the entry is erased, since the map's may be the last
        // one and the result is still read below. The erase comes before the callbacks, as a
        // callback may send another request and so change the map.
        const std::shared_ptr<engine::WebRequestOperation> done = found->second;
        self->m_inFlight.erase(found);
        std::int64_t status = done->ResponseCode();
        std::string text = done->Text();
        engine::WebRequestResult result = done->Result();
        // An oversized reply is turned into a connection error so that it falls to the last
        // branch. The caller gets NoReplyCode and an empty text, even when the status was 200.
        if (text.size() > MaxReplyBytes) {
            engine::Log::Warning(std::string(kLogPrefix) + path + ": reply too large");
            result = engine::WebRequestResult::ConnectionError;
        }
        if (self->m_engine.IsDebugBuild())
            engine::Log::Info(std::string(kLogPrefix) + path + " -> " + engine::Invariant::ToText(status));
        // Status and result decide together: 204 with Success goes to onSuccess, while 404 goes to
        // onFail with its code and body whether the client reports it as Success or as
        // ProtocolError.
        if (result == engine::WebRequestResult::Success && status < 400) {
            if (onSuccess)
                Guarded("success callback", [&] { onSuccess(status, text); });
        } else if (result == engine::WebRequestResult::ProtocolError ||
                   (result == engine::WebRequestResult::Success && status >= 400)) {
            if (onFail)
                Guarded("failure callback", [&] { onFail(status, text); });
        } else {
            // No reply at all (refused, TLS, time-out, aborted, too large): code 0, no body. The
            // reason is the transfer's own (the connection's or the certificate check's), which
            // holds no header or body.
            engine::Log::Warning(std::string(kLogPrefix) + path + ": no reply: " +
                                 (done->Error().empty() ? std::string("reply refused") : done->Error()));
            if (onFail)
                Guarded("failure callback", [&] { onFail(NoReplyCode, ""); });
        }
    });
}

// --- Token keys -----------------------------------------------------------------------------

std::optional<RestWebRequestHandler::TokenKeys> RestWebRequestHandler::CurrentTokenKeys() const {
    // There are no keys until a sign-in answer is stored. The tokens are copied out, so the
    // returned keys stay as they are when a later sign-in replaces that answer.
    const auto& auth = ConnectionService::Instance().recentAuthResponse;
    if (!auth)
        return std::nullopt;
    return TokenKeys{auth->jwt_token, TokenBodyKey(auth->api_token, m_options.protocol.apiTokenSubstring),
                     auth->api_token};
}

// None means the reason has been logged and nothing can be sent. The callers then answer with
// NoReplyCode through Later.
std::optional<RestWebRequestHandler::Sealed>
RestWebRequestHandler::SealWithTokens(const std::string& json) const {
    auto keys = CurrentTokenKeys();
    if (!keys) {
        engine::Log::Warning(std::string(kLogPrefix) + "no sign-in answer yet; the request is not sent");
        return std::nullopt;
    }
    try {
        std::string plainText = SealRequest(json, keys->jwtToken, keys->aesKey, m_options.protocol.jwtType);
        // The keys are moved only after SealRequest has read them. They travel with the request so
        // that the reply is opened with the tokens that sealed it, even if another sign-in has
        // changed recentAuthResponse in the meantime.
        return Sealed{std::move(*keys), std::move(plainText), json};
    } catch (const EnvelopeError& error) {
        engine::Log::Warning(std::string(kLogPrefix) +
                             "the sign-in tokens cannot seal a request: " + error.what());
        return std::nullopt;
    }
}

// OpenReply takes the AES key before the token key, while SealRequest takes them the other way
// round. A body that cannot be opened raises an exception, so calls to this method belong inside a
// try.
std::string RestWebRequestHandler::Open(const std::string& body, const TokenKeys& keys) const {
    return OpenReply(body, keys.aesKey, keys.jwtToken, DeviceSeconds());
}

// The API token goes out in a header beside the sealed body. It comes from the same key set that
// sealed the body, so the two belong to one sign-in.
void RestWebRequestHandler::SendTokenKeyed(const std::string& path, const Sealed& sealed,
                                           ReplyCallback onSuccess, ReplyCallback onFail) {
    SendRequest(path, sealed.plainText, {{m_options.protocol.tokenHeader, sealed.keys.apiToken}},
                std::move(onSuccess), std::move(onFail));
}

// --- Sign-in and statistics -------------------------------------------------------------------

void RestWebRequestHandler::SecureAuthUser(const SecureAuthUserRequest& request, AuthSuccess onSuccess,
                                           TextFailure onFail) {
    // No tokens exist before sign-in, so the keys come from the settings, with one pair for the
    // request here and another for the reply below.
    const BackendSettings& keys = m_options.settings;
    const std::string plainText = SealRequest(engine::JsonUtility::ToJson(request), keys.authRequestJwtKey,
                                              keys.authRequestAesKey, m_options.protocol.jwtType);
    auto weak = weak_from_this();
    // The sign-in body carries the ID token: it is never logged, nor is the reply with the tokens.
    SendRequest(
        m_options.protocol.endpoints.authUser, plainText, {},
        [weak, plainText, onSuccess, onFail](std::int64_t code, const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            SecureAuthUserResponse response;
            try {
                const BackendSettings& s = self->m_options.settings;
                response = ReadModel<SecureAuthUserResponse>(
                    OpenReply(body, s.authReplyAesKey, s.authReplyJwtKey, self->DeviceSeconds()),
                    "SecureAuthUserResponse");
            } catch (const std::exception& error) {
                engine::Log::Warning(std::string(kLogPrefix) + "sign-in reply unreadable: " + error.what());
                // The code is the one the transfer reported, so a failure with 200 means that a
                // reply arrived but could not be opened or decoded.
                if (onFail)
                    Guarded("SecureAuthUser failure callback", [&] { onFail(plainText, code); });
                return;
            }
            // The tokens are handed to the caller and not stored in ConnectionService here.
            // SealWithTokens goes on refusing requests until recentAuthResponse has been set.
            if (onSuccess)
                Guarded("SecureAuthUser callback", [&] { onSuccess(response); });
        },
        [plainText, onFail](std::int64_t code, const std::string&) {
            if (onFail)
                Guarded("SecureAuthUser failure callback", [&] { onFail(plainText, code); });
        });
}

// A readable reply has three effects in a fixed order: the shared statistics are updated, the
// caller's callback runs, then the clock is synced. The callback can therefore rely on the new
// statistics but still sees the clock from before this reply.
void RestWebRequestHandler::SecureGetStats(const SecureGetStatsRequest& request, StatsSuccess onSuccess,
                                           TextFailure onFail) {
    SendSimple<SecureGetStatsResponse>(
        m_options.protocol.endpoints.getStats, engine::JsonUtility::ToJson(request),
        [onSuccess](const SecureGetStatsResponse& response) {
            Guarded("statistics update",
                    [&] { ConnectionService::Instance().UpdateStatsResponse(response); });
            if (onSuccess)
                Guarded("SecureGetStats callback", [&] { onSuccess(response); });
        },
        std::move(onFail),
        [](const SecureGetStatsResponse& response) {
            ServerTime::Instance().SyncTime(response.server_time);
        });
}

// When the user is already signed in, onSuccess runs inside this call. A refused id and a missing
// authentication service are answered later, and otherwise WaitForSignIn gives the answer.
void RestWebRequestHandler::SendAuth(const std::string& userId, UserSuccess onSuccess, Failure onFail) {
    if (!IsValidUserId(userId)) {
        engine::Log::Warning(std::string(kLogPrefix) + "SendAuth refused a user id that cannot name a node");
        Later([onFail] {
            if (onFail)
                Guarded("SendAuth error callback", onFail);
        });
        return;
    }
    // Recorded before the sign-in is settled. The database methods below test for this id and not
    // for IsAuthenticated.
    m_restUser = userId;
    const auto authentication = m_services.authentication;
    if (authentication && authentication->IsAuthenticated()) {
        if (onSuccess)
            Guarded("SendAuth callback", [&] { onSuccess(userId); });
        return;
    }
    if (!authentication) {
        Later([onFail] {
            if (onFail)
                Guarded("SendAuth error callback", onFail);
        });
        return;
    }
    // If this throws, the error is logged and the wait starts all the same. The outcome then
    // depends on the signed-in state and the connection, not on how QuickSignIn ended.
    Guarded("QuickSignIn", [&] { authentication->QuickSignIn(); });
    WaitForSignIn(weak_from_this(), authentication, m_services.internetAvailable, userId,
                  std::move(onSuccess), std::move(onFail))
        .Forget();
}

// Failure is here simply the callback type without arguments, and it serves for success as well.
void RestWebRequestHandler::SendGetMyStatistic(Failure onSuccess, Failure onFail) {
    const auto failLater = [this, onFail] {
        Later([onFail] {
            if (onFail)
                Guarded("SendGetMyStatistic error callback", onFail);
        });
    };
    if (!m_restUser || !m_services.dataBase || !m_services.profile) {
        engine::Log::Warning(std::string(kLogPrefix) + "SendGetMyStatistic before SendAuth");
        failLater();
        return;
    }
    // Copied so that the journal reset in the answer works on the node of the user whose profile
    // was read, even if SendAuth has recorded another id by then.
    const std::string userId = *m_restUser;
    m_services.dataBase->PullData(
        m_options.protocol.ProfilePath(userId),
        [weak = weak_from_this(), userId, onSuccess](std::optional<std::string> text) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto profile = self->m_services.profile;
            // Nothing stored means starting afresh: the local profile is reset, the remote journal
            // node is removed, then the profile loads. A stored text goes to the profile instead.
            // Each step has its own guard, so one that throws does not stop the next.
            if (!text || text->empty()) {
                Guarded("profile reset", [&] { profile->HardReset(); });
                Guarded("journal reset", [&] {
                    self->m_services.dataBase->HardReset(self->m_options.protocol.LogPath(userId));
                });
                Guarded("profile load", [&] { profile->Load(); });
            } else {
                Guarded("remote profile", [&] { profile->ExternalVariant(*text); });
            }
            // Both notifications follow either branch. ExternalVariant returns nothing, so they
            // are also sent when the profile's own check did not accept the remote text.
            Guarded("profile sync", [&] { profile->NotifySynced(self->m_options.protocol.syncTag); });
            Guarded("profile update", [&] {
                profile->InvokeUpdateAllProperties("Profile", self->m_options.protocol.updateTag);
            });
            if (onSuccess)
                Guarded("SendGetMyStatistic callback", onSuccess);
        },
        // A failed read never resets anything: it is reported.
        [onFail] {
            if (onFail)
                Guarded("SendGetMyStatistic error callback", onFail);
        });
}

// --- Wallet, run attempt, energy --------------------------------------------------------------

void RestWebRequestHandler::SecureSetupWallet(const SecureSetupWalletRequest& request, Failure onSuccess,
                                              TextFailure onFail) {
    auto sealed = SealWithTokens(engine::JsonUtility::ToJson(request));
    if (!sealed) {
        // Nothing was sealed, so the failure carries an empty text in place of the request.
        Later([fail = TextFailureFor("", std::move(onFail))] { fail(NoReplyCode); });
        return;
    }
    const auto fail = TextFailureFor(sealed->plainText, std::move(onFail));
    SendTokenKeyed(
        m_options.protocol.endpoints.setupWallet, *sealed,
        [weak = weak_from_this(), keys = sealed->keys, onSuccess, fail](std::int64_t code,
                                                                        const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            // The opened content is not used: opening serves to tell a readable reply from a
            // broken one. An empty body counts as success, and an unreadable one fails with the
            // code it came with.
            if (!body.empty()) {
                try {
                    (void)self->Open(body, keys);
                } catch (const std::exception& error) {
                    engine::Log::Warning(std::string(kLogPrefix) +
                                         "wallet reply unreadable: " + error.what());
                    fail(code);
                    return;
                }
            }
            if (onSuccess)
                Guarded("SecureSetupWallet callback", onSuccess);
        },
        [fail](std::int64_t code, const std::string&) { fail(code); });
}

// The body is a default SecureGetStatsRequest, because the run attempt has no data of its own to
// send.
void RestWebRequestHandler::ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure onFail) {
    // An empty or unreadable reply is a failure with its code, never silence.
    SendSimple<SecureRunAttemptResponse>(
        m_options.protocol.endpoints.runAttempt, engine::JsonUtility::ToJson(SecureGetStatsRequest{}),
        [onSuccess](const SecureRunAttemptResponse& response) {
            Guarded("run-attempt energy", [&] {
                // This must come first, since it creates recentStatResponse when none exists and
                // the next statement dereferences it. UpdateStatsResponse then gets the stored
                // statistics with the new energy in them.
                CopyEnergy(response.result);
                ConnectionService::Instance().UpdateStatsResponse(
                    *ConnectionService::Instance().recentStatResponse);
            });
            // The clock is synced here and not in SendSimple's last step, so that onSuccess
            // already sees the server's time. That is why the final argument below is nullptr.
            Guarded("run-attempt clock", [&] { ServerTime::Instance().SyncTime(response.server_time); });
            if (onSuccess)
                Guarded("ProcessRunAttempt callback", [&] { onSuccess(response); });
        },
        [onFail](const std::string&, std::int64_t code) {
            // It needs no guard of its own, because TextFailureFor already runs this lambda inside
            // one.
            if (onFail)
                onFail(code);
        },
        nullptr);
}

// Has its own handlers in place of SendSimple's because a failure here can carry a decoded reply:
// the server's refusal holds an energy state that the caller and the statistics need.
void RestWebRequestHandler::RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest& request,
                                                RefillSuccess onSuccess, RefillFailure onFail) {
    auto sealed = SealWithTokens(engine::JsonUtility::ToJson(request));
    auto fail = [onFail](const std::optional<SecureExchangeBerriesToEnergyResponse>& reply,
                         std::int64_t code) {
        if (onFail)
            Guarded("RequestEnergyRefill failure callback", [&] { onFail(reply, code); });
    };
    if (!sealed) {
        Later([fail] { fail(std::nullopt, NoReplyCode); });
        return;
    }
    const auto weak = weak_from_this();
    SendTokenKeyed(
        m_options.protocol.endpoints.energyRefill, *sealed,
        [weak, keys = sealed->keys, onSuccess, fail](std::int64_t code, const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            SecureExchangeBerriesToEnergyResponse response;
            try {
                response = ReadModel<SecureExchangeBerriesToEnergyResponse>(
                    self->Open(body, keys), "SecureExchangeBerriesToEnergyResponse");
            } catch (const std::exception& error) {
                engine::Log::Warning(std::string(kLogPrefix) + "refill reply unreadable: " + error.what());
                // The missing reply object tells the caller that the body could not be read, while
                // the code may still be a success code.
                fail(std::nullopt, code);
                return;
            }
            Guarded("refill energy", [&] {
                // CopyEnergy makes sure that recentStatResponse exists before it is dereferenced
                // below.
                CopyEnergy(response.result);
                ConnectionService::Instance().UpdateStatsResponse(
                    *ConnectionService::Instance().recentStatResponse);
            });
            Guarded("refill clock", [&] { ServerTime::Instance().SyncTime(response.result.server_time); });
            if (onSuccess)
                Guarded("RequestEnergyRefill callback", [&] { onSuccess(response); });
        },
        [weak, keys = sealed->keys, fail](std::int64_t code, const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            // Stays empty when the error body cannot be read. onFail is called in either case,
            // with the decoded reply if there is one.
            std::optional<SecureExchangeBerriesToEnergyResponse> reply;
            try {
                reply = ReadModel<SecureExchangeBerriesToEnergyResponse>(
                    self->Open(body, keys), "SecureExchangeBerriesToEnergyResponse");
            } catch (const std::exception& error) {
                // An error body that does not open leaves the statistics and the clock alone.
                engine::Log::Warning(std::string(kLogPrefix) +
                                     "refill error reply unreadable: " + error.what());
            }
            // Both conditions are needed: an error body that can be read but comes with another
            // code changes neither the statistics nor the clock, and is just passed on.
            if (reply && code == SecureExchangeRefusalCode) {
                // Refused for time: the server's energy state is adopted without an update event.
                Guarded("refill refusal energy", [&] { CopyEnergy(reply->result); });
                Guarded("refill refusal clock",
                        [&] { ServerTime::Instance().SyncTime(reply->result.server_time); });
            }
            fail(reply, code);
        });
}

// Fetches the full statistics, so the shared statistics and the clock are updated on the way. A
// reply without a result gives 0, and a failed request brings no callback.
void RestWebRequestHandler::GetEnergyStatus(EnergySuccess onSuccess) {
    SecureGetStats(
        SecureGetStatsRequest{},
        [onSuccess](const SecureGetStatsResponse& response) {
            if (onSuccess)
                onSuccess(response.result ? response.result->runner_energy : 0);
        },
        [](const std::string&, std::int64_t) {});
}

// --- Jars -----------------------------------------------------------------------------------

template <class Response>
void RestWebRequestHandler::SendDetailed(const char* label, const std::string& path, const std::string& json,
                                         DetailedSuccess<Response> onSuccess, DetailedFailure onFail,
                                         std::function<void(const Response&)> beforeSuccess,
                                         std::function<void(const Response&)> afterSuccess) {
    // Holds what is known before sending, and both handlers start from a copy of it. Url receives
    // the label, such as "SecureOpenJar", and not the address; the same label names the model when
    // a reply does not match.
    SecureResponseInfo base;
    base.Url = label;
    base.ClientTimestamp = ServerClockText();
    base.RequestJson = json;
    auto fail = [onFail](const SecureResponseInfo& info) {
        if (onFail)
            Guarded("jar failure callback", [&] { onFail(info); });
    };
    auto sealed = SealWithTokens(json);
    if (!sealed) {
        // The record is completed when the posted action runs, so its ServerTimestamp is taken
        // then, not at the moment of the call. Later runs the action only while the handler
        // exists, which allows the use of this.
        Later([this, base, fail] {
            SecureResponseInfo info = base;
            info.Code = NoReplyCode;
            info.ServerTimestamp = ServerClockText();
            info.ExceptionMessage = "no sign-in answer";
            fail(info);
        });
        return;
    }
    // Must be set before the handlers below capture base by value. Set afterwards, it would be
    // missing from their records.
    base.EncodedRequest = sealed->plainText;
    const auto weak = weak_from_this();
    SendTokenKeyed(
        path, *sealed,
        [weak, base, keys = sealed->keys, onSuccess, fail, beforeSuccess,
         afterSuccess](std::int64_t code, const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            SecureResponseInfo info = AnsweredInfo(base, code, self->ServerClockText(), body);
            Response response;
            // Only opening and decoding decide between success and failure.
            try {
                // Stored in the record before decoding, so that onSuccess receives the JSON text
                // together with the decoded response.
                info.ResponseJson = self->Open(body, keys);
                response = ReadModel<Response>(info.ResponseJson, base.Url.c_str());
            } catch (const std::exception& error) {
                // Opening may have worked and decoding failed, in which case the text is already
                // set. It is cleared so that this failure carries a message and no JSON; the body
                // as received stays in EncodedResponse.
                info.ResponseJson.clear();
                info.ExceptionMessage = error.what();
                fail(info);
                return;
            }
            // The order is fixed: the notification, then the caller, then the clock. Each has its
            // own guard, so a listener that throws does not cost the caller its answer, and the
            // caller sees the clock from before this reply.
            if (beforeSuccess)
                Guarded("jar notification", [&] { beforeSuccess(response); });
            if (onSuccess)
                Guarded("jar success callback", [&] { onSuccess(response, info); });
            if (afterSuccess)
                Guarded("jar clock", [&] { afterSuccess(response); });
        },
        [weak, base, keys = sealed->keys, fail](std::int64_t code, const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            SecureResponseInfo info = AnsweredInfo(base, code, self->ServerClockText(), body);
            // An error body is opened for its text and not decoded into a model. The caller gets
            // ResponseJson when it opens and ExceptionMessage when it does not, and is told of the
            // failure in both cases.
            try {
                info.ResponseJson = self->Open(body, keys);
            } catch (const std::exception& error) {
                info.ExceptionMessage = error.what();
            }
            fail(info);
        });
}

// The short form of SendDetailed: a failure gives the sealed text and a code instead of a full
// record. Both templates are defined in this source file and not in a header, so other source
// files cannot instantiate them.
template <class Response>
void RestWebRequestHandler::SendSimple(const std::string& path, const std::string& json,
                                       SimpleSuccess<Response> onSuccess, TextFailure onFail,
                                       std::function<void(const Response&)> afterSuccess) {
    auto sealed = SealWithTokens(json);
    if (!sealed) {
        Later([fail = TextFailureFor("", std::move(onFail))] { fail(NoReplyCode); });
        return;
    }
    const auto fail = TextFailureFor(sealed->plainText, std::move(onFail));
    SendTokenKeyed(
        path, *sealed,
        [weak = weak_from_this(), keys = sealed->keys, onSuccess, fail,
         afterSuccess](std::int64_t code, const std::string& body) {
            auto self = weak.lock();
            if (!self)
                return;
            // Declared outside the try because the callbacks run after it. An exception from them
            // must not reach the catch below, which would report a reply already delivered as a
            // failure.
            Response response;
            try {
                response = ReadModel<Response>(self->Open(body, keys), "the expected reply");
            } catch (const std::exception& error) {
                // A reply that cannot be opened answers as a failure with the request and the code.
                engine::Log::Warning(std::string(kLogPrefix) + "reply unreadable: " + error.what());
                fail(code);
                return;
            }
            if (onSuccess)
                Guarded("success callback", [&] { onSuccess(response); });
            // Runs after the caller's callback. A caller that needs the new time inside its
            // callback has to sync there, as ProcessRunAttempt does.
            if (afterSuccess)
                Guarded("clock", [&] { afterSuccess(response); });
        },
        [fail](std::int64_t code, const std::string&) { fail(code); });
}

void RestWebRequestHandler::SecureGetPremiumJar(const SecureGetPremiumJarRequest& request,
                                                DetailedSuccess<SecureGetJarResponse> onSuccess,
                                                DetailedFailure onFail) {
    SendDetailed<SecureGetJarResponse>("SecureGetPremiumJar", m_options.protocol.endpoints.getJar,
                                       engine::JsonUtility::ToJson(request), std::move(onSuccess),
                                       std::move(onFail), nullptr, [](const SecureGetJarResponse& response) {
                                           // The timestamp is optional. Without one the clock
                                           // keeps its last sync, and the reply still counts as a
                                           // success.
                                           if (response.chest.timestamp)
                                               ServerTime::Instance().SyncTime(*response.chest.timestamp);
                                       });
}

// Follows the same clock rule as the premium jar but goes through SendSimple, so its failures
// carry the sealed request and a code, not a SecureResponseInfo.
void RestWebRequestHandler::SecureGetBonusJar(const SecureGetBonusJarRequest& request,
                                              SimpleSuccess<SecureGetBonusJarResponse> onSuccess,
                                              TextFailure onFail) {
    SendSimple<SecureGetBonusJarResponse>(m_options.protocol.endpoints.getBonusJar,
                                          engine::JsonUtility::ToJson(request), std::move(onSuccess),
                                          std::move(onFail), [](const SecureGetBonusJarResponse& response) {
                                              if (response.chest.timestamp)
                                                  ServerTime::Instance().SyncTime(*response.chest.timestamp);
                                          });
}

// Neither hook is set: starting to open a jar raises no event and leaves the clock alone.
void RestWebRequestHandler::SecureStartOpenJar(const SecureStartOpenJarRequest& request,
                                               DetailedSuccess<SecureStartOpenJarResponse> onSuccess,
                                               DetailedFailure onFail) {
    SendDetailed<SecureStartOpenJarResponse>("SecureStartOpenJar", m_options.protocol.endpoints.startOpenJar,
                                             engine::JsonUtility::ToJson(request), std::move(onSuccess),
                                             std::move(onFail), nullptr, nullptr);
}

// ChestOpenSuccess is raised before the caller's callback, so its listeners hear of the opened jar
// first. The jar type is copied from the request, because the reference may no longer be valid
// when the reply arrives.
void RestWebRequestHandler::SecureOpenJar(const SecureOpenJarRequest& request,
                                          DetailedSuccess<SecureOpenJarResponse> onSuccess,
                                          DetailedFailure onFail) {
    SendDetailed<SecureOpenJarResponse>(
        "SecureOpenJar", m_options.protocol.endpoints.openJar, engine::JsonUtility::ToJson(request),
        std::move(onSuccess), std::move(onFail),
        [weak = weak_from_this(), jarType = request.jar_type](const SecureOpenJarResponse&) {
            // An error from a listener goes to the handler passed here, which logs it.
            if (auto self = weak.lock())
                self->ChestOpenSuccess.InvokeEach(
                    [](std::exception_ptr error) {
                        engine::Log::Exception(error, std::string(kLogPrefix) + "ChestOpenSuccess listener");
                    },
                    jarType);
        },
        nullptr);
}

// The reply is only decoded and handed on; the shared statistics and the clock stay as they are.
void RestWebRequestHandler::SecureExchangeBerriesToOpenJar(
    const SecureExchangeBerriesToOpenJarRequest& request,
    SimpleSuccess<SecureExchangeBerriesToOpenJarResponse> onSuccess, TextFailure onFail) {
    SendSimple<SecureExchangeBerriesToOpenJarResponse>(m_options.protocol.endpoints.exchangeBerriesToOpenJar,
                                                       engine::JsonUtility::ToJson(request),
                                                       std::move(onSuccess), std::move(onFail), nullptr);
}

// --- Player journal ---------------------------------------------------------------------------

std::shared_ptr<IRestProfile::LogList> RestWebRequestHandler::PlayerLogs() const {
    // The result is never null, so callers can loop over it without a check. With a profile it is
    // normally the profile's own list, which changes when the profile is updated; otherwise it is
    // a new empty list that nobody else sees.
    if (!m_services.profile)
        return std::make_shared<IRestProfile::LogList>();
    auto logs = m_services.profile->GetPlayerLogs();
    return logs ? logs : std::make_shared<IRestProfile::LogList>();
}

// With a single space as the separator, the type name and the value "7" give "chest_opened 7".
// SplitAtSpaces has to find the value again as the second piece, so a different separator would
// break the counters and the chest lookup.
std::string RestWebRequestHandler::BodyOf(PlayerLogType type, const std::string& value) const {
    std::string body = PlayerLogTypeName(type);
    if (!value.empty())
        body += m_options.protocol.logSeparator + value;
    return body;
}

// Chest records that carry a value may occur once per body, so "chest_opened 7" is refused if it
// exists while "chest_opened 8" is allowed. For missed chests one record of the type is enough,
// since CountEvent raises its number. Other types may repeat.
bool RestWebRequestHandler::IsLogAllowed(PlayerLogType type, const std::string& body) const {
    const auto logs = PlayerLogs();
    switch (type) {
    case PlayerLogType::chest_collected:
    case PlayerLogType::chest_open_started:
    case PlayerLogType::chest_opened:
        for (const Log& log : *logs)
            if (log.Body == body)
                return false;
        return true;
    case PlayerLogType::chest_missed:
        for (const Log& log : *logs)
            if (log.Type == PlayerLogType::chest_missed)
                return false;
        return true;
    default:
        return true;
    }
}

// The body is built first because the duplicate check compares whole bodies. An accepted entry is
// written at once if no cycle is running; otherwise it waits its turn.
void RestWebRequestHandler::EnqueueLog(PlayerLogType type, const std::string& value, LogResult onResult) {
    std::string body = BodyOf(type, value);
    // A duplicate ends its caller's chain of retries here: dropped without an answer.
    if (!IsLogAllowed(type, body))
        return;
    m_logQueue.push_back(QueueLog{type, std::move(body), std::move(onResult)});
    ProcessLogQueue();
}

void RestWebRequestHandler::ProcessLogQueue() {
    // One cycle at a time: a cycle is started only when none runs, whoever asks.
    if (m_isLogQueueBusy || m_logQueue.empty())
        return;
    m_isLogQueueBusy = true;
    // Shared because the entry has left the queue but is still needed by the write's callback, and
    // by the catch below if the write throws.
    auto log = std::make_shared<QueueLog>(std::move(m_logQueue.front()));
    m_logQueue.pop_front();
    std::int64_t t = ServerTime::Instance().CurrentUtcTimeStamp();
    // Checked again because an earlier entry may have been written while this one waited. Two
    // "chest_opened 7" events can both enter the queue before either is written; once the first is
    // in the journal copy, the second ends here with false.
    if (!IsLogAllowed(log->Type, log->Body) || !m_restUser || !m_services.dataBase) {
        FinishLogCycle(*log, false);
        return;
    }
    // Keeps the keys rising, so that a new record does not overwrite the last one. With a last key
    // of 500 and a clock at 500, or set back to 498, the new key is 501.
    if (m_lastLogTime >= t)
        t = m_lastLogTime + 1;
    const std::string key = engine::Invariant::ToText(t);
    try {
        m_services.dataBase->SendLogData(
            key, log->Body, m_options.protocol.LogPath(*m_restUser),
            [weak = weak_from_this(), log, t, key](bool written) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (written) {
                    // Moves on only after a successful write, so the number of a failed write can
                    // be used again.
                    self->m_lastLogTime = t;
                    // The copy must be extended before FinishLogCycle, which may start the next
                    // entry at once and check it for duplicates against this copy.
                    Guarded("journal copy", [&] {
                        self->m_services.profile->AddPlayerLog(Log{key, log->Type, log->Body});
                    });
                }
                self->FinishLogCycle(*log, written);
            });
    } catch (...) {
        // A write that raises instead of answering ends its cycle as not written; the queue goes on.
        engine::Log::Exception(std::current_exception(), std::string(kLogPrefix) + "journal write");
        FinishLogCycle(*log, false);
    }
}

// The flag is cleared before the callback because the callback may queue a retry, which can then
// start the next cycle itself. In that case the call at the end finds the queue busy or empty and
// returns.
void RestWebRequestHandler::FinishLogCycle(const QueueLog& log, bool result) {
    m_isLogQueueBusy = false;
    if (log.ResultCallback)
        Guarded("journal result callback", [&] { log.ResultCallback(result); });
    ProcessLogQueue();
}

// Rewrites a counter record with its number raised by one: "chest_missed 4" becomes "chest_missed
// 5". The key stays the same, so the stored record is replaced and no second one appears. This
// goes straight to the database without the queue.
void RestWebRequestHandler::UpdateLog(Log record, LogResult onResult) {
    // record is a copy: the profile's list entry it came from changes below.
    const auto pieces = SplitAtSpaces(record.Body);
    std::int64_t count = 0;
    // A body with no second piece counts as 0 and is rewritten with 1.
    if (pieces.size() > 1) {
        // A count that is not a number reads as 0, so the record is repaired by the next event.
        const auto parsed = engine::Invariant::TryParseInt32(pieces[1]);
        if (parsed)
            count = *parsed;
        else
            engine::Log::Warning(std::string(kLogPrefix) + "journal counter " + record.Key + " unreadable");
    }
    Log updated = record;
    updated.Body = BodyOf(record.Type, engine::Invariant::ToText(count + 1));
    const auto answer = [onResult](bool written) {
        if (onResult)
            Guarded("journal result callback", [&] { onResult(written); });
    };
    if (!m_restUser || !m_services.dataBase || !m_services.profile) {
        Later([answer] { answer(false); });
        return;
    }
    // The copy is raised before the write is answered, so another event that arrives in between
    // counts on from the new number.
    m_services.profile->UpdatePlayerLog(updated);
    m_services.dataBase->SendLogData(
        updated.Key, updated.Body, m_options.protocol.LogPath(*m_restUser),
        [weak = weak_from_this(), record, answer](bool written) {
            auto self = weak.lock();
            if (!self)
                return;
            // A failed rewrite restores the copy, so that the caller's
            // retry rewrites the same target count.
            if (!written)
                Guarded("journal copy", [&] { self->m_services.profile->UpdatePlayerLog(record); });
            answer(written);
        });
}

// Keeps one record per counted type. The first event queues a record with the count 1, and later
// ones raise the number in the record found here.
void RestWebRequestHandler::CountEvent(PlayerLogType type, LogResult onResult) {
    const auto logs = PlayerLogs();
    for (const Log& log : *logs) {
        if (log.Type == type) {
            // The loop must end here, because UpdateLog changes the profile's list and the list
            // being walked may be that same one.
            UpdateLog(log, std::move(onResult));
            return;
        }
    }
    EnqueueLog(type, "1", std::move(onResult));
}

// The value becomes the second word of the record, which SendReleaseChestLog compares with a chest
// id. Collecting the same value again is dropped as a duplicate, and onResult is then not called.
void RestWebRequestHandler::SendCollectChestLog(const std::string& value, LogResult onResult) {
    EnqueueLog(PlayerLogType::chest_collected, value, std::move(onResult));
}

void RestWebRequestHandler::SendChestOpenedLog(const std::string& value, LogResult onResult) {
    EnqueueLog(PlayerLogType::chest_opened, value, std::move(onResult));
}

// With no callback, a refused or failed record goes unnoticed by the caller.
void RestWebRequestHandler::SendOpenStartedChestLog(const std::string& value) {
    EnqueueLog(PlayerLogType::chest_open_started, value, nullptr);
}

// The duplicate rules do not cover this type, so two equal amounts give two records.
void RestWebRequestHandler::SendCollectTicketsLog(std::int64_t amount) {
    EnqueueLog(PlayerLogType::add_ticket, engine::Invariant::ToText(amount), nullptr);
}

// Forgets a released chest and then counts the release. Records whose second word is the chest id
// are removed from the log database, and the others are gathered in a new list, so the profile's
// own list is not altered while it is being read.
void RestWebRequestHandler::SendReleaseChestLog(const std::string& chestId, LogResult onResult) {
    const auto logs = PlayerLogs();
    auto kept = std::make_shared<IRestProfile::LogList>();
    for (const Log& log : *logs) {
        const auto pieces = SplitAtSpaces(log.Body);
        if (pieces.size() > 1 && pieces[1] == chestId) {
            // The removals are sent without waiting for an answer. Without a user or a database
            // the record leaves the local copy alone.
            if (m_restUser && m_services.dataBase)
                m_services.dataBase->RemoveLogData(log.Key, m_options.protocol.LogPath(*m_restUser), [] {});
            continue;
        }
        kept->push_back(log);
    }
    // The shortened list must be in place before CountEvent, which looks there for the counter and
    // may change it. In the other order this call would overwrite the raised count with the old
    // one.
    if (m_services.profile)
        m_services.profile->UpdatePlayerLogs(kept);
    CountEvent(PlayerLogType::chest_released, std::move(onResult));
}

// The first missed chest is stored with the count 1. Later ones raise that record, which fits the
// rule in IsLogAllowed that a second record of this type is refused.
void RestWebRequestHandler::SendMissedChestLog(LogResult onResult) {
    CountEvent(PlayerLogType::chest_missed, std::move(onResult));
}

void RestWebRequestHandler::SendUltimateChestReleasedLog(LogResult onResult) {
    CountEvent(PlayerLogType::ultimate_chest_released, std::move(onResult));
}

// Replaces the whole local journal copy with what the log database holds. A failed read leaves the
// copy untouched and goes to onFail.
void RestWebRequestHandler::GetLogs(Failure onSuccess, Failure onFail) {
    if (!m_restUser || !m_services.dataBase || !m_services.profile) {
        Later([onFail] {
            if (onFail)
                Guarded("GetLogs error callback", onFail);
        });
        return;
    }
    m_services.dataBase->GetLogData(
        m_options.protocol.LogPath(*m_restUser),
        [weak = weak_from_this(), onSuccess](std::optional<IPlayerDatabase::Children> children) {
            auto self = weak.lock();
            if (!self)
                return;
            auto logs = std::make_shared<IRestProfile::LogList>();
            // An empty node gives an empty list, which still replaces the local copy and counts as
            // success.
            if (children) {
                for (const auto& [key, value] : *children) {
                    const auto type = ParsePlayerLogType(SplitAtSpaces(value)[0]);
                    if (!type) {
                        // A record of no known type is skipped; its value is not quoted.
                        engine::Log::Warning(std::string(kLogPrefix) + "journal record " + key +
                                             " has no known type; skipped");
                        continue;
                    }
                    // The full text is kept as the body, type name included, so IsLogAllowed can
                    // compare stored records with the bodies that BodyOf builds.
                    logs->push_back(Log{key, *type, value});
                }
            }
            Guarded("journal copy", [&] { self->m_services.profile->UpdatePlayerLogs(logs); });
            if (onSuccess)
                Guarded("GetLogs callback", onSuccess);
        },
        [onFail] {
            if (onFail)
                Guarded("GetLogs error callback", onFail);
        });
}

// --- Remote save ------------------------------------------------------------------------------

void RestWebRequestHandler::SendSaveToRemote(SaveSuccess onSuccess, Failure onFail) {
    if (!m_restUser || !m_services.dataBase || !m_services.profile) {
        Later([onFail] {
            if (onFail)
                Guarded("SendSaveToRemote error callback", onFail);
        });
        return;
    }
    // The text is taken once and kept for the callback, so onSuccess receives exactly what was
    // written, even if the profile changes while the write is under way.
    const std::string text = m_services.profile->SimpleVariant();
    m_services.dataBase->PushData(text, m_options.protocol.ProfilePath(*m_restUser),
                                  [text, onSuccess, onFail](bool written) {
                                      if (written && onSuccess)
                                          Guarded("SendSaveToRemote callback", [&] { onSuccess(text); });
                                      else if (!written && onFail)
                                          Guarded("SendSaveToRemote error callback", onFail);
                                  });
}

} // namespace net
