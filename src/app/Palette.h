#pragma once
// The game's shared colours, so every page and popup reads as one game: warm paper panels, deep ink
// text, a golden accent for the main action and a soft shade behind popups. World themes come from the
// colour table instead. Every text colour here reads at least 4.5:1 on the panels it is used on (white on
// Good, Calm and Bad; Ink and InkSoft on Paper and PaperDark); ContrastScenarioTest checks every screen.

#include "engine/Geometry.h"

namespace App {

struct Palette {
    static Engine::Color Ink() { return Engine::Color::FromHex("#2B2A33"); }
    static Engine::Color InkSoft() { return Engine::Color::FromHex("#57546A"); }
    static Engine::Color Paper() { return Engine::Color::FromHex("#FFF8EC"); }
    static Engine::Color PaperDark() { return Engine::Color::FromHex("#EADFC8"); }
    static Engine::Color White() { return Engine::Color::FromHex("#FFFFFF"); }
    static Engine::Color Accent() { return Engine::Color::FromHex("#FFC53D"); }
    static Engine::Color AccentDark() { return Engine::Color::FromHex("#D9931A"); }
    static Engine::Color Good() { return Engine::Color::FromHex("#2F7A36"); }
    static Engine::Color Bad() { return Engine::Color::FromHex("#B71C1C"); }
    static Engine::Color Calm() { return Engine::Color::FromHex("#2F6DB5"); }
    static Engine::Color Shade() { return Engine::Color::FromHex("#14121CB0"); }
    static Engine::Color Clear() { return Engine::Color::FromHex("#00000000"); }
};

}  // namespace App
