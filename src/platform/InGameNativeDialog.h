#pragma once
// The desktop's two-button dialog: keeps the dialog being shown until the player presses a button; the
// in-game dialog view displays it and calls Press. Tests do the same. Main thread only.

#include <functional>
#include <optional>

#include "platform/NativeDialog.h"

namespace Platform {

class InGameNativeDialog : public NativeDialog {
public:
    // --- Dialog ---
    // A dialog asked for while another is shown replaces it; the first one's answer is never given.
    void Show(const NativeDialogContent& content, std::function<void(NativeDialogButton)> answer) override;

    // --- Shown dialog ---
    bool IsShowing() const { return shown.has_value(); }
    const std::optional<NativeDialogContent>& Shown() const { return shown; }
    // Closes the shown dialog with the pressed button; nothing when none is shown.
    void Press(NativeDialogButton button);

private:
    std::optional<NativeDialogContent> shown;
    std::function<void(NativeDialogButton)> answer;
};

}  // namespace Platform
