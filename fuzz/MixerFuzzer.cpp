// The mixer asset: groups under "Master" and their exposed parameters.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/AssetError.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto mixer = AudioMixer::Parse(FuzzText(data, size), "fuzz.json");
        if (!std::isfinite(mixer->GroupGain("Master"))) std::abort();
    } catch (const AssetError&) {
    }
    return 0;
}
