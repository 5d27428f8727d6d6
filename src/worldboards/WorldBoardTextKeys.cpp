/*
 * Builds the title and toast text keys of a board from its template name: both methods pass the
 * name through GetUpperName and put the result into their format's {0}.
 */
#include "worldboards/WorldBoardTextKeys.h"

#include <cctype>

#include "engine/TextFormat.h"

namespace App {

std::string WorldBoardTextKeys::GetUpperName(std::string_view templateName) {
    const size_t slash = templateName.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? templateName : templateName.substr(slash + 1);
    std::string upper;
    upper.reserve(name.size());
    for (const char c : name) {
        // toupper is undefined for a negative int, which a char above 127 can become, hence the
        // unsigned char step.
        upper += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

std::string WorldBoardTextKeys::TitleKey(std::string_view templateName) {
    return Engine::TextFormat::Format(TITLE_TEXT_KEY, GetUpperName(templateName));
}

std::string WorldBoardTextKeys::ToastKey(std::string_view templateName) {
    return Engine::TextFormat::Format(TOAST_TEXT_KEY, GetUpperName(templateName));
}

}  // namespace App
