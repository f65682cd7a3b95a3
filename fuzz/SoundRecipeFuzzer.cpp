// A sound recipe, parsed and rendered to samples: what a recipe may cost is bounded.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.hpp"
#include "platform/audio/AudioRecipe.hpp"
#include "platform/core/AssetError.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto clip = AudioRecipe::Parse(FuzzText(data, size), "fuzz.json").RenderSamples();
        for (float s : clip)
            if (!std::isfinite(s)) std::abort();  // a recipe that parses renders real sound
    } catch (const AssetError&) {
    }
    return 0;
}
