// The input action asset (maps, actions, bindings, control schemes).
#include "FuzzInput.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/input/InputActionAsset.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        InputActionAsset::Parse(FuzzText(data, size), "fuzz.json");
    } catch (const AssetError&) {
    }
    return 0;
}
