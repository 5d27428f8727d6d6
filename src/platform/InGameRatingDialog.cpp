/*
 * Choose empties both members before it calls the answer, so a new dialog shown from within that
 * call stays up.
 */
#include "platform/InGameRatingDialog.h"

#include <utility>

namespace Platform {

void InGameRatingDialog::Show(const RatingDialogContent& content, std::function<void(RatingAction)> value) {
    shown = content;
    answer = std::move(value);
}

void InGameRatingDialog::Choose(RatingAction action) {
    if (!shown) return;
    shown.reset();
    auto call = std::move(answer);
    answer = nullptr;
    if (call) call(action);
}

}  // namespace Platform
