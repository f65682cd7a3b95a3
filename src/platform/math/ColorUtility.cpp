/*
 * Converts a colour text to float channels. A leading '#' selects the hex parser, and other text
 * is compared with a fixed table of names. Both routes yield an optional, so a failed parse
 * reaches the caller as false without a half-filled colour.
 */
#include "platform/math/ColorUtility.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Packed as 0xRRGGBB with no alpha. Some colours have two names, such as grey and gray, but no
// name occurs twice.
constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xff0000},    {"cyan", 0x00ffff},   {"blue", 0x0000ff},    {"darkblue", 0x0000a0}, {"lightblue", 0xadd8e6},
    {"purple", 0x800080}, {"yellow", 0xffff00}, {"lime", 0x00ff00},    {"fuchsia", 0xff00ff},  {"white", 0xffffff},
    {"silver", 0xc0c0c0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xffa500},
    {"brown", 0xa52a2a},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Folds ASCII letters only, so matching does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Unpacks from the high byte down: 0xffa500 gives 255, 165 and 0, so about (1, 0.647, 0), with
// alpha fixed at 1.
Color FromRgb(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// "#RGB" and "#RGBA" carry one digit per channel (0xA means 0xAA), the long
// forms two.
std::optional<Color> ParseHex(std::string_view digits) {
    const std::size_t n = digits.size();
    // The length alone decides the form, so a bare "#" or five digits fail here before a digit is
    // read.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const std::size_t perChannel = shortForm ? 1 : 2;
    // Alpha starts at 1 and is overwritten only when the text has a fourth channel.
    std::array<float, 4> channels{0, 0, 0, 1};
    // Six digits at two per channel stop after c = 2, leaving alpha alone; eight digits go on to c
    // = 3.
    for (std::size_t c = 0; c * perChannel < n; ++c) {
        int value = 0;
        for (std::size_t k = 0; k < perChannel; ++k) {
            const auto d = HexDigit(digits[c * perChannel + k]);
            if (!d) return std::nullopt;
            value = value * 16 + *d;
        }
        // Multiplying by 17 repeats the digit, since 17 * d = 16 * d + d: 0xA is 10 and becomes
        // 170, which is 0xAA. It also maps F to 255, so short forms reach full intensity.
        if (shortForm) value *= 17;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    std::optional<Color> parsed;
    if (!text.empty() && text.front() == '#') {
        parsed = ParseHex(text.substr(1));
    } else {
        // The loop runs on after a match, which is harmless while the names stay distinct; with a
        // repeated name the last entry would win.
        for (const auto& named : kNames)
            if (EqualsIgnoreCase(text, named.name)) parsed = FromRgb(named.rgb);
    }
    if (!parsed) return false;
    out = *parsed;
    return true;
}
