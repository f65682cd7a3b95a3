#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The bytes libFuzzer hands a target, as the text of a file a player edited.
// Every target may fail only with an AssetError; anything else escaping, a
// sanitizer report or a slow input is a finding.
inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
