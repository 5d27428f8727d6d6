#include "shell/TipToastPresenter.h"

#include <exception>
#include <string>

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/GlobalEventStream.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"

namespace App {

namespace {

// Raisers pass the key as a std::string or, from a literal, as a C string.
const std::string* AsKey(const std::any& payload, std::string& storage) {
    if (const auto* text = std::any_cast<std::string>(&payload)) return text;
    if (const auto* literal = std::any_cast<const char*>(&payload); literal && *literal) {
        storage = *literal;
        return &storage;
    }
    return nullptr;
}

}  // namespace

void TipToastPresenter::ShowToast(const std::any& _payload) {
    std::string storage;
    const std::string* key = AsKey(_payload, storage);
    if (!key) return;
    // A toast is only a hint: whatever goes wrong while showing it must not reach the raiser.
    try {
        if (textMesh) textMesh->SetText(StringTableModel::GetString(*key));
        if (animator) animator->SetTrigger(TRIGGER_KEY);
        shownFrame = scene().time().frameCount;
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
    } catch (const std::exception&) {
    }
}

void TipToastPresenter::HideToast() {
    if (animator) animator->SetTrigger(DISAPPEAR_KEY);
}

void TipToastPresenter::OnEnable() {
    if (!animator) animator = gameObject().GetComponent<Engine::Animator>();
    Mirel_Utils::GlobalEventStream::OnAsObservable()
        .Where([](const Mirel_Utils::EventData& event) { return event.eventName == EVENT_NAME; })
        .Subscribe([this](const Mirel_Utils::EventData& event) { ShowToast(event.value); })
        .AddTo(this);
    if (coverImage) {
        coverImage->OnClickAsObservable()
            .Subscribe([this](Rx::Unit) { HideToast(); })
            .AddTo(this);
    }
    if (auto* app = GlobalModel::AppState()) {
        app->AsObservable()
            .Select([](AppState* state) { return state->CurrentPage(); })
            .DistinctUntilChanged()
            .Skip(1)
            // A tip raised by the change itself (in the same frame) belongs to the new page.
            .Subscribe([this](PageType) {
                if (shownFrame != scene().time().frameCount) HideToast();
            })
            .AddTo(this);
    }
}

}  // namespace App
