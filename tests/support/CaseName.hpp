#pragma once
#include <cctype>
#include <string>

// A readable test-case name from a case's description: "two equal stars" -> "TwoEqualStars".
inline std::string CamelCaseName(const char* what) {
    std::string name;
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// A short input shown in a case's name, its odd bytes escaped so names stay plain text
// and the same from run to run; a long one is left out (the rest of the name tells it apart).
inline std::string ShortInput(const std::string& text) {
    constexpr size_t Longest = 48;
    if (text.size() > Longest) return "";
    static const char* hex = "0123456789abcdef";
    std::string shown = " in ";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 15];
        }
    }
    return text.empty() ? " in nothing" : shown;
}
