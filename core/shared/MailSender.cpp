/*
 * Builds a mailto link whose body is a list of labelled lines, by default the app version and
 * device details. The constructors check the address and fill m_body, SetField changes or adds
 * lines, and ToUrl joins them in list order and escapes the result. A subject must be set before
 * ToUrl. A refused address becomes empty, and the link is still built without a recipient.
 */
#include "core/shared/MailSender.h"

#include <cstdint>

#include "core/CoreErrors.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/Format.h"

namespace Services::SharedUtils {

DeviceLines DeviceLines::Current() {
    auto& application = engine::Engine::Require().System<engine::Application>();
    return DeviceLines{application.version(), application.operatingSystem(),
                       std::string(engine::ToString(application.deviceType())), application.deviceModel()};
}

namespace {
constexpr const char* kLineBreak = "\n";

std::string CheckedAddress(std::string_view email) {
    if (MailSender::IsPlainAddress(email))
        return std::string(email);
    engine::Log::Warning("MailSender: the support address is not one plain address and is left empty");
    return {};
}
} // namespace

MailSender::MailSender(std::string_view address, std::optional<DeviceLines> device)
    : email(CheckedAddress(address)) {
    AddDeviceLines(device);
}

MailSender::MailSender(std::string_view address, std::string_view body, bool withoutAdditionalBody,
                       std::optional<DeviceLines> device)
    : email(CheckedAddress(address)) {
    m_body.push_back({"", std::string(body)});
    // Both entries have an empty key, so ToUrl prints them without a label; this one leaves a
    // blank line after the text.
    m_body.push_back({"", ""});
    if (!withoutAdditionalBody)
        AddDeviceLines(device);
}

void MailSender::AddDeviceLines(const std::optional<DeviceLines>& device) {
    // The running application is queried only when the caller passed no lines.
    const DeviceLines lines = device ? *device : DeviceLines::Current();
    m_body.push_back({"App version", lines.appVersion});
    m_body.push_back({"OS", lines.operatingSystem});
    m_body.push_back({"Device type", lines.deviceType});
    m_body.push_back({"Device model", lines.deviceModel});
}

// Replaces the first line with this key in place, so setting "OS" keeps its position among the
// device lines. An empty key always appends, which leaves the unlabelled body text untouched.
void MailSender::SetField(std::string_view key, std::string_view text) {
    if (!key.empty())
        for (auto& item : m_body)
            if (item.Key == key) {
                item.Value = std::string(text);
                return;
            }
    m_body.push_back({std::string(key), std::string(text)});
}

bool MailSender::IsPlainAddress(std::string_view address) {
    for (char raw : address) {
        const auto c = static_cast<unsigned char>(raw);
        if (c < 0x20 || c == 0x7f || c == ' ')
            return false;
        // In a mailto link these would end the address, start an escape or separate recipients.
        switch (c) {
        case '?':
        case '&':
        case '#':
        case '%':
        case ',':
        case ';':
            return false;
        default:
            break;
        }
    }
    // Unicode white space (U+0085, U+00A0, U+2000..., encoded in UTF-8) is refused as well.
    for (std::size_t i = 0; i + 1 < address.size(); ++i) {
        const auto lead = static_cast<unsigned char>(address[i]);
        const auto next = static_cast<unsigned char>(address[i + 1]);
        if (lead == 0xc2 && (next == 0x85 || next == 0xa0))
            return false;
        // Refuses all of U+2000 to U+207F, so a dash such as U+2013 (e2 80 93) fails along with
        // the spaces.
        if (lead == 0xe2 && i + 2 < address.size() && (next == 0x80 || next == 0x81))
            return false;
        // Matches only e3 80 80, the ideographic space U+3000.
        if (lead == 0xe3 && next == 0x80 && i + 2 < address.size() &&
            static_cast<unsigned char>(address[i + 2]) == 0x80)
            return false;
    }
    return true;
}

// Works byte by byte, so a UTF-8 letter stored as c3 a9 becomes %c3%a9.
std::string MailSender::Escape(std::string_view text) {
    static constexpr std::string_view reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char digits[] = "0123456789abcdef";
    std::string escaped;
    for (char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (c == ' ') {
            escaped += '+';
        } else if (c < 32 || c > 126 || reserved.find(static_cast<char>(c)) != std::string_view::npos) {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 0x0f];
        } else {
            escaped += static_cast<char>(c);
        }
    }
    std::string result;
    // A literal plus is already %2b by now, so each plus left stands for a space: "a+b c" goes
    // through "a%2bb+c" to "a%2bb%20c".
    for (char c : escaped)
        result += c == '+' ? std::string("%20") : std::string(1, c);
    return result;
}

std::string MailSender::ToUrl() const {
    // Only an unset subject raises; an empty text passes.
    if (!subject)
        throw core::ArgumentNullError("MailSender.ToUrl needs a subject");
    std::string body;
    for (int i = 0; i < 5; ++i)
        body += kLineBreak;
    for (const auto& item : m_body) {
        if (!item.Key.empty())
            body += item.Key + " - ";
        body += item.Value + kLineBreak;
    }
    // Escaping happens once, on the finished body, since a second pass would turn %0a into %250a.
    // The address goes in as it is, relying on the constructor's check.
    return "mailto:" + email + "?subject=" + Escape(*subject) + "&body=" + Escape(body);
}

} // namespace Services::SharedUtils
