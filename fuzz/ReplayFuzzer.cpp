// A replay in the save folder's replays/: every start of the game reads them all.
#include "FuzzInput.hpp"
#include "app/Replay.hpp"
#include "platform/core/AssetError.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Replay::Parse(FuzzText(data, size), "fuzz.json", "1.0.0");
    } catch (const AssetError&) {
    }
    return 0;
}
