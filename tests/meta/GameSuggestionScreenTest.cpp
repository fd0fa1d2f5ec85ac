// The cross-promotion screen: the rotation through Order over disabled games, the position kept
// across launches, a missing or refused picture, the play and close buttons, and orders that name
// no enabled game.

#include <gtest/gtest.h>

#include "content/ui/SeasonScreensContent.h"
#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/promo/HtmlColor.h"
#include "meta/promo/SuggestionConfig.h"
#include "meta/promo/UIGameSuggestionScreen.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/images/RemoteImageLoader.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace {

using meta::SuggestionConfig;
using Services::Spots::SpotNames;

// Makes one game entry as JSON text. The English title is "Play " plus the id, so a test can tell
// from the title label which game was shown. The id and image are pasted in without escaping, so
// they must not contain quotes or backslashes.
std::string Game(const std::string& id, bool enabled,
                 const std::string& image = "https://img.example/x.png") {
    return R"({"Id":")" + id + R"(","IsEnabled":)" + (enabled ? "true" : "false") +
           R"(,"Title":{"Text":{"en":"Play )" + id + R"(","ru":"r"},"TextColor":"#FF0000"},"Image":")" +
           image +
           R"(","Subtitle":{"Text":{"en":"sub"},"TextColor":"nonsense"},"Button":{"Text":{"en":"Go"},)"
           R"("TextColor":"#00FF00","Color":"#0000FF80"},"Link":"https://store.example/)" +
           id + R"("})";
}

// The order is raw JSON array text and not a list, which lets a test leave it empty or name ids
// that have no entry among the games.
std::string Config(const std::string& order, const std::vector<std::string>& games) {
    std::string text = R"({"Order":)" + order + R"(,"Games":[)";
    for (std::size_t i = 0; i < games.size(); ++i)
        text += (i ? "," : "") + games[i];
    return text + "]}";
}

struct Promo {
    explicit Promo(std::string config) {
        // The configuration has to be in place before a test calls UpdateView. The service is a
        // process-wide instance, so each Promo applies its own configuration instead of relying on
        // what an earlier test left there.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{SuggestionConfig::Key, std::move(config)}});
        screen = &content::BuildGameSuggestionScreen(
            engine::CreateStretchedUiObject(engine::CreateCanvas(engine, "Canvas").gameObject(), "Promo")
                .gameObject());
        screen->gameObject().SetActive(false);
    }
    // Runs one whole show and returns the title label. Callers read the stored position, the
    // picture and the spinner straight afterwards, so the frames run here must be enough for the
    // show step to finish.
    std::string ShowOnce() {
        screen->UpdateView({});
        engine.RunFrames(3);
        return screen->title->Text().text();
    }
    engine::PreferencesStore& Preferences() { return engine.System<engine::Application>().Preferences(); }
    engine::Engine engine;
    meta::UIGameSuggestionScreen* screen = nullptr;
};

TEST(GameSuggestion, PickGameWalksOrderAtMostOnce) {
    const SuggestionConfig config = SuggestionConfig::Parse(
        Config(R"(["a","b","c"])", {Game("a", true), Game("b", false), Game("c", true), Game("d", true)}));
    // Start 1 lands on the disabled b and moves on to c, 3 wraps round to a, and -1 also ends at
    // c. Game d is enabled but absent from the order, so no start reaches it.
    const std::pair<std::int32_t, const char*> cases[] = {{0, "a"}, {1, "c"}, {2, "c"}, {3, "a"}, {-1, "c"}};
    for (const auto& [start, id] : cases)
        EXPECT_EQ(config.PickGame(start)->Id, id) << start;
    const SuggestionConfig disabled = SuggestionConfig::Parse(
        Config(R"(["a","b"])", {Game("a", false), Game("b", false), Game("z", true)}));
    // Only z is enabled and the order does not name it. A non-zero enabled count therefore does
    // not promise a result, and the walk needs its own limit of one pass over the order.
    EXPECT_EQ(disabled.EnabledCount(), 1u);
    EXPECT_FALSE(disabled.PickGame(0)) << "ends instead of walking for ever";
    EXPECT_FALSE(SuggestionConfig::Parse(Config("[]", {Game("a", true)})).PickGame(0));
    EXPECT_FALSE(SuggestionConfig::Parse(Config(R"(["q"])", {Game("a", true)})).PickGame(0));
}

TEST(GameSuggestion, RotationSkipsDisabledGamesAndAdvancesFromTheStoredPosition) {
    Promo promo(Config(R"(["a","b","c"])", {Game("a", true), Game("b", false), Game("c", true)}));
    EXPECT_EQ(promo.ShowOnce(), "Play a");
    EXPECT_EQ(promo.Preferences().GetInt(SpotNames::App::GameSuggestionsSequence), 1);
    // The stored position advances by one from where the search began, not from the game found.
    // Position 1 skips b and shows c but stores 2, so the next show gives c again and then wraps
    // to 0.
    EXPECT_EQ(promo.ShowOnce(), "Play c");
    EXPECT_EQ(promo.Preferences().GetInt(SpotNames::App::GameSuggestionsSequence), 2);
    EXPECT_EQ(promo.ShowOnce(), "Play c");
    EXPECT_EQ(promo.Preferences().GetInt(SpotNames::App::GameSuggestionsSequence), 0);
    EXPECT_FALSE(promo.screen->loading->gameObject().activeSelf());
    EXPECT_EQ(promo.screen->title->Text().color(), meta::HtmlColor::TryParse("#FF0000").second);
    // An unreadable colour is applied as the reader gives it.
    EXPECT_EQ(promo.screen->subTitle->Text().color(), engine::Colors::White);
    // The button colour is #0000FF80, whose last two digits are the alpha: hexadecimal 80 is 128
    // out of 255.
    EXPECT_EQ(promo.screen->playButton->Button().gameObject().GetComponent<engine::Image>()->color().a,
              128.0f / 255.0f);
}

