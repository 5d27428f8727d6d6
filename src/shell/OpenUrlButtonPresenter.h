#pragma once
// The support-mail button: opens a new mail to the support address with a localised subject and a body
// describing the device and the player's account, so a report arrives with what support needs.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class OpenUrlButtonPresenter : public Engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";
    static constexpr const char* BUTTON_EVENT_NAME = "OPEN_CS_MAIL";
    static constexpr const char* SUBJECT_KEY = "CONTACT_TEXT_FOR_REPORTING";
    static constexpr const char* TOAST_EVENT_NAME = "OnToastEvent";

    // When set, targetString is the key of the remote value holding the address.
    bool isFromRemote = false;
    std::string targetString;
    // The button of the same object when the scene leaves it unset.
    Engine::Button* button = nullptr;

    // --- Input ---
    void OnClick();

    // --- Link ---
    // URL escaping with every "+" then replaced by "%20".
    static std::string Escape(const std::string& _text);
    static std::string MailBody(const std::string& _deviceModel, const std::string& _deviceOs,
                                const std::string& _uid);
    // The address is used as it is; subject and body are escaped here.
    static std::string MailLink(const std::string& _address, const std::string& _subject, const std::string& _body);
    // The address the button writes to now.
    std::string Address() const;

    // --- Device ---
    // The machine's hardware name and the operating system with its release, as the desktop tells them.
    static std::string DeviceModel();
    static std::string OperatingSystem();

protected:
    void OnEnable() override;
};

}  // namespace App
