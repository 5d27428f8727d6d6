#pragma once
// Fills numbered placeholders ({0}, {1}, ...) in a text. Every text of the game that takes values goes
// through here, so a translation whose placeholders do not match is shown unfilled and logged, never a crash.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace Engine {

class TextFormat {
public:
    // Returns the pattern with each {i} replaced by args[i]. A placeholder past the arguments or a
    // malformed brace leaves the pattern unfilled and logs a warning naming it.
    static std::string Fill(std::string_view pattern, const std::vector<std::string>& args);

    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        return Fill(pattern, std::vector<std::string>{ToText(args)...});
    }

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) {
            // Whole numbers in full and decimals in their shortest exact form: 1234567.0 reads
            // "1234567", never "1.23457e+06".
            return fmt::format("{}", value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

}  // namespace Engine
