#pragma once
// ConfidencePolicyCtrl: the older self-contained settings panel: sound and vibration toggles, the
// terms and privacy links (addresses set in the scene, opened only as web links), a turn-off-
// season-mode button (season mode only; its event is answered by the scene's season switch, which
// also clears the season flag) and the player's user and alias ids with a copy button.
// A toggle's change is written to the player data file at once, so it survives a crash or exit;
// closing the panel writes a change seen since the last write (one made elsewhere, say). Enabling
// closes the panel; handlers exist while enabled. Owned by its scene object; main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/observer/EComponent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ui::account {

enum class ConfidencePolicyAction : std::int32_t { TurnOffSeasonMode = 0 };

class ConfidencePolicyCtrl final : public engine::ComponentOf<ConfidencePolicyCtrl, Selvane::EComponent> {
public:
    static constexpr const char* kUserIdCaption = "ID: ";
    static constexpr const char* kAliasCaption = "Alias: ";
    static constexpr const char* kCopyCaption = "User ID: ";
    static constexpr const char* kShortSuffix = "...";
    static constexpr const char* kCopyButtonCaption = "Copy";
    static constexpr const char* kCopiedCaption = "Copied";
    static constexpr std::size_t kShortLength = 25;

    ConfidencePolicyCtrl() = default;
    ConfidencePolicyCtrl(const ConfidencePolicyCtrl&) = default;

    // Set in content.
    engine::Handle<engine::GameObject> _panel;
    engine::Handle<engine::Button> _panelClose_btn;
    engine::Handle<engine::Button> _link_conf;
    engine::Handle<engine::Button> _link_pol;
    engine::Handle<engine::Button> _turnOffSeasonMode;
    engine::Handle<engine::Button> _soundBtn;
    engine::Handle<engine::GameObject> _soundON_go;
    engine::Handle<engine::GameObject> _soundOFF_go;
    engine::Handle<engine::Button> _vibroBtn;
    engine::Handle<engine::GameObject> _vibroON_go;
    engine::Handle<engine::GameObject> _vibroOFF_go;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    engine::Handle<engine::Text> userIdLabel;
    engine::Handle<engine::Text> copyButtonText;
    engine::Handle<engine::Button> _copyBtn;

    void OpenConfPanel(bool open);
    static std::string ShortenId(std::string_view id);
    const std::string& CopyText() const { return m_copyText; }

    void OnPanelCloseClick();
    void OnTermsLinkClick();
    void OnPrivacyLinkClick();
    void OnTurnOffSeasonMode();
    void OnSoundToggle();
    void OnVibrationToggle();
    void OnCopyClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void RefreshSettingsView();
    void SaveIfDirty();

    std::string m_copyText;
    bool m_shownSoundOn = false;
    bool m_shownVibroOn = false;
    bool m_settingsDirty = false;
};

} // namespace ui::account
