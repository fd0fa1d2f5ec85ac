/*
 * AccountTest adds the account parts on top of EconomyTest, whose engine the helpers create
 * objects in. Object and Part hand back inactive objects for the caller to finish and activate,
 * whereas ButtonPart, TextButtonPart and PhraseGrid set the fields and activate the result
 * themselves. InstallActions and SetStats supply what the screens read, and the remaining helpers
 * return what a test compares.
 */
#pragma once
// Builders of the account screens' parts the way content lays them out (objects created inactive,
// fields set, then activated so the first-activation hooks see them), a fake of the sign-in
// service's actions, and readers of the clipboard, the opened links and the player data writes.

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "net/ConnectionService.h"
#include "tests/data/economy/EconomyFixture.h"
#include "ui/account/IAccountActions.h"
#include "ui/account/PhraseComponent.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/GridLayoutContainerComponent.h"
#include "ui/kit/LayoutContainerComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace account_test {

// Both providers start as supported; a test clears a flag to change that. Sign-in calls are
// recorded in order, whatever the flags say.
class FakeAccountActions final : public ui::account::IAccountActions {
public:
    bool IsAppleAuthSupported() const override { return apple; }
    bool IsGoogleAuthSupported() const override { return google; }
    void SignWithApple() override { calls.push_back("apple"); }
    void SignWithGoogle() override { calls.push_back("google"); }

    bool apple = true;
    bool google = true;
    std::vector<std::string> calls;
};

