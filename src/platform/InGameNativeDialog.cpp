/*
 * Press clears the dialog and its answer before calling that answer, so an answer that shows
 * another dialog does not lose it.
 */
#include "platform/InGameNativeDialog.h"

#include <utility>

namespace Platform {

void InGameNativeDialog::Show(const NativeDialogContent& content, std::function<void(NativeDialogButton)> value) {
    shown = content;
    answer = std::move(value);
}

void InGameNativeDialog::Press(NativeDialogButton button) {
    if (!shown) return;
    shown.reset();
    auto call = std::move(answer);
    answer = nullptr;
    if (call) call(button);
}

}  // namespace Platform
