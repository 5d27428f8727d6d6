#pragma once
// The layout the game's confirmation popups share (the in-stage back confirmation, the item
// advertisement offer): a title, a contents box, and a close and an OK button made of a cap over a
// darker base, which the presenter colours from the colour table. Works for any presenter with the
// confirmation popup's fields. At the narrow width of a large interface scale the card narrows (to 320
// pixels at the least, then it is scaled down), its texts take more lines and the buttons stand one
// under the other.

#include <string>

#include <algorithm>

#include "app/Palette.h"
#include "app/ScreenReflow.h"
#include "app/ViewFactory.h"
#include "config/StringtableBasedText.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "shell/MiniPopupPresenter.h"

namespace App {

class ConfirmPopupLayout {
public:
    struct Size {
        float cardWidth = 600;
        float contentsHeight = 210;
        float buttonsY = 380;
    };

    // Builds the views on the popup's card and wires them to the presenter; the shade's taps go to the
    // presenter's background trigger instead of closing the popup directly.
    template <class Presenter>
    static void Build(Engine::GameObject& popup, Presenter& presenter, Size size, const std::string& closeTextKey) {
        auto& card = *popup.Find("Card");
        presenter.popupBase = &Blank(ViewFactory::Fill(card, "Base"));

        presenter.titleTextMesh = &ViewFactory::Text(card, "Title", "", 42, Palette::Ink(), true);
        presenter.titleTextMesh->gameObject().rect.SetRect(30, 40, size.cardWidth - 60, 70);

        auto& contents = ViewFactory::Box(card, "Contents", 40, 130, size.cardWidth - 80, size.contentsHeight);
        ViewFactory::Panel(contents, Palette::PaperDark(), 22).raycastTarget = false;
        presenter.popupContentBase = &Blank(ViewFactory::Fill(contents, "Base"));
        presenter.contentsTextMesh = &ViewFactory::Text(contents, "Text", "", 31, Palette::Ink());
        presenter.contentsTextMesh->gameObject().rect.SetRect(24, 0, size.cardWidth - 128, size.contentsHeight);

        Engine::GameObject& close = TwoPartButton(card, "Close", 40, size.buttonsY);
        presenter.closeButtonTrigger = close.GetComponent<Engine::Button>();
        presenter.closeBase = close.GetComponent<Engine::Image>();
        presenter.closeCap = close.Find("Cap")->GetComponent<Engine::Image>();
        presenter.closeTextMesh = close.Find("Cap/Text")->GetComponent<Engine::Label>();
        presenter.closeTextMesh->gameObject().template AddComponent<StringtableBasedText>().stringKey = closeTextKey;

        Engine::GameObject& ok = TwoPartButton(card, "Ok", size.cardWidth - 290, size.buttonsY);
        presenter.consumeTrigger = ok.GetComponent<Engine::Button>();
        presenter.okBase = ok.GetComponent<Engine::Image>();
        presenter.okCap = ok.Find("Cap")->GetComponent<Engine::Image>();
        presenter.okTextMesh = ok.Find("Cap/Text")->GetComponent<Engine::Label>();

        presenter.confirmBaseKey = "POPUP_CONFIRM_BASE";
        presenter.confirmContentsKey = "POPUP_CONFIRM_CONTENTS";
        presenter.confirmButtonProfileKey = "POPUP_BUTTON_{0}_{1}";

        auto& popupPresenter = ViewFactory::PopupPresenter(popup);
        presenter.backbroundButtonTrigger = popupPresenter.closeTrigger;
        popupPresenter.closeTrigger = nullptr;
        popup.AddComponent<ScreenReflow>().arrange = [size](ScreenReflow& reflow, float width, float frameHeight) {
            return Arrange(reflow, width, frameHeight, size);
        };
    }

    // The card laid out for a narrow width (see above); then fitted to the width.
    static float Arrange(ScreenReflow& reflow, float width, float frameHeight, Size size) {
        const float c = std::clamp(width - 16, 320.0f, size.cardWidth);
        if (c >= size.cardWidth) return ScreenReflow::FitCard(reflow, width, frameHeight);
        constexpr float TITLE = 110;
        const float more = std::clamp((size.cardWidth - 128) / (c - 128), 1.0f, 1.5f);
        const float contents = size.contentsHeight * more;
        auto& title = reflow.Part("Card/Title");
        reflow.Resize(title, c - 60, TITLE);
        auto& box = reflow.Part("Card/Contents");
        reflow.Place(box, 40, 40 + TITLE + 14);
        reflow.Resize(box, c - 80, contents);
        reflow.Resize(reflow.Part("Card/Contents/Text"), c - 128, contents);
        float y = 40 + TITLE + 14 + contents + 30;
        for (const char* name : {"Card/Close", "Card/Ok"}) {
            auto& button = reflow.Part(name);
            reflow.Place(button, 40, y);
            reflow.Resize(button, c - 80, 100);
            reflow.Resize(*button.Find("Cap"), c - 80, 90);
            y += 112;
        }
        reflow.Resize(reflow.Part("Card"), c, y + 18);
        return ScreenReflow::FitCard(reflow, width, frameHeight);
    }

private:
    // An image the presenter fills with a common icon; shows nothing until then.
    static Engine::Image& Blank(Engine::GameObject& object) {
        auto& image = object.AddComponent<Engine::Image>();
        image.shape = Engine::ImageShape::NONE;
        image.raycastTarget = false;
        return image;
    }

    static Engine::GameObject& TwoPartButton(Engine::GameObject& parent, const std::string& name, float x, float y) {
        constexpr float WIDTH = 250;
        constexpr float HEIGHT = 100;
        auto& object = ViewFactory::Box(parent, name, x, y, WIDTH, HEIGHT);
        ViewFactory::Panel(object, Palette::AccentDark(), 26);
        auto& cap = ViewFactory::Box(object, "Cap", 0, 0, WIDTH, HEIGHT - 10);
        ViewFactory::Panel(cap, Palette::Accent(), 26).raycastTarget = false;
        ViewFactory::Text(cap, "Text", "", 34, Palette::Ink(), true);
        object.AddComponent<Engine::Button>();
        return object;
    }
};

}  // namespace App
