// A building file: the reader, then every game rule of the validator.
#include "FuzzInput.hpp"
#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/BuildingValidator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    try {
        BuildingValidator::Check(BuildingAsset::ParseFormat(text, "fuzz.json"));
        BuildingAsset::Parse(text, "fuzz.json");
    } catch (const AssetError&) {
    }
    return 0;
}
