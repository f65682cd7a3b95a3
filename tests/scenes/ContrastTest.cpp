// What a player must pick out in every palette, measured as WCAG luminance contrast
// (3:1 is the least for shapes that must be seen): landing doors, passengers and the props
// each kind is told by against the lobby wall behind them, riders and props against a car's
// inside, a lit lamp against its bezel and the wall. The colours are the palettes' own, toned as the renderer tones
// them. The lights are left out: the wall faces them, and the figures carry a light of
// their own (FigureSelfLight) for the sides the camera sees, so both show about their colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "menu/Colour_Palette.hpp"
#include "platform/math/ColorUtility.hpp"
#include "scenes/LevelPaint.hpp"
#include "scenes/PaletteAsset.hpp"
#include "scenes/SpecialPassengerTemplates.hpp"

namespace {

constexpr double LeastContrast = 3.0;

// The lit shader's "_Value": 0.4 shows the colour as authored, lower darkens to 30 %,
// higher lightens towards white by up to 60 %.
Color Toned(Color c, float value) {
    const float dark = 0.3f + 0.7f * std::clamp(value / 0.4f, 0.0f, 1.0f);
    const float light = std::clamp((value - 0.4f) / 0.6f, 0.0f, 1.0f) * 0.6f;
    auto one = [&](float x) { return x * dark + (1 - x * dark) * light; };
    return {one(c.r), one(c.g), one(c.b), 1};
}

double Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Parsed(const std::string& html) {
    Color c;
    EXPECT_TRUE(ColorUtility::TryParseHtmlString(html, c)) << html;
    return c;
}

Color Shown(const Material& m, Color palette) { return Toned(palette, m.GetFloat("_Value")); }

TEST(Contrast, DoorsPassengersAndLampsStandOutInEveryPalette) {
    const LevelPaint paint = LevelPaint::Make();
    int palettes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TORVANE_ASSETS_DIR "/palettes")) {
        const std::string name = entry.path().stem().string();
        if (!PaletteAsset::IsName(name) || name == "menu") continue;
        SCOPED_TRACE(name);
        ++palettes;
        const auto palette = PaletteAsset::Load(entry.path());
        const Color building = Parsed(palette->_buildingColour), lift = Parsed(palette->_elevatorColour);
        const Color wall = Shown(*paint.wall, building);
        // A landing door is tinted glass over its shaft's well.
        const float opacity = paint.door->GetFloat("_Opacity");
        const Color door = Color::MixOpaque(Shown(*paint.well, building), Shown(*paint.door, lift), opacity);
        EXPECT_GE(Contrast(door, wall), LeastContrast) << "landing door against the wall";
        EXPECT_GE(Contrast(LevelPaint::LampLit, wall), LeastContrast) << "lit lamp against the wall";
        for (const auto& [kind, body] : SpecialPassengerTemplates::Bodies::All) {
            EXPECT_GE(Contrast(body, wall), LeastContrast) << kind << " passenger against the wall";
            EXPECT_GE(Contrast(body, LevelPaint::Interior), LeastContrast) << kind << " rider in a car";
        }
        // A kind's hat, flag, case or cart must show its outline too, not only its body's.
        for (const auto& [prop, colour] : SpecialPassengerTemplates::Props::All) {
            EXPECT_GE(Contrast(colour, wall), LeastContrast) << prop << " against the wall";
            EXPECT_GE(Contrast(colour, LevelPaint::Interior), LeastContrast) << prop << " in a car";
        }
    }
    EXPECT_GT(palettes, 10);
    EXPECT_GE(Contrast(LevelPaint::LampLit, LevelPaint::Bezel), LeastContrast) << "lit lamp against its bezel";
    EXPECT_GE(Contrast(paint.lamp->GetColor("_Colour"), LevelPaint::LampLit), LeastContrast / 2)
        << "a dark lamp told from a lit one";
}

}  // namespace