class AccountTest : public economy_test::EconomyTest {
protected:
    // An inactive child (or root) object; Activate it once its fields are set.
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        // CreateUiObject already gives a child its RectTransform, so only a root object needs one
        // added.
        engine::GameObject& object = parent ? engine::CreateUiObject(*parent, name).gameObject()
                                            : engine.CreateObject(name);
        if (!parent)
            object.AddComponent<engine::RectTransform>();
        // Switched off before the caller adds its own components, so their first-activation hooks
        // wait until the fields are set.
        object.SetActive(false);
        return object;
    }
    // The component comes back on an inactive object: set its fields, then call SetActive(true) on
    // its gameObject.
    template <class T> T& Part(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = Object(name, &parent);
        return object.AddComponent<T>();
    }
    // Unlike Part, this leaves the object active, since no field has to be set first.
    engine::Button& Button(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = engine::CreateUiObject(parent, name).gameObject();
        return object.AddComponent<engine::Button>();
    }
    engine::Text& Text(const std::string& name, engine::GameObject& parent) {
        return engine::CreateUiObject(parent, name).gameObject().AddComponent<engine::Text>();
    }
    ui::ButtonComponent& ButtonPart(const std::string& name, engine::GameObject& parent) {
        auto& part = Part<ui::ButtonComponent>(name, parent);
        // The engine button sits on the same object as the part, and the field is set before the
        // activation below.
        part.button = &part.gameObject().AddComponent<engine::Button>();
        part.gameObject().SetActive(true);
        return part;
    }
    ui::TextButtonComponent& TextButtonPart(const std::string& name, engine::GameObject& parent) {
        auto& part = Part<ui::TextButtonComponent>(name, parent);
        part.button = &part.gameObject().AddComponent<engine::Button>();
        part.text = &part.gameObject().AddComponent<engine::Text>();
        part.gameObject().SetActive(true);
        return part;
    }

    // A phrase grid of three words a row, its word template and its copy tooltip, under `parent`.
    ui::account::PhraseComponent& PhraseGrid(engine::GameObject& parent) {
        // Call this once per test: the fixture holds one row and one word template, and a second
        // call destroys those the first grid was built with.
        m_rowTemplate = engine.CreateTemplate("Row");
        auto& row = m_rowTemplate->AddComponent<ui::LayoutContainerComponent>();
        // The row is its own container, so items are placed directly under it.
        row.container = &m_rowTemplate->transform();
        m_wordTemplate = engine.CreateTemplate("Word");
        auto& word = m_wordTemplate->AddComponent<ui::account::PhraseWord>();
        // Walks over the addresses of the two label fields so that one body fills both: child "N"
        // goes to numberComponent, child "W" to wordComponent.
        for (auto* slot : {&word.numberComponent, &word.wordComponent}) {
            engine::GameObject& label = m_wordTemplate->CreateChild(slot == &word.numberComponent ? "N" : "W");
            auto& text = label.AddComponent<ui::TextComponent>();
            text.text = &label.AddComponent<engine::Text>();
            *slot = &text;
        }
        // The phrase stays inactive until the grid, word template, button and tooltip are all
        // assigned.
        auto& phrase = Part<ui::account::PhraseComponent>("Phrase", parent);
        auto& grid = Part<ui::GridLayoutContainerComponent>("Grid", phrase.gameObject());
        // At three words a row, the twelve words of Twelve() take four rows.
        grid.maxInLine = 3;
        grid.rowTemplate = &row;
        grid.container = &grid.transform();
        grid.gameObject().SetActive(true);
        phrase.gridComponent = &grid;
        phrase.wordTemplate = &word;
        phrase.copyButton = &Button("Copy", phrase.gameObject());
        // Left inactive, unlike the grid, so the tooltip starts hidden.
        auto& tooltip = Part<ui::account::TooltipComponent>("Copied", phrase.gameObject());
        tooltip.description = &tooltip.gameObject().AddComponent<engine::Text>();
        phrase.copiedTooltipComponent = &tooltip;
        phrase.gameObject().SetActive(true);
        return phrase;
    }

    // Gives one string per visible word, number label first: labels "1" and "able" become "1
    // able". Empty and inactive items are skipped.
    static std::vector<std::string> ShownWords(const ui::account::PhraseComponent& phrase) {
        std::vector<std::string> shown;
        for (const auto& item : phrase.gridComponent->Components())
            if (item && item->gameObject().activeSelf()) {
                // The cast result is used at once, so each visible item in the grid must be a
                // PhraseWord.
                auto* word = dynamic_cast<ui::account::PhraseWord*>(item.Get());
                shown.push_back(word->numberComponent->Text().text() + " " + word->wordComponent->Text().text());
            }
        return shown;
    }
    // Counts hidden items too, so it can exceed the size of ShownWords when the grid keeps
    // inactive ones.
    static std::size_t ItemCount(const ui::account::PhraseComponent& phrase) {
        return phrase.gridComponent->Components().size();
    }

    std::string Clipboard() { return App().clipboard().GetText(); }
    const std::vector<std::string>& Opened() { return App().OpenedUrls(); }
    // Goes through the ConnectionService singleton, not through a fixture member. The optional
    // result has to be created before its fields can be set.
    static void SetStats(std::string userId, std::string wallet) {
        net::SecureGetStatsResponse response;
        response.result.emplace();
        response.result->user_id = std::move(userId);
        response.result->walletAddress = std::move(wallet);
        net::ConnectionService::Instance().UpdateStatsResponse(response);
    }
    // The test shares ownership of the fake, so it can flip the flags and read the calls after
    // installing it.
    std::shared_ptr<FakeAccountActions> InstallActions() {
        auto actions = std::make_shared<FakeAccountActions>();
        ui::account::AccountActions::Set(engine, actions);
        return actions;
    }

public:
    // The first twelve words of the BIP-39 English list, all different, so a misplaced word shows
    // up in a comparison.
    static std::vector<std::string> Twelve() {
        return {"abandon", "ability", "able",   "about",  "above", "absent",
                "absorb",  "abstract", "absurd", "abuse", "access", "accident"};
    }

private:
    // Owned here because the grid and phrase are only pointed at them. Derived members are
    // destroyed before the base's, so both templates go while the engine still exists.
    std::unique_ptr<engine::GameObject> m_rowTemplate;
    std::unique_ptr<engine::GameObject> m_wordTemplate;
};

// Log entries of any kind containing the text.
inline int CountLogs(const engine::LogCapture& log, std::string_view text) {
    // Counts entries, not occurrences: a message containing the text twice adds 1, and an empty
    // text matches every entry.
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries())
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace account_test
