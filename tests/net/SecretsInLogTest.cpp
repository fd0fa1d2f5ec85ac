// A whole sign-in and database round trip with every debug log line on: no ID token, key,
// nonce, password or e-mail address reaches any log line.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "net/AuthHandlers.h"
#include "net/FirebaseAppService.h"
#include "net/FirebaseAuthService.h"
#include "net/FirebaseDataBaseService.h"
#include "platform/PlatformFixture.h"
#include "platform/securestore/SecureStore.h"

namespace {

// Takes one user through an Apple sign-in, a failed and a good e-mail sign-in, an ID token request
// and a database write and read, then searches the captured log text for the secrets used on the
// way. The database is constructed first because the auth service is given a pointer to it, and
// both are registered with the app service before the engine runs. The asynchronous steps finish
// only as engine frames run, so most of them are followed by a wait and an assertion on the
// result.
class SecretsInLogTest : public platform_testing::PlatformTest {};

TEST_F(SecretsInLogTest, ASignInAndADatabaseRoundTripLogNoSecret) {
    // Created ahead of the service calls, so that lines written during construction and
    // registration are searched too.
    engine::LogCapture log;
    engine->SetDebugBuild(true);
    const std::string email = "secret.player@example.test";
    const std::string password = "pass-word-1234";

    auto& auth = net::FirebaseAuthService::Instance();
    auto& database = net::FirebaseDataBaseService::Instance();
    net::DataBaseSettings databaseSettings;
    databaseSettings.dataBaseUrlForAndroid = "https://main.stand-in.local";
    databaseSettings.logDataBaseUrl = "https://log.stand-in.local";
    database.Construct(databaseSettings);
    auth.Construct(std::make_shared<net::FirebaseAuthService::Dependents>(
                       net::FirebaseAuthService::Dependents{&database}),
                   std::make_shared<net::AuthSettings>());
    auto& app = net::FirebaseAppService::Instance();
    app.Register(auth, &auth);
    app.Register(database, &database);
    engine->RunUntil([&] { return auth.IsReady() && database.Provider(); }, 20);
    ASSERT_TRUE(auth.IsReady());

    // Apple: a login through the handler, then the hosted sign-in with its credential.
    Platform().Apple().SetAccount("apple-secret-user", email);
    net::AppleIdAuthHandler apple([] {});
    std::optional<net::AppleCredential> credential;
    apple.PerformLoginWithAppleId([&](const std::optional<net::AppleCredential>& c) { credential = c; });
    apple.Tick();
    ASSERT_TRUE(credential);
    // The token and the code are byte sequences. The same conversion fills the secrets list below,
    // so the search looks for exactly the text the service received.
    auth.SignInWithApple(
        std::string(credential->IdentityToken.begin(), credential->IdentityToken.end()), credential->RawOnce,
        std::string(credential->AuthorizationCode.begin(), credential->AuthorizationCode.end()));
    engine->RunUntil([&] { return auth.IsAuthenticated(); }, 20);
    ASSERT_TRUE(auth.IsAuthenticated());

    // E-mail: an account, then a sign-in through the service.
    auto created = Settle(Platform().Auth().CreateUserWithEmailAndPasswordAsync(email, password));
    ASSERT_EQ(created.Status(), platform::OpStatus::Completed);
    // The failing attempt makes the error path write its lines as well. The wrong text ends with
    // the real password, so a line quoting the rejected one would still match the search for the
    // real one.
    auth.SignInWithEmail(email, "wrong-" + password);
    engine->RunFrames(3);
    auth.SignInWithEmail(email, password);
    engine->RunUntil([&] { return auth.IsAuthenticated(); }, 20);
    ASSERT_TRUE(auth.IsAuthenticated());

    std::vector<std::string> tokens;
    auth.GetIdToken([&](const std::string& token) { tokens.push_back(token); }, [] {});
    engine->RunFrames(3);
    ASSERT_EQ(tokens.size(), 1u);

    const std::string user = auth.CurrentUser()->userId;
    auto push = database.PushData(std::string(R"({"mail":"kept in the node only"})"), user + "/profile");
    engine->RunUntil([&] { return push.IsCompleted(); }, 20);
    ASSERT_TRUE(push.Result());
    auto pull = database.PullData(user + "/profile", nullptr);
    engine->RunUntil([&] { return pull.IsCompleted(); }, 20);
    ASSERT_TRUE(pull.Result());

    const std::string text = log.AllText();
    // With an empty log the searches below would pass without having examined anything.
    ASSERT_FALSE(text.empty()) << "the debug lines were written";
    std::vector<std::string> secrets = {
        tokens[0],
        credential->RawOnce,
        std::string(credential->IdentityToken.begin(), credential->IdentityToken.end()),
        std::string(credential->AuthorizationCode.begin(), credential->AuthorizationCode.end()),
        email,
        password,
        Platform().Settings().secureStoreKey};
    // Every line of the signing key's base64 body.
    const std::string& pem = platform_testing::TestKeys().privatePem;
    // Walks the text line by line. For "ab\ncd", begin 0 and end 2 give "ab"; begin 3 finds no
    // further break, so the rest, "cd", is taken and begin becomes 5, the size, which ends the
    // loop.
    for (std::size_t begin = 0; begin < pem.size();) {
        const std::size_t end = pem.find('\n', begin);
        const std::string line =
            pem.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // The marker lines are public text, and a very short piece could match unrelated log text.
        if (line.size() > 16 && line.find("-----") == std::string::npos)
            secrets.push_back(line);
        begin = end == std::string::npos ? pem.size() : end + 1;
    }
    // And the token's signature part alone.
    secrets.push_back(tokens[0].substr(tokens[0].rfind('.') + 1));
    for (const std::string& secret : secrets) {
        // Searching for an empty string finds it at position 0, which would be reported as a leak.
        ASSERT_FALSE(secret.empty());
        // On a mismatch only the two positions are printed, so the failure output does not repeat
        // the secret.
        EXPECT_EQ(text.find(secret), std::string::npos) << "a secret reached the log";
    }
}

} // namespace
