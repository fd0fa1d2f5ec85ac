// The recovery phrase grid, its copy, the phrase screen's confirmation dialog, the stored record,
// and the sign-in scene's mediator over its four screen groups.

#include <gtest/gtest.h>

#include "tests/ui/account/AccountWorld.h"
#include "ui/account/LoadingScreen.h"
#include "ui/account/MediatorUI.h"
#include "data/account/Passphrase.h"
#include "engine/json/JsonUtility.h"
#include "ui/account/PhraseScreen.h"
#include "ui/account/WalletScreen.h"

namespace {

using account_test::AccountTest;
using Project::Account::Passphrase;
using ui::account::PhraseComponent;
using Strings = std::vector<std::string>;

// Gives the text the grid is expected to show: the position counted from one, a dot, a space and
// the word. {"zoo", "zero"} becomes "1. zoo" and "2. zero".
Strings Numbered(const Strings& words) {
    Strings out;
    for (std::size_t i = 0; i < words.size(); ++i)
        out.push_back(std::to_string(i + 1) + ". " + words[i]);
    return out;
}

using PhraseGridTest = AccountTest;

// Fills one grid with 12, 24, 12, 2 and then 0 words. The number of items follows the longest list
// so far, while the shown words follow the latest one, so a shorter list has to hide what the
// longer one left behind.
TEST_F(PhraseGridTest, FillsTwelveWordsNumberedFromOneAndReusesItems) {
    engine::GameObject& root = Object("Root");
    PhraseComponent& phrase = PhraseGrid(root);
    root.SetActive(true);

    phrase.Init(Twelve());
    EXPECT_EQ(ShownWords(phrase), Numbered(Twelve()));
    EXPECT_EQ(ItemCount(phrase), 12u);

    Strings longer = Twelve();
    // The second half comes from a separate vector because insert must not take its range from the
    // vector it is growing.
    const Strings again = Twelve();
    longer.insert(longer.end(), again.begin(), again.end());
    phrase.Init(longer);
    EXPECT_EQ(ItemCount(phrase), 24u);
    phrase.Init(Twelve());
    EXPECT_EQ(ShownWords(phrase), Numbered(Twelve())) << "twelve shown, the rest hidden";
    EXPECT_EQ(ItemCount(phrase), 24u) << "no item added, none destroyed";

    // Numbering restarts at one on a refill, and ten of the items that were just showing have to
    // disappear.
    phrase.Init({"zoo", "zero"});
    EXPECT_EQ(ShownWords(phrase), Strings({"1. zoo", "2. zero"}));
    phrase.Init({});
    EXPECT_TRUE(ShownWords(phrase).empty());
}

TEST_F(PhraseGridTest, CopyPutsThePhraseOnTheClipboardOnlyOnAPressAndShowsTheTooltip) {
    engine::GameObject& root = Object("Root");
    PhraseComponent& phrase = PhraseGrid(root);
    root.SetActive(true);
    // Declared ahead of the first fill, so the search at the end covers messages logged while
    // filling as well as while copying.
    engine::LogCapture log;
    phrase.Init(Twelve());
    EXPECT_EQ(Clipboard(), "") << "filling the grid copies nothing";
    EXPECT_FALSE(phrase.copiedTooltipComponent->gameObject().activeSelf());

    ASSERT_TRUE(phrase.copyButton->Press());
    // The copied text is the bare words joined by single spaces, without the numbers that the grid
    // puts in front of them.
    const std::string expected = "abandon ability able about above absent absorb abstract absurd abuse access accident";
    EXPECT_EQ(Clipboard(), expected);
    EXPECT_TRUE(phrase.copiedTooltipComponent->gameObject().activeSelf());
    // A repeated press keeps the tooltip up instead of toggling it, and replaces the clipboard
    // text instead of adding to it.
    phrase.copyButton->Press();
    EXPECT_EQ(Clipboard(), expected);
    EXPECT_TRUE(phrase.copiedTooltipComponent->gameObject().activeSelf());
    // Looking for the first word is enough, since any message holding the whole phrase would
    // contain it too.
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.message.find("abandon"), std::string::npos) << "the phrase is never logged";

    engine::PointerEventData press;
    phrase.copiedTooltipComponent->OnPointerDown(press);
    EXPECT_FALSE(phrase.copiedTooltipComponent->gameObject().activeSelf());
    // The pointer press has just hidden the tooltip, so it is brought back here; otherwise the
    // check after the next fill would pass without Init having hidden anything.
    phrase.copyButton->Press();
    phrase.Init(Twelve());
    EXPECT_FALSE(phrase.copiedTooltipComponent->gameObject().activeSelf()) << "the next fill hides it";
}