TEST(GameSuggestion, ThePositionIsRememberedAcrossLaunchesAndClamped) {
    const std::string config =
        Config(R"(["a","b","c"])", {Game("a", true), Game("b", true), Game("c", true)});
    {
        Promo first(config);
        EXPECT_EQ(first.ShowOnce(), "Play a");
        EXPECT_EQ(first.ShowOnce(), "Play b");
        // Two shows have moved the position from 0 to 2. It is saved before this engine is
        // destroyed, so the second Promo, with a new engine, starts at c.
        first.Preferences().Save();
    }
    {
        Promo second(config);
        EXPECT_EQ(second.ShowOnce(), "Play c");
        // Out-of-range positions are clamped here, unlike the wrapping in PickGame. With three
        // entries 99 becomes 2 and shows c, where wrapping would give a; -4 becomes 0 and shows a,
        // where wrapping would give c.
        second.Preferences().SetInt(SpotNames::App::GameSuggestionsSequence, 99);
        EXPECT_EQ(second.ShowOnce(), "Play c");
        second.Preferences().SetInt(SpotNames::App::GameSuggestionsSequence, -4);
        EXPECT_EQ(second.ShowOnce(), "Play a");
    }
}

TEST(GameSuggestion, AMissingOrRefusedPictureShowsTheDefault) {
    Promo promo(Config(R"(["a","b"])", {Game("a", true), Game("b", true, "javascript:alert(1)")}));
    // One null answer is queued, so it is used up by the first show of game a. When the rotation
    // returns to a on the third show, the load succeeds and the remote sprite replaces the
    // default.
    promo.engine.System<platform::RemoteImageLoader>().script().Push("LoadImage", platform::Outcome::Null());
    promo.ShowOnce();
    EXPECT_EQ(promo.screen->promoImage->sprite(), "promo_default");
    engine::LogCapture log;
    promo.ShowOnce();
    EXPECT_EQ(promo.screen->promoImage->sprite(), "promo_default");
    EXPECT_TRUE(log.Contains("not a web address", engine::LogKind::Warning));
    // The warning says what is wrong without repeating the refused value from the configuration.
    EXPECT_FALSE(log.Contains("javascript", engine::LogKind::Warning));
    // Two shows have made one request: the address of game b is rejected before the loader is
    // called.
    EXPECT_EQ(promo.engine.System<platform::RemoteImageLoader>().Calls().Count("LoadImage"), 1u);
    promo.ShowOnce();
    EXPECT_EQ(promo.screen->promoImage->sprite(), "remote:https://img.example/x.png");
}

TEST(GameSuggestion, PlayOpensTheLinkAndClosesCloseOnlyCloses) {
    Promo promo(Config(R"(["a"])", {Game("a", true)}));
    promo.ShowOnce();
    promo.screen->closeButton->Button().Press();
    EXPECT_FALSE(promo.screen->gameObject().activeSelf());
    EXPECT_TRUE(promo.engine.System<engine::Application>().OpenedUrls().empty());
    promo.ShowOnce();
    promo.screen->playButton->Button().Press();
    EXPECT_FALSE(promo.screen->gameObject().activeSelf());
    EXPECT_EQ(promo.engine.System<engine::Application>().OpenedUrls(),
              (std::vector<std::string>{"https://store.example/a"}));
}

TEST(GameSuggestion, AFailedShowKeepsTheSpinnerAndPlayOnlyCloses) {
    // The flag marks the shows that end in a logged exception. An enabled game that the order
    // cannot reach counts as a failure, while a configuration with no enabled game at all is a
    // quiet, normal end.
    const std::pair<std::string, bool> cases[] = {
        {Config(R"(["a","b"])", {Game("a", false), Game("b", false), Game("z", true)}), true},
        {"not json", true},
        {Config(R"(["a"])", {Game("a", false)}), false}, // no enabled game: spinner hidden, nothing else
    };
    for (const auto& [config, fails] : cases) {
        Promo promo(config);
        engine::LogCapture log;
        promo.ShowOnce();
        EXPECT_EQ(log.Count(engine::LogKind::Exception) > 0, fails) << config;
        EXPECT_EQ(promo.screen->loading->gameObject().activeSelf(), fails);
        EXPECT_FALSE(promo.screen->CurrentPromo());
        // A show that picked no game must not advance the rotation. The key may be absent or hold
        // 0, and both mean the first position.
        EXPECT_FALSE(promo.Preferences().HasKey(SpotNames::App::GameSuggestionsSequence) &&
                     promo.Preferences().GetInt(SpotNames::App::GameSuggestionsSequence) != 0);
        promo.screen->playButton->Button().Press();
        EXPECT_FALSE(promo.screen->gameObject().activeSelf());
        EXPECT_TRUE(promo.engine.System<engine::Application>().OpenedUrls().empty());
    }
}

TEST(GameSuggestion, ADestroyedScreenIsNotTouchedByItsShowStep) {
    Promo promo(Config(R"(["a"])", {Game("a", true)}));
    promo.engine.System<platform::RemoteImageLoader>().script().Push("LoadImage",
                                                                     platform::Outcome::Success(5));
    promo.screen->UpdateView({});
    // No frame has run since UpdateView, so the show step is still unfinished when its screen goes
    // away. The frames that follow let it resume, and it must notice the loss. From here on the
    // screen pointer must not be used.
    promo.engine.DestroyImmediate(promo.screen->gameObject());
    EXPECT_NO_THROW(promo.engine.RunFrames(8));
}

} // namespace
