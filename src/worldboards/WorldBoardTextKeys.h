#pragma once
// How a world skill board template finds its texts. The pools name templates by their view-template key
// ("worldboards/PYRAMID", or a plain "Penguin Friends"); the text keys use the board's upper name N, the
// last part of the template name after any "/" with every blank made "_" and every letter upper case:
// "worldboards/PYRAMID" and "Pyramid" give "PYRAMID", "Scales Of Justice" gives "SCALES_OF_JUSTICE".
// The title is "WORLD_BOARD_TEXT_" + N + "_TITLE", the toast "WORLD_BOARD_TEXT_" + N + "_DESCRIPTION".

#include <string>
#include <string_view>

namespace App {

class WorldBoardTextKeys {
public:
    // The board loader's key formats, filled with the upper name as {0}.
    static constexpr const char* TITLE_TEXT_KEY = "WORLD_BOARD_TEXT_{0}_TITLE";
    static constexpr const char* TOAST_TEXT_KEY = "WORLD_BOARD_TEXT_{0}_DESCRIPTION";

    static std::string GetUpperName(std::string_view templateName);
    static std::string TitleKey(std::string_view templateName);
    static std::string ToastKey(std::string_view templateName);
};

}  // namespace App