// Confirming takes two steps: continue opens the dialog, then cancel closes it without running the
// action, while accept runs the action and closes it.
TEST_F(PhraseGridTest, ThePhraseScreenConfirmsThroughItsDialog) {
    engine::GameObject& root = Object("Root");
    auto& screen = Part<ui::account::PhraseScreen>("PhraseScreen", root);
    screen.phraseComponent = &PhraseGrid(screen.gameObject());
    screen.continueButton = &Button("Continue", screen.gameObject());
    auto& dialog = Part<ui::BaseComponent>("Dialog", screen.gameObject());
    screen.dialogComponent = &dialog;
    // Both dialog buttons are children of the dialog, so they appear and disappear with it.
    screen.acceptDialogButton = &Button("Accept", dialog.gameObject());
    screen.cancelDialogButton = &Button("Cancel", dialog.gameObject());
    // The references are assigned before the objects are switched on, so code that runs on
    // activation finds them in place.
    screen.gameObject().SetActive(true);
    root.SetActive(true);

    int accepted = 0;
    screen.Init(Twelve(), [&] { ++accepted; });
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    screen.continueButton->Press();
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    screen.cancelDialogButton->Press();
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    // Cancelling must leave the count at zero; the accept after it then accounts for exactly one
    // call.
    EXPECT_EQ(accepted, 0);
    screen.continueButton->Press();
    screen.acceptDialogButton->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_TRUE(screen.gameObject().activeSelf()) << "the caller hides the screen";

    screen.Init(Twelve(), {}); // no action: accept only hides
    screen.continueButton->Press();
    screen.acceptDialogButton->Press();
    // A count still at one also shows that the second Init replaced the earlier action instead of
    // keeping it.
    EXPECT_EQ(accepted, 1);
}

// Checks the stored text both ways: written and read back it gives the same words, and malformed
// or oversized text ends in a JsonError whose message does not repeat the input.
TEST(Passphrase, StoredFormHasOnlyTheWordsAndBadTextIsRefusedWithoutQuotingIt) {
    const Passphrase phrase(AccountTest::Twelve());
    const std::string json = Project::Account::PassphraseText(phrase);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(json.rfind("{\"Words\":[\"abandon\",\"ability\"", 0), 0u);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    EXPECT_EQ(Project::Account::ReadPassphrase(json).Words, AccountTest::Twelve());
    // One word above the limit. The recognisable word lets the check below notice an error message
    // that quotes its input.
    std::vector<std::string> tooMany(Project::Account::kMaxPassphraseWords + 1, "secretword");
    // The inputs are a string where the list belongs, text that is not JSON, blanks one byte over
    // the size limit, one word too many, and one word a byte too long. PassphraseText writes the
    // last two without complaint, so the limits are enforced on reading. The blanks and the long
    // word do not contain the searched text; for them the exception type is the real check.
    for (const std::string& bad :
         {std::string("{\"Words\": \"secretword\"}"), std::string("secretword"),
          std::string(Project::Account::kMaxPassphraseBytes + 1, ' '),
          Project::Account::PassphraseText(Passphrase(std::move(tooMany))),
          Project::Account::PassphraseText(Passphrase({std::string(Project::Account::kMaxPassphraseWordBytes + 1, 's')}))}) {
        try {
            Project::Account::ReadPassphrase(bad);
            // Reported without leaving the loop, so the remaining inputs are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonError& error) {
            EXPECT_EQ(std::string(error.what()).find("secretword"), std::string::npos);
        }
    }
    // The key is the prefix followed directly by the user id; an empty id yields no key rather
    // than the bare prefix.
    EXPECT_EQ(Project::Account::PassphraseKey("u1"), std::string(Project::Account::kPassphraseKeyPrefix) + "u1");
    EXPECT_FALSE(Project::Account::PassphraseKey(""));
}

