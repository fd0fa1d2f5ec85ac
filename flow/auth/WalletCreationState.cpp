/*
 * Walks the player from the about page to a registered wallet, one step per callback. Continue
 * draws a phrase and derives its address, confirmation starts an asynchronous check of the address
 * record, and a good answer stores the phrase and hands registration to the sign-in state. Any
 * refusal on the way returns to the about page, where the next continue starts over with new
 * words. Callbacks given to the screens and to the check are disarmed on exit, so a late one
 * cannot act for a state that was left.
 */
#include "flow/auth/WalletCreationState.h"

#include <algorithm>
#include <exception>
#include <regex>
#include <stdexcept>

#include "core/utils/GameUtils.h"
#include "data/account/Passphrase.h"
#include "engine/app/Application.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/task/Task.h"
#include "flow/auth/AuthSignInState.h"
#include "net/ConnectionService.h"
#include "net/FirebaseDataBaseService.h"
#include "platform/Platform.h"
#include "platform/securestore/SecureStore.h"
#include "platform/wallet/Wallet.h"

namespace flow::auth {

namespace {

void WalletLine(const char* text) {
    if (engine::Engine::Require().IsDebugBuild())
        engine::Log::Info(std::string("WalletCreationState : ") + text);
}

// Searches the whole JSON tree for the id as an object key or a complete string. For the id "u1",
// both {"u1":5} and {"owner":["u1"]} match, while "u12" does not; numbers, booleans and null never
// match.
bool HoldsId(const engine::Json& value, std::string_view userId) {
    if (value.is_string())
        return value.get_ref<const std::string&>() == userId;
    if (value.is_object()) {
        for (auto item = value.begin(); item != value.end(); ++item)
            if (item.key() == userId || HoldsId(item.value(), userId))
                return true;
        return false;
    }
    if (value.is_array()) {
        for (const engine::Json& element : value)
            if (HoldsId(element, userId))
                return true;
    }
    return false;
}

// Reads the wallets record of the address and answers whether this user may take it; a failed
// read answers false (and is logged) so the player can try a new phrase.
engine::Task<void> CheckWalletAddress(net::IDataBaseService& dataBase, std::string address, std::string userId,
                                      std::function<void(bool)> callback) {
    // The form check comes before the address becomes part of a database path. Its alphabet has no
    // slash, so the address stays a single path segment.
    if (!WalletCreationState::IsAddressText(address)) {
        callback(false);
        co_return;
    }
    std::optional<std::string> record;
    bool readFailed = false;
    try {
        auto read = dataBase.PullData(std::string(WalletCreationState::kWalletsNode) + "/" + address,
                                      [](const std::optional<std::string>&) {});
        record = co_await read;
    } catch (const std::exception&) {
        // Only noted here and answered after the try block, so an exception thrown by the callback
        // is not taken for a failed read.
        readFailed = true;
    }
    if (readFailed) {
        engine::Log::Error("WalletCreationState: the wallet address record could not be read");
        callback(false);
        co_return;
    }
    callback(WalletCreationState::IsRecordFreeFor(record, userId));
}

} // namespace

WalletCreationState::WalletCreationState(GameStateMachine& machine, IAuthMediator& mediator,
                                         net::ConnectionService& connection, net::IDataBaseService& dataBase,
                                         Settings settings, MnemonicSource mnemonics)
    : AuthState(machine, mediator), m_connection(connection), m_dataBase(dataBase), m_settings(std::move(settings)),
      m_mnemonics(mnemonics ? std::move(mnemonics) : MnemonicSource([] { return platform::Wallet::GenerateMnemonic(12); })) {}

// A draw counts only with exactly 12 distinct words; a source that keeps giving 11 ends in the
// exception after kMaxDraws attempts. Exceptions from the source itself pass straight through, and
// CreateWallet catches both kinds.
std::vector<std::string> WalletCreationState::GenerateUniqueMnemonic(const MnemonicSource& source) {
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        std::vector<std::string> words = core::GameUtils::SplitNoEmpty(source(), " ");
        bool repeated = false;
        for (const std::string& word : words)
            repeated = repeated || std::count(words.begin(), words.end(), word) > 1;
        if (!repeated && words.size() == 12)
            return words;
    }
    throw std::runtime_error("no mnemonic without a repeated word was drawn");
}

bool WalletCreationState::IsAddressText(std::string_view address) {
    static const std::regex pattern(kAddressPattern);
    return address.size() <= 64 && std::regex_match(address.begin(), address.end(), pattern);
}

