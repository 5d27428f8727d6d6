/*
 * Polls the sandbox store for the product it is asking about and opens, refills or closes the
 * dialog when that product's id changes. The buttons call the store's own methods and leave the
 * overlay's state alone, so the dialog closes through the next Update once the store has no
 * product left to ask about.
 */
#include "app/SandboxStoreOverlay.h"

#include "config/ShopSettingModel.h"
#include "config/StringTableModel.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "platform/SandboxStore.h"
#include "platform/Store.h"

namespace App {

namespace {

// The pack's own title when the shop sells it, the store's product id otherwise.
std::string ProductTitle(const Platform::StoreProduct& product) {
    // Without a shop model or its settings the list is not read at all, and the id serves as the
    // title. A pack without a title key is passed over in the same way.
    auto* shop = ShopSettingModel::Instance();
    if (shop && shop->settings) {
        for (const auto& pack : ShopSettingModel::GetDiamondProductList())
            if (pack.ID == product.id && pack.TITLE_KEY)
                return Engine::TextFormat::Format(StringTableModel::GetString(*pack.TITLE_KEY), pack.AMOUNT);
    }
    return product.id;
}

}  // namespace

void SandboxStoreOverlay::OnEnable() {
    store = std::dynamic_pointer_cast<Platform::SandboxStore>(scene().services().GetShared<Platform::Store>());
    // Takes the store method as a member pointer, so one helper serves all four buttons; a button
    // that was not wired is ignored.
    auto answer = [this](Engine::Button* button, void (Platform::SandboxStore::*choice)()) {
        if (!button) return;
        AddDisposable(button->OnClickAsObservable().Subscribe([this, choice](const Rx::Unit&) {
            if (store) ((*store).*choice)();
        }));
    };
    answer(completeButton, &Platform::SandboxStore::Complete);
    answer(cancelButton, &Platform::SandboxStore::Cancel);
    answer(dismissButton, &Platform::SandboxStore::Cancel);
    answer(failButton, &Platform::SandboxStore::Fail);
}

void SandboxStoreOverlay::Update() {
    // The conditional makes an optional of its own, empty when there is no store, and the
    // reference keeps it alive to the end of the method.
    const auto& asked = store ? store->AskedProduct() : std::nullopt;
    const std::optional<std::string> id = asked ? std::optional(asked->id) : std::nullopt;
    // Two empty optionals compare equal, so idle frames stop here, and the text is formatted once
    // per change of id.
    if (id == shownProduct) return;
    shownProduct = id;
    if (animator) animator->SetBool("isOpened", id.has_value());
    if (!asked || !productText) return;
    productText->SetText(Engine::TextFormat::Format(StringTableModel::GetString("SANDBOX_STORE_TEXT_PRODUCT"),
                                                    ProductTitle(*asked), asked->metadata.localizedPriceString));
}

}  // namespace App
