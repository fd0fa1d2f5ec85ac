#pragma once
// The HUD widgets' content: one template per widget (counters, info line, token balance label,
// ultimate-chest counter and pop-up with its reward row, sign-in button, tap catcher, swipe
// hint, hint overlays, page dots, link components, a safe-area panel), the widgets' settings
// (Settings/Widgets: the token's mint, the knowledge-base and legal addresses), and the block of
// these widgets that the game scene's UI places. Registered once per engine by RegisterAll.
// Paths are constants; safe from any thread.

#include <string>

#include "engine/json/JsonUtility.h"

namespace engine {
class GameObject;
class Resources;
} // namespace engine

namespace ui {
class UIAuth;
class UIInfoLine;
class UIMoney;
class UIPointerDownBtn;
class UIUltimateChestCounter;
class UIUltimateChestPopup;
} // namespace ui

namespace content {

namespace widgetpaths {
inline constexpr const char* kSettings = "Settings/Widgets";
inline constexpr const char* kCurrencies = "Prefabs/UI/Currencies";
inline constexpr const char* kMoney = "Prefabs/UI/Money";
inline constexpr const char* kInfoLine = "Prefabs/UI/InfoLine";
inline constexpr const char* kTokenBalance = "Prefabs/UI/TokenBalance";
inline constexpr const char* kUltimateChestCounter = "Prefabs/UI/UltimateChestCounter";
inline constexpr const char* kUltimateChestPopup = "Prefabs/UI/UltimateChestPopup";
inline constexpr const char* kUltimateChestRewardRow = "Prefabs/UI/UltimateChestRewardRow";
inline constexpr const char* kAuthButton = "Prefabs/UI/AuthButton";
inline constexpr const char* kTapToPlay = "Prefabs/UI/TapToPlay";
inline constexpr const char* kSwipeTutor = "Prefabs/UI/SwipeTutor";
inline constexpr const char* kHints = "Prefabs/UI/Hints";
inline constexpr const char* kPageDots = "Prefabs/UI/PageDots";
inline constexpr const char* kLegalLinks = "Prefabs/UI/LegalLinks";
inline constexpr const char* kSafeAreaPanel = "Prefabs/UI/SafeAreaPanel";
} // namespace widgetpaths

// What content sets on the widgets that is not layout.
struct WidgetSettings {
    static constexpr const char* kPath = widgetpaths::kSettings;

    std::string tokenAddress;
    float tokenLoadingDelay = 1.0f;
    std::string knowledgeBaseUrl;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;

    ENGINE_JSON_RECORD(WidgetSettings, tokenAddress, tokenLoadingDelay, knowledgeBaseUrl, termsOfServiceUrl,
                       privacyPolicyUrl)
};

void RegisterWidgetAssets(engine::Resources& resources);

// The widgets the screens hold, each built on `root` (a UI object) as its template builds it; the
// tap catcher also stretches `root` over its parent.
ui::UIMoney& BuildMoney(engine::GameObject& root);
ui::UIInfoLine& BuildInfoLine(engine::GameObject& root);
ui::UIUltimateChestCounter& BuildUltimateChestCounter(engine::GameObject& root);
ui::UIUltimateChestPopup& BuildUltimateChestPopup(engine::GameObject& root);
ui::UIAuth& BuildAuthButton(engine::GameObject& root);
ui::UIPointerDownBtn& BuildTapCatcher(engine::GameObject& root);

// The game scene UI's block of these widgets, placed under `uiRoot` (a canvas object): a safe-area
// panel holding the widgets no screen holds (currencies, token balance, swipe hint, hint overlays,
// page dots, legal links). The ultimate-chest pop-up is a routed screen of the UI template.
void PlaceGameSceneWidgets(engine::GameObject& uiRoot);

} // namespace content
