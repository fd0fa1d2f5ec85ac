#pragma once
// WalletCreationState: gives an account without a wallet a new one before the sign-in completes.
// The about screen leads to a fresh 12-word recovery phrase (no word twice) and its wallet, shown
// on the phrase screen; once the player confirms, the wallet's address is checked (Base58 form,
// and its realtime-database record free or owned by this player), the phrase is kept in the
// secure store under the backend user's key, and the sign-in state is entered with the action
// that registers the address. Only the address leaves the device. A refused address, a failed
// read or a phrase that cannot be stored takes the player back to the about screen, whose
// continue makes a new phrase; nothing is stored or sent then. The phrase is never logged.
// Main thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/auth/AuthState.h"

namespace net {
class ConnectionService;
class IDataBaseService;
} // namespace net

namespace flow::auth {

class WalletCreationState final : public AuthState {
public:
    struct Settings {
        std::string linkToReadme;
        const std::string& LinkToReadme() const { return linkToReadme; }
    };
    // Makes a 12-word mnemonic (words separated by single spaces).
    using MnemonicSource = std::function<std::string()>;

    static constexpr const char* kWalletsNode = "player_wallets";
    static constexpr const char* kAddressPattern = "^[1-9A-HJ-NP-Za-km-z]{32,44}$";
    // A wallets record longer than this is not read and the address counts as taken.
    static constexpr std::size_t kMaxRecordBytes = 64 * 1024;
    // Draws before GenerateUniqueMnemonic gives up (one draw in about 30 repeats a word).
    static constexpr int kMaxDraws = 1000;

    WalletCreationState(GameStateMachine& machine, IAuthMediator& mediator, net::ConnectionService& connection,
                        net::IDataBaseService& dataBase, Settings settings = {}, MnemonicSource mnemonics = {});

    void EnterState(const Arguments& args) override;
    void ExitState() override;

    // The link to the wallet's read-me, for the screens that offer it.
    const Settings& GetSettings() const { return m_settings; }

    // Words of a mnemonic drawn until no word occurs twice; std::runtime_error after kMaxDraws.
    static std::vector<std::string> GenerateUniqueMnemonic(const MnemonicSource& source);
    static bool IsAddressText(std::string_view address);
    // Whether the wallets record lets this user take the address: no record, an empty one, or
    // one whose JSON holds the user id as a key or a text value. An empty user id owns nothing.
    static bool IsRecordFreeFor(const std::optional<std::string>& record, std::string_view userId);

private:
    void ShowAbout();
    void CreateWallet();
    void OnPhraseConfirmed(const std::vector<std::string>& words, const std::string& address);
    void StorePassphrase(bool valid, const std::vector<std::string>& words, const std::string& address);
    void Refused(const char* why);

    net::ConnectionService& m_connection;
    net::IDataBaseService& m_dataBase;
    Settings m_settings;
    MnemonicSource m_mnemonics;
};

} // namespace flow::auth