class MediatorTest : public AccountTest {
protected:
    // Wires the tree by hand. The phrase screen gets its grid and dialog but none of the continue,
    // accept and cancel buttons, so tests on this fixture can show that screen but not confirm
    // through it.
    MediatorTest() {
        engine::GameObject& root = Object("AuthUI");
        mediator = &root.AddComponent<ui::account::MediatorUI>();
        engine::GameObject& overlay = Object("Loading", &root);
        spinner = &overlay.AddComponent<ui::account::LoadingScreen>();
        spinner->loadingSpinner = &engine::CreateUiObject(overlay, "Spinner");
        mediator->loadingScreen = &overlay;
        auto& offline = Part<ui::account::NoInternetScreen>("NoInternet", root);
        offline.tryButton = &Button("Try", offline.gameObject());
        mediator->noInternetScreen = &offline;
        auto& wallet = Part<ui::account::WalletScreen>("Wallet", root);
        wallet.aboutScreen = &Part<ui::account::AboutScreen>("About", wallet.gameObject());
        wallet.aboutScreen->continueButton = &Button("Continue", wallet.aboutScreen->gameObject());
        auto& phraseScreen = Part<ui::account::PhraseScreen>("Phrase", wallet.gameObject());
        phraseScreen.phraseComponent = &PhraseGrid(phraseScreen.gameObject());
        phraseScreen.dialogComponent = &Part<ui::BaseComponent>("Dialog", phraseScreen.gameObject());
        wallet.phraseScreen = &phraseScreen;
        mediator->walletScreen = &wallet;
        // Switched on last, once the mediator and its screens have their references.
        root.SetActive(true);
    }
    ui::account::MediatorUI* mediator = nullptr;
    ui::account::LoadingScreen* spinner = nullptr;
};

// Two shows are undone by a single hide, so callers need not pair them. Each later show has to
// bring the spin back, whether the overlay was closed by HideLoading or by another screen taking
// over.
TEST_F(MediatorTest, TheOverlayHasNoCountingAndOneEndlessSpin) {
    mediator->ShowLoading();
    mediator->ShowLoading();
    ASSERT_TRUE(spinner->HasSpinTween());
    mediator->HideLoading();
    EXPECT_FALSE(mediator->loadingScreen->activeSelf());
    mediator->ShowLoading();
    EXPECT_TRUE(spinner->HasSpinTween());
    // Sampled after the overlay is shown again, so the 30 steps of 1/60 second, half a second in
    // all, measure the restarted spin.
    const float before = spinner->loadingSpinner->transform().localEulerAngles().z;
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0 / 60.0);
    EXPECT_NE(spinner->loadingSpinner->transform().localEulerAngles().z, before) << "it turns";

    mediator->ShowAuthScreen();
    EXPECT_FALSE(mediator->loadingScreen->activeSelf()) << "the providers replace the overlay";
    mediator->ShowLoading();
    EXPECT_TRUE(spinner->HasSpinTween());
}

TEST_F(MediatorTest, TheWalletContainerShowsEachScreenWithoutHidingTheOther) {
    int continued = 0;
    mediator->ShowAboutScreen([&] { ++continued; });
    auto& wallet = *mediator->walletScreen;
    EXPECT_TRUE(wallet.gameObject().activeSelf());
    wallet.aboutScreen->continueButton->Press();
    EXPECT_EQ(continued, 1);
    // The about screen is still open at this point and is meant to stay so; the empty action must
    // be accepted as well.
    mediator->ShowPhraseScreen(Twelve(), {});
    EXPECT_TRUE(wallet.aboutScreen->gameObject().activeSelf());
    EXPECT_TRUE(wallet.phraseScreen->gameObject().activeSelf());
    EXPECT_EQ(ShownWords(*wallet.phraseScreen->phraseComponent).size(), 12u);
    EXPECT_FALSE(wallet.phraseScreen->dialogComponent->gameObject().activeSelf());
    mediator->HideEnterWalletScreen();
    // The second call finds the container already hidden and must change nothing.
    mediator->HideEnterWalletScreen();
    EXPECT_FALSE(wallet.gameObject().activeSelf());
    // activeSelf is the object's own flag, so this shows that the about screen itself was switched
    // off and not merely hidden along with its parent.
    EXPECT_FALSE(wallet.aboutScreen->gameObject().activeSelf());
}

// A later call replaces the stored retry instead of queuing behind it, and a press does not use it
// up: two presses run "second" twice and "first" not at all.
TEST_F(MediatorTest, TheTryButtonRunsOnlyTheNewestRetry) {
    Strings runs;
    mediator->ShowNoInternetConnection([&] { runs.push_back("first"); });
    mediator->ShowNoInternetConnection([&] { runs.push_back("second"); });
    auto& offline = *mediator->noInternetScreen;
    offline.tryButton->Press();
    offline.tryButton->Press();
    EXPECT_EQ(runs, Strings({"second", "second"}));
    mediator->HideNoInternetConnection();
    EXPECT_FALSE(offline.gameObject().activeSelf());
    // An empty retry replaces the old one too; the button still takes the press and has nothing to
    // run.
    mediator->ShowNoInternetConnection({});
    EXPECT_TRUE(offline.tryButton->Press());
}

} // namespace