bool WalletCreationState::IsRecordFreeFor(const std::optional<std::string>& record, std::string_view userId) {
    // Tested before the record, so a player without an id is refused even an address that has no
    // record.
    if (userId.empty())
        return false;
    if (!record || record->empty() || *record == "null")
        return true;
    // A record of exactly 65536 bytes is still parsed; one byte more counts as taken. Text that
    // does not parse counts as taken too.
    if (record->size() > kMaxRecordBytes)
        return false;
    try {
        return HoldsId(engine::JsonUtility::Parse(*record), userId);
    } catch (const std::exception&) {
        return false;
    }
}

void WalletCreationState::EnterState(const Arguments& args) {
    BeginVisit();
    WalletLine("entered");
    if (const Action action = EntryAction(args))
        action();
    // The entry action may already have moved the machine on, and the about page would then appear
    // over the next state's screens.
    if (!IsCurrent())
        return;
    Mediator().HideLoading();
    ShowAbout();
}

void WalletCreationState::ExitState() {
    EndVisit();
    Mediator().HideEnterWalletScreen();
    Mediator().ShowLoading();
}

void WalletCreationState::ShowAbout() {
    Mediator().HideEnterWalletScreen();
    Mediator().ShowAboutScreen(WhileCurrent([this] { CreateWallet(); }));
}

void WalletCreationState::CreateWallet() {
    std::vector<std::string> words;
    std::string address;
    try {
        words = GenerateUniqueMnemonic(m_mnemonics);
        std::string mnemonic;
        // Puts a space before each word but the first, so the text has no leading or trailing
        // space.
        for (const std::string& word : words)
            mnemonic += (mnemonic.empty() ? "" : " ") + word;
        address = platform::Wallet::AccountFromMnemonic(mnemonic, "").address;
    } catch (const std::exception&) {
        Refused("no wallet could be made");
        return;
    }
    Mediator().HideEnterWalletScreen();
    // The action owns copies of the words and the address, since the locals are gone by the time
    // the player confirms.
    Mediator().ShowPhraseScreen(words, WhileCurrent([this, words, address] { OnPhraseConfirmed(words, address); }));
}

void WalletCreationState::OnPhraseConfirmed(const std::vector<std::string>& words, const std::string& address) {
    Mediator().ShowLoading();
    // This stored id is the one looked for in the address record; if it is missing, the check
    // answers false and the player gets a new phrase.
    const std::string userId = Machine().Engine().System<engine::Application>().Preferences().GetString(
        net::ConnectionService::UserIdKey, "");
    // The read can finish after this state was left; the wrapped callback then does nothing, so no
    // phrase is stored.
    CheckWalletAddress(m_dataBase, address, userId, WhileCurrent([this, words, address](bool valid) {
                           StorePassphrase(valid, words, address);
                       }))
        .Forget();
}

void WalletCreationState::StorePassphrase(bool valid, const std::vector<std::string>& words,
                                          const std::string& address) {
    if (!valid) {
        Refused("the wallet address was refused");
        return;
    }
    // The storage key comes from the backend's latest stats, not from the stored id used for the
    // ownership check. Without a key the step is refused before anything is written.
    const auto& stats = m_connection.recentStatResponse;
    const auto key = Project::Account::PassphraseKey(stats && stats->result ? stats->result->user_id : "");
    if (!key) {
        Refused("no backend user to keep the phrase for");
        return;
    }
    try {
        // Storing comes before registration: if it throws, the address is not sent, so no wallet
        // is registered whose phrase was not kept.
        Machine().Engine().System<platform::Platform>().Secure().Set(
            *key, engine::JsonUtility::ToJson(Project::Account::Passphrase(words)));
    } catch (const std::exception&) {
        Refused("the phrase could not be stored");
        return;
    }
    WalletLine("phrase stored");
    IAuthMediator* mediator = &Mediator();
    net::ConnectionService* connection = &m_connection;
    // This action runs from the sign-in state's entry, after this state has been left, so it is
    // not wrapped in WhileCurrent and captures the mediator and connection directly, not this.
    // Both must outlive the change of state.
    const Action registerWallet = [mediator, connection, address] {
        mediator->ShowLoading();
        connection->RequestCreateWallet(address);
    };
    Machine().EnterState<AuthSignInState>({registerWallet});
}

// Lowers the overlay that confirmation raised, then offers the about page again. Only the fixed
// reason text is logged, with no words or address.
void WalletCreationState::Refused(const char* why) {
    engine::Log::Warning(std::string("WalletCreationState: ") + why + "; a new phrase is offered");
    Mediator().HideLoading();
    ShowAbout();
}

} // namespace flow::auth
