#pragma once
// MailSender: a support mail draft turned into a "mailto:" link with an escaped subject and a
// body of labelled lines, by default followed by the application's and device's lines. The
// recipient must be one plain address (no '?', '&', '#', '%', ',', ';', white space or control
// characters), otherwise it is left empty, so a remote value cannot add mail headers to the link.
// A plain value; main thread (device lines come from the running engine's Application).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DeviceProfile.h"

namespace Services::SharedUtils {

// What the device lines say; DeviceLines::Current reads the running engine's Application.
struct DeviceLines {
    std::string appVersion;
    std::string operatingSystem;
    std::string deviceType;
    std::string deviceModel;

    static DeviceLines Current();
};

class MailSender {
public:
    struct BodyItem {
        std::string Key;
        std::string Value;
    };

    explicit MailSender(std::string_view email, std::optional<DeviceLines> device = std::nullopt);
    MailSender(std::string_view email, std::string_view body, bool withoutAdditionalBody,
               std::optional<DeviceLines> device = std::nullopt);

    std::string email;
    std::optional<std::string> subject;

    void SetSubject(std::string text) { subject = std::move(text); }
    void SetField(std::string_view key, std::string_view text);
    const std::vector<BodyItem>& Body() const { return m_body; }

    std::string ToUrl() const;

    // One plain address, as accepted for the link.
    static bool IsPlainAddress(std::string_view address);
    // UTF-8 URL escaping: blanks as %20, reserved and non-printable bytes as lower-case %xx.
    static std::string Escape(std::string_view text);

private:
    void AddDeviceLines(const std::optional<DeviceLines>& device);
    std::vector<BodyItem> m_body;
};

} // namespace Services::SharedUtils
