#pragma once
// The system's two-button dialog: a title, a message and two buttons; reports once which button the
// player pressed.

#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

struct NativeDialogContent {
    std::string title;
    std::string message;
    std::string firstButtonLabel;
    std::string secondButtonLabel;
};

enum class NativeDialogButton : int32_t {
    FIRST = 0,
    SECOND = 1,
};

class NativeDialog {
public:
    virtual ~NativeDialog() = default;

    // --- Dialog ---
    virtual void Show(const NativeDialogContent& content, std::function<void(NativeDialogButton)> answer) = 0;
};

}  // namespace Platform
