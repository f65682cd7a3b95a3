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
