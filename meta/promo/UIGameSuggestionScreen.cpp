/*
 * Runs the advertisement from opening to close. UpdateView starts ShowPromoAsync, which reads the
 * configuration, picks a game, fills in the texts and colours, waits for the picture and only then
 * advances the stored rotation position. The chosen game is put in m_currentPromo before that
 * wait, so OnPlayClick has its link while the picture is still loading. OnEnable and OnDisable add
 * and remove the same button handlers, and m_alive tells a resumed show step whether the screen
 * still exists.
 */
#include "meta/promo/UIGameSuggestionScreen.h"

#include <stdexcept>

#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/promo/HtmlColor.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/images/RemoteImageLoader.h"
#include "ui/UrlGuard.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta {

using Services::Spots::SpotNames;

namespace {

template <class T>
engine::TaskWaitAwaiter UntilPictureArrives(const platform::PendingPtr<T>& pending,
                                            engine::CancellationToken token) {
    // Captured by value, because the condition is evaluated after this function has returned and
    // its reference parameter is gone.
    return engine::Tasks::WaitUntil([pending] { return pending->IsDone(); }, std::move(token));
}

void ApplyColor(engine::Graphic* graphic, const std::string& text) {
    // The reader's result is applied whether or not it could read the text.
    if (graphic)
        graphic->SetColor(HtmlColor::TryParse(text).second);
}

} // namespace

// A copy takes the content fields only. It starts with no chosen game and an m_alive of its own; a
// shared one would not expire until both screens were destroyed.
UIGameSuggestionScreen::UIGameSuggestionScreen(const UIGameSuggestionScreen& other)
    : ComponentOf(other), title(other.title), subTitle(other.subTitle), loading(other.loading),
      promoImage(other.promoImage), defaultSprite(other.defaultSprite), closeButton(other.closeButton),
      playButton(other.playButton) {}

void UIGameSuggestionScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(title);
    visitor.Visit(subTitle);
    visitor.Visit(loading);
    visitor.Visit(promoImage);
    visitor.Visit(closeButton);
    visitor.Visit(playButton);
}

void UIGameSuggestionScreen::OnEnable() {
    if (auto* close = closeButton.Get(); close && close->button)
        close->Button().onClick().AddListener(this, &UIGameSuggestionScreen::OnCloseClick);
    if (auto* play = playButton.Get(); play && play->button)
        play->Button().onClick().AddListener(this, &UIGameSuggestionScreen::OnPlayClick);
}

void UIGameSuggestionScreen::OnDisable() {
    if (auto* close = closeButton.Get(); close && close->button)
        close->Button().onClick().RemoveListener(this, &UIGameSuggestionScreen::OnCloseClick);
    if (auto* play = playButton.Get(); play && play->button)
        play->Button().onClick().RemoveListener(this, &UIGameSuggestionScreen::OnPlayClick);
}

void UIGameSuggestionScreen::OnCloseClick() {
    gameObject().SetActive(false);
}

void UIGameSuggestionScreen::OnPlayClick() {
    // Without a chosen game (a failed show step) the button only closes the screen.
    if (m_currentPromo)
        ui::UrlGuard::Open(engine(), m_currentPromo->Link, ui::LinkKind::Web);
    gameObject().SetActive(false);
}

void UIGameSuggestionScreen::UpdateView(const ui::ObjectArray& data) {
    AUIScr::UpdateView(data);
    ShowPromoAsync().Forget();
}

engine::Task<void> UIGameSuggestionScreen::ShowPromoAsync() {
    if (auto* spinner = loading.Get())
        spinner->Show();
    const SuggestionConfig config = SuggestionConfig::Parse(
        net::FirebaseRemoteConfigService::Instance().GetStringValues(SuggestionConfig::Key));
    // Having nothing to advertise is a normal end, not an error: m_currentPromo and the rotation
    // position stay as they were.
    if (config.EnabledCount() == 0) {
        if (auto* spinner = loading.Get())
            spinner->Hide();
        co_return;
    }
    auto& preferences = engine().System<engine::Application>().Preferences();
    const char* sequenceKey = SpotNames::App::GameSuggestionsSequence;
    if (!preferences.HasKey(sequenceKey))
        preferences.SetInt(sequenceKey, 0);
    const auto n = static_cast<std::int32_t>(config.Order.size());
    std::optional<PromoConfig> chosen;
    // An empty Order must not reach the clamp, whose upper bound n - 1 would then lie below its
    // lower bound 0. The clamp covers an Order that has become shorter than the stored position: 7
    // with n = 3 is read as 2.
    if (n > 0)
        chosen = config.PickGame(std::clamp(preferences.GetInt(sequenceKey), 0, n - 1));
    if (!chosen)
        throw std::runtime_error("UIGameSuggestionScreen: no enabled game at the rotation position");
    m_currentPromo = chosen;

    if (auto* label = title.Get()) {
        label->SetText(chosen->Title.Text.en);
        ApplyColor(label->text.Get(), chosen->Title.TextColor);
    }
    if (auto* label = subTitle.Get()) {
        label->SetText(chosen->Subtitle.Text.en);
        ApplyColor(label->text.Get(), chosen->Subtitle.TextColor);
    }
    if (auto* play = playButton.Get()) {
        if (play->text)
            play->SetText(chosen->Button.Text.en);
        ApplyColor(play->text.Get(), chosen->Button.TextColor);
        if (play->button)
            ApplyColor(play->Button().gameObject().GetComponent<engine::Image>(), chosen->Button.Color);
    }

    std::optional<std::string> picture;
    // An address that is not a web one leaves picture empty and the default sprite is shown,
    // whereas a failed download throws.
    if (ui::UrlGuard::IsWebUrl(chosen->Image)) {
        auto pending = engine().System<platform::RemoteImageLoader>().Load(
            chosen->Image, platform::TextureFormat::ARGB32, true);
        // Taken before the wait, while the screen still exists. OnDestroy resets m_alive, so
        // expired() can be asked afterwards without reading a member of a destroyed screen.
        std::weak_ptr<int> alive = m_alive;
        co_await UntilPictureArrives(pending, DestroyCancellationToken());
        if (alive.expired())
            co_return;
        // Throwing here leaves the rotation position unadvanced, so the next opening begins at the
        // same one.
        if (pending->Status() != platform::OpStatus::Completed)
            throw std::runtime_error("UIGameSuggestionScreen: the game's picture could not be downloaded");
        picture = pending->Value();
    } else {
        engine::Log::Warning(
            "UIGameSuggestionScreen: the game's picture is not a web address; the default is shown");
    }
    if (auto* image = promoImage.Get())
        image->SetSprite(picture ? *picture : defaultSprite);

    // Moves one position on from the stored value, not from the game shown: with n = 3, 0 becomes
    // 1 and 2 wraps to 0. If position 1 was disabled and the game at 2 was shown instead, the next
    // opening begins at 2.
    const std::int32_t stored = preferences.GetInt(sequenceKey);
    preferences.SetInt(sequenceKey, stored + 1 < n ? stored + 1 : 0);
    if (auto* spinner = loading.Get())
        spinner->Hide();
}

} // namespace meta
