/*
 * Hands out sound source views and takes them back for reuse. One list holds the views made here,
 * the other those not in use; a view is made only when asked for ahead or when the second list is
 * empty. Rent activates a view and Return deactivates it.
 */
#include "services/SoundSourceViewPool.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App {

SoundSourceViewPool::SoundSourceViewPool(Engine::GameObject& parent, std::string templateKey)
    : parent(parent), templateKey(std::move(templateKey)) {
    // The parameter was moved from in the initialiser, so the test and the message read the
    // member.
    if (!this->templateKey.empty() && !parent.scene().templates().Has(this->templateKey))
        Engine::Log::Warning(Engine::TextFormat::Format(
            "[SoundManager] No source template named {0}; plain sources are used", this->templateKey));
}

SoundSourceView& SoundSourceViewPool::Rent() {
    if (free.empty()) Create();
    SoundSourceView* view = free.back();
    free.pop_back();
    view->gameObject().SetActive(true);
    return *view;
}

void SoundSourceViewPool::Return(SoundSourceView& view) {
    if (std::find(all.begin(), all.end(), &view) == all.end()) return;
    // A second Return of the same view must not list it twice, or two renters would share one
    // source.
    if (std::find(free.begin(), free.end(), &view) != free.end()) return;
    view.gameObject().SetActive(false);
    free.push_back(&view);
}

void SoundSourceViewPool::PreloadAsync(int count) {
    for (int i = 0; i < count; ++i) Create();
}

SoundSourceView& SoundSourceViewPool::Create() {
    Engine::GameObject* object = nullptr;
    SoundSourceView* view = nullptr;
    auto& templates = parent.scene().templates();
    if (!templateKey.empty() && templates.Has(templateKey)) {
        object = templates.Instantiate(templateKey, parent);
        if (object) view = object->GetComponent<SoundSourceView>();
    }
    if (!view) {
        if (object) object->Destroy();
        // all.size() is read before the view is added, so the first name is SoundSource0.
        object = &parent.CreateChild(Engine::TextFormat::Format("SoundSource{0}", all.size()));
        view = &object->AddComponent<SoundSourceView>();
    }
    object->SetActive(false);
    all.push_back(view);
    free.push_back(view);
    return *view;
}

}  // namespace App
