/*
 * Fills a grid with numbered words and copies the phrase to the clipboard. Init stores the words
 * and lays them over the grid's items, while CopyText builds its text from the stored words and
 * not from the labels. Copying therefore gives the whole phrase even when the grid could not show
 * all of it.
 */
#include "ui/account/PhraseComponent.h"

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/text/Format.h"
#include <algorithm>
#include "ui/account/ButtonBinding.h"

namespace ui::account {

void PhraseWord::Init(std::int32_t index, const std::string& word) {
    // The index counts from zero and the label from one, so index 0 shows "1."; the sum is made in
    // 64 bits so it cannot overflow.
    if (TextComponent* number = numberComponent.Get())
        number->SetText(engine::Format(kNumberFormat, std::int64_t{index} + 1));
    if (TextComponent* label = wordComponent.Get())
        label->SetText(word);
}

void PhraseComponent::OnEnable() {
    if (m_bound)
        return;
    m_bound = true;
    BindClick(copyButton.Get(), this, &PhraseComponent::OnCopyClick);
}

void PhraseComponent::Init(const std::vector<std::string>& words) {
    m_words = words;
    std::vector<PhraseWord*> items;
    if (GridLayoutContainerComponent* grid = gridComponent.Get()) {
        // Every word item is hidden first and only the needed ones are shown again below: with 24
        // items and 12 words, items 12 to 23 stay hidden. Components of other types are left as
        // they are.
        for (const engine::Handle<BaseComponent>& item : grid->Components())
            if (auto* word = dynamic_cast<PhraseWord*>(item.Get())) {
                word->Hide();
                items.push_back(word);
            }
        // Items are added after the loop above has ended, so the component list is not changed
        // while it is being walked.
        if (const PhraseWord* original = wordTemplate.Get())
            while (items.size() < words.size())
                items.push_back(&grid->AddComponent(*original));
    }
    // Without a grid or a template there can be fewer items than words; the smaller count keeps
    // both indexes in range.
    const std::size_t shown = std::min(items.size(), words.size());
    for (std::size_t i = 0; i < shown; ++i) {
        items[i]->Init(static_cast<std::int32_t>(i), words[i]);
        items[i]->Show();
    }
    // The layout is updated last, once the texts and the set of visible items are final.
    if (GridLayoutContainerComponent* grid = gridComponent.Get())
        grid->UpdateLayouts();
    if (TooltipComponent* tooltip = copiedTooltipComponent.Get())
        tooltip->Hide();
}

std::string PhraseComponent::CopyText() const {
    std::string text;
    for (const std::string& word : m_words)
        text += word + kSeparator;
    // Trims the separator left after the last word: "alpha" and "beta" give "alpha beta ", whose
    // last non-blank is at 9, so 10 characters remain. Text with nothing but blanks gives an empty
    // string.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void PhraseComponent::OnCopyClick() {
    engine().System<engine::Application>().clipboard().SetText(CopyText());
    if (TooltipComponent* tooltip = copiedTooltipComponent.Get())
        tooltip->Show();
    PlayButtonCue();
}

} // namespace ui::account
