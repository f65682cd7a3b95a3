// A scenario file of the headless runner.
#include "FuzzInput.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/core/AssetError.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        ParseScenario(FuzzText(data, size), "fuzz.json");
    } catch (const AssetError&) {
    }
    return 0;
}
