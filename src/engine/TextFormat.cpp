/*
 * Copies the pattern in one pass, swapping numbered braces for their arguments and doubled braces
 * for single ones, and gives the whole pattern back untouched at the first placeholder it cannot
 * fill.
 */
#include "engine/TextFormat.h"

#include "engine/Log.h"

namespace Engine {

std::string TextFormat::Fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = pattern.find('}', i);
            std::string_view digits = close == std::string_view::npos ? std::string_view{}
                                                                       : pattern.substr(i + 1, close - i - 1);
            // At most three digits keeps std::stoul from overflowing: "{999}" is parsed and
            // checked against the argument count, "{1000}" is refused as malformed. An unclosed
            // brace gives empty digits and is refused too.
            bool numeric = !digits.empty() && digits.size() < 4 &&
                           digits.find_first_not_of("0123456789") == std::string_view::npos;
            size_t index = numeric ? std::stoul(std::string(digits)) : 0;
            if (!numeric || index >= args.size()) {
                Log::Warning("[TextFormat] cannot fill \"" + std::string(pattern) + "\" with " +
                             std::to_string(args.size()) + " value(s)");
                return std::string(pattern);
            }
            out += args[index];
            // Skips past the placeholder. The inserted text is not scanned again, so braces inside
            // an argument stay as they are.
            i = close;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Engine
