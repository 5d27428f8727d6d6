/*
 * Builds a mailto link from an address, a localised subject and the device details, then hands it
 * to the scene's link opener. OnClick resolves the address first and gives up if that throws. If
 * the link can't be opened, the address is sent out as a toast event instead.
 */
#include "shell/OpenUrlButtonPresenter.h"

#include <sys/utsname.h>

#include <cctype>
#include <exception>
#include <optional>

#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "core/GlobalEventStream.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/SignInManager.h"
#include "platform/LinkOpener.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace App {

namespace {

// Form-style URL escaping: letters, digits and "-_.~" stay, a space becomes "+", every other byte
// (UTF-8 included) its %XX code.
std::string UrlEscape(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, when every byte becomes a %XX code.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // std::isalnum is undefined for negative values, which a plain char can hold for UTF-8
        // bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits come first: byte 0xC3 gives digits 12 and 3, so "%C3".
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

// Returns the system's description by value, or nothing when uname fails, which both callers turn
// into "unknown".
std::optional<utsname> MachineName() {
    utsname name{};
    if (uname(&name) != 0) return std::nullopt;
    return name;
}

}  // namespace

std::string OpenUrlButtonPresenter::Escape(const std::string& _text) {
    // A real plus sign is already "%2B" after this step, so every "+" left stands for a space. "a
    // b+c" becomes "a+b%2Bc" and then "a%20b%2Bc". Mail programs may show a "+" in a mailto link
    // literally, hence the second pass.
    std::string escaped = UrlEscape(_text);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string OpenUrlButtonPresenter::MailBody(const std::string& _deviceModel, const std::string& _deviceOs,
                                             const std::string& _uid) {
    // The line breaks are plain here; MailLink escapes each one to "%0A".
    return "________Device Model : " + _deviceModel + "\n\nDevice OS : " + _deviceOs + "\n\nUUID : " + _uid +
           "\n\n________";
}

std::string OpenUrlButtonPresenter::MailLink(const std::string& _address, const std::string& _subject,
                                             const std::string& _body) {
    return "mailto:" + _address + "?subject=" + Escape(_subject) + "&body=" + Escape(_body);
}

std::string OpenUrlButtonPresenter::Address() const {
    // Without the remote flag, targetString is itself the address.
    if (!isFromRemote) return targetString;
    return Mirel_Utils::RemoteConfigAccess::GetValue(targetString).StringValue();
}

std::string OpenUrlButtonPresenter::DeviceModel() {
    const auto name = MachineName();
    return name ? std::string(name->machine) : std::string("unknown");
}

std::string OpenUrlButtonPresenter::OperatingSystem() {
    const auto name = MachineName();
    // A sysname of "Linux" and a release of "6.1" give "Linux 6.1".
    return name ? std::string(name->sysname) + " " + name->release : std::string("unknown");
}

void OpenUrlButtonPresenter::OnClick() {
    std::string address;
    try {
        // Resolved before the sound and the report, so a failed lookup leaves only the log entry.
        address = Address();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[OpenUrlButtonPresenter] No mail address: ") + error.what());
        return;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
    AnalyticsManager::OnClickCommonButton(BUTTON_EVENT_NAME);

    const auto* signIn = SignInManager::Instance();
    // Without a sign-in manager or an account, the mail is still written, with an empty UUID.
    const std::string uid = signIn ? signIn->uid().value_or("") : "";
    const std::string link =
        MailLink(address, StringTableModel::GetString(SUBJECT_KEY), MailBody(DeviceModel(), OperatingSystem(), uid));
    auto* opener = scene().services().Get<Platform::LinkOpener>();
    // A missing opener and a failed Open take the same path to the toast and differ only in the
    // warning logged.
    if (opener && opener->Open(link)) return;
    Engine::Log::Warning(opener ? "[OpenUrlButtonPresenter] The support mail could not be opened"
                                : "[OpenUrlButtonPresenter] No link opener to open the support mail");
    // Without a mail program the player still learns where to write: the tip toast shows the address
    // (a text the string table lacks shows as it stands).
    Mirel_Utils::GlobalEventStream::DispatchEvent(TOAST_EVENT_NAME, address);
}

void OpenUrlButtonPresenter::OnEnable() {
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClick(); }).AddTo(this);
}

}  // namespace App
