#pragma once
// The store-rating dialog: shows the texts it is given and reports the player's choice once.

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

// The player's answer to the rating dialog.
enum class RatingAction : int32_t {
    REFUSE = 0,
    POSTPONE = 1,
    FEEDBACK = 2,
    RATE = 3,
};

inline std::string ToString(RatingAction action) {
    switch (action) {
        case RatingAction::REFUSE: return "REFUSE";
        case RatingAction::POSTPONE: return "POSTPONE";
        case RatingAction::FEEDBACK: return "FEEDBACK";
        case RatingAction::RATE: return "RATE";
    }
    return std::to_string(static_cast<int32_t>(action));
}

struct RatingDialogContent {
    std::string title;
    std::string message;
    std::string lowRatingMessage;
    std::string highRatingMessage;
    std::string postponeButtonLabel;
    std::string refuseButtonLabel;
    std::string rateButtonLabel;
    std::string cancelButtonLabel;
    std::string feedbackButtonLabel;
};

class RatingDialog {
public:
    virtual ~RatingDialog() = default;

    // --- Dialog ---
    virtual void Show(const RatingDialogContent& content, std::function<void(RatingAction)> answer) = 0;
};

}  // namespace Platform
