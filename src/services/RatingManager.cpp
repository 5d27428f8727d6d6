/*
 * Decides whether the player may be asked for a rating, shows the dialog and acts on the answer.
 * RequestRating checks the stored flag and the last request time, records the new time and hands
 * RatingCallback to the dialog. Rating and refusing end the requests for good, while feedback and
 * postponing leave just the interval in force. The flag and the time live in the scene's
 * preferences; the product name and the link targets come from the manager instance.
 */
#include "services/RatingManager.h"

#include <string>

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "platform/LinkOpener.h"

namespace App {

namespace {

Engine::Preferences& Prefs() { return Engine::Scene::Current().preferences(); }

// An empty URL or a scene without a link opener ends in a warning, so callers may pass an empty
// string for a link that is not set.
void OpenLink(const std::string& url) {
    auto* opener = Engine::Scene::Current().services().Get<Platform::LinkOpener>();
    if (!opener || url.empty()) {
        Engine::Log::Warning("[RatingManager] cannot open " + url);
        return;
    }
    opener->Open(url);
}

void DisableRequests() {
    Prefs().SetInt(RatingManager::DISABLED_KEY, 1);
}

}  // namespace

bool RatingManager::IsRequestAllowed() {
    if (Prefs().GetInt(DISABLED_KEY, 0) == 1) return false;
    const std::string last = Prefs().GetString(LAST_REQUEST_KEY, "");
    if (last.empty()) return true;
    int64_t lastTime = 0;
    try {
        lastTime = std::stoll(last);
    } catch (const std::exception&) {
        // An unreadable time counts as no request at all.
        return true;
    }
    // With the last request at 1000, a clock of 2199 gives 1199 seconds and is refused, while 2200
    // gives 1200 and is allowed.
    return AppState::DeviceClock() - lastTime >= REQUEST_INTERVAL_SECONDS;
}

Platform::RatingDialogContent RatingManager::BuildContent() {
    const auto text = [](const char* key) { return StringTableModel::GetString(key); };
    Platform::RatingDialogContent content;
    // Format fills the text's argument with the placeholder itself, which the loop below swaps for
    // the name; a text that spells out the placeholder is covered the same way.
    content.title = Engine::TextFormat::Format(text("TEXT_RATING_DIALOG_TITLE"), PRODUCT_NAME_PLACEHOLDER);
    content.message = Engine::TextFormat::Format(text("TEXT_RATING_DIALOG_MESSAGE"), PRODUCT_NAME_PLACEHOLDER);
    content.lowRatingMessage = text("TEXT_RATING_DIALOG_LOW_RATING_MESSAGE");
    content.highRatingMessage = text("TEXT_RATING_DIALOG_HIGH_RATING_MESSAGE");
    content.postponeButtonLabel = text("TEXT_RATING_DIALOG_POSTPONE_BUTTON_LABEL");
    content.refuseButtonLabel = text("TEXT_RATING_DIALOG_REFUSE_BUTTON_LABEL");
    content.rateButtonLabel = text("TEXT_RATING_DIALOG_RATE_BUTTON_LABEL");
    content.cancelButtonLabel = text("TEXT_RATING_DIALOG_CANCEL_BUTTON_LABEL");
    content.feedbackButtonLabel = text("TEXT_RATING_DIALOG_FEEDBACK_BUTTON_LABEL");
    // The dialog shows the product's name where the texts hold its placeholder.
    const std::string name = Instance() ? Instance()->productName : std::string();
    for (std::string* field : {&content.title, &content.message}) {
        // The search resumes behind the inserted name, so a name that contains the placeholder
        // cannot loop forever. In "Rate $PRODUCT_NAME" the 13 characters at 5 become "Dice Worlds"
        // and the search goes on at 16.
        for (auto at = field->find(PRODUCT_NAME_PLACEHOLDER); at != std::string::npos;
             at = field->find(PRODUCT_NAME_PLACEHOLDER, at + name.size())) {
            field->replace(at, std::string(PRODUCT_NAME_PLACEHOLDER).size(), name);
        }
    }
    return content;
}

void RatingManager::RequestRating() {
    auto* dialog = Engine::Scene::Current().services().Get<Platform::RatingDialog>();
    if (!dialog || !IsRequestAllowed()) return;
    // Written before the dialog opens, so a dialog left unanswered still starts the interval.
    Prefs().SetString(LAST_REQUEST_KEY, std::to_string(AppState::DeviceClock()));
    dialog->Show(BuildContent(), [](Platform::RatingAction action) { RatingCallback(action); });
}

void RatingManager::RatingCallback(Platform::RatingAction action) {
    auto* manager = Instance();
    switch (action) {
        case Platform::RatingAction::RATE:
            if (manager) OpenLink(manager->storeReviewUrl);
            DisableRequests();
            break;
        case Platform::RatingAction::FEEDBACK:
            // An empty address stays an empty URL, because a bare "mailto:" would pass OpenLink's
            // check.
            if (manager) OpenLink(manager->supportEmail.empty() ? "" : "mailto:" + manager->supportEmail);
            break;
        case Platform::RatingAction::REFUSE:
            DisableRequests();
            break;
        case Platform::RatingAction::POSTPONE:
            break;
    }
}

}  // namespace App
