// A building's or the menu's colour palette.
#include "FuzzInput.hpp"
#include "platform/core/AssetError.hpp"
#include "scenes/PaletteAsset.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        PaletteAsset::Parse(FuzzText(data, size), "fuzz.json");
    } catch (const AssetError&) {
    }
    return 0;
}
