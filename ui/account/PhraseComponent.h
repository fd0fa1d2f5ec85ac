#pragma once
// PhraseComponent: the recovery phrase as a grid of numbered words with a copy button, shared by
// the wallet's phrase screen and the settings' recovery screen. Init fills the grid, reusing the
// items it has (extra ones stay hidden; items are never destroyed) and adding the missing ones
// from wordTemplate; the copy button puts the words, blank-separated, on the clipboard and shows
// the copied tooltip. The words are the player's secret: never logged. PhraseWord is one item.
// Owned by its scene object; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "ui/account/TooltipComponent.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/GridLayoutContainerComponent.h"
#include "ui/kit/TextComponent.h"

namespace ui::account {

class PhraseWord final : public engine::ComponentOf<PhraseWord, BaseComponent> {
public:
    static constexpr const char* kNumberFormat = "{0}.";

    PhraseWord() = default;
    PhraseWord(const PhraseWord&) = default;

    // Set in content.
    engine::Handle<TextComponent> numberComponent;
    engine::Handle<TextComponent> wordComponent;

    // Shows number index + 1 and the word.
    void Init(std::int32_t index, const std::string& word);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(numberComponent);
        visitor.Visit(wordComponent);
    }
};

class PhraseComponent final : public engine::ComponentOf<PhraseComponent, BaseComponent> {
public:
    static constexpr const char* kSeparator = " ";

    PhraseComponent() = default;
    PhraseComponent(const PhraseComponent&) = default;

    // Set in content.
    engine::Handle<GridLayoutContainerComponent> gridComponent;
    // A stored template (outside the scene).
    engine::Handle<PhraseWord> wordTemplate;
    engine::Handle<engine::Button> copyButton;
    engine::Handle<TooltipComponent> copiedTooltipComponent;

    void Init(const std::vector<std::string>& words);
    const std::vector<std::string>& Words() const { return m_words; }
    // The text the copy button puts on the clipboard.
    std::string CopyText() const;
    void OnCopyClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(gridComponent);
        visitor.Visit(wordTemplate);
        visitor.Visit(copyButton);
        visitor.Visit(copiedTooltipComponent);
    }

private:
    std::vector<std::string> m_words;
    bool m_bound = false;
};

} // namespace ui::account
