#pragma once
// The desktop rating dialog: keeps the content of the dialog being shown until the player chooses;
// the in-game popup view displays it and calls Choose. Tests do the same. Main thread only.

#include <functional>
#include <optional>

#include "platform/RatingDialog.h"

namespace Platform {

class InGameRatingDialog : public RatingDialog {
public:
    // --- Dialog ---
    void Show(const RatingDialogContent& content, std::function<void(RatingAction)> answer) override;

    // --- Shown dialog ---
    bool IsShowing() const { return shown.has_value(); }
    const std::optional<RatingDialogContent>& Shown() const { return shown; }
    // Closes the shown dialog with the player's choice; nothing when none is shown.
    void Choose(RatingAction action);

private:
    std::optional<RatingDialogContent> shown;
    std::function<void(RatingAction)> answer;
};

}  // namespace Platform
