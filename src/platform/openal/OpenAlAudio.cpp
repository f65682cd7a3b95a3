/*
 * Turns the std::runtime_error that OpenAlBackend's constructor throws into a silent backend; an
 * exception of another type passes through to the caller.
 */
#include "platform/openal/OpenAlAudio.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/audio/NullAudioBackend.hpp"
#include "platform/openal/OpenAlBackend.hpp"

std::unique_ptr<AudioBackend> OpenAlAudio::CreateOrNull(const std::string& device) {
    try {
        return std::make_unique<OpenAlBackend>(device);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "sound: %s; playing silently\n", e.what());
        return std::make_unique<NullAudioBackend>();
    }
}
